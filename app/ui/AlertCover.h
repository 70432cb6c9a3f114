#pragma once
// An alert never stands on top of another dialog: while one is open, the modal layers under
// it (the dialog whose button asked the question, a pop-up, the pause dialog) are put away,
// and they come back as they were before the alert's answer is handled, so the answer finds
// the screen it was asked from. Alerts waiting behind one another count as one cover.
namespace rt {
class Node;
}

namespace alert_cover {

// Marks a node as a modal layer that an alert puts away (UIModal does this).
void MarkModal(rt::Node& modal);
// Hides every open modal layer; nested calls are counted.
void Cover();
// The last of the nested calls shows the hidden layers again.
void Uncover();
// The screen was cleared while an alert was open: nothing hidden comes back.
void Forget();

}  // namespace alert_cover

#include "games/art/sequence/GameSequence_Cursor.h"

#include "games/art/sequence/GameSequence_Control.h"
#include "runtime/core/Node.h"

void GameSequence_Cursor::ToNewAnchorPostion(float nX) {
    rt::Vec2 p = node().AnchoredPosition();
    node().SetAnchoredPosition({nX, p.y});
}

void GameSequence_Cursor::OnBeginDrag(const rt::PointerEvent& e) {
    if (!theControl) return;
    // The line keeps its distance from where the finger went down.
    grabX_ = theControl->CursorX() - e.pressPosition.x;
    theControl->CursorDragged(e.position.x + grabX_, true);
}

void GameSequence_Cursor::OnDrag(const rt::PointerEvent& e) {
    if (theControl) theControl->CursorDragged(e.position.x + grabX_, false);
}

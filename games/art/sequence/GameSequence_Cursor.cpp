#include "games/art/sequence/GameSequence_Cursor.h"

#include "runtime/core/Node.h"

void GameSequence_Cursor::ToNewAnchorPostion(float nX) {
    rt::Vec2 p = node().AnchoredPosition();
    node().SetAnchoredPosition({nX, p.y});
}

void GameSequence_Cursor::OnBeginDrag(const rt::PointerEvent& e) {
    if (!currentX || !onDragged) return;
    // The line keeps its distance from where the finger went down.
    grabX_ = currentX() - e.pressPosition.x;
    onDragged(e.position.x + grabX_, true);
}

void GameSequence_Cursor::OnDrag(const rt::PointerEvent& e) {
    if (onDragged) onDragged(e.position.x + grabX_, false);
}

/*
 * Turns pointer drags and trigger contacts into a tag landing on a cover. Enter and exit events
 * keep myCurrentTARGET at the untagged cover entered last, and OnEndDrag either tags it or tweens
 * the tag home. imActivated gates all of this: it is false once the tag has landed and true again
 * after MeToReset, which relies on SetUp having stored the tray position.
 */
#include "games/puzzle/nametag/GameTag_Item.h"

#include "games/puzzle/nametag/GameTag_Cover.h"
#include "runtime/core/Node.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/UITriggerArea.h"

void GameTag_Item::Awake() {
    if (!myTrigger) myTrigger = node().Get<rt::UITriggerArea>();
    if (myTrigger) {
        myTrigger->onEnter = [this](rt::UITriggerArea& other) { OnCoverEnter(other.node()); };
        myTrigger->onExit = [this](rt::UITriggerArea& other) { OnCoverExit(other.node()); };
    }
}

void GameTag_Item::SetUp(int code, const std::string& cName) {
    myCode = code;
    cvName = cName;
    myOriPosstion = node().AnchoredPosition();
}

void GameTag_Item::MeToReset() {
    rt::tw::KillOf(node());
    node().SetAnchoredPosition(myOriPosstion);
    imActivated = true;
    dragging_ = false;
    myCurrentTARGET = nullptr;
}

GameTag_Cover* GameTag_Item::CoverOf(rt::Node& other) const {
    if (other.Name() != cvName) return nullptr;
    return other.Get<GameTag_Cover>();
}

void GameTag_Item::OnCoverEnter(rt::Node& other) {
    GameTag_Cover* cover = CoverOf(other);
    // Tagged covers ignore hovering tags.
    if (!imActivated || !cover || cover->imTagged) return;
    // Over two overlapping covers only the newer stays highlighted; the later exit from the older
    // one is ignored, because it is no longer the target.
    if (myCurrentTARGET && myCurrentTARGET != cover && !myCurrentTARGET->imTagged)
        myCurrentTARGET->ChangeMyStatus(0);
    myCurrentTARGET = cover;
    cover->ChangeMyStatus(1);
}

void GameTag_Item::OnCoverExit(rt::Node& other) {
    GameTag_Cover* cover = CoverOf(other);
    if (!imActivated || !cover || cover != myCurrentTARGET) return;
    if (!cover->imTagged) cover->ChangeMyStatus(0);
    myCurrentTARGET = nullptr;
}

void GameTag_Item::OnBeginDrag(const rt::PointerEvent& eventData) {
    if (!imActivated) return;
    rt::tw::KillOf(node());  // a tag caught on its way back stops there
    node().SetAsLastSibling();
    dragging_ = true;
    OnDrag(eventData);
}

void GameTag_Item::OnDrag(const rt::PointerEvent& eventData) {
    if (!imActivated || !dragging_) return;
    node().SetPosition(eventData.position);
}

void GameTag_Item::OnEndDrag(const rt::PointerEvent&) {
    if (!imActivated || !dragging_) return;
    dragging_ = false;
    GameTag_Cover* target = myCurrentTARGET;
    // A reveal can tag the target during the drag, so it is checked again here.
    if (!target || target->imTagged) {
        myCurrentTARGET = nullptr;
        rt::tw::MoveAnchored(node(), myOriPosstion, kBackToTraySeconds);
        return;
    }
    imActivated = false;
    myCurrentTARGET = nullptr;
    // The cover is tagged before onTagged runs, because the controller's callback counts the
    // tagged covers.
    target->ChangeMyStatus(2, myCode);
    node().SetActive(false);
    if (onTagged) onTagged();
}

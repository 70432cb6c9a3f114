/*
 * Turns contacts with the hand into the controller's pointed-at member id. Contact is tracked even
 * while reporting is off, so that SetChecking can report a hand already inside.
 */
#include "games/action/round/GameRoundCharacter.h"

#include "games/action/ActionSceneKit.h"
#include "games/action/round/GameRoundControl.h"
#include "runtime/core/Node.h"
#include "runtime/render/SpriteRenderer.h"

void GameRoundCharacter::SetMeUp(int mID, const rt::Sprite& mAVA) {
    myMemID = mID;
    if (myAvatar) actionkit::SetWorldSprite(*myAvatar, mAVA, {avatarSize, avatarSize});
}

void GameRoundCharacter::SetChecking(bool on) {
    needChecking = on;
    if (on && handInside_ && _CONTROL) _CONTROL->_CurrentPointingID = myMemID;
}

void GameRoundCharacter::OnTriggerEnter2D(rt::Node& other) {
    if (&other != _CLOCKHAND) return;
    handInside_ = true;
    if (needChecking && _CONTROL) _CONTROL->_CurrentPointingID = myMemID;
}

void GameRoundCharacter::OnTriggerExit2D(rt::Node& other) {
    if (&other != _CLOCKHAND) return;
    handInside_ = false;
    // Clears only its own id: if the hand entered a neighbour before leaving this slot, the
    // neighbour's report must survive.
    if (needChecking && _CONTROL && _CONTROL->_CurrentPointingID == myMemID)
        _CONTROL->_CurrentPointingID = -1;
}

void GameRoundCharacter::LateUpdate() {
    if (myAvatar) myAvatar->node().SetRotation(0);
}

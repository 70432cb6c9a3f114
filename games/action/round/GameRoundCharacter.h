#pragma once
// One member slot of the Round wheel: shows a member and reports when the hand points at it.
#include "runtime/core/Component.h"
#include "runtime/render/Texture.h"

namespace rt {
class SpriteRenderer;
}
class GameRoundControl;

class GameRoundCharacter : public rt::Component {
  public:
    GameRoundControl* _CONTROL = nullptr;
    int myMemID = -1;
    rt::SpriteRenderer* myAvatar = nullptr;
    rt::Node* _CLOCKHAND = nullptr;  // the hand's contact area
    bool needChecking = false;
    float avatarSize = 1;  // world units

    void SetMeUp(int mID, const rt::Sprite& mAVA);
    // Switches reporting on or off; switched on while the hand already points here, it
    // reports at once (the enter happened while it was not listening).
    void SetChecking(bool on);

    void OnTriggerEnter2D(rt::Node& other) override;
    void OnTriggerExit2D(rt::Node& other) override;
    // A hidden slot gets no exit event: it forgets the hand.
    void OnDisable() override { handInside_ = false; }
    // Keeps the face upright while the wheel turns.
    void LateUpdate() override;

  private:
    bool handInside_ = false;
};

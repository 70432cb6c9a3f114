// The Round game's scene data: the wheel of member slots and the hand in the world, the
// name to hit and the countdown on the canvas above them, the start card below.
#include "games/action/round/RoundScene.h"
#include "games/frame/GameSceneKit.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "app/ui/MemberLineUp.h"
#include "core/TimerControl.h"
#include "games/action/ActionSceneKit.h"
#include "games/action/round/GameRoundCharacter.h"
#include "games/action/round/GameRoundControl.h"
#include "runtime/core/Node.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/ui/Text.h"

namespace {
// Wheel geometry (world units; the view is 10 tall and 5.6 wide on a phone).
// The wheel sits low so that the name and the clock above it stay clear of the overlay.
constexpr float kWheelY = -0.6f;
// Six faces of 1.1 fit round a 1.75 radius with a gap between them, inside the view's width.
constexpr float kWheelRadius = 1.75f;
constexpr float kAvatarSize = 1.1f;
// A slot's contact area lies between its face and the hub: 0.8 wide at radius 1.2, so with the
// hand's 0.12-wide tip a member is "pointed at" over about 44 degrees of the 60 to 120 between
// neighbours. Wide enough to be fair, with a clear miss between two members.
constexpr float kAreaRadius = 1.2f;
constexpr rt::Vec2 kAreaSize{0.8f, 0.5f};
constexpr rt::Vec2 kTipSize{0.12f, 0.5f};
constexpr float kHandLength = 1.45f;
// Bodies: a kick of torque 90 for one 0.02 s step on inertia 0.69 turns each body at about
// 150 degrees per second (300 between wheel and hand); the cap of 180 doubles it, which
// takes practice. Damping 0.25 slows a kick to half in under 3 s, so every member still
// passes the hand a few times before the wheel nearly stops.
constexpr float kInertia = 0.69f;
constexpr float kAngularDamping = 0.25f;
constexpr float kMass = 1;

// Canvas rows (from the top; the overlay's header takes the first 150 units).
constexpr float kAskY = -185, kNameY = -250, kTimerY = -330, kTimerBarY = -372;
constexpr float kTimerBarWidth = 420;
// The line-up between the name (down to 292) and the top face of the wheel (from 414).
constexpr float kLineUpY = -353;

rt::Rigidbody2D& SpinningBody(rt::Node& n) {
    auto& body = n.Add<rt::Rigidbody2D>(rt::BodyType2D::Dynamic);
    body.SetMass(kMass);
    body.SetInertia(kInertia);
    body.SetAngularDamping(kAngularDamping);
    body.SetGravityScale(0);
    return body;
}
}  // namespace

void BuildRoundScene(rt::Node& root) {
    auto& ctrl = gamekit::AddControl<GameRoundControl>(root, "GameRoundControl");

    // --- the world: wheel and hand ---------------------------------------------------------
    rt::Node& play = actionkit::WorldStage(root, ctrl);
    rt::Node& group = play.AddChild("_MemGroup");
    group.SetPosition({0, kWheelY});
    ctrl._MemGroup = &group;
    rt::Node& wheel = group.AddChild("_BodyMems");
    ctrl._BodyMems = &SpinningBody(wheel);
    actionkit::WorldSprite(wheel, "Disc", RoundedSprite(256, 256, 128),
                           {2 * kWheelRadius + kAvatarSize, 2 * kWheelRadius + kAvatarSize},
                           rt::Color{1, 1, 1, 0.06f}, 0);
    actionkit::WorldSprite(wheel, "Rim", RingSprite(512, 8), {2 * kWheelRadius, 2 * kWheelRadius},
                           rt::Color{1, 1, 1, 0.25f}, 1);

    // The hand: a hub and a needle, its tip the contact area the slots watch.
    rt::Node& hand = group.AddChild("_ClockCircle");
    ctrl._ClockCircle = &hand;
    ctrl._BodyClock = &SpinningBody(hand);
    auto& needle = actionkit::WorldSprite(hand, "Needle", RoundedSprite(16, 128, 8),
                                          {0.14f, kHandLength}, look::kGold, 5);
    needle.node().SetLocalPosition({0, kHandLength / 2});
    actionkit::WorldSprite(hand, "Hub", RoundedSprite(128, 128, 64), {0.62f, 0.62f}, look::kGold,
                           6);
    rt::Node& tip = hand.AddChild("HandTip");
    tip.SetLocalPosition({0, kAreaRadius});
    tip.Add<rt::BoxCollider2D>(kTipSize).isTrigger = true;

    for (int k = 0; k < GameRoundControl::kSlots; ++k) {
        rt::Node& holder = wheel.AddChild("_MemCircles" + std::to_string(k));
        ctrl._MemCircles[size_t(k)] = &holder;
        rt::Node& slot = holder.AddChild("_Characters" + std::to_string(k));
        slot.SetLocalPosition({0, kWheelRadius});
        auto& c = slot.Add<GameRoundCharacter>();
        c._CLOCKHAND = &tip;
        c.avatarSize = kAvatarSize;
        auto& area = slot.Add<rt::BoxCollider2D>(kAreaSize);
        area.isTrigger = true;
        area.offset = {0, kAreaRadius - kWheelRadius};
        actionkit::WorldSprite(slot, "Frame", RoundedSprite(128, 128, 64),
                               {kAvatarSize + 0.14f, kAvatarSize + 0.14f}, look::kAccent, 2);
        c.myAvatar = &actionkit::WorldSprite(slot, "Avatar", {}, {kAvatarSize, kAvatarSize},
                                             rt::Color::White(), 3);
        ctrl._Characters[size_t(k)] = &c;
    }

    // --- the canvas: the name to hit, the clock, the start card -------------------------------
    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    rt::Node& hud = canvas.AddUIChild("CTNHud");
    hud.Stretch();
    ctrl._PlayLayers.push_back(&hud);
    UILabel(hud, {.name = "TxtAsk",
                  .text = gamekit::GameText("Game/Round_TapOn"),
                  .anchor = {0.5f, 1},
                  .pos = {0, kAskY},
                  .size = {620, 44},
                  .color = look::kTextDim});
    rt::Node& name = UILabel(hud, {.name = "_OrderText",
                                   .anchor = {0.5f, 1},
                                   .pos = {0, kNameY},
                                   .size = {620, 84},
                                   .fontSize = 72,
                                   .color = look::kGold});
    name.Get<rt::Text>()->bold = true;
    ctrl._OrderText = name.Get<rt::Text>();

    ctrl.theTimer = &actionkit::Countdown(hud, {.textY = kTimerY,
                                                .barY = kTimerBarY,
                                                .barWidth = kTimerBarWidth,
                                                .barHeight = 16,
                                                .fontSize = 46});

    // The start layer: the card under the wheel, so that every member it asks for stays in
    // sight, and the line-up above the wheel, over the clock that has not started yet.
    rt::Node& pre = canvas.AddUIChild("_Pregame");
    pre.Stretch();
    rt::Node& card = actionkit::StartLayer(
        pre, "CTNStartCard", gamekit::GameText("App/GameName_0_0"),
        gamekit::GameText("Game/Instruction_Round"), "", {0, -400}, {660, 220});
    actionkit::StartButton(card, [&ctrl] { ctrl.ClickStartGame(); });
    UIMemberLineUp(pre, {.anchor = {0.5f, 1}, .pos = {0, kLineUpY}, .size = {660, 112}});
    ctrl._Pregame = &pre;
}

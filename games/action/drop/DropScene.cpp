// The Drop game's scene data: the falling member, the pad template and its three looks, the
// landing puff and the start card.
#include "games/action/drop/DropScene.h"
#include "games/frame/GameSceneKit.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/ActionSceneKit.h"
#include "games/action/drop/GameDrop_Control.h"
#include "games/action/drop/GameDrop_Pad.h"
#include "runtime/core/Node.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"

namespace {
// Pads 1.3 wide in columns 1.6 apart leave a 0.3 gap, narrower than the 0.7 ball: a ball that
// rolls off a pad's inner end drops onto the row below instead of through the column.
constexpr rt::Vec2 kPadSize{1.3f, 0.24f};
constexpr float kBallSize = 0.7f;
// Little friction so that the ball starts to slide at about 6 degrees of tilt (a third of a
// second of holding): steering answers at once, yet a short tap barely moves it.
constexpr float kPadFriction = 0.1f;
constexpr float kBallBounce = 0.15f;
// Damping keeps a long fall from flinging the ball off screen by its own speed: the player's
// tilt, not luck, decides where it lands.
constexpr float kBallDamping = 0.6f;
constexpr float kBallMass = 1;
// Tilted, a 1.3 pad spans 1.3 cos(tilt) across: at 30 degrees 1.13 of the 1.6 column pitch,
// leaving gaps of 0.47, narrower than the 0.7 ball, so every fall lands on a pad the player
// has to steer off (held without a limit the pads once spun like propellers and the ball fell
// the column untouched). 30 is still three times the sliding angle: steering stays quick.
// With the bound below, a held side never gets past the first row: depth 1 on 14 seeds (2 at
// 40 degrees; 3 to 4 with the old bound of 2.6), while a simple steering bot reaches 7 to 69.
constexpr float kMaxTilt = 30;
// At full tilt a ball whose centre passes 2.0 has left the outer pad's low end (1.6 + 0.56,
// touched 0.18 beyond the centre): nothing can catch it again, it has flown off the side.
// Failing there, not further out, ends a held side on the row it slid off; a player steering
// from pad to pad never needs the outer end of an outer pad (the next pad is always inwards).
constexpr float kSideBound = 2.0f;

const rt::Color kLooks[] = {look::kAccent, look::kAccentAlt, look::kGold};
}  // namespace

void BuildDropScene(rt::Node& root) {
    auto& ctrl = gamekit::AddControl<GameDrop_Control>(root, "GameDrop_Control");
    ctrl.avatarSize = kBallSize;
    ctrl.maxTilt = kMaxTilt;
    ctrl.sideBound = kSideBound;

    rt::Node& play =
        actionkit::WorldStage(root, ctrl, {.name = "Tower", .path = "ACTION/Drop/Backdrop.png"});
    ctrl._CContainer = &play.AddChild("_CContainer");
    const rt::Sprite riser = gamekit::ContentSprite("ACTION/Drop/Pad.png");
    ctrl._PRFPad = [riser](rt::Node& n, GameDrop_Pad& pad) {
        n.Add<rt::Rigidbody2D>(rt::BodyType2D::Kinematic);
        n.Add<rt::BoxCollider2D>(kPadSize).friction = kPadFriction;
        for (size_t i = 0; i < std::size(kLooks); ++i) {
            auto& r =
                actionkit::StretchedSprite(n, "_MyPads" + std::to_string(i), riser,
                                           RoundedSprite(130, 24, 12), kPadSize, kLooks[i], 2);
            pad._MyPads.push_back(&r.node());
        }
    };
    ctrl._SmokeFX = actionkit::PuffFX("Smoke", rt::Color{1, 1, 1, 1}, 0.9f);

    rt::Node& ball = play.AddChild("_CHA_OBJ");
    auto& body = ball.Add<rt::Rigidbody2D>(rt::BodyType2D::Kinematic);
    body.SetMass(kBallMass);
    body.SetLinearDamping(kBallDamping);
    body.SetFixedRotation(true);  // the face stays upright
    auto& hit = ball.Add<rt::CircleCollider2D>(kBallSize / 2);
    hit.bounciness = kBallBounce;
    hit.friction = kPadFriction;
    auto& relay = ball.Add<MyTRIGGER2D>();
    relay._ENABLE = false;
    relay._EVCollide.AddListener([&ctrl] { ctrl.OneMoreCloudLanded(); });
    actionkit::WorldSprite(ball, "Frame", RoundedSprite(128, 128, 64),
                           {kBallSize * 1.12f, kBallSize * 1.12f}, look::kText, 9);
    ctrl._CHA_Avatar =
        &actionkit::WorldSprite(ball, "Avatar", {}, {kBallSize, kBallSize}, rt::Color::White(), 10);
    ctrl._CHA_OBJ = &ball;
    ctrl._CHA_Bodie = &body;
    ctrl._CHA_Trigger = &relay;

    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    ctrl._Pregame =
        &actionkit::StartLayer(canvas, "_Pregame", gamekit::GameText("App/GameName_0_2"),
                               gamekit::GameText("Game/Instruction_Drop"),
                               gamekit::GameText("Game/Prompt_HoldToStart"), {0, -420}, {640, 330});
}

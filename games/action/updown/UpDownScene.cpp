// The UpDown game's scene data: the member, the coin and its edge markers, the edge walls,
// the monster template and the effects. Sizes and positions are canvas units, 128 to a
// world unit, so that the layout reads like the rest of the app's screens.
#include "games/action/updown/UpDownScene.h"
#include "games/frame/GameSceneKit.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "core/LiteMove_PathMove.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/ActionSceneKit.h"
#include "games/action/updown/GameUpDown_Control.h"
#include "games/action/updown/GameUpDown_Monster.h"
#include "runtime/core/Node.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"

namespace {
constexpr float U = GameUpDown_Control::kUnit;
// A push of 250 for one 0.02 s step on a mass of 1.5 is 3.3 world units (425 canvas units) a
// second: a second from the middle to a coin, two from coin to coin, as quick as the
// monsters (320-420) so that a dodge is always a matter of timing, never of outrunning.
constexpr float kMass = 1.5f;
// Walls just past the coins stop the member at the edge (the coin is still reached); the
// game ends only on a monster.
constexpr float kWallGap = 40;  // canvas units from the coin's centre to the wall's face
constexpr float kWallThickness = 60;
// Forgiving hit boxes: 80 % of the monster's 80 units, the member's circle 36 of its 40.
constexpr float kMonsterHit = 64;
constexpr float kMemberHitRadius = 36;
constexpr float kMarkerOffset = 56;  // the edge markers sit beyond the coins
const rt::Color kMonster = rt::Color::Hex(0xE63946);

void Monster(rt::Node& n, GameUpDown_Monster& m, float size, const rt::Sprite& picture) {
    n.Add<rt::Rigidbody2D>(rt::BodyType2D::Kinematic);
    n.Add<rt::BoxCollider2D>(rt::Vec2{kMonsterHit, kMonsterHit} / U).isTrigger = true;
    auto& mover = n.Add<LiteMove_PathMove>();
    mover._ENABLE = false;
    m._Mover = &mover;
    if (picture.Valid()) {
        // The drawn monster is a little larger than its hit box: its fuzz and horns forgive.
        actionkit::WorldSprite(n, "Body", picture, rt::Vec2{size, size} * 1.25f / U,
                               rt::Color::White(), 5);
        return;
    }
    actionkit::WorldSprite(n, "Body", RoundedSprite(80, 80, 26), rt::Vec2{size, size} / U, kMonster,
                           5);
    for (float x : {-16.0f, 16.0f}) {
        auto& eye = actionkit::WorldSprite(n, "Eye", RoundedSprite(32, 32, 16),
                                           rt::Vec2{20, 20} / U, rt::Color::White(), 6);
        eye.node().SetLocalPosition(rt::Vec2{x, 8} / U);
        auto& pupil = actionkit::WorldSprite(eye.node(), "Pupil", RoundedSprite(16, 16, 8),
                                             rt::Vec2{9, 9} / U, rt::Color::Black(), 7);
        pupil.node().SetLocalPosition(rt::Vec2{0, -3} / U);
    }
}

rt::Node& Marker(rt::Node& parent, const std::string& name, float y) {
    auto& glow = actionkit::WorldSprite(parent, name, RoundedSprite(256, 32, 16),
                                        rt::Vec2{520, 26} / U, look::kGold.WithAlpha(0.16f), 1);
    glow.node().SetPosition({0, y / U});
    actionkit::WorldSprite(glow.node(), "Line", RoundedSprite(256, 16, 8), rt::Vec2{480, 8} / U,
                           look::kGold, 2);
    return glow.node();
}
}  // namespace

void BuildUpDownScene(rt::Node& root) {
    auto& ctrl = gamekit::AddControl<GameUpDown_Control>(root, "GameUpDown_Control");

    rt::Node& play =
        actionkit::WorldStage(root, ctrl, {.name = "Street", .path = "ACTION/UpDown/Backdrop.png"});
    const float coinY = ctrl.yForTheCoin;

    for (float sign : {1.0f, -1.0f}) {
        rt::Node& wall = play.AddChild(sign > 0 ? "WallTop" : "WallBottom");
        wall.SetPosition({0, sign * (coinY + kWallGap + kWallThickness / 2) / U});
        wall.Add<rt::BoxCollider2D>(rt::Vec2{2000, kWallThickness} / U).friction = 0;
    }
    ctrl._FXTop = &Marker(play, "_FXTop", coinY + kMarkerOffset);
    ctrl._FXBottom = &Marker(play, "_FXBottom", -coinY - kMarkerOffset);

    rt::Node& member = play.AddChild("_CHA_OBJ");
    auto& body = member.Add<rt::Rigidbody2D>(rt::BodyType2D::Kinematic);
    body.SetMass(kMass);
    body.SetGravityScale(0);
    body.SetFixedRotation(true);
    auto& hit = member.Add<rt::CircleCollider2D>(kMemberHitRadius / U);
    hit.friction = 0;
    hit.bounciness = 0;
    auto& relay = member.Add<MyTRIGGER2D>();
    relay._ENABLE = false;
    relay._EVEnter.AddListener([&ctrl] { ctrl.YouFailed(); });
    const float play_ = ctrl._ChaSize_Play;
    actionkit::WorldSprite(member, "Frame", RoundedSprite(128, 128, 64),
                           rt::Vec2{play_ + 10, play_ + 10} / U, look::kAccentAlt, 9);
    ctrl._CHA_Avatar = &actionkit::WorldSprite(member, "Avatar", {}, rt::Vec2{play_, play_} / U,
                                               rt::Color::White(), 10);
    ctrl._CHA_OBJ = &member;
    ctrl._CHA_Bodie = &body;
    ctrl._CHA_Trigger = &relay;

    rt::Node& coin = play.AddChild("_COIN_OBject");
    coin.Add<rt::CircleCollider2D>(34 / U).isTrigger = true;
    auto& coinRelay = coin.Add<MyTRIGGER2D>();
    coinRelay._MyTargetCheckType = MyTRIGGER2D::ByGameobject;
    coinRelay._MatchedObjects = {&member};
    coinRelay._EVEnter.AddListener([&ctrl] { ctrl.CoinCollected(); });
    actionkit::WorldSprite(coin, "Look", gamekit::ContentSprite("PICTURES/Coin.png"),
                           rt::Vec2{72, 72} / U, rt::Color::White(), 4);
    ctrl._COIN_OBject = &coin;

    ctrl._OContainer = &play.AddChild("_OContainer");
    const float monsterSize = ctrl._MON_Size;
    const rt::Sprite monster = gamekit::ContentSprite("ACTION/UpDown/Monster.png");
    ctrl._PRFPbstacle = [monsterSize, monster](rt::Node& n, GameUpDown_Monster& m) {
        Monster(n, m, monsterSize, monster);
    };
    ctrl._FXCollected = actionkit::PuffFX("Collected", look::kGold, 1.2f);
    ctrl._FXDie = actionkit::PuffFX("Die", kMonster, 1.6f, 0.6f);

    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    ctrl._Pregame =
        &actionkit::StartLayer(canvas, "_Pregame", gamekit::GameText("App/GameName_0_3"),
                               gamekit::GameText("Game/Instruction_UpDown"),
                               gamekit::GameText("Game/Prompt_TapToStart"), {0, -300}, {640, 260});
}

// The Fly game's scene data: the night sky, the flying member with its direction arrows, the
// turret template with its missile and shot flash, the hit effect and the start card.
#include "games/action/fly/FlyScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "core/AppServices.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/ActionCamera.h"
#include "games/action/ActionSceneKit.h"
#include "games/action/fly/GameFly_Control.h"
#include "games/action/fly/GameFly_Enemy.h"
#include "games/action/fly/GameFly_Missile.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/audio/SoundEffect.h"
#include "runtime/core/Node.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"

namespace {
// A push of 200 for one 0.02 s step on a mass of 2.2 is 1.8 units a second, up or down: a
// turret gap (2) in 1.1 s, so a reversal dodges a missile seen leaving its turret. Faster, a
// member flown straight up without a tap outruns most shots and climbs far on luck alone.
constexpr float kMass = 2.2f;
// The picture is 6 units at scale 1: 1.8 on the start screen (0.3) and 0.6 in play (0.1);
// the body is a circle 0.48 across in play, a graze at the rim is forgiven.
constexpr float kAvatarSize = 6;
constexpr float kHitRadius = 2.4f;
// Missiles of mass 0.5 leave at 4 to 6.4 units a second (pushes of 100 to 160): they cross
// the 2 units to the column in a third to half a second, the time a player needs to see the
// shot and turn.
constexpr float kMissileMass = 0.5f;
constexpr rt::Vec2 kMissileSize{0.2f, 0.46f};
constexpr float kMissileHitRadius = 0.1f;
constexpr float kTurretSize = 0.95f;
const rt::Color kFlash = rt::Color::Hex(0xFFC845);
const rt::Color kBoom = rt::Color::Hex(0xFF5C8A);
}  // namespace

void BuildFlyScene(rt::Node& root) {
    auto& ctrl = gamekit::AddControl<GameFly_Control>(root, "GameFly_Control");
    ctrl.avatarSize = kAvatarSize;
    ctrl._FXDie = actionkit::PuffFX("Boom", kBoom, 1.4f, 0.6f);

    rt::Node& play =
        actionkit::WorldStage(root, ctrl, {.name = "Sky", .path = "ACTION/Fly/Backdrop.png"});
    ctrl._OContainer = &play.AddChild("_OContainer");
    const rt::Sprite turret = gamekit::ContentSprite("ACTION/Fly/Turret.png");
    const rt::Sprite missile = gamekit::ContentSprite("ACTION/Fly/Missile.png");
    const rt::SoundEffect shot(App().contentRoot, "SOUNDS/Tap");
    ctrl._PRFEnemy = [turret, missile, shot](rt::Node& n, GameFly_Enemy& e) {
        // The missile first, so that it flies under the turret's picture.
        rt::Node& m = n.AddChild("MISSILE");
        auto& mb = m.Add<rt::Rigidbody2D>(rt::BodyType2D::Dynamic);
        mb.SetMass(kMissileMass);
        mb.SetLinearDamping(0);
        mb.SetGravityScale(0);
        mb.SetFixedRotation(true);
        m.Add<rt::CircleCollider2D>(kMissileHitRadius).isTrigger = true;
        auto& mm = m.Add<GameFly_Missile>();
        mm.myBody = &mb;
        mm.myRender =
            &actionkit::WorldSprite(m, "Look", missile, kMissileSize, rt::Color::White(), 4);
        e.myBullet = &mm;
        e.myRenderer = &actionkit::WorldSprite(n, "Look", turret, {kTurretSize, kTurretSize},
                                               rt::Color::White(), 5);
        auto& sound = n.Add<rt::AudioPlayer>();
        sound.playOnAwake = false;
        sound.SetPitch(0.55f);  // a low thump, apart from the player's own tap
        sound.SetVolume(0.6f);
        e.mySound = &sound;
        e.shotSound = shot;
        e.firedFX = actionkit::PuffFX("Flash", kFlash, 0.7f, 0.3f);
    };

    rt::Node& player = play.AddChild("_CHA_OBJ");
    auto& body = player.Add<rt::Rigidbody2D>(rt::BodyType2D::Kinematic);
    body.SetMass(kMass);
    body.SetLinearDamping(0);
    body.SetGravityScale(0);
    body.SetFixedRotation(true);
    player.Add<rt::CircleCollider2D>(kHitRadius);  // solid: the missiles are the triggers
    auto& relay = player.Add<MyTRIGGER2D>();
    relay._EVEnter.AddListener([&ctrl] { ctrl.YouFailed(false); });
    actionkit::WorldSprite(player, "Glow", RoundedSprite(128, 128, 64),
                           {kAvatarSize * 1.5f, kAvatarSize * 1.5f}, kFlash.WithAlpha(0.2f), 8);
    actionkit::WorldSprite(player, "Frame", RoundedSprite(128, 128, 64),
                           {kAvatarSize * 1.12f, kAvatarSize * 1.12f}, look::kText, 9);
    ctrl._CHA_Avatar = &actionkit::WorldSprite(player, "Avatar", {}, {kAvatarSize, kAvatarSize},
                                               rt::Color::White(), 10);
    const rt::Sprite arrow = gamekit::ContentSprite("ACTION/Fly/Arrow.png");
    for (bool up : {true, false}) {
        auto& a = actionkit::WorldSprite(player, up ? "_CHA_ArrowUp" : "_CHA_ArrowDown", arrow,
                                         {kAvatarSize * 0.5f, kAvatarSize * 0.5f}, kFlash, 11);
        a.node().SetLocalPosition({0, (up ? 1 : -1) * kAvatarSize * 0.82f});
        a.flipY = !up;
        (up ? ctrl._CHA_ArrowUp : ctrl._CHA_ArrowDown) = &a.node();
    }
    ctrl._CHA_OBJ = &player;
    ctrl._CHA_Bodie = &body;
    ctrl._CHA_Trigger = &relay;

    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    rt::Node& pre =
        actionkit::StartLayer(canvas, "_Pregame", gamekit::GameText("App/GameName_0_9"),
                              gamekit::GameText("Game/Instruction_Fly"), "", {0, 300}, {640, 300});
    actionkit::StartButton(pre, [&ctrl] { ctrl.ClickStartGame(); });
    ctrl._Pregame = &pre;
}

// The Planet game's scene data: the starry sky, the planet template (body, pointer, skull,
// spinning body and contact area, patrol mover), the planet colours, the hopping member and
// the start card.
#include "games/action/planet/PlanetScene.h"

#include "app/ui/AppWidgets.h"
#include "core/LiteMove_PathMove.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/ActionCamera.h"
#include "games/action/ActionSceneKit.h"
#include "games/action/planet/GamePlanet_Control.h"
#include "games/action/planet/GamePlanet_Planet.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/core/Node.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"

namespace {
// A planet is 8 units across at scale 1: 1.6 at the largest scale (0.2), 0.96 at the smallest
// (0.12), so the 2-to-6 gaps between centres leave clear sky to aim through.
constexpr float kPlanetSize = 8;
// The contact area reaches the planet's rim: the member lands as soon as it touches it.
constexpr float kPlanetHitRadius = 3.8f;
// A fixed turning inertia: the landing torques of 120 to 220 (one 0.02 s step) spin a planet
// at 125 to 230 degrees a second, about one turn every two seconds, so the pointer passes the
// next planet about once a second. Angular drag slows it by a quarter a second: a player who
// waits gets an easier aim, never a still one for long.
constexpr float kPlanetInertia = 1.1f;
constexpr float kAngularDrag = 0.3f;
// The member's picture is 6 units at scale 1: 0.6 in flight (0.1); on a planet (0.9 of the
// planet's scale) it covers the planet's middle.
constexpr float kAvatarSize = 6;
constexpr float kHitRadius = 1.5f;

const rt::Color kColours[] = {rt::Color::Hex(0x5A5470), rt::Color::Hex(0xFF8FB1),
                              rt::Color::Hex(0x8FE8DF), rt::Color::Hex(0xFFD97A),
                              rt::Color::Hex(0xC3A8FF), rt::Color::Hex(0xFFB38A)};
}  // namespace

void BuildPlanetScene(rt::Node& root) {
    auto& ctrl = gamekit::AddControl<GamePlanet_Control>(root, "GamePlanet_Control");
    ctrl.avatarSize = kAvatarSize;
    ctrl._CLRForPlanets.assign(std::begin(kColours), std::end(kColours));
    ctrl._DieFX = actionkit::PuffFX("Die", rt::Color::Hex(0xFF5C8A), 1.3f, 0.6f);

    rt::Node& play =
        actionkit::WorldStage(root, ctrl, {.name = "Space", .path = "ACTION/Planet/Backdrop.png"});
    ctrl._PalanetsContainer = &play.AddChild("_PalanetsContainer");
    const rt::Sprite planet = gamekit::ContentSprite("ACTION/Planet/Planet.png");
    const rt::Sprite pointer = gamekit::ContentSprite("ACTION/Planet/Pointer.png");
    const rt::Sprite skull = gamekit::ContentSprite("ACTION/Planet/Skull.png");
    ctrl._PRFPlanet = [planet, pointer, skull](rt::Node& n, GamePlanet_Planet& p) {
        auto& body = n.Add<rt::Rigidbody2D>(rt::BodyType2D::Dynamic);
        body.SetGravityScale(0);
        body.SetInertia(kPlanetInertia);
        body.SetAngularDamping(kAngularDrag);
        n.Add<rt::CircleCollider2D>(kPlanetHitRadius).isTrigger = true;
        p._MyRigid = &body;
        p._TriggerHelper = &n.Add<MyTRIGGER2D>();
        p._MyPatrolMovement = &n.Add<LiteMove_PathMove>();
        p._MyPatrolMovement->_ENABLE = false;
        p._MyBody = &actionkit::WorldSprite(n, "_MyBody", planet, {kPlanetSize, kPlanetSize},
                                            rt::Color::White(), 3);
        if (!planet.Valid()) p._MyBody->sprite = RoundedSprite(128, 128, 64);
        p._MyArrow = &actionkit::WorldSprite(n, "_MyArrow", pointer,
                                             {kPlanetSize * 0.34f, kPlanetSize * 0.34f},
                                             rt::Color::White(), 4);
        p._MyArrow->node().SetLocalPosition({0, kPlanetSize * 0.62f});
        auto& s = actionkit::WorldSprite(
            n, "_MySkull", skull, {kPlanetSize * 0.6f, kPlanetSize * 0.6f}, rt::Color::White(), 5);
        p._MySkull = &s.node();
    };

    rt::Node& player = play.AddChild("_CHA_OBJ");
    player.Add<rt::Rigidbody2D>(rt::BodyType2D::Kinematic);
    player.Add<rt::CircleCollider2D>(kHitRadius);  // solid: the planets' areas are the triggers
    actionkit::WorldSprite(player, "Frame", RoundedSprite(128, 128, 64),
                           {kAvatarSize * 1.12f, kAvatarSize * 1.12f}, look::kText, 9);
    ctrl._CHA_Avatar = &actionkit::WorldSprite(player, "_CHA_Avatar", {},
                                               {kAvatarSize, kAvatarSize}, rt::Color::White(), 10);
    ctrl._CHA_OBJ = &player;

    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    ctrl._Pregame =
        &actionkit::StartLayer(canvas, "_Pregame", gamekit::GameText("App/GameName_0_6"),
                               gamekit::GameText("Game/Instruction_Planet"),
                               gamekit::GameText("Game/Prompt_TapToStart"), {0, -150}, {640, 230});
}

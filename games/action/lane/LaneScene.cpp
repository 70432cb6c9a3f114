// The Lane game's scene data: the two runways (one road section template), the amplifier
// obstacles of each side, the two runners with their trails, the spawn area that travels with
// the view, and the start card.
#include "games/action/lane/LaneScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/ActionCamera.h"
#include "games/action/ActionSceneKit.h"
#include "games/action/lane/GameLane_Control.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/core/Node.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/render/Trail.h"

namespace {
// A runner's picture is 8 units at scale 1: 1.6 on the start card (scale 0.2) and 0.8 in
// play (0.1), two thirds of the 1.2 between its lanes' centres.
constexpr float kAvatarSize = 8;
// Forgiving contact areas: the runner's circle is 0.56 across in play (70 % of its picture)
// and the obstacle's box 0.7 x 0.42 of its 0.9 x 0.62 picture. A lane change takes 0.25 s at
// the start pace, in which the runners climb 1.2: a player who starts the change once the
// obstacle is a little more than a picture's height ahead (0.35 s) clears it.
constexpr float kHitRadius = 2.8f;
constexpr rt::Vec2 kObstacleLook{0.9f, 0.62f}, kObstacleHit{0.7f, 0.42f};
// One road section is 2.55 long and wider than the view, so the ten of them pave the screen.
constexpr rt::Vec2 kRoadSize{6.4f, 2.55f};
// The spawn area reaches a unit below the view: what leaves it has left the screen for good.
constexpr rt::Vec2 kSpawnArea{7, 12};

const rt::Color kSideColour[] = {look::kAccent, look::kAccentAlt};
}  // namespace

void BuildLaneScene(rt::Node& root) {
    auto& ctrl = gamekit::AddControl<GameLane_Control>(root, "GameLane_Control");
    ctrl.avatarSize = kAvatarSize;

    rt::Node& play = actionkit::WorldStage(root, ctrl);
    rt::Node& spawn = ctrl._CAM_Tran->AddChild("_SpawnTrigger");
    spawn.Add<rt::Rigidbody2D>(rt::BodyType2D::Kinematic);
    spawn.Add<rt::BoxCollider2D>(kSpawnArea).isTrigger = true;
    ctrl._SpawnTrigger = &spawn.Add<MyTRIGGER2D>();

    ctrl._RContainer = &play.AddChild("_RContainer");
    ctrl._OContainer = &play.AddChild("_OContainer");
    const rt::Sprite road = gamekit::ContentSprite("ACTION/Lane/Road.png");
    ctrl._PRFRoad = [road](rt::Node& n) {
        n.Add<rt::BoxCollider2D>(kRoadSize).isTrigger = true;
        actionkit::WorldSprite(n, "Look", road, kRoadSize, rt::Color::White(), 0);
    };
    const rt::Sprite amp = gamekit::ContentSprite("ACTION/Lane/Obstacle.png");
    ctrl._PRFObs = [amp](rt::Node& n, int side) {
        n.Add<rt::BoxCollider2D>(kObstacleHit).isTrigger = true;
        auto& glow =
            actionkit::WorldSprite(n, "Glow", RoundedSprite(64, 64, 32), kObstacleLook * 1.5f,
                                   kSideColour[side].WithAlpha(0.22f), 3);
        glow.node().SetLocalPosition({0, -0.05f});
        auto& look = actionkit::WorldSprite(n, "Look", amp, kObstacleLook, rt::Color::White(), 4);
        if (!amp.Valid()) {
            look.sprite = RoundedSprite(90, 62, 12);
            look.color = kSideColour[side];
        }
    };

    for (size_t i = 0; i < 2; ++i) {
        rt::Node& c = play.AddChild("_CHA_OBJs" + std::to_string(i));
        c.Add<rt::Rigidbody2D>(rt::BodyType2D::Kinematic);
        c.Add<rt::CircleCollider2D>(kHitRadius).isTrigger = true;
        auto& relay = c.Add<MyTRIGGER2D>();
        relay._EVEnter.AddListener([&ctrl] { ctrl.YouFailed(); });
        auto& trail = c.Add<rt::Trail>();
        trail.time = 0.3f;
        trail.startWidth = 0.5f;
        trail.startColor = kSideColour[i].WithAlpha(0.75f);
        trail.endColor = kSideColour[i].WithAlpha(0);
        actionkit::WorldSprite(c, "Frame", RoundedSprite(128, 128, 64),
                               {kAvatarSize * 1.12f, kAvatarSize * 1.12f}, kSideColour[i], 9);
        ctrl._CHA_Avatars[i] = &actionkit::WorldSprite(c, "Avatar", {}, {kAvatarSize, kAvatarSize},
                                                       rt::Color::White(), 10);
        ctrl._CHA_OBJs[i] = &c;
        ctrl._CHA_Trails[i] = &trail;
        ctrl._CHA_Trigger[i] = &relay;
    }

    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    rt::Node& pre =
        actionkit::StartLayer(canvas, "_Pregame", gamekit::GameText("App/GameName_0_7"),
                              gamekit::GameText("Game/Instruction_Lane"), "", {0, 205}, {640, 290});
    actionkit::StartButton(pre, [&ctrl] { ctrl.ClickStartGame(); });
    ctrl._Pregame = &pre;
}

// The Jumpy game's scene data: the night-city sky, the hopping member, six obstacle group
// designs built of stage-truss bars and speaker blocks, their colours, the hit effect and the
// start card.
#include "games/action/jumpy/JumpyScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ui/AppWidgets.h"
#include "core/LiteMove_PathMove.h"
#include "core/LiteMove_RotateFull.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/ActionSceneKit.h"
#include "games/action/jumpy/GameJumpy_Control.h"
#include "games/action/jumpy/GameJumpy_ObGroup.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/core/Node.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/render/Trail.h"

namespace {
// A kick of (50, 300) for one 0.02 s step on a mass of 1 sets the member going at 6 units a
// second up and 1 sideways: it rises 1.8 units and is back at the same height 1.2 s later, so
// a player taps about once a second to climb and drifts a third of the view per second of taps
// on one side. Gravity is the default -9.81.
constexpr float kMass = 1;
// The picture is 0.7 units across; the body is a circle 0.54 across, a graze at the rim is
// forgiven.
constexpr float kAvatarSize = 0.7f;
constexpr float kHitRadius = 0.27f;
// Truss bars are 0.36 thick, built of square tiles; a group stays within about 1.3 units of
// its centre, so it is off the view when it goes back to the top 6 units below the camera.
constexpr float kBar = 0.36f;
// Spinners turn 1 degree a frame (90 degrees a second at the app's 90 frames).
constexpr float kSpin = 1;

const rt::Color kColours[] = {look::kAccent,
                              look::kAccentAlt,
                              look::kGold,
                              rt::Color::Hex(0x9B7BFF),
                              rt::Color::Hex(0xFF8A3D),
                              rt::Color::Hex(0x7FD8FF)};

struct Looks {
    rt::Sprite truss, block;
};

// A still part: a kinematic body with a box the size of its look.
rt::Node& Part(rt::Node& parent, const std::string& name, rt::Vec2 pos, rt::Vec2 size) {
    rt::Node& n = parent.AddChild(name);
    n.SetLocalPosition(pos);
    n.Add<rt::Rigidbody2D>(rt::BodyType2D::Kinematic);
    n.Add<rt::BoxCollider2D>(size);
    return n;
}

// A truss bar along x, drawn as square tiles.
rt::Node& Bar(rt::Node& parent, const Looks& looks, const std::string& name, rt::Vec2 pos,
              float length, float rotation = 0) {
    rt::Node& n = Part(parent, name, pos, {length, kBar});
    n.SetLocalRotation(rotation);
    const int tiles = std::max(1, int(std::lround(length / kBar)));
    const float w = length / float(tiles);
    for (int i = 0; i < tiles; ++i) {
        auto& t = actionkit::WorldSprite(n, "Look", looks.truss, {w, kBar}, rt::Color::White(), 2);
        t.node().SetLocalPosition({-length / 2 + w * (float(i) + 0.5f), 0});
    }
    return n;
}

// A speaker block.
rt::Node& Block(rt::Node& parent, const Looks& looks, const std::string& name, rt::Vec2 pos,
                rt::Vec2 size) {
    rt::Node& n = Part(parent, name, pos, size);
    actionkit::WorldSprite(n, "Look", looks.block, size, rt::Color::White(), 2);
    return n;
}

LiteMove_PathMove& Slide(rt::Node& n, std::vector<rt::Vec2> points, float speed) {
    auto& m = n.Add<LiteMove_PathMove>();
    m._PathPoint = std::move(points);
    m._SPEED = speed;
    m._ENABLE = false;
    m.ResetToFirstPoint();
    return m;
}

void Spin(rt::Node& n, float degreesPerFrame) {
    auto& r = n.Add<LiteMove_RotateFull>();
    r.rAngle = degreesPerFrame;
    r._ENABLE = false;
}

// --- the group designs ------------------------------------------------------------------
// A wall across the column with one gap 1.5 wide that slides from side to side: wait for the
// gap to come over, then climb through.
void SlidingGate(rt::Node& g, const Looks& looks) {
    rt::Node& wall = g.AddChild("Wall");
    const float half = 0.75f, length = 4.2f;
    Bar(wall, looks, "Left", {-half - length / 2, 0}, length);
    Bar(wall, looks, "Right", {half + length / 2, 0}, length);
    Slide(wall, {{-1.4f, 0}, {1.4f, 0}}, 0.9f);
}

// A bar 2.6 long turning about the middle between two short walls: pass at either side, 0.85
// wide, or wait for the bar to turn away.
void Propeller(rt::Node& g, const Looks& looks) {
    Spin(Bar(g, looks, "Blade", {0, 0}, 2.6f), kSpin);
    Bar(g, looks, "Left", {-2.75f, 0}, 1.2f);
    Bar(g, looks, "Right", {2.75f, 0}, 1.2f);
}

// Two crosses turning against each other either side of the middle: the way through opens
// between their arms, wider when the arms point away.
void Windmills(rt::Node& g, const Looks& looks) {
    for (float side : {-1.0f, 1.0f}) {
        rt::Node& hub = g.AddChild(side < 0 ? "LeftHub" : "RightHub");
        hub.SetLocalPosition({side * 1.5f, 0});
        Spin(hub, kSpin * side);
        Bar(hub, looks, "Arm", {0, 0}, 2.0f, 0);
        Bar(hub, looks, "Arm", {0, 0}, 2.0f, 90);
    }
}

// Two bars from the sides that close to a crack and open wide again: go through while they
// are open.
void Doors(rt::Node& g, const Looks& looks) {
    const float length = 2.6f;
    for (float side : {-1.0f, 1.0f}) {
        rt::Node& d = Bar(g, looks, side < 0 ? "Left" : "Right", {0, 0}, length);
        const float in = side * (0.25f + length / 2), out = side * (1.75f + length / 2);
        Slide(d, {{out, 0}, {in, 0}}, 1.1f);
    }
}

// Two speaker blocks shuttling across, one above the other and in opposite directions.
void Shuttles(rt::Node& g, const Looks& looks) {
    const rt::Vec2 size{0.95f, 0.6f};
    rt::Node& low = Block(g, looks, "Low", {0, -0.75f}, size);
    Slide(low, {{-2.2f, -0.75f}, {2.2f, -0.75f}}, 1.6f);
    rt::Node& high = Block(g, looks, "High", {0, 0.75f}, size);
    Slide(high, {{2.2f, 0.75f}, {-2.2f, 0.75f}}, 1.6f);
}

// A big speaker block spinning on itself while it drifts from side to side, with a short bar
// at each edge: pass on the wider side.
void SpinningBlock(rt::Node& g, const Looks& looks) {
    rt::Node& rail = g.AddChild("Rail");
    Slide(rail, {{-1.0f, 0}, {1.0f, 0}}, 0.7f);
    Spin(Block(rail, looks, "Block", {0, 0}, {1.05f, 1.05f}), kSpin * 0.8f);
    Bar(g, looks, "Left", {-2.6f, 0}, 0.8f);
    Bar(g, looks, "Right", {2.6f, 0}, 0.8f);
}
}  // namespace

void BuildJumpyScene(rt::Node& root) {
    auto& ctrl = gamekit::AddControl<GameJumpy_Control>(root, "GameJumpy_Control");
    ctrl.avatarSize = kAvatarSize;
    ctrl._FXDie = actionkit::PuffFX("Die", look::kAccent, 1.3f, 0.6f);

    rt::Node& play =
        actionkit::WorldStage(root, ctrl, {.name = "City", .path = "ACTION/Jumpy/Backdrop.png"});
    ctrl._OContainer = &play.AddChild("_OContainer");
    Looks looks{gamekit::ContentSprite("ACTION/Jumpy/Truss.png"),
                gamekit::ContentSprite("ACTION/Jumpy/Block.png")};
    if (!looks.truss.Valid()) looks.truss = RoundedSprite(64, 64, 10);
    if (!looks.block.Valid()) looks.block = RoundedSprite(64, 64, 12);
    for (auto design : {SlidingGate, Propeller, Windmills, Doors, Shuttles, SpinningBlock})
        ctrl._PRFObs.push_back([design, looks](rt::Node& g, GameJumpy_ObGroup& group) {
            group._CLPool.assign(std::begin(kColours), std::end(kColours));
            design(g, looks);
        });

    rt::Node& player = play.AddChild("_CHA_OBJ");
    auto& body = player.Add<rt::Rigidbody2D>(rt::BodyType2D::Kinematic);
    body.SetMass(kMass);
    body.SetLinearDamping(0);
    body.SetFixedRotation(true);
    player.Add<rt::CircleCollider2D>(kHitRadius).isTrigger = true;
    auto& relay = player.Add<MyTRIGGER2D>();
    relay._EVEnter.AddListener([&ctrl] { ctrl.YouFailed(false); });
    auto& trail = player.Add<rt::Trail>();
    trail.time = 0.3f;
    trail.startWidth = kAvatarSize * 0.6f;
    trail.startColor = look::kGold.WithAlpha(0.55f);
    trail.endColor = look::kGold.WithAlpha(0);
    actionkit::WorldSprite(player, "Frame", RoundedSprite(128, 128, 64),
                           {kAvatarSize * 1.14f, kAvatarSize * 1.14f}, look::kText, 9);
    ctrl._CHA_Avatar = &actionkit::WorldSprite(player, "_CHA_Avatar", {},
                                               {kAvatarSize, kAvatarSize}, rt::Color::White(), 10);
    ctrl._CHA_OBJ = &player;
    ctrl._CHA_Bodie = &body;
    ctrl._CHA_Trigger = &relay;

    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    ctrl._Pregame =
        &actionkit::StartLayer(canvas, "_Pregame", gamekit::GameText("App/GameName_0_8"),
                               gamekit::GameText("Game/Instruction_Jumpy"),
                               gamekit::GameText("Game/Prompt_TapToStart"), {0, 330}, {640, 300});
}

// The Duet game's scene data: the two characters, five obstacle group templates and their
// colours, and the start card.
#include "games/action/duet/DuetScene.h"
#include "games/frame/GameSceneKit.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "core/LiteMove_PathMove.h"
#include "core/LiteMove_RotateFull.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/ActionSceneKit.h"
#include "games/action/duet/GameDuet_Control.h"
#include "games/action/duet/GameDuet_OBGroup.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/render/Trail.h"

namespace {
// A push of 130 for one 0.02 s step on a mass of 1.3 is 2 units per second, up and sideways:
// the pair climbs one group (6 units) in 3 s and crosses from the middle to the edge of the
// 5.6-wide view in about 1.4 s, so the player taps about once a second. No damping: the
// climb never slows, and a push lasts until the next tap.
constexpr float kMass = 1.3f;
// The pictures are 6 units at scale 1: 1.8 on the start screen (scale 0.3), 0.6 in play (0.1).
constexpr float kAvatarSize = 6;
constexpr float kHitRadius = 2.6f;  // of the picture's 3: a graze at the rim is forgiven
constexpr float kBarHeight = 0.45f;

const rt::Color kColours[] = {look::kAccent, look::kAccentAlt, look::kGold,
                              rt::Color::Hex(0x9B7BFF), rt::Color::Hex(0xFF8A3D)};

// A neon bar, or a speaker box for a square block; tinted with the group's colour.
rt::Node& Block(rt::Node& parent, const std::string& name, rt::Vec2 pos, rt::Vec2 size) {
    rt::Node& n = parent.AddChild(name);
    n.SetLocalPosition(pos);
    n.Add<rt::Rigidbody2D>(rt::BodyType2D::Kinematic);
    n.Add<rt::BoxCollider2D>(size);
    const bool square = size.x < 2 * size.y;
    actionkit::StretchedSprite(
        n, "Look",
        gamekit::ContentSprite(square ? "ACTION/Duet/Speaker.png" : "ACTION/Duet/Bar.png"),
        RoundedSprite(int(size.x * 64), int(size.y * 64), 12), size, look::kAccent, 2);
    return n;
}

float Between(float a, float b) {
    return rt::Random::Global().Range(a, b);
}

// --- the group templates ----------------------------------------------------------------
// A block in the middle: the pair must be apart. Its width changes each time round.
void Pillar(rt::Node& g, GameDuet_OBGroup& group) {
    rt::Node& b = Block(g, "Pillar", {0, 0}, {1, kBarHeight});
    group._EVVarious.AddListener([&b] { b.SetLocalScale({Between(0.8f, 1.5f), 1}); });
}

// Walls from both sides: the pair must be together to pass the corridor.
void Gates(rt::Node& g, GameDuet_OBGroup& group) {
    const float w = 2.6f;
    rt::Node& l = Block(g, "Left", {0, 0}, {w, kBarHeight});
    rt::Node& r = Block(g, "Right", {0, 0}, {w, kBarHeight});
    group._EVVarious.AddListener([&l, &r, w] {
        float half = Between(0.95f, 1.3f);  // half the corridor
        l.SetLocalPosition({-half - w / 2, 0});
        r.SetLocalPosition({half + w / 2, 0});
    });
}

// A bar sliding from side to side.
void Slider(rt::Node& g, GameDuet_OBGroup& group) {
    rt::Node& b = Block(g, "Bar", {-1.9f, 0}, {1.6f, kBarHeight});
    auto& move = b.Add<LiteMove_PathMove>();
    move._PathPoint = {{-1.9f, 0}, {1.9f, 0}};
    move._SPEED = 1.8f;
    move._ENABLE = false;
    group._EVVarious.AddListener([&move] {
        if (rt::Random::Global().Range(0, 2) == 0) move.ReverseMyPoint();
        move.ResetToFirstPoint();
    });
    group._EVCallTheMoveOn.AddListener([&move] { move.ChangeMyStatus(true); });
    group._EVCallTheMoveOff.AddListener([&move] { move.ChangeMyStatus(false); });
}

// A bar turning about the middle: pass wide apart, or when it stands upright.
void Spinner(rt::Node& g, GameDuet_OBGroup& group) {
    rt::Node& b = Block(g, "Spinner", {0, 0}, {2.2f, 0.3f});
    auto& spin = b.Add<LiteMove_RotateFull>();
    spin._ENABLE = false;
    group._EVVarious.AddListener([&spin, &b] {
        spin.rAngle = rt::Random::Global().Range(0, 2) == 0 ? 1.0f : -1.0f;  // 90 degrees/s
        b.SetLocalRotation(Between(0, 180));
    });
    group._EVCallTheMoveOn.AddListener([&spin] { spin.ChangeMyStatus(true); });
    group._EVCallTheMoveOff.AddListener([&spin] { spin.ChangeMyStatus(false); });
}

// Two blocks closing in and opening out, mirror images of each other.
void Twins(rt::Node& g, GameDuet_OBGroup& group) {
    rt::Node& l = Block(g, "Left", {-2.3f, 0}, {0.7f, 0.7f});
    rt::Node& r = Block(g, "Right", {2.3f, 0}, {0.7f, 0.7f});
    auto& ml = l.Add<LiteMove_PathMove>();
    auto& mr = r.Add<LiteMove_PathMove>();
    ml._PathPoint = {{-2.3f, 0}, {-0.55f, 0}};
    mr._PathPoint = {{2.3f, 0}, {0.55f, 0}};
    for (auto* m : {&ml, &mr}) {
        m->_SPEED = 1.4f;
        m->_ENABLE = false;
    }
    group._EVVarious.AddListener([&ml, &mr] {
        bool reverse = rt::Random::Global().Range(0, 2) == 0;
        for (auto* m : {&ml, &mr}) {
            if (reverse) m->ReverseMyPoint();
            m->ResetToFirstPoint();
        }
    });
    group._EVCallTheMoveOn.AddListener([&ml, &mr] {
        ml.ChangeMyStatus(true);
        mr.ChangeMyStatus(true);
    });
    group._EVCallTheMoveOff.AddListener([&ml, &mr] {
        ml.ChangeMyStatus(false);
        mr.ChangeMyStatus(false);
    });
}
}  // namespace

void BuildDuetScene(rt::Node& root) {
    auto& ctrl = gamekit::AddControl<GameDuet_Control>(root, "GameDuet_Control");
    ctrl.avatarSize = kAvatarSize;

    rt::Node& play =
        actionkit::WorldStage(root, ctrl, {.name = "Hall", .path = "ACTION/Duet/Backdrop.png"});
    ctrl._OContainer = &play.AddChild("_OContainer");
    for (auto build : {Pillar, Gates, Slider, Spinner, Twins})
        ctrl._PRFObs.push_back([build](rt::Node& g, GameDuet_OBGroup& group) {
            group._CLPool.assign(std::begin(kColours), std::end(kColours));
            build(g, group);
        });

    const rt::Color trailColours[] = {look::kAccent, look::kAccentAlt};
    for (size_t i = 0; i < 2; ++i) {
        rt::Node& c = play.AddChild("_CHA_OBJs" + std::to_string(i));
        auto& body = c.Add<rt::Rigidbody2D>(rt::BodyType2D::Kinematic);
        body.SetMass(kMass);
        body.SetGravityScale(0);
        body.SetLinearDamping(0);
        body.SetFixedRotation(true);
        c.Add<rt::CircleCollider2D>(kHitRadius).isTrigger = true;
        auto& relay = c.Add<MyTRIGGER2D>();
        relay._ENABLE = false;
        relay._EVEnter.AddListener([&ctrl] { ctrl.YouFailed(); });
        auto& trail = c.Add<rt::Trail>();
        trail.time = 0.35f;
        trail.startWidth = 0.45f;
        trail.startColor = trailColours[i].WithAlpha(0.8f);
        trail.endColor = trailColours[i].WithAlpha(0);
        actionkit::WorldSprite(c, "Frame", RoundedSprite(128, 128, 64),
                               {kAvatarSize * 1.1f, kAvatarSize * 1.1f}, trailColours[i], 9);
        ctrl._CHA_Avatars[i] = &actionkit::WorldSprite(c, "Avatar", {}, {kAvatarSize, kAvatarSize},
                                                       rt::Color::White(), 10);
        ctrl._CHA_OBJs[i] = &c;
        ctrl._CHA_Bodies[i] = &body;
        ctrl._CHA_Trails[i] = &trail;
        ctrl._CHA_Trigger[i] = &relay;
    }

    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    ctrl._Pregame =
        &actionkit::StartLayer(canvas, "_Pregame", gamekit::GameText("App/GameName_0_1"),
                               gamekit::GameText("Game/Instruction_Duet"),
                               gamekit::GameText("Game/Prompt_TapToStart"), {0, 220}, {640, 300});
}

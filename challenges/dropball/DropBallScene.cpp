// The drop-ball challenge's scene data: the camera with the night-stage backdrop, the course
// (side walls, four lanes with deflectors, a cup at the bottom of one lane and the hat under
// another, the other two open to the dark), the ball on its rail, the instruction and the
// replay button, and the pre-game and end panels.
//
// The course in world units: the ball rolls at y 3.5 between x -2.3 and 2.3 and drops
// straight into the lane below it; lanes are split at x -1.5, -0.3 and 0.9 from y 0.9 down to
// -12.4. The hat waits under the second lane; the ball that starts in the middle falls into
// the third lane's cup and rests there, so a tap at once never wins.
#include "challenges/dropball/DropBallScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ui/AppWidgets.h"
#include "challenges/ChallengePanels.h"
#include "challenges/dropball/WC_DropBall.h"
#include "core/LiteMove_PathMove.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/ActionCamera.h"
#include "games/action/ActionSceneKit.h"
#include "games/frame/GameOverlay.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/core/Node.h"
#include "runtime/physics/BoxCollider2D.h"
#include "runtime/physics/CircleCollider2D.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kWallX = 2.7f, kWallTop = 6, kWallBottom = -16;
constexpr float kLaneTop = 0.9f, kLaneBottom = -12.4f;
constexpr float kSplits[] = {-1.5f, -0.3f, 0.9f};
constexpr float kDeflectorGap = 1.5f, kDeflectorSlope = 30;  // degrees
constexpr float kBallRadius = 0.2f;
constexpr float kRailSpeed = 2.2f;
constexpr float kRailEnd = 2.3f;
// Low enough that the camera's start view shows it under the pre-game panel.
constexpr rt::Vec2 kHatAt{-0.9f, -14.2f};
constexpr float kLine = 0.12f;  // thickness of walls, splits and deflectors

const rt::Color kWall = rt::Color::Hex(0x8C86C0);
const rt::Color kSplit = rt::Color::Hex(0xC3A8FF);
const rt::Color kDeflector[2] = {rt::Color::Hex(0x2EC4B6), rt::Color::Hex(0xFF5C8A)};

// A solid bar of the course: a rounded neon stroke with its box collider.
rt::Node& Bar(rt::Node& parent, const std::string& name, rt::Vec2 centre, rt::Vec2 size,
              float degrees, rt::Color colour) {
    rt::Node& n = parent.AddChild(name);
    n.SetLocalPosition(centre);
    n.SetLocalRotation(degrees);
    // Drawn at 128 pixels a unit, so the picture has the bar's own shape.
    const int w = std::max(4, int(size.x * 128)), h = std::max(4, int(size.y * 128));
    actionkit::WorldSprite(n, "Stroke", RoundedSprite(w, h, std::min(w, h) / 2), size, colour, 2);
    auto& box = n.Add<rt::BoxCollider2D>(size);
    box.friction = 0.2f;
    box.bounciness = 0.2f;
    return n;
}

void Lanes(rt::Node& course) {
    const float height = kLaneTop - kLaneBottom;
    for (float x : kSplits) {
        Bar(course, "Divider", {x, (kLaneTop + kLaneBottom) / 2}, {kLine, height}, 0, kSplit);
        // A round cap, so a ball dropped right over a split rolls off to one side.
        rt::Node& cap = course.AddChild("Divider");
        cap.SetLocalPosition({x, kLaneTop});
        actionkit::WorldSprite(cap, "Cap", RoundedSprite(64, 64, 32), {0.2f, 0.2f}, kSplit, 3);
        cap.Add<rt::CircleCollider2D>(0.1f);
    }
    // Deflectors hang from alternate walls of every lane, sloping down to the lane's middle.
    const float edges[] = {-kWallX, kSplits[0], kSplits[1], kSplits[2], kWallX};
    const float c = std::cos(kDeflectorSlope * kPi / 180),
                s = std::sin(kDeflectorSlope * kPi / 180);
    for (int lane = 0; lane < 4; ++lane) {
        const float a = edges[lane], b = edges[lane + 1], w = b - a, len = 0.55f * w;
        int k = 0;
        for (float y = kLaneTop - 0.9f; y > kLaneBottom + 0.6f; y -= kDeflectorGap, ++k) {
            const bool fromLeft = (k + lane) % 2 == 0;
            const float wallX = fromLeft ? a : b, dir = fromLeft ? 1.0f : -1.0f;
            const rt::Vec2 centre{wallX + dir * len * c / 2, y - len * s / 2};
            Bar(course, "Bar", centre, {len, kLine}, fromLeft ? -kDeflectorSlope : kDeflectorSlope,
                kDeflector[lane % 2]);
        }
    }
    // The third lane ends in a cup: a ball there comes to rest in view.
    Bar(course, "Wall", {(kSplits[1] + kSplits[2]) / 2, kLaneBottom},
        {kSplits[2] - kSplits[1], kLine}, 0, kSplit);
}

void Hat(rt::Node& course, WC_DropBall& ctrl) {
    rt::Node& hat = course.AddChild("_HAT");
    hat.SetLocalPosition(kHatAt);
    rt::Sprite art = gamekit::ContentSprite("PICTURES/Challenge/DropBall/Hat.png");
    auto& r = actionkit::WorldSprite(hat, "ImgHat", art, {1.6f, 1.3f}, rt::Color::White(), 4);
    if (!art.Valid()) r.color = look::kAccent;
    // Brim edges and floor keep the ball in; the mouth between them is the goal.
    Bar(hat, "Wall", {-0.62f, -0.05f}, {kLine, 0.8f}, 0, {1, 1, 1, 0});
    Bar(hat, "Wall", {0.62f, -0.05f}, {kLine, 0.8f}, 0, {1, 1, 1, 0});
    Bar(hat, "Wall", {0, -0.45f}, {1.3f, kLine}, 0, {1, 1, 1, 0});
    hat.Add<rt::BoxCollider2D>(rt::Vec2{1.0f, 0.5f}).isTrigger = true;
    ctrl._HAT = &hat;
    ctrl._HatTrigger = &hat.Add<MyTRIGGER2D>();
}

void Ball(rt::Node& course, WC_DropBall& ctrl) {
    // The rail the ball rolls on.
    rt::Node& rail = course.AddChild("Rail");
    rail.SetLocalPosition({0, WC_DropBall::kBallStart.y - kBallRadius - 0.05f});
    const rt::Vec2 railSize{2 * kRailEnd + 0.6f, 0.08f};
    actionkit::WorldSprite(rail, "Stroke",
                           RoundedSprite(int(railSize.x * 128), int(railSize.y * 128), 5), railSize,
                           kWall, 1);

    rt::Node& ball = course.AddChild("_BALL");
    ball.SetLocalPosition(WC_DropBall::kBallStart);
    auto& body = ball.Add<rt::Rigidbody2D>(rt::BodyType2D::Kinematic);
    body.SetLinearDamping(0.05f);
    auto& circle = ball.Add<rt::CircleCollider2D>(kBallRadius);
    circle.bounciness = 0.3f;
    circle.friction = 0.2f;
    rt::Sprite art = gamekit::ContentSprite("PICTURES/Challenge/DropBall/Ball.png");
    auto& sprite = actionkit::WorldSprite(
        ball, "ImgBall", art, {2.3f * kBallRadius, 2.3f * kBallRadius}, rt::Color::White(), 6);
    if (!art.Valid()) {
        sprite.sprite = RoundedSprite(64, 64, 32);
        sprite.color = look::kGold;
    }
    auto& path = ball.Add<LiteMove_PathMove>();
    path._SPEED = kRailSpeed;
    path._PathPoint = {{-kRailEnd, WC_DropBall::kBallStart.y},
                       {kRailEnd, WC_DropBall::kBallStart.y}};
    path._ENABLE = false;
    // A soft tap when the falling ball meets the course.
    auto& relay = ball.Add<MyTRIGGER2D>();
    relay._MatchedNames = {"Bar", "Divider"};
    relay._EVCollide.AddListener([] { GameOverlay::PlaySoundTap(); });
    ctrl._BALL = &ball;
    ctrl._BallBody = &body;
    ctrl._BallSprite = &sprite;
    ctrl._BallPath = &path;
    ctrl._BallTrigger = &relay;
}

void BuildCourse(rt::Node& root, WC_DropBall& ctrl) {
    rt::Node& cam = root.AddChild("_CAM_Trans");
    cam.Add<ActionCamera>();
    actionkit::WorldBackdrop(cam);
    actionkit::WorldSprite(cam, "Stage",
                           gamekit::ContentSprite("PICTURES/Challenge/DropBall/Backdrop.png"),
                           {6.3f, 11.2f}, rt::Color::White(), -900);
    ctrl._CAM_Trans = &cam;

    rt::Node& course = root.AddChild("_PlayArea");
    ctrl._PlayArea = &course;
    for (float side : {-1.0f, 1.0f})
        Bar(course, "Wall", {side * kWallX, (kWallTop + kWallBottom) / 2},
            {kLine, kWallTop - kWallBottom}, 0, kWall);
    Lanes(course);
    Hat(course, ctrl);
    Ball(course, ctrl);
}

void BuildPlayUI(rt::Node& ctrlNode, WC_DropBall& ctrl) {
    rt::Node& play = ctrlNode.AddUIChild("_PlayUI");
    play.Stretch();
    ctrl._PlayUI = &play;
    rt::Node& ins = UIPanel(play, {.name = "_InsDropBall",
                                   .anchor = {0.5f, 1},
                                   .pos = {0, -420},
                                   .size = {520, 84},
                                   .color = look::kPanel,
                                   .radius = 42});
    ins.Get<rt::Image>()->raycastTarget = false;
    UILabel(ins, {.name = "TxtInstruction",
                  .text = gamekit::GameText("Challenge/DropBall_Tap"),
                  .pos = {0, 0},
                  .size = {490, 70},
                  .fontSize = look::kHeadingSize,
                  .color = look::kGold});
    ctrl._InsDropBall = &ins;
    ctrl._BTNReplay = &UIButton(play, {.name = "_BTNReplay",
                                       .label = gamekit::GameText("Challenge/DropBall_Replay"),
                                       // Bottom right: the hat is on the left.
                                       .anchor = {1, 0},
                                       .pos = {-160, 84},
                                       .size = {260, 92},
                                       .color = look::kAccentAlt,
                                       .onClick = [&ctrl] { ctrl.ClickReplayImmediately(); },
                                       .fontSize = look::kHeadingSize});
}
}  // namespace

void BuildDropBallScene(rt::Node& root) {
    auto& ctrl = gamekit::AddControl<WC_DropBall>(root, "WC_DropBall");
    BuildCourse(root, ctrl);

    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    rt::Node& ui = canvas.AddUIChild("CTNChallenge");
    ui.Stretch();
    BuildPlayUI(ui, ctrl);
    ctrl.pregame =
        challengekit::PregamePanel(ui, {.nameTerm = "App/ChallengeName_DropBall",
                                        .instructionTerm = "Challenge/Instruction_DropBall",
                                        .onStart = [&ctrl] { ctrl.ClickStartGame(); }});
    ctrl._Pregame = ctrl.pregame.panel;
    ctrl.completion = challengekit::CompletionPanel(ui, false, [&ctrl] { ctrl.ClickReplay(); });
    ctrl._Completion = ctrl.completion.panel;
    ctrl.AllContainerToHide();
}

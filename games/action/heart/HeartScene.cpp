// The Heart game's scene data: two round boards of eight heart positions with the member in
// the middle, the countdown above them and the instruction between them.
#include "games/action/heart/HeartScene.h"
#include "games/frame/GameSceneKit.h"

#include <cmath>
#include <string>

#include "app/ui/AppWidgets.h"
#include "core/LiteMove_RotateFull.h"
#include "core/TimerControl.h"
#include "games/action/ActionSceneKit.h"
#include "games/action/heart/GameHeart_Control.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
// Eight positions on a ring: enough for three-heart patterns to be told apart, few enough
// that each picker spot stays a 120-unit target (75 px on a 450 x 800 phone window).
constexpr int kPositions = 8;
// The pattern board is only looked at; the picker board is tapped, so it is the big one.
constexpr float kSampleRadius = 90, kSampleHeart = 54, kSampleBoard = 260;
constexpr float kPickRadius = 182, kPickSpot = 120, kPickHeart = 96, kPickBoard = 500;
// Below the overlay's header row (its top 150 units).
constexpr float kTimerY = -178, kTimerBarY = -228, kTimerBarWidth = 440;
constexpr float kSampleY = -400;  // centres, from the top
constexpr float kInstructionY = -635;
constexpr float kPickY = -990;
// The member's face in the middle of each board shows which way the picker board is turned.
constexpr float kSampleAvatar = 100, kPickAvatar = 170;

const rt::Color kHeartOn = look::kAccent;
const rt::Color kSpot{1, 1, 1, 0.14f};

rt::Vec2 RingPoint(int k, float radius) {
    // Position 0 at twelve o'clock, then clockwise.
    float a = float(M_PI) / 2 - 2 * float(M_PI) * float(k) / kPositions;
    return {radius * std::cos(a), radius * std::sin(a)};
}

rt::Node& Heart(rt::Node& parent, const std::string& name, rt::Vec2 pos, float size,
                const rt::Sprite& heart) {
    rt::Node& n = parent.AddUIChild(name);
    n.Place({0.5f, 0.5f}, pos, {size, size});
    auto& img = n.Add<rt::Image>(kHeartOn);
    img.raycastTarget = false;
    img.preserveAspect = true;
    if (heart.Valid()) img.SetSprite(heart);
    n.SetActive(false);
    return n;
}

rt::Image& AvatarImage(rt::Node& parent, float size) {
    rt::Node& frame = UIPanel(parent, {.name = "CTNAvatar",
                                       .size = {size + 12, size + 12},
                                       .color = look::kGold,
                                       .radius = (size + 12) / 2});
    frame.Get<rt::Image>()->raycastTarget = false;
    rt::Node& pic = frame.AddUIChild("_CAvatars");
    pic.Place({0.5f, 0.5f}, {0, 0}, {size, size});
    auto& img = pic.Add<rt::Image>(look::kCardLight);
    img.raycastTarget = false;
    img.preserveAspect = true;
    return img;
}
}  // namespace

void BuildHeartScene(rt::Node& root) {
    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    rt::Node& ctrlNode = canvas.AddUIChild("GameHeart_Control");
    ctrlNode.Stretch();
    auto& ctrl = ctrlNode.Add<GameHeart_Control>();
    const rt::Sprite heart = gamekit::ContentSprite("PICTURES/Heart.png");

    rt::Node& play = ctrlNode.AddUIChild("_PlayUI");
    play.Stretch();
    UIBackground(play);
    ctrl._PlayUI = &play;

    // The countdown: whole seconds above a shrinking bar.
    ctrl.theTimer = &actionkit::Countdown(play, {.textY = kTimerY,
                                                 .barY = kTimerBarY,
                                                 .barWidth = kTimerBarWidth,
                                                 .barHeight = 20,
                                                 .fontSize = 52,
                                                 .textHeight = 64});

    // The pattern board.
    rt::Node& sample = UIPanel(play, {.name = "CTNSampleBoard",
                                      .anchor = {0.5f, 1},
                                      .pos = {0, kSampleY},
                                      .size = {kSampleBoard, kSampleBoard},
                                      .color = look::kPanel,
                                      .radius = kSampleBoard / 2});
    for (int k = 0; k < kPositions; ++k) {
        rt::Node& spot = UIPanel(sample, {.name = "Spot" + std::to_string(k),
                                          .pos = RingPoint(k, kSampleRadius),
                                          .size = {kSampleHeart, kSampleHeart},
                                          .color = kSpot,
                                          .radius = kSampleHeart / 2});
        spot.Get<rt::Image>()->raycastTarget = false;
        ctrl._SampleHearts.push_back(&Heart(sample, "_SampleHearts" + std::to_string(k),
                                            RingPoint(k, kSampleRadius), kSampleHeart, heart));
    }
    ctrl._CAvatars.push_back(&AvatarImage(sample, kSampleAvatar));
    rt::Node& fx = sample.AddUIChild("_FXCorrect");
    fx.Place({0.5f, 0.5f}, {0, 0}, {kSampleBoard + 40, kSampleBoard + 40});
    auto& fxImg = fx.Add<rt::Image>(look::kGold);
    fxImg.raycastTarget = false;
    fxImg.SetSprite(RingSprite(int(kSampleBoard + 40), 14));
    fx.SetActive(false);
    ctrl._FXCorrect = &fx;

    // The picker board: the player's hearts over one button per position.
    rt::Node& picker = UIPanel(play, {.name = "_PickerBoard",
                                      .anchor = {0.5f, 1},
                                      .pos = {0, kPickY},
                                      .size = {kPickBoard, kPickBoard},
                                      .color = look::kPanel,
                                      .radius = kPickBoard / 2});
    picker.Get<rt::Image>()->raycastTarget = false;
    ctrl._PickerBoard = &picker;
    ctrl._RotatingScript = &picker.Add<LiteMove_RotateFull>();
    ctrl._RotatingScript->_ENABLE = false;
    for (int k = 0; k < kPositions; ++k) {
        rt::Node& spot = UIPanel(picker, {.name = "UserPickAHeart" + std::to_string(k),
                                          .pos = RingPoint(k, kPickRadius),
                                          .size = {kPickSpot, kPickSpot},
                                          .color = kSpot,
                                          .radius = kPickSpot / 2});
        auto& b = spot.Add<rt::Button>();
        b.disabledTint = {1, 1, 1, 1};  // a copied spot shows its heart, not a greyed button
        ctrl._BTNHeartPicker.push_back(&b);
        ctrl._PLHearts.push_back(
            &Heart(spot, "_PLHearts" + std::to_string(k), {0, 0}, kPickHeart, heart));
    }
    ctrl._CAvatars.push_back(&AvatarImage(picker, kPickAvatar));

    ctrl._Instruction = &actionkit::StartLayer(
        play, "_Instruction", "", gamekit::GameText("Game/Instruction_Heart"),
        gamekit::GameText("Game/Prompt_Heart"), {0, 1280.0f / 2 + kInstructionY}, {660, 180});
}

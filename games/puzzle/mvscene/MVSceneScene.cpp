// MV scene's scene data: the still (16:9, 640 wide) under a 4 x 3 grid of blocks in a container
// that sits mid-screen while blocks are picked and rises to make room for the four video names
// below it; the instruction or stage label just under the overlay's header.
#include "games/puzzle/mvscene/MVSceneScene.h"
#include "games/frame/GameSceneKit.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "core/QuizOptions.h"
#include "games/puzzle/PuzzleSceneKit.h"
#include "games/puzzle/mvscene/GameMVScene.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

using namespace puzzlekit;

namespace {
constexpr rt::Vec2 kStillSize{688, 387};
constexpr int kColumns = 4, kRows = 3;
constexpr float kBlockGap = 4;
constexpr float kInfoY = -172;  // from the top
// The container's centre, from the top: while picking (mid-way between the label and the
// hearts), and while answering. The four names fill the room down to the hearts.
constexpr float kPickY = -620, kAnswerY = -430;
constexpr float kAskY = -670;
constexpr rt::Vec2 kAnswerSize{640, 98};
constexpr float kAnswerGap = 16;
constexpr float kAnswersY = -912;

void Blocks(rt::Node& container, GameMVScene& ctrl) {
    const rt::Vec2 cell{kStillSize.x / kColumns, kStillSize.y / kRows};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const rt::Vec2 at{(c + 0.5f) * cell.x - kStillSize.x / 2,
                              kStillSize.y / 2 - (r + 0.5f) * cell.y};
            const bool light = (r + c) % 2 == 0;
            rt::Node& block =
                UIButton(container, {.name = "Block" + std::to_string(r * kColumns + c),
                                     .pos = at,
                                     .size = cell - rt::Vec2{kBlockGap, kBlockGap},
                                     .color = light ? look::kCardLight : look::kCard});
            rt::Node* self = &block;
            block.Get<rt::Button>()->AddListener([&ctrl, self] { ctrl.PickABlock(*self); });
            UILabel(block, {.name = "TxtNote",
                            .text = "\u266A",
                            .size = {60, 60},
                            .fontSize = 44,
                            .color = look::kTextDim});
            block.SetActive(false);
            ctrl._BlockPool.push_back(&block);
        }
}
}  // namespace

void BuildMVSceneScene(rt::Node& root) {
    auto& ctrl = gamekit::AddControl<GameMVScene>(root, "GameMVScene");

    auto [canvas, play, label] = BuildPlayScreen(root, ctrl, "_TxtLevelInfo");
    // The label takes the instruction too: a whole row under the header.
    label->node().Place(kTop, {0, kInfoY}, {660, 44});
    label->fontSize = look::kBodySize;
    ctrl._TxtLevelInfo = label;

    rt::Node& container = UIPanel(play, {.name = "mvContainer",
                                         .anchor = kTop,
                                         .pos = {0, kPickY},
                                         .size = kStillSize + rt::Vec2{16, 16},
                                         .color = look::kGold,
                                         .radius = 14});
    container.Get<rt::Image>()->raycastTarget = false;
    ctrl.mvContainer = &container;
    ctrl._yPOSI = {rt::Vec2{0, kPickY}, rt::Vec2{0, kAnswerY}};
    rt::Node& photo = container.AddUIChild("_Photo");
    photo.Place(kCentre, {0, 0}, kStillSize);
    ctrl._Photo = &photo.Add<rt::Image>(look::kCard);
    ctrl._Photo->raycastTarget = false;
    ctrl._Photo->preserveAspect = false;
    photo.SetActive(false);
    Blocks(container, ctrl);
    ctrl._LoadingPhotoBack =
        &LoadingCover(container, "_LoadingPhotoBack", kCentre, {0, 0}, kStillSize);

    rt::Node& quiz = play.AddUIChild("_CTNQuiz");
    quiz.Stretch();
    ctrl._CTNQuiz = &quiz;
    UILabel(quiz, {.name = "TxtAsk",
                   .term = "App/MVSceneAsk",
                   .anchor = kTop,
                   .pos = {0, kAskY},
                   .size = {660, 44},
                   .color = look::kTextDim});
    ctrl._AnswerOptions =
        &OptionGrid(quiz, "_AnswerOptions", {0, kAnswersY}, 4, 1, kAnswerSize, kAnswerGap);
    quiz.SetActive(false);
    play.SetActive(false);

    BuildPregame(canvas, ctrl, "App/GameName_2_4", "PICTURES/GameIcon_2_4.png");
    CompletionPanel done = BuildCompletion(canvas, ctrl, {528, 297});
    ctrl._CPLPhoto = done.photo;
}

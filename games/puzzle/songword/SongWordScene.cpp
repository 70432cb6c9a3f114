// Song word's scene data: the instruction under the overlay's header, the answer lines (slots
// of 50 units, up to eleven a line) and below them the tiles (eight a row), both centred and
// laid out by the board; the help pair (hear the song, remove the decoys) above the hearts bar.
// The pools of 50 items and 10 lines wait in a hidden container.
#include "games/puzzle/songword/SongWordScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "core/LetterBoard.h"
#include "games/frame/GameSceneKit.h"
#include "games/puzzle/PuzzleSceneKit.h"
#include "games/puzzle/songword/GameSongWord_Control.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/GridLayout.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/VerticalLayout.h"

using namespace puzzlekit;

namespace {
constexpr float kInstructionY = -190;  // from the top
constexpr float kAnswersTop = 240;
constexpr float kTilesTop = 560;
constexpr float kHelpY = 230;  // from the bottom
constexpr rt::Vec2 kTogglePos{0, 332};
}  // namespace

void BuildSongWordScene(rt::Node& root) {
    auto& ctrl = gamekit::AddControl<GameSongWord_Control>(root, "GameSongWord_Control");

    auto [canvas, play, label] = BuildPlayScreen(root, ctrl, "_TxtStageCounter");
    ctrl._TxtStageCounter = label;
    UILabel(play, {.name = "TxtInstruction",
                   .term = "App/SongWordInstruction",
                   .anchor = kTop,
                   .pos = {0, kInstructionY},
                   .size = {660, 48},
                   .color = look::kTextDim});

    ctrl._Board = &LetterBoardArea(play, canvas, kAnswersTop, kTilesTop);

    rt::Node& help = HelpPair(play, ctrl.help, kHelpY, kTogglePos,
                              {"ClickHelpPlaySong", gamekit::GameText("App/HelpSong"),
                               ctrl._PricePlaySong, [&ctrl] { ctrl.ClickHelpPlaySong(); }},
                              {"ClickHelpRemove", gamekit::GameText("App/HelpRemove"),
                               ctrl._PriceRemove, [&ctrl] { ctrl.ClickHelpRemove(); }},
                              [&ctrl] { ctrl.ClickOnShowHelp(); });
    ctrl._CTNHelp = &help;
    if (rt::Node* p = ctrl.help._BTNHelpLeft->Find("TxtPrice"))
        ctrl._VALPriceSong = p->Get<rt::Text>();
    if (rt::Node* p = ctrl.help._BTNHelpRight->Find("TxtPrice"))
        ctrl._VALPriceRemove = p->Get<rt::Text>();
    // Authoring aid, shown only in development builds: type a stage number, open it. Above
    // the overlay's lives bar.
    rt::Node& test = UIPanel(play, {.name = "_CTNTestMap",
                                    .anchor = {0, 0},
                                    .pos = {150, 170},
                                    .size = {260, 72},
                                    .color = look::kCard});
    ctrl._CTNTestMap = &test;
    ctrl.eipNumber = UILabel(test, {.name = "eipNumber",
                                    .text = "",
                                    .anchor = {0, 0.5f},
                                    .pos = {60, 0},
                                    .size = {100, 60},
                                    .fontSize = 28})
                         .Get<rt::Text>();
    UIButton(test, {.name = "OnLoadTestMap",
                    .label = "TEST",
                    .anchor = {1, 0.5f},
                    .pos = {-66, 0},
                    .size = {120, 60},
                    .color = look::kCardLight,
                    .onClick = [&ctrl] { ctrl.OnLoadTestMap(); },
                    .fontSize = 24});
    test.SetActive(false);
    play.SetActive(false);

    BuildPregame(canvas, ctrl, "App/GameName_2_2", "PICTURES/GameIcon_2_2.png");
    CompletionPanel done = BuildCompletion(canvas, ctrl, {300, 300});
    SetContentPicture(*done.photo, "PICTURES/GameIcon_2_2.png");
}

// The translation challenge's scene data: the loading dialog with the chain of language
// icons, the lyrics card with the control that opens the answer table, the answer table over
// it, the panel that says a translation service is needed, and the pre-game and end panels.
#include "challenges/translation/TranslationScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "challenges/ChallengePanels.h"
#include "challenges/translation/WC_Translation.h"
#include "core/AutoLoadPhoto.h"
#include "core/MyUtilities.h"
#include "core/QuizOptions.h"
#include "games/art/ArtSceneKit.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

using gamekit::GameText;
using gamekit::kBottom;
using gamekit::kCentre;
using gamekit::kTop;

namespace {

// Icon side and the width kept for an arrow. The row in LoadingDialog is sized from them: 5 * 84 +
// 4 * 28 + 40 = 572, which fits the 620 wide dialog.
constexpr float kIcon = 84, kArrow = 28;
// Goes to OptionPanel for the answer table. The controller asks the panel for its AmountOfOptions
// when it picks titles, so the number is not repeated there.
constexpr int kAnswers = 4;

// The dialog has two uses: ShowLoadingInfo shows it with a line of text and the icon row hidden,
// and RunPlayTranslate turns the row on and lights the arrow and icon of its step. The controller
// finds them by index, so the order in which they are added to its lists must be the order of the
// steps.
void LoadingDialog(rt::Node& canvas, WC_Translation& ctrl) {
    rt::Node& dialog =
        UIPanel(canvas, {.name = "_LoadingDialog", .size = {620, 420}, .color = look::kPanel});
    UISpinner(dialog, {.name = "ImgSpinner", .anchor = kTop, .pos = {0, -90}, .size = 84});
    rt::Node& info = UILabel(dialog, {.name = "_LDInfo",
                                      .text = "",
                                      .anchor = kTop,
                                      .pos = {0, -190},
                                      .size = {560, 60},
                                      .fontSize = look::kBodySize});
    ctrl._LDInfo = info.Get<rt::Text>();

    // Korean, then the target of each step, an arrow leading into each.
    rt::Node& row = dialog.AddUIChild("_LDTranslatingCTN");
    row.Place(kBottom, {0, 100}, {5 * kIcon + 4 * kArrow + 40, kIcon});
    // Centres are 84 + 28 + 10 = 122 apart, so k = 0 to 4 gives x = -244, -122, 0, 122 and 244.
    // With half an icon at either end that makes 572, the full width of the row.
    const float step = kIcon + kArrow + 10;
    for (int k = 0; k < 5; ++k) {
        const float x = (float(k) - 2) * step;
        // The first icon is the source language and has nothing leading into it. For the others
        // the arrow sits halfway back to the icon before: for k = 1 at -122 - 61 = -183. Arrow n
        // therefore leads into icon n + 1.
        if (k > 0) {
            rt::Node& arrow = UILabel(row, {.name = "_LDIconArrow" + std::to_string(k - 1),
                                            .text = "\u2192",
                                            .pos = {x - step / 2, 0},
                                            .size = {kArrow + 8, kIcon},
                                            .fontSize = look::kHeadingSize,
                                            .color = look::kTextDim});
            // Stays hidden until RunPlayTranslate reaches the step this arrow belongs to.
            arrow.SetActive(false);
            ctrl._LDIconArrow.push_back(&arrow);
        }
        rt::Node& icon = UIPanel(row, {.name = "_LDIconLang" + std::to_string(k),
                                       .pos = {x, 0},
                                       .size = {kIcon, kIcon},
                                       .color = k == 0 ? look::kAccent : look::kAccentAlt,
                                       .radius = kIcon / 2});
        icon.Get<rt::Image>()->raycastTarget = false;
        // Only the source code is known when the scene is built. The targets are chosen during
        // play and written through _LDIconCode as their steps begin.
        rt::Node& code = UILabel(icon, {.name = "TxtCode",
                                        .text = k == 0 ? WC_Translation::koreanCode : "",
                                        .pos = {0, 0},
                                        .size = {kIcon, kIcon - 10},
                                        .fontSize = look::kBodySize});
        code.Get<rt::Text>()->bold = true;
        // Icons 0 and 1 stay on because the first step uses both. CallToStartTranslatePlay resets
        // the chain from index 2 for the same reason.
        if (k > 1) icon.SetActive(false);
        // Both lists get one entry per icon, so a single index, the step number plus one, finds
        // the icon and its code label.
        ctrl._LDIconLang.push_back(&icon);
        ctrl._LDIconCode.push_back(code.Get<rt::Text>());
    }
    row.SetActive(false);
    ctrl._LDTranslatingCTN = &row;
    dialog.SetActive(false);
    ctrl._LoadingDialog = &dialog;
}

// ShowNeedService brings this panel up when there is no translator. Its button needs nothing from
// the controller, so the handler captures nothing.
void NeedServicePanel(rt::Node& canvas, WC_Translation& ctrl) {
    rt::Node& panel = UIPanel(
        canvas,
        {.name = "_CTNNeedService", .pos = {0, -30}, .size = {600, 620}, .color = look::kPanel});
    UIPicture(panel, {.name = "ImgChallenge",
                      .path = "PICTURES/Challenge_Translation.png",
                      .anchor = kTop,
                      .pos = {0, -130},
                      .size = {160, 160}});
    UILabel(panel, {.name = "TxtTitle",
                    .text = GameText("App/ChallengeName_Translation"),
                    .anchor = kTop,
                    .pos = {0, -250},
                    .size = {540, 60},
                    .fontSize = look::kHeadingSize,
                    .color = look::kGold});
    UILabel(panel, {.name = "TxtNeedService",
                    .text = GameText("Challenge/NeedTranslator"),
                    .anchor = kTop,
                    .pos = {0, -380},
                    .size = {530, 180},
                    .fontSize = look::kBodySize});
    UIButton(panel, {.name = "ClickBackHome",
                     .label = GameText("Challenge/BackHome"),
                     .anchor = kBottom,
                     .pos = {0, 80},
                     .size = {280, 96},
                     .color = look::kAccent,
                     .onClick = [] { MyUtilities::BackToHome(); }});
    panel.SetActive(false);
    ctrl._CTNNeedService = &panel;
}

// The lyrics card and the answer table are both children of the play node, so hiding _PlayUI hides
// them together. The two buttons call the same controller method with true and false. Their
// handlers hold a reference to the controller, which must live as long as the buttons can be
// pressed.
void PlayScreen(rt::Node& play, WC_Translation& ctrl) {
    UILabel(play, {.name = "TxtAsk",
                   .text = GameText("Game/MusicChallenge_Ask"),
                   .anchor = kTop,
                   .pos = {0, -200},
                   .size = {640, 70},
                   .fontSize = look::kHeadingSize,
                   .color = look::kGold});
    rt::Node& card = UIPanel(play, {.name = "CTNLyricsCard",
                                    .anchor = kTop,
                                    .pos = {0, -600},
                                    .size = {660, 700},
                                    .color = look::kCard});
    card.Get<rt::Image>()->raycastTarget = false;
    rt::Node& lyrics = UILabel(card, {.name = "_TxtTranslatedLyrics",
                                      .text = "",
                                      .pos = {0, 0},
                                      .size = {600, 640},
                                      .fontSize = look::kBodySize + 2});
    auto* text = lyrics.Get<rt::Text>();
    text->rich = false;  // machine-translated: shown as it came
    text->lineSpacing = 1.2f;
    ctrl._TxtTranslatedLyrics = text;
    UIButton(play, {.name = "ClickShowAnswerTable",
                    .label = GameText("Challenge/NameTheSong"),
                    .anchor = kBottom,
                    .pos = {0, 210},
                    .size = {420, 104},
                    .color = look::kAccent,
                    .onClick = [&ctrl] { ctrl.ClickShowAnswerTable(true); },
                    .fontSize = look::kHeadingSize});

    // The answer table covers the lyrics; the lives header shows with it.
    rt::Node& table = UIModal(play, "_DialogQuiz");
    const rt::Vec2 button{600, 100};
    // The controller adds its listeners to this object once, in InitThings, and gives it new
    // titles for each stage in ShowTheQuiz.
    QuizOptions& options = artkit::OptionPanel(table, "_AnswerOptions", -300, kAnswers, button, 22);
    ctrl._AnswerOptions = &options;
    UIButton(table, {.name = "ClickHideAnswerTable",
                     .label = GameText("Challenge/BackToLyrics"),
                     .anchor = kBottom,
                     .pos = {0, 210},
                     .size = {420, 104},
                     .color = look::kCardLight,
                     .onClick = [&ctrl] { ctrl.ClickShowAnswerTable(false); }});
    // A stage opens on the lyrics, so the table waits for the button. ShowTheQuiz closes it again
    // for each new stage.
    table.SetActive(false);
    ctrl._DialogQuiz = &table;
}

}  // namespace

// The controller is created first because the panels write their nodes into its fields and their
// buttons capture it. Its AllContainerToHide uses _PlayUI, _Completion, _LoadingDialog and
// _CTNNeedService without a null check, so these four must be set before InitThings runs.
void BuildTranslationScene(rt::Node& root) {
    rt::Node& ctrlNode = root.AddChild("WC_Translation");
    auto& ctrl = ctrlNode.Add<WC_Translation>();

    rt::Node& canvas = gamekit::GameCanvas(root, "Canvas");
    UIBackground(canvas);
    rt::Node& play = canvas.AddUIChild("_PlayUI");
    play.Stretch();
    ctrl._PlayUI = &play;
    PlayScreen(play, ctrl);

    // The start button leads to LetLoadNextStage. The panel is switched on by RunCheckInternet,
    // once a connection was found and the weekday filled in.
    challengekit::PregameParts pregame =
        challengekit::PregamePanel(canvas, {.nameTerm = "App/ChallengeName_Translation",
                                            .instructionTerm = "Challenge/TranslationInstruction",
                                            .onStart = [&ctrl] { ctrl.LetLoadNextStage(); }});
    ctrl._Pregame = pregame.panel;
    ctrl._TxtPreWeekday = pregame.weekday;

    // The won view shows the stage's lyrics art in place of the badge, the title under it.
    challengekit::CompletionParts end = challengekit::CompletionPanel(canvas, false, {});
    rt::Node& won = *end.won;
    // Children are looked up by name, and one that is not there is skipped. Title and info are
    // placed to leave room for the song name, which sits at -446 between them at -380 and -530.
    if (rt::Node* badge = won.Find("ImgWon")) badge->SetActive(false);
    if (rt::Node* title = won.Find("TxtWon")) title->Place(kTop, {0, -380}, {540, 64});
    if (rt::Node* info = won.Find("TxtWonInfo")) info->Place(kTop, {0, -530}, {520, 110});
    rt::Node& art = won.AddUIChild("_CPLArt");
    art.Place(kTop, {0, -190}, {464, 290});
    auto& artImage = art.Add<rt::Image>(rt::Color::White());
    // Art of another shape keeps its proportions inside the 464 by 290 box.
    artImage.preserveAspect = true;
    artImage.raycastTarget = false;
    // Hidden at first, so the plain white image is not seen while it has no picture.
    art.SetActive(false);
    auto& photo = art.Add<AutoLoadPhoto>();
    photo.thePhoto = &artImage;
    ctrl._CPLArt = &photo;
    rt::Node& song = UILabel(won, {.name = "_TxtCPLSong",
                                   .text = "",
                                   .anchor = kTop,
                                   .pos = {0, -446},
                                   .size = {540, 56},
                                   .fontSize = look::kHeadingSize,
                                   .color = look::kText});
    // A song title is plain text: characters that look like markup must show as they are.
    song.Get<rt::Text>()->rich = false;
    song.Get<rt::Text>()->bold = true;
    ctrl._TxtCPLSong = song.Get<rt::Text>();
    // AllContainerToHide needs just the panel node, while ShowCompletion takes the whole set of
    // parts.
    ctrl._Completion = end.panel;
    ctrl.completion = end;

    LoadingDialog(canvas, ctrl);
    NeedServicePanel(canvas, ctrl);
}

// Scene data of "Unlock-Era": the opening title, the stage introduction, one question
// container per stage, the stage-passed panels and the fail panel.
#include "app/ui/AppWidgets.h"
#include "core/AppServices.h"
#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "economy/EconomyScenes.h"
#include "economy/UnlockGame.h"
#include "economy/UnlockQuizBank.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/audio/SoundEffect.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Localization.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/Text.h"

namespace {
using rt::Vec2;
const Vec2 kLogoHalf{150, 150};
const float kLogoHalfOffset = 150;  // each half starts this far from the centre
const Vec2 kLogoLine{190, 10};
const Vec2 kIntroMask{680, 140};  // each side of the intro line
// The card is centred at -330, so its lower edge lies at -480. The first answer, 104 tall around
// -560, begins at -508, which leaves a gap of 28.
const Vec2 kQuestionSize{640, 300};
const Vec2 kAnswerSize{600, 104};
const float kFirstAnswerY = -560;  // centre of the first answer, from the top
// Places 0 to 3 have their centres at -560, -686, -812 and -938. With buttons 104 tall the step
// leaves 22 units between them, so a taller button needs a larger step.
const float kAnswerStep = 126;
const Vec2 kPanelSize{620, 520};

// Builds the logo and the text below it under one full-size node, then hands the animated pieces
// to the component. The two half nodes share the logo's centre and only their blocks are offset.
void BuildOpeningTitle(rt::Node& canvas, UnlockGame& game) {
    rt::Node& start = canvas.AddUIChild("_CTNButtonStart");
    start.Stretch();
    rt::Node& logo = start.AddUIChild("CTNLogo");
    logo.Place({0.5f, 0.5f}, {0, 170}, {600, 220});
    // Each half carries its block off-centre, so moving the halves in closes the logo.
    rt::Node& left = logo.AddUIChild("_LG_Left");
    left.Place({0.5f, 0.5f}, {0, 0}, kLogoHalf);
    // This block spans -225 to -75 and the right one 75 to 225. Moving each half 75 units inwards
    // makes the blocks meet at the centre.
    rt::Node& lb = UIPanel(left, {.name = "ImgLeft",
                                  .pos = {-kLogoHalfOffset, 0},
                                  .size = kLogoHalf,
                                  .color = look::kAccent,
                                  .radius = 30});
    UILabel(lb, {.name = "TxtLeft", .text = "V", .size = kLogoHalf, .fontSize = 110})
        .Get<rt::Text>()
        ->bold = true;
    rt::Node& right = logo.AddUIChild("_LG_Right");
    right.Place({0.5f, 0.5f}, {0, 0}, kLogoHalf);
    rt::Node& rb = UIPanel(right, {.name = "ImgRight",
                                   .pos = {kLogoHalfOffset, 0},
                                   .size = kLogoHalf,
                                   .color = look::kAccentAlt,
                                   .radius = 30});
    UILabel(rb, {.name = "TxtRight", .text = "R", .size = kLogoHalf, .fontSize = 110})
        .Get<rt::Text>()
        ->bold = true;
    rt::Node& line =
        UIPanel(logo, {.name = "_LG_Line", .size = kLogoLine, .color = look::kGold, .radius = 4});
    rt::Node& text = UILabel(
        start,
        {.name = "_LG_BTText", .pos = {0, -110}, .size = {640, 140}, .fontSize = look::kTitleSize});
    text.Get<rt::Text>()->bold = true;
    game._CTNButtonStart = &start;
    game._LG_Left = &left;
    game._LG_Right = &right;
    game._LG_Line = &line;
    game._LG_BTText = text.Get<rt::Text>();
}

// Builds the stage introduction, one set of labels that serves all stages. The container is 280
// tall, two masks of 140 that meet at the line in the middle.
void BuildIntro(rt::Node& canvas, UnlockGame& game) {
    rt::Node& intro = canvas.AddUIChild("_CTNIntro");
    intro.Place({0.5f, 0.5f}, {0, 60}, {kIntroMask.x, kIntroMask.y * 2});
    // The title rises out of the line and the period drops out of it: each is clipped to its
    // side of the line.
    rt::Node& topMask = intro.AddUIChild("CTNTopMask");
    topMask.Place({0.5f, 0.5f}, {0, kIntroMask.y / 2}, kIntroMask);
    topMask.Add<rt::Mask>().showGraphic = false;
    // The image is clear and takes no raycasts, so the mask area neither shows nor catches a tap.
    topMask.Add<rt::Image>(rt::Color::Clear()).raycastTarget = false;
    rt::Node& top = topMask.AddUIChild("_IT_Top");
    // Anchored to the lower edge of the mask, the box starts 60 units below it. Of its 80 units,
    // 60 are clipped at first, and moving it up brings the title into view.
    top.Place({0.5f, 0}, {0, -60}, {kIntroMask.x, 80}, {0.5f, 0});
    rt::Node& title =
        UILabel(top, {.name = "_IT_Title", .size = {kIntroMask.x, 80}, .fontSize = 60});
    title.Get<rt::Text>()->bold = true;
    title.Get<rt::Text>()->rich = false;

    rt::Node& botMask = intro.AddUIChild("CTNBotMask");
    botMask.Place({0.5f, 0.5f}, {0, -kIntroMask.y / 2}, kIntroMask);
    botMask.Add<rt::Mask>().showGraphic = false;
    botMask.Add<rt::Image>(rt::Color::Clear()).raycastTarget = false;
    rt::Node& bot = botMask.AddUIChild("_IT_Bot");
    // The mirror case: the box hangs from the upper edge of its mask, raised by its full height of
    // 60, so the period starts out fully clipped.
    bot.Place({0.5f, 1}, {0, 60}, {kIntroMask.x, 60}, {0.5f, 1});
    UILabel(bot, {.name = "_IT_Year",
                  .size = {kIntroMask.x, 60},
                  .fontSize = look::kHeadingSize,
                  .color = look::kGold});

    rt::Node& line =
        UIPanel(intro, {.name = "_IT_Line", .size = {190, 10}, .color = look::kText, .radius = 0});
    game._CTNIntro = &intro;
    game._IT_Top = &top;
    game._IT_Bot = &bot;
    game._IT_Title = title.Get<rt::Text>();
    // The label is fetched again by its name, so this string and the name given above must stay
    // the same.
    game._IT_Year = bot.Find("_IT_Year")->Get<rt::Text>();
    game._IT_Year->rich = false;
    game._IT_Line = &line;
}

// Needs at least kStages entries, each with three wrong answers, since both are indexed without a
// check. UnlockQuizBank::Load delivers that as long as its kStageCount matches
// UnlockGame::kStages. The stage containers are all built at once, full size and on top of one
// another.
void BuildQuiz(rt::Node& canvas, UnlockGame& game, const std::vector<UnlockStage>& stages) {
    rt::Node& quiz = canvas.AddUIChild("_CTNQuiz");
    quiz.Stretch();
    for (int s = 0; s < UnlockGame::kStages; ++s) {
        const UnlockStage& st = stages[s];
        // The intro has a single title and period label, so the component keeps these texts for
        // each stage.
        game._ENames[s] = st.title;
        game._EYears[s] = st.period;
        rt::Node& q = quiz.AddUIChild("_QContainers_" + std::to_string(s));
        q.Stretch();
        // The second stage reads "2 / 4", followed by its title. The title comes from the table,
        // so markup is off here too.
        UILabel(q, {.name = "TxtStage",
                    .text = std::to_string(s + 1) + " / " + std::to_string(UnlockGame::kStages) +
                            "  ·  " + st.title,
                    .anchor = {0.5f, 1},
                    .pos = {0, -120},
                    .size = {600, 50},
                    .color = look::kTextDim})
            .Get<rt::Text>()
            ->rich = false;
        rt::Node& card = UIPanel(q, {.name = "CTNQuestion",
                                     .anchor = {0.5f, 1},
                                     .pos = {0, -330},
                                     .size = kQuestionSize,
                                     .color = look::kCard});
        // Texts of the question bank are shown as they are, never as markup.
        auto* question = UILabel(card, {.name = "TxtQuestion",
                                        .text = st.question,
                                        .size = {kQuestionSize.x - 60, kQuestionSize.y - 50},
                                        .fontSize = look::kHeadingSize})
                             .Get<rt::Text>();
        question->bold = true;
        question->rich = false;
        // The right answer takes a shuffled place among the four buttons.
        std::vector<int> places = RandomizeGlobal::CreatAnSimpleIntArray(4, true);
        // Index 0 is the right answer and 1 to 3 are wrong[0] to wrong[2]. With places {2, 0, 3,
        // 1} the right answer sits third from the top at -560 - 2 * 126 = -812, and wrong[0] comes
        // first. The places must be distinct, or buttons would cover each other.
        for (int a = 0; a < 4; ++a) {
            bool right = a == 0;
            const std::string& label = right ? st.right : st.wrong[a - 1];
            float y = kFirstAnswerY - places[a] * kAnswerStep;
            // The name carries the place on screen, counted from the top, not the index of the
            // answer. The handler copies right, which ends with this pass of the loop, but refers
            // to game, so the component must outlive the buttons.
            rt::Node& answer = UIButton(q, {.name = "ClickAnswer_" + std::to_string(places[a]),
                                            .label = label,
                                            .anchor = {0.5f, 1},
                                            .pos = {0, y},
                                            .size = kAnswerSize,
                                            .color = look::kCardLight,
                                            .onClick = [&game, right] { game.UserAnswer(right); }});
            if (rt::Node* text = answer.Find("Text")) text->Get<rt::Text>()->rich = false;
        }
    }
    game._CTNQuiz = &quiz;
    // Finds the containers by the names given in the loop above, so a change to one prefix must be
    // made to both.
    for (int s = 0; s < UnlockGame::kStages; ++s)
        game._QContainers[s] = quiz.Find("_QContainers_" + std::to_string(s));
}

// Shared layout of the passed and failed panels: a glyph, a line of text and one button. The texts
// are given as term keys, unlike those of the questions. It returns the outer modal node, not the
// panel inside, so that a caller switches the whole dialog with one node.
rt::Node& ResultPanel(rt::Node& canvas, const std::string& name, const std::string& glyph,
                      rt::Color glyphColor, const std::string& termKey,
                      const std::string& buttonName, const std::string& buttonTerm,
                      std::function<void()> onClick) {
    rt::Node& modal = UIModal(canvas, name);
    rt::Node& panel =
        UIPanel(modal, {.name = "CTNPanel", .size = kPanelSize, .color = look::kPanel});
    UILabel(panel, {.name = "ImgResult",
                    .text = glyph,
                    .anchor = {0.5f, 1},
                    .pos = {0, -120},
                    .size = {180, 160},
                    .fontSize = 140,
                    .color = glyphColor})
        .Get<rt::Text>()
        ->bold = true;
    UILabel(panel, {.name = "TxtResult",
                    .term = termKey,
                    .anchor = {0.5f, 1},
                    .pos = {0, -280},
                    .size = {560, 110},
                    .fontSize = look::kHeadingSize});
    UIButton(panel, {.name = buttonName,
                     .term = buttonTerm,
                     .anchor = {0.5f, 0},
                     .pos = {0, 90},
                     .size = {360, 96},
                     .onClick = std::move(onClick)});
    return modal;
}

void BuildPanels(rt::Node& canvas, UnlockGame& game) {
    // With four stages this makes panels 0, 1 and 2, so the index in _Completions equals the stage
    // just passed. Their buttons all make the same call without a stage number, which leaves the
    // component to know where the quiz stands. A single fail panel serves every stage.
    for (int s = 0; s + 1 < UnlockGame::kStages; ++s)
        game._Completions.push_back(&ResultPanel(canvas, "_Completions_" + std::to_string(s), "✔",
                                                 rt::Color::Hex(0x2EC46B), "App/StageCompleted",
                                                 "ClickNextQuestion", "App/Next",
                                                 [&game] { game.ClickNextQuestion(); }));
    game._CTNFail = &ResultPanel(canvas, "_CTNFail", "✖", look::kAccent, "App/StageFailed",
                                 "ClickReplay", "App/Replay", [&game] { game.ClickReplay(); });
}

}  // namespace

// The component is added before the builders run, because they store their nodes in it and their
// click handlers hold a reference to it.
void BuildUnlockScene(rt::Node& root) {
    rt::Node& canvas = rt::MakeCanvas(root, "Canvas");
    UIBackground(canvas);
    auto& game = canvas.Add<UnlockGame>();
    const std::string content = App().contentRoot;
    // The order matters, as sounds are picked by index: 0 right, 1 wrong, 2 passed.
    game._SFX = {rt::SoundEffect(content, "SOUNDS/UnlockRight"),
                 rt::SoundEffect(content, "SOUNDS/UnlockWrong"),
                 rt::SoundEffect(content, "SOUNDS/UnlockPassed")};
    auto& player = canvas.AddChild("_SFXPlayer").Add<rt::AudioPlayer>();
    player.playOnAwake = false;
    game._SFXPlayer = &player;
    BuildOpeningTitle(canvas, game);
    BuildIntro(canvas, game);
    // The table is read once, in the language set when the scene is built.
    BuildQuiz(canvas, game,
              UnlockQuizBank::Load(App().tablesDir, rt::Localization::Global().Language()));
    BuildPanels(canvas, game);
}

// The multi song game's scene data: per half the score marks along the middle of the screen,
// the countdown ring, four title buttons under their cover, and the win banner.
#include "games/multi/MultiSongScene.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "games/frame/GameSceneKit.h"
#include "games/multi/MultiSceneKit.h"
#include "games/multi/MultiSong_Control.h"
#include "games/multi/MultiSong_Player.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
constexpr int kMarks = 5, kOptions = 4;
// Negative y values count down from the half's top edge, the one that faces the middle of the
// screen.
constexpr float kMarkSize = 54, kMarkGap = 74, kMarksY = -48;
constexpr float kRingSize = 250, kRing = 20;
constexpr rt::Vec2 kOptionSize{620, 88};
// The answers take 4 * 88 + 3 * 14 = 394, so they reach from 168 to 562 below the top of a half
// that is 590 high. A larger size or gap has to stay within that.
constexpr float kOptionsTop = -168, kOptionGap = 14;

// Enters an image in the player's list of theme-coloured images and lets taps pass through it. The
// node must already carry an rt::Image, because the result of Get is dereferenced at once.
rt::Image& Painted(rt::Node& n, MultiSong_Player& player) {
    rt::Image& img = *n.Get<rt::Image>();
    img.raycastTarget = false;
    player._AllMyColoredImage.push_back(&img);
    return img;
}

// The number of marks is also the score needed to win: the controller reads thePointOfWinning from
// the size of _MyScoreDisplay, so kMarks = 5 makes a game of five points.
void BuildMarks(rt::Node& half, MultiSong_Player& player) {
    rt::Node& row = half.AddUIChild("CTNScore");
    row.Place({0.5f, 1}, {0, kMarksY}, {kMarks * kMarkGap, kMarkSize});
    for (int i = 0; i < kMarks; ++i) {
        // Centres the row on its middle mark: with five marks the offsets are -148, -74, 0, 74 and
        // 148.
        const float x = (float(i) - (kMarks - 1) / 2.0f) * kMarkGap;
        rt::Node& track = UIPanel(row, {.name = "Mark" + std::to_string(i),
                                        .pos = {x, 0},
                                        .size = {kMarkSize, kMarkSize},
                                        .color = look::kStarOff,
                                        .radius = kMarkSize / 2});
        track.Get<rt::Image>()->raycastTarget = false;
        // The coloured mark lies exactly over its grey track and is the part the player gets in
        // _MyScoreDisplay, from left to right. It starts hidden, so that only the track shows
        // before a point is won.
        rt::Node& on = UIPanel(track, {.name = "On",
                                       .size = {kMarkSize, kMarkSize},
                                       .color = player.myThemeColor,
                                       .radius = kMarkSize / 2});
        Painted(on, player);
        on.SetActive(false);
        player._MyScoreDisplay.push_back(&on);
    }
}

// The ring is a grey track with a coloured fill stretched over it. Both use a ring sprite made
// with the same two sizes, so a part that is not filled shows the track in the same place.
void BuildCountdown(rt::Node& half, MultiSong_Player& player) {
    rt::Node& prep = half.AddUIChild("_CTNPreparing");
    prep.Stretch();
    rt::Node& ring = prep.AddUIChild("ImgRing");
    ring.Place({0.5f, 0.5f}, {0, -30}, {kRingSize, kRingSize});
    auto& track = ring.Add<rt::Image>(look::kStarOff);
    track.raycastTarget = false;
    track.SetSprite(RingSprite(int(kRingSize), int(kRing)));
    rt::Node& fillNode = ring.AddUIChild("_CDFill");
    fillNode.Stretch();
    auto& fill = fillNode.Add<rt::Image>(player.myThemeColor);
    fill.SetSprite(RingSprite(int(kRingSize), int(kRing)));
    fill.fillMethod = rt::FillMethod::Radial360;
    Painted(fillNode, player);
    rt::Node& number = UILabel(ring, {.name = "_CDText",
                                      .text = "3",
                                      .pos = {0, 4},
                                      .size = {160, 120},
                                      .fontSize = 96,
                                      .color = look::kGold});
    number.Get<rt::Text>()->bold = true;
    player._CDFill = &fill;
    player._CDText = number.Get<rt::Text>();
    // Starts inactive; the controller calls ShowPreparing on both players at the start of every
    // countdown.
    prep.SetActive(false);
    player._CTNPreparing = &prep;
}

// Index i means the same answer in _ONames, _OCrorrect, _OWrong and UserAnswer(i), so all of them
// have to be filled in the same loop order. The size of _ONames also tells the controller how many
// options to make for a question.
void BuildQuiz(rt::Node& half, MultiSong_Player& player) {
    rt::Node& quiz = half.AddUIChild("_CTNQuiz");
    quiz.Stretch();
    UILabel(quiz, {.name = "TxtAsk",
                   .text = gamekit::GameText("Game/MusicQuiz_Ask"),
                   .anchor = {0.5f, 1},
                   .pos = {0, -118},
                   .size = {kOptionSize.x, 48},
                   .color = look::kTextDim});
    for (int i = 0; i < kOptions; ++i) {
        // The button's centre, half a button below its upper edge, with a step of 88 + 14 = 102:
        // -212, -314, -416 and -518.
        const float y = kOptionsTop - kOptionSize.y / 2 - float(i) * (kOptionSize.y + kOptionGap);
        rt::Node& b = UIButton(quiz, {.name = "Answer" + std::to_string(i),
                                      .anchor = {0.5f, 1},
                                      .pos = {0, y},
                                      .size = kOptionSize,
                                      .color = look::kCard,
                                      .onClick = [&player, i] { player.UserAnswer(i); }});
        // Each pass makes one overlay as large as the button, first the correct one and then the
        // wrong one. Both start hidden and go to their own list, which gives each list one entry
        // per button.
        for (bool right : {true, false}) {
            rt::Node& mark =
                UIPanel(b, {.name = right ? "Correct" : "Wrong",
                            .size = kOptionSize,
                            .color = right ? rt::Color::Hex(0x2FBF71) : rt::Color::Hex(0xE5484D)});
            // The overlay covers the whole button, so it must not catch the taps meant for it.
            mark.Get<rt::Image>()->raycastTarget = false;
            rt::Node& glyph = UILabel(mark, {.name = "Glyph",
                                             .text = right ? "\u2713" : "\u2717",
                                             .anchor = {1, 0.5f},
                                             .pos = {-40, 0},
                                             .size = {56, kOptionSize.y - 10},
                                             .fontSize = look::kHeadingSize});
            glyph.Get<rt::Text>()->bold = true;
            mark.SetActive(false);
            (right ? player._OCrorrect : player._OWrong).push_back(&mark);
        }
        // Made after the overlays, so that the title is drawn above whichever one is shown. Being
        // 144 narrower than the button it leaves 72 on each side, which clears the glyph at 12 to
        // 68 from the right edge.
        rt::Node& label = UILabel(b, {.name = "Text",
                                      .size = {kOptionSize.x - 144, kOptionSize.y - 12},
                                      .fontSize = look::kButtonSize});
        label.Get<rt::Text>()->rich = false;  // titles are content, shown as they are
        player._ONames.push_back(label.Get<rt::Text>());
    }
    // The cover over the buttons once the other player has taken the question.
    const float height = kOptions * kOptionSize.y + (kOptions - 1) * kOptionGap + 20;
    // The height is 394 + 20 = 414 and the centre lies at -365, so the cover reaches 10 beyond the
    // answers above and below, as it does at the sides. It is added after the buttons and, unlike
    // the decorative panels, keeps its raycastTarget, so taps stop at the cover.
    rt::Node& lock = UIPanel(quiz, {.name = "_AnswerableLock",
                                    .anchor = {0.5f, 1},
                                    .pos = {0, kOptionsTop - height / 2 + 10},
                                    .size = {kOptionSize.x + 20, height},
                                    .color = rt::Color{0.05f, 0.04f, 0.12f, 0.6f}});
    lock.SetActive(false);
    player._AnswerableLock = &lock;
    quiz.SetActive(false);
    player._CTNQuiz = &quiz;
}

// Built as the last child of the half, so that the banner is drawn over the marks, the countdown
// and the titles. It stays out of the way of taps and starts hidden.
void BuildWon(rt::Node& half, MultiSong_Player& player) {
    rt::Node& won = UIPanel(
        half, {.name = "_CTNWon", .pos = {0, -40}, .size = {560, 300}, .color = look::kCard});
    won.Get<rt::Image>()->raycastTarget = false;
    rt::Node& edge = UIPanel(won, {.name = "ImgEdge",
                                   .anchor = {0.5f, 1},
                                   .pos = {0, -14},
                                   .size = {480, 14},
                                   .color = player.myThemeColor,
                                   .radius = 7});
    Painted(edge, player);
    rt::Node& crown = UILabel(won, {.name = "TxtCrown",
                                    .text = "\u2605 \u2605 \u2605",
                                    .anchor = {0.5f, 1},
                                    .pos = {0, -80},
                                    .size = {400, 70},
                                    .fontSize = 56,
                                    .color = look::kGold});
    crown.Get<rt::Text>()->bold = true;
    UILabel(won, {.name = "TxtWon",
                  .text = gamekit::GameText("App/YouWon"),
                  .anchor = {0.5f, 0},
                  .pos = {0, 80},
                  .size = {500, 90},
                  .fontSize = look::kTitleSize + 8,
                  .color = look::kGold});
    won.SetActive(false);
    player._CTNWon = &won;
}

// MultiScene calls this once for each pid. The theme colour has to be set before the parts are
// built, because they copy it into their images as they are made. The card and the band come
// first, so everything else is drawn over them.
MultiSong_Player& BuildPlayer(rt::Node& play, int pid) {
    rt::Node& half = multikit::PlayerHalf(play, "_PLAYER" + std::to_string(pid), pid);
    auto& player = half.Add<MultiSong_Player>();
    player.myThemeColor = multikit::kPlayerColor[size_t(pid)];
    rt::Node& card = UIPanel(half, {.name = "CTNCard",
                                    .size = {multikit::kWidth - 40, multikit::kHalfHeight - 30},
                                    .color = look::kPanel});
    card.Get<rt::Image>()->raycastTarget = false;
    rt::Node& band = UIPanel(half, {.name = "ImgBand",
                                    .anchor = {0.5f, 0},
                                    .pos = {0, 22},
                                    .size = {multikit::kWidth - 140, 14},
                                    .color = player.myThemeColor,
                                    .radius = 7});
    Painted(band, player);
    BuildMarks(half, player);
    BuildCountdown(half, player);
    BuildQuiz(half, player);
    BuildWon(half, player);
    return player;
}
}  // namespace

// MultiScene keeps the address of what BuildPlayer returns in _PLAYERs, so it must return the
// component on the node and not a copy. Both halves exist before the pre-game panel is added,
// which puts that panel on top of them.
void BuildMultiSongScene(rt::Node& root) {
    multikit::MultiScene<MultiSong_Control>(root, "MultiSong_Control", "App/GameName_3_0",
                                            "Game/Instruction_MultiSong", BuildPlayer);
}

// The music challenge's scene data: the round title, the six challenge cards, one listening
// view per challenge with its song bar, and the answering view with the bonus countdown.
#include "games/art/musicchallenge/MusicChallengeScene.h"
#include "games/frame/GameSceneKit.h"

#include <string>

#include "app/ui/AppWidgets.h"
#include "core/QuizOptions.h"
#include "games/art/ArtSceneKit.h"
#include "games/art/SongMeter.h"
#include "games/art/musicchallenge/GameMusicChallenge_Control.h"
#include "games/art/musicchallenge/GameMusicChallenge_Listen.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
// Centres from the top of the screen, below the overlay's top row.
constexpr float kRoundY = -196;
constexpr float kPickY = -292;
// Each of the three views fills the screen down to about 100 units from the bottom.
constexpr rt::Vec2 kCardSize{320, 260};
// Two columns at 170 left and right of the middle: cards 320 wide leave 20 units between them, and
// rows 280 apart with cards 260 high leave 20 as well.
constexpr float kCardX = 170, kCardRowY[3] = {-476, -756, -1036};

constexpr float kViewNameY = -340, kViewHowY = -450, kMeterY = -660, kMeterPeak = 200;
// The song bar is laid out in its own 300 units for 10 s of song and drawn twice as large.
constexpr float kBarY = -900, kBarScale = 2, kBarHeight = 24;
// Below the bar, since y falls downwards: the bar's drawn half height is 24, so it ends at -924,
// and a 40-unit label centred on -952 starts at -932.
constexpr float kTickY = kBarY - 52;

constexpr float kBonusY = -300, kBonusBarY = -384, kAskY = -466, kOptionsTop = -530;
constexpr rt::Vec2 kBonusBarSize{600, 36};
constexpr rt::Vec2 kOptionSize{640, 140};
constexpr float kOptionGap = 30;

// The colours carry meaning across the views: kForth fills pieces played forwards, kBack those
// played backwards, and kMarker is the part of a piece not heard yet.
const rt::Color kTrack = look::kCard;
const rt::Color kForth = look::kAccentAlt;
const rt::Color kBack = look::kAccent;
const rt::Color kMarker = look::kTabOff;

// The glyph of each listening challenge; its name, card and how-to texts are terms numbered by
// the challenge.
const char* const kChallengeGlyphs[GameMusicChallenge_Listen::kChallenges] = {
    "1 s", "\u00D73", "\u2192 \u2190", "\u2190 \u2192", "\u25C0\u25C0", "\u25AE \u25AE \u25AE"};

// Joins prefix and challenge number into one term: prefix Game/MusicChallenge_Name and challenge 2
// look up Game/MusicChallenge_Name2. Numbers start at 0, so the texts need terms ending in 0 to 5.
std::string ChallengeText(const char* termPrefix, int challenge) {
    return gamekit::GameText(termPrefix + std::to_string(challenge));
}

// A plain rectangle on a bar, from song time `from` for `seconds`, in the bar's 300 units.
rt::Node& BarPiece(rt::Node& bar, const std::string& name, float from, float seconds,
                   rt::Color color, float unitsPerSecond) {
    rt::Node& n = bar.AddUIChild(name);
    // Held by its left edge, so x is the start time: from 5 for 5 seconds at 30 units a second
    // gives x 150 and width 150. The listener's PlaceMarker counts on this, as it moves a piece by
    // setting x alone.
    n.Place({0, 0.5f}, {from * unitsPerSecond, 0}, {seconds * unitsPerSecond, kBarHeight},
            {0, 0.5f});
    n.Add<rt::Image>(color).raycastTarget = false;
    return n;
}

// Covers a piece with a second image that grows from nothing as its fill amount goes to 1. Being a
// child of the piece, it moves along when the marker is placed. With fromEnd it grows from the
// right edge to the left, the way the song runs when played backwards.
rt::Image& Fill(rt::Node& piece, rt::Color color, bool fromEnd) {
    rt::Node& f = piece.AddUIChild("Fill");
    f.Stretch();
    auto& img = f.Add<rt::Image>(color);
    img.raycastTarget = false;
    img.fillMethod = rt::FillMethod::Horizontal;
    img.fillFromEnd = fromEnd;
    img.fillAmount = 0;
    return img;
}

void BuildCards(rt::Node& intro, GameMusicChallenge_Control& ctrl) {
    UILabel(intro, {.name = "TxtPick",
                    .text = gamekit::GameText("Game/MusicChallenge_Pick"),
                    .anchor = {0.5f, 1},
                    .pos = {0, kPickY},
                    .size = {620, 56},
                    .fontSize = look::kHeadingSize});
    for (int k = 0; k < GameMusicChallenge_Listen::kChallenges; ++k) {
        // Even numbers go left, odd ones right, two to a row: card 3 lands at (170, -756).
        rt::Vec2 pos{k % 2 ? kCardX : -kCardX, kCardRowY[k / 2]};
        // k is captured by value because the loop changes it; ctrl is captured by reference and
        // sits on an ancestor node of the cards.
        rt::Node& card = UIButton(intro, {.name = "AChallengePick" + std::to_string(k),
                                          .anchor = {0.5f, 1},
                                          .pos = pos,
                                          .size = kCardSize,
                                          .color = look::kCard,
                                          .onClick = [&ctrl, k] { ctrl.AChallengePick(k); }});
        card.Add<rt::FadeGroup>();
        UILabel(card, {.name = "TxtGlyph",
                       .text = kChallengeGlyphs[k],
                       .anchor = {0.5f, 1},
                       .pos = {0, -56},
                       .size = {kCardSize.x - 30, 64},
                       .fontSize = look::kTitleSize,
                       .color = look::kGold});
        UILabel(card, {.name = "TxtName",
                       .text = ChallengeText("Game/MusicChallenge_Name", k),
                       .anchor = {0.5f, 1},
                       .pos = {0, -126},
                       .size = {kCardSize.x - 24, 48}});
        UILabel(card, {.name = "TxtCard",
                       .text = ChallengeText("Game/MusicChallenge_Card", k),
                       .anchor = {0.5f, 1},
                       .pos = {0, -200},
                       .size = {kCardSize.x - 30, 86},
                       .fontSize = look::kSmallSize + 2,
                       .color = look::kTextDim});
        // Stored under the same number that the card's click passes to AChallengePick, so a pick
        // and its button share one index.
        ctrl._ChallOBJs[size_t(k)] = card.Get<rt::Button>();
    }
}

// One listening view: the challenge's name and what it plays, and its song bar.
rt::Node& View(rt::Node& play, int k, GameMusicChallenge_Listen& listen, rt::Node*& bar) {
    rt::Node& view = play.AddUIChild("C" + std::to_string(k) + "_View");
    view.Stretch();
    UILabel(view, {.name = "TxtName",
                   .text = ChallengeText("Game/MusicChallenge_Name", k),
                   .anchor = {0.5f, 1},
                   .pos = {0, kViewNameY},
                   .size = {620, 60},
                   .fontSize = look::kTitleSize,
                   .color = look::kGold});
    UILabel(view, {.name = "TxtHow",
                   .text = ChallengeText("Game/MusicChallenge_How", k),
                   .anchor = {0.5f, 1},
                   .pos = {0, kViewHowY},
                   .size = {620, 120}});
    rt::Node& b = view.AddUIChild("SongBar");
    b.Place({0.5f, 1}, {0, kBarY}, {listen._WidOfSongBack, kBarHeight});
    // The scale draws the bar 600 units wide, while the pieces inside it keep working in 300
    // units, the measure BarPosition returns.
    b.SetLocalScale(kBarScale);
    b.Add<rt::Image>(kTrack).raycastTarget = false;
    // The tick labels hang on the view, not on the scaled bar, so they need the drawn width: 0, 5
    // and 10 s land at x -300, 0 and 300.
    const float w = listen._WidOfSongBack * kBarScale;
    for (int s : {0, 5, 10}) {
        UILabel(view, {.name = "TxtTick" + std::to_string(s),
                       .text = std::to_string(s) + " s",
                       .anchor = {0.5f, 1},
                       .pos = {-w / 2 + w * float(s) / listen._FullSongDura, kTickY},
                       .size = {90, 40},
                       .fontSize = look::kSmallSize,
                       .color = look::kTextDim});
    }
    bar = &b;
    // ShowTheMusic turns these views on and off by this index, so it must be the challenge number.
    listen._CContainers[size_t(k)] = &view;
    return view;
}

// Builds the six views and hands their moving parts to the listener, which must already be in
// ctrl._ListenManager because its width and duration set the scale here. The variable bar points
// at the newest view's bar, so a view's pieces have to be made before the next View call. The song
// meter hangs on play, beside the views, so switching views leaves it alone.
void BuildListening(rt::Node& play, GameMusicChallenge_Control& ctrl) {
    GameMusicChallenge_Listen& l = *ctrl._ListenManager;
    ctrl._SongMeter =
        &SongMeter::Build(play, {0.5f, 1}, {0, kMeterY}, 11, 30, 18, kMeterPeak, look::kAccentAlt);
    const float u = l.BarPosition(1);  // units per second of song
    const float half = l._FullSongDura / 2, full = l._FullSongDura;
    rt::Node* bar = nullptr;

    View(play, 0, l, bar);
    // One second long to match LengthOf(0), 30 units at this scale; it waits at 0 until
    // ShowTheMusic moves it to the random start.
    l.C0_ActiveBack = &BarPiece(*bar, "C0_ActiveBack", 0, 1, kMarker, u);
    l.C0_Fill = &Fill(*l.C0_ActiveBack, kForth, false);

    View(play, 1, l, bar);
    // Two seconds of listening at pitch 3 use up six seconds of song, so the piece is 180 units
    // long. A change of pitch or length in the listener has to be made here too.
    l.C1_ActiveBack = &BarPiece(*bar, "C1_ActiveBack", 0, 2 * 3, kMarker, u);
    l.C1_Fill = &Fill(*l.C1_ActiveBack, kForth, false);

    // Forwards from the start, backwards from the end, meeting in the middle.
    View(play, 2, l, bar);
    l.C2_Forth = &Fill(BarPiece(*bar, "C2_Forth", 0, half, kMarker, u), kForth, false);
    l.C2_Back = &Fill(BarPiece(*bar, "C2_Back", half, half, kMarker, u), kBack, true);

    // Both from the middle, apart.
    View(play, 3, l, bar);
    // The left half fills from its right end and the right half from its left end, so both fills
    // start at the 5 s mark and grow outwards.
    l.C3_Back = &Fill(BarPiece(*bar, "C3_Back", 0, half, kMarker, u), kBack, true);
    l.C3_Forth = &Fill(BarPiece(*bar, "C3_Forth", half, half, kMarker, u), kForth, false);

    View(play, 4, l, bar);
    l.C4_Fill = &Fill(BarPiece(*bar, "C4_Back", 0, full, kMarker, u), kBack, true);

    View(play, 5, l, bar);
    for (int i = 0; i < GameMusicChallenge_Listen::kSlices; ++i) {
        rt::Node& marker = BarPiece(*bar, "C5_Back" + std::to_string(i), float(i),
                                    GameMusicChallenge_Listen::kSliceSeconds, kMarker, u);
        // Both lists grow together, so one index means the same slice in each. The first
        // positions, 0 to 5 s, are replaced by the shuffled ones when challenge 5 starts.
        l.C5_Backs.push_back(&marker);
        l.C5_Fill.push_back(&Fill(marker, kForth, false));
    }
}

void BuildAnswer(rt::Node& play, GameMusicChallenge_Control& ctrl) {
    // A child of play and not of the listening node, so it can be shown while _RoundPlay is
    // hidden.
    rt::Node& answer = play.AddUIChild("_AnswerContainer");
    answer.Stretch();
    ctrl._AnswerContainer = &answer;
    UILabel(answer, {.name = "TxtBonus",
                     .text = gamekit::GameText("Common/Bonus"),
                     .anchor = {0.5f, 1},
                     .pos = {-120, kBonusY},
                     .size = {200, 60},
                     .fontSize = look::kHeadingSize,
                     .align = rt::TextAnchor::MiddleRight,
                     .color = look::kTextDim});
    // Starts at the full bonus: 20 seconds left times 10.
    ctrl.txtBonusPoint = UILabel(answer, {.name = "txtBonusPoint",
                                          .text = "200",
                                          .anchor = {0.5f, 1},
                                          .pos = {100, kBonusY},
                                          .size = {160, 76},
                                          .fontSize = look::kTitleSize + 8,
                                          .align = rt::TextAnchor::MiddleLeft,
                                          .color = look::kGold})
                             .Get<rt::Text>();
    ctrl._FillBonus = &artkit::FillBar(answer, "_FillBonus", {0.5f, 1}, {0, kBonusBarY},
                                       kBonusBarSize, look::kGold, kTrack);
    UILabel(answer, {.name = "TxtAsk",
                     .text = gamekit::GameText("Game/MusicChallenge_Ask"),
                     .anchor = {0.5f, 1},
                     .pos = {0, kAskY},
                     .size = {620, 56},
                     .fontSize = look::kHeadingSize});
    ctrl._OptionsManager =
        &artkit::OptionPanel(answer, "_OptionsManager", kOptionsTop, 4, kOptionSize, kOptionGap);
}
}  // namespace

void BuildMusicChallengeScene(rt::Node& root) {
    rt::Node& canvas = gamekit::GameCanvas(root, "CTNGame");
    UIBackground(canvas);
    rt::Node& ctrlNode = canvas.AddUIChild("GameMusicChallenge_Control");
    ctrlNode.Stretch();
    auto& ctrl = ctrlNode.Add<GameMusicChallenge_Control>();
    // The listener's players live on a node that is never hidden, so the song can play on
    // while the views change.
    rt::Node& listenNode = ctrlNode.AddUIChild("_ListenManager");
    listenNode.Stretch();
    ctrl._ListenManager = &listenNode.Add<GameMusicChallenge_Listen>();

    rt::Node& play = ctrlNode.AddUIChild("_PlayUI");
    play.Stretch();
    ctrl._PlayUI = &play;
    ctrl._RoundTxt = UILabel(play, {.name = "_RoundTxt",
                                    .text = "ROUND 1",
                                    .anchor = {0.5f, 1},
                                    .pos = {0, kRoundY},
                                    .size = {400, 64},
                                    .fontSize = look::kTitleSize,
                                    .color = look::kGold})
                         .Get<rt::Text>();
    rt::Node& intro = play.AddUIChild("_RoundIntro");
    intro.Stretch();
    ctrl._RoundIntro = &intro;
    BuildCards(intro, ctrl);
    rt::Node& listening = play.AddUIChild("_RoundPlay");
    listening.Stretch();
    ctrl._RoundPlay = &listening;
    BuildListening(listening, ctrl);
    BuildAnswer(play, ctrl);

    ctrl._Pregame = &artkit::PregamePanel(ctrlNode, 1, gamekit::GameText("App/GameName_1_1"),
                                          gamekit::GameText("Game/Instruction_MusicChallenge"),
                                          [&ctrl] { ctrl.MakeANewGame(); });
    // Last, because the containers have to be built and handed over before the controller can hide
    // them.
    ctrl.AllContainerToHide();
}

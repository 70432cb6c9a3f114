/*
 * Runs an attempt at a row of picture grids. pProgress picks the pair from arrRandom and the size
 * from _Stages_Stats, so both lists must reach totalQuestion entries, which ContentUsable checks
 * before a grid is dealt. CallNewGame resets the attempt, CreateNextQuestion deals a grid and
 * starts the clock, and RunCheckAnswer either deals the next one or ends in TheGameIsOver. A tap
 * and the clock compete through canClickAnswer: the first to arrive clears it and the other
 * returns at once.
 */
#include "challenges/oddone/WC_OddOne.h"

#include <charconv>
#include <filesystem>

#include "app/ui/AppWidgets.h"

#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "core/TimerControl.h"
#include "games/frame/GameMessages.h"
#include "games/frame/GameOverlay.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/platform/AlertService.h"
#include "runtime/platform/Platform.h"
#include "runtime/ui/GridLayout.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
// Seconds between a right tap and the next grid or the end panel.
constexpr float kAfterRight = 0.4f;
// Seconds the gold frame stays up before the end panel replaces it.
constexpr float kShowRight = 1.2f;
// Pairs are looked for up to this many; the first missing one ends the list.
constexpr int kMaxPairs = 64;

std::string PairPicture(int k, int v) {
    return "PICTURES/Challenge/OddOne/Pair_" + std::to_string(k) + "_" + std::to_string(v) + ".png";
}
}  // namespace

// Both halves must be whole positive numbers: "12_180" passes, while "12_", "0_180" and "12_180x"
// fail. pictures may already be written when the second half fails, so use the outputs only on
// true.
bool WC_OddOne::ParseStage(const std::string& stats, int& pictures, int& cellSize) {
    const size_t bar = stats.find('_');
    if (bar == std::string::npos) return false;
    auto number = [](std::string_view text, int& out) {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size() && out > 0;
    };
    const std::string_view all(stats);
    return number(all.substr(0, bar), pictures) && number(all.substr(bar + 1), cellSize);
}

void WC_OddOne::Awake() {
    ChallengeGame::Awake();
    RegisterMessage(game_messages::kOnTimeUp, [this](const rt::MessageArg&) { onTimeUp(); });
}

// hiLightWrong is in the list so that the mark of a wrong tap does not stay over the next attempt.
void WC_OddOne::AllContainerToHide() {
    ChallengeGame::AllContainerToHide();
    for (rt::Node* n : {_PlayUI, _Completion, hiLightWrong}) n->SetActive(false);
}

void WC_OddOne::LoadPairs() {
    // A pair counts when both its files are there; without a renderer (a run that never
    // draws) its sprites stay empty and the grids are played all the same.
    const bool drawing = rt::Engine::Get().GetRenderer() != nullptr;
    for (int k = 0; k < kMaxPairs; ++k) {
        const std::string a = ArtPath(PairPicture(k, 0));
        const std::string b = ArtPath(PairPicture(k, 1));
        if (a.empty() || b.empty() || !std::filesystem::exists(a) || !std::filesystem::exists(b))
            break;
        rt::Sprite sa = gamekit::ContentSprite(PairPicture(k, 0));
        rt::Sprite sb = gamekit::ContentSprite(PairPicture(k, 1));
        if (drawing && (!sa.Valid() || !sb.Valid())) break;  // a file that is no picture
        // Pushed together and only after both checks, so pair k keeps its two places: pair 3 sits
        // at 6 and 7.
        _AllSprite.push_back(sa);
        _AllSprite.push_back(sb);
    }
}

void WC_OddOne::InitThings() {
    _TIMER->theControl = &node();
    // LoadPairs appends, so a second run on a filled list would double the pairs.
    if (_AllSprite.empty()) LoadPairs();
    arrRandom = RandomizeGlobal::CreatAnSimpleIntArray(Pairs(), false);
}

bool WC_OddOne::ContentUsable() const {
    // Ten grids, each of its own pair, and a button for the largest grid.
    if (Pairs() < totalQuestion || int(_Stages_Stats.size()) < totalQuestion) return false;
    // Each row is checked, also those past the tenth. One picture alone has no odd one, and with
    // twelve buttons "13_180" is refused.
    for (const std::string& stats : _Stages_Stats) {
        int n = 0, s = 0;
        if (!ParseStage(stats, n, s) || n < 2 || n > int(_AllItems.size())) return false;
    }
    return true;
}

void WC_OddOne::Ready() {
    AllContainerToHide();
    if (pregame.weekday) pregame.weekday->SetText(TodayWeekdayName());
    OfferAttempt(ContentUsable(), [this] { CallNewGame(); });
}

void WC_OddOne::CallNewGame() {
    if (!Initialised() || !ContentUsable()) return;
    StopRound(RoundTweens::Kill);
    pProgress = 0;
    canClickAnswer = false;
    arrRandom = RandomizeGlobal::ShuffleInt(arrRandom);
    AllContainerToHide();
    if (pregame.weekday) pregame.weekday->SetText(TodayWeekdayName());
    _Pregame->SetActive(true);
    // The clock only shows its full time here; it starts in CreateNextQuestion, so reading the
    // rules costs no time.
    _TIMER->MyDisplayReset(_DurationForAQuestion);
    GameOverlay::Show(kShowBackHome);
}

void WC_OddOne::ClickReplay() {
    if (HasLifeLeft(true)) CallNewGame();
}

void WC_OddOne::CreateNextQuestion() {
    if (!Initialised() || !ContentUsable() || pProgress >= totalQuestion) return;
    AllContainerToHide();
    rt::Random& rnd = rt::Random::Global();
    int n = 0, s = 0;
    ParseStage(_Stages_Stats[size_t(pProgress)], n, s);
    _CORRECTid = rnd.Range(0, n);
    _GRID->cellSize = {float(s), float(s)};
    // Four pictures make 2 x 2; 6, 9 and 12 make two, three and four rows of three. The tallest
    // case, four rows of 180 with three gaps of 18, takes 774 of the grid's 800.
    _GRID->columns = n <= 4 ? 2 : 3;
    currentPair_ = arrRandom[size_t(pProgress)];
    firstIsOdd_ = rnd.Range(0, 100) < 50;
    // For pair 7 the odd picture is sprite 14 and the common one 15 when firstIsOdd_ is true, and
    // the other way round when it is false.
    const rt::Sprite& odd = _AllSprite[size_t(2 * currentPair_ + (firstIsOdd_ ? 0 : 1))];
    const rt::Sprite& common = _AllSprite[size_t(2 * currentPair_ + (firstIsOdd_ ? 1 : 0))];
    const int oddVersion = firstIsOdd_ ? 0 : 1;
    versionShown_.assign(_AllItems.size(), -1);
    for (size_t i = 0; i < _AllItems.size(); ++i) {
        rt::Node* item = _AllItems[i];
        const bool shown = int(i) < n;
        item->SetActive(shown);
        if (!shown) continue;
        versionShown_[i] = int(i) == _CORRECTid ? oddVersion : 1 - oddVersion;
        if (auto* img = item->Get<rt::Image>()) {
            img->SetSprite(int(i) == _CORRECTid ? odd : common);
            img->color = rt::Color::White();
        }
    }
    // Set while the mark is still hidden, so a wrong tap only has to place and show it.
    hiLightPicture->SetSprite(odd);
    if (_TXTProgress)
        _TXTProgress->SetText(std::to_string(pProgress + 1) + " / " +
                              std::to_string(totalQuestion));
    canClickAnswer = true;
    _PlayUI->SetActive(true);
    // Follows the cell size, the columns and the shown buttons, which decide the layout;
    // RunCheckAnswer later copies a button's size and position from it.
    _GRID->Rebuild();
    GameOverlay::Show(kShowBackHome);
    _TIMER->StartCountDown(_DurationForAQuestion);
}

void WC_OddOne::UserPickAnItem(int iID) {
    if (!canClickAnswer) return;
    // Cleared before the routine starts, so neither a second tap nor the clock can act during its
    // waits.
    canClickAnswer = false;
    MyUtilities::_DebugOnEditor("odd one out: picked " + std::to_string(iID) + ", right " +
                                std::to_string(_CORRECTid));
    StartPlayRoutine(RunCheckAnswer(iID));
}

rt::Routine WC_OddOne::RunCheckAnswer(int uPicked) {
    _TIMER->onPause();
    co_await rt::WaitEndOfFrame();
    if (uPicked == _CORRECTid) {
        // Counts right answers: going from 3 to 4 deals the fifth grid, going from 9 to 10 wins.
        ++pProgress;
        if (pProgress < totalQuestion) {
            GameOverlay::PlaySoundCorrect();
            co_await rt::WaitSeconds(kAfterRight);
            CreateNextQuestion();
        } else {
            GameOverlay::PlaySoundApplause();
            co_await rt::WaitSeconds(kAfterRight);
            TheGameIsOver(true, true);
        }
        co_return;
    }
    GameOverlay::PlaySoundWrong1();
    if (_CORRECTid < int(_AllItems.size())) {
        const rt::Node& right = *_AllItems[size_t(_CORRECTid)];
        // Cells are 240 or 180 depending on the stage, so the mark takes the right button's size
        // each time.
        hiLightWrong->SetSizeDelta(right.Size());
        hiLightWrong->SetPosition(right.Position());
        hiLightWrong->SetActive(true);
    }
    co_await rt::WaitSeconds(kShowRight);
    TheGameIsOver(false, true);
}

void WC_OddOne::onTimeUp() {
    if (!canClickAnswer) return;
    canClickAnswer = false;
    GameOverlay::PlaySoundWrong2();
    TheGameIsOver(false, false);
}

void WC_OddOne::TheGameIsOver(bool uWin, bool wChoice) {
    canClickAnswer = false;
    _TIMER->onPause();
    AllContainerToHide();
    challengekit::ShowCompletion(completion, uWin, wChoice);
    GameOverlay::HideAll();
    // A win returns early and so never reaches CostALife.
    if (uWin) {
        if (!RecordChallengeWon()) MyUtilities::TellSaveFailed({});
        GameOverlay::ShowTheInterstitial();
        return;
    }
    // True from the fifth right answer on: a loss on the fifth grid, with pProgress at 4, skips
    // this, and one on the sixth does not.
    if (pProgress > 4) GameOverlay::ShowTheInterstitial();
    GameOverlay::WeNeedLifeManager(true);
    CostALife();
}

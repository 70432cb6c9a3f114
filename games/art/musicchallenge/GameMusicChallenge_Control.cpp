/*
 * Runs the rounds of the music challenge. StartRound waits for a song, ShowRound offers the
 * challenges still unused, AChallengePick starts the listening, and the listen manager's
 * onFinished opens the answers with a falling time bonus. UserAnswer freezes that bonus, and
 * RunAnswer adds it and leads to the next round or the game's end. The flags picking_ and
 * answering_ let each step accept input once, and only in its own phase.
 */
#include "games/art/musicchallenge/GameMusicChallenge_Control.h"
#include "games/frame/GameSceneKit.h"

#include <cmath>

#include "core/MyUtilities.h"
#include "core/QuizOptions.h"
#include "games/art/ArtSceneKit.h"
#include "games/art/SongMeter.h"
#include "games/frame/GameOverlay.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
// Lets the callers switch panels without checking whether the scene has set them.
void Show(rt::Node* n, bool on) {
    if (n) n->SetActive(on);
}
}  // namespace

// One point for each whole tenth of a second left: 7.25 seconds give 72.
int GameMusicChallenge_Control::BonusFor(float secondsLeft) {
    const float tenths = secondsLeft * 10.0f;
    return int(std::floor(tenths));
}

void GameMusicChallenge_Control::InitThings() {
    LoadSongLibrary();
    _ListenManager->onFinished = [this] { FinishedListenning(); };
    // Runs before the song meter is given its players, which are read from the listen manager on
    // the next line.
    _ListenManager->RunInit();
    _SongMeter->players = {_ListenManager->mPlayers[0], _ListenManager->mPlayers[1]};
    _OptionsManager->soundOnAnswer = true;
    _OptionsManager->showTheCorrectAnswer = true;
    _OptionsManager->_EVAnswerCorrect.AddListener([this] { UserAnswer(true); });
    _OptionsManager->_EVAnswerWrong.AddListener([this] { UserAnswer(false); });
}

// Adds this game's own three panels to those the base class hides.
void GameMusicChallenge_Control::AllContainerToHide() {
    ArtGame::AllContainerToHide();
    Show(_RoundIntro, false);
    Show(_RoundPlay, false);
    Show(_AnswerContainer, false);
}

void GameMusicChallenge_Control::MakeANewGame() {
    if (!Initialised()) return;
    StopPlay();
    _ListenManager->StopAll();
    AllContainerToHide();
    // qCount is the place in the shuffled song order, while roundCount counts finished rounds.
    // ShowRound advances the first, RunAnswer the second.
    qCount = 0;
    _SCORE = 0;
    roundCount = 0;
    countingDownBonus = false;
    avaiChallenges.fill(true);
    for (rt::Button* b : _ChallOBJs) {
        if (!b) continue;
        b->interactable = true;
        if (auto* fade = b->node().Get<rt::FadeGroup>()) fade->alpha = 1;
    }
    ReshuffleSongOrder();
    StartRound();
}

// Clears the last round and asks for the next song. The round opens in ShowRound once the clip is
// there; until then both input flags are down, so a challenge or answer tap does nothing.
void GameMusicChallenge_Control::StartRound() {
    AllContainerToHide();
    _RoundTxt->SetText(gamekit::GameText("Game/MusicChallenge_Round") + " " +
                       std::to_string(roundCount + 1));
    const int song = SongAtPosition(qCount);
    _ListenManager->StopAll();
    for (rt::AudioPlayer* p : _ListenManager->mPlayers)
        if (p) p->SetClip(nullptr);  // lets the last song go before the next one is decoded
    // The listen manager holds the clip too, so emptying the players alone would not let it go.
    _ListenManager->theSONG = nullptr;
    picking_ = answering_ = false;
    WithSong(song, kShowBackHome | kShowScore, nullptr,
             [this, song](auto clip) { ShowRound(song, clip); });
}

void GameMusicChallenge_Control::ShowRound(int song, const std::shared_ptr<rt::AudioClip>& clip) {
    _ListenManager->theSONG = clip;
    _OptionsManager->SetUpAnswers(MyUtilities::MakeQuizOptionsFromArrayString(
                                      TitleOf(song), _LibSongs, _OptionsManager->AmountOfOptions()),
                                  false);
    // Advanced only now that the song has arrived, so qCount already points at the next round's
    // song, which is fetched while this round is played.
    qCount += 1;
    int next = qCount;
    PrefetchSong(SongAtPosition(next));

    for (size_t k = 0; k < _ChallOBJs.size(); ++k) {
        rt::Button* b = _ChallOBJs[k];
        if (!b) continue;
        // The buttons follow avaiChallenges: one used in an earlier round stays visible but dimmed
        // and cannot be pressed.
        b->interactable = avaiChallenges[k];
        if (auto* fade = b->node().Get<rt::FadeGroup>())
            fade->alpha = avaiChallenges[k] ? 1 : kUsedAlpha;
    }
    picking_ = true;
    answering_ = false;
    Show(_RoundIntro, true);
    Show(_PlayUI, true);
    GameOverlay::Show(kShowBackHome | kShowScore);
    GameOverlay::ShowScoreHeaderValue(_SCORE);
}

void GameMusicChallenge_Control::AChallengePick(int uPick) {
    if (!picking_ || uPick < 0 || uPick >= kRounds || !avaiChallenges[size_t(uPick)]) return;
    // Lowered at once, so a second tap in the same round cannot use up another challenge.
    picking_ = false;
    avaiChallenges[size_t(uPick)] = false;
    Show(_RoundIntro, false);
    Show(_RoundPlay, true);
    // ShowTheMusic takes no argument, so the chosen challenge has to be set before the call.
    _ListenManager->theChalID = uPick;
    _ListenManager->ShowTheMusic();
}

void GameMusicChallenge_Control::FinishedListenning() {
    _OptionsManager->canClick = true;
    Show(_RoundPlay, false);
    Show(_AnswerContainer, true);
    // Set here as well as in Update, so an answer given before the next update scores the full
    // bonus and not the last round's.
    _BonusPoint = BonusFor(_FullTimeBonus);
    // The end is kept as a time, and Update works out what is left from it, so the bonus does not
    // depend on the frame rate.
    _EndTimeBonus = rt::Time().time + _FullTimeBonus;
    _FillBonus->SetFillAmount(1);
    ShowBonus();
    countingDownBonus = true;
    answering_ = true;
}

void GameMusicChallenge_Control::ShowBonus() {
    txtBonusPoint->SetText(std::to_string(_BonusPoint));
}

void GameMusicChallenge_Control::Update() {
    if (!countingDownBonus) return;
    const float r = float(_EndTimeBonus - rt::Time().time);
    if (r < 0) {
        // The question stays open; an answer now scores the last bonus shown.
        countingDownBonus = false;
        return;
    }
    _BonusPoint = BonusFor(r);
    ShowBonus();
    _FillBonus->SetFillAmount(r / _FullTimeBonus);
}

// Only the first answer of a round counts. Stopping the countdown here keeps _BonusPoint at its
// value at the moment of the answer, since RunAnswer adds it only after its wait.
void GameMusicChallenge_Control::UserAnswer(bool crr) {
    if (!answering_) return;
    answering_ = false;
    countingDownBonus = false;
    _ListenManager->PlaySongNormaly();
    _OptionsManager->canClick = false;
    StartPlayRoutine(RunAnswer(crr));
}

rt::Routine GameMusicChallenge_Control::RunAnswer(bool crr) {
    // The song plays on for this long with the answers still on screen.
    co_await rt::WaitSeconds(kHearAfterAnswer);
    if (_ListenManager->mPlayers[0]) _ListenManager->mPlayers[0]->Stop();
    Show(_AnswerContainer, false);
    // A wrong answer adds nothing and costs nothing; the round counts either way.
    if (crr) _SCORE += _BonusPoint;
    roundCount += 1;
    if (roundCount < kRounds) {
        StartRound();
        co_return;
    }
    MakeGameOver();
}

void GameMusicChallenge_Control::MakeGameOver() {
    AllContainerToHide();
    GameOverlay::CallToShowGameOver(_SCORE);
}

/*
 * Runs a song quiz in which the first answer from either player settles the question.
 * StartPreparation sets a deadline, Update counts down to it, and CreateTheQuestion gets the
 * round's song, from the web or from the resources, for OpenTheQuestion to play. AnUserAnswer
 * closes the question and RunPoint gives the point, then starts the next countdown or declares the
 * winner. InitThings has to run before the first round, as it fills the song order and makes the
 * audio player.
 */
#include "games/multi/MultiSong_Control.h"

#include <algorithm>

#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "games/frame/GameOverlay.h"
#include "games/multi/MultiSong_Player.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/audio/ClipTask.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"

void MultiSong_Control::InitThings() {
    _LibSongs = MyConstant::_LIBofSONG;
    rdSongOrder = RandomizeGlobal::CreatAnSimpleIntArray(int(_LibSongs.size()), false);
    mPlayers = &node().Add<rt::AudioPlayer>();
    mPlayers->playOnAwake = false;
    mPlayers->SetLoop(true);
    // Tied to the number of marks in a half, so that the winning point lights the last one.
    thePointOfWinning = int(_PLAYERs[0]->_MyScoreDisplay.size());
    for (int i = 0; i < kPlayers; ++i) {
        _PLAYERs[size_t(i)]->_CONTROL = this;
        _PLAYERs[size_t(i)]->SetMeUp(i);
    }
}

void MultiSong_Control::ResetGame() {
    if (mPlayers) mPlayers->Stop();
    _RoundCount = 0;
    questions_ = 0;
    countingToNextQuestion = canAnswer = false;
    lockPending_ = -1;
    // The task and its song number are dropped together, so the next FetchRoundSong starts a fresh
    // decode instead of reusing one from the old game.
    songTask_.reset();
    songOfTask_ = -1;
    if (!rdSongOrder.empty()) rdSongOrder = RandomizeGlobal::ShuffleInt(rdSongOrder);
    for (int i = 0; i < kPlayers; ++i) {
        _PScores[size_t(i)] = 0;
        _PLAYERs[size_t(i)]->ResetView();
    }
}

void MultiSong_Control::BeginPlay() {
    StartPreparation();
}

void MultiSong_Control::StartPreparation() {
    _PRPEnd = rt::Time().time + _PRPTotal;
    for (MultiSong_Player* p : _PLAYERs) p->ShowPreparing();
    countingToNextQuestion = true;
    // From a web root the round's song downloads during the countdown.
    if (SongsFromWeb() && !rdSongOrder.empty()) FetchRoundSong(SongOfRound());
}

// With 3 songs, round 3 gives 3 % 3 = 0, the first song again. The order must not be empty, which
// both callers check first.
int MultiSong_Control::SongOfRound() const {
    // More rounds than songs start the order again from its first song.
    return rdSongOrder[size_t(_RoundCount) % rdSongOrder.size()];
}

// Called when the countdown starts and again when the question is due. The second call gets the
// running or finished task back; only a different song or a faulted task starts a new decode.
std::shared_ptr<rt::ClipTask> MultiSong_Control::FetchRoundSong(int song) {
    if (!songTask_ || songOfTask_ != song || songTask_->IsFaulted()) {
        songTask_ = DecodeSong(song);
        songOfTask_ = song;
    }
    return songTask_;
}

void MultiSong_Control::Update() {
    if (!countingToNextQuestion) return;
    const double left = _PRPEnd - rt::Time().time;
    if (left <= 0) {
        countingToNextQuestion = false;
        CreateTheQuestion();
        return;
    }
    for (MultiSong_Player* p : _PLAYERs) p->DisplayTheTimer(float(left));
}

void MultiSong_Control::CreateTheQuestion() {
    if (rdSongOrder.empty()) return;
    const int song = SongOfRound();
    title_ = _LibSongs[size_t(song)];
    // The player lets go of the last round's clip before UnloadUnused runs on either path.
    mPlayers->SetClip(nullptr);
    if (SongsFromWeb()) {
        // The titles come with the song: no pick before both players can hear it.
        WaitForSong([this, song] { return FetchRoundSong(song); }, kShowNothing, nullptr,
                    [this](std::shared_ptr<rt::AudioClip> clip) {
                        songTask_.reset();
                        songOfTask_ = -1;
                        rt::AudioClipCache::Global().UnloadUnused();
                        OpenTheQuestion(clip);
                    });
        return;
    }
    auto clip = MyUtilities::ASongFromResource(song);
    rt::AudioClipCache::Global().UnloadUnused();
    OpenTheQuestion(clip);
}

void MultiSong_Control::OpenTheQuestion(const std::shared_ptr<rt::AudioClip>& clip) {
    mPlayers->SetClip(clip);
    if (clip) {
        // Leaves at least kSnippetTail seconds to play after the random start. A clip shorter than
        // that gives 0 and plays from its beginning.
        const float latest = std::max(0.0f, float(clip->Length()) - kSnippetTail);
        mPlayers->SetTime(rt::Random::Global().Range(0.0f, latest));
        mPlayers->Play();
    }
    const int count = int(_PLAYERs[0]->_ONames.size());
    const std::vector<std::string> options =
        MyUtilities::MakeQuizOptionsFromArrayString(title_, _LibSongs, count);
    // Both halves get one and the same list, so the titles stand in the same order for both
    // players.
    for (MultiSong_Player* p : _PLAYERs) p->ShowTheOptions(options);
    questions_ += 1;
    canAnswer = true;
}

void MultiSong_Control::AnUserAnswer(int answeredID, bool itsCorrect) {
    if (!canAnswer || answeredID < 0 || answeredID >= kPlayers) return;
    canAnswer = false;
    if (mPlayers) mPlayers->Stop();
    // The cover comes down once this frame's taps are delivered: a pick made in the same
    // moment on the other half still shows its marks, and is ignored here.
    lockPending_ = Other(answeredID);
    if (itsCorrect)
        GameOverlay::PlaySoundCorrect();
    else
        GameOverlay::PlaySoundWrong1();
    // A wrong answer gives the point to the opponent: if player 0 is wrong, Other(0) = 1 receives
    // it.
    StartPlayRoutine(RunPoint(itsCorrect ? answeredID : Other(answeredID)));
}

void MultiSong_Control::LateUpdate() {
    if (lockPending_ < 0) return;
    _PLAYERs[size_t(lockPending_)]->Lock(true);
    lockPending_ = -1;
}

rt::Routine MultiSong_Control::RunPoint(int receiver) {
    int& points = _PScores[size_t(receiver)];
    points += 1;
    _PLAYERs[size_t(receiver)]->DisplayThePoints(points);
    co_await rt::WaitSeconds(kPointPause);
    // With five marks, a fourth point leads to another countdown and the fifth goes on to the win.
    if (points < thePointOfWinning) {
        _RoundCount += 1;
        StartPreparation();
        co_return;
    }
    _PLAYERs[size_t(receiver)]->ShowWon();
    _PLAYERs[size_t(Other(receiver))]->node().SetActive(false);
    DeclareWinner(receiver);
}

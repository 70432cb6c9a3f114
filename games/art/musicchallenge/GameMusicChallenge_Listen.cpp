/*
 * Plays one song in one of six distorted ways for a fixed time and reports the end. RunInit must
 * run first, since it makes the two players and the list of slice starts; theSONG and theChalID
 * must be set before ShowTheMusic, which shows the matching view and starts the sound. From there
 * challenges 0 to 4 are timed by Update and challenge 5 by the routine RunSlices. Both paths end
 * in Finish, which stops the players and calls onFinished, while StopAll breaks a listening off
 * without that call.
 */
#include "games/art/musicchallenge/GameMusicChallenge_Listen.h"

#include "core/RandomizeGlobal.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Image.h"

namespace {
void SetFill(rt::Image* image, float f) {
    if (image) image->SetFillAmount(f);
}
}  // namespace

float GameMusicChallenge_Listen::LengthOf(int challenge) {
    switch (challenge) {
        case 0:
            return 1;
        case 1:
            return 2;
        case 5:
            // Six slices of 0.5 s and the five gaps of 0.1 s between them: 3.5 s.
            return kSlices * kSliceSeconds + (kSlices - 1) * kSliceGap;
        default:
            return 5;
    }
}

void GameMusicChallenge_Listen::RunInit() {
    for (auto*& p : mPlayers) {
        p = &node().Add<rt::AudioPlayer>();
        p->playOnAwake = false;
    }
    // Must not be empty, because RunSlices takes a remainder by its size.
    C5_Array = RandomizeGlobal::CreatAnSimpleIntArray(10, false);
}

void GameMusicChallenge_Listen::Play(int player, float fromSeconds, float pitch, float volume) {
    rt::AudioPlayer* p = mPlayers[size_t(player)];
    if (!p) return;
    p->Stop();
    p->SetPitch(pitch);
    p->SetVolume(volume);
    p->SetTime(fromSeconds);
    p->Play();
}

void GameMusicChallenge_Listen::PlaceMarker(rt::Node* marker, float fromSeconds) {
    if (!marker) return;
    rt::Vec2 at = marker->AnchoredPosition();
    marker->SetAnchoredPosition({BarPosition(fromSeconds), at.y});
}

void GameMusicChallenge_Listen::ShowTheMusic() {
    for (size_t i = 0; i < _CContainers.size(); ++i)
        if (_CContainers[i]) _CContainers[i]->SetActive(int(i) == theChalID);
    for (rt::AudioPlayer* p : mPlayers) {
        if (!p) continue;
        p->SetClip(theSONG);
        // Undoes the pitch and volume of the last challenge, also on a player this one leaves
        // silent.
        p->SetPitch(1);
        p->SetVolume(1);
    }
    _DurationOfMusic = LengthOf(theChalID);
    rt::Random& rng = rt::Random::Global();
    switch (theChalID) {
        case 0:
            // A start of at most 9 s plus one second of listening stays inside the 10 s bar.
            _PointOfStartMusic = rng.Range(0.0f, 9.0f);
            PlaceMarker(C0_ActiveBack, _PointOfStartMusic);
            SetFill(C0_Fill, 0);
            Play(0, _PointOfStartMusic, 1, 1);
            break;
        case 1:
            // Two seconds at three times the speed: six seconds of song, ending by 10 s.
            _PointOfStartMusic = rng.Range(0.0f, 4.0f);
            PlaceMarker(C1_ActiveBack, _PointOfStartMusic);
            SetFill(C1_Fill, 0);
            Play(0, _PointOfStartMusic, 3, 1);
            break;
        case 2:
            SetFill(C2_Forth, 0);
            SetFill(C2_Back, 0);
            // In 5 s the forward player gets from 0 to 5 s and the backward one from 10 down to 5
            // s.
            Play(0, 0, 1, 0.4f);
            Play(1, _FullSongDura, -1, 0.6f);
            break;
        case 3:
            SetFill(C3_Forth, 0);
            SetFill(C3_Back, 0);
            Play(0, _FullSongDura / 2, 1, 0.4f);
            Play(1, _FullSongDura / 2, -1, 0.6f);
            break;
        case 4:
            SetFill(C4_Fill, 0);
            Play(0, _FullSongDura, -1, 1);
            break;
        default: {
            C5_Counter = 0;
            // Shuffled before the markers are placed and the routine starts, since both read the
            // starts from this order.
            C5_Array = RandomizeGlobal::ShuffleInt(C5_Array);
            for (size_t i = 0; i < C5_Backs.size() && i < C5_Array.size(); ++i) {
                PlaceMarker(C5_Backs[i], float(C5_Array[i]));
                if (i < C5_Fill.size()) SetFill(C5_Fill[i], 0);
            }
            slices_ = StartRoutine(RunSlices());
            break;
        }
    }
    _Listenning = true;
    _TimeLeft = _DurationOfMusic;
    _EndTimePlay = rt::Time().time + _DurationOfMusic;
}

rt::Routine GameMusicChallenge_Listen::RunSlices() {
    while (true) {
        const size_t i = size_t(C5_Counter);
        // An order beginning 7, 2 plays 7.0 to 7.5 s, then 2.0 to 2.5 s.
        Play(0, float(C5_Array[i % C5_Array.size()]), 1, 1);
        if (i < C5_Fill.size() && C5_Fill[i]) {
            C5_Fill[i]->SetFillAmount(0);
            rt::tw::FillTo(*C5_Fill[i], 1, kSliceSeconds).SetEase(rt::Ease::Linear);
        }
        co_await rt::WaitSeconds(kSliceSeconds);
        if (mPlayers[0]) mPlayers[0]->Stop();
        C5_Counter += 1;
        // Leaves before the gap, so no silence follows the sixth slice.
        if (C5_Counter >= kSlices) break;
        co_await rt::WaitSeconds(kSliceGap);
    }
    Finish();
}

void GameMusicChallenge_Listen::FillBars(float progress) {
    switch (theChalID) {
        case 0:
            SetFill(C0_Fill, progress);
            break;
        case 1:
            SetFill(C1_Fill, progress);
            break;
        case 2:
            SetFill(C2_Forth, progress);
            SetFill(C2_Back, progress);
            break;
        case 3:
            SetFill(C3_Forth, progress);
            SetFill(C3_Back, progress);
            break;
        case 4:
            SetFill(C4_Fill, progress);
            break;
        default:
            break;
    }
}

void GameMusicChallenge_Listen::Update() {
    // Challenge 5 keeps its own time, slice by slice.
    if (!_Listenning || theChalID >= 5) return;
    _TimeLeft = float(_EndTimePlay - rt::Time().time);
    if (_TimeLeft > 0) {
        // With 2 s left of 5 the bar stands at 1 - 2/5 = 0.6.
        FillBars(1 - _TimeLeft / _DurationOfMusic);
        return;
    }
    FillBars(1);
    Finish();
}

void GameMusicChallenge_Listen::Finish() {
    for (rt::AudioPlayer* p : mPlayers)
        if (p) p->Stop();
    // Cleared before the callback, so a new listening started from there keeps its own flag.
    _Listenning = false;
    if (onFinished) onFinished();
}

void GameMusicChallenge_Listen::PlaySongNormaly() {
    if (mPlayers[1]) mPlayers[1]->Stop();
    Play(0, 0, 1, 1);
}

void GameMusicChallenge_Listen::StopAll() {
    // The routine goes first; left alive, it would go on to start the next slice or call Finish.
    if (slices_) StopRoutine(slices_);
    slices_ = {};
    _Listenning = false;
    for (rt::AudioPlayer* p : mPlayers)
        if (p) p->Stop();
}

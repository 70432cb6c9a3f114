/*
 * Runs the pairs game from deal to score. A tap reaches AnItemPicked, which shuts canClick and
 * starts RunPick; that gets the tile's song and passes it to RunListen, which plays the snippet
 * and then either remembers the first pick or judges the pair. canClick stays shut through this
 * whole chain, so one pick at a time uses the player, songDecode_ and _PickedItems. The clock is
 * the distance from _TStart, which HoldClock moves forward to leave out download time.
 */
#include "games/art/flipmusic/GameFlipMusic_Control.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/RandomizeGlobal.h"
#include "games/art/ArtSceneKit.h"
#include "games/art/flipmusic/GameFlipMusic_Item.h"
#include "games/frame/GameOverlay.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/audio/ClipTask.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

// Fills the board from both ends: six tiles and an order of 7, 3, 9 give 7 3 9 9 3 7 before the
// shuffle. An order shorter than tiles / 2 wraps round, so a song can cover four tiles, and any
// two of those match. An odd count leaves the middle tile at -1, and an empty order leaves them
// all so.
std::vector<int> GameFlipMusic_Control::DealSongs(const std::vector<int>& order, int tiles) {
    std::vector<int> out(size_t(std::max(0, tiles)), -1);
    if (order.empty()) return out;
    for (int i = 0; i < tiles / 2; ++i) {
        const int song = order[size_t(i) % order.size()];
        out[size_t(i)] = song;
        out[size_t(tiles - 1 - i)] = song;
    }
    return RandomizeGlobal::ShuffleInt(out);
}

// Clearing the board in 125.4 seconds leaves 474.6, so the score is 400 + 474 = 874.
int GameFlipMusic_Control::ScoreFor(double elapsed) {
    if (elapsed >= kAllowance) return kBaseScore;
    return kBaseScore + int(std::floor(kAllowance - elapsed));
}

// Fractions are cut off, so 67.9 seconds reads "01:07". Minutes are not wrapped into hours: 6000
// seconds reads "100:00".
std::string GameFlipMusic_Control::ClockText(double elapsed) {
    const int whole = std::max(0, int(elapsed));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", whole / 60, whole % 60);
    return buf;
}

void GameFlipMusic_Control::InitThings() {
    LoadSongLibrary();
    mPlayer = &CreatePlayer(true);
    usedSongID.assign(_MScripts.size(), -1);
    for (size_t i = 0; i < _MScripts.size(); ++i) {
        _MScripts[i]->_CTRL = this;
        _MScripts[i]->myItemID = int(i);
    }
}

void GameFlipMusic_Control::MakeANewGame() {
    if (!Initialised()) return;
    // Play is stopped before the state below is reset, because a pick in progress also writes
    // canClick, the picks and the clock.
    StopPlay();
    songDecode_.reset();
    if (mPlayer) mPlayer->Stop();
    AllContainerToHide();
    GameOverlay::Show(kShowBackHome);

    ReshuffleSongOrder();
    usedSongID = DealSongs(rdSongOrder, int(_MScripts.size()));
    for (size_t i = 0; i < _MScripts.size(); ++i) {
        // Matched tiles were switched off during the last game.
        _MScripts[i]->node().SetActive(true);
        _MScripts[i]->ShowPicked(false);
        _MScripts[i]->mySongID = usedSongID[i];
    }
    // Without this a first pick left from the last game would remain, and the new game's first tap
    // would be judged against it.
    BlockPickedReset();

    _PlayUI->SetActive(true);
    canClick = true;
    _ClearCount = 0;
    ShowPairs();
    _TElapsed = 0;
    _TxtTime->SetText("0:00");
    _TStart = rt::Time().time;
    countingTime = true;
    // A hold left from a game dropped during a download would otherwise push the new _TStart
    // forward.
    clockHeld_ = false;
}

void GameFlipMusic_Control::LateUpdate() {
    if (!countingTime) return;
    _TElapsed = rt::Time().time - _TStart;
    _TxtTime->SetText(ClockText(_TElapsed));
}

bool GameFlipMusic_Control::WaitingForSong() const {
    return songDecode_ && !songDecode_->IsCompleted();
}

void GameFlipMusic_Control::AnItemPicked(int theIID) {
    if (!canClick || theIID < 0 || theIID >= int(_MScripts.size())) return;
    // A second tap on the remembered tile is ignored, or the tile would match itself. With no
    // first pick the slot holds -1, which no valid index equals.
    if (theIID == _PickedItems[0]) return;
    canClick = false;
    StartPlayRoutine(RunPick(theIID));
}

rt::Routine GameFlipMusic_Control::RunPick(int i) {
    GameFlipMusic_Item& item = *_MScripts[size_t(i)];
    item.ShowPicked(true);
    mPlayer->Stop();
    mPlayer->SetClip(nullptr);  // lets the last song go before the next one is decoded
    // The song decodes on the worker (the song heard last is still cached and completes at
    // once): the tile shows picked meanwhile, and its ring starts with the sound.
    const int song = item.mySongID;
    if (SongsFromWeb()) {
        // A download: the clock holds while it comes, and a failed one asks to try again.
        HoldClock(true);
        // The task is kept in songDecode_ as well as returned, so WaitingForSong can report on it.
        auto fetch = [this, song] { return songDecode_ = DecodeSong(song); };
        WaitForSong(std::move(fetch), kShowBackHome, nullptr,
                    [this, i](std::shared_ptr<rt::AudioClip> clip) {
                        HoldClock(false);
                        StartPlayRoutine(RunListen(i, std::move(clip)));
                    });
        co_return;
    }
    songDecode_ = DecodeSong(song);
    // Waits for at least one frame end, even if the song is ready at once. A failed decode passes
    // null on, and the pick then runs its course in silence.
    do co_await rt::WaitEndOfFrame();
    while (WaitingForSong());
    StartPlayRoutine(
        RunListen(i, songDecode_ && songDecode_->IsSucceeded() ? songDecode_->Result() : nullptr));
}

// Started at 100, held at 130 and released at 142, the clock gets _TStart 112 and goes on from 30
// seconds. A second hold, or a release without a hold, changes nothing.
void GameFlipMusic_Control::HoldClock(bool hold) {
    if (hold && countingTime) {
        heldAt_ = rt::Time().time;
        countingTime = false;
        clockHeld_ = true;
    } else if (!hold && clockHeld_) {
        _TStart += rt::Time().time - heldAt_;
        countingTime = true;
        clockHeld_ = false;
    }
}

rt::Routine GameFlipMusic_Control::RunListen(int i, std::shared_ptr<rt::AudioClip> song) {
    GameFlipMusic_Item& item = *_MScripts[size_t(i)];
    // The player takes the song before unused clips are unloaded, so the one about to play is in
    // use by then.
    mPlayer->SetClip(std::move(song));
    songDecode_.reset();
    rt::AudioClipCache::Global().UnloadUnused();  // a long game keeps no song it played
    if (item._MProgress) rt::tw::FillTo(*item._MProgress, 1, lstDuration).SetEase(rt::Ease::Linear);

    // A fresh random place each time, so the two tiles of a song sound different.
    if (auto clip = mPlayer->Clip()) {
        // A 30-second song starts somewhere from 0 to 28; one shorter than kSnippetTail starts at
        // 0.
        const float latest = std::max(0.0f, float(clip->Length()) - kSnippetTail);
        mPlayer->SetTime(rt::Random::Global().Range(0.0f, latest));
        mPlayer->Play();
    }
    co_await rt::WaitSeconds(lstDuration);
    mPlayer->Stop();

    // First pick: its picked look stays on while the player chooses the second tile.
    if (_PickedItems[0] == -1) {
        _PickedItems[0] = i;
        canClick = true;
        co_return;
    }
    co_await rt::WaitSeconds(kBeforeJudging);
    // Stored so that BlockPickedReset clears the look of both tiles.
    _PickedItems[1] = i;
    GameFlipMusic_Item& first = *_MScripts[size_t(_PickedItems[0])];
    if (first.mySongID == item.mySongID) {
        GameOverlay::PlaySoundCorrect();
        first.node().SetActive(false);
        item.node().SetActive(false);
        _ClearCount += 1;
        ShowPairs();
        if (_ClearCount >= Pairs()) {
            // The time of the last match is the one scored.
            _TElapsed = rt::Time().time - _TStart;
            countingTime = false;
            _TxtTime->SetText(ClockText(_TElapsed));
            BlockPickedReset();
            MakeGameOver();
            co_return;
        }
    } else {
        GameOverlay::PlaySoundWrong1();
    }
    BlockPickedReset();
    canClick = true;
}

// Empty slots hold -1 and fail the range check, so this can be called with none, one or two picks
// made.
void GameFlipMusic_Control::BlockPickedReset() {
    for (int& pick : _PickedItems) {
        if (pick >= 0 && pick < int(_MScripts.size())) _MScripts[size_t(pick)]->ShowPicked(false);
        pick = -1;
    }
}

void GameFlipMusic_Control::ShowPairs() {
    if (_TxtPairs)
        _TxtPairs->SetText(std::to_string(_ClearCount) + " / " + std::to_string(Pairs()));
}

// _TElapsed must be final before this call, as FinalScore is worked out from it.
void GameFlipMusic_Control::MakeGameOver() {
    canClick = false;
    countingTime = false;
    if (mPlayer) mPlayer->Stop();
    AllContainerToHide();
    GameOverlay::CallToShowGameOver(FinalScore());
}

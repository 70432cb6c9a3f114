/*
 * Runs one stage of the spelling game from loading to its completion panel. LoadANewLevel resets
 * the stage, finds the song through _LIB_Stage and hands title and clip to OpenStage, at once or
 * after a decode that finishes later. The board then reports back through the callbacks set in
 * InitThings, and playing_ decides whether those reports and the help buttons count. Help is
 * bought in two steps: a click asks GameOverlay for the coins, and the message registered in Awake
 * does the work.
 */
#include "games/puzzle/songword/GameSongWord_Control.h"

#include <SDL_keycode.h>

#include <charconv>
#include <cstdint>
#include <memory>

#include "core/LetterBoard.h"
#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "games/frame/GameOverlay.h"
#include "games/puzzle/PuzzleTerms.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/input/Input.h"
#include "runtime/ui/Text.h"

// No photos, so no folder.
GameSongWord_Control::GameSongWord_Control()
    : PuzzleStageFrame(kGameId, "", PuzzleFrameDef{.waitsExtraFrame = false}) {}
GameSongWord_Control::~GameSongWord_Control() = default;

void GameSongWord_Control::Awake() {
    PuzzleStageFrame::Awake();
    RegisterMessage("BoughtSongSuccesfully",
                    [this](const rt::MessageArg&) { BoughtSongSuccesfully(); });
    RegisterMessage("BoughtRemoveSuccesfully",
                    [this](const rt::MessageArg&) { BoughtRemoveSuccesfully(); });
}

void GameSongWord_Control::InitThings() {
    // A player that is already there is kept, so a repeated call adds no second one; with
    // playOnAwake off the clip waits for an explicit Play.
    if (!mPlayer) {
        mPlayer = &node().Add<rt::AudioPlayer>();
        mPlayer->playOnAwake = false;
    }
    help.SetUp();
    _CTNTestMap->SetActive(MyUtilities::RunningOnWindowsEditor());
    _VALPriceRemove->SetText(std::to_string(_PriceRemove));
    _VALPriceSong->SetText(std::to_string(_PricePlaySong));
    _Board->onTap = [] { GameOverlay::PlaySoundTap(); };
    _Board->onWrong = [this] { OnWrongSpelling(); };
    _Board->onRight = [this] {
        // Clearing playing_ before the routine starts means a second report of the right spelling
        // cannot start a second completion, and help can no longer be bought while the ending
        // runs.
        if (!playing_) return;
        playing_ = false;
        StartRoutine(RunCompletion());
    };
    AllContainerToHide();
}

void GameSongWord_Control::LoadANewLevel() {
    // Taken first, so that a song still decoding for an earlier stage finds a different serial
    // when it arrives and is dropped.
    NextStageSerial();
    AllContainerToHide();
    _PlayUI->SetActive(true);
    _TxtStageCounter->SetText(PuzzleTerms::StageLabel(_STAGE));
    ShowStageHeaders();
    help.HideAtOnce();
    _CTNHelp->SetActive(true);
    const int song = _LIB_Stage[size_t(_STAGE)];
    // An index past the end of the song table gives an empty title, which takes the same error
    // path as a song without a name.
    const std::string title =
        song < int(MyConstant::_LIBofSONG.size()) ? MyConstant::_LIBofSONG[size_t(song)] : "";
    if (title.empty()) {
        ShowStageError("song word: stage " + std::to_string(_STAGE) + " names no song (" +
                       std::to_string(song) + ")");
        return;
    }
    boughtRemove = false;
    boutSong = false;
    if (!mPlayer) {
        OpenStage(title, nullptr);
        return;
    }
    mPlayer->Stop();
    mPlayer->SetClip(nullptr);  // the last song goes before the next one is decoded
    if (!SongsFromWeb()) {
        OpenStage(title, MyUtilities::ASongFromResource(song));
        return;
    }
    // From a web root the board waits for the song it ends with.
    const std::uint64_t stage = StageSerial();
    WaitForSong([song] { return DecodeSong(song); }, kShowBackHome, nullptr,
                [this, title, stage](std::shared_ptr<rt::AudioClip> clip) {
                    if (stage != StageSerial()) return;
                    ShowStageHeaders();
                    OpenStage(title, std::move(clip));
                });
}

void GameSongWord_Control::OpenStage(const std::string& title,
                                     std::shared_ptr<rt::AudioClip> song) {
    // The clip may be null: the board is built all the same, and ClickHelpPlaySong then refuses
    // before any coin is asked for.
    if (mPlayer) mPlayer->SetClip(std::move(song));
    _Board->BuildThePlayArea(title);
    playing_ = true;
}

void GameSongWord_Control::OnWrongSpelling() {
    if (!playing_) return;
    GameOverlay::PlaySoundWrong1();
    GameOverlay::LifeToChange(-1);
}

void GameSongWord_Control::ClickHelpPlaySong() {
    if (!playing_ || !mPlayer || !mPlayer->Clip()) return;
    GameOverlay::LetSpendSomeCoin(_PricePlaySong, false, node(), "BoughtSongSuccesfully", "");
}

void GameSongWord_Control::BoughtSongSuccesfully() {
    if (!playing_ || !mPlayer) return;
    mPlayer->Stop();
    mPlayer->SetTime(0);
    mPlayer->Play();
    boutSong = true;
}

void GameSongWord_Control::ClickHelpRemove() {
    // Once per stage; a second tap neither works nor costs.
    if (!playing_ || boughtRemove) return;
    GameOverlay::LetSpendSomeCoin(_PriceRemove, false, node(), "BoughtRemoveSuccesfully", "");
}

void GameSongWord_Control::BoughtRemoveSuccesfully() {
    // Checked again because the stage may have ended, or the help been applied, between the tap
    // and this message.
    if (!playing_ || boughtRemove) return;
    GameOverlay::PlaySoundCompletion();
    boughtRemove = true;
    _Board->RemoveWrongLetters();
}

rt::Routine GameSongWord_Control::RunCompletion() {
    // A false result ends the routine here, with no completion panel.
    if (!SaveCompletedStageWithBonus()) co_return;
    _Board->SetSlotsTappable(false);
    _CTNHelp->SetActive(false);
    if (boutSong) {
        if (mPlayer) mPlayer->Stop();
        GameOverlay::PlaySoundApplause();
        co_await rt::WaitSeconds(0.5f);
    } else {
        if (mPlayer) {
            mPlayer->Stop();
            mPlayer->SetTime(0);
            mPlayer->Play();
        }
        co_await rt::WaitSeconds(kSongSeconds);
        if (mPlayer) mPlayer->Stop();
    }
    GameOverlay::ShowTheInterstitial();
    _PlayUI->SetActive(false);
    co_await rt::WaitEndOfFrame();
    ShowCompletionPanel();
}

void GameSongWord_Control::OnLoadTestMap() {
    const std::string typed = eipNumber->GetText();
    int stage = -1;
    // The whole text must be a number: "12" opens stage 12, while an empty field fails in
    // from_chars and changes nothing.
    auto [end, ec] = std::from_chars(typed.data(), typed.data() + typed.size(), stage);
    if (ec != std::errc() || end != typed.data() + typed.size()) return;
    OpenTestStage(stage);
}

void GameSongWord_Control::Update() {
    if (!Initialised() || !MyUtilities::RunningOnWindowsEditor()) return;
    const rt::Input& in = engine().GetInput();
    std::string typed = eipNumber->GetText();
    // SDL's digit key codes run on from SDLK_0, so "12" and the 7 key give "127"; a fourth digit
    // is ignored.
    for (int digit = 0; digit <= 9; ++digit)
        if (in.KeyDown(SDLK_0 + digit) && typed.size() < 3) typed += char('0' + digit);
    if (in.KeyDown(SDLK_BACKSPACE) && !typed.empty()) typed.pop_back();
    if (typed != eipNumber->GetText()) eipNumber->SetText(typed);
}

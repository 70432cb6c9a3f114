/*
 * Plays one stage of spelling a song's title from its picture. LoadThePhoto gets an address, then
 * the bytes, then the decoded picture; BuildThePlayArea looks up the title and the song, and
 * OpenTheBoard starts play. The board's callbacks then lead to CostALife or TheChallengeCompleted.
 * playing_ and completed_ are both false during loading, and exactly one of them is true after the
 * board opens. A failed picture or a missing title goes to AletDownloadError, whose try again runs
 * LoadThePhoto from the beginning.
 */
#include "challenges/picturesong/WC_P2S.h"

#include <cstdint>
#include <vector>

#include "app/AppNet.h"
#include "core/LetterBoard.h"
#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "games/frame/GameOverlay.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/net/CloudStorage.h"
#include "runtime/net/HttpClient.h"
#include "runtime/render/PictureDecoder.h"
#include "runtime/render/PictureTask.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

WC_P2S::WC_P2S() : ChallengeGame({.loadingFrame = true, .registersReplay = false}) {}

int WC_P2S::StageToPlay(int saved) {
    return saved < 0 || saved >= static_cast<int>(_LIB_Stages.size()) ? 0 : saved;
}

// Stage 2 holds song 77, so its picture is "ps77.jpg". A stage outside the table gives the picture
// of stage 0.
std::string WC_P2S::PictureOf(int stage) {
    return "ps" + std::to_string(_LIB_Stages[static_cast<size_t>(StageToPlay(stage))]) + ".jpg";
}

void WC_P2S::AllContainerToHide() {
    ChallengeGame::AllContainerToHide();
    for (rt::Node* n : {_PlayUI, _Completion}) n->SetActive(false);
}

void WC_P2S::InitThings() {
    AllContainerToHide();
    GameOverlay::HideAll();
    // Brought into range here, so BuildThePlayArea can index the table with it directly.
    _PROGRESS_Stage = StageToPlay(MyUtilities::GetSaveInt(_PROGRESS_SaveKey, 0));
    _TxtPreWeekday->SetText(TodayWeekdayName());
    _Board->onTap = [] { GameOverlay::PlaySoundTap(); };
    _Board->onWrong = [this] { OnWrongSpelling(); };
    _Board->onRight = [this] {
        // A right spelling counts only while playing_ is set, so the win cannot be recorded twice.
        if (playing_) TheChallengeCompleted();
    };
}

void WC_P2S::Ready() {
    // With no life left the lives dialog takes over and the pre-stage panel stays hidden.
    ShowPregameIfLifeLeft();
}

void WC_P2S::LetLoadNextStage() {
    // Lets the start button through during loading, when both flags are false; the running load is
    // then replaced below.
    if (playing_ || completed_) return;
    GameOverlay::PlaySoundTap();
    _Pregame->SetActive(false);
    if (_Board->_CTNPlayArea) _Board->_CTNPlayArea->SetActive(false);
    _PlayUI->SetActive(true);
    // At most one load may run, or two of them could both set the picture and open the board.
    if (photo_) StopRoutine(photo_);
    photo_ = StartRoutine(LoadThePhoto());
}

rt::Routine WC_P2S::LoadThePhoto() {
    _LoadingPhotoBack->SetActive(true);
    _QPicture->node().SetActive(false);
    GameOverlay::Show(kShowBackHome);
    const std::string name = PictureOf(_PROGRESS_Stage);
    AppNet* net = AppNet::Get();
    std::shared_ptr<rt::PictureTask> picture;
    if (net) {
        auto address = std::make_shared<rt::Task<std::string>>(
            net->Storage().GetDownloadUrl(theStorage, name));
        co_await rt::WaitFor(address);
        // A cancelled request ends the routine quietly, with no error dialog; the same goes for
        // the picture's bytes below.
        if (address->IsCancelled()) co_return;
        if (address->IsSucceeded()) {
            auto body = std::make_shared<rt::Task<std::vector<std::uint8_t>>>(
                net->Http().GetBytes(address->Result(), {.maxBytes = rt::body_limit::kPhoto}));
            co_await rt::WaitFor(body);
            if (body->IsCancelled()) co_return;
            if (body->IsSucceeded()) {
                const std::vector<std::uint8_t>& bytes = body->Result();
                picture = rt::PictureDecoder::Decode(
                    std::vector<unsigned char>(bytes.begin(), bytes.end()), name);
                co_await rt::WaitFor(picture);
            } else {
                rt::LogWarning("picture to song: " + name + ": " + body->Error());
            }
        } else {
            rt::LogWarning("picture to song: no address for " + name + ": " + address->Error());
        }
    }
    // One test for each way to fail: no AppNet, no address, no bytes or a picture that does not
    // decode.
    if (!picture || !picture->IsSucceeded()) {
        // The board stays unbuilt until a try again brings the picture.
        AletDownloadError();
        co_return;
    }
    const rt::Sprite sprite = MyUtilities::SpriteFromATexture2D(picture->Result());
    for (rt::Image* image : {_QPicture, _DonePicture}) {
        if (!image) continue;
        image->SetSprite(sprite);
        image->color = rt::Color::White();
    }
    _QPicture->node().SetActive(true);
    _LoadingPhotoBack->SetActive(false);
    BuildThePlayArea();
}

void WC_P2S::BuildThePlayArea() {
    const int song = _LIB_Stages[static_cast<size_t>(_PROGRESS_Stage)];
    // An index past the end of the song list gives an empty title, which ends in the error dialog
    // below instead of a board with nothing to spell.
    const std::string title = song < static_cast<int>(MyConstant::_LIBofSONG.size())
                                  ? MyConstant::_LIBofSONG[size_t(song)]
                                  : "";
    if (title.empty()) {
        rt::LogWarning("picture to song: stage " + std::to_string(_PROGRESS_Stage) +
                       " names no song (" + std::to_string(song) + ")");
        AletDownloadError();
        return;
    }
    // Clears any earlier clip, so the completion cannot play the song of another load.
    mPlayer->Stop();
    mPlayer->SetClip(nullptr);
    if (!SongsFromWeb()) {
        OpenTheBoard(title, MyUtilities::ASongFromResource(song));
        return;
    }
    // From a web root the board waits for the song the completion plays.
    WaitForSong([song] { return DecodeSong(song); }, kShowBackHome, nullptr,
                [this, title](std::shared_ptr<rt::AudioClip> clip) {
                    // The song may arrive late; a board already open or completed is left as it
                    // is.
                    if (!playing_ && !completed_) OpenTheBoard(title, std::move(clip));
                });
}

// playing_ is set last, when the clip, the letters and the completion title are in place. song may
// be null, which the completion allows for.
void WC_P2S::OpenTheBoard(const std::string& title, std::shared_ptr<rt::AudioClip> song) {
    mPlayer->SetClip(std::move(song));
    _Board->BuildThePlayArea(title);
    _TxtSongDone->SetText(title);
    playing_ = true;
    GameOverlay::Show(kShowBackHome);
}

void WC_P2S::AletDownloadError() {
    _LoadingPhotoBack->SetActive(false);
    AskTryAgainOrQuit([this](int button) { ErrorWhenDownload(button); });
}

void WC_P2S::ErrorWhenDownload(int buttonIndex) {
    // Button 0 tries again; any other answer goes home.
    if (buttonIndex == 0) {
        if (photo_) StopRoutine(photo_);
        photo_ = StartRoutine(LoadThePhoto());
    } else {
        MyUtilities::BackToHome();
    }
}

void WC_P2S::OnWrongSpelling() {
    if (!playing_) return;
    GameOverlay::PlaySoundWrong1();
    CostALife();
}

void WC_P2S::TheChallengeCompleted() {
    // Cleared before anything else, so further calls from the board do nothing.
    playing_ = false;
    completed_ = true;
    // Saved first, so a kill during the completion loses nothing.
    const bool saved =
        RecordChallengeWon() && MyUtilities::UpdateSaveInt(_PROGRESS_SaveKey, _PROGRESS_Stage + 1);
    // The stage is written only if the win was recorded, since && stops at the first failure;
    // either failure is reported here.
    if (!saved) MyUtilities::TellSaveFailed();
    // After the last stage, 27, the saved value is 28 while this becomes 0; InitThings maps the
    // saved 28 to 0 in the same way.
    _PROGRESS_Stage = StageToPlay(_PROGRESS_Stage + 1);
    _Board->SetSlotsTappable(false);
    AllContainerToHide();
    GameOverlay::HideAll();
    _Completion->SetActive(true);
    GameOverlay::PlaySoundApplause();
    GameOverlay::ShowTheInterstitial();
    // Without a clip the panel simply appears with no music.
    if (mPlayer->Clip()) {
        mPlayer->Stop();
        mPlayer->SetTime(0);
        mPlayer->Play();
    }
}

void WC_P2S::ClickGoHome() {
    mPlayer->Stop();
    MyUtilities::BackToHome();
}

/*
 * Keeps a round's photo sequence to one at a time and deals with a photo that fails to load. A
 * failed FetchRoundPhoto raises a dialog, and its answer reaches ErrorWhenDownload, which goes
 * home or calls LoadThePhoto again.
 */
#include "games/multi/MultiPhotoGame.h"

#include "app/NodeRef.h"
#include "app/PlatformCalls.h"
#include "core/MyUtilities.h"
#include "games/frame/GameSceneKit.h"
#include "games/puzzle/PuzzlePhoto.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"

void MultiPhotoGame::RunPhotoSequence(rt::Routine sequence) {
    if (photoSequence_) StopRoutine(photoSequence_);
    // A sequence stopped in the middle of a fetch never reaches the line that clears loading_, so
    // it is cleared here, before the new sequence can set it again.
    loading_ = false;
    photoSequence_ = StartPlayRoutine(std::move(sequence));
}

void MultiPhotoGame::StopPhotoSequence() {
    if (photoSequence_) StopRoutine(photoSequence_);
    photoSequence_ = {};
    loading_ = false;
    ++dialogSerial_;
}

rt::Routine MultiPhotoGame::FetchRoundPhoto(std::string name, std::shared_ptr<PuzzlePhoto> out) {
    loading_ = true;
    co_await FetchContentPhoto(theStorage, name + fNameSuffix, out);
    loading_ = false;
    if (!out->ok) AletDownloadError();
}

void MultiPhotoGame::AletDownloadError() {
    // The answer can come after the scene's node is gone, so the callback looks the game up again
    // through the NodeRef instead of capturing this.
    NodeRef ref(&node());
    // Each dialog takes a new serial. If this one gets 5 and StopPhotoSequence moves the count to
    // 6, a late answer no longer matches and is dropped, Quit included.
    const std::uint64_t serial = ++dialogSerial_;
    platform_calls::ShowAlert(kAlertTitle, kAlertMessage, {kAlertRetry, kAlertQuit},
                              [ref, serial](int button) {
                                  rt::Node* n = ref.Get();
                                  auto* game = n ? n->Get<MultiPhotoGame>() : nullptr;
                                  if (game && game->dialogSerial_ == serial)
                                      game->ErrorWhenDownload(button);
                              });
}

void MultiPhotoGame::ErrorWhenDownload(int buttonIndex) {
    if (buttonIndex == 1) {
        ClickHome();
        return;
    }
    // Only the round that failed is loaded again, never one of a game left meanwhile.
    if (buttonIndex == 0 && Playing() && !Won()) LoadThePhoto();
}

void MultiPhotoGame::ShowContentError(const std::string& why) {
    rt::LogWarning(why);
    platform_calls::ShowAlert(MyUtilities::TranslatedString("Common/Error"),
                              gamekit::GameText("App/StageUnreadable") + "\n" + why,
                              {MyUtilities::TranslatedString("App/Home")},
                              [](int) { MyUtilities::BackToHome(); });
}

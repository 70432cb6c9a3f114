#pragma once
// The two-player games played on photos of the content bucket: the folder and file suffix of
// their photos, the photo sequence of a round (one at a time; a new game stops it) and the
// connection dialog of a photo that could not be loaded: try again, or leave for home.
#include <cstdint>
#include <memory>
#include <string>

#include "games/multi/MultiGame.h"
#include "runtime/routine/Routine.h"

struct PuzzlePhoto;

class MultiPhotoGame : public MultiGame {
  public:
    // The dialog's texts are fixed, in English.
    static inline const std::string kAlertTitle = "Connection error";
    static inline const std::string kAlertMessage =
        "This game require internet connection to load photo. Please check then try again";
    static inline const std::string kAlertRetry = "Try again";
    static inline const std::string kAlertQuit = "Quit";

    std::string theStorage;  // the photos' folder of the content bucket
    std::string fNameSuffix = ".jpg";

    // The connection dialog; its answer goes to ErrorWhenDownload.
    void AletDownloadError();
    // 0: the photo of this round is loaded again; 1: home.
    void ErrorWhenDownload(int buttonIndex);
    // The photo of the round is being fetched.
    bool LoadingPhoto() const { return loading_; }

  protected:
    explicit MultiPhotoGame(std::string folder) : theStorage(std::move(folder)) {}

    // Starts (or starts again) loading the round's photo.
    virtual void LoadThePhoto() = 0;
    // Runs the round's photo sequence; one still running stops first.
    void RunPhotoSequence(rt::Routine sequence);
    // Stops it (a new game); a dialog still open then retries nothing.
    void StopPhotoSequence();
    // The game's photo list cannot be played: says why and offers the way home.
    void ShowContentError(const std::string& why);
    // Fetches name + fNameSuffix from theStorage into out; while it runs LoadingPhoto() holds.
    // A failure raises the connection dialog (out->ok stays false).
    rt::Routine FetchRoundPhoto(std::string name, std::shared_ptr<PuzzlePhoto> out);

  private:
    rt::RoutineId photoSequence_;
    bool loading_ = false;
    std::uint64_t dialogSerial_ = 0;  // a dialog answered after a new game retries nothing
};

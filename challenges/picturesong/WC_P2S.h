#pragma once
// Picture to song: each stage shows a picture that hints at a song's title, which the player
// spells on the letter board. A wrong full spelling costs a life; the right one completes the
// day's challenge, moves on to the next of the 28 stages and plays the song.
#include <array>
#include <memory>
#include <string>

#include "challenges/ChallengeGame.h"
#include "runtime/routine/Routine.h"

namespace rt {
class AudioClip;
class AudioPlayer;
class Image;
class Node;
class Text;
class Texture;
}  // namespace rt

class LetterBoard;

// What the P2S scene's builder hands its controller.
struct P2SSceneData : virtual ChallengeSceneData {
    Handed<rt::Node> _LoadingPhotoBack{this, "_LoadingPhotoBack"};
    Handed<rt::Text> _TxtPreWeekday{this, "_TxtPreWeekday"};
    Handed<rt::Text> _TxtSongDone{this, "_TxtSongDone"};  // the title on the completion panel
    Handed<rt::Image> _QPicture{this, "_QPicture"};
    // the stage's picture on the completion panel
    Handed<rt::Image> _DonePicture{this, "_DonePicture"};
    Handed<LetterBoard> _Board{this, "_Board"};  // _CTNPlayArea with its lines, tiles and pools
    Handed<rt::AudioPlayer> mPlayer{this, "mPlayer"};
};

class WC_P2S : public ChallengeGame, public P2SSceneData {
  public:
    // Song index of each stage, stage 0 first; the picture of a stage is "ps" + index + ".jpg".
    static constexpr std::array<int, 28> _LIB_Stages = {12,  43, 77, 16, 47, 59, 73,  65, 75, 39,
                                                        105, 4,  99, 45, 98, 29, 35,  71, 90, 96,
                                                        40,  58, 86, 91, 69, 93, 106, 85};
    static inline const std::string _PROGRESS_SaveKey = "WC_P2S_Progress";
    static inline const std::string theStorage = "VYRGame/Pic2Song";

    // --- state -----------------------------------------------------------------------------
    int _PROGRESS_Stage = 0;

    WC_P2S();

    // The stage for a saved position: 28 or more (or below 0) starts the table over.
    static int StageToPlay(int saved);
    static std::string PictureOf(int stage);

    void LetLoadNextStage();
    void AletDownloadError();
    void ErrorWhenDownload(int buttonIndex);
    void TheChallengeCompleted();
    void ClickGoHome();
    void AllContainerToHide() override;

    // The board takes letters (between the picture's arrival and the completion).
    bool IsPlaying() const { return playing_; }
    bool Completed() const { return completed_; }

  protected:
    void InitThings() override;
    void Ready() override;

  private:
    rt::Routine LoadThePhoto();
    void BuildThePlayArea();
    void OpenTheBoard(const std::string& title, std::shared_ptr<rt::AudioClip> song);
    void OnWrongSpelling();

    bool playing_ = false;
    bool completed_ = false;
    rt::RoutineId photo_;
};

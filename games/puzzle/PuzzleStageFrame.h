#pragma once
// The puzzle games' part of the game frame: the stage check against the saved progress after
// the set-up, the two-step photo fetch with its failure dialog, help bought with coins and the
// saving of a completed stage. A game derives from it and adds its own stage.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "games/frame/GameFrame.h"
#include "games/puzzle/LevelEntry.h"
#include "runtime/routine/Routine.h"

namespace rt {
class Image;
class Node;
class Text;
class Texture;
}  // namespace rt

struct PuzzlePhoto;

// What differs between the puzzle games in the frame itself.
struct PuzzleFrameDef {
    bool usesLives = true;        // mistakes cost lives; with none left the lives dialog opens
    bool waitsExtraFrame = true;  // one more frame to settle after the set-up
};

// What every puzzle game's builder hands its controller.
struct PuzzleSceneData : virtual FrameSceneData {
    Handed<rt::Node> _PlayUI{this, "_PlayUI"};
    Handed<rt::Node> _CTNCompletion{this, "_CTNCompletion"};
    Handed<rt::Text> txtBonusCoin{this, "txtBonusCoin"};
    // the stage to come, on the pre-stage panel
    Handed<rt::Text> _TxtPregameLevel{this, "_TxtPregameLevel"};
};

class PuzzleStageFrame : public GameFrame, public virtual PuzzleSceneData {
  public:
    ~PuzzleStageFrame() override;

    // --- state ---------------------------------------------------------------------------
    int _STAGE = 0;
    std::string _ProgressSaveKey;
    std::string theStorage;  // the game's folder of the content bucket

    int GameID() const { return gameId_; }

    void Awake() override;

    void CheckCurrentStage(bool andLoadNextLevel);
    virtual void LoadANewLevel() = 0;
    // The game's own containers and every element of the overlay.
    void AllContainerToHide() override;
    void AletDownloadError();
    void ErrorWhenDownload(int buttonIndex);
    // Whether a stage that cannot be played was reported (the player is sent home).
    bool StageErrorShown() const { return stageErrorShown_; }
    // Authoring aid of development builds: opens the stage without touching the progress, or
    // the no-more-level dialog for a stage beyond the list. Nothing in other builds.
    void OpenTestStage(int stage);

  protected:
    // The photos' folder is the catalogue row's content folder.
    explicit PuzzleStageFrame(int gameId, PuzzleFrameDef def = {});
    // A folder of its own instead of the row's.
    PuzzleStageFrame(int gameId, std::string folder, PuzzleFrameDef def = {});

    virtual int StageCount() const = 0;
    bool UsesLives() const { return def_.usesLives; }
    bool WaitsExtraFrame() const { return def_.waitsExtraFrame; }
    // After the set-up (the game's InitThings: level list, pools, labels): the stage check.
    void Ready() override;
    // The try-again answer of the failure dialog.
    virtual void RestartPhotoDownload() = 0;
    virtual void BoughtHelp() {}

    // A level list that could not be read at all: every stage check reports it.
    void SetLevelListError(std::string why) { levelListError_ = std::move(why); }
    // Tells the player the stage cannot be played and offers the way home.
    void ShowStageError(const std::string& why);
    // Pays the price with confirmation, then BoughtHelp (at once and free in development).
    void BuyHelp(int price, const std::string& helpTerm);
    // One more stage completed and the coins it pays, saved together at once (before any
    // advert, so a kill meanwhile loses neither). False when the store refused it: the stage
    // stays as stored, and the player is told and taken home.
    bool SaveCompletedStageWithBonus();
    static constexpr int kCompletionBonus = 5;
    // Asks for the download address of the file in theStorage, GETs it and decodes it.
    rt::Routine FetchPhoto(std::string fileName, std::shared_ptr<PuzzlePhoto> out);

    // The stage's data into out, true; or the stage error shown for a line that cannot be read.
    template <class T>
    bool TakeStage(const LevelEntry<T>& entry, T& out) {
        if (!entry.Ok()) {
            ShowStageError(entry.error);
            return false;
        }
        out = *entry.stage;
        return true;
    }
    // A level list of the built-in tables; empty, with the level list error set, when it cannot
    // be read. A list whose stage count differs from the home menu's is reported.
    std::optional<std::string> ReadLevelText(const std::string& file);
    void CheckStageCount(const std::string& file, int count) const;
    // The headers of a stage being played: back home, lives (where mistakes cost them), coins.
    void ShowStageHeaders() const;
    // Starts the stage's photo sequence; one still running stops first.
    void RunPhotoSequence(rt::Routine sequence);
    // After FetchPhoto: the picture in image and the loading cover hidden, true; or the right
    // dialog for the failure (stage error for a bad name, try again or quit otherwise), false.
    bool TakePhoto(const PuzzlePhoto& photo, rt::Image* image, rt::Node* cover);
    // The whole texture in image, in its own colours (nothing when either is missing).
    static void ShowPicture(rt::Image* image, const std::shared_ptr<rt::Texture>& texture);
    // "+5" and the completion panel shown (the bonus was saved with the stage).
    void ShowCompletionPanel();

    // Opens a link of a level list; "{SITE}" at its start stands for the fan site's address.
    static void OpenStageLink(const std::string& link);

    // Changes at every stage start, so that an answer meant for an earlier stage is known.
    std::uint64_t StageSerial() const { return stageSerial_; }
    void NextStageSerial() { ++stageSerial_; }

    PuzzleFrameDef def_;

  private:
    rt::Routine RunStageEntry();
    int gameId_;
    std::string levelListError_;
    bool stageErrorShown_ = false;
    std::uint64_t stageSerial_ = 0;
    rt::RoutineId photoSequence_;
};

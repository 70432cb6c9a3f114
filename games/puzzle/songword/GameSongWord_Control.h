#pragma once
// Puzzle game 2, song word: each stage names a song of the library; the player spells its title
// on the letter board. A wrong full spelling costs a life; the right one completes the stage
// and plays the song. Coins buy hearing the song or removing the decoy letters.
#include <array>
#include <memory>
#include <string>

#include "games/puzzle/PuzzleHelpPair.h"
#include "games/puzzle/PuzzleStageFrame.h"

namespace rt {
class AudioClip;
class AudioPlayer;
class Node;
class Text;
}  // namespace rt

class LetterBoard;

// What the SongWord scene's builder hands its controller.
struct SongWordSceneData : virtual PuzzleSceneData {
    Handed<LetterBoard> _Board{this, "_Board"};  // _CTNPlayArea with its lines, tiles and pools
    Handed<rt::Text> _TxtStageCounter{this, "_TxtStageCounter"};
    Handed<rt::Node> _CTNHelp{this, "_CTNHelp"};
    Handed<rt::Text> _VALPriceSong{this, "_VALPriceSong"};
    Handed<rt::Text> _VALPriceRemove{this, "_VALPriceRemove"};
    rt::AudioPlayer* mPlayer = nullptr;
    PuzzleHelpPair help;
    // Authoring aid, shown in development builds: a stage number typed with the digit keys
    // (backspace takes one back) and the button that opens that stage.
    Handed<rt::Node> _CTNTestMap{this, "_CTNTestMap"};
    Handed<rt::Text> eipNumber{this, "eipNumber"};
};

class GameSongWord_Control : public PuzzleStageFrame, public SongWordSceneData {
  public:
    static constexpr int kGameId = 2;
    // Song index of each stage, stage 0 first.
    static constexpr std::array<int, 80> _LIB_Stage = {
        50,  23, 12, 7,  43, 51, 10,  77, 16, 47, 54, 6,   57, 59, 65, 70, 75, 76,  88,  73,
        102, 87, 39, 49, 41, 46, 105, 31, 13, 48, 4,  18,  55, 22, 42, 44, 45, 64,  68,  78,
        95,  98, 99, 15, 29, 35, 67,  71, 90, 94, 96, 103, 32, 40, 58, 66, 86, 91,  104, 9,
        11,  30, 52, 53, 72, 74, 101, 14, 28, 37, 38, 97,  24, 17, 69, 2,  93, 106, 85,  27};
    static constexpr float kSongSeconds = 3;

    GameSongWord_Control();
    ~GameSongWord_Control() override;

    // --- state ---------------------------------------------------------------------------
    bool boughtRemove = false;
    bool boutSong = false;
    int _PricePlaySong = 40;
    int _PriceRemove = 20;

    void Awake() override;

    void LoadANewLevel() override;
    void OnWrongSpelling();
    rt::Routine RunCompletion();
    void ClickOnShowHelp() { help.Toggle(); }
    void ClickHelpPlaySong();
    void BoughtSongSuccesfully();
    void ClickHelpRemove();
    void BoughtRemoveSuccesfully();
    // Opens the stage typed in eipNumber (development builds).
    void OnLoadTestMap();
    void Update() override;

    // The board takes letters (between the stage start and its completion).
    bool IsPlaying() const { return playing_; }

  protected:
    int StageCount() const override { return int(_LIB_Stage.size()); }
    void InitThings() override;
    // No photo: nothing to fetch again.
    void RestartPhotoDownload() override {}

  private:
    // The board of the stage's title, with the stage's song ready for the help and the end.
    void OpenStage(const std::string& title, std::shared_ptr<rt::AudioClip> song);

    bool playing_ = false;
};

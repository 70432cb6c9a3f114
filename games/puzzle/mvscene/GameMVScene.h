#pragma once
// Puzzle game 4, MV scene: a still from a music video under a grid of blocks. The player taps
// away three blocks, then names the video among the options; each wrong pick costs a life, the
// right one completes the stage.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "games/puzzle/MvLevelList.h"
#include "games/puzzle/PuzzleStageFrame.h"
#include "runtime/core/Math.h"
#include "runtime/render/Texture.h"

namespace rt {
class Image;
class Node;
class Text;
}  // namespace rt

class QuizOptions;

// What the music-video scene's builder hands its controller.
struct MVSceneData : virtual PuzzleSceneData {
    Handed<rt::Node> _CTNQuiz{this, "_CTNQuiz"};
    Handed<rt::Node> _LoadingPhotoBack{this, "_LoadingPhotoBack"};
    Handed<QuizOptions> _AnswerOptions{this, "_AnswerOptions"};
    Handed<rt::Node> mvContainer{this, "mvContainer"};
    std::array<rt::Vec2, 2> _yPOSI{};  // [0] while picking blocks, [1] while answering
    std::vector<rt::Node*> _BlockPool;
    Handed<rt::Text> _TxtLevelInfo{this, "_TxtLevelInfo"};
    Handed<rt::Image> _Photo{this, "_Photo"};
    Handed<rt::Image> _CPLPhoto{this, "_CPLPhoto"};
};

class GameMVScene : public PuzzleStageFrame, public MVSceneData {
  public:
    static constexpr int kGameId = 4;
    static constexpr float kMoveSeconds = 1;

    GameMVScene();
    ~GameMVScene() override;

    // --- state ---------------------------------------------------------------------------
    int openCOUNT = 0;
    int _AmountOfRemoveable = 3;
    std::vector<std::string> _All_MV_Names;
    std::string libSplit = MvLevelList::libSplit;

    void LoadANewLevel() override;
    rt::Routine LoadThePhoto();
    void ShowBlocksForPicking();
    void ChangeBlockClickAble(bool toAble);
    void PickABlock(rt::Node& tBL);
    rt::Routine RunShowTheQuiz();
    void UserAnswer(bool aCorrect);
    rt::Routine CallComplete();
    bool ANewMVName(const std::string& mName) const;

    // The options are up and answers count.
    bool IsAnswering() const { return answering_; }
    const MvStage& Stage() const { return stage_; }
    const LevelList<MvStage>& Levels() const { return levels_; }

  protected:
    int StageCount() const override { return levels_.StageCount(); }
    void InitThings() override;
    void RestartPhotoDownload() override;

  private:
    void StartPhotoDownload();

    LevelList<MvStage> levels_;
    MvStage stage_;
    std::shared_ptr<rt::Texture> picture_;
    bool answering_ = false;
};

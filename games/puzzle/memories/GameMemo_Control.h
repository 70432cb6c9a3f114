#pragma once
// Puzzle game 3, memories: a photo shown for 15 seconds (or until skipped), then questions about
// it with four answers each. A right answer to the third question of a series completes the
// stage; a second wrong answer in a series shows the photo again for a new series. Every wrong
// answer costs a life. The questions come in the player's language.
#include <memory>
#include <string>
#include <vector>

#include "games/puzzle/MemoLevelList.h"
#include "games/puzzle/PuzzleStageFrame.h"
#include "runtime/render/Texture.h"

namespace rt {
class Image;
class Node;
class Text;
}  // namespace rt

class QuizOptions;
class TimerControl;

// What the Memories scene's builder hands its controller.
struct MemoriesSceneData : virtual PuzzleSceneData {
    Handed<rt::Node> _CTNWatch{this, "_CTNWatch"};
    Handed<rt::Node> _CTNQuiz{this, "_CTNQuiz"};
    Handed<rt::Node> _CountdownGroup{this, "_CountdownGroup"};
    Handed<rt::Node> _LoadingPhotoBack{this, "_LoadingPhotoBack"};
    Handed<TimerControl> _TIMER{this, "_TIMER"};
    Handed<QuizOptions> _AnswerOptions{this, "_AnswerOptions"};
    Handed<rt::Image> _Photo{this, "_Photo"};
    Handed<rt::Text> _TxtQuestion{this, "_TxtQuestion"};
    Handed<rt::Text> _TxtLevel{this, "_TxtLevel"};
    Handed<rt::Text> txtInfoAboutThePhoto{this, "txtInfoAboutThePhoto"};
    Handed<rt::Image> _CPLPhoto{this, "_CPLPhoto"};
};

class GameMemo_Control : public PuzzleStageFrame, public MemoriesSceneData {
  public:
    static constexpr int kGameId = 3;

    GameMemo_Control();
    ~GameMemo_Control() override;

    // --- state ---------------------------------------------------------------------------
    int wrongAnsweredCount = 0;
    int questionCount = 0;
    int requiredQuestion = 3;
    std::vector<int> rdQuestionArray{0, 1, 2, 3, 4};
    float timeToWatch = 15;
    std::string fNamePrefix = "MM";
    std::string libSplit = MemoLevelList::libSplit;
    int myLang = 0;

    void Awake() override;

    void LoadANewLevel() override;
    rt::Routine LoadThePhoto();
    void WatchingPhase();
    void ClickSkipWatching();
    void onTimeUp();
    void MakeANewQuestion();
    void UserAnswer(bool aCorrect);
    rt::Routine CallComplete();
    void ClickYoutube();

    // The photo is in and the questions may start (watching or answering).
    bool IsArmed() const { return armed_; }
    bool IsWatching() const { return watching_; }
    // The entry of the question on screen.
    const MemoEntry* CurrentEntry() const;
    const MemoLevelList& Levels() const { return levels_; }

  protected:
    int StageCount() const override { return levels_.StageCount(); }
    void InitThings() override;
    void RestartPhotoDownload() override;

  private:
    void StartPhotoDownload();

    MemoLevelList levels_;
    MemoStage stage_;
    std::shared_ptr<rt::Texture> picture_;
    int asked_ = -1;  // index into stage_.entries of the question on screen
    bool armed_ = false;
    bool watching_ = false;
};

#pragma once
// Puzzle game 1, member window: a photo of one member seen through a small turned window;
// the player names the member among the seven. A wrong pick costs a life and greys that member
// out; the right one opens the window onto the whole photo. Coins widen the window or remove
// a wrong member.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "games/puzzle/EnlLevelList.h"
#include "games/puzzle/PuzzleHelpPair.h"
#include "games/puzzle/PuzzleStageFrame.h"
#include "runtime/render/Texture.h"

namespace rt {
class Image;
class Node;
class Text;
}  // namespace rt

// What the MemberWindow scene's builder hands its controller.
struct MemberWindowSceneData : virtual PuzzleSceneData {
    static constexpr int kMembers = 7;
    Handed<rt::Node> _CTNHelp{this, "_CTNHelp"};
    Handed<rt::Node> _CTNQuiz{this, "_CTNQuiz"};
    Handed<rt::Node> _LoadingBack{this, "_LoadingBack"};
    std::array<rt::Node*, kMembers> _AnswerOptions{};
    Handed<rt::Image> _Photos{this, "_Photos"};
    Handed<rt::Node> _WindowRect{this, "_WindowRect"};
    // the window's outline, drawn over the covered area
    Handed<rt::Node> _WindowFrame{this, "_WindowFrame"};
    Handed<rt::Node> _PContainerRect{this, "_PContainerRect"};
    Handed<rt::Text> _TxtLevel{this, "_TxtLevel"};
    Handed<rt::Text> _VALPriceWiden{this, "_VALPriceWiden"};
    Handed<rt::Text> _VALPriceRemove{this, "_VALPriceRemove"};
    Handed<rt::Image> _CPLPhoto{this, "_CPLPhoto"};  // the whole photo on the completion panel
    PuzzleHelpPair help;
};

class GameENL : public PuzzleStageFrame, public MemberWindowSceneData {
  public:
    static constexpr int kGameId = 1;
    static constexpr float kWidenFactor = 1.5f;
    static constexpr float kWidenSeconds = 1;
    static constexpr float kOpenSeconds = 1;
    static constexpr float kOffAlpha = 0.2f;

    GameENL();
    ~GameENL() override;

    // --- state ---------------------------------------------------------------------------
    float _EditedWidth = EnlLevelList::kAuthoringWidth;
    int _CorrectChoice = -1;
    std::vector<std::string> mapInfo;  // the stage line split at "_"
    bool canAnswer = false;
    int _PriceWidenFrame = 35;
    int _PriceRemove = 15;
    std::vector<std::string> _Mems;

    void Awake() override;
    void LateUpdate() override;

    void LoadANewLevel() override;
    rt::Routine LoadThePhoto();
    void ShowTheWindow();
    void UserAnswer(int aID);
    void TurnAnAnswer(int aID, bool toOn);
    bool IsAnswerOn(int aID) const;
    rt::Routine RunCompletion();
    void ClickOnShowHelp() { help.Toggle(); }
    void ClickHelpWiden();
    void BoughtWidenSuccesfully();
    void ClickHelpRemove();
    void BoughtRemoveSuccesfully();

    // The window's size once its running widening has finished.
    rt::Vec2 WindowTargetSize() const { return windowTarget_; }
    // Whether the window already shows every corner of the photo.
    bool WindowShowsWholePhoto() const;
    const LevelList<EnlStage>& Levels() const { return levels_; }

  protected:
    int StageCount() const override { return levels_.StageCount(); }
    void InitThings() override;
    void RestartPhotoDownload() override;

  private:
    void StartPhotoDownload();

    LevelList<EnlStage> levels_;
    EnlStage stage_;
    std::shared_ptr<rt::Texture> picture_;
    rt::Vec2 windowTarget_;
};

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

class GameENL : public PuzzleStageFrame {
  public:
    static constexpr int kGameId = 1;
    static constexpr int kMembers = 7;
    static constexpr float kWidenFactor = 1.5f;
    static constexpr float kWidenSeconds = 1;
    static constexpr float kOpenSeconds = 1;
    static constexpr float kOffAlpha = 0.2f;

    GameENL();
    ~GameENL() override;

    // --- scene data ----------------------------------------------------------------------
    rt::Node* _CTNHelp = nullptr;
    rt::Node* _CTNQuiz = nullptr;
    rt::Node* _LoadingBack = nullptr;
    std::array<rt::Node*, kMembers> _AnswerOptions{};
    rt::Image* _Photos = nullptr;
    rt::Node* _WindowRect = nullptr;
    rt::Node* _WindowFrame = nullptr;  // the window's outline, drawn over the covered area
    rt::Node* _PContainerRect = nullptr;
    rt::Text* _TxtLevel = nullptr;
    rt::Text* _VALPriceWiden = nullptr;
    rt::Text* _VALPriceRemove = nullptr;
    rt::Image* _CPLPhoto = nullptr;  // the whole photo on the completion panel
    PuzzleHelpPair help;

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

  protected:
    void NeedSceneData(SceneDataCheck& check) const override {
        PuzzleStageFrame::NeedSceneData(check);
        check.Need("_CTNHelp", _CTNHelp);
        check.Need("_CTNQuiz", _CTNQuiz);
        check.Need("_LoadingBack", _LoadingBack);
        check.Need("_Photos", _Photos);
        check.Need("_TxtLevel", _TxtLevel);
        check.Need("_VALPriceRemove", _VALPriceRemove);
        check.Need("_VALPriceWiden", _VALPriceWiden);
        check.Need("_WindowFrame", _WindowFrame);
    }
};

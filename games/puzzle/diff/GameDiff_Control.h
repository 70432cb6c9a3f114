#pragma once
// Puzzle game 0: two versions of one photo, one above the other, differ in three places. A
// tap on a difference marks it on both photos; a tap anywhere else on a photo costs a life;
// three found complete the stage. Coins reveal a difference. Each stage shows an information
// text about the photo, machine-translated when the player's language is not English.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/puzzle/DiffLevelList.h"
#include "games/puzzle/PuzzleStageFrame.h"
#include "runtime/render/Texture.h"

namespace rt {
class Button;
class Image;
class Node;
class Text;
class Translator;
}  // namespace rt

class AppTranslator;

// What the Diff scene's builder hands its controller.
struct DiffSceneData : virtual PuzzleSceneData {
    std::vector<rt::Node*> _IndicatorFound;
    std::array<rt::Node*, 2> _LoadingBack{};
    std::array<rt::Image*, 2> _Photos{};
    std::array<rt::Node*, 3> _PSpot0{}, _PSpot1{};
    std::array<std::array<rt::Node*, 3>, 2> _Spots{};
    Handed<rt::Text> _LevelCounter{this, "_LevelCounter"};
    Handed<rt::Node> _PContainerRect{this, "_PContainerRect"};
    Handed<rt::Text> txtInfoAboutThePhoto{this, "txtInfoAboutThePhoto"};
    Handed<rt::Image> _CPLPhoto{this, "_CPLPhoto"};
    Handed<rt::Node> _BTNHelp{this, "_BTNHelp"};
};

class GameDiff_Control : public PuzzleStageFrame, public DiffSceneData {
  public:
    static constexpr int kGameId = 0;
    static constexpr int _PriceOfHelping = 40;

    GameDiff_Control();
    ~GameDiff_Control() override;

    // --- state ---------------------------------------------------------------------------
    int foundCount = 0;
    // The stage being played is the frame's _STAGE.
    std::vector<std::string> mapInfo;  // the stage line split at "_LVL_"
    int myLang = 0;

    void LoadANewLevel() override;
    rt::Routine LoadThePhoto();
    void ArrangeSpots();
    void OnTranslationReady(const std::string& _TLString, const std::string& errorMsg);
    void Spotted(int sOrder);
    rt::Routine CallComplete();
    void ClickYoutube();
    void ClickNextLevel() { CheckCurrentStage(true); }
    void WrongTap();
    void ClickHelp();
    void CheckTheFoundIndicators();
    void ChangeAllSpotsStatus(bool canClick, float alpha);

    // Both photos are in and the differences are placed: taps count.
    bool IsArmed() const { return armed_; }
    bool IsFound(int i) const { return i >= 0 && i < 3 && found_[size_t(i)]; }
    const LevelList<DiffStage>& Levels() const { return levels_; }

  protected:
    int StageCount() const override { return levels_.StageCount(); }
    void InitThings() override;
    void RestartPhotoDownload() override;
    void BoughtHelp() override;

  private:
    void StartPhotoDownload();
    void SetPhotosTappable(bool on);
    void AskForTranslation();

    LevelList<DiffStage> levels_;
    DiffStage stage_;
    std::array<std::shared_ptr<rt::Texture>, 2> pictures_;
    std::array<bool, 3> found_{};
    bool armed_ = false;
    rt::RoutineId photo_;
    std::unique_ptr<AppTranslator> service_;  // the app's (none: the text stays English)
    rt::Translator* translator_ = nullptr;
};

#pragma once
// Puzzle game 5, name tag: a group photo with some faces under covers and a tray of seven name
// tags. The player drags tags onto the covers and submits; all right completes the stage, any
// wrong shows how many were right and costs a life. Coins remove a decoy tag or tag a cover
// correctly.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "games/puzzle/PuzzleHelpPair.h"
#include "games/puzzle/PuzzleStageFrame.h"
#include "games/puzzle/TagLevelList.h"
#include "runtime/render/Texture.h"

namespace rt {
class Image;
class Node;
class Text;
}  // namespace rt

class GameTag_Cover;
class GameTag_Item;

// What the NameTag scene's builder hands its controller.
struct NameTagSceneData : virtual PuzzleSceneData {
    static constexpr int kTags = 7;
    Handed<rt::Node> _CTNItem{this, "_CTNItem"};
    Handed<rt::Node> _CTNConfirm{this, "_CTNConfirm"};
    Handed<rt::Node> _CTNFail{this, "_CTNFail"};
    Handed<rt::Node> _CTNHelp{this, "_CTNHelp"};
    Handed<rt::Node> _LoadingPhotoBack{this, "_LoadingPhotoBack"};
    std::vector<GameTag_Cover*> _CoverGroup;
    std::array<GameTag_Item*, kTags> _TagOBJs{};
    Handed<rt::Text> wrongInfo{this, "wrongInfo"};
    Handed<rt::Image> _Photo{this, "_Photo"};
    Handed<rt::Node> _PContainerRect{this, "_PContainerRect"};
    Handed<rt::Text> _TxtLevel{this, "_TxtLevel"};
    Handed<rt::Image> _CPLPhoto{this, "_CPLPhoto"};
    Handed<rt::Text> _VALPriceRemove{this, "_VALPriceRemove"};
    Handed<rt::Text> _VALPriceReveal{this, "_VALPriceReveal"};
    // authoring aid, shown in development builds
    Handed<rt::Node> _BTNNoteEditoring{this, "_BTNNoteEditoring"};
    PuzzleHelpPair help;
};

class GameTag_Control : public PuzzleStageFrame, public NameTagSceneData {
  public:
    static constexpr int kGameId = 5;

    GameTag_Control();
    ~GameTag_Control() override;

    // --- state ---------------------------------------------------------------------------
    int totalSecret = 0;
    float _EditedWidth = TagLevelList::kAuthoringWidth;
    int _PriceRemove = 20;
    int _PriceReveal = 40;
    std::array<rt::Vec2, kTags> _TagOriPositions{};
    static inline const std::string _NameOfCover = "COVER";
    int playPhase = -1;  // -1 loading, 0 tagging, 1 submit, 2 failed, 3 complete
    int _TestLevel = 0;  // authoring aid: the stage the test key (right Control) opens

    void Awake() override;

    void LoadANewLevel() override;
    rt::Routine LoadThePhoto();
    void ArrangeMap();
    void ResetAllTagObjects();
    void ChangePlayPhase(int pID);
    void OnMoreTagged();
    void OnRemoveTagged(int rID);
    void ClickSubmit();
    // The fail panel's retry: every tag back in the tray, every cover plain and tappable.
    void ClickRetry() { ResetAllTagObjects(); }
    rt::Routine CallComplete();
    void ClickOnShowHelp() { help.Toggle(); }
    void ClickHelpRemove(int bAmount);
    void BoughtRemoveSuccesfully();
    void ClickHelpReveal(int bAmount);
    void BoughtRevealSuccesfully();
    // Whether a shown cover hides member mID.
    bool ACorrectMember(int mID) const;
    void TagItToCorrect(int cID);
    // Authoring aid of development builds: the level line of the photo and the covers as they
    // are placed now, in authoring units, copied to the clipboard (and returned).
    std::string NoteEditoring();
    // The test key of development builds.
    void Update() override;

    // The first tag in the tray that names nobody under a cover, or -1.
    int FirstDecoy() const;
    // The first shown cover without its right tag, or -1.
    int FirstCoverToReveal() const;
    bool IsTagInTray(int j) const;
    const LevelList<TagStage>& Levels() const { return levels_; }

  protected:
    int StageCount() const override { return levels_.StageCount(); }
    void InitThings() override;
    void RestartPhotoDownload() override;

  private:
    void StartPhotoDownload();
    void ReturnTag(int code);
    bool CoverShown(int i) const;

    LevelList<TagStage> levels_;
    TagStage stage_;
    std::shared_ptr<rt::Texture> picture_;
    // Decoys bought away stay away when the tags go back to the tray for another try.
    std::array<bool, kTags> removed_{};
};

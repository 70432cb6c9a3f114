#pragma once
// Multi MV duel: both players see the same music-video still behind 5 x 3 blocks. In turn, a
// player removes one block, then passes or answers: the right name among four wins the game,
// a wrong one gives it to the other player. Player 0 has the first turn. When no block is left
// the turn holder must answer, so a game always ends.
//
// States: pre-game -> loading the still -> turns (remove, then pass or answer) -> won.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "games/multi/MultiPhotoGame.h"
#include "games/puzzle/MvLevelList.h"
#include "runtime/render/Texture.h"

class GameMultiMV_PLayer;

// What the MultiMV scene's builder hands its controller: the two players' panels.
struct MultiMVSceneData : virtual MultiSceneData {
    std::array<Handed<GameMultiMV_PLayer>, kPlayers> _PLAYERs{
        {{this, "_PLAYERs[0]"}, {this, "_PLAYERs[1]"}}};
};

class GameMultiMV_Control : public MultiPhotoGame, public MultiMVSceneData {
  public:
    static constexpr int kOptions = 4;

    GameMultiMV_Control();

    std::shared_ptr<rt::Texture> _LoadedMVSprite;
    std::string libSplit = MvLevelList::libSplit;
    std::string _LIB_Level;  // the level list's text
    std::vector<std::string> _Level_Information;
    std::vector<std::string> _All_MV_Names;

    // Loads a new still at once.
    void CallGameStart();
    bool ANewMVName(const std::string& mName) const;

    // From the panels: the turn holder removed block bid; passed; answered.
    void ABlockRemoved(int pid, int bid);
    void PassTheTurn(int pid);
    void AnAnswer(int pid, bool aCorrect);

    int TurnHolder() const { return turn_; }
    const MvStage& Stage() const { return stage_; }
    const LevelList<MvStage>& Levels() const { return levels_; }

  protected:
    void InitThings() override;
    // The players' panels are scene data too.
    void NeedSceneData(SceneDataCheck& check) const override {
        check.NeedPanels("_PLAYERs", _PLAYERs);
    }
    void ResetGame() override;
    void BeginPlay() override;
    void LoadThePhoto() override;

  private:
    rt::Routine RunLoadThePhoto();
    rt::Routine RunGridOff();
    void GiveTheTurn(int pid);

    LevelList<MvStage> levels_;
    std::vector<int> playable_;  // the lines that could be read
    MvStage stage_;
    int turn_ = -1;  // -1 until the still is in, and after the answer
};

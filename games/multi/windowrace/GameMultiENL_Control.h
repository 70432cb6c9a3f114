#pragma once
// Multi member-window race: each round both players see the same member's photo through a
// small window. The first to press the race button names the member among seven: right is a
// point for them, wrong a point for the other player; both then see the whole photo for two
// seconds. The first to as many points as a half has score marks wins. Photos come in a
// shuffled order of the list, reshuffled when a game outlasts it.
//
// States: pre-game -> round loading -> race open -> naming -> reveal (2 s) -> next round ... won.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "games/multi/MultiPhotoGame.h"
#include "games/puzzle/EnlLevelList.h"
#include "runtime/render/Texture.h"

class GameMultiENL_Player;

// What the MultiWindow scene's builder hands its controller: the two players' panels.
struct MultiWindowSceneData : virtual MultiSceneData {
    std::array<Handed<GameMultiENL_Player>, kPlayers> _PLAYERs{
        {{this, "_PLAYERs[0]"}, {this, "_PLAYERs[1]"}}};
};

class GameMultiENL_Control : public MultiPhotoGame, public MultiWindowSceneData {
  public:
    static constexpr float kRevealSeconds = 2;

    GameMultiENL_Control();

    int _RoundCount = 0;           // rounds loaded in this game
    std::vector<int> _RoundArray;  // a shuffled order of the readable lines
    std::shared_ptr<rt::Texture> _LoadedPhotoSprite;
    std::string _LIB_Level;
    std::vector<std::string> _Level_Information;
    std::vector<std::string> _Mems;

    // The next round (or this one again, after a failed photo).
    void ANewRound();
    // From the panels: a race press (true for the one that takes the round), a named member.
    bool ARacePress(int pid);
    void AnAnswer(int pid, bool itsCorrect);

    bool RaceOpen() const { return raceOpen_; }
    int Answerer() const { return answerer_; }
    const EnlStage& Stage() const { return stage_; }
    const LevelList<EnlStage>& Levels() const { return levels_; }
    int PointsToWin() const;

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
    rt::Routine RunPoint(int receiver);
    // The line of the current round; a new pass over the list reshuffles it first.
    int RoundLine();

    LevelList<EnlStage> levels_;
    EnlStage stage_;
    int shuffledPass_ = 0;  // the pass over _RoundArray that its order was drawn for
    int lastLine_ = -1;     // the line of the round before
    bool raceOpen_ = false;
    int answerer_ = -1;
};

#pragma once
// The odd-one-out challenge: a grid of one picture with one slightly different copy; five
// seconds to tap the odd one. Ten grids in a row, from 4 to 12 pictures, win the day's
// challenge; a wrong tap or the clock ends the attempt and costs a life.
#include <string>
#include <vector>

#include "challenges/ChallengeGame.h"
#include "challenges/ChallengePanels.h"
#include "runtime/render/Texture.h"
#include "runtime/routine/Routine.h"

class TimerControl;
namespace rt {
class GridLayout;
class Image;
class Text;
}  // namespace rt

// What the OddOne scene's builder hands its controller.
struct OddOneSceneData : virtual ChallengeSceneData {
    Handed<rt::GridLayout> _GRID{this, "_GRID"};
    // the right picture, marked, after a wrong tap
    Handed<rt::Node> hiLightWrong{this, "hiLightWrong"};
    Handed<TimerControl> _TIMER{this, "_TIMER"};
    std::vector<rt::Node*> _AllItems;  // picture buttons; button i calls UserPickAnItem(i)
    Handed<rt::Image> hiLightPicture{this, "hiLightPicture"};
};

class WC_OddOne : public ChallengeGame, public OddOneSceneData {
  public:
    static constexpr int totalQuestion = 10;
    float _DurationForAQuestion = 5;
    // Per grid: the count of pictures and the cell size, joined by "_".
    std::vector<std::string> _Stages_Stats = {"4_240", "4_240",  "6_180",  "6_180",  "9_180",
                                              "9_180", "12_180", "12_180", "12_180", "12_180"};
    // Entries 2k and 2k+1 are the two versions of pair k.
    std::vector<rt::Sprite> _AllSprite;
    std::vector<int> arrRandom;  // the order of the pairs, shuffled for every attempt
    int _CORRECTid = 0;
    int pProgress = 0;
    bool canClickAnswer = false;

    // Scene data.
    challengekit::PregameParts pregame;
    challengekit::CompletionParts completion;
    rt::Text* _TXTProgress = nullptr;

    void Awake() override;
    void AllContainerToHide() override;
    void MakeANewGame() override { CallNewGame(); }

    void CallNewGame();
    void ClickStartGame() { CreateNextQuestion(); }
    // The end panel's try again: a new attempt while a life is left.
    void ClickReplay();
    void CreateNextQuestion();
    void UserPickAnItem(int iID);
    void onTimeUp();
    void TheGameIsOver(bool uWin, bool wChoice);

    int Pairs() const { return int(_AllSprite.size() / 2); }
    // The pair of the current grid, and whether its version 2k is the odd picture.
    int CurrentPair() const { return currentPair_; }
    bool FirstVersionIsOdd() const { return firstIsOdd_; }
    // The version (0 or 1) of the current pair button i shows; -1 when it is hidden.
    int VersionShown(int i) const {
        return i >= 0 && i < int(versionShown_.size()) ? versionShown_[size_t(i)] : -1;
    }
    // "12_180" -> 12 pictures of 180 x 180; false for anything else.
    static bool ParseStage(const std::string& stats, int& pictures, int& cellSize);

  protected:
    void InitThings() override;
    void Ready() override;

  private:
    rt::Routine RunCheckAnswer(int uPicked);
    bool ContentUsable() const;
    void LoadPairs();

    int currentPair_ = -1;
    std::vector<int> versionShown_;
    bool firstIsOdd_ = false;
};

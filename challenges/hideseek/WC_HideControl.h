#pragma once
// Hide-and-seek: member faces appear one by one in slots around a circle; after 8 seconds of
// watching every slot is covered, the circle spins more than a full turn, and the player taps
// the slot where the named member hides. Round 1 shows two faces, each round one more (up to
// the slots there are); five right answers in a row win the day's challenge, one wrong answer
// loses it and costs a life.
#include <string>
#include <vector>

#include "challenges/ChallengeGame.h"
#include "runtime/render/Texture.h"

namespace rt {
class Button;
class Image;
class Node;
class Text;
}  // namespace rt

class TimerControl;

// What the HideSeek scene's builder hands its controller.
struct HideSeekSceneData : virtual ChallengeSceneData {
    Handed<TimerControl> _TIMER{this, "_TIMER"};
    Handed<rt::Node> _CTNWatching{this, "_CTNWatching"};
    Handed<rt::Node> _CTNOrder{this, "_CTNOrder"};
    Handed<rt::Node> _CTNMemCircle{this, "_CTNMemCircle"};
    Handed<rt::Node> _FullCircle{this, "_FullCircle"};
    std::vector<rt::Image*> _OBJAvatars;  // one face per slot, index = slot
    std::vector<rt::Text*> _OBJNames;     // the face's name under it while watching
    std::vector<rt::Node*> _OBJCovers;
    std::vector<rt::Button*> _OBJMCircle;  // the answer buttons, index = slot
    std::vector<rt::Node*> _ProIndicators;
    Handed<rt::Text> _TxtPreWeekday{this, "_TxtPreWeekday"};
    Handed<rt::Text> _TxtTheOrder{this, "_TxtTheOrder"};
    Handed<rt::Node> _CPT_Won{this, "_CPT_Won"};
    Handed<rt::Node> _CPT_Fail{this, "_CPT_Fail"};
    std::vector<rt::Sprite> _MFaces;  // one per member, index = member
};

class WC_HideControl : public ChallengeGame, public HideSeekSceneData {
  public:
    // --- state ---------------------------------------------------------------------------
    int pProgress = 0;
    static constexpr int totalRound = 5;
    int featureMemAmount = 0;
    int _CORRECT_CHOICE = -1;
    int idOfMemberPickedForQuestion = -1;
    static constexpr float _DurationForWatching = 8;
    std::vector<int> _rdArrayForPlay;

    // One spin of the covered circle: a + 360 degrees with a whole a in [30, 119], over a
    // duration in [1.5, 2.5] seconds, always more than one full turn.
    struct Spin {
        float degrees = 0;
        float duration = 0;
    };
    static Spin DrawSpin();
    // Faces shown in the round after `progress` right answers: two, one more each round, no
    // more than the slots.
    static int FacesForRound(int progress, int slots);

    WC_HideControl() = default;

    void Awake() override;
    void CallNewGame();
    void MakeANewGame() override { CallNewGame(); }
    // The pre-game start control: starts a round.
    void NextRound();
    void onTimeUp();
    void UserAnswerd(int orderPicked);
    void TheGameIsOver(bool uWin);
    void ChangeMemBTNActive(bool toOn);
    static void SetAllGameOBJActive(const std::vector<rt::Node*>& thePool, bool toActive);
    void DisplayIndicators();
    void AllContainerToHide() override;

    // True from the question until the first answer.
    bool AnswersOpen() const { return answersOpen_; }
    int Slots() const { return static_cast<int>(_OBJMCircle.size()); }

  protected:
    void InitThings() override;
    void Ready() override;

  private:
    rt::Routine RunRound();
    rt::Routine RunHide();
    rt::Routine RunAnswer(bool right);
    void SetFacesActive(bool on);

    bool answersOpen_ = false;
};

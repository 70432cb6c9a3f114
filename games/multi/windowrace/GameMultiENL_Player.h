#pragma once
// One player's half of the member-window race: the photo seen through the round's window, the
// race button, the seven name buttons of the player who pressed it first, the score marks and
// the win banner.
#include <array>
#include <memory>
#include <vector>

#include "games/frame/SceneData.h"
#include "games/puzzle/EnlLevelList.h"
#include "runtime/core/Component.h"
#include "runtime/render/Texture.h"

namespace rt {
class Image;
}  // namespace rt

class GameMultiENL_Control;

// What the scene's builder hands each GameMultiENL_Player.
struct MultiWindowPlayerSceneData : SceneData {
    static constexpr int kMembers = 7;
    Handed<rt::Node> _LoadingPhoto{this, "_LoadingPhoto"};
    Handed<rt::Node> _CTNWon{this, "_CTNWon"};
    Handed<rt::Node> _CTNPhoto{this, "_CTNPhoto"};
    Handed<rt::Node> _CTNQuiz{this, "_CTNQuiz"};
    // shown while the other player names the member
    Handed<rt::Node> _BTNAnswer{this, "_BTNAnswer"};
    Handed<rt::Node> _TxtWaiting{this, "_TxtWaiting"};
    std::vector<rt::Node*> _ScoreIndicators;
    std::array<rt::Node*, kMembers> _NameButtons{};
    // the whole photo, shown when the round is revealed
    // the photo seen through the window
    Handed<rt::Image> _Photo{this, "_Photo"};
    Handed<rt::Image> _WindowPhoto{this, "_WindowPhoto"};
    Handed<rt::Node> _WindowRect{this, "_WindowRect"};
    Handed<rt::Node> _WindowFrame{this, "_WindowFrame"};
    Handed<rt::Node> _PContainerRect{this, "_PContainerRect"};
};

class GameMultiENL_Player : public rt::Component, public MultiWindowPlayerSceneData {
  public:
    // Names go live a moment after the race press, so that a double tap on the race button
    // never names a member by accident.
    static constexpr float kNamesLiveAfter = 0.3f;

    GameMultiENL_Control* _CONTROL = nullptr;
    int myID = 0;
    int _CorrectAnswerID = -1;
    int mySCORE = 0;
    bool canClickAnswer = false;
    float _EditedWidth = EnlLevelList::kAuthoringWidth;

    void SetUp(int theID);
    // A new game: no points, nothing shown.
    void CallWhenStartNewGame();
    // The round is loading: the photo area with its window and the loading sign.
    void CallShowWhenLoadPhoto();
    // The photo and member of the round: the window placed, the race button shown.
    void ReadyToAnswer(const std::shared_ptr<rt::Texture>& pSpr, int crc, const EnlStage& mapInfo);
    // The race button.
    void ClickAnswer();
    // The other player pressed first: the race button goes; the windowed photo stays.
    void HideRaceButton();
    // Panel p won the race: the seven names, live after a moment.
    void ShowTheNames();
    // Name button aID (member index 0 to 6), only while live.
    void UserAnswer(int aID);
    // The whole photo, the window gone.
    void RevealTheSecret();
    void GainScore();
    void DisplayMyScore();
    // Only the photo and the win banner.
    void ShowWon();

    void LateUpdate() override;

  private:
    void HideViews();
    double liveAt_ = 0;  // game clock from which the names count
};

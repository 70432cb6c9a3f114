#pragma once
// One player's half of the multi song game: the score marks, the preparation countdown, the
// title options with their right and wrong marks, the cover that locks the options once the
// question is taken, and the win banner.
#include <string>
#include <vector>

#include "games/frame/SceneData.h"
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

class MultiSong_Control;

// What the scene's builder hands each MultiSong_Player.
struct MultiSongPlayerSceneData : SceneData {
    Handed<rt::Node> _CTNPreparing{this, "_CTNPreparing"};
    Handed<rt::Node> _CTNQuiz{this, "_CTNQuiz"};
    Handed<rt::Node> _CTNWon{this, "_CTNWon"};
    Handed<rt::Node> _AnswerableLock{this, "_AnswerableLock"};
    std::vector<rt::Node*> _MyScoreDisplay;
    std::vector<rt::Text*> _ONames;
    Handed<rt::Image> _CDFill{this, "_CDFill"};
    Handed<rt::Text> _CDText{this, "_CDText"};
    rt::Color myThemeColor;
    std::vector<rt::Image*> _AllMyColoredImage;
};

class MultiSong_Player : public rt::Component, public MultiSongPlayerSceneData {
  public:
    MultiSong_Control* _CONTROL = nullptr;
    int myID = 0;
    int _CorrectCHOICE = -1;
    std::vector<rt::Node*> _OCrorrect;
    std::vector<rt::Node*> _OWrong;

    // Takes the id and paints the panel's own images in its colour.
    void SetMeUp(int theID);
    // The first theSCORE marks shown.
    void DisplayThePoints(int theSCORE);
    // The countdown view with tLeft seconds to go: the ring's fill and the number 3, 2, 1.
    void DisplayTheTimer(float tLeft);
    // The options in this panel's own shuffled order (_OStrings[0] is the right title).
    void ShowTheOptions(const std::vector<std::string>& _OStrings);
    // An option button: marks the pick and reports it to the controller.
    void UserAnswer(int uPick);

    // The cover over the options: no more picks on this panel.
    void Lock(bool locked);
    // The countdown view, with options and banner hidden.
    void ShowPreparing();
    // The win banner in place of the options.
    void ShowWon();
    // Everything of the panel hidden but the marks (a new game).
    void ResetView();
    int ShownPoints() const;
    // The titles in this panel's order.
    std::vector<std::string> Titles() const;

  private:
    void HideMarks();
    bool picked_ = false;  // this panel's pick of the open question is made
};

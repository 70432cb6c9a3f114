#pragma once
// A block of answer buttons: lays a shuffled list of answers onto them, knows the right one,
// marks the pick and reports right or wrong through its hooks.
//
// Expected children: buttons whose names begin with "Answer", in order, each with the
// children "Text" (its label), "Correct" and "Wrong" (its marks).
#include <string>
#include <vector>

#include "core/MyEvent.h"
#include "runtime/core/Component.h"

namespace rt {
class Text;
}

class QuizOptions : public rt::Component {
  public:
    std::vector<rt::Text*> _TXTNames;
    std::vector<rt::Node*> _ResCorrect;
    std::vector<rt::Node*> _ResWrong;
    int correctPick = -1;
    bool canClick = false;
    bool soundOnAnswer = true;
    bool showTheCorrectAnswer = false;  // on any pick also mark the right button
    bool multilpeAnswer = false;        // after a wrong pick the user may pick again
    MyEvent _EVAnswerCorrect;
    MyEvent _EVAnswerWrong;
    bool opInited = false;

    void OnEnable() override { InitComponentsIfNeed(); }

    void InitComponentsIfNeed();
    int AmountOfOptions();
    // aString[0] is the right answer; the list is shuffled so that it never stays first.
    void SetUpAnswers(const std::vector<std::string>& aString, bool canAnswerImme);
    void UserAnswer(int picked);
};

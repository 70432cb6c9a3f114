#pragma once
// One block of the sequence board: a coloured span of a lane that stands for one song and plays
// that song's opening while the cursor crosses it, on a player of its own. A title card dropped
// on it names it; a tap on a named block gives the card back while the board may be edited.
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {
class AudioClip;
class AudioPlayer;
class Image;
class Text;
}  // namespace rt

class GameSequence_Block : public rt::Component {
  public:
    rt::Vec2 boardSize{600, 400};
    // The song time at a board x from the block's start, and the report of a title taken back.
    std::function<float(float x)> timeAtX;
    std::function<void(const std::string& title)> onCleared;
    rt::Text* myDisplayName = nullptr;  // the title given
    rt::Image* myBackground = nullptr;
    rt::Node* qstMark = nullptr;  // while unnamed
    rt::Node* signCorrect = nullptr;
    rt::Node* signWrong = nullptr;
    rt::Node* hiLight = nullptr;  // while a card hovers
    std::string myCorrectName;
    std::string myGivenName;
    bool editable = false;
    bool imNamed = false;
    bool imTouching = false;
    rt::AudioPlayer* mPLAYER = nullptr;
    float myStartX = 0, myEndX = 0;

    // rInfo is the block's "c_w" (start column, width in columns) on a board of the control's
    // geometry.
    void SetMeUp(const std::string& rInfo, rt::Color bColor, const std::string& theCorrect,
                 std::shared_ptr<rt::AudioClip> cSong);
    void ChangeMyStatus(bool toBeNamed, const std::string& theNAMEd);
    void TapMe();
    void ChangeTouching(bool yes);
    // Starts or stops the song for a cursor at x; true when the block started or stopped.
    bool CheckForPlayOrNot(float xPositionOfCursor);
    bool ThisBlockIsCorrectNamed() const { return imNamed && myGivenName == myCorrectName; }
    bool Sounding() const;
    void ShowJudgement(bool right);
};

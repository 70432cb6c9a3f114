#pragma once
// One page object of the webtoon reader's pool: loads its picture from the content bucket when
// it enters the trigger zone (or at once for the first pages), sizes itself to the picture's
// aspect, and tells the reader when its page does not exist (the end of the chapter).
#include <string>

#include "runtime/core/Component.h"
#include "runtime/routine/Routine.h"

namespace rt {
class Image;
class Node;
class UITriggerArea;
}  // namespace rt

class DAVU_Webtoon_Control;
class MyTRIGGER2D;

class DAVU_Webtoon_Item : public rt::Component {
  public:
    DAVU_Webtoon_Control* _CONTROL = nullptr;
    rt::Node* myLoading = nullptr;
    rt::Node* myErrorCTN = nullptr;  // a tap on it asks for the page again
    rt::Image* myPhoto = nullptr;
    bool loaded = false;
    bool readyToLoad = false;
    int myIDInPool = -1;
    rt::UITriggerArea* myRigid = nullptr;  // the page's area, met by the trigger zone
    std::string iLINK;                     // "VYRGame/Webtoon/<title>/chapNNN/image-NNN.jpg"
    MyTRIGGER2D* _TRIG = nullptr;

    void SetMeUp(DAVU_Webtoon_Control& theCTRL, rt::Node& oTrigger);
    void CallReset();
    // Marks the page ready with its address and arms its trigger.
    void MakeReady(const std::string& link);
    void CallLoadYourPhoto();
    // Asks for the page again (for a chapter without its first page: the chapter).
    void ClickRetry();
    bool Loading() const { return loading_; }

  private:
    rt::Routine RunLoadPhoto();
    void ShowError();
    bool loading_ = false;
    bool firstPageMissing_ = false;  // the chapter has no pages (yet): a tap reloads it
    rt::RoutineId load_;
};

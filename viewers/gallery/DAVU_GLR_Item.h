#pragma once
// One thumbnail cell of the gallery grid: shows the thumbnail of the photo id it is given,
// from the controller's cache or downloaded once (or a failure sign), and opens that photo when
// tapped.
#include <string>

#include "runtime/core/Component.h"
#include "runtime/routine/Routine.h"

namespace rt {
class Image;
class Node;
}  // namespace rt

class DAVU_GLR_Control;

class DAVU_GLR_Item : public rt::Component {
  public:
    DAVU_GLR_Control* _CONTROL = nullptr;
    int myIDInGallery = 0;     // grid position
    int _LoadingPhotoID = -1;  // photo id shown
    rt::Image* _PhotoThumbnail = nullptr;
    rt::Node* myLoadingSign = nullptr;
    rt::Node* myFailSign = nullptr;  // the thumbnail could not be fetched
    std::string _ThumbLink;
    bool runningLoadPhoto = false;
    bool thumbFailed = false;
    rt::RoutineId _CRTLoadPhoto;

    void TapOnMe();
    // Shows photo thePID's thumbnail from theLink; an empty link hides the cell.
    void CallLoadThumbnail(int thePID, const std::string& theLink);
    void CallStopCRT();

  private:
    rt::Routine RunLoadThumbnail();
};

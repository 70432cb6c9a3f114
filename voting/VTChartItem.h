#pragma once
// One position of the ranking chart: a song title, an MV title with its thumbnail, or a photo.
#include <string>

#include "runtime/core/Component.h"

namespace rt {
class Node;
class Text;
}  // namespace rt

class AutoLoadPhoto;

class VTChartItem : public rt::Component {
  public:
    rt::Node* _CTNMusic = nullptr;
    rt::Node* _CTNVideo = nullptr;
    rt::Node* _CTNPhoto = nullptr;
    rt::Text* _TxtSongName = nullptr;
    rt::Text* _TxtMVName = nullptr;
    rt::Text* _PosiMusic = nullptr;
    rt::Text* _PosiMV = nullptr;
    rt::Text* _PosiPhoto = nullptr;
    AutoLoadPhoto* _MVThumb = nullptr;
    AutoLoadPhoto* _PhotoThumb = nullptr;

    // mTYPE: 0 song, 1 MV, 2 photo.
    void ShowMeRight(int mTYPE, int thePosi, const std::string& theProductName,
                     const std::string& thePhotoLink);
};

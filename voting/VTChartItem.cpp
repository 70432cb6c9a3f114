/*
 * Shows one chart position by hiding the song, video and photo containers and then filling the one
 * that fits the type.
 */
#include "voting/VTChartItem.h"

#include "core/AutoLoadPhoto.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Text.h"

void VTChartItem::ShowMeRight(int mTYPE, int thePosi, const std::string& theProductName,
                              const std::string& thePhotoLink) {
    // A reused item may still show another kind, so all three are hidden before one is chosen.
    for (rt::Node* n : {_CTNMusic, _CTNVideo, _CTNPhoto})
        if (n) n->SetActive(false);
    const std::string posi = std::to_string(thePosi);
    switch (mTYPE) {
        case 2:
            if (_CTNPhoto) _CTNPhoto->SetActive(true);
            if (_PosiPhoto) _PosiPhoto->SetText(posi);
            if (_PhotoThumb) _PhotoThumb->CallToLoadPhoto(thePhotoLink, true);
            break;
        case 1:
            if (_CTNVideo) _CTNVideo->SetActive(true);
            if (_PosiMV) _PosiMV->SetText(posi);
            if (_TxtMVName) _TxtMVName->SetText(theProductName);
            if (_MVThumb) _MVThumb->CallToLoadPhoto(thePhotoLink, false);
            break;
        // Any type other than 1 or 2 is shown as a song, and its photo link is ignored.
        default:
            if (_CTNMusic) _CTNMusic->SetActive(true);
            if (_PosiMusic) _PosiMusic->SetText(posi);
            if (_TxtSongName) _TxtSongName->SetText(theProductName);
            break;
    }
}

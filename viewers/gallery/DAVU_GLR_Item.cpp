/*
 * Fills one grid cell with its thumbnail through a routine that can be stopped. CallLoadThumbnail
 * stops the earlier load, resets the signs, and then either shows the controller's cached sprite
 * at once or starts RunLoadThumbnail. That routine downloads, decodes and stores the sprite with
 * the controller, and ends in the same ShowThumbnail call as a cache hit.
 */
#include "viewers/gallery/DAVU_GLR_Item.h"

#include <memory>
#include <vector>

#include "app/AppNet.h"
#include "core/MyUtilities.h"
#include "runtime/core/Node.h"
#include "runtime/net/HttpClient.h"
#include "runtime/render/PictureDecoder.h"
#include "runtime/render/PictureTask.h"
#include "runtime/ui/Image.h"
#include "viewers/gallery/DAVU_GLR_Control.h"

void DAVU_GLR_Item::TapOnMe() {
    if (_CONTROL) _CONTROL->AnItemClicked(myIDInGallery);
}

void DAVU_GLR_Item::CallLoadThumbnail(int thePID, const std::string& theLink) {
    CallStopCRT();
    // This return comes before the new id and link are stored, so a hidden cell keeps the old
    // ones.
    if (theLink.empty() || !_CONTROL) {
        node().SetActive(false);
        return;
    }
    node().SetActive(true);
    _LoadingPhotoID = thePID;
    _ThumbLink = theLink;
    thumbFailed = false;
    if (myLoadingSign) myLoadingSign->SetActive(true);
    if (myFailSign) myFailSign->SetActive(false);
    if (_PhotoThumbnail) _PhotoThumbnail->node().SetActive(false);
    if (const rt::Sprite* cached = _CONTROL->CachedThumb(thePID)) {
        _CONTROL->ShowThumbnail(*this, *cached);
        return;
    }
    _CRTLoadPhoto = StartRoutine(RunLoadThumbnail());
}

void DAVU_GLR_Item::CallStopCRT() {
    if (_CRTLoadPhoto) StopRoutine(_CRTLoadPhoto);
    _CRTLoadPhoto = {};
    runningLoadPhoto = false;
}

rt::Routine DAVU_GLR_Item::RunLoadThumbnail() {
    runningLoadPhoto = true;
    // Copied before the first wait, so the sprite is filed under the photo this download was
    // started for.
    const int pid = _LoadingPhotoID;
    AppNet* net = AppNet::Get();
    if (!net) {
        runningLoadPhoto = false;
        co_return;
    }
    auto bytes =
        std::make_shared<rt::Task<std::vector<std::uint8_t>>>(net->Http().GetBytes(_ThumbLink));
    co_await rt::WaitFor(bytes);
    std::shared_ptr<rt::PictureTask> picture;
    if (bytes->IsSucceeded()) {
        picture = rt::PictureDecoder::Decode(bytes->Result(), _ThumbLink);
        co_await rt::WaitFor(picture);
    }
    runningLoadPhoto = false;
    // The routine is about to end; clearing the handle keeps a later CallStopCRT from stopping it
    // again.
    _CRTLoadPhoto = {};
    // A failed thumbnail says so instead of loading for ever; the page shown again, or a
    // full photo that arrives, tries once more.
    if (!picture || !picture->IsSucceeded()) {
        MyUtilities::_DebugOnEditor("gallery thumbnail failed: " + _ThumbLink);
        thumbFailed = true;
        if (myLoadingSign) myLoadingSign->SetActive(false);
        if (myFailSign) myFailSign->SetActive(true);
        co_return;
    }
    if (_CONTROL) _CONTROL->KeepThumb(pid, picture->WholeSprite());
    // Read back from the cache, so nothing is shown when the controller holds no sprite for this
    // id.
    if (const rt::Sprite* kept = _CONTROL ? _CONTROL->CachedThumb(pid) : nullptr)
        _CONTROL->ShowThumbnail(*this, *kept);
}

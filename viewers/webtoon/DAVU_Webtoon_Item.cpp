/*
 * Loads one page picture in three awaited steps: the download address, the bytes, then decoding.
 * CallReset clears the page for a chapter, MakeReady gives it a path and arms it, and
 * CallLoadYourPhoto, called by the reader, the trigger or a retry, starts the routine. The flags
 * readyToLoad, loading_ and loaded keep a page from loading twice. Results go back to the reader
 * as a layout refresh or as the index of a missing page.
 */
#include "viewers/webtoon/DAVU_Webtoon_Item.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/AppNet.h"
#include "core/MyTRIGGER2D.h"
#include "core/MyUtilities.h"
#include "runtime/core/Node.h"
#include "runtime/net/CloudStorage.h"
#include "runtime/net/HttpClient.h"
#include "runtime/render/PictureDecoder.h"
#include "runtime/render/PictureTask.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/UITriggerArea.h"
#include "viewers/webtoon/DAVU_Webtoon_Control.h"

void DAVU_Webtoon_Item::SetMeUp(DAVU_Webtoon_Control& theCTRL, rt::Node& oTrigger) {
    _CONTROL = &theCTRL;
    if (!_TRIG) _TRIG = node().Get<MyTRIGGER2D>();
    if (!myRigid) myRigid = node().Get<rt::UITriggerArea>();
    if (_TRIG) {
        _TRIG->_MyTargetCheckType = MyTRIGGER2D::ByGameobject;
        _TRIG->_MatchedObjects = {&oTrigger};
        // The trigger stays off until MakeReady, when the page has a path to load.
        _TRIG->_ENABLE = false;
        // Clearing the listeners first keeps a repeated setup from calling the load several times
        // per entry.
        _TRIG->_EVEnter.RemoveAllListeners();
        _TRIG->_EVEnter.AddListener([this] { CallLoadYourPhoto(); });
    }
    if (myRigid && _TRIG) {
        MyTRIGGER2D* trig = _TRIG;
        myRigid->onEnter = [trig](rt::UITriggerArea& other) {
            trig->OnTriggerEnter2D(other.node());
        };
    }
}

void DAVU_Webtoon_Item::CallReset() {
    // A load still running for the former chapter would otherwise put its picture and height on
    // the reused page.
    if (load_) StopRoutine(load_);
    load_ = {};
    loading_ = false;
    firstPageMissing_ = false;
    loaded = false;
    readyToLoad = false;
    if (_TRIG) _TRIG->_ENABLE = false;
    if (myPhoto) {
        myPhoto->SetSprite({});
        myPhoto->node().SetActive(false);
    }
    if (myLoading) myLoading->SetActive(true);
    if (myErrorCTN) myErrorCTN->SetActive(false);
}

void DAVU_Webtoon_Item::MakeReady(const std::string& link) {
    iLINK = link;
    readyToLoad = true;
    if (_TRIG) _TRIG->_ENABLE = true;
}

// RunLoadPhoto clears readyToLoad at its start, so a page that meets the zone again, even after a
// failure, does not start over; only MakeReady or ClickRetry sets it again.
void DAVU_Webtoon_Item::CallLoadYourPhoto() {
    if (!readyToLoad || loaded || loading_) return;
    load_ = StartRoutine(RunLoadPhoto());
}

void DAVU_Webtoon_Item::ClickRetry() {
    if (loaded || loading_ || iLINK.empty()) return;
    if (firstPageMissing_ && _CONTROL) {
        _CONTROL->ReloadTheChapter();
        return;
    }
    // The failed attempt left this false, and CallLoadYourPhoto would return at once without it.
    readyToLoad = true;
    CallLoadYourPhoto();
}

void DAVU_Webtoon_Item::ShowError() {
    if (myLoading) myLoading->SetActive(false);
    if (myErrorCTN) myErrorCTN->SetActive(true);
}

rt::Routine DAVU_Webtoon_Item::RunLoadPhoto() {
    readyToLoad = false;
    loading_ = true;
    if (myLoading) myLoading->SetActive(true);
    if (myErrorCTN) myErrorCTN->SetActive(false);
    AppNet* net = AppNet::Get();
    if (!net) {
        loading_ = false;
        ShowError();
        co_return;
    }
    // The storage call wants folder and file apart: ".../chap001/image-012.jpg" splits into
    // ".../chap001" and "image-012.jpg". A path without a slash has an empty folder.
    const size_t slash = iLINK.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : iLINK.substr(0, slash);
    const std::string name = slash == std::string::npos ? iLINK : iLINK.substr(slash + 1);
    auto address =
        std::make_shared<rt::Task<std::string>>(net->Storage().GetDownloadUrl(folder, name));
    co_await rt::WaitFor(address);
    if (address->IsCancelled()) co_return;
    if (!address->IsSucceeded()) {
        loading_ = false;
        // Only a page that does not exist ends the chapter; a lost connection is shown on the
        // page, which a tap asks for again.
        if (DAVU_Webtoon_Control::IsMissingPage(*address)) {
            // Five characters are skipped, so "Image12" gives 12.
            myIDInPool = std::atoi(node().Name().c_str() + 5);  // "Image" + index
            if (_CONTROL) _CONTROL->FoundOutOfContent(myIDInPool);
            // A chapter without its first page has nothing to read: the page says so, and a
            // tap asks for the chapter again, rather than a loading sign that never ends.
            if (myIDInPool == 0) {
                firstPageMissing_ = true;
                ShowError();
            }
        } else {
            MyUtilities::_DebugOnEditor("webtoon page: " + address->Error());
            ShowError();
        }
        co_return;
    }
    auto bytes = std::make_shared<rt::Task<std::vector<std::uint8_t>>>(
        net->Http().GetBytes(address->Result()));
    co_await rt::WaitFor(bytes);
    if (bytes->IsCancelled()) co_return;
    // Stays null when the download failed, so the one test below covers both a failed download and
    // a failed decode.
    std::shared_ptr<rt::PictureTask> picture;
    if (bytes->IsSucceeded()) {
        picture = rt::PictureDecoder::Decode(bytes->Result(), iLINK);
        co_await rt::WaitFor(picture);
    }
    loading_ = false;
    load_ = {};
    if (!picture || !picture->IsSucceeded()) {
        MyUtilities::_DebugOnEditor("webtoon page failed: " + iLINK);
        ShowError();
        co_return;
    }
    rt::Sprite sprite = picture->WholeSprite();
    float width = node().Size().x;
    // Keeps the page's width and scales the height: a picture of 800 by 1200 on a page 720 wide
    // gives 1080. A picture of width 0 gives a square page instead of a division by zero.
    float height = sprite.pixels.w > 0 ? width * sprite.pixels.h / sprite.pixels.w : width;
    if (myPhoto) {
        myPhoto->SetSprite(sprite);
        myPhoto->color = rt::Color::White();
        myPhoto->node().SetActive(true);
    }
    node().SetSize({width, height});
    if (myLoading) myLoading->SetActive(false);
    loaded = true;
    // The height has just changed from the placeholder, so the column must be laid out again for
    // the pages below to move.
    if (_CONTROL) _CONTROL->CallRefreshContent();
}

#pragma once
// A picture widget that shows a picture from an address, with a loading indicator while it
// downloads and a failure indicator after a connection error; a tap then retries.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/input/PointerHandler.h"
#include "runtime/render/Texture.h"
#include "runtime/routine/Routine.h"

namespace rt {
class Image;
class Node;
class HttpClient;
}  // namespace rt

class AutoLoadPhoto : public rt::Component, public rt::PointerHandler {
  public:
    rt::Image* thePhoto = nullptr;  // where the picture is shown
    std::string theURL;             // a plain download address (http, https or file)
    bool _RunOnEnable = false;      // load theURL each time the widget becomes visible
    rt::Node* _CTNLoading = nullptr;
    rt::Node* _CTNFail = nullptr;
    bool _ReloadWhenTap = false;    // set after a failure: a tap retries
    bool reRatioAfterLoad = false;  // fit the picture into its mask (AutoRatioPhoto)
    std::shared_ptr<rt::Texture> theTexture2D;
    rt::Sprite _LoadSprite;
    std::function<void()> _EVWhenStart, _EVWhenSuccess, _EVWhenLoadFail;
    // Receives viewFullMSG with this widget's node as argument (it lives in the same scene).
    rt::Node* _FullTargetOBJ = nullptr;
    std::string viewFullMSG = "ViewFullPhoto";

    // The client every widget downloads with (set once by the app; null: every load fails).
    static void UseClient(rt::HttpClient* http);
    // A picture from encoded bytes (PNG, JPEG...), or null when they are not one or when no
    // renderer exists.
    static std::shared_ptr<rt::Texture> DecodePicture(const std::vector<std::uint8_t>& bytes);
    // The same for a picture drawn cropped to fill a box of that many units: only its centred
    // part of the box's aspect, no larger than it takes to cover the box on this screen.
    static std::shared_ptr<rt::Texture> DecodePicture(const std::vector<std::uint8_t>& bytes,
                                                      rt::Vec2 coverBox);

    void OnEnable() override;
    void CallToLoadPhoto(const std::string& theLink, bool andReshapeRatio);
    // Keeps the picture and shows it (pivot at the centre); fits it when reRatioAfterLoad.
    void SetTheTexture2D(std::shared_ptr<rt::Texture> nTXT);
    // Shows a picture already in memory.
    void CallToShowSprite(std::shared_ptr<rt::Texture> nTXT, bool andReshapeRatio);
    void TapOnReload();
    void ClickCallViewFull();
    // Sizes the picture to width w, height following the picture's aspect.
    void ScaleToWidth(float wForFullPhoto);
    bool IsLoading() const { return loading_; }

    bool WantsClick() const override { return _ReloadWhenTap; }
    void OnPointerClick(const rt::PointerEvent&) override { TapOnReload(); }

  private:
    rt::Routine RunLoadPhoto();
    void StartLoad();
    bool loading_ = false;
    rt::RoutineId load_;
};

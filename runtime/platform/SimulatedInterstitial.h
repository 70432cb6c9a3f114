#pragma once
// A stand-in advert network for the desktop: the advert is a full-screen panel in the
// platform layer (_AdInterstitial) with the text "Advertisement" and a poster; it closes
// after two seconds of real time or on a tap (AdDismissBTN covers the screen).
#include <memory>

#include "runtime/platform/InterstitialAd.h"
#include "runtime/platform/OverlayPanel.h"

namespace rt {

class SimulatedInterstitial : public InterstitialAd {
  public:
    // Without fill no advert ever loads (as when the network has none to give).
    explicit SimulatedInterstitial(bool fill = true);
    void SetFill(bool fill) { fill_ = fill; }

    void Load(Loaded done = {}) override;
    bool IsLoaded() const override { return loaded_; }
    bool IsShowing() const override { return panel_.IsOpen(); }
    void Show(Closed onClosed) override;

    static constexpr float kShowSeconds = 2.0f;

  private:
    void Build();
    void Close();

    OverlayPanel panel_;
    Closed onClosed_;
    bool fill_;
    bool loaded_ = false;
    float shown_ = 0;
};

}  // namespace rt

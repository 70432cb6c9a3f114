#pragma once
// A stand-in rewarded advert for the desktop: a panel in the platform layer
// (_AdRewarded) with the poster and a five-second countdown of real time (AdCountdown), so
// a paused game still counts down. AdSkipBTN gives Skipped; after the countdown it makes
// way for AdCloseBTN, which gives Completed.
#include "runtime/platform/OverlayPanel.h"
#include "runtime/platform/RewardedAd.h"

namespace rt {

class Text;
class Node;

class SimulatedRewarded : public RewardedAd {
  public:
    // Without fill no advert is ever ready.
    explicit SimulatedRewarded(bool fill = true);
    void SetFill(bool fill) { fill_ = fill; }

    bool IsReady() const override { return fill_ && !panel_.IsOpen(); }
    bool IsShowing() const override { return panel_.IsOpen(); }
    void Show(Result onResult) override;

    static constexpr float kCountdownSeconds = 5.0f;

  private:
    void Build();
    void Tick(float dt);
    void Finish(RewardedResult result);

    OverlayPanel panel_;
    Result onResult_;
    bool fill_;
    float left_ = 0;
    Text* countdown_ = nullptr;
    Node* skip_ = nullptr;
    Node* close_ = nullptr;
};

}  // namespace rt

#pragma once
// The advert manager: interstitial adverts with a minimum gap between two of them, and
// rewarded adverts whose outcome is reported by name to the object that asked last.
// One long-lived instance ("ADS_MANAGER"), created by the home menu.
#include <functional>
#include <memory>

#include "app/NodeRef.h"
#include "core/MyDateTime.h"
#include "runtime/core/Component.h"

namespace rt {
class InterstitialAd;
class RewardedAd;
class Routine;
}  // namespace rt

class AdsNetwork : public rt::Component {
  public:
    AdsNetwork();
    ~AdsNetwork() override;
    static AdsNetwork* Instance();

    NodeRef _GetRewardOBJ;  // receiver of the outcome of the last rewarded advert requested
    MyDateTime _LastShowTime;
    bool haventShowYet = true;
    float _GapToShowAd = 30;  // seconds of wall-clock time

    // The advertising service (the platform's, unless a test gives its own).
    rt::InterstitialAd* interstitial = nullptr;
    rt::RewardedAd* rewarded = nullptr;

    // Takes the platform's adverts when none were given and loads the first interstitial.
    void CallInit();
    void ShowTheInterstial(float del);
    rt::Routine RunShowAd(float dlay);
    // Whether a rewarded advert is ready; when none is, the user is told so first.
    bool CheckRewardVideo();
    void PlayRewardVideo(rt::Node* _ReceivedOBJ);
    void WatchedVideoRewarded();
    void RewardedAdSkippedHandler();

    int InterstitialsShown() const { return shown_; }

  private:
    int shown_ = 0;
};

/*
 * Shows interstitials through a delayed routine that drops those coming too soon after the last,
 * and rewarded adverts whose outcome goes as a named message to the remembered node. CallInit
 * fills in the two service pointers and has to come first, since no advert is shown while they are
 * null.
 */
#include "app/ads/AdsNetwork.h"

#include "app/PlatformCalls.h"
#include "core/MyUtilities.h"
#include "runtime/core/Node.h"
#include "runtime/platform/InterstitialAd.h"
#include "runtime/platform/RewardedAd.h"
#include "runtime/routine/Routine.h"

namespace {
AdsNetwork* instance = nullptr;
}

AdsNetwork::AdsNetwork() {
    instance = this;
}

AdsNetwork::~AdsNetwork() {
    // A newer instance may have registered itself since; it stays current.
    if (instance == this) instance = nullptr;
}

AdsNetwork* AdsNetwork::Instance() {
    return instance;
}

void AdsNetwork::CallInit() {
    if (!interstitial) interstitial = platform_calls::Interstitial();
    if (!rewarded) rewarded = platform_calls::Rewarded();
    if (interstitial && !interstitial->IsLoaded()) interstitial->Load();
}

void AdsNetwork::ShowTheInterstial(float del) {
    StartRoutine(RunShowAd(del));
}

rt::Routine AdsNetwork::RunShowAd(float dlay) {
    co_await rt::WaitSeconds(dlay);
    MyDateTime now = MyUtilities::Now();
    // The gap is judged when the delay ends, not when the advert was asked for. With a gap of 30,
    // an advert at 12:00:00 blocks one at 12:00:30 and lets one at 12:00:31 through. The first
    // request skips the test, as there is no earlier time to compare with.
    if (!haventShowYet && (now - _LastShowTime).TotalSeconds() <= _GapToShowAd) co_return;
    haventShowYet = false;
    _LastShowTime = now;
    ++shown_;
    if (!interstitial) co_return;
    rt::InterstitialAd* ad = interstitial;
    ad->Show([ad](bool) { ad->Load(); });  // have the next one ready
}

bool AdsNetwork::CheckRewardVideo() {
    if (rewarded && rewarded->IsReady()) return true;
    platform_calls::ShowAlert(MyUtilities::TranslatedString("Common/NoAds"),
                              MyUtilities::TranslatedString("Common/TryAgainMinutes"),
                              {MyUtilities::TranslatedString("App/Ok")});
    return false;
}

void AdsNetwork::PlayRewardVideo(rt::Node* _ReceivedOBJ) {
    // A null argument keeps the receiver of the earlier request.
    if (_ReceivedOBJ) _GetRewardOBJ = _ReceivedOBJ;
    if (!rewarded || !rewarded->IsReady()) return;
    rewarded->Show([](rt::RewardedResult r) {
        // Looked up afresh instead of captured, because the manager may be gone when the advert
        // ends.
        AdsNetwork* self = AdsNetwork::Instance();
        if (!self) return;
        if (r == rt::RewardedResult::Completed) self->WatchedVideoRewarded();
        if (r == rt::RewardedResult::Skipped) self->RewardedAdSkippedHandler();
    });
}

void AdsNetwork::WatchedVideoRewarded() {
    rt::SendMessage(_GetRewardOBJ.Get(), "WatchRewardSuccess");
}

void AdsNetwork::RewardedAdSkippedHandler() {
    rt::SendMessage(_GetRewardOBJ.Get(), "SkippedTheReward");
}

#pragma once
// The few phone services the app shell uses, in one place: leaderboards, sharing, opening
// addresses, alerts and adverts (through the platform registry, rt::Platform).
#include <functional>
#include <string>
#include <vector>

namespace rt {
class InterstitialAd;
class RewardedAd;
}  // namespace rt

namespace platform_calls {

bool IsAndroid();
bool IsIOS();
// Leaderboard ids are the "Leaderboard_<type>_<id>" strings; a "leaderboard.<id>" setting
// maps one to the platform's own id.
void SignIn();
void ReportScore(const std::string& leaderboardID, int score);
void ShowLeaderboard(const std::string& leaderboardID);
// The share sheet with the store page of the app (Android's on Android, iOS's elsewhere).
void ShareTheApp();
// Opens http and https addresses only; anything else is refused (and logged).
bool OpenAddress(const std::string& url, bool inAppBrowser);
// The advertising service.
rt::InterstitialAd* Interstitial();
rt::RewardedAd* Rewarded();
// An in-app modal alert; done gets the pressed button's index.
void ShowAlert(const std::string& title, const std::string& message,
               std::vector<std::string> buttons, std::function<void(int)> done = {});

}  // namespace platform_calls

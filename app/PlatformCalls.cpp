/*
 * Passes the shell's requests on to the services of rt::Platform or to MyUtilities and keeps no
 * state of its own. Reporting a score and showing a board use the same id mapping, so that both
 * reach the same board of the platform.
 */
#include "app/PlatformCalls.h"

#include "app/ui/AlertCover.h"
#include "core/AppServices.h"
#include "core/MyUtilities.h"
#include "runtime/platform/AlertService.h"
#include "runtime/platform/LeaderboardService.h"
#include "runtime/platform/Platform.h"
#include "runtime/storage/Settings.h"

namespace platform_calls {

namespace {
// The platform's own id of a leaderboard: the "leaderboard.<id>" setting, else the id itself.
std::string PlatformBoardId(const std::string& leaderboardID) {
    // With "leaderboard.Leaderboard_2_5" set to "abc", the id "Leaderboard_2_5" becomes "abc";
    // without that setting it goes out unchanged.
    std::string mapped =
        App().settings ? App().settings->Get("leaderboard." + leaderboardID) : std::string();
    return mapped.empty() ? leaderboardID : mapped;
}
}  // namespace

bool IsAndroid() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}

// __APPLE__ is defined on a Mac too, so an iOS build has to define VYR_IOS as well to get true
// here.
bool IsIOS() {
#if defined(__APPLE__) && defined(VYR_IOS)
    return true;
#else
    return false;
#endif
}

void SignIn() {
    rt::LeaderboardService& boards = rt::Platform::Get().Leaderboards();
    if (!boards.IsSignedIn()) boards.SignIn({});
}

void ReportScore(const std::string& leaderboardID, int score) {
    rt::Platform::Get().Leaderboards().ReportScore(PlatformBoardId(leaderboardID), score);
}

void ShowLeaderboard(const std::string& leaderboardID) {
    if (leaderboardID.empty()) return;
    rt::Platform::Get().Leaderboards().ShowLeaderboard(PlatformBoardId(leaderboardID));
}

void ShareTheApp() {
    MyUtilities::ShareTheApp();
}

bool OpenAddress(const std::string& url, bool inAppBrowser) {
    return inAppBrowser ? MyUtilities::OpenInAppLink(url) : MyUtilities::GoToURL(url);
}

rt::InterstitialAd* Interstitial() {
    return &rt::Platform::Get().Interstitial();
}

rt::RewardedAd* Rewarded() {
    return &rt::Platform::Get().Rewarded();
}

void ShowAlert(const std::string& title, const std::string& message,
               std::vector<std::string> buttons, std::function<void(int)> done) {
    // The cover goes up before the alert is shown and comes down before done runs, so a done that
    // opens another alert raises the cover afresh instead of having it removed under that alert.
    alert_cover::Cover();
    rt::Platform::Get().Alerts().Show(title, message, std::move(buttons),
                                      [done = std::move(done)](int pressed) {
                                          alert_cover::Uncover();
                                          if (done) done(pressed);
                                      });
}

}  // namespace platform_calls

#pragma once
// The registry of platform services: rt::Platform::Get().Alerts(), .Browser(), ...
// Each service starts as its desktop implementation, created on first use; a phone build
// (or a test) installs its own with the matching Set call.
#include <memory>

namespace rt {

class AlertService;
class BrowserService;
class ClipboardService;
class ShareService;
class GalleryService;
class PermissionService;
class InterstitialAd;
class RewardedAd;
class LeaderboardService;

class Platform {
  public:
    static Platform& Get();
    ~Platform();

    AlertService& Alerts();
    BrowserService& Browser();
    ClipboardService& Clipboard();
    ShareService& Share();
    GalleryService& Gallery();
    PermissionService& Permissions();
    InterstitialAd& Interstitial();
    RewardedAd& Rewarded();
    // The desktop default keeps scores for the run only; install a LocalLeaderboards with
    // the app's data folder to keep them.
    LeaderboardService& Leaderboards();

    void SetAlerts(std::unique_ptr<AlertService> s);
    void SetBrowser(std::unique_ptr<BrowserService> s);
    void SetClipboard(std::unique_ptr<ClipboardService> s);
    void SetShare(std::unique_ptr<ShareService> s);
    void SetGallery(std::unique_ptr<GalleryService> s);
    void SetPermissions(std::unique_ptr<PermissionService> s);
    void SetInterstitial(std::unique_ptr<InterstitialAd> s);
    void SetRewarded(std::unique_ptr<RewardedAd> s);
    void SetLeaderboards(std::unique_ptr<LeaderboardService> s);

    // Drops every service (their panels close) and every pending completion; the next use
    // creates the desktop defaults again. For tests and engine restarts.
    void Reset();

  private:
    Platform();
    std::unique_ptr<AlertService> alerts_;
    std::unique_ptr<BrowserService> browser_;
    std::unique_ptr<ClipboardService> clipboard_;
    std::unique_ptr<ShareService> share_;
    std::unique_ptr<GalleryService> gallery_;
    std::unique_ptr<PermissionService> permissions_;
    std::unique_ptr<InterstitialAd> interstitial_;
    std::unique_ptr<RewardedAd> rewarded_;
    std::unique_ptr<LeaderboardService> leaderboards_;
};

}  // namespace rt

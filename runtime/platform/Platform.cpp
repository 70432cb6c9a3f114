/*
 * Holds one slot per platform service and fills it with the desktop or simulated implementation on
 * first request. A service set beforehand is used instead, which lets an app or a test supply its
 * own. Services reach each other through this registry too, so a replaced clipboard also receives
 * what DesktopShare copies.
 */
#include "runtime/platform/Platform.h"

#include "runtime/platform/CompletionQueue.h"
#include "runtime/platform/DesktopAlerts.h"
#include "runtime/platform/DesktopBrowser.h"
#include "runtime/platform/DesktopClipboard.h"
#include "runtime/platform/DesktopGallery.h"
#include "runtime/platform/DesktopPermissions.h"
#include "runtime/platform/DesktopShare.h"
#include "runtime/platform/LocalLeaderboards.h"
#include "runtime/platform/SimulatedInterstitial.h"
#include "runtime/platform/SimulatedRewarded.h"

namespace rt {

// Defined here, where the service types are complete, as destroying a unique_ptr needs.
Platform::Platform() = default;
Platform::~Platform() = default;

Platform& Platform::Get() {
    // Built on the first call and shared by the whole process, so it can outlive an engine; hence
    // Attach() on each call, not just the first.
    static Platform instance;
    // The first use on an engine installs the pump that delivers the completions.
    CompletionQueue::Attach();
    return instance;
}

namespace {
// Creates Impl only when the slot is empty, so an unused service costs nothing. The slot keeps
// ownership: the returned reference is valid until that service is replaced or Reset() runs.
template <class Iface, class Impl>
Iface& Lazy(std::unique_ptr<Iface>& slot) {
    if (!slot) slot = std::make_unique<Impl>();
    return *slot;
}
}  // namespace

AlertService& Platform::Alerts() {
    return Lazy<AlertService, DesktopAlerts>(alerts_);
}
BrowserService& Platform::Browser() {
    return Lazy<BrowserService, DesktopBrowser>(browser_);
}
ClipboardService& Platform::Clipboard() {
    return Lazy<ClipboardService, DesktopClipboard>(clipboard_);
}
ShareService& Platform::Share() {
    return Lazy<ShareService, DesktopShare>(share_);
}
GalleryService& Platform::Gallery() {
    return Lazy<GalleryService, DesktopGallery>(gallery_);
}
PermissionService& Platform::Permissions() {
    return Lazy<PermissionService, DesktopPermissions>(permissions_);
}
InterstitialAd& Platform::Interstitial() {
    return Lazy<InterstitialAd, SimulatedInterstitial>(interstitial_);
}
RewardedAd& Platform::Rewarded() {
    return Lazy<RewardedAd, SimulatedRewarded>(rewarded_);
}
LeaderboardService& Platform::Leaderboards() {
    return Lazy<LeaderboardService, LocalLeaderboards>(leaderboards_);
}

// Replacing a service destroys the previous one at once. Passing null empties the slot, and the
// next request creates the default again. The same holds for the setters below.
void Platform::SetAlerts(std::unique_ptr<AlertService> s) {
    alerts_ = std::move(s);
}
void Platform::SetBrowser(std::unique_ptr<BrowserService> s) {
    browser_ = std::move(s);
}
void Platform::SetClipboard(std::unique_ptr<ClipboardService> s) {
    clipboard_ = std::move(s);
}
void Platform::SetShare(std::unique_ptr<ShareService> s) {
    share_ = std::move(s);
}
void Platform::SetGallery(std::unique_ptr<GalleryService> s) {
    gallery_ = std::move(s);
}
void Platform::SetPermissions(std::unique_ptr<PermissionService> s) {
    permissions_ = std::move(s);
}
void Platform::SetInterstitial(std::unique_ptr<InterstitialAd> s) {
    interstitial_ = std::move(s);
}
void Platform::SetRewarded(std::unique_ptr<RewardedAd> s) {
    rewarded_ = std::move(s);
}
void Platform::SetLeaderboards(std::unique_ptr<LeaderboardService> s) {
    leaderboards_ = std::move(s);
}

// Returns every slot to its unused state. The queue is cleared last, so completions posted while
// the services are being destroyed go as well.
void Platform::Reset() {
    alerts_.reset();
    browser_.reset();
    clipboard_.reset();
    share_.reset();
    gallery_.reset();
    permissions_.reset();
    interstitial_.reset();
    rewarded_.reset();
    leaderboards_.reset();
    CompletionQueue::Clear();
}

}  // namespace rt

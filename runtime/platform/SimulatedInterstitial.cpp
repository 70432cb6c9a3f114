/*
 * Runs a full-screen advert that ends by itself or on a tap and reports the outcome through
 * callbacks. Load marks an advert as available if fill_ allows it, and Show uses that up and
 * builds the panel. The panel's tick adds up time until Close runs. Results go through
 * CompletionQueue instead of being called directly, so a caller's callback never runs inside its
 * own Load or Show call.
 */
#include "runtime/platform/SimulatedInterstitial.h"

#include <algorithm>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/platform/AdPoster.h"
#include "runtime/platform/CompletionQueue.h"
#include "runtime/platform/OverlayWidgets.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"

namespace rt {

namespace {
const Color kBackground = Color::Hex(0x0E0F1A);
const Color kCaption = Color::Hex(0xB0B4C8);
}  // namespace

SimulatedInterstitial::SimulatedInterstitial(bool fill) : fill_(fill) {
    panel_.onTick = [this](float dt) {
        shown_ += dt;
        if (shown_ >= kShowSeconds) Close();
    };
    panel_.onGone = [this] { onClosed_ = nullptr; };
}

void SimulatedInterstitial::Load(Loaded done) {
    // An advert loaded earlier stays loaded even if fill has since been turned off.
    loaded_ = loaded_ || fill_;
    // Copied now because a Show made before the callback runs clears loaded_ and would otherwise
    // change the answer.
    bool ok = loaded_;
    CompletionQueue::Post([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

void SimulatedInterstitial::Show(Closed onClosed) {
    // A refused Show still answers, with false, and leaves the loaded advert and the callback of
    // an open panel as they were.
    if (!loaded_ || panel_.IsOpen() || !Engine::Current()) {
        CompletionQueue::Post([onClosed = std::move(onClosed)] {
            if (onClosed) onClosed(false);
        });
        return;
    }
    loaded_ = false;
    onClosed_ = std::move(onClosed);
    Build();
}

void SimulatedInterstitial::Close() {
    // The timer and a tap can both ask to close; whichever comes second finds the panel shut, so
    // one advert gives one result.
    if (!panel_.IsOpen()) return;
    panel_.Close();
    CompletionQueue::Post([done = std::move(onClosed_)] {
        if (done) done(true);
    });
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onClosed_ = nullptr;
}

void SimulatedInterstitial::Build() {
    using namespace overlay;
    // Each advert counts from zero; the last one's total would close this one on its first tick.
    shown_ = 0;
    Node& root = panel_.Open("_AdInterstitial", overlay_order::kAdvert);
    Image& backdrop = AddBackdrop(root, "AdDismissBTN", kBackground);
    backdrop.node().Add<Button>([this] { Close(); }).targetGraphic = &backdrop;

    Vec2 canvas = Engine::Get().CanvasSize();
    Text& caption = AddLabel(root, "TxtAdvertisement",
                             TermOr("Platform/Advertisement", "Advertisement"), 30, kCaption);
    caption.node().Place({0.5f, 1}, {0, -50}, {600, 50}, {0.5f, 1});
    // 5:8 poster, as large as the screen allows between the caption and the hint.
    float w = std::min({600.0f, canvas.x - 60, (canvas.y - 320) * 5 / 8});
    // On a 720 x 1280 canvas the limits are 600, 660 and 960 * 5 / 8 = 600, so the poster is 600 x
    // 960.
    Node& poster = root.AddUIChild("AdPoster");
    poster.Place({0.5f, 0.5f}, {0, 0}, {w, w * 8 / 5});
    BuildAdPoster(poster);
    Text& hint = AddLabel(root, "TxtTapToClose", TermOr("Platform/TapToClose", "Tap to close"), 28,
                          kCaption);
    hint.node().Place({0.5f, 0}, {0, 60}, {600, 50}, {0.5f, 0});
}

}  // namespace rt

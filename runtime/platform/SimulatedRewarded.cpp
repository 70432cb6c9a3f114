/*
 * Runs a rewarded advert as a countdown that decides which of two buttons the player can press.
 * Show opens the panel through Build, the panel's tick drives Tick, and the buttons end in Finish,
 * which posts the result to CompletionQueue. The widget pointers refer to nodes of the open panel,
 * so they are set in Build and cleared whenever the panel goes away.
 */
#include "runtime/platform/SimulatedRewarded.h"

#include <algorithm>
#include <cmath>
#include <string>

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
const Color kSkip = Color::Hex(0x4A4F63);
const Color kClose = Color::Hex(0x22A35A);

std::string CountdownText(float left) {
    // Rounding up keeps the number at 1 or more while time is left: 4.2 shows 5 and 0.3 shows 1.
    return overlay::TermOr("Platform/RewardIn", "Reward in") + " " +
           std::to_string(int(std::ceil(left)));
}
}  // namespace

SimulatedRewarded::SimulatedRewarded(bool fill) : fill_(fill) {
    panel_.onTick = [this](float dt) { Tick(dt); };
    // Drops the callback without calling it, along with the pointers into the panel.
    panel_.onGone = [this] {
        onResult_ = nullptr;
        countdown_ = nullptr;
        skip_ = close_ = nullptr;
    };
}

void SimulatedRewarded::Show(Result onResult) {
    // IsReady is false both without fill and while an advert is open, so a second Show fails
    // without replacing the first one's callback.
    if (!IsReady() || !Engine::Current()) {
        CompletionQueue::Post([onResult = std::move(onResult)] {
            if (onResult) onResult(RewardedResult::Failed);
        });
        return;
    }
    onResult_ = std::move(onResult);
    Build();
}

void SimulatedRewarded::Tick(float dt) {
    // Once the countdown has run out, later ticks stop here, so the button swap below happens once
    // per advert.
    if (left_ <= 0) return;
    left_ -= dt;
    if (left_ > 0) {
        countdown_->SetText(CountdownText(left_));
        return;
    }
    countdown_->SetText("Reward earned");
    skip_->SetActive(false);
    // Completed can be reached only through this button, which stays hidden until the countdown
    // ends.
    close_->SetActive(true);
}

void SimulatedRewarded::Finish(RewardedResult result) {
    if (!panel_.IsOpen()) return;  // one result per advert
    panel_.Close();
    countdown_ = nullptr;
    skip_ = close_ = nullptr;
    // The result is posted, not called here, so the callback runs outside the button's click
    // handler.
    CompletionQueue::Post([done = std::move(onResult_), result] {
        if (done) done(result);
    });
    onResult_ = nullptr;
}

void SimulatedRewarded::Build() {
    using namespace overlay;
    // Must be set before the countdown label is made, as its first text is built from this value.
    left_ = kCountdownSeconds;
    Node& root = panel_.Open("_AdRewarded", overlay_order::kAdvert);
    AddBackdrop(root, "AdBackdrop", kBackground);

    Vec2 canvas = Engine::Get().CanvasSize();
    Text& caption = AddLabel(root, "TxtAdvertisement",
                             overlay::TermOr("Platform/Advertisement", "Advertisement"), 30,
                             kCaption, TextAnchor::MiddleLeft);
    caption.node().Place({0, 1}, {40, -50}, {300, 50}, {0, 1});
    countdown_ = &AddLabel(root, "AdCountdown", CountdownText(left_), 32, Color::White(),
                           TextAnchor::MiddleRight);
    countdown_->bold = true;
    countdown_->node().Place({1, 1}, {-40, -50}, {300, 50}, {1, 1});

    // On a 720 x 1280 canvas the limits are 560, 640 and 880 * 5 / 8 = 550, so the poster is 550 x
    // 880.
    float w = std::min({560.0f, canvas.x - 80, (canvas.y - 400) * 5 / 8});
    Node& poster = root.AddUIChild("AdPoster");
    poster.Place({0.5f, 0.5f}, {0, 40}, {w, w * 8 / 5});
    BuildAdPoster(poster);

    Button& skip = AddButton(root, "AdSkipBTN", "Skip", kSkip, Color::White());
    skip.node().Place({0.5f, 0}, {0, 60}, {280, 90}, {0.5f, 0});
    skip.AddListener([this] { Finish(RewardedResult::Skipped); });
    Button& close = AddButton(root, "AdCloseBTN", "Close", kClose, Color::White());
    // Same place and size as the skip button; the two are never active together once Build is
    // done.
    close.node().Place({0.5f, 0}, {0, 60}, {280, 90}, {0.5f, 0});
    close.AddListener([this] { Finish(RewardedResult::Completed); });
    close.node().SetActive(false);
    skip_ = &skip.node();
    close_ = &close.node();
}

}  // namespace rt

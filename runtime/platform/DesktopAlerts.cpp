#include "runtime/platform/DesktopAlerts.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/platform/CompletionQueue.h"
#include "runtime/platform/OverlayWidgets.h"
#include "runtime/ui/BackHandler.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"

namespace rt {

namespace {
// Canvas units (720 x 1280 reference); the sizes read well down to a 450 x 800 window.
constexpr float kPanelWidth = 600;
constexpr float kScreenMargin = 60;
constexpr float kPadding = 40;
constexpr float kTitleGap = 20;
constexpr float kMessageGap = 40;
constexpr float kButtonHeight = 96;
constexpr float kButtonGap = 24;
constexpr float kTitleSize = 42;
constexpr float kMessageSize = 32;
constexpr float kMaxTitleHeight = 220;
}  // namespace

DesktopAlerts::DesktopAlerts() : epoch_(CompletionQueue::Epoch()) {
    panel_.onGone = [this] {
        // Freed without a press: the engine is shutting down, and the alerts waiting behind
        // belong to the world that goes with it.
        current_ = nullptr;
        queue_.clear();
        advancePosted_ = false;
    };
}

void DesktopAlerts::Show(const std::string& title, const std::string& message,
                         std::vector<std::string> buttons, Completion done) {
    if (buttons.empty()) buttons.push_back("OK");
    if (buttons.size() > 2) buttons.resize(2);
    DropStale();
    queue_.push_back({title, message, std::move(buttons), std::move(done)});
    // While a closed alert's completion is pending, the advance after it shows this one.
    if (!panel_.IsOpen() && !advancePosted_) ShowNext();
}

int DesktopAlerts::QueuedCount() const {
    return epoch_ == CompletionQueue::Epoch() ? int(queue_.size()) : 0;
}

void DesktopAlerts::DropStale() {
    // The queue was cleared (the engine went away): the waiting alerts and the pending
    // advance belonged to that world.
    if (epoch_ == CompletionQueue::Epoch()) return;
    epoch_ = CompletionQueue::Epoch();
    queue_.clear();
    advancePosted_ = false;
}

void DesktopAlerts::ShowNext() {
    if (panel_.IsOpen() || queue_.empty() || !Engine::Current()) return;
    Request r = std::move(queue_.front());
    queue_.pop_front();
    current_ = std::move(r.done);
    Build(r);
}

void DesktopAlerts::PostAdvance() {
    if (advancePosted_) return;
    advancePosted_ = true;
    std::weak_ptr<int> alive = alive_;
    CompletionQueue::Post([this, alive] {
        if (alive.expired()) return;
        advancePosted_ = false;
        ShowNext();
    });
}

void DesktopAlerts::Press(int serial, int index) {
    if (serial != serial_ || !panel_.IsOpen()) return;
    Completion done = std::move(current_);
    current_ = nullptr;
    panel_.Close();
    // The completion runs before the next alert appears, in a later frame.
    CompletionQueue::Post([done = std::move(done), index] {
        if (done) done(index);
    });
    PostAdvance();
}

void DesktopAlerts::Build(const Request& r) {
    using namespace overlay;
    Engine& e = Engine::Get();
    const int serial = ++serial_;
    const PanelLook& look = Look();
    Node& root = panel_.Open("_NativeAlert", overlay_order::kAlert);
    AddBackdrop(root, "AlertBackdrop", look.backdrop);
    // Back answers with the last button (the No, Cancel or Quit of two; the only one of one).
    const int last = int(r.buttons.size()) - 1;
    root.Add<BackHandler>([this, serial, last] {
        if (last >= 0) Press(serial, last);
    });

    Vec2 canvas = e.CanvasSize();
    float panelW = std::min(kPanelWidth, canvas.x - 2 * kScreenMargin);
    float innerW = panelW - 2 * kPadding;
    Node& panel = root.AddUIChild("AlertPanel");
    panel.Place({0.5f, 0.5f}, {0, 0}, {panelW, 400});
    Image& panelImage = panel.Add<Image>(look.panel);
    panelImage.raycastTarget = true;

    Text& title =
        AddLabel(panel, "AlertTitle", r.title, kTitleSize, look.title, TextAnchor::UpperCenter);
    title.bold = true;
    title.node().Place({0.5f, 1}, {0, -kPadding}, {innerW, kMaxTitleHeight}, {0.5f, 1});
    float titleH = r.title.empty() ? 0 : std::ceil(title.PreferredHeight());
    if (titleH > kMaxTitleHeight) {
        title.bestFit = true;
        titleH = kMaxTitleHeight;
    }
    title.node().SetSizeDelta({innerW, titleH});
    float titleBlock = titleH > 0 ? titleH + kTitleGap : 0;

    Text& message = AddLabel(panel, "AlertMessage", r.message, kMessageSize, look.message,
                             TextAnchor::UpperCenter);
    message.node().Place({0.5f, 1}, {0, -kPadding - titleBlock}, {innerW, 100}, {0.5f, 1});
    float fixed = 2 * kPadding + titleBlock + kMessageGap + kButtonHeight;
    float maxMessage = std::max(60.0f, canvas.y - 2 * kScreenMargin - fixed);
    float messageH = r.message.empty() ? 0 : std::ceil(message.PreferredHeight());
    if (messageH > maxMessage) {
        // A very long text shrinks to fit rather than running off the screen.
        message.bestFit = true;
        message.minSize = 14;
        messageH = maxMessage;
    }
    message.node().SetSizeDelta({innerW, messageH});
    panel.SetSizeDelta({panelW, fixed + messageH});
    RoundCorners(panelImage);

    const int count = int(r.buttons.size());
    float buttonW = count == 1 ? std::min(innerW, 320.0f) : (innerW - kButtonGap) / 2;
    for (int i = 0; i < count; ++i) {
        float x = count == 1 ? 0 : (i == 0 ? -1.0f : 1.0f) * (buttonW + kButtonGap) / 2;
        Button& b = AddButton(panel, "AlertButton" + std::to_string(i), r.buttons[size_t(i)],
                              i == 0 ? look.primary : look.secondary, look.buttonText);
        b.node().Place({0.5f, 0}, {x, kPadding}, {buttonW, kButtonHeight}, {0.5f, 0});
        if (Image* fill = b.node().Get<Image>()) RoundCorners(*fill);
        b.AddListener([this, serial, i] { Press(serial, i); });
    }
}

}  // namespace rt

/*
 * Joins message and address, puts the text on the clipboard and, when an engine is running, opens
 * a toast that closes itself. A failed copy ends the share before any toast. The tick set in the
 * constructor serves each toast in turn, with shown_ as its clock.
 */
#include "runtime/platform/DesktopShare.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/platform/ClipboardService.h"
#include "runtime/platform/OverlayWidgets.h"
#include "runtime/platform/Platform.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Image.h"

namespace rt {

namespace {
constexpr float kFadeSeconds = 0.3f;
constexpr float kToastTextSize = 30;
constexpr float kToastBottom = 170;
}  // namespace

DesktopShare::DesktopShare() {
    toast_.onTick = [this](float dt) {
        shown_ += dt;
        if (shown_ >= kToastSeconds) {
            toast_.Close();
            // Root() is null once the panel is closed, so the fade below must not run.
            return;
        }
        // Opaque until the last 0.3 s, then linear: with 0.15 s left, alpha is 0.5.
        float left = kToastSeconds - shown_;
        if (auto* g = toast_.Root()->Get<FadeGroup>())
            g->alpha = std::min(1.0f, left / kFadeSeconds);
    };
}

std::string DesktopShare::Compose(const std::string& message, const std::string& url) {
    if (message.empty()) return url;
    if (url.empty()) return message;
    return message + " " + url;
}

bool DesktopShare::Share(const std::string& message, const std::string& url,
                         const std::string& toastText) {
    std::string text = Compose(message, url);
    if (text.empty()) return false;
    if (!Platform::Get().Clipboard().SetText(text)) return false;
    if (Engine::Current()) ShowToast(toastText.empty() ? kDefaultToast : toastText);
    return true;
}

void DesktopShare::ShowToast(const std::string& text) {
    using namespace overlay;
    shown_ = 0;
    Node& root = toast_.Open("_Toast", overlay_order::kToast);
    auto& fade = root.Add<FadeGroup>();
    fade.blocksRaycasts = false;  // a toast never takes a tap
    float maxW = Engine::Get().CanvasSize().x - 80;
    Image& box = AddBox(root, "ToastBox", Color(0.1f, 0.1f, 0.12f, 0.92f));
    Text& label = AddLabel(box.node(), "TxtToast", text, kToastTextSize, Color::White());
    // Starts at the widest size so the text is measured with full room. The final width is set
    // before the height is read, so lines are counted as they will wrap. A 200-unit text gives a
    // 264-unit box.
    box.node().Place({0.5f, 0}, {0, kToastBottom}, {maxW, 80}, {0.5f, 0});
    label.node().Stretch(30, 16, 30, 16);
    float w = std::min(maxW, std::ceil(label.PreferredWidth()) + 64);
    box.node().SetSizeDelta({w, 80});
    float h = std::ceil(label.PreferredHeight()) + 32;
    box.node().SetSizeDelta({w, std::max(80.0f, h)});
}

}  // namespace rt

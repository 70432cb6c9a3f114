/*
 * Builds the nodes that platform panels are made of and holds the one look they share. Each
 * builder adds a child and returns its component, mostly leaving placement to the caller. The look
 * is read when a panel is built, so SetLook doesn't recolour what is already on screen.
 */
#include "runtime/platform/OverlayWidgets.h"

#include <algorithm>
#include <utility>

#include "runtime/core/Localization.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"

namespace rt::overlay {

namespace {
// A function-local static is created on first use, so the look is ready even for calls made during
// static initialisation.
PanelLook& CurrentLook() {
    static PanelLook look;
    return look;
}
}  // namespace

void SetLook(PanelLook look) {
    CurrentLook() = std::move(look);
}

const PanelLook& Look() {
    return CurrentLook();
}

// Call it once the node has its final size: the sprite is made for the current one.
void RoundCorners(Image& image) {
    const PanelLook& look = Look();
    if (look.radius <= 0 || !look.rounded) return;
    const Vec2 size = image.node().Size();
    // A corner can't exceed half the shorter side: radius 40 on a 200 by 60 image becomes 30.
    const float radius = std::min(look.radius, std::min(size.x, size.y) * 0.5f);
    Sprite sprite = look.rounded(int(size.x), int(size.y), int(radius));
    if (sprite.Valid()) image.SetSprite(sprite);
}

Image& AddBackdrop(Node& parent, const std::string& name, Color color) {
    Node& n = parent.AddUIChild(name);
    n.Stretch();
    auto& img = n.Add<Image>(color);
    img.raycastTarget = true;
    return img;
}

Image& AddBox(Node& parent, const std::string& name, Color color) {
    Node& n = parent.AddUIChild(name);
    auto& img = n.Add<Image>(color);
    // Boxes let pointers through to what lies behind them, unlike the backdrop and buttons.
    img.raycastTarget = false;
    return img;
}

Text& AddLabel(Node& parent, const std::string& name, const std::string& text, float size,
               Color color, TextAnchor anchor) {
    Node& n = parent.AddUIChild(name);
    auto& t = n.Add<Text>(text, size, anchor);
    t.rich = false;
    t.color = color;
    return t;
}

Button& AddButton(Node& parent, const std::string& name, const std::string& label, Color fill,
                  Color textColor, float fontSize) {
    Node& n = parent.AddUIChild(name);
    auto& img = n.Add<Image>(fill);
    img.raycastTarget = true;
    auto& b = n.Add<Button>();
    b.targetGraphic = &img;
    Text& t = AddLabel(n, name + "Label", label, fontSize, textColor);
    t.node().Stretch(16, 6, 16, 6);
    // A long label stays on one line and shrinks, down to size 16.
    t.wrap = false;
    t.bestFit = true;
    t.minSize = 16;
    return b;
}

std::string TermOr(const std::string& key, const std::string& fallback) {
    const Localization& terms = Localization::Global();
    return terms.Has(key) ? terms.Get(key) : fallback;
}

}  // namespace rt::overlay

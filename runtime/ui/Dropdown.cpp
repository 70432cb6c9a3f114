/*
 * Shows the chosen item in a caption and builds a fresh list of rows each time it opens. The
 * node's button toggles Show and Hide; Show puts a blocker and then the list straight under the
 * canvas, and a row's click goes through Pick to SetValue, which clamps, refreshes the caption and
 * notifies. The rows are made from items and value_ at that moment, so later changes to either do
 * not reach an open list.
 */
#include "runtime/ui/Dropdown.h"

#include <algorithm>

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/VerticalLayout.h"

namespace rt {

namespace {
// Stops at the nearest canvas root; with none, gives the topmost UI ancestor, or n itself when n
// is not UI.
Node& CanvasOf(Node& n) {
    Node* top = &n;
    for (Node* p = &n; p && p->IsUI(); p = p->Parent()) {
        top = p;
        if (p->IsCanvasRoot()) break;
    }
    return *top;
}

constexpr float kListPadding = 4;
constexpr float kItemGap = 2;
}  // namespace

void Dropdown::Awake() {
    Button* b = node().Get<Button>();
    if (!b) b = &node().Add<Button>();
    b->AddListener([this] {
        if (IsExpanded())
            Hide();
        else
            Show();
    });
    SetValueWithoutNotify(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = items.empty() ? 0 : std::clamp(index, 0, int(items.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    int old = value_;
    SetValueWithoutNotify(index);
    // Compares after clamping: with three items and value 2, SetValue(9) stays at 2 and runs no
    // callback.
    if (value_ != old && onValueChanged) onValueChanged(value_);
}

void Dropdown::AddItem(std::string text, Sprite icon) {
    items.push_back({std::move(text), std::move(icon)});
    if (items.size() == 1) RefreshShownValue();
}

void Dropdown::ClearItems() {
    items.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // items is public and may have shrunk since value_ was clamped; an index out of range blanks
    // the caption.
    const DropdownItem* item =
        value_ >= 0 && value_ < int(items.size()) ? &items[size_t(value_)] : nullptr;
    if (captionText) captionText->SetText(item ? item->text : std::string{});
    if (captionImage) {
        bool hasIcon = item && item->icon.Valid();
        if (hasIcon) captionImage->SetSprite(item->icon);
        captionImage->SetEnabled(hasIcon);
    }
}

void Dropdown::Pick(int index) {
    // Closing first lets onValueChanged see the list as closed, or open it again.
    Hide();
    SetValue(index);
}

void Dropdown::Show() {
    if (IsExpanded() || items.empty() || !ActiveAndEnabled()) return;
    Node& canvas = CanvasOf(node());
    Vec2 canvasSize = canvas.Size();

    // A transparent sheet over the whole canvas takes the taps outside the list.
    Node& blocker = canvas.AddUIChild(node().Name() + "_Blocker");
    blocker.Stretch();
    blocker.Add<Image>(Color::Clear());
    blocker.Add<Button>([this] { Hide(); });
    blocker_ = &blocker;

    int n = int(items.size());
    int visible = std::clamp(maxVisibleItems, 1, n);
    // With the default look and ten items, 6 rows of 64, 5 gaps of 2 and 2 paddings of 4 give 402.
    float listH = visible * itemHeight + (visible - 1) * kItemGap + 2 * kListPadding;
    Vec2 c[4];
    node().WorldCorners(c);
    float left = std::min(c[0].x, c[3].x), width = std::max(1.0f, c[1].x - c[0].x);
    float bottom = std::min(c[0].y, c[1].y), top = std::max(c[2].y, c[3].y);
    // Below the caption, or above it when there is no room below.
    bool above = bottom - listH < 0 && top + listH <= canvasSize.y;
    // For a listH of 402, a caption spanning 300 to 364 in a canvas 1080 high opens upwards with
    // the list's top at 766. With room on neither side the list goes below.
    float listTop = above ? top + listH : bottom;

    // Added after the blocker, so the hit test reaches it later and its rows win over the sheet.
    Node& list = canvas.AddUIChild(node().Name() + "_List");
    list.Place({0, 0}, {left, listTop}, {width, listH}, {0, 1});
    list.Add<Image>(listColor);
    list.Add<Mask>();
    auto& scroll = list.Add<ScrollView>();
    list_ = &list;

    Node& content = list.AddUIChild("Content");
    content.Layout().anchorMin = {0, 1};
    content.Layout().anchorMax = {1, 1};
    content.Layout().pivot = {0.5f, 1};
    content.Layout().anchoredPosition = {0, 0};
    content.Layout().sizeDelta = {0, listH};
    auto& layout = content.Add<VerticalLayout>();
    layout.padding = {kListPadding, kListPadding, kListPadding, kListPadding};
    layout.spacing = kItemGap;
    layout.fitHeight = true;
    scroll.content = &content;

    for (int i = 0; i < n; ++i) {
        const DropdownItem& it = items[size_t(i)];
        Node& row = content.AddUIChild("Item" + std::to_string(i));
        row.Layout().sizeDelta = {width, itemHeight};
        row.Add<Image>(i == value_ ? selectedColor : itemColor);
        row.Add<Button>([this, i] { Pick(i); });
        float inset = 16;
        if (it.icon.Valid()) {
            Node& icon = row.AddUIChild("Icon");
            // At a row height of 64 the icon is 52 wide and spans 12 to 64, and the label starts
            // at 76.
            float s = itemHeight - 12;
            icon.Place({0, 0.5f}, {12 + s * 0.5f, 0}, {s, s});
            auto& img = icon.Add<Image>();
            img.SetSprite(it.icon);
            img.preserveAspect = true;
            img.raycastTarget = false;
            inset = s + 24;
        }
        Node& label = row.AddUIChild("Label");
        label.Stretch(inset, 0, 12, 0);
        auto& t = label.Add<Text>(it.text, fontSize, TextAnchor::MiddleLeft);
        t.color = textColor;
        t.wrap = false;
    }
    layout.Rebuild();
    // Open with the chosen item in view.
    if (n > visible) scroll.SetNormalizedPosition({0, 1 - float(value_) / float(n - visible)});
}

void Dropdown::Hide() {
    if (list_) list_->Destroy();
    if (blocker_) blocker_->Destroy();
    // Nulled at once, so IsExpanded turns false and a second Hide does nothing.
    list_ = blocker_ = nullptr;
}

Dropdown& MakeDropdown(Node& parent, const std::string& name, Vec2 size, bool withIcons) {
    Node& n = parent.AddUIChild(name);
    n.Place({0.5f, 0.5f}, {0, 0}, size);
    n.Add<Image>(Color{0.2f, 0.21f, 0.3f, 1});
    // Goes in ahead of the Dropdown, whose Awake reuses a button it finds and adds one only when
    // there is none.
    n.Add<Button>();
    float left = 20;
    Image* icon = nullptr;
    if (withIcons) {
        Node& in = n.AddUIChild("Icon");
        float s = size.y - 16;
        in.Place({0, 0.5f}, {12 + s * 0.5f, 0}, {s, s});
        icon = &in.Add<Image>();
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        left = s + 24;
    }
    Node& label = n.AddUIChild("Label");
    label.Stretch(left, 0, size.y, 0);
    auto& caption = label.Add<Text>("", 30, TextAnchor::MiddleLeft);
    caption.wrap = false;
    Node& arrow = n.AddUIChild("Arrow");
    arrow.Place({1, 0.5f}, {-size.y * 0.5f, 0}, {size.y, size.y});
    arrow.Add<Text>("▼", 24);
    auto& d = n.Add<Dropdown>();
    d.captionText = &caption;
    d.captionImage = icon;
    // The caption pointers are set only after Add, so the caption is refreshed once they are
    // known.
    d.RefreshShownValue();
    return d;
}

}  // namespace rt

/*
 * Keeps value_ within its range and mirrors it in the fill and handle. Pointer events become a
 * fraction of the handle area's width, then go through SetNormalizedValue and SetValue, which
 * stores the value, refreshes the parts and calls onValueChanged last, so the callback sees the
 * parts already updated.
 */
#include "runtime/ui/Slider.h"

#include <cmath>

#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"

namespace rt {

float Slider::Constrain(float v) const {
    // The limits may be given in reverse, while std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Constrain(v);
    Refresh();
}

void Slider::SetValue(float v) {
    float old = value_;
    SetValueWithoutNotify(v);
    // Compared after constraining: with whole numbers, moving from 3 to 3.2 stores 3 again and
    // stays silent.
    if (value_ != old && onValueChanged) onValueChanged(value_);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Holds for reversed limits too: from 10 down to 0, a value of 7 gives -3 / -10 = 0.3.
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + Clamp01(t) * (maxValue - minValue));
}

void Slider::Refresh() {
    // The limits may have changed since value_ was set; this correction does not call
    // onValueChanged.
    value_ = Constrain(value_);
    float t = NormalizedValue();
    if (fillImage) {
        fillImage->fillMethod = FillMethod::Horizontal;
        fillImage->SetFillAmount(t);
    }
    if (handle) {
        RectLayout& l = handle->Layout();
        // Both x anchors sit at the fraction, so the handle keeps its relative place when the area
        // is resized.
        l.anchorMin = {t, 0};
        l.anchorMax = {t, 1};
        l.anchoredPosition.x = 0;
    }
}

void Slider::SetFromPointer(Vec2 canvas) {
    if (!interactable || !ActiveAndEnabled()) return;
    const Node& area = handleArea ? *handleArea : node();
    Vec2 local = area.WorldMatrix().Inverse().Apply(canvas);
    Rect r = area.LocalRect();
    if (r.w <= 0) return;
    SetNormalizedValue((local.x - r.x) / r.w);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    SetFromPointer(e.position);
}

void Slider::OnBeginDrag(const PointerEvent& e) {
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    SetFromPointer(e.position);
}

Slider& MakeSlider(Node& parent, const std::string& name, Vec2 size, Color fill) {
    Node& n = parent.AddUIChild(name);
    n.Place({0.5f, 0.5f}, {0, 0}, size);
    n.Add<Image>(Color{0, 0, 0, 0});  // catches taps over the whole height
    Node& track = n.AddUIChild("Background");
    track.Stretch(0, size.y * 0.35f, 0, size.y * 0.35f);
    track.Add<Image>(Color{0.25f, 0.26f, 0.34f, 1}).raycastTarget = false;
    Node& fillNode = track.AddUIChild("Fill");
    fillNode.Stretch();
    auto& fillImage = fillNode.Add<Image>(fill);
    fillImage.raycastTarget = false;
    // The handle travels inside an area inset by half its width, so it never sticks out.
    float hw = size.y * 0.5f;
    Node& area = n.AddUIChild("HandleArea");
    // For a height of 40 the handle is 20 wide and the inset 10 on each side.
    area.Stretch(hw * 0.5f, 0, hw * 0.5f, 0);
    Node& handle = area.AddUIChild("Handle");
    handle.Layout().sizeDelta = {hw, 0};
    handle.Add<Image>(Color{0.95f, 0.95f, 1, 1}).raycastTarget = false;
    auto& s = n.Add<Slider>();
    s.fillImage = &fillImage;
    s.handle = &handle;
    s.handleArea = &area;
    s.Refresh();
    return s;
}

}  // namespace rt

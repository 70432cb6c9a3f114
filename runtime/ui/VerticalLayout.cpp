/*
 * Arranges the children in two passes. The first settles each child's width, then the height that
 * may depend on it, and adds up the total; the second walks down from the top using the sizes
 * stored in the children. Measured text heights are kept by child position, so a change of sibling
 * order measures the moved texts again.
 */
#include "runtime/ui/VerticalLayout.h"

#include "runtime/core/Node.h"
#include "runtime/ui/Text.h"

namespace rt {

float VerticalLayout::TextHeight(size_t index, const Text& t, float width) {
    if (measured_.size() <= index) measured_.resize(index + 1);
    Measured& m = measured_[index];
    if (m.text != &t || m.width != width || m.fontSize != t.fontSize || m.content != t.GetText()) {
        m.text = &t;
        m.width = width;
        m.fontSize = t.fontSize;
        m.content = t.GetText();
        m.height = t.PreferredHeight();
    }
    return m.height;
}

void VerticalLayout::Arrange() {
    CollectChildren(children_);
    Vec2 own = node().Size();
    float innerW = own.x - padding.left - padding.right;
    // First pass: sizes (a nested layout is rebuilt once its width is known, so that its
    // fitted height is current).
    float total = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
        Node& c = *children_[i];
        // Read before the anchors change, because the size of a stretched child depends on them.
        Vec2 size = c.Size();
        c.Layout().anchorMin = c.Layout().anchorMax = {0, 1};  // point anchors from here on
        if (controlChildWidth) size.x = innerW;
        c.Layout().sizeDelta = size;  // the width first: text heights depend on it
        if (heightFromText)
            if (auto* t = c.Get<Text>()) size.y = TextHeight(i, *t, size.x);
        c.Layout().sizeDelta = size;
        if (auto* nested = c.Get<LayoutGroup>()) {
            nested->RebuildNested();
            size.y = c.Size().y;
        }
        total += size.y;
    }
    // Spacing goes between children only: three of height 40 with spacing 10 make 140.
    if (!children_.empty()) total += spacing * float(children_.size() - 1);
    contentHeight_ = total + padding.top + padding.bottom;
    if (fitHeight) {
        node().SetSize({own.x, contentHeight_});
        own.y = contentHeight_;
    }
    float innerH = own.y - padding.top - padding.bottom;
    // The alignment factor shares out the free height: with 300 inside, 200 of content and a
    // factor of 0.5, the stack starts 50 below the top padding. After fitHeight no free height is
    // left.
    float y = padding.top + (innerH - total) * AlignY();
    for (Node* c : children_) {
        Vec2 size = c->Layout().sizeDelta;
        float x = padding.left + (controlChildWidth ? 0 : (innerW - size.x) * AlignX());
        PlaceFromTopLeft(*c, x, y, size.x, size.y);
        y += size.y + spacing;
    }
}

}  // namespace rt

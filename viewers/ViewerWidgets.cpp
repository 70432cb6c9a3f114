#include "viewers/ViewerWidgets.h"

#include "app/ui/AppWidgets.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
constexpr rt::Vec2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kTopLeft{0, 1};
}

rt::Node& ViewerLoadingPanel(rt::Node& canvas, const std::string& name, const std::string& textName,
                             rt::Text*& text) {
    rt::Node& loading = UIModal(canvas, name);
    rt::Node& panel =
        UIPanel(loading, {.name = "CTNLoadingBox", .size = {560, 260}, .color = look::kPanel});
    UISpinner(panel, {.name = "ImgSpinner", .pos = {0, 40}, .size = 90});
    text = UILabel(panel, {.name = textName, .pos = {0, -70}, .size = {520, 60}}).Get<rt::Text>();
    return loading;
}

rt::Node& ViewerFrame(rt::Node& canvas, const std::string& titleName, const std::string& titleTerm,
                      std::function<void()> onBack) {
    UIBackground(canvas);
    // Between the overlay's back button on the left and its coin header on the right: the
    // header's left edge is 136 right of the centre (200 wide, 24 in from the 720 edge), so a
    // centred title 256 wide keeps 8 clear of it and shrinks to fit rather than run under it.
    UILabel(canvas, {.name = titleName,
                     .term = titleTerm,
                     .anchor = kTop,
                     .pos = {0, -80},
                     .size = {256, 70},
                     .fontSize = look::kTitleSize});
    return UIButton(canvas, {.name = "ClickGoHome",
                             .label = "<",
                             .anchor = kTopLeft,
                             .pos = {78, -80},
                             .size = {104, 104},
                             .color = look::kCardLight,
                             .onClick = std::move(onBack)});
}

rt::Dropdown& ViewerDropdown(rt::Node& parent, const std::string& name, rt::Vec2 anchor,
                             rt::Vec2 pos, rt::Vec2 size) {
    rt::Dropdown& d = rt::MakeDropdown(parent, name, size, true);
    d.node().Place(anchor, pos, size);
    d.itemHeight = 70;
    d.maxVisibleItems = 7;
    d.fontSize = look::kBodySize;
    d.listColor = look::kPanel;
    d.itemColor = look::kCard;
    d.selectedColor = look::kAccent;
    if (auto* bg = d.node().Get<rt::Image>()) bg->color = look::kCardLight;
    return d;
}

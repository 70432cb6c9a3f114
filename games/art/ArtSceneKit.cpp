/*
 * Builds shared pieces of the art-game screens as node trees under a parent that the caller gives,
 * and returns the part the caller goes on to use: a node, an image, a text or a controlling
 * component. The functions keep no state, so a piece can be built several times under different
 * names. Offsets run from an anchor to the centre of a piece, which is why half heights turn up in
 * the sums. Child names matter too, since other code reaches some parts by name.
 */
#include "games/art/ArtSceneKit.h"

#include <algorithm>

#include "app/ui/AppWidgets.h"
#include "core/QuizOptions.h"
#include "core/TimerControl.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/core/Localization.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace artkit {

rt::Node& PregamePanel(rt::Node& parent, int gameId, const std::string& title,
                       const std::string& instruction, std::function<void()> onStart) {
    // Measured down from the panel's top edge, the icon takes 40 to 220, the title 236 to 300, the
    // instruction 315 to 565 and the button 618 to 722. A taller instruction therefore needs a
    // taller panel.
    const rt::Vec2 size{600, 760};
    rt::Node& panel =
        UIPanel(parent, {.name = "_Pregame", .pos = {0, -20}, .size = size, .color = look::kPanel});
    // The icon file follows from the game's id: id 3 loads PICTURES/GameIcon_1_3.png.
    const std::string id = "1_" + std::to_string(gameId);
    UIPicture(panel, {.name = "ImgIcon",
                      .path = "PICTURES/GameIcon_" + id + ".png",
                      .anchor = {0.5f, 1},
                      .pos = {0, -130},
                      .size = {180, 180}});
    UILabel(panel, {.name = "TxtTitle",
                    .text = title,
                    .anchor = {0.5f, 1},
                    .pos = {0, -268},
                    .size = {size.x - 60, 64},
                    .fontSize = look::kTitleSize,
                    .color = look::kGold});
    rt::Node& text = UILabel(panel, {.name = "TxtInstruction",
                                     .text = instruction,
                                     .anchor = {0.5f, 1},
                                     .pos = {0, -440},
                                     .size = {size.x - 70, 250},
                                     .fontSize = look::kBodySize});
    text.Get<rt::Text>()->lineSpacing = 1.15f;
    UIButton(panel, {.name = "ClickStartGame",
                     .label = gamekit::GameText("App/Start"),
                     .anchor = {0.5f, 0},
                     .pos = {0, 90},
                     .size = {360, 104},
                     .color = look::kAccent,
                     .onClick = std::move(onStart),
                     .fontSize = look::kHeadingSize});
    return panel;
}

QuizOptions& OptionPanel(rt::Node& parent, const std::string& name, float topY, int count,
                         rt::Vec2 buttonSize, float gap) {
    // Gaps lie between buttons, so there is one fewer than buttons. Four buttons 100 high with a
    // gap of 20 make 460. The max keeps a count of 0 from giving a negative height.
    const float height = count * buttonSize.y + std::max(0, count - 1) * gap;
    rt::Node& panel = parent.AddUIChild(name);
    // topY is the panel's upper edge, while Place wants the centre, hence the half height. With
    // topY at -500 and a height of 460 the centre goes to -730.
    panel.Place({0.5f, 1}, {0, topY - height / 2}, {buttonSize.x, height});
    // The component gets no pointers to the buttons here, so the names and nesting of the children
    // below are what ties them to it. Rename them only together with QuizOptions.
    auto& options = panel.Add<QuizOptions>();
    for (int i = 0; i < count; ++i) {
        // Centre of button i, measured from the panel's top. With a height of 100 and a gap of 20
        // the centres are -50, -170, -290 and -410, and the last button ends at -460, the panel's
        // lower edge.
        float y = -buttonSize.y / 2 - float(i) * (buttonSize.y + gap);
        rt::Node& b = UIButton(panel, {.name = "Answer" + std::to_string(i),
                                       .anchor = {0.5f, 1},
                                       .pos = {0, y},
                                       .size = buttonSize,
                                       .color = look::kCard});
        // The marks colour the whole button under its title, with the glyph at the right end.
        for (bool right : {true, false}) {
            // A mark is as large as its button. The radius is capped at half the height, so a
            // button 40 high gets at most 20.
            rt::Node& mark = UIPanel(b, {.name = right ? "Correct" : "Wrong",
                                         .size = buttonSize,
                                         .color = right ? kRight : kWrong,
                                         .radius = std::min(look::kRadius, buttonSize.y * 0.5f)});
            mark.Get<rt::Image>()->raycastTarget = false;
            // The glyph covers 12 to 68 units from the right edge, which keeps it inside the
            // title's margin of 72.
            rt::Node& glyph = UILabel(mark, {.name = "Glyph",
                                             .text = right ? kRightGlyph : kWrongGlyph,
                                             .anchor = {1, 0.5f},
                                             .pos = {-40, 0},
                                             .size = {56, buttonSize.y - 10},
                                             .fontSize = look::kHeadingSize + 4});
            glyph.Get<rt::Text>()->bold = true;
            // Both marks exist from the start and stay hidden until one is switched on. The title
            // is added after them, so that it lies above their colour.
            mark.SetActive(false);
        }
        // Centred on the button, with a margin as wide as the glyph column on both sides, so
        // that a long title never runs under the mark and a short one sits in the middle.
        rt::Node& label = UILabel(b, {.name = "Text",
                                      .text = "",
                                      .pos = {0, 0},
                                      .size = {buttonSize.x - 144, buttonSize.y - 12},
                                      .fontSize = look::kButtonSize});
        label.Get<rt::Text>()->rich = false;  // titles are content, shown as they are
    }
    return options;
}

rt::Image& FillBar(rt::Node& parent, const std::string& name, rt::Vec2 anchor, rt::Vec2 pos,
                   rt::Vec2 size, rt::Color fill, rt::Color track) {
    // A radius of half the height turns the ends into half circles.
    rt::Node& back = UIPanel(parent, {.name = name,
                                      .anchor = anchor,
                                      .pos = pos,
                                      .size = size,
                                      .color = track,
                                      .radius = size.y / 2});
    back.Get<rt::Image>()->raycastTarget = false;
    rt::Node& f = back.AddUIChild("Fill");
    f.Stretch();
    auto& img = f.Add<rt::Image>(fill);
    img.raycastTarget = false;
    // The sprite is made at the bar's full size, so a partial fill cuts the shape off instead of
    // squeezing its rounded end. The casts drop fractions: a height of 15 gives a radius of 7.
    img.SetSprite(RoundedSprite(int(size.x), int(size.y), int(size.y / 2)));
    img.fillMethod = rt::FillMethod::Horizontal;
    return img;
}

rt::Text& StatPill(rt::Node& parent, const std::string& name, int side, const std::string& caption,
                   const std::string& value) {
    const rt::Vec2 size{300, 88};
    // A side of -1 or 1 mirrors the pill about the parent's centre line. At 166 off centre and 300
    // wide it covers 16 to 316, so a pair has 32 between them and 44 to each edge of a 720 wide
    // canvas.
    rt::Node& pill = UIPanel(parent, {.name = "CTN" + name,
                                      .anchor = {0.5f, 1},
                                      .pos = {166.0f * float(side), -212},
                                      .size = size,
                                      .color = look::kCard,
                                      .radius = size.y / 2});
    pill.Get<rt::Image>()->raycastTarget = false;
    UILabel(pill, {.name = "TxtCaption",
                   .text = caption,
                   .anchor = {0, 0.5f},
                   .pos = {86, 0},
                   .size = {140, 60},
                   .fontSize = look::kSmallSize + 2,
                   .color = look::kTextDim});
    // The value takes the right half of the pill and bears the plain name, while the pill itself
    // is called "CTN" plus that name. A search for one can't find the other by mistake.
    rt::Node& text = UILabel(pill, {.name = name,
                                    .text = value,
                                    .anchor = {1, 0.5f},
                                    .pos = {-78, 0},
                                    .size = {136, 66},
                                    .fontSize = look::kHeadingSize + 2,
                                    .color = look::kGold});
    text.Get<rt::Text>()->bold = true;
    return *text.Get<rt::Text>();
}

rt::Node& MarkDisc(rt::Node& parent, const std::string& name, rt::Vec2 anchor, rt::Vec2 pos,
                   float size, rt::Color color, const std::string& glyph) {
    // Equal sides with a radius of half the size give a circle.
    rt::Node& disc = UIPanel(parent, {.name = name,
                                      .anchor = anchor,
                                      .pos = pos,
                                      .size = {size, size},
                                      .color = color,
                                      .radius = size / 2});
    disc.Get<rt::Image>()->raycastTarget = false;
    // The glyph scales with the disc: a size of 42 gives a font size of 29.4. The function returns
    // the disc, so a caller that wants to change the glyph has to find it by the name "Glyph".
    rt::Node& g = UILabel(disc, {.name = "Glyph",
                                 .text = glyph,
                                 .pos = {0, 0},
                                 .size = {size, size},
                                 .fontSize = size * 0.7f});
    g.Get<rt::Text>()->bold = true;
    return disc;
}

TimerControl& RadialClock(rt::Node& parent, const std::string& name, float size, float ring,
                          const std::string& startText) {
    rt::Node& clock = parent.AddUIChild(name);
    auto& track = clock.Add<rt::Image>(look::kStarOff);
    track.raycastTarget = false;
    // Track and fill use the same ring shape, so the fill covers the track exactly and the dim
    // track shows wherever the fill has been emptied.
    track.SetSprite(RingSprite(int(size), int(ring)));
    rt::Node& fillNode = clock.AddUIChild("ImgRing");
    fillNode.Stretch();
    auto& fill = fillNode.Add<rt::Image>(look::kAccentAlt);
    fill.raycastTarget = false;
    fill.SetSprite(RingSprite(int(size), int(ring)));
    fill.fillMethod = rt::FillMethod::Radial360;
    rt::Node& number = UILabel(clock, {.name = "TxtCount",
                                       .text = startText,
                                       .pos = {0, 4},
                                       .size = {130, 90},
                                       .fontSize = 72,
                                       .color = look::kGold});
    number.Get<rt::Text>()->bold = true;
    auto& timer = clock.Add<TimerControl>();
    // The timer keeps plain pointers to the label and the ring below its own node, so neither
    // should be removed while the timer is in use.
    timer.txtCount = number.Get<rt::Text>();
    timer.radialTimer = &fill;
    return timer;
}

}  // namespace artkit

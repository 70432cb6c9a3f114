// The member page and the song page of the fan zone.
#include "app/fanzone/FanPages.h"

#include <string>

#include "app/fanzone/FanPageControl.h"
#include "app/ui/AppWidgets.h"
#include "core/AppServices.h"
#include "core/MemberFacts.h"
#include "core/MyConstant.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/VerticalLayout.h"

namespace {

// Anchors are fractions of the parent with y growing upwards, so offsets from kTop are negative to
// go down the page and those from kBottom positive to go up.
constexpr rt::Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kCentre{0.5f, 0.5f};

// Builds what both pages share: the canvas with its controller, the background, the title and the
// home button. The caller gets the controller as the result and the canvas through canvasOut, and
// adds its own content to that canvas.
FanPageControl& Page(rt::Node& root, const std::string& titleTerm, rt::Node*& canvasOut) {
    rt::Node& canvas = rt::MakeCanvas(root, "Canvas");
    auto& ctl = canvas.Add<FanPageControl>();
    UIBackground(canvas);
    // Clear of the overlay's back-home button in the top-left corner.
    UILabel(canvas, {.name = "TxtTitle",
                     .term = titleTerm,
                     .anchor = kTop,
                     .pos = {40, -80},
                     .size = {480, 80},
                     .fontSize = look::kTitleSize});
    // The controller's Start hands this button to the overlay's ShowWayHome. The click handler may
    // hold a reference to the controller because both belong to the same canvas.
    ctl._OwnBackHome = &UIButton(canvas, {.name = "ClickGoHome",
                                          .term = "App/Home",
                                          .anchor = kBottom,
                                          .pos = {0, 70},
                                          .size = {360, 90},
                                          .color = look::kCardLight,
                                          .onClick = [&ctl] { ctl.ClickGoHome(); }});
    canvasOut = &canvas;
    return ctl;
}

// Puts a dim caption, given as a term to translate, over a value shown as it is. x is the middle
// of the column, measured from the card's left edge: the member cards use 235, 395 and 555, so
// columns 150 wide keep 10 between them.
rt::Node& Caption(rt::Node& parent, const std::string& name, const std::string& term,
                  const std::string& value, float x) {
    rt::Node& column = parent.AddUIChild(name);
    column.Place(kLeft, {x, -26}, {150, 60});
    UILabel(column, {.name = "TxtCaption",
                     .term = term,
                     .anchor = kTop,
                     .pos = {0, -14},
                     .size = {150, 28},
                     .fontSize = look::kSmallSize - 4,
                     .align = rt::TextAnchor::MiddleLeft,
                     .color = look::kTextDim})
        .Get<rt::Text>()
        ->wrap = false;  // one line; a long caption shrinks
    rt::Node& v = UILabel(column, {.name = "TxtValue",
                                   .text = value,
                                   .anchor = kBottom,
                                   .pos = {0, 16},
                                   .size = {150, 34},
                                   .fontSize = look::kSmallSize + 2,
                                   .align = rt::TextAnchor::MiddleLeft});
    // Text from the tables is shown as written, with no part of it read as formatting.
    v.Get<rt::Text>()->rich = false;
    return column;
}

}  // namespace

// Shows one card per row of the member table, up to kMemberCount even if the table is longer. An
// empty table leaves only the title and the home button.
void BuildMembersScene(rt::Node& root) {
    rt::Node* canvas = nullptr;
    Page(root, "App/Members", canvas);
    const std::vector<MemberFacts> members = LoadMemberFacts(App().tablesDir);
    // Card 2 sits at -204 - 2 * 138 = -480. Cards are 128 high, which leaves 10 between them, and
    // the first begins at -140, which is 20 below the title.
    constexpr float kRowStep = 138, kFirstY = -204;
    for (size_t m = 0; m < members.size() && m < size_t(MyConstant::kMemberCount); ++m) {
        const MemberFacts& f = members[m];
        rt::Node& card = UIPanel(*canvas, {.name = "CTNMember" + std::to_string(m),
                                           .anchor = kTop,
                                           .pos = {0, kFirstY - float(m) * kRowStep},
                                           .size = {660, 128},
                                           .color = look::kCard});
        // The face in a ring of the member's colour, the colour also as a bar on the left.
        UIPanel(card, {.name = "ImgColour",
                       .anchor = kLeft,
                       .pos = {6, 0},
                       .size = {12, 100},
                       .color = f.colour,
                       .radius = 6});
        // A radius of half the size turns the square into a disc. The face added after it has the
        // same centre and is 100 wide, so 6 of the colour remains at its left and right.
        UIPanel(card, {.name = "ImgRing",
                       .anchor = kLeft,
                       .pos = {82, 0},
                       .size = {112, 112},
                       .color = f.colour,
                       .radius = 56});
        // The picture is found by the member's place in the table, so reordering the table without
        // renaming the files would give members the wrong faces.
        UIPicture(card, {.name = "ImgFace",
                         .path = "PICTURES/Avatar_" + std::to_string(m) + ".png",
                         .anchor = kLeft,
                         .pos = {82, 0},
                         .size = {100, 100},
                         .fallback = f.colour});
        // Centred at 340 and 360 wide, the name starts at 160, in line with the birthday column
        // below it (235 - 75).
        rt::Node& name = UILabel(card, {.name = "TxtName",
                                        .text = f.name,
                                        .anchor = kLeft,
                                        .pos = {340, 30},
                                        .size = {360, 44},
                                        .fontSize = look::kHeadingSize,
                                        .align = rt::TextAnchor::MiddleLeft});
        name.Get<rt::Text>()->bold = true;
        name.Get<rt::Text>()->rich = false;
        Caption(card, "CTNBirthday", "App/Birthday", f.BirthDate(), 235);
        Caption(card, "CTNHeight", "App/Height", std::to_string(f.heightCm) + " cm", 395);
        Caption(card, "CTNBlood", "App/BloodGroup", f.bloodGroup, 555);
    }
}

// Builds the colour legend and the song list, and connects them to the page's controller: a click
// on a row calls ClickSong, which loads the clip, and the controller's Update plays it through the
// player set here.
void BuildSongsScene(rt::Node& root) {
    rt::Node* canvas = nullptr;
    FanPageControl& ctl = Page(root, "App/Songs", canvas);
    auto& player = canvas->Add<rt::AudioPlayer>();
    // The player stays silent until the controller gives it a clip and starts it.
    player.playOnAwake = false;
    ctl._Player = &player;

    // The group's colours, one dot and name a member, over the list.
    const std::vector<MemberFacts> members = LoadMemberFacts(App().tablesDir);
    rt::Node& colours = canvas->AddUIChild("CTNMemberColours");
    colours.Place(kTop, {0, -170}, {660, 70});
    // An empty table would otherwise divide by zero; the loop below then adds nothing.
    const float step = members.empty() ? 0 : 660.0f / float(members.size());
    for (size_t m = 0; m < members.size(); ++m) {
        // The middle of the member's slot, counted from the centre of the 660 wide strip. Five
        // members give a step of 132 and the places -264, -132, 0, 132 and 264; the name boxes are
        // 4 narrower than a slot, so neighbours stay apart.
        const float x = -330 + step * (float(m) + 0.5f);
        UIPanel(colours, {.name = "ImgDot" + std::to_string(m),
                          .anchor = kTop,
                          .pos = {x, -14},
                          .size = {26, 26},
                          .color = members[m].colour,
                          .radius = 13});
        rt::Node& n = UILabel(colours, {.name = "TxtMember" + std::to_string(m),
                                        .text = members[m].name,
                                        .anchor = kTop,
                                        .pos = {x, -50},
                                        .size = {step - 4, 30},
                                        .fontSize = look::kSmallSize - 4});
        n.Get<rt::Text>()->rich = false;
    }
    UILabel(*canvas, {.name = "TxtSongsHint",
                      .term = "App/SongsHint",
                      .anchor = kTop,
                      .pos = {0, -250},
                      .size = {640, 44},
                      .fontSize = look::kSmallSize,
                      .color = look::kTextDim});

    // The library in a scrolling list between the hint and the home button.
    rt::Node& view = canvas->AddUIChild("CTNSongList");
    // The margins clear what is above and below: the hint ends 272 from the top (250 + 22), and
    // the home button reaches 115 from the bottom (70 + 45).
    view.Stretch(30, 140, 30, 290);
    // Fully transparent, so the page's background shows between the rows; the mask cuts off rows
    // scrolled out of the view.
    view.Add<rt::Image>(rt::Color{0, 0, 0, 0.0f});
    view.Add<rt::Mask>();
    auto& scroll = view.Add<rt::ScrollView>();
    rt::Node& content = view.AddUIChild("Content");
    content.Place(kTop, {0, 0}, {660, 100});
    // Held by its top edge, so that the content grows downwards as rows are added and the first
    // song stays at the top.
    content.Layout().pivot = {0.5f, 1};
    auto& layout = content.Add<rt::VerticalLayout>();
    layout.spacing = 10;
    // Replaces the height of 100 given above by what the rows need: five rows of 80 with 10
    // between them take 5 * 80 + 4 * 10 = 440. Without it the scroll view would not know the
    // list's real length.
    layout.fitHeight = true;
    scroll.content = &content;
    for (int song = 0; song < int(MyConstant::_LIBofSONG.size()); ++song) {
        // No position is given, since the layout stacks the rows. The handler copies song, because
        // the loop variable no longer exists when the row is clicked.
        rt::Node& row = UIButton(content, {.name = "ClickSong" + std::to_string(song),
                                           .anchor = kTop,
                                           .size = {660, 80},
                                           .color = look::kCard,
                                           .onClick = [&ctl, song] { ctl.ClickSong(song); }});
        // Rows must be added in song order: the controller lights the row whose index equals the
        // number of the playing song.
        ctl._SongRows.push_back(row.Get<rt::Image>());
        UILabel(row, {.name = "TxtPlay",
                      .text = "\u25B6",
                      .anchor = kLeft,
                      .pos = {44, 0},
                      .size = {50, 60},
                      .color = look::kAccentAlt});
        // The title spans 90 to 650 of the row's 660, to the right of the play sign, which ends at
        // 69.
        rt::Node& title = UILabel(row, {.name = "TxtTitle",
                                        .text = MyConstant::_LIBofSONG[size_t(song)],
                                        .anchor = kLeft,
                                        .pos = {370, 0},
                                        .size = {560, 60},
                                        .align = rt::TextAnchor::MiddleLeft});
        title.Get<rt::Text>()->rich = false;
    }
}

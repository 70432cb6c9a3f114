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

constexpr rt::Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kCentre{0.5f, 0.5f};

FanPageControl& Page(rt::Node& root, const std::string& titleTerm, rt::Node*& canvasOut) {
    rt::Node& canvas = rt::MakeCanvas(root, "Canvas");
    auto& ctl = canvas.Add<FanPageControl>();
    UIBackground(canvas);
    // Clear of the overlay's back-home button in the top-left corner.
    UITerm(canvas, "TxtTitle", titleTerm, kTop, {40, -80}, {480, 80}, look::kTitleSize);
    ctl._OwnBackHome = &UITermButton(canvas, "ClickGoHome", "App/Home", kBottom, {0, 70}, {360, 90},
                                     look::kCardLight, [&ctl] { ctl.ClickGoHome(); });
    canvasOut = &canvas;
    return ctl;
}

rt::Node& Caption(rt::Node& parent, const std::string& name, const std::string& term,
                  const std::string& value, float x) {
    rt::Node& column = parent.AddUIChild(name);
    column.Place(kLeft, {x, -26}, {150, 60});
    UITerm(column, "TxtCaption", term, kTop, {0, -14}, {150, 28}, look::kSmallSize - 4,
           rt::TextAnchor::MiddleLeft, look::kTextDim)
        .Get<rt::Text>()
        ->wrap = false;  // one line; a long caption shrinks
    rt::Node& v = UILabel(column, "TxtValue", value, kBottom, {0, 16}, {150, 34},
                          look::kSmallSize + 2, rt::TextAnchor::MiddleLeft);
    v.Get<rt::Text>()->rich = false;
    return column;
}

}  // namespace

void BuildMembersScene(rt::Node& root) {
    rt::Node* canvas = nullptr;
    Page(root, "App/Members", canvas);
    const std::vector<MemberFacts> members = LoadMemberFacts(App().tablesDir);
    constexpr float kRowStep = 138, kFirstY = -204;
    for (size_t m = 0; m < members.size() && m < size_t(MyConstant::kMemberCount); ++m) {
        const MemberFacts& f = members[m];
        rt::Node& card = UIPanel(*canvas, "CTNMember" + std::to_string(m), kTop,
                                 {0, kFirstY - float(m) * kRowStep}, {660, 128}, look::kCard);
        // The face in a ring of the member's colour, the colour also as a bar on the left.
        UIPanel(card, "ImgColour", kLeft, {6, 0}, {12, 100}, f.colour, 6);
        UIPanel(card, "ImgRing", kLeft, {82, 0}, {112, 112}, f.colour, 56);
        UIPicture(card, "ImgFace", "PICTURES/Avatar_" + std::to_string(m) + ".png", kLeft, {82, 0},
                  {100, 100}, f.colour);
        rt::Node& name = UILabel(card, "TxtName", f.name, kLeft, {340, 30}, {360, 44},
                                 look::kHeadingSize, rt::TextAnchor::MiddleLeft);
        name.Get<rt::Text>()->bold = true;
        name.Get<rt::Text>()->rich = false;
        Caption(card, "CTNBirthday", "App/Birthday", f.BirthDate(), 235);
        Caption(card, "CTNHeight", "App/Height", std::to_string(f.heightCm) + " cm", 395);
        Caption(card, "CTNBlood", "App/BloodGroup", f.bloodGroup, 555);
    }
}

void BuildSongsScene(rt::Node& root) {
    rt::Node* canvas = nullptr;
    FanPageControl& ctl = Page(root, "App/Songs", canvas);
    auto& player = canvas->Add<rt::AudioPlayer>();
    player.playOnAwake = false;
    ctl._Player = &player;

    // The group's colours, one dot and name a member, over the list.
    const std::vector<MemberFacts> members = LoadMemberFacts(App().tablesDir);
    rt::Node& colours = canvas->AddUIChild("CTNMemberColours");
    colours.Place(kTop, {0, -170}, {660, 70});
    const float step = members.empty() ? 0 : 660.0f / float(members.size());
    for (size_t m = 0; m < members.size(); ++m) {
        const float x = -330 + step * (float(m) + 0.5f);
        UIPanel(colours, "ImgDot" + std::to_string(m), kTop, {x, -14}, {26, 26}, members[m].colour,
                13);
        rt::Node& n = UILabel(colours, "TxtMember" + std::to_string(m), members[m].name, kTop,
                              {x, -50}, {step - 4, 30}, look::kSmallSize - 4);
        n.Get<rt::Text>()->rich = false;
    }
    UITerm(*canvas, "TxtSongsHint", "App/SongsHint", kTop, {0, -250}, {640, 44}, look::kSmallSize,
           rt::TextAnchor::MiddleCenter, look::kTextDim);

    // The library in a scrolling list between the hint and the home button.
    rt::Node& view = canvas->AddUIChild("CTNSongList");
    view.Stretch(30, 140, 30, 290);
    view.Add<rt::Image>(rt::Color{0, 0, 0, 0.0f});
    view.Add<rt::Mask>();
    auto& scroll = view.Add<rt::ScrollView>();
    rt::Node& content = view.AddUIChild("Content");
    content.Place(kTop, {0, 0}, {660, 100});
    content.Layout().pivot = {0.5f, 1};
    auto& layout = content.Add<rt::VerticalLayout>();
    layout.spacing = 10;
    layout.fitHeight = true;
    scroll.content = &content;
    for (int song = 0; song < int(MyConstant::_LIBofSONG.size()); ++song) {
        rt::Node& row = UIButton(content, "ClickSong" + std::to_string(song), "", kTop, {0, 0},
                                 {660, 80}, look::kCard, [&ctl, song] { ctl.ClickSong(song); });
        ctl._SongRows.push_back(row.Get<rt::Image>());
        UILabel(row, "TxtPlay", "\u25B6", kLeft, {44, 0}, {50, 60}, look::kBodySize,
                rt::TextAnchor::MiddleCenter, look::kAccentAlt);
        rt::Node& title = UILabel(row, "TxtTitle", MyConstant::_LIBofSONG[size_t(song)], kLeft,
                                  {370, 0}, {560, 60}, look::kBodySize, rt::TextAnchor::MiddleLeft);
        title.Get<rt::Text>()->rich = false;
    }
}

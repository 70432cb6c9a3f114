// The voting scene's data: the category menu, the information dialog, the match screens of the
// three categories, the bracket, the chart with its pool of 20 positions, the full-photo viewer
// and the loading and uploading overlays.
#include <string>

#include "app/FeatureScenes.h"
#include "app/ui/AppWidgets.h"
#include "app/ui/LocalizedText.h"
#include "core/AutoLoadPhoto.h"
#include "core/AutoRatioPhoto.h"
#include "core/MyConstant.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/GridLayout.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/VerticalLayout.h"
#include "voting/VTChartItem.h"
#include "voting/VTControl.h"
#include "voting/VTResultRound.h"
#include "voting/VotingScenes.h"

namespace {

// Anchors are fractions of the parent, counted from its lower left corner. Offsets from kTop
// therefore go down with negative y, and offsets from kBottom go up with positive y.
constexpr rt::Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f}, kTopLeft{0, 1};
// Titles sit between the overlay's home button (top left) and its coin header (top right).
constexpr rt::Vec2 kTitleSize{400, 76};
// The offset is that of the title's centre: at 76 high it covers 42 to 118 below the top edge.
constexpr float kTitleY = -80;
// The scrolled lists of the result screen and the chart: below the titles, above the buttons.
constexpr rt::Vec2 kListSize{690, 930};
// Half the height is taken off because the offset is to the centre: -170 - 465 = -635, so the list
// runs from 170 to 1100 below the top. A change of kListSize.y keeps the upper edge where it is.
constexpr float kListY = -170 - kListSize.y / 2;
constexpr rt::Vec2 kBottomButton{300, 92};
constexpr float kBottomButtonY = 88;
// Matches: songs and MVs one above the other, photos side by side (portrait pictures).
constexpr rt::Vec2 kSongCard{620, 300};
constexpr rt::Vec2 kMVCard{640, 430};
constexpr rt::Vec2 kMVThumb{600, 338};  // 16:9
constexpr rt::Vec2 kPhotoCard{330, 520};
// 310 * 3 / 2 = 465. Inside kPhotoCard this leaves a rim of 10 at the sides and 27.5 above and
// below.
constexpr rt::Vec2 kPhotoFrame{310, 465};  // 2:3

// The node must carry a Text, as the pointer is dereferenced untested. It is used on what UILabel
// returns and on a button's "Text" child.
rt::Text& TextOf(rt::Node& n) {
    return *n.Get<rt::Text>();
}

// A framed remote picture: the frame clips it, a spinner turns while it loads, a mark and
// "Try again" show after a failure (a tap reloads).
AutoLoadPhoto& PhotoFrame(rt::Node& parent, const std::string& name, rt::Vec2 anchor, rt::Vec2 pos,
                          rt::Vec2 size) {
    rt::Node& frame = UIPanel(parent, {.name = name,
                                       .anchor = anchor,
                                       .pos = pos,
                                       .size = size,
                                       .color = look::kCardLight,
                                       .radius = 0});
    // Neither the frame's background nor the picture takes taps, so they reach the card or button
    // the frame lies on.
    frame.Get<rt::Image>()->raycastTarget = false;
    frame.Add<rt::Mask>();
    rt::Node& photo = frame.AddUIChild("Photo");
    // The picture is a node of its own inside the masked frame, so its size can differ from the
    // frame's and what sticks out is clipped.
    photo.Place(kCentre, {0, 0}, size);
    auto& image = photo.Add<rt::Image>();
    image.raycastTarget = false;
    // Sized from the shorter side so that it fits any shape: about 101 in the 600 by 338 MV frame
    // and 93 in the 310 by 465 photo frame.
    rt::Node& loading =
        UISpinner(frame, {.name = "_CTNLoading", .size = std::min(size.x, size.y) * 0.3f});
    rt::Node& fail = frame.AddUIChild("_CTNFail");
    fail.Stretch();
    // The frame lets taps through to the card it sits on (a pick); after a failure a tap on
    // the frame is the photo's, to load it again.
    fail.Add<rt::Image>().color = rt::Color::Clear();
    UILabel(fail, {.name = "ImgFail",
                   .text = "!",
                   .pos = {0, 24},
                   .size = {80, 80},
                   .fontSize = 70,
                   .color = look::kAccent});
    UILabel(fail, {.name = "TxtFail",
                   .term = "Common/TryAgain",
                   .pos = {0, -40},
                   .size = {size.x - 20, 44},
                   .fontSize = look::kSmallSize,
                   .color = look::kTextDim});
    // The loader gets pointers to the three children it works with. They lie under the same frame,
    // so they exist as long as it does.
    auto& atl = frame.Add<AutoLoadPhoto>();
    atl.thePhoto = &image;
    atl._CTNLoading = &loading;
    atl._CTNFail = &fail;
    auto& ratio = frame.Add<AutoRatioPhoto>();
    // The frame is the window to fill and the photo node is the one to be resized; swapping the
    // two would resize the window.
    ratio.theMaskRect = &frame;
    ratio.thePhotoRect = &photo;
    // All three children start hidden, so a frame shows its plain card colour until a load begins.
    photo.SetActive(false);
    loading.SetActive(false);
    fail.SetActive(false);
    return atl;
}

// Builds a modal with a spinner and one line of text, and returns the modal's node for switching
// it on and off. A caller that will change the text passes label and gets the Text back; one with
// a fixed text passes null.
rt::Node& Overlay(rt::Node& canvas, const std::string& name, rt::Text** label) {
    rt::Node& modal = UIModal(canvas, name);
    rt::Node& box = UIPanel(modal, {.name = "Box", .size = {540, 280}, .color = look::kPanel});
    UISpinner(box, {.name = "Spinner", .anchor = kTop, .pos = {0, -90}, .size = 100});
    rt::Node& text =
        UILabel(box, {.name = "_LDText", .anchor = kBottom, .pos = {0, 62}, .size = {500, 70}});
    if (label) *label = &TextOf(text);
    return modal;
}

// Builds the first screen: two wide buttons for the categories with a single vote, and below them
// a panel with a button per member for the photo category. The handlers hold ctrl by reference,
// which works because the control sits in the same scene as the buttons.
void BuildMenu(rt::Node& canvas, VTControl& ctrl) {
    rt::Node& menu = canvas.AddUIChild("_MainMenu");
    menu.Stretch();
    ctrl._MainMenu = &menu;
    TextOf(UILabel(menu, {.name = "TxtVotingTitle",
                          .term = "App/Voting",
                          .anchor = kTop,
                          .pos = {0, kTitleY},
                          .size = kTitleSize,
                          .fontSize = look::kTitleSize}))
        .bold = true;
    UIPicture(menu, {.name = "ImgTrophy",
                     .path = "PICTURES/TabIcon_Voting.png",
                     .anchor = kTop,
                     .pos = {0, -190},
                     .size = {110, 110},
                     .fallback = look::kGold,
                     .tinted = true})
        .Get<rt::Image>()
        ->color = look::kGold;
    struct Category {
        int did;
        const char* term;
        rt::Color color;
        float y;
    };
    // Both buttons share one handler and differ in the number they hand over. The lambda copies
    // did as d, since c is gone after its pass while the click comes later.
    for (Category c : {Category{0, "Voting/BestSong", look::kAccent, -330},
                       Category{1, "Voting/BestMV", look::kAccentAlt, -470}}) {
        rt::Node& b = UIButton(menu, {.name = "PickedDiscography_" + std::to_string(c.did),
                                      .term = c.term,
                                      .anchor = kTop,
                                      .pos = {0, c.y},
                                      .size = {600, 116},
                                      .color = c.color,
                                      .onClick = [&ctrl, d = c.did] { ctrl.PickedDiscography(d); },
                                      .fontSize = 40});
        // Works because a term was given: the button then has a child named "Text", and the result
        // of Find is dereferenced without a test.
        TextOf(*b.Find("Text")).bold = true;
    }
    // With its centre at -830 and a height of 580 the panel starts at -540, 12 below the lower
    // edge of the second button (-470 - 58 = -528).
    rt::Node& photos = UIPanel(menu, {.name = "CTNBestPhoto",
                                      .anchor = kTop,
                                      .pos = {0, -830},
                                      .size = {660, 580},
                                      .color = look::kPanel});
    UILabel(photos, {.name = "TxtBestPhoto",
                     .term = "Voting/BestPhoto",
                     .anchor = kTop,
                     .pos = {0, -48},
                     .size = {600, 60},
                     .fontSize = look::kHeadingSize,
                     .color = look::kGold});
    for (int m = 0; m < VTControl::kMemberCount; ++m) {
        const int row = m < 4 ? 0 : 1;
        // A step of 156 leaves 12 between buttons 144 wide. Members 0 to 3 land at -234, -78, 78
        // and 234, which is centred; 4, 5 and 6 land at -156, 0 and 156. The second row is thus
        // centred for three, and a further member would shift it off centre.
        const float x = row == 0 ? -234.0f + 156.0f * float(m) : -156.0f + 156.0f * float(m - 4);
        // At 206 high the first row ends at -303 and the second runs from -327 to -533, inside the
        // panel's 580.
        const float y = row == 0 ? -200 : -430;
        // m is copied into the handler, so each button keeps its own member number after the loop
        // has moved on.
        rt::Node& b = UIButton(photos, {.name = "PickedBestPhoto_" + std::to_string(m),
                                        .anchor = kTop,
                                        .pos = {x, y},
                                        .size = {144, 206},
                                        .color = look::kCard,
                                        .onClick = [&ctrl, m] { ctrl.PickedBestPhoto(m); }});
        UIPicture(b, {.name = "ImgAvatar",
                      .path = "PICTURES/Avatar_" + std::to_string(m) + ".png",
                      .anchor = kTop,
                      .pos = {0, -70},
                      .size = {120, 120}});
        // The name table may be shorter than kMemberCount; a member without an entry gets an empty
        // label instead of a read past the end.
        std::string name = size_t(m) < MyConstant::_Members.size() ? MyConstant::_Members[size_t(m)]
                                                                   : std::string();
        UILabel(b, {.name = "TxtMember",
                    .text = name,
                    .anchor = kBottom,
                    .pos = {0, 36},
                    .size = {136, 48},
                    .fontSize = look::kSmallSize});
    }
}

// Builds the dialog once for all categories. Title and instruction are made without text, and
// VTControl holds pointers to them and to the start button, so the same dialog can be filled anew
// for each pick.
void BuildDialog(rt::Node& canvas, VTControl& ctrl) {
    rt::Node& modal = UIModal(canvas, "_DialogPick");
    ctrl._DialogPick = &modal;
    rt::Node& box =
        UIPanel(modal, {.name = "CTNDialog", .size = {640, 700}, .color = look::kPanel});
    rt::Node& title = UILabel(box, {.name = "_DTitle",
                                    .anchor = kTop,
                                    .pos = {0, -70},
                                    .size = {580, 84},
                                    .fontSize = look::kHeadingSize,
                                    .color = look::kGold});
    TextOf(title).bold = true;
    ctrl._DTitle = &TextOf(title);
    ctrl._DInstruct = &TextOf(
        UILabel(box, {.name = "_DInstruct", .anchor = kTop, .pos = {0, -270}, .size = {570, 300}}));
    rt::Node& start = UIButton(box, {.name = "CallTheVoting",
                                     .label = "START",
                                     .anchor = kBottom,
                                     .pos = {0, 200},
                                     .size = {560, 100},
                                     .onClick = [&ctrl] { ctrl.CallTheVoting(true); },
                                     .fontSize = 38});
    ctrl._DStartBTN = &start;
    // Two buttons 276 wide at -142 and 142 leave a gap of 8 and together span 560, the width of
    // the start button above them.
    UIButton(box, {.name = "ClickViewChart",
                   .term = "App/RankingChart",
                   .anchor = kBottom,
                   .pos = {-142, 80},
                   .size = {276, 88},
                   .color = look::kAccentAlt,
                   .onClick = [&ctrl] { ctrl.ClickViewChart(); },
                   .fontSize = 28});
    UIButton(box, {.name = "ClickCloseDialog",
                   .term = "App/Close",
                   .anchor = kBottom,
                   .pos = {142, 80},
                   .size = {276, 88},
                   .color = look::kCardLight,
                   .onClick = [&ctrl] { ctrl.ClickCloseDialog(); },
                   .fontSize = 28});
}

// The fade group sits on the card's own node, so one alpha covers the card with its picture, label
// and inner button.
rt::FadeGroup& Side(rt::Node& n) {
    return n.Add<rt::FadeGroup>();
}

// Builds the match screens of the three categories side by side under one parent. Each has two
// cards, and the number i of a card means the same in all of them: the index in the control's
// arrays and the side reported when it is tapped.
void BuildMatches(rt::Node& tournament, VTControl& ctrl) {
    rt::Node& voting = tournament.AddUIChild("_CTNVoting");
    voting.Stretch();
    ctrl._CTNVoting = &voting;

    rt::Node& songs = voting.AddUIChild("_VTSong");
    songs.Stretch();
    ctrl._VTSong = &songs;
    rt::Node& mvs = voting.AddUIChild("_VTMV");
    mvs.Stretch();
    ctrl._VTMV = &mvs;
    rt::Node& photos = voting.AddUIChild("_VTPhoto");
    photos.Stretch();
    ctrl._VTPhoto = &photos;

    for (int i = 0; i < 2; ++i) {
        const std::string side = std::to_string(i);
        // One handler serves the three cards of a side. It holds i by value, because it runs long
        // after the loop.
        auto pick = [&ctrl, i] { ctrl.UserPickAnParticipant(i); };

        // Cards 300 high with centres at 210 and -250 leave the space from 60 down to -100 free;
        // its middle is -20, where the "VS" label goes. The MV cards further down use other
        // centres but keep the same middle.
        rt::Node& song = UIButton(songs, {.name = "UserPickAnParticipant_" + side,
                                          .pos = {0, i == 0 ? 210.0f : -250.0f},
                                          .size = kSongCard,
                                          .color = look::kCard,
                                          .onClick = pick});
        ctrl._OCVSongs[size_t(i)] = &Side(song);
        UIPicture(song, {.name = "ImgNote",
                         .path = "PICTURES/TabIcon_Art.png",
                         .anchor = kTop,
                         .pos = {0, -60},
                         .size = {70, 70},
                         .fallback = look::kAccent,
                         .tinted = true})
            .Get<rt::Image>()
            ->color = look::kAccent;
        rt::Node& name = UILabel(song, {.name = "_OppSongNames",
                                        .pos = {0, 10},
                                        .size = {570, 90},
                                        .fontSize = look::kHeadingSize});
        TextOf(name).bold = true;
        ctrl._OppSongNames[size_t(i)] = &TextOf(name);
        // A button of its own on the card, with its own handler: it plays the song of side i,
        // while the card around it picks that side.
        UIButton(song, {.name = "ClickPlaySongOfParticipants_" + side,
                        .term = "App/Listen",
                        .anchor = kBottom,
                        .pos = {0, 62},
                        .size = {260, 80},
                        .color = look::kAccentAlt,
                        .onClick = [&ctrl, i] { ctrl.ClickPlaySongOfParticipants(i); },
                        .fontSize = 28});

        rt::Node& mv = UIButton(mvs, {.name = "UserPickAnParticipant_" + side,
                                      .pos = {0, i == 0 ? 225.0f : -265.0f},
                                      .size = kMVCard,
                                      .color = look::kCard,
                                      .onClick = pick});
        ctrl._OCVMV[size_t(i)] = &Side(mv);
        // Half the picture's height plus 20 puts its upper edge 20 below the card's: -20 - 169 =
        // -189. It ends 358 down, just above the name label, which starts at 364.
        AutoLoadPhoto& shot =
            PhotoFrame(mv, "_OppMVScreenshots", kTop, {0, -20 - kMVThumb.y / 2}, kMVThumb);
        // The MV and photo frames report to the same method with their side, so the control need
        // not know which kind of picture has arrived.
        shot._EVWhenSuccess = [&ctrl, i] { ctrl.AnPhotoLoad(i); };
        ctrl._OppMVScreenshots[size_t(i)] = &shot;
        ctrl._OppMVNames[size_t(i)] = &TextOf(UILabel(
            mv, {.name = "_OppMVNames", .anchor = kBottom, .pos = {0, 38}, .size = {600, 56}}));

        // Centres at -175 and 175 with a width of 330 leave a gap of 20 between the photos.
        rt::Node& photo = UIButton(photos, {.name = "UserPickAnParticipant_" + side,
                                            .pos = {i == 0 ? -175.0f : 175.0f, 0},
                                            .size = kPhotoCard,
                                            .color = look::kCard,
                                            .onClick = pick});
        ctrl._OCVPhoto[size_t(i)] = &Side(photo);
        AutoLoadPhoto& mem = PhotoFrame(photo, "_OppMemberPhotos", kCentre, {0, 0}, kPhotoFrame);
        mem._EVWhenSuccess = [&ctrl, i] { ctrl.AnPhotoLoad(i); };
        ctrl._OppMemberPhotos[size_t(i)] = &mem;
    }
    // Songs and MVs are stacked around the same middle, so one position fits both.
    for (rt::Node* display : {&songs, &mvs}) {
        rt::Node& vs = UILabel(*display, {.name = "TxtVS",
                                          .text = "VS",
                                          .pos = {0, -20},
                                          .size = {160, 80},
                                          .fontSize = look::kTitleSize,
                                          .color = look::kGold});
        TextOf(vs).bold = true;
    }
    // The gap of 20 between the photos is too narrow for this label, so it goes below them: the
    // cards end at -260 and the label starts at -290. The prompt sits above them in the same way,
    // from 300 up.
    TextOf(UILabel(photos, {.name = "TxtVS",
                            .text = "VS",
                            .pos = {0, -330},
                            .size = {160, 80},
                            .fontSize = look::kTitleSize,
                            .color = look::kGold}))
        .bold = true;
    UILabel(
        photos,
        {.name = "TxtPickPrompt", .term = "Voting/PickPrompt", .pos = {0, 330}, .size = {620, 60}});
    UILabel(songs, {.name = "TxtPickPrompt",
                    .term = "Voting/PickPrompt",
                    .anchor = kTop,
                    .pos = {0, -215},
                    .size = {620, 56},
                    .fontSize = look::kSmallSize,
                    .color = look::kTextDim});
    // All three start hidden, so that a match screen appears only when its category is switched
    // on.
    songs.SetActive(false);
    mvs.SetActive(false);
    photos.SetActive(false);
}

// Builds what the categories share around their match screens: the round header, the progress bar
// and the banner. BuildMatches hangs the cards under the same node, so switching that node off
// hides the whole tournament.
void BuildTournament(rt::Node& canvas, VTControl& ctrl) {
    rt::Node& tournament = canvas.AddUIChild("_CTNTournament");
    tournament.Stretch();
    ctrl._CTNTournament = &tournament;
    rt::Node& header = UILabel(tournament, {.name = "_TxtRoundHeader",
                                            .anchor = kTop,
                                            .pos = {0, kTitleY},
                                            .size = kTitleSize,
                                            .fontSize = look::kHeadingSize,
                                            .color = look::kGold});
    TextOf(header).bold = true;
    ctrl._TxtRoundHeader = &TextOf(header);
    rt::Slider& progress = rt::MakeSlider(tournament, "_VTProgress", {520, 22}, look::kAccent);
    // MakeSlider returns the component, so the bar is placed through its node. At 22 high it
    // starts 139 below the top, clear of the title that ends at 118.
    progress.node().Place(kTop, {0, -150}, {520, 22});
    progress.interactable = false;
    if (progress.handle) progress.handle->SetActive(false);  // a bar, not a control
    ctrl._VTProgress = &progress;

    BuildMatches(tournament, ctrl);

    rt::Node& banner =
        UIPanel(tournament, {.name = "_VTIntroText", .size = {680, 170}, .color = look::kAccent});
    // The fade group is on the banner itself, so the text inside fades together with its
    // background.
    ctrl._VTIntroFade = &banner.Add<rt::FadeGroup>();
    rt::Node& bannerText =
        UILabel(banner, {.name = "TxtIntro", .size = {640, 130}, .fontSize = 64});
    TextOf(bannerText).bold = true;
    ctrl._VTIntroText = &TextOf(bannerText);
    banner.SetActive(false);
}

// Makes one bracket row with the panels of all three categories and leaves them all switched on.
// CheckContainer has to run on the row afterwards, as InstiAMatch does, to keep one panel and set
// the height.
VTResultMatch& MatchRow(rt::Node& parent) {
    rt::Node& row = parent.AddUIChild("MatchItem");
    row.Place(kTopLeft, {0, 0}, {640, VTResultMatch::kPictureRowHeight});
    auto& match = row.Add<VTResultMatch>();
    match.myRECT = &row;
    rt::Node& music = row.AddUIChild("_CTNMusic");
    // Stretched panels follow the row, so when CheckContainer lowers a song row from 150 to 80 the
    // panel shrinks with it.
    music.Stretch();
    rt::Node& video = row.AddUIChild("_CTNVideo");
    video.Stretch();
    rt::Node& photo = row.AddUIChild("_CTNPhoto");
    photo.Stretch();
    match._CTNMusic = &music;
    match._CTNVideo = &video;
    match._CTNPhoto = &photo;
    for (size_t i = 0; i < 2; ++i) {
        // The sides stand at a quarter and three quarters of the row, moved 8 outwards. In a row
        // 640 wide the song panels cover 7 to 297 and 343 to 633, which leaves 46 in the middle
        // for "vs".
        const rt::Vec2 anchor{i == 0 ? 0.25f : 0.75f, 0.5f};
        rt::Node& s = UIPanel(music, {.name = "Side" + std::to_string(i),
                                      .anchor = anchor,
                                      .pos = {i == 0 ? -8.0f : 8.0f, 0},
                                      .size = {290, 70},
                                      .color = look::kCard,
                                      .radius = 14});
        match._SongCanvas[i] = &s.Add<rt::FadeGroup>();
        match._SongName[i] = &TextOf(
            UILabel(s, {.name = "_SongName", .size = {270, 60}, .fontSize = look::kSmallSize}));
        rt::Node& v = video.AddUIChild("Side" + std::to_string(i));
        v.Place(anchor, {i == 0 ? -8.0f : 8.0f, 0}, {240, 135});
        match._MVCanvas[i] = &v.Add<rt::FadeGroup>();
        // The colour is a placeholder: InstiAMatch sets it to white along with the sprite, and a
        // side without a picture keeps it.
        match._MVThumbnail[i] = &v.Add<rt::Image>(look::kCardLight);
        rt::Node& p = photo.AddUIChild("Side" + std::to_string(i));
        p.Place(anchor, {i == 0 ? -8.0f : 8.0f, 0}, {96, 144});
        match._PhotoCanvas[i] = &p.Add<rt::FadeGroup>();
        match._PhotoThumbnails[i] = &p.Add<rt::Image>(look::kCardLight);
    }
    // Each panel needs its own label, because the other two panels are switched off together with
    // what they hold.
    for (rt::Node* n : {&music, &video, &photo})
        UILabel(*n, {.name = "TxtVS",
                     .text = "vs",
                     .size = {60, 40},
                     .fontSize = look::kSmallSize,
                     .color = look::kGold});
    return match;
}

// Makes one round's block: a title and an empty container for its matches. The height of 200 is
// just a starting value, which RectUpdate replaces once the rows are in.
VTResultRound& RoundBlock(rt::Node& parent) {
    rt::Node& block = UIPanel(parent, {.name = "RoundBlock",
                                       .anchor = kTopLeft,
                                       .size = {kListSize.x - 10, 200},
                                       .color = look::kPanel,
                                       .radius = 20});
    // The block's background must not catch touches, or it would stand between a drag and the list
    // that scrolls it.
    block.Get<rt::Image>()->raycastTarget = false;
    auto& round = block.Add<VTResultRound>();
    rt::Node& title = UILabel(block, {.name = "myRoundName",
                                      .anchor = kTop,
                                      .pos = {0, -30},
                                      .size = {600, 50},
                                      .color = look::kGold});
    TextOf(title).bold = true;
    round.myRoundName = &TextOf(title);
    rt::Node& matches = block.AddUIChild("myMatchContainer");
    // The pivot at the top centre fixes the upper edge, so the container grows downwards from
    // below the title. Its offset is the same kTitleHeight that RectUpdate adds to the block, so
    // the two must stay tied.
    matches.Place(kTop, {0, -VTResultRound::kTitleHeight}, {640, 10}, {0.5f, 1});
    auto& layout = matches.Add<rt::VerticalLayout>();
    layout.spacing = 8;
    // The container takes its height from its rows, and RectUpdate relies on that. Two song rows
    // give 80 + 8 + 80 + 12 = 180.
    layout.fitHeight = true;
    layout.padding.bottom = 12;
    round.myMatchContainer = &matches;
    // The factory InstiAMatch calls for each match; without it that method returns without adding
    // a row.
    round._PRFMatchItem = MatchRow;
    return round;
}

// Makes a scrolling list from two nodes: a fixed view that clips, and the content that moves
// inside it. It returns the content, to which the caller adds a layout and items. The scroll
// pointer is written without a test, so it must not be null.
rt::Node& ScrollList(rt::Node& parent, const std::string& name, rt::ScrollView** scroll) {
    rt::Node& view = parent.AddUIChild(name + "View");
    view.Place(kTop, {0, kListY}, kListSize);
    view.Add<rt::Image>(rt::Color{0, 0, 0, 0.001f});  // takes the drags
    view.Add<rt::Mask>();
    rt::Node& content = view.AddUIChild(name);
    // Hung by its top edge, so the list starts at the view's upper edge and grows downwards as
    // items come in; the height of 10 is a starting value.
    content.Place(kTop, {0, 0}, {kListSize.x, 10}, {0.5f, 1});
    auto& sv = view.Add<rt::ScrollView>();
    sv.content = &content;
    *scroll = &sv;
    return content;
}

// Builds the bracket screen with an empty list. The blocks come later through the factory stored
// in _PRFAround, since their number depends on the tournament played.
void BuildResult(rt::Node& canvas, VTControl& ctrl) {
    rt::Node& result = canvas.AddUIChild("_CTNResult");
    result.Stretch();
    ctrl._CTNResult = &result;
    TextOf(UILabel(result, {.name = "TxtResultTitle",
                            .term = "Voting/YourBracket",
                            .anchor = kTop,
                            .pos = {0, kTitleY},
                            .size = kTitleSize,
                            .fontSize = look::kHeadingSize,
                            .color = look::kGold}))
        .bold = true;
    rt::Node& content = ScrollList(result, "_ResContentContainer", &ctrl._ResScroll);
    auto& layout = content.Add<rt::VerticalLayout>();
    layout.spacing = 16;
    layout.fitHeight = true;
    // The blocks keep their own width of 680 and are centred in the 690 of the list, instead of
    // being stretched by the layout.
    layout.controlChildWidth = false;
    layout.childAlignment = rt::ChildAlignment::UpperCenter;
    ctrl._ResContentContainer = &content;
    ctrl._PRFAround = RoundBlock;
    // Three buttons of 216 at -232, 0 and 232 leave gaps of 16 and fill 680 in all, so this row
    // needs a size smaller than kBottomButton.
    const rt::Vec2 size{216, 92};
    // Makes the same call as the dialog's start button, so a new tournament begins without going
    // back through the menu.
    UIButton(result, {.name = "ClickNewTournament",
                      .term = "Voting/NewTournament",
                      .anchor = kBottom,
                      .pos = {-232, kBottomButtonY},
                      .size = size,
                      .onClick = [&ctrl] { ctrl.CallTheVoting(true); },
                      .fontSize = 26});
    UIButton(result, {.name = "ClickViewChart",
                      .term = "App/RankingChart",
                      .anchor = kBottom,
                      .pos = {0, kBottomButtonY},
                      .size = size,
                      .color = look::kAccentAlt,
                      .onClick = [&ctrl] { ctrl.ClickViewChart(); },
                      .fontSize = 26});
    UIButton(result, {.name = "ShowTheMainMenu",
                      .term = "App/Back",
                      .anchor = kBottom,
                      .pos = {232, kBottomButtonY},
                      .size = size,
                      .color = look::kCardLight,
                      .onClick = [&ctrl] { ctrl.ShowTheMainMenu(); },
                      .fontSize = 26});
}

// Returns the text and not the panel, because the position number is what changes later. The panel
// lets taps through, so a badge on a photo does not block the button beneath it.
rt::Text& Badge(rt::Node& parent, rt::Vec2 anchor, rt::Vec2 pos) {
    rt::Node& badge = UIPanel(parent, {.name = "Badge",
                                       .anchor = anchor,
                                       .pos = pos,
                                       .size = {64, 52},
                                       .color = look::kGold,
                                       .radius = 14});
    badge.Get<rt::Image>()->raycastTarget = false;
    rt::Node& text =
        UILabel(badge, {.name = "Posi", .size = {60, 48}, .color = look::kBackgroundBottom});
    TextOf(text).bold = true;
    return TextOf(text);
}

// Makes one chart cell that can show any of the three categories, so a cell can be reused when the
// chart changes category. The panels stretch with the cell, whose 180 by 270 is just a starting
// size.
VTChartItem& ChartItem(rt::Node& parent, VTControl& ctrl) {
    rt::Node& cell = parent.AddUIChild("POSITION");
    cell.Place(kTopLeft, {0, 0}, {180, 270});
    auto& item = cell.Add<VTChartItem>();

    rt::Node& music =
        UIPanel(cell, {.name = "_CTNMusic", .size = {480, 88}, .color = look::kCard, .radius = 18});
    // From here on the panel is sized relative to its cell, and the 480 by 88 given above no
    // longer holds: a delta of 0 and -12 means full width and 12 less height, so a cell 100 high
    // gives a panel of 88.
    music.Layout().anchorMin = {0, 0};
    music.Layout().anchorMax = {1, 1};
    music.SetSizeDelta({0, -12});
    item._CTNMusic = &music;
    item._PosiMusic = &Badge(music, {0, 0.5f}, {50, 0});
    // The label is placed by its centre: 292 - 182 = 110 is its left edge, clear of the badge,
    // which ends at 82.
    item._TxtSongName = &TextOf(UILabel(music, {.name = "_TxtSongName",
                                                .anchor = {0, 0.5f},
                                                .pos = {292, 0},
                                                .size = {364, 70},
                                                .align = rt::TextAnchor::MiddleLeft}));

    rt::Node& video = cell.AddUIChild("_CTNVideo");
    video.Stretch();
    item._CTNVideo = &video;
    item._MVThumb = &PhotoFrame(video, "_MVThumb", kCentre, {0, 0}, {280, 153});
    // PhotoFrame builds with a fixed size, so the frame is stretched over its cell afterwards.
    item._MVThumb->node().Layout().anchorMin = {0, 0};
    item._MVThumb->node().Layout().anchorMax = {1, 1};
    item._MVThumb->node().SetSizeDelta({0, 0});
    item._PosiMV = &Badge(video, kTopLeft, {36, -30});
    item._TxtMVName = &TextOf(UILabel(video, {.name = "_TxtMVName",
                                              .anchor = kBottom,
                                              .pos = {0, -34},
                                              .size = {280, 56},
                                              .fontSize = look::kSmallSize}));

    rt::Node& photo = cell.AddUIChild("_CTNPhoto");
    photo.Stretch();
    item._CTNPhoto = &photo;
    // Made without a handler, because the thumbnail it must call does not exist yet: it needs this
    // button as its parent. The listener is added further down.
    rt::Node& open =
        UIButton(photo, {.name = "ViewFullPhoto", .size = {180, 270}, .color = look::kCard});
    open.Layout().anchorMin = {0, 0};
    open.Layout().anchorMax = {1, 1};
    open.SetSizeDelta({0, 0});
    item._PhotoThumb = &PhotoFrame(open, "_PhotoThumb", kCentre, {0, 0}, {170, 260});
    // The thumbnail is handed the node that carries VTControl as its target for the full view.
    item._PhotoThumb->_FullTargetOBJ = &ctrl.node();
    AutoLoadPhoto* thumb = item._PhotoThumb;
    // The lambda holds a copy of the pointer. Button and thumbnail belong to the same cell, so the
    // one does not outlive the other.
    open.Get<rt::Button>()->AddListener([thumb] { thumb->ClickCallViewFull(); });
    item._PosiPhoto = &Badge(photo, kTopLeft, {36, -30});

    // A new cell shows nothing until one of its panels is switched on.
    music.SetActive(false);
    video.SetActive(false);
    photo.SetActive(false);
    return item;
}

// Builds the chart screen with its title, time line and list. All its cells are made here in
// advance, so showing a chart means filling and switching on existing cells.
void BuildChart(rt::Node& canvas, VTControl& ctrl) {
    rt::Node& chart = canvas.AddUIChild("_CTNChart");
    chart.Stretch();
    ctrl._CTNChart = &chart;
    rt::Node& title = UILabel(chart, {.name = "_TxtChartTitle",
                                      .anchor = kTop,
                                      .pos = {0, kTitleY},
                                      .size = kTitleSize,
                                      .fontSize = look::kHeadingSize,
                                      .color = look::kGold});
    TextOf(title).bold = true;
    ctrl._TxtChartTitle = &TextOf(title);
    ctrl._TxtChartTime = &TextOf(UILabel(chart, {.name = "_TxtChartTime",
                                                 .anchor = kTop,
                                                 .pos = {0, -136},
                                                 .size = {400, 40},
                                                 .fontSize = look::kSmallSize,
                                                 .color = look::kTextDim}));
    rt::Node& content = ScrollList(chart, "_ChartContentContainer", &ctrl._ChartScroll);
    auto& grid = content.Add<rt::GridLayout>();
    grid.childAlignment = rt::ChildAlignment::UpperCenter;
    grid.padding.top = 6;
    // The larger space at the bottom lets the last row be scrolled clear of the list's lower edge.
    grid.padding.bottom = 60;
    ctrl._ChartContentContainer = &content;
    // The factory type takes just the parent, so this lambda supplies the control that ChartItem
    // also needs. It has to be set before the loop below, which calls it.
    ctrl._PRFCharItem = [&ctrl](rt::Node& parent) -> VTChartItem& {
        return ChartItem(parent, ctrl);
    };
    // The pool keeps the cells in the order they were added to the grid, so index 0 is the first
    // place shown. Names count from 0 as well, while the positions in ChartPosition count from 1.
    for (int i = 0; i < VTControl::topAmount; ++i) {
        VTChartItem& item = ctrl._PRFCharItem(content);
        item.node().SetName("POSITION " + std::to_string(i));
        item.node().SetActive(false);
        ctrl._ChartPoolObjects.push_back(&item);
    }
    UIButton(chart, {.name = "ShowTheMainMenu",
                     .term = "App/Back",
                     .anchor = kBottom,
                     .pos = {0, kBottomButtonY},
                     .size = kBottomButton,
                     .color = look::kCardLight,
                     .onClick = [&ctrl] { ctrl.ShowTheMainMenu(); }});
}

// Builds the viewer for a single photo with a paid save button and a close button. VTControl holds
// the image and the price text, so one viewer serves every photo.
void BuildFullPhoto(rt::Node& canvas, VTControl& ctrl) {
    rt::Node& modal = UIModal(canvas, "_CTNFullPhoto");
    ctrl._CTNFullPhoto = &modal;
    rt::Node& photo = modal.AddUIChild("fullViewPhoto");
    // Below the overlay's coin header, above the buttons.
    photo.Place(kCentre, {0, 50}, {620, 860});
    ctrl.fullViewPhoto = &photo.Add<rt::Image>(look::kCard);
    ctrl.fullViewPhoto->raycastTarget = false;
    // Has no label of its own, since its face is made of three parts. On a width of 300 the word
    // covers 15 to 165, the coin 177 to 223 and the price 226 to 282.
    rt::Node& save = UIButton(modal, {.name = "ClickSaveThePhoto",
                                      .anchor = kBottom,
                                      .pos = {-160, kBottomButtonY},
                                      .size = kBottomButton,
                                      .onClick = [&ctrl] { ctrl.ClickSaveThePhoto(); }});
    UILabel(save, {.name = "TxtSave",
                   .term = "App/Save",
                   .anchor = {0, 0.5f},
                   .pos = {90, 0},
                   .size = {150, 70},
                   .fontSize = look::kButtonSize});
    UIPicture(save, {.name = "ImgCoin",
                     .path = "PICTURES/Coin.png",
                     .anchor = {1, 0.5f},
                     .pos = {-100, 0},
                     .size = {46, 46},
                     .fallback = look::kGold});
    // "5" is the text shown at first; the control keeps the pointer and can replace it.
    ctrl._PriceTxt = &TextOf(UILabel(save, {.name = "_PriceTxt",
                                            .text = "5",
                                            .anchor = {1, 0.5f},
                                            .pos = {-46, 0},
                                            .size = {56, 60},
                                            .fontSize = look::kButtonSize,
                                            .color = look::kGold}));
    UIButton(modal, {.name = "ClickCloseFullPhoto",
                     .term = "App/Close",
                     .anchor = kBottom,
                     .pos = {160, kBottomButtonY},
                     .size = kBottomButton,
                     .color = look::kCardLight,
                     .onClick = [&ctrl] { ctrl.ClickCloseFullPhoto(); }});
}

}  // namespace

// Puts the scene together. The control comes first because the builders store their nodes in it
// and bind its methods to buttons. Each screen is a child of the one canvas and starts hidden, so
// just the background shows until the control switches a screen on.
void BuildVotingScene(rt::Node& root) {
    rt::Node& ctrlNode = root.AddChild("VTControl");
    auto& player = ctrlNode.Add<rt::AudioPlayer>();
    // Keeps the player silent when the scene opens.
    player.playOnAwake = false;
    auto& ctrl = ctrlNode.Add<VTControl>();

    rt::Node& canvas = rt::MakeCanvas(root, "Canvas");
    UIBackground(canvas);
    BuildMenu(canvas, ctrl);
    BuildTournament(canvas, ctrl);
    BuildResult(canvas, ctrl);
    BuildChart(canvas, ctrl);
    ctrl._UploadingVotes = &Overlay(canvas, "_UploadingVotes", nullptr);
    // Overlay names its text "_LDText" both times it is called. Renaming this one leaves that name
    // to the loading overlay, and the next line must then look for the new name.
    ctrl._UploadingVotes->Find("_LDText")->SetName("TxtUploading");
    ctrl._UploadingVotes->Find("TxtUploading")->Add<LocalizedText>("Voting/Uploading");
    BuildDialog(canvas, ctrl);
    BuildFullPhoto(canvas, ctrl);
    ctrl._Loading = &Overlay(canvas, "_Loading", &ctrl._LDText);
    // The list copies the pointers, so it is filled after all builders have run; earlier it would
    // hold nulls. A new top-level screen must be added here too, or it would stay visible at the
    // start.
    ctrl._AllContainer = {ctrl._MainMenu,     ctrl._DialogPick,     ctrl._CTNTournament,
                          ctrl._CTNResult,    ctrl._UploadingVotes, ctrl._CTNChart,
                          ctrl._CTNFullPhoto, ctrl._Loading};
    // The pointers are used without a test, so every entry must have been set by its builder.
    for (rt::Node* n : ctrl._AllContainer) n->SetActive(false);
}

void RegisterVotingScenes(rt::Engine& engine) {
    // The builder is handed over as a function, so registering creates no nodes.
    engine.RegisterScene(feature_scenes::kVoting, BuildVotingScene);
}

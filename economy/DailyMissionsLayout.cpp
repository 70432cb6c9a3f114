// Scene data of the daily missions tab: the mission list and the reward view. Rows are laid
// out from the top of the tab; the whole tab needs about 900 units of height.
#include "app/ui/AppWidgets.h"
#include "core/AutoLoadPhoto.h"
#include "core/AutoRatioPhoto.h"
#include "core/MyUtilities.h"
#include "economy/DailyMissions.h"
#include "economy/EconomyLayouts.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/Text.h"

namespace {
using rt::Vec2;
// With the top anchor used below, a position names a widget's centre and y falls towards the
// bottom: the first row, 150 high and centred at -245, spans -170 to -320.
const Vec2 kRowSize{640, 150};
const float kFirstRowY = -245;
// Row height plus gap: 165 - 150 leaves 15 units between two rows, so a taller row needs a larger
// step as well.
const float kRowStep = 165;
const Vec2 kIconSize{112, 112};
const Vec2 kChallengeSize{640, 160};
const Vec2 kPhotoFrame{600, 600};
const rt::Color kDone = rt::Color::Hex(0x2EC46B);

// The green tick of a finished mission or challenge.
rt::Node& DoneSign(rt::Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    // Corner and glyph scale with the height of the sign: a height of 112 gives a corner radius of
    // 28, a label box of 89.6 and a tick of 67.2.
    rt::Node& sign = UIPanel(parent, {.name = name,
                                      .anchor = anchor,
                                      .pos = pos,
                                      .size = size,
                                      .color = kDone,
                                      .radius = size.y / 4});
    // The sign lies on a button, so its image must let a tap through to the row beneath.
    sign.Get<rt::Image>()->raycastTarget = false;
    UILabel(sign, {.name = "TxtTick", .text = "✔", .size = size * 0.8f, .fontSize = size.y * 0.6f})
        .Get<rt::Text>()
        ->bold = true;
    return sign;
}

// Fills the list from top to bottom: title, hint, one button per mission, then the weekly
// challenge. The pieces that differ per mission are stored in dm under the same index n that the
// row's click reports, so the two must stay in step.
void BuildMissionList(rt::Node& info, DailyMissions& dm) {
    UILabel(info, {.name = "TxtDailyMissions",
                   .term = "App/DailyMissions",
                   .anchor = {0.5f, 1},
                   .pos = {0, -52},
                   .size = {640, 64},
                   .fontSize = look::kTitleSize})
        .Get<rt::Text>()
        ->bold = true;
    UILabel(info, {.name = "TxtMissionHint",
                   .term = "App/MissionHint",
                   .anchor = {0.5f, 1},
                   .pos = {0, -122},
                   .size = {620, 76},
                   .fontSize = look::kSmallSize,
                   .color = look::kTextDim});

    for (int n = 0; n < DailyMissions::kMissionCount; ++n) {
        std::string k = std::to_string(n);
        // Each row sits one step lower: n = 0 gives -245, n = 1 gives -410. The handler copies n,
        // since a reference to the loop counter would dangle after the loop, but holds dm by
        // reference, so dm must outlive the button.
        rt::Node& row = UIButton(info, {.name = "ClickBTNMission_" + k,
                                        .anchor = {0.5f, 1},
                                        .pos = {0, kFirstRowY - n * kRowStep},
                                        .size = kRowSize,
                                        .color = look::kCard,
                                        .onClick = [&dm, n] { dm.ClickBTNMission(n); }});
        rt::Node& icon = UIPanel(row, {.name = "_DM_MIcon_" + k,
                                       .anchor = {0, 0.5f},
                                       .pos = {78, 0},
                                       .size = kIconSize,
                                       .color = look::kCardLight,
                                       .radius = 22});
        icon.Get<rt::Image>()->raycastTarget = false;
        // Keeps the picture's proportions inside the square tile, so artwork that is not square is
        // not stretched.
        icon.Get<rt::Image>()->preserveAspect = true;
        dm._DM_MIcon[n] = icon.Get<rt::Image>();
        // The sign has the icon's anchor, position and size and is added after it, so while active
        // it covers the icon.
        dm._DM_cplSigns[n] = &DoneSign(row, "_DM_cplSigns_" + k, {0, 0.5f}, {78, 0}, kIconSize);
        rt::Node& name = UILabel(row, {.name = "_DM_MName_" + k,
                                       .anchor = {0, 0.5f},
                                       .pos = {370, 16},
                                       .size = {360, 56},
                                       .fontSize = look::kHeadingSize,
                                       .align = rt::TextAnchor::MiddleLeft});
        name.Get<rt::Text>()->bold = true;
        dm._DM_MName[n] = name.Get<rt::Text>();
        // The goal and the reward text share one place, 34 below the row's middle. Neither is
        // hidden here, so the code that refreshes the rows has to keep just one of them active.
        dm._DM_MGoal[n] = &UILabel(row, {.name = "TxtMissionGoal",
                                         .text = "★★",
                                         .anchor = {0, 0.5f},
                                         .pos = {370, -34},
                                         .size = {360, 40},
                                         .align = rt::TextAnchor::MiddleLeft,
                                         .color = look::kGold});
        dm._DM_MDone[n] = &UILabel(row, {.name = "TxtMissionDone",
                                         .term = "App/RewardUnlocked",
                                         .anchor = {0, 0.5f},
                                         .pos = {370, -34},
                                         .size = {360, 40},
                                         .fontSize = look::kSmallSize,
                                         .align = rt::TextAnchor::MiddleLeft,
                                         .color = kDone});
        UILabel(row, {.name = "TxtOpen",
                      .text = "›",
                      .anchor = {1, 0.5f},
                      .pos = {-40, 0},
                      .size = {40, 80},
                      .fontSize = 64,
                      .color = look::kTextDim});
    }

    // One step below the last row, plus 10. The challenge is 10 taller than a row, which takes
    // back 5, so the gap above it is 15 + 10 - 5 = 20 units. Deriving it from the mission count
    // lets the challenge move down when missions are added.
    float challengeY = kFirstRowY - DailyMissions::kMissionCount * kRowStep - 10;
    rt::Node& challenge = UIButton(info, {.name = "ClickBTNChallenge",
                                          .anchor = {0.5f, 1},
                                          .pos = {0, challengeY},
                                          .size = kChallengeSize,
                                          .onClick = [&dm] { dm.ClickBTNChallenge(); }});
    UILabel(challenge, {.name = "TxtWeeklyChallenge",
                        .term = "App/WeeklyChallenge",
                        .anchor = {0, 0.5f},
                        .pos = {250, 30},
                        .size = {440, 56},
                        .fontSize = look::kHeadingSize,
                        .align = rt::TextAnchor::MiddleLeft})
        .Get<rt::Text>()
        ->bold = true;
    rt::Node& weekday = UILabel(challenge, {.name = "_CL_WeekDayName",
                                            .anchor = {0, 0.5f},
                                            .pos = {250, -32},
                                            .size = {440, 48},
                                            .align = rt::TextAnchor::MiddleLeft});
    dm._CL_WeekDayName = weekday.Get<rt::Text>();
    // The banner takes the same rectangle as the weekday line and is added later, so it is drawn
    // over it. It is kept as a whole node, panel and label together, while the weekday is kept as
    // its text part.
    rt::Node& done = UIPanel(challenge, {.name = "_CL_cplcon",
                                         .anchor = {0, 0.5f},
                                         .pos = {250, -32},
                                         .size = {440, 48},
                                         .color = kDone,
                                         .radius = 12});
    done.Get<rt::Image>()->raycastTarget = false;
    UILabel(done,
            {.name = "TxtChallengeCompleted", .term = "App/ChallengeCompleted", .size = {420, 44}});
    dm._CL_cplcon = &done;
    UILabel(challenge, {.name = "TxtOpen",
                        .text = "›",
                        .anchor = {1, 0.5f},
                        .pos = {-40, 0},
                        .size = {40, 80},
                        .fontSize = 64});
}

// Stacks the title, the square photo frame and a row of two buttons, and connects the photo loader
// with the three things the frame can show: the picture, the spinner or the failure note.
void BuildRewardView(rt::Node& reward, DailyMissions& dm) {
    UILabel(reward, {.name = "TxtRewardUnlocked",
                     .term = "App/RewardUnlocked",
                     .anchor = {0.5f, 1},
                     .pos = {0, -52},
                     .size = {640, 64},
                     .fontSize = look::kTitleSize})
        .Get<rt::Text>()
        ->bold = true;

    // The frame clips the photo; the photo is fitted into it once it has loaded.
    rt::Node& frame = UIPanel(reward, {.name = "_ATL",
                                       .anchor = {0.5f, 1},
                                       .pos = {0, -120 - kPhotoFrame.y / 2},
                                       .size = kPhotoFrame,
                                       .color = look::kCard,
                                       .radius = 0});
    frame.Add<rt::Mask>();
    rt::Node& photo = frame.AddUIChild("ImgRewardPhoto");
    photo.Place({0.5f, 0.5f}, {0, 0}, kPhotoFrame);
    auto& image = photo.Add<rt::Image>();
    // The spinner and the failure note are children of the frame added after the photo, so they
    // are drawn over it and move with the frame.
    rt::Node& loading = UISpinner(frame, {.name = "_CTNLoading", .size = 110});
    rt::Node& fail = frame.AddUIChild("_CTNFail");
    // Stretched over the frame, so its labels are placed from the frame's centre: the mark 40
    // above it, the text 70 below.
    fail.Stretch();
    UILabel(fail, {.name = "ImgFail",
                   .text = "!",
                   .pos = {0, 40},
                   .size = {120, 120},
                   .fontSize = 110,
                   .color = look::kAccent})
        .Get<rt::Text>()
        ->bold = true;
    UILabel(fail, {.name = "TxtFail",
                   .term = "Common/TryAgain",
                   .pos = {0, -70},
                   .size = {400, 60},
                   .color = look::kTextDim});

    // Both helpers sit on the frame, not on the photo, which is switched off at the end of this
    // function. The loader gets the image to fill and the two state nodes; the ratio helper gets
    // the frame and the rectangle to fit into it.
    auto& atl = frame.Add<AutoLoadPhoto>();
    atl.thePhoto = &image;
    atl._CTNLoading = &loading;
    atl._CTNFail = &fail;
    auto& ratio = frame.Add<AutoRatioPhoto>();
    ratio.theMaskRect = &frame;
    ratio.thePhotoRect = &photo;
    dm._ATL = &atl;

    // The frame ends at -120 - 600 = -720, and 70 more puts the button centres at -790. At 88 high
    // they span -746 to -834, which leaves 26 units under the photo.
    float below = -120 - kPhotoFrame.y - 70;
    dm._BTNSave = &UIButton(reward, {.name = "_BTNSave",
                                     .term = "App/SaveToGallery",
                                     .anchor = {0.5f, 1},
                                     .pos = {-170, below},
                                     .size = {300, 88},
                                     .onClick = [&dm] { dm.ClickSaveThePhoto(); }});
    UIButton(reward, {.name = "ShowMissionInfo",
                      .term = "App/Back",
                      .anchor = {0.5f, 1},
                      .pos = {170, below},
                      .size = {300, 88},
                      .color = look::kCardLight,
                      .onClick = [&dm] { dm.ShowMissionInfo(); }});

    // Nothing is loaded yet, so all three start hidden and the view is a bare frame. The loader
    // already holds its pointers and does not have to search for inactive nodes.
    photo.SetActive(false);
    loading.SetActive(false);
    fail.SetActive(false);
}

}  // namespace

// The component is added first because the click handlers made by the two builders bind to it. Its
// node pointers are filled in later, so code that runs while it is being added must not count on
// them. The result belongs to the container's node and is valid as long as that node.
DailyMissions& BuildDailyMissionsTab(rt::Node& container) {
    auto& dm = container.Add<DailyMissions>();
    rt::Node& info = container.AddUIChild("_CTNInfo");
    // Both views fill the whole container and therefore overlap, so they are meant to be shown in
    // turn.
    info.Stretch();
    rt::Node& reward = container.AddUIChild("_CTNReward");
    reward.Stretch();
    BuildMissionList(info, dm);
    BuildRewardView(reward, dm);
    dm._CTNInfo = &info;
    dm._CTNReward = &reward;
    dm._WebLinkRewardNotes = DailyMissions::LoadRewardLinks();
    // Hides the reward view once it is complete, so the tab opens on the mission list.
    reward.SetActive(false);
    return dm;
}

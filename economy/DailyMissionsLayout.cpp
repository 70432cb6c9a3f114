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
const Vec2 kRowSize{640, 150};
const float kFirstRowY = -245;
const float kRowStep = 165;
const Vec2 kIconSize{112, 112};
const Vec2 kChallengeSize{640, 160};
const Vec2 kPhotoFrame{600, 600};
const rt::Color kDone = rt::Color::Hex(0x2EC46B);

// The green tick of a finished mission or challenge.
rt::Node& DoneSign(rt::Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    rt::Node& sign = UIPanel(parent, name, anchor, pos, size, kDone, size.y / 4);
    sign.Get<rt::Image>()->raycastTarget = false;
    UILabel(sign, "TxtTick", "✔", {0.5f, 0.5f}, {0, 0}, size * 0.8f, size.y * 0.6f)
        .Get<rt::Text>()
        ->bold = true;
    return sign;
}

void BuildMissionList(rt::Node& info, DailyMissions& dm) {
    UITerm(info, "TxtDailyMissions", "App/DailyMissions", {0.5f, 1}, {0, -52}, {640, 64},
           look::kTitleSize)
        .Get<rt::Text>()
        ->bold = true;
    UITerm(info, "TxtMissionHint", "App/MissionHint", {0.5f, 1}, {0, -122}, {620, 76},
           look::kSmallSize, rt::TextAnchor::MiddleCenter, look::kTextDim);

    for (int n = 0; n < DailyMissions::kMissionCount; ++n) {
        std::string k = std::to_string(n);
        rt::Node& row =
            UIButton(info, "ClickBTNMission_" + k, "", {0.5f, 1}, {0, kFirstRowY - n * kRowStep},
                     kRowSize, look::kCard, [&dm, n] { dm.ClickBTNMission(n); });
        rt::Node& icon =
            UIPanel(row, "_DM_MIcon_" + k, {0, 0.5f}, {78, 0}, kIconSize, look::kCardLight, 22);
        icon.Get<rt::Image>()->raycastTarget = false;
        icon.Get<rt::Image>()->preserveAspect = true;
        dm._DM_MIcon[n] = icon.Get<rt::Image>();
        dm._DM_cplSigns[n] = &DoneSign(row, "_DM_cplSigns_" + k, {0, 0.5f}, {78, 0}, kIconSize);
        rt::Node& name = UILabel(row, "_DM_MName_" + k, "", {0, 0.5f}, {330, 16}, {280, 56},
                                 look::kHeadingSize, rt::TextAnchor::MiddleLeft);
        name.Get<rt::Text>()->bold = true;
        dm._DM_MName[n] = name.Get<rt::Text>();
        dm._DM_MGoal[n] = &UILabel(row, "TxtMissionGoal", "★★", {0, 0.5f}, {330, -34}, {280, 40},
                                   look::kBodySize, rt::TextAnchor::MiddleLeft, look::kGold);
        dm._DM_MDone[n] =
            &UITerm(row, "TxtMissionDone", "App/RewardUnlocked", {0, 0.5f}, {330, -34}, {280, 40},
                    look::kSmallSize, rt::TextAnchor::MiddleLeft, kDone);
        UILabel(row, "TxtOpen", "›", {1, 0.5f}, {-40, 0}, {40, 80}, 64,
                rt::TextAnchor::MiddleCenter, look::kTextDim);
    }

    float challengeY = kFirstRowY - DailyMissions::kMissionCount * kRowStep - 10;
    rt::Node& challenge =
        UIButton(info, "ClickBTNChallenge", "", {0.5f, 1}, {0, challengeY}, kChallengeSize,
                 look::kAccent, [&dm] { dm.ClickBTNChallenge(); });
    UITerm(challenge, "TxtWeeklyChallenge", "App/WeeklyChallenge", {0, 0.5f}, {250, 30}, {440, 56},
           look::kHeadingSize, rt::TextAnchor::MiddleLeft)
        .Get<rt::Text>()
        ->bold = true;
    rt::Node& weekday = UILabel(challenge, "_CL_WeekDayName", "", {0, 0.5f}, {250, -32}, {440, 48},
                                look::kBodySize, rt::TextAnchor::MiddleLeft);
    dm._CL_WeekDayName = weekday.Get<rt::Text>();
    rt::Node& done = UIPanel(challenge, "_CL_cplcon", {0, 0.5f}, {250, -32}, {440, 48}, kDone, 12);
    done.Get<rt::Image>()->raycastTarget = false;
    UITerm(done, "TxtChallengeCompleted", "App/ChallengeCompleted", {0.5f, 0.5f}, {0, 0}, {420, 44},
           look::kBodySize);
    dm._CL_cplcon = &done;
    UILabel(challenge, "TxtOpen", "›", {1, 0.5f}, {-40, 0}, {40, 80}, 64);
}

void BuildRewardView(rt::Node& reward, DailyMissions& dm) {
    UITerm(reward, "TxtRewardUnlocked", "App/RewardUnlocked", {0.5f, 1}, {0, -52}, {640, 64},
           look::kTitleSize)
        .Get<rt::Text>()
        ->bold = true;

    // The frame clips the photo; the photo is fitted into it once it has loaded.
    rt::Node& frame = UIPanel(reward, "_ATL", {0.5f, 1}, {0, -120 - kPhotoFrame.y / 2}, kPhotoFrame,
                              look::kCard, 0);
    frame.Add<rt::Mask>();
    rt::Node& photo = frame.AddUIChild("ImgRewardPhoto");
    photo.Place({0.5f, 0.5f}, {0, 0}, kPhotoFrame);
    auto& image = photo.Add<rt::Image>();
    rt::Node& loading = UISpinner(frame, "_CTNLoading", {0.5f, 0.5f}, {0, 0}, 110);
    rt::Node& fail = frame.AddUIChild("_CTNFail");
    fail.Stretch();
    UILabel(fail, "ImgFail", "!", {0.5f, 0.5f}, {0, 40}, {120, 120}, 110,
            rt::TextAnchor::MiddleCenter, look::kAccent)
        .Get<rt::Text>()
        ->bold = true;
    UITerm(fail, "TxtFail", "Common/TryAgain", {0.5f, 0.5f}, {0, -70}, {400, 60}, look::kBodySize,
           rt::TextAnchor::MiddleCenter, look::kTextDim);

    auto& atl = frame.Add<AutoLoadPhoto>();
    atl.thePhoto = &image;
    atl._CTNLoading = &loading;
    atl._CTNFail = &fail;
    auto& ratio = frame.Add<AutoRatioPhoto>();
    ratio.theMaskRect = &frame;
    ratio.thePhotoRect = &photo;
    dm._ATL = &atl;

    float below = -120 - kPhotoFrame.y - 70;
    dm._BTNSave = &UITermButton(reward, "_BTNSave", "App/SaveToGallery", {0.5f, 1}, {-170, below},
                                {300, 88}, look::kAccent, [&dm] { dm.ClickSaveThePhoto(); });
    UITermButton(reward, "ShowMissionInfo", "App/Back", {0.5f, 1}, {170, below}, {300, 88},
                 look::kCardLight, [&dm] { dm.ShowMissionInfo(); });

    photo.SetActive(false);
    loading.SetActive(false);
    fail.SetActive(false);
}

}  // namespace

DailyMissions& BuildDailyMissionsTab(rt::Node& container) {
    auto& dm = container.Add<DailyMissions>();
    rt::Node& info = container.AddUIChild("_CTNInfo");
    info.Stretch();
    rt::Node& reward = container.AddUIChild("_CTNReward");
    reward.Stretch();
    BuildMissionList(info, dm);
    BuildRewardView(reward, dm);
    dm._CTNInfo = &info;
    dm._CTNReward = &reward;
    dm._WebLinkRewardNotes = DailyMissions::LoadRewardLinks();
    reward.SetActive(false);
    return dm;
}

/*
 * Keeps the daily missions, the weekly challenge and their reward photos in the saved preferences,
 * with member copies for the tab to draw from. PrepareTodayMission fills those copies, so it has
 * to run before ShowMissionInfo, the click handlers or RemainMissionNumb use them. Nothing is
 * reset at midnight: saved dates are compared with today's, and a mismatch means "not created" or
 * "not completed". A tap on finished work goes through GetTheReward, which ties a photo to the
 * slot, then RunLoadReward, which asks storage for the address and hands it to the photo loader;
 * the loader's success callback finally reveals the save button.
 */
#include "economy/DailyMissions.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/AppNet.h"
#include "app/OpenGame.h"
#include "app/PlatformCalls.h"
#include "app/home/HOME.h"
#include "app/sound/GoodiesManager.h"
#include "app/ui/AppWidgets.h"
#include "core/AppServices.h"
#include "core/AutoLoadPhoto.h"
#include "core/GameInfo.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "core/RandomizeGlobal.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/net/CloudStorage.h"
#include "runtime/platform/GalleryService.h"
#include "runtime/platform/Platform.h"
#include "runtime/routine/Routine.h"
#include "runtime/storage/Settings.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {

std::string Today() {
    return MyUtilities::GetStringDate(0);
}

// "t_i" -> (t, i); false for anything else.
bool SplitGame(const std::string& entry, int& type, int& id) {
    // For "0_4" the cut is 1, giving type 0 and id 4. Both parses must end exactly at the cut and
    // at the end of the text, so "0_4x", "0_" and "" are refused. On false, type may already be
    // overwritten ("3_x" leaves 3), so callers must test the result before using either number.
    size_t cut = entry.find('_');
    if (cut == std::string::npos) return false;
    const char* b = entry.data();
    auto r1 = std::from_chars(b, b + cut, type);
    auto r2 = std::from_chars(b + cut + 1, b + entry.size(), id);
    return r1.ec == std::errc() && r1.ptr == b + cut && r2.ec == std::errc() &&
           r2.ptr == b + entry.size();
}

std::string RewardFileName(int p) {
    char buf[32];
    // Zero-padded to three digits: photo 7 is "RW_007.jpg", photo 266 is "RW_266.jpg".
    std::snprintf(buf, sizeof buf, "RW_%03d.jpg", p);
    return buf;
}

// "3_6_0_5_1_4_2" -> the numbers; empty unless it is an order of the seven challenges.
std::vector<int> ParseOrder(const std::string& text) {
    std::vector<int> order;
    std::vector<bool> seen(DailyMissions::kChallengeCount, false);
    size_t start = 0;
    // The <= gives an empty text, or one ending in "_", a last empty piece, which from_chars
    // rejects. After the final number start becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('_', start);
        if (end == std::string::npos) end = text.size();
        int v = -1;
        auto r = std::from_chars(text.data() + start, text.data() + end, v);
        // The range tests stand before seen[v] because they protect that index. Refusing repeats
        // means that seven accepted numbers are exactly 0 to 6, each once.
        if (r.ec != std::errc() || r.ptr != text.data() + end || v < 0 ||
            v >= DailyMissions::kChallengeCount || seen[v])
            return {};
        seen[v] = true;
        order.push_back(v);
        start = end + 1;
    }
    if (int(order.size()) != DailyMissions::kChallengeCount) return {};
    return order;
}

}  // namespace

// --- preparing the tab ---------------------------------------------------------------------------

rt::Sprite DailyMissions::GameIcon(int type, int id, rt::Vec2 drawnSize) {
    if (!hControl) hControl = node().GetInParent<HOME>();
    // Only types 0 and 1 have icons here; other types, or a tab with no HOME above it, get an
    // invalid sprite, which ShowMissionInfo skips.
    if (!hControl || type < 0 || type > 1) return {};
    return HOME::GameIcon(type, id, drawnSize);
}

// Restores today's missions when the saved creation date is today's, otherwise draws new ones. The
// members are cleared first so that nothing from an earlier day survives in them.
void DailyMissions::PrepareTodayMission() {
    if (_ATL) _ATL->_EVWhenSuccess = [this] { WhenLoadPhotoDone(); };
    todayString = Today();
    myCompletion = {};
    myRewardLinks = {};
    myALternativeURL = {};

    if (MyUtilities::GetSaveString(kCreatedKey, "20200000") == todayString) {
        for (int k = 0; k < kMissionCount; ++k) {
            myMissionGameID[k] = MyUtilities::GetSaveString(kGamePrefix + std::to_string(k), "");
            // Completion is read again at each call, so a game finished since the last one shows
            // up here.
            myCompletion[k] = ThisMissionIsCompleted(k);
        }
        for (int k = 0; k < kSlotCount; ++k) {
            myRewardLinks[k] = MyUtilities::GetSaveString(kRewardPrefix + std::to_string(k), "");
            myALternativeURL[k] =
                MyUtilities::GetSaveString(kAlternativePrefix + std::to_string(k), "");
        }
        return;
    }

    // A new day: three different games of those the catalogue marks (the action and art
    // games) that can be played already (a mission for a "coming soon" game could never be
    // completed), listed by id and then type before the shuffle.
    std::vector<const GameInfo*> eligible;
    for (const GameInfo& g : game_catalogue::Rows())
        if (g.missionEligible && g.build) eligible.push_back(&g);
    std::stable_sort(eligible.begin(), eligible.end(), [](const GameInfo* a, const GameInfo* b) {
        return a->id != b->id ? a->id < b->id : a->type < b->type;
    });
    std::vector<std::string> candidates;
    for (const GameInfo* g : eligible) candidates.push_back(g->Key());
    candidates = RandomizeGlobal::ShuffleListString(candidates);
    if (int(candidates.size()) < kMissionCount) rt::LogWarning("too few games for the missions");
    // Only ever lengthens the list: with two candidates a third, empty one is added so the loop
    // below can index all three. SplitGame refuses the empty entry, so that mission shows no name
    // and its tap only logs a warning.
    candidates.resize(size_t(std::max(kMissionCount, int(candidates.size()))));
    for (int n = 0; n < kMissionCount; ++n) {
        myMissionGameID[n] = candidates[n];
        MyUtilities::UpdateSaveString(kGamePrefix + std::to_string(n), candidates[n]);
        myCompletion[n] = false;
    }
    for (int k = 0; k < kSlotCount; ++k) {
        // An empty link marks the slot as having no photo yet; GetTheReward then assigns one on
        // the first visit.
        myRewardLinks[k].clear();
        MyUtilities::UpdateSaveString(kRewardPrefix + std::to_string(k), "");
    }
    // Written last on purpose: if the app is killed earlier in this method, the old date remains
    // and the next call draws the missions afresh instead of restoring a half-written set.
    MyUtilities::UpdateSaveString(kCreatedKey, todayString);
}

bool DailyMissions::ThisMissionIsCompleted(int order) {
    // The fallback is a past value that cannot equal today's date, so a mission never completed
    // reads as not done. Comparing for equality also lets yesterday's completion lapse without any
    // clearing.
    return MyUtilities::GetSaveString(kCompletedPrefix + std::to_string(order), "20160000") ==
           Today();
}

bool DailyMissions::TodayWeekChallengeIsCompleted() {
    return MyUtilities::GetSaveString(kChallengeDoneKey, "20130603") == Today();
}

int DailyMissions::RemainMissionNumb() const {
    int left = 0;
    // Counts from the copies made by PrepareTodayMission; the weekly challenge is not included.
    // With one of three done it returns 2.
    for (bool done : myCompletion) left += done ? 0 : 1;
    return left;
}

std::vector<std::string> DailyMissions::ParseRewardLinks(const std::string& text,
                                                         const std::string& sitePrefix) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Blank lines inside the text are kept as empty entries, since a line's position is its photo
    // number. A final line break adds no extra entry.
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // The search resumes after the inserted prefix, so a prefix that itself contained "{SITE}"
        // could not make this loop forever.
        for (size_t at = line.find("{SITE}"); at != std::string::npos;
             at = line.find("{SITE}", at + sitePrefix.size()))
            line.replace(at, 6, sitePrefix);
        lines.push_back(std::move(line));
        // Treats "\r\n" as one break; otherwise each such pair would add an empty entry and shift
        // the later links to the wrong photos.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> DailyMissions::LoadRewardLinks() {
    std::string path = App().tablesDir + "/reward_links.txt";
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        rt::LogWarning("no reward links: cannot read " + path);
        return {};
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string site = App().settings ? App().settings->Get("site.prefix") : "";
    return ParseRewardLinks(text.str(), site);
}

// --- the mission list ----------------------------------------------------------------------------

void DailyMissions::ShowMissionInfo() {
    for (int n = 0; n < kMissionCount; ++n) {
        bool done = myCompletion[n];
        if (_DM_cplSigns[n]) _DM_cplSigns[n]->SetActive(done);
        if (_DM_MGoal[n]) _DM_MGoal[n]->SetActive(!done);
        if (_DM_MDone[n]) _DM_MDone[n]->SetActive(done);
        int type = -1, id = -1;
        bool known = SplitGame(myMissionGameID[n], type, id);
        if (_DM_MIcon[n]) {
            rt::Sprite icon =
                known ? GameIcon(type, id, _DM_MIcon[n]->node().Size()) : rt::Sprite{};
            // Without a valid icon the image keeps whatever sprite and color it had.
            if (icon.Valid()) {
                _DM_MIcon[n]->SetSprite(icon);
                _DM_MIcon[n]->color = rt::Color::White();
            }
            _DM_MIcon[n]->node().SetActive(!done);
        }
        if (_DM_MName[n])
            _DM_MName[n]->SetText(
                known ? MyUtilities::TranslatedString("App/GameName_" + myMissionGameID[n]) : "");
    }
    // Has to follow the loop, because the common size depends on the texts just set.
    ShareFittedSize(_DM_MName, look::kHeadingSize);
    bool challengeDone = TodayWeekChallengeIsCompleted();
    if (_CL_WeekDayName) {
        _CL_WeekDayName->SetText(MyVari::NameOfWeekDayLocalized());
        _CL_WeekDayName->node().SetActive(!challengeDone);
    }
    if (_CL_cplcon) _CL_cplcon->SetActive(challengeDone);
    if (_CTNInfo) _CTNInfo->SetActive(true);
    if (_CTNReward) _CTNReward->SetActive(false);
}

void DailyMissions::DMContainersToHide() {
    if (_CTNInfo) _CTNInfo->SetActive(false);
    if (_CTNReward) _CTNReward->SetActive(false);
}

void DailyMissions::ClickBTNMission(int mID) {
    if (mID < 0 || mID >= kMissionCount) return;
    // For a finished mission the reward slot has the same index as the mission.
    if (myCompletion[mID]) {
        GetTheReward(mID);
        return;
    }
    int type = 0, id = 0;
    if (!SplitGame(myMissionGameID[mID], type, id)) {
        rt::LogWarning("mission " + std::to_string(mID) + " has no game");
        return;
    }
    OpenGame(type, id);
}

// --- the weekly challenge ------------------------------------------------------------------------

std::vector<int> DailyMissions::WeeklyOrder() {
    std::vector<int> order = ParseOrder(MyUtilities::GetSaveString(kOrderKey, ""));
    if (!order.empty()) return order;
    // Made once and kept for good; an unreadable stored order is made again.
    order =
        RandomizeGlobal::ShuffleInt(RandomizeGlobal::CreatAnSimpleIntArray(kChallengeCount, false));
    std::string text;
    for (int v : order) text += (text.empty() ? "" : "_") + std::to_string(v);
    MyUtilities::UpdateSaveString(kOrderKey, text);
    return order;
}

std::string DailyMissions::TodayChallengeScene() {
    std::vector<int> order = WeeklyOrder();
    // Indexes without a check, so it relies on the weekday number lying in 0 to 6. With the order
    // 3_6_0_5_1_4_2, day 1 opens "WeeklyChallenge_6".
    return "WeeklyChallenge_" + std::to_string(order[MyUtilities::GetDayOfWeekInt()]);
}

void DailyMissions::ClickBTNChallenge() {
    std::string scene = TodayChallengeScene();
    if (TodayWeekChallengeIsCompleted()) {
        // The last slot, 3, belongs to the challenge; 0 to 2 are the missions.
        GetTheReward(kSlotCount - 1);
        return;
    }
    if (GoodiesManager* g = GoodiesManager::Instance()) g->StopYourSong();
    MyUtilities::ToAScene(scene);
}

// --- rewards -------------------------------------------------------------------------------------

void DailyMissions::GetTheReward(int mID) {
    // Does not test completion itself; the two click handlers do that before calling.
    if (mID < 0 || mID >= kSlotCount) return;
    int p = MyUtilities::GetSaveInt(kProgressKey, 0);
    // A photo is assigned only while the slot has none, so reopening a reward the same day shows
    // the same photo and does not advance the progress.
    if (myRewardLinks[mID].size() <= 1) {
        // Wraps the progress: photo 266 stores 267, which the next assignment turns back into 0.
        if (p >= totalReward || p < 0) p = 0;
        myRewardLinks[mID] = RewardFileName(p);
        myALternativeURL[mID] = p < int(_WebLinkRewardNotes.size()) ? _WebLinkRewardNotes[p] : "";
        // The slot's photo and the step to the next photo are one write: a kill between them
        // would hand out the same photo again for the next slot.
        MyUtilities::UpdateSaveBatch(
            {{kRewardPrefix + std::to_string(mID), myRewardLinks[mID]},
             {kAlternativePrefix + std::to_string(mID), myALternativeURL[mID]},
             {kProgressKey, p + 1}});
    }
    currentAlternativeLink = myALternativeURL[mID];

    if (_BTNSave) _BTNSave->SetActive(false);
    if (_CTNInfo) _CTNInfo->SetActive(false);
    if (_CTNReward) _CTNReward->SetActive(true);
    if (_ATL) {
        if (_ATL->_CTNFail) _ATL->_CTNFail->SetActive(false);
        if (_ATL->_CTNLoading) _ATL->_CTNLoading->SetActive(true);
        if (_ATL->thePhoto) _ATL->thePhoto->node().SetActive(false);
    }
    // Ends an address request still waiting for another slot, so its late answer cannot replace
    // the photo asked for now.
    StopAllRoutines();
    StartRoutine(RunLoadReward(myRewardLinks[mID]));
}

// The name is taken by value because the routine outlives the call: a reference could see the
// slot's string change while it is suspended.
rt::Routine DailyMissions::RunLoadReward(std::string fileName) {
    AppNet* net = AppNet::Get();
    if (!net) {
        rt::LogWarning("no content bucket for the reward photos");
        ShowDownloadError();
        co_return;
    }
    auto task = std::make_shared<rt::Task<std::string>>(
        net->Storage().GetDownloadUrl(kRewardFolder, fileName));
    co_await rt::WaitFor(task);
    if (!task->IsSucceeded()) {
        MyUtilities::_DebugOnEditor("reward address failed: " + task->Error());
        ShowDownloadError();
        co_return;
    }
    std::string address = task->Result();
    // The save button stays hidden until the loader reports success through WhenLoadPhotoDone.
    if (_ATL) _ATL->CallToLoadPhoto(address, true);
}

void DailyMissions::WhenLoadPhotoDone() {
    if (_BTNSave) _BTNSave->SetActive(true);
}

void DailyMissions::ShowDownloadError() {
    if (_ATL && _ATL->_CTNLoading) _ATL->_CTNLoading->SetActive(false);
    uint64_t scene = engine().SceneGeneration();
    platform_calls::ShowAlert(MyUtilities::TranslatedString("Common/ConnectionErrorTitle"),
                              MyUtilities::TranslatedString("App/RewardPhotoFailInfo"),
                              {MyUtilities::TranslatedString("Common/TryAgain"),
                               MyUtilities::TranslatedString("Common/Quit")},
                              [this, scene](int button) {
                                  // Must come before any use of the captured this, and goes
                                  // through the global engine rather than the component, which may
                                  // have been destroyed with its scene.
                                  if (rt::Engine::Get().SceneGeneration() != scene)
                                      return;  // the tab is gone
                                  // Trying again returns to the mission list, where tapping the
                                  // finished mission restarts the download with the photo already
                                  // assigned.
                                  if (button == 0)
                                      ShowMissionInfo();
                                  else
                                      MyUtilities::BackToHome();
                              });
}

void DailyMissions::ClickSaveThePhoto() {
    if (MyUtilities::RunningOnWindowsEditor()) {
        TestClickALternativeReward();
        return;
    }
    if (!_ATL || !_ATL->theTexture2D) return;
    std::string name =
        "VYR Mission Reward " + std::to_string(rt::Random::Global().Range(10, 999999));
    // Copied so that the callback needs no access to this component and keeps the link of the
    // photo being saved, even if another reward is opened meanwhile.
    std::string alternative = currentAlternativeLink;
    rt::Platform::Get().Gallery().SaveTexture(
        *_ATL->theTexture2D, name, [alternative](const std::string& error) {
            if (error.empty()) {
                platform_calls::ShowAlert(MyUtilities::TranslatedString("Common/Successful"),
                                          MyUtilities::TranslatedString("Common/SavePhotoSuccess"),
                                          {MyUtilities::TranslatedString("App/Ok")}, {});
                return;
            }
            // The user can still get the photo from its web page.
            rt::LogWarning("saving the reward photo failed: " + error);
            MyUtilities::GoToURL(alternative);
        });
}

void DailyMissions::TestClickALternativeReward() {
    if (!currentAlternativeLink.empty()) MyUtilities::GoToURL(currentAlternativeLink);
}

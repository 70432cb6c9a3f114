#pragma once
// Tab 0 of the home menu: today's three missions (action or art games to finish with at least
// two stars today) and today's weekly challenge. A finished mission or challenge unlocks a
// reward photo, fetched from the content bucket and savable to the device gallery. Rebuilt at
// every opening of the home menu.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/home/MissionsBridge.h"
#include "runtime/core/Component.h"
#include "runtime/render/Texture.h"

namespace rt {
class Node;
class Image;
class Text;
class Routine;
}  // namespace rt

class AutoLoadPhoto;
class HOME;

class DailyMissions : public rt::Component, public MissionsBridge {
  public:
    static constexpr int kMissionCount = 3;
    static constexpr int kSlotCount = 4;  // the missions, then the weekly challenge
    static constexpr int totalReward = 267;
    static constexpr int kChallengeCount = 7;
    static inline const std::string kCreatedKey = "DM_LastDateMisisonCreated";
    static inline const std::string kGamePrefix = "DM_GameIDOfMission_";
    static inline const std::string kCompletedPrefix = "DM_LastDateCompletedMisisonID_";
    static inline const std::string kRewardPrefix = "DM_RewardLinkForMission_";
    static inline const std::string kAlternativePrefix = "DM_RewardAlternativeLink_";
    static inline const std::string kProgressKey = "DM_RewardProgress_2022.05.30";
    static inline const std::string kOrderKey = "WC_OrderOfGames";
    static inline const std::string kChallengeDoneKey = "WC_LastDateCompleted";
    static inline const std::string kRewardFolder = "VYRGame/Reward/";

    // Today's missions, each type + "_" + id ("0_4" is action game 4); read at game over.
    static inline std::array<std::string, kMissionCount> myMissionGameID;

    // Scene data, set by the layout.
    // Source of the game icons; found among the tab's ancestors when not set.
    HOME* hControl = nullptr;
    AutoLoadPhoto* _ATL = nullptr;
    rt::Node* _CTNInfo = nullptr;
    rt::Node* _CTNReward = nullptr;
    rt::Node* _BTNSave = nullptr;
    std::array<rt::Image*, kMissionCount> _DM_MIcon{};
    std::array<rt::Node*, kMissionCount> _DM_cplSigns{};
    std::array<rt::Text*, kMissionCount> _DM_MName{};
    // The goal under a mission's name, and what replaces it once the mission is done.
    std::array<rt::Node*, kMissionCount> _DM_MGoal{};
    std::array<rt::Node*, kMissionCount> _DM_MDone{};
    rt::Text* _CL_WeekDayName = nullptr;
    rt::Node* _CL_cplcon = nullptr;
    // One alternative address per line, line n for reward photo n.
    std::vector<std::string> _WebLinkRewardNotes;

    void PrepareTodayMission() override;
    void ShowMissionInfo() override;
    void DMContainersToHide() override;
    void ClickBTNMission(int mID);
    void ClickBTNChallenge();
    void GetTheReward(int mID);
    void ClickSaveThePhoto();
    void TestClickALternativeReward();
    int RemainMissionNumb() const;

    static bool ThisMissionIsCompleted(int order);
    static bool TodayWeekChallengeIsCompleted();
    // The weekly order (made and stored on first use) and the scene of today's challenge.
    static std::vector<int> WeeklyOrder();
    static std::string TodayChallengeScene();
    // The reward links of the table text: one per line, "{SITE}" replaced by sitePrefix.
    static std::vector<std::string> ParseRewardLinks(const std::string& text,
                                                     const std::string& sitePrefix);
    // reward_links.txt of the built-in tables, with the "site.prefix" setting.
    static std::vector<std::string> LoadRewardLinks();

    bool Completed(int n) const { return myCompletion[n]; }
    const std::string& RewardLink(int slot) const { return myRewardLinks[slot]; }
    const std::string& CurrentAlternativeLink() const { return currentAlternativeLink; }
    const std::string& TodayString() const { return todayString; }

  private:
    rt::Routine RunLoadReward(std::string fileName);
    // The icon of an action or art game; invalid when there is none (the name still shows).
    rt::Sprite GameIcon(int type, int id, rt::Vec2 drawnSize);
    void WhenLoadPhotoDone();
    void ShowDownloadError();

    std::array<bool, kMissionCount> myCompletion{};
    std::array<std::string, kSlotCount> myRewardLinks;
    std::array<std::string, kSlotCount> myALternativeURL;
    std::string currentAlternativeLink;
    std::string todayString;
};

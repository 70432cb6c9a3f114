#pragma once
// What the home menu asks of the daily-missions controller of its missions tab.
class MissionsBridge {
  public:
    virtual ~MissionsBridge() = default;
    virtual void PrepareTodayMission() = 0;
    virtual void ShowMissionInfo() = 0;
    virtual void DMContainersToHide() = 0;
};

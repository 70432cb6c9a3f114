#pragma once
// Where features built above the app shell plug into it: the economy attaches its coin and
// life managers to the overlay, the daily missions fill the home menu's missions tab and
// tell the overlay which games are today's missions. Set once at start-up, before the first
// home-menu opening; an empty entry leaves the shell's own minimal behaviour.
#include <functional>
#include <string>
#include <vector>

namespace rt {
class Node;
}

class GlobaCanvas;
class MissionsBridge;

struct AppExtensions {
    // Creates the coin and life managers under the overlay and sets its _COIN and _LIVES.
    // Whatever it leaves unset gets the overlay's plain stand-in (coins saved, lives kept).
    std::function<void(GlobaCanvas& overlay, rt::Node& overlayCanvas)> attachEconomy;
    // Builds the daily-missions tab of the home menu into the container and returns its
    // controller (owned by the scene).
    std::function<MissionsBridge*(rt::Node& missionsTab)> buildMissionsTab;
    // Today's mission games as "type_id", in mission order (read at game over).
    std::function<std::vector<std::string>()> todayMissionGames;

    static AppExtensions& Get();
};

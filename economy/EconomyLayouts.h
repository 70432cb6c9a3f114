#pragma once
// Builders of the economy's pieces that other scenes carry: the coin and life managers (children
// of the global overlay) and the daily missions tab of the home menu.
namespace rt {
class Node;
}
class CoinManager;
class LifeManager;
class DailyMissions;

// The coin header (top right) and the coin dialog, under a node "_COIN" of the overlay canvas.
CoinManager& BuildCoinManager(rt::Node& overlay);
// The hearts bar (bottom) and the no-life dialog, under a node "_LIVES" of the overlay canvas.
// Build it after the coin manager so its dialog draws above the coin header.
LifeManager& BuildLifeManager(rt::Node& overlay, CoinManager& coins);
// The mission list and the reward view, filling the given container (tab 0 of the home menu).
DailyMissions& BuildDailyMissionsTab(rt::Node& container);

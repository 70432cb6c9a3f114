#pragma once
// The home menu: creates the long-lived global objects once per run, starts a background
// song, shows the feature tabs and, on some openings, the share or advert pop-up of the
// overlay. A tab's content (game cards with their icons and ratings, the fan zone) is built
// the first time the tab is shown, so the menu costs only what it shows.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/render/Texture.h"

namespace rt {
class Graphic;
class Node;
class Routine;
}  // namespace rt

class HomeGameItem;
class MissionsBridge;

class HOME : public rt::Component {
  public:
    // A template of a global object: builds it under the given parent and returns it.
    using Template = std::function<rt::Node&(rt::Node& parent)>;

    static constexpr int kMissionsTab = 0;
    static constexpr int kFirstGamesTab = 1;
    // The webtoon the reader opens (read by the webtoon reader).
    static inline int _ReadingWebToonID = 0;

    rt::Node* _CTNMainMenu = nullptr;
    rt::Node* _Loading = nullptr;
    MissionsBridge* _MissionsManager = nullptr;    // null until the daily missions exist
    std::vector<rt::Node*> _CTNFeatures;           // tabs; tab 0 is the daily missions tab
    std::vector<rt::Graphic*> _FIcons;             // tab icons, same order
    std::array<rt::Color, 2> _CLForFeatureIcon{};  // [0] closed tab, [1] open tab
    Template _PRFAds, _PRFGoodiesManager, _PRFGLobalUI;
    // The cards of each game type, filled when their tab is first shown (item k is game k).
    std::vector<HomeGameItem*> _GI_ACtion, _GI_Art, _GI_Puzzle, _GI_Multi;
    // Builds a tab's content, by tab index; emptied once it has run.
    std::vector<std::function<void()>> _TabBuilders;

    void Awake() override;
    void Start() override;
    rt::Routine RunInit();
    rt::Node& CreateGlobalObj(const Template& thePRF, const std::string& theName);
    void ShowTheFeatureMenu(int fid);
    // Builds the tab's content if it has not been built yet.
    void BuildTab(int fid);
    // The icon of a game of the catalogue (invalid for an unknown one), loaded when asked;
    // with a drawn size, uploaded no larger than it is drawn.
    static rt::Sprite GameIcon(int type, int id, rt::Vec2 drawnSize = {});
    void CallAllContainerToBeHided(rt::Node* objToShow);
    void ChangeLanguage(int lid);
    void PickAWebtoon(int wid);
    void CheckShowPopUp();
    // The pop-up for a stored opening count: -1 none, 0 the advert pop-up, 1 the share one.
    static int PopUpForOpening(int c);

  private:
    void CreateGlobalObjects();
};

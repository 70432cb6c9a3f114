#pragma once
// The home menu: creates the long-lived global objects once per run, fills the four game
// lists with icons and ratings, starts a background song, shows the feature tabs and, on some
// openings, the share or advert pop-up of the overlay.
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
    std::vector<HomeGameItem*> _GI_ACtion, _GI_Art, _GI_Puzzle, _GI_Multi;
    std::vector<rt::Sprite> _ICAction, _ICArt, _ICPuzzle, _ICMulti;
    std::array<std::vector<HomeGameItem*>, 4> _AllGameItems;
    std::array<std::vector<rt::Sprite>, 4> _IconsForGames;

    void Start() override;
    rt::Routine RunInit();
    rt::Node& CreateGlobalObj(const Template& thePRF, const std::string& theName);
    void ShowTheFeatureMenu(int fid);
    void CallAllContainerToBeHided(rt::Node* objToShow);
    void ChangeLanguage(int lid);
    void PickAWebtoon(int wid);
    void CheckShowPopUp();
    // The pop-up for a stored opening count: -1 none, 0 the advert pop-up, 1 the share one.
    static int PopUpForOpening(int c);

  private:
    void CreateGlobalObjects();
};

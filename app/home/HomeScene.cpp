/*
 * Builds the home menu's node tree and wires it into a HOME component, which then runs the menu.
 * BuildHomeScene lays out the logo, title, tabs, tab bar and spinner, and leaves in HOME the
 * pointers, tab builders and global object templates it works through. One tab index ties the
 * parts together: a tab's place in kTabs, _CTNFeatures, _TabBuilders and _FIcons must agree. The
 * missions tab is filled at once, while the game and fan tabs are stored as builders that
 * HOME::BuildTab runs on first show. Taps lead back into HOME, into HomeGameItem or straight to
 * MyUtilities::ToAScene.
 */
#include "app/home/HomeScene.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/AppExtensions.h"
#include "app/FeatureScenes.h"
#include "app/PlatformCalls.h"
#include "app/ads/AdsNetwork.h"
#include "app/home/HOME.h"
#include "app/home/HomeGameItem.h"
#include "app/overlay/GlobaCanvasLayout.h"
#include "app/sound/GoodiesManagerLayout.h"
#include "app/ui/AppWidgets.h"
#include "core/AppServices.h"
#include "core/GameInfo.h"
#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/BackHandler.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {

constexpr rt::Vec2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};
// The two bar heights are also the insets of every tab container, so changing one moves or shrinks
// the content of all tabs.
constexpr float kTopBarHeight = 170;
constexpr float kTabBarHeight = 150;
// Indexed by game type, not by tab: type 0 is the heading of tab 1.
const std::array<std::string, 4> kTypeTabTerm = {"App/TabAction", "App/TabArt", "App/TabPuzzle",
                                                 "App/TabMulti"};
struct Tab {
    const char* term;
    const char* icon;  // PICTURES/TabIcon_<icon>.png
};
// The order is the tab index that the bar passes to HOME::ShowTheFeatureMenu. Entry 0 must stay
// the missions tab, entries 1 to 4 the game types in type order, and the fan tab must sit at
// kFanTab.
const std::array<Tab, 6> kTabs = {{{"App/TabMissions", "Missions"},
                                   {"App/TabAction", "Action"},
                                   {"App/TabArt", "Art"},
                                   {"App/TabPuzzle", "Puzzle"},
                                   {"App/TabMulti", "Multi"},
                                   {"App/TabFan", "Fan"}}};
// Game cards: three columns, rows from the top of the tab under its heading.
constexpr rt::Vec2 kCardSize{212, 206};
// The steps are the card size plus a gap of 20 across and 12 down. Game 5 has column 2 and row 1,
// so its card is centred at x = 232, y = -176 - 218 = -394.
constexpr float kCardColumnStep = 232, kCardRowStep = 218, kFirstRowY = -176;
constexpr int kFanTab = 5;

// A tab's container, hidden until its tab is shown; its content comes from build, now or
// (lazy) the first time the tab is shown.
rt::Node& TabContainer(rt::Node& menu, HOME& home, int index, std::function<void(rt::Node&)> build,
                       bool lazy) {
    rt::Node& tab = menu.AddUIChild("_CTNFeatures" + std::to_string(index));
    // The insets keep the tab clear of both bars, so positions anchored to kTop inside a tab count
    // down from the lower edge of the top bar, not from the top of the screen.
    tab.Stretch(0, kTabBarHeight, 0, kTopBarHeight);
    tab.SetActive(false);
    // Both lists grow to fit the index, so tabs can be registered in any order. Slots not yet
    // filled hold null or an empty function, which HOME checks for before use.
    if (home._CTNFeatures.size() <= size_t(index)) home._CTNFeatures.resize(size_t(index) + 1);
    if (home._TabBuilders.size() <= size_t(index)) home._TabBuilders.resize(size_t(index) + 1);
    home._CTNFeatures[size_t(index)] = &tab;
    // The stored lambda owns the build function and refers to the tab node, so the node must live
    // as long as the builder. A tab built now leaves its builder slot empty, and HOME::BuildTab
    // then returns at once.
    if (lazy)
        home._TabBuilders[size_t(index)] = [&tab, build = std::move(build)] { build(tab); };
    else
        build(tab);
    return tab;
}

// y is measured from the top of the tab, so lower headings have larger negative values.
void Heading(rt::Node& tab, const std::string& name, const std::string& term, float y) {
    UILabel(tab, {.name = name,
                  .term = term,
                  .anchor = kTop,
                  .pos = {0, y},
                  .size = {640, 64},
                  .fontSize = look::kHeadingSize});
}

// The name and grid place come from game.id, but SetMeUp gets index as the identity. The two agree
// only while a type's catalogue rows run 0, 1, 2 and so on without a gap; otherwise a card would
// show one game and open another.
HomeGameItem& GameCard(rt::Node& tab, const GameInfo& game, int index) {
    const std::string field[] = {"_GI_ACtion", "_GI_Art", "_GI_Puzzle", "_GI_Multi"};
    int col = game.id % 3, row = game.id / 3;
    rt::Node& card =
        UIPanel(tab, {.name = field[game.Type()] + std::to_string(game.id),
                      .anchor = kTop,
                      .pos = {(col - 1) * kCardColumnStep, kFirstRowY - row * kCardRowStep},
                      .size = kCardSize,
                      .color = look::kCard});
    auto& item = card.Add<HomeGameItem>();
    // The button and the item sit on the same card, so the captured reference lasts as long as the
    // button does.
    card.Add<rt::Button>([&item] { item.PickMe(); });

    rt::Node& icon = UIPicture(
        card,
        {.name = "_GIcon", .path = game.icon, .anchor = kTop, .pos = {0, -66}, .size = {118, 118}});
    item._GIcon = icon.Get<rt::Image>();
    UILabel(card, {.name = "TxtGameName",
                   .term = game.nameTerm,
                   .anchor = kTop,
                   .pos = {0, -144},
                   .size = {200, 40},
                   .fontSize = look::kSmallSize});

    rt::Node& stars = card.AddUIChild("_CTNStars");
    stars.Place(kBottom, {0, 20}, {130, 34});
    // The offsets are -40, 0 and 40, so three stars 34 wide span 114 of the row's 130.
    for (int k = 0; k < 3; ++k) {
        rt::Node& star = UIPicture(stars, {.name = "_GStars" + std::to_string(k),
                                           .path = "PICTURES/Star.png",
                                           .pos = {(k - 1) * 40.0f, 0},
                                           .size = {34, 34},
                                           .fallback = look::kStarOff,
                                           .tinted = true});
        item._GStars[k] = star.Get<rt::Image>();
    }
    // The star row, its colours and the percentage text must be in place before SetMeUp below,
    // which skips null pointers without a word and would leave the card with no rating.
    item._CTNStars = &stars;
    item._CLForStars = {look::kStarOff, look::kGold};
    // Shares the place of the star row at the bottom of the card. They never overlap, because
    // SetMeUp hides both and then shows one at most, or neither for multi games.
    item._TxtPuzzleProgress = UILabel(card, {.name = "_TxtPuzzleProgress",
                                             .text = "0%",
                                             .anchor = kBottom,
                                             .pos = {0, 20},
                                             .size = {160, 34},
                                             .fontSize = look::kSmallSize + 2,
                                             .color = look::kGold})
                                  .Get<rt::Text>();
    // The icon is on the card already; the rating is read now.
    item.SetMeUp(int(game.Type()), index, rt::Sprite{});
    return item;
}

// Runs once per type, from the builder HOME::BuildTab empties before calling it. A second run
// would append duplicate cards to the list and break the rule that item k is game k.
void FillGameTab(rt::Node& tab, HOME& home, int type) {
    Heading(tab, "TxtCategory", kTypeTabTerm[type], -36);
    // Pointers to HOME's own lists, in game type order, so the cards pushed below land in the
    // component and not in copies.
    std::vector<HomeGameItem*>* items[] = {&home._GI_ACtion, &home._GI_Art, &home._GI_Puzzle,
                                           &home._GI_Multi};
    // The catalogue's rows of the type, in id order: item k is game k.
    int index = 0;
    for (const GameInfo* game : game_catalogue::OfType(GameType(type)))
        items[type]->push_back(&GameCard(tab, *game, index++));
}

// Must run while the scene is built, not on first show: HOME::RunInit reads _MissionsManager to
// prepare today's mission and to choose the opening tab.
void FillMissionsTab(rt::Node& tab, HOME& home) {
    // The daily missions build themselves in here; until then the tab says so.
    rt::Node& missions = tab.AddUIChild("CTNDailyMissions");
    missions.Stretch();
    // The hook may be unset, and it may also return null. In both cases _MissionsManager stays
    // null, the placeholder below is shown and the menu opens on the first games tab.
    if (auto& build = AppExtensions::Get().buildMissionsTab)
        home._MissionsManager = build(missions);
    if (!home._MissionsManager) {
        Heading(tab, "TxtDailyMissions", "App/DailyMissions", -36);
        UIPicture(tab, {.name = "ImgMissions",
                        .path = "PICTURES/TabIcon_Missions.png",
                        .pos = {0, 80},
                        .size = {180, 180}});
        UILabel(tab, {.name = "TxtMissionsComingSoon",
                      .term = "App/ComingSoon",
                      .pos = {0, -60},
                      .size = {600, 60},
                      .fontSize = look::kHeadingSize,
                      .color = look::kTextDim});
        UILabel(tab, {.name = "TxtMissionHint",
                      .term = "App/MissionHint",
                      .pos = {0, -150},
                      .size = {600, 100},
                      .color = look::kTextDim});
    }
}

// One row of the webtoon table, of which only the first column is kept.
struct Webtoon {
    std::string title;
};

// The row order gives the webtoon its number: the first usable row is webtoon 0. Blank lines and
// lines starting with # take no number, so adding a comment to the table shifts nothing.
std::vector<Webtoon> ReadWebtoons() {
    std::vector<Webtoon> out;
    // If the file cannot be opened, the first getline fails and the list comes back empty; the fan
    // tab then uses its default titles.
    std::ifstream in(App().tablesDir + "/webtoons.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        // Keeps the text before the first tab character. Without one, find returns npos and substr
        // takes the whole line.
        out.push_back({line.substr(0, line.find('\t'))});
    }
    return out;
}

// The click handler copies the scene name, because it runs long after this call's arguments are
// gone.
void FeatureTile(rt::Node& tab, const std::string& scene, const std::string& term,
                 const std::string& icon, float x, float y) {
    rt::Node& tile = UIButton(tab, {.name = "ClickGoToAScene_" + scene,
                                    .anchor = kTop,
                                    .pos = {x, y},
                                    .size = {212, 170},
                                    .color = look::kCard,
                                    .onClick = [scene] { MyUtilities::ToAScene(scene); }});
    UIPicture(tile, {.name = "ImgIcon",
                     .path = "PICTURES/TabIcon_" + icon + ".png",
                     .anchor = kTop,
                     .pos = {0, -58},
                     .size = {84, 84},
                     .tinted = true})
        .Get<rt::Image>()
        ->color = look::kAccent;
    UILabel(tile, {.name = "Text",
                   .term = term,
                   .anchor = kBottom,
                   .pos = {0, 34},
                   .size = {196, 44},
                   .fontSize = look::kSmallSize + 2});
}

// The sections are placed by fixed y values, not by the order of the code: the members and songs
// tiles at -862 are added before the languages but sit below them. Moving one section means
// checking the distance to its neighbours by hand.
void FillFanTab(rt::Node& tab, HOME& home) {
    Heading(tab, "TxtFanZone", "App/TabFan", -36);
    FeatureTile(tab, feature_scenes::kVoting, "App/Voting", "Voting", -kCardColumnStep, -170);
    FeatureTile(tab, feature_scenes::kGallery, "App/Gallery", "Gallery", 0, -170);
    FeatureTile(tab, feature_scenes::kHoroscope, "App/Horoscope", "Horoscope", kCardColumnStep,
                -170);

    Heading(tab, "TxtWebtoon", "App/Webtoon", -304);
    std::vector<Webtoon> webtoons = ReadWebtoons();
    // Three tiles are made whatever the table holds. With two rows read, tile 2 gets the plain
    // title "Webtoon" and still opens webtoon 2; rows after the third get no tile.
    for (int i = 0; i < 3; ++i) {
        std::string title = i < int(webtoons.size()) ? webtoons[i].title : "Webtoon";
        // The tile's number is copied into the handler, and HOME stores it in _ReadingWebToonID
        // before it changes scene, which is how the reader knows what to open.
        rt::Node& tile = UIButton(tab, {.name = "PickAWebtoon" + std::to_string(i),
                                        .anchor = kTop,
                                        .pos = {(i - 1) * kCardColumnStep, -420},
                                        .size = {212, 150},
                                        .color = look::kCard,
                                        .onClick = [&home, i] { home.PickAWebtoon(i); }});
        UIPicture(tile, {.name = "ImgLogo",
                         .path = "PICTURES/WebtoonLogo_" + std::to_string(i) + ".png",
                         .anchor = kTop,
                         .pos = {0, -52},
                         .size = {196, 90}});
        rt::Node& name = UILabel(tile, {.name = "Text",
                                        .text = title,
                                        .anchor = kBottom,
                                        .pos = {0, 28},
                                        .size = {196, 44},
                                        .fontSize = look::kSmallSize - 2});
        // The title is raw text from the table, not a translated term, so markup in it is not
        // interpreted.
        name.Get<rt::Text>()->rich = false;
    }

    // Who the members are and what their songs sound like, for the fans who are new.
    for (int k = 0; k < 2; ++k) {
        const std::string& scene = k == 0 ? feature_scenes::kMembers : feature_scenes::kSongs;
        // k - 0.5 puts the pair at x = -166 and 166; at 316 wide they leave a gap of 16 between
        // them.
        rt::Node& tile = UIButton(tab, {.name = "ClickGoToAScene_" + scene,
                                        .anchor = kTop,
                                        .pos = {(k - 0.5f) * 332, -862},
                                        .size = {316, 96},
                                        .color = look::kCard,
                                        .onClick = [scene] { MyUtilities::ToAScene(scene); }});
        UIPicture(tile, {.name = "ImgIcon",
                         .path = k == 0 ? "PICTURES/TabIcon_Multi.png" : "PICTURES/TabIcon_Art.png",
                         .anchor = {0, 0.5f},
                         .pos = {52, 0},
                         .size = {60, 60},
                         .tinted = true})
            .Get<rt::Image>()
            ->color = look::kAccent;
        UILabel(tile, {.name = "Text",
                       .term = k == 0 ? "App/Members" : "App/Songs",
                       .anchor = {0, 0.5f},
                       .pos = {190, 0},
                       .size = {200, 50},
                       .fontSize = look::kSmallSize + 4});
    }

    Heading(tab, "TxtChooseLanguage", "App/ChooseLanguage", -554);
    for (int id = 0; id < MyConstant::kLanguageCount; ++id) {
        // Four buttons to a row, centred by the 1.5. Language 5 has column 1 and row 1: x = -0.5 *
        // 166 = -83 and y = -640 - 86 = -726. The integer division id / 4 must happen before the
        // cast to float, or the rows would slope. There is room for two rows above the members and
        // songs tiles.
        float x = (id % 4 - 1.5f) * 166, y = -640.0f - float(id / 4) * 86;
        UIButton(tab, {.name = "ChangeLanguage" + std::to_string(id),
                       .label = MyConstant::_LANG_NativeName[id],
                       .anchor = kTop,
                       .pos = {x, y},
                       .size = {154, 72},
                       .color = look::kCardLight,
                       .onClick = [&home, id] { home.ChangeLanguage(id); },
                       .fontSize = look::kSmallSize + 2});
    }
}

// Call it once per HOME and after the tabs are numbered: icons are appended, so a second call
// would put its icons past the indices that ShowTheFeatureMenu colours.
void BuildTabBar(rt::Node& menu, HOME& home) {
    rt::Node& bar = UIPanel(menu, {.name = "CTNTabBar",
                                   .anchor = kBottom,
                                   .pos = {0, kTabBarHeight * 0.5f},
                                   .size = {720, kTabBarHeight},
                                   .color = look::kPanel,
                                   .radius = 0});
    // Six tabs give 120 each. Tab 2 is centred at 120 * 2.5 = 300 from the left edge of the bar,
    // and its label gets 104, which leaves 16 between neighbouring labels.
    float step = 720.0f / float(kTabs.size());
    for (size_t i = 0; i < kTabs.size(); ++i) {
        // An int copy for the handler, so each button keeps its own tab number after the loop
        // moves on.
        int fid = int(i);
        rt::Node& tab = bar.AddUIChild("ShowTheFeatureMenu" + std::to_string(i));
        tab.Place({0, 0.5f}, {step * (float(i) + 0.5f), 0}, {step, kTabBarHeight});
        tab.Add<rt::Image>(rt::Color::Clear());
        tab.Add<rt::Button>([&home, fid] { home.ShowTheFeatureMenu(fid); });
        rt::Node& icon =
            UIPicture(tab, {.name = "ImgTabIcon",
                            .path = std::string("PICTURES/TabIcon_") + kTabs[i].icon + ".png",
                            .pos = {0, 22},
                            .size = {62, 62},
                            .fallback = look::kTabOff,
                            .tinted = true});
        // Appended in kTabs order, so _FIcons[fid] is the icon of tab fid.
        home._FIcons.push_back(icon.Get<rt::Image>());
        // One line under the icon, with a clear gap to the next tab; a long name shrinks
        // (best fit) rather than wrap into the icon.
        rt::Text& label = *UILabel(tab, {.name = "Text",
                                         .term = kTabs[i].term,
                                         .pos = {0, -40},
                                         .size = {step - 16, 34},
                                         .fontSize = 22})
                               .Get<rt::Text>();
        label.wrap = false;
        label.minSize = 15;
    }
    // Closed colour first, open colour second, the order in which ShowTheFeatureMenu indexes them.
    home._CLForFeatureIcon = {look::kTabOff, look::kTabOn};
}

// Back on the home menu: the app asks before it closes; back again (No) keeps it open.
void AskToQuit() {
    platform_calls::ShowAlert(
        MyUtilities::TranslatedString("Common/Quit"),
        MyUtilities::TranslatedString("Common/Confirm?"),
        {MyUtilities::TranslatedString("Common/Quit"), MyUtilities::TranslatedString("Common/No")},
        [](int button) {
            // Button 0 is Quit, the first label in the list above; swapping the labels would make
            // No close the app.
            if (button == 0) rt::Engine::Get().Quit();
        });
}

}  // namespace

// HOME is added before anything else because the tab builders and buttons capture a reference to
// it. Its fields are filled as the nodes appear, and all of them must be set before HOME::RunInit,
// which uses the spinner, the tabs and the templates.
void BuildHomeScene(rt::Node& root) {
    rt::Node& canvas = rt::MakeCanvas(root, "Canvas");
    auto& home = canvas.Add<HOME>();
    canvas.Add<rt::BackHandler>(AskToQuit);
    UIBackground(canvas);

    rt::Node& menu = canvas.AddUIChild("_CTNMainMenu");
    menu.Stretch();
    home._CTNMainMenu = &menu;
    UIPicture(menu, {.name = "ImgLogo",
                     .path = "PICTURES/Logo.png",
                     .anchor = {0, 1},
                     .pos = {90, -86},
                     .size = {120, 120},
                     .fallback = look::kAccent});
    // The title stops short of the coin header at the top right.
    UILabel(menu, {.name = "TxtTitle",
                   .term = "App/Title",
                   .anchor = {0, 1},
                   .pos = {310, -86},
                   .size = {300, 80},
                   .fontSize = look::kTitleSize,
                   .align = rt::TextAnchor::MiddleLeft});

    // The missions tab now (the menu opens on it when the daily missions are there), the
    // others when first shown.
    TabContainer(
        menu, home, HOME::kMissionsTab, [&home](rt::Node& tab) { FillMissionsTab(tab, home); },
        false);
    // The type is captured by value, since the builder runs on first show, long after the loop has
    // ended. Type 0 goes to tab 1 and type 3 to tab 4, just before the fan tab.
    for (int type = 0; type < kGameCategoryCount; ++type)
        TabContainer(
            menu, home, HOME::kFirstGamesTab + type,
            [&home, type](rt::Node& tab) { FillGameTab(tab, home, type); }, true);
    TabContainer(
        menu, home, kFanTab, [&home](rt::Node& tab) { FillFanTab(tab, home); }, true);
    BuildTabBar(menu, home);

    // A sibling of the menu, not a child: CallAllContainerToBeHided switches the menu off and then
    // one container on, and a spinner inside the menu would vanish with it.
    rt::Node& loading = canvas.AddUIChild("_Loading");
    loading.Stretch();
    UISpinner(loading, {.name = "ImgSpinner", .size = 120});
    home._Loading = &loading;

    // The templates only describe how to build; HOME::CreateGlobalObjects calls one when its
    // object has no instance yet, then renames the node and makes it persistent. The explicit
    // rt::Node& return type is needed, as a deduced one would drop the reference.
    home._PRFAds = [](rt::Node& parent) -> rt::Node& {
        rt::Node& n = parent.AddChild("ADS_MANAGER");
        // The component must be on the returned node itself, because HOME looks it up there to
        // call CallInit.
        n.Add<AdsNetwork>();
        return n;
    };
    home._PRFGoodiesManager = [](rt::Node& parent) -> rt::Node& {
        return BuildGoodiesManager(parent);
    };
    home._PRFGLobalUI = [](rt::Node& parent) -> rt::Node& { return BuildGlobalCanvas(parent); };
}

#include "app/home/HOME.h"

#include "app/PlatformCalls.h"
#include "app/ads/AdsNetwork.h"
#include "app/home/HomeGameItem.h"
#include "app/home/MissionsBridge.h"
#include "app/init/InitManager.h"
#include "app/overlay/GlobaCanvas.h"
#include "app/sound/GoodiesManager.h"
#include "app/ui/AppWidgets.h"
#include "core/GameInfo.h"
#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/physics/Physics.h"
#include "runtime/render/Graphic.h"
#include "runtime/routine/Routine.h"

namespace {
const std::string kWebtoonScene = "DAVU_Webtoon";
}

void HOME::Awake() {
    // Until the menu is ready only the spinner shows, even in a frame drawn before the first
    // update (a screenshot right after the load), and nothing of the scene left behind.
    CallAllContainerToBeHided(_Loading);
    if (GlobaCanvas* ui = GlobaCanvas::Instance()) ui->AllMyContainerToHide();
}

void HOME::Start() {
    StartRoutine(RunInit());
}

rt::Routine HOME::RunInit() {
    CallAllContainerToBeHided(_Loading);
    co_await rt::WaitEndOfFrame();
    // Portrait is the only orientation of the desktop window; a paused game may have left
    // the clock slowed or stopped.
    engine().SetTimeScale(1);
    rt::Physics::SetGravity({0, MyConstant::_DEF_GravityForce});
    CreateGlobalObjects();

    platform_calls::SignIn();
    if (_MissionsManager) _MissionsManager->PrepareTodayMission();
    if (GoodiesManager* g = GoodiesManager::Instance()) g->PlayARandomSong();

    co_await rt::WaitEndOfFrame();
    // Until the daily missions fill their tab, the menu opens on the games.
    ShowTheFeatureMenu(_MissionsManager ? kMissionsTab : kFirstGamesTab);
    CheckShowPopUp();
}

void HOME::CreateGlobalObjects() {
    // The flag alone is not enough in a process that runs several engines (tests): the
    // objects live in an engine's persistent root.
    if (MyVari::_CreatedGlobalObjects && GlobaCanvas::Instance() && AdsNetwork::Instance() &&
        GoodiesManager::Instance())
        return;
    if (!AdsNetwork::Instance() && _PRFAds)
        if (auto* ads =
                CreateGlobalObj(_PRFAds, MyConstant::_GLBNameForADSObject).Get<AdsNetwork>())
            ads->CallInit();
    if (!GoodiesManager::Instance() && _PRFGoodiesManager)
        if (auto* g = CreateGlobalObj(_PRFGoodiesManager, MyConstant::_GLBNameForGoodiesManager)
                          .Get<GoodiesManager>())
            g->CallInit();
    if (!GlobaCanvas::Instance() && _PRFGLobalUI)
        if (auto* ui = CreateGlobalObj(_PRFGLobalUI, MyConstant::_GLBNameForGlobalCanvas)
                           .Get<GlobaCanvas>())
            ui->CallInit();
    MyVari::_CreatedGlobalObjects = true;
}

rt::Node& HOME::CreateGlobalObj(const Template& thePRF, const std::string& theName) {
    rt::Node& n = thePRF(engine().SceneRoot());
    n.SetName(theName);
    engine().MakePersistent(n);
    return n;
}

void HOME::BuildTab(int fid) {
    if (fid < 0 || fid >= int(_TabBuilders.size()) || !_TabBuilders[fid]) return;
    std::function<void()> build = std::move(_TabBuilders[fid]);
    _TabBuilders[fid] = nullptr;
    build();
}

rt::Sprite HOME::GameIcon(int type, int id, rt::Vec2 drawnSize) {
    if (type < 0 || type >= kGameCategoryCount) return {};
    const GameInfo* game = game_catalogue::Find(GameType(type), id);
    if (!game) return {};
    return drawnSize.x > 0 ? ContentSprite(game->icon, drawnSize) : ContentSprite(game->icon);
}

void HOME::ShowTheFeatureMenu(int fid) {
    BuildTab(fid);
    CallAllContainerToBeHided(_CTNMainMenu);
    if (GlobaCanvas* ui = GlobaCanvas::Instance()) {
        ui->AllMyContainerToHide();
        // The balance is in sight on every tab; its header opens the free collection.
        ui->WeNeedCoinManager(true);
    }
    for (rt::Node* tab : _CTNFeatures)
        if (tab) tab->SetActive(false);
    for (rt::Graphic* icon : _FIcons)
        if (icon) icon->color = _CLForFeatureIcon[0];
    if (fid >= 0 && fid < int(_CTNFeatures.size()) && _CTNFeatures[fid])
        _CTNFeatures[fid]->SetActive(true);
    if (fid >= 0 && fid < int(_FIcons.size()) && _FIcons[fid])
        _FIcons[fid]->color = _CLForFeatureIcon[1];
    if (fid == kMissionsTab && _MissionsManager) _MissionsManager->ShowMissionInfo();
}

void HOME::CallAllContainerToBeHided(rt::Node* objToShow) {
    if (_Loading) _Loading->SetActive(false);
    if (_CTNMainMenu) _CTNMainMenu->SetActive(false);
    if (_MissionsManager) _MissionsManager->DMContainersToHide();
    if (objToShow) objToShow->SetActive(true);
}

void HOME::ChangeLanguage(int lid) {
    if (lid == MyUtilities::GetSaveInt(MyConstant::_LANG_Key, 0)) return;
    MyUtilities::UpdateSaveInt(MyConstant::_LANG_Key, lid);
    InitManager::_LangForThisRun = -1;
    MyUtilities::ToAScene("_INIT");
}

void HOME::PickAWebtoon(int wid) {
    _ReadingWebToonID = wid;
    MyUtilities::ToAScene(kWebtoonScene);
}

int HOME::PopUpForOpening(int c) {
    if (c == 10 || c == 25 || c == 50) return 1;
    if (c == 3 || c == 30 || c == 80) return 0;
    return -1;
}

void HOME::CheckShowPopUp() {
    int c = MyUtilities::GetSaveIntIn(MyConstant::_OpenHomeCountKey, 0, 0,
                                      MyConstant::_MaxOpenHomeCount);
    int popUp = PopUpForOpening(c);
    if (popUp >= 0)
        if (GlobaCanvas* ui = GlobaCanvas::Instance()) ui->CallShowPopUp(popUp);
    if (c < MyConstant::_MaxOpenHomeCount)
        MyUtilities::UpdateSaveInt(MyConstant::_OpenHomeCountKey, c + 1);
}

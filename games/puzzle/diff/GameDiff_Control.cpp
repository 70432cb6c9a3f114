/*
 * Runs a stage of spot the difference from the level list to the completion panel. LoadANewLevel
 * resets the screen and takes the stage's data, LoadThePhoto fetches the two pictures one after
 * the other, and ArrangeSpots then places the tap areas and sets armed_, the flag that lets taps
 * and help count. Taps and bought help both go through Spotted, and the third difference starts
 * CallComplete, which disarms the stage and saves it. A translation of the information text may
 * arrive at any time and is matched to its stage by the serial.
 */
#include "games/puzzle/diff/GameDiff_Control.h"

#include "app/AppTranslator.h"
#include "app/NodeRef.h"
#include "core/AppServices.h"
#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "games/frame/GameOverlay.h"
#include "games/frame/GameSceneKit.h"
#include "games/puzzle/PuzzlePhoto.h"
#include "games/puzzle/PuzzleTerms.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/net/Translator.h"
#include "runtime/storage/Settings.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

GameDiff_Control::GameDiff_Control() : PuzzleStageFrame(kGameId) {}
GameDiff_Control::~GameDiff_Control() = default;

void GameDiff_Control::InitThings() {
    // This copies the pointers, so the scene builder must have filled both arrays before the
    // set-up runs.
    _Spots = {_PSpot0, _PSpot1};
    myLang = MyUtilities::GetSaveInt(MyConstant::_LANG_Key, 0);
    // A stored language outside the table falls back to 0, for which AskForTranslation does
    // nothing. The value is later used as an index into the language codes.
    if (myLang < 0 || myLang >= MyConstant::kLanguageCount) myLang = 0;
    std::string error;
    if (auto text = LevelListText::ReadTable(DiffLevelList::kFile, &error)) {
        levels_ = DiffLevelList::Read(*text);
        for (const std::string& problem : levels_.Problems()) rt::LogWarning(problem);
        // A differing count is only logged; the list's own count is the one StageCount returns.
        if (levels_.StageCount() != MyConstant::_PuzzleLevelAmount[kGameId])
            rt::LogWarning(DiffLevelList::kFile + " has " + std::to_string(levels_.StageCount()) +
                           " stages, the home menu counts " +
                           std::to_string(MyConstant::_PuzzleLevelAmount[kGameId]));
    } else {
        SetLevelListError(error);
    }
    service_ = std::make_unique<AppTranslator>();
    translator_ = service_->Get();
    AllContainerToHide();
}

void GameDiff_Control::ChangeAllSpotsStatus(bool canClick, float alpha) {
    for (auto& photo : _Spots)
        for (rt::Node* spot : photo) {
            if (!spot) continue;
            if (auto* b = spot->Get<rt::Button>()) b->interactable = canClick;
            if (auto* g = spot->Get<rt::FadeGroup>()) g->alpha = alpha;
        }
}

void GameDiff_Control::SetPhotosTappable(bool on) {
    for (rt::Image* photo : _Photos)
        if (photo)
            if (auto* b = photo->node().Get<rt::Button>()) b->interactable = on;
}

// Counts differences and ignores which ones they are: with two found, the first two marks are lit
// even if they were differences 0 and 2.
void GameDiff_Control::CheckTheFoundIndicators() {
    for (size_t k = 0; k < _IndicatorFound.size(); ++k)
        _IndicatorFound[k]->SetActive(int(k) < foundCount);
}

void GameDiff_Control::LoadANewLevel() {
    // The new serial comes first, so a translation still under way for the previous stage no
    // longer matches and is dropped.
    NextStageSerial();
    AllContainerToHide();
    _PlayUI->SetActive(true);
    _LevelCounter->SetText(PuzzleTerms::StageLabel(_STAGE));
    GameOverlay::Show(kShowBackHome);
    GameOverlay::WeNeedLifeManager(true);
    GameOverlay::WeNeedCoinManager(true);
    foundCount = 0;
    found_ = {};
    CheckTheFoundIndicators();
    // Disarmed until both new photos are in, so that neither a tap nor help counts against a stage
    // that is still loading.
    armed_ = false;
    ChangeAllSpotsStatus(false, 0);
    SetPhotosTappable(false);
    txtInfoAboutThePhoto->SetText("");
    LevelEntry<DiffStage> entry = levels_.Stage(_STAGE);
    if (!entry.Ok()) {
        ShowStageError(entry.error);
        return;
    }
    stage_ = *entry.stage;
    // The line is indexed only after the stage's entry proved readable.
    mapInfo =
        LevelListText::Fields(levels_.Lines()[size_t(_STAGE)], DiffLevelList::_SplitBetweenLevel);
    StartPhotoDownload();
}

// Serves both a new stage and a retry. It starts over with both photos, even if the first had
// already arrived.
void GameDiff_Control::StartPhotoDownload() {
    for (int i = 0; i < 2; ++i) {
        if (_Photos[size_t(i)]) _Photos[size_t(i)]->node().SetActive(false);
        if (_LoadingBack[size_t(i)]) _LoadingBack[size_t(i)]->SetActive(true);
        pictures_[size_t(i)].reset();
    }
    // A sequence still running is stopped first, or two of them would write to the same pictures
    // and covers.
    if (photo_) StopRoutine(photo_);
    photo_ = StartRoutine(LoadThePhoto());
}

void GameDiff_Control::RestartPhotoDownload() {
    StartPhotoDownload();
}

// The photos are fetched in order, and each replaces its cover as soon as it is in. The first can
// therefore be looked at while the second loads, but taps stay off until ArrangeSpots runs at the
// end.
rt::Routine GameDiff_Control::LoadThePhoto() {
    for (int i = 0; i < 2; ++i) {
        auto photo = std::make_shared<PuzzlePhoto>();
        co_await FetchPhoto(DiffLevelList::PhotoFile(stage_, i), photo);
        if (!photo->ok) {
            // The stage stays unarmed: with a photo missing there is nothing fair to tap, and a
            // tap must neither cost a life nor complete an empty stage.
            if (photo->badName)
                ShowStageError(photo->error);
            else
                AletDownloadError();
            co_return;
        }
        pictures_[size_t(i)] = photo->texture;
        if (rt::Image* img = _Photos[size_t(i)]) {
            img->SetSprite(MyUtilities::SpriteFromATexture2D(photo->texture));
            img->color = rt::Color::White();
            img->node().SetActive(true);
        }
        if (_LoadingBack[size_t(i)]) _LoadingBack[size_t(i)]->SetActive(false);
    }
    ArrangeSpots();
}

// Position and size are multiplied by the same factor, which keeps an area on its detail at the
// container's width. Each difference gets the same place on both photos. An area list has three
// entries, so a stage may have at most three differences.
void GameDiff_Control::ArrangeSpots() {
    const float width = _PContainerRect->Size().x;
    const float f = DiffLevelList::Scale(_STAGE, width);
    for (size_t i = 0; i < stage_.spots.size(); ++i) {
        const DiffSpot& s = stage_.spots[i];
        for (auto& photo : _Spots)
            if (rt::Node* area = photo[i])
                area->Place({0.5f, 0.5f}, {f * s.x, f * s.y}, {f * s.width, f * s.height});
    }
    SetPhotosTappable(true);
    // The areas take taps from here on but stay invisible.
    ChangeAllSpotsStatus(true, 0);
    armed_ = true;
    txtInfoAboutThePhoto->SetText(stage_.info);
    // The original text is already on screen, so the player has something to read while the
    // translation is under way or if it fails.
    AskForTranslation();
}

void GameDiff_Control::AskForTranslation() {
    if (myLang == 0 || !translator_) return;
    auto task = translator_->Translate(stage_.info, MyConstant::_LANG_Code[0],
                                       MyConstant::_LANG_Code[size_t(myLang)]);
    // The answer may come after the scene is gone, so the callback keeps a node reference and
    // looks the controller up again instead of holding this.
    NodeRef ref(&node());
    const std::uint64_t serial = StageSerial();
    task.Then([ref, serial](const rt::Task<std::string>& t) {
        rt::Node* n = ref.Get();
        auto* ctrl = n ? n->Get<GameDiff_Control>() : nullptr;
        // An answer for a stage that is over is dropped: it would caption another photo.
        if (!ctrl || ctrl->StageSerial() != serial) return;
        ctrl->OnTranslationReady(t.Result(), t.IsSucceeded() ? std::string() : t.Error());
    });
}

// A failure or an empty answer leaves the text that ArrangeSpots set.
void GameDiff_Control::OnTranslationReady(const std::string& _TLString,
                                          const std::string& errorMsg) {
    if (!errorMsg.empty()) {
        MyUtilities::_DebugOnEditor("translation failed: " + errorMsg);
        return;
    }
    if (!_TLString.empty()) txtInfoAboutThePhoto->SetText(_TLString);
}

// Marks difference sOrder on both photos. The found_ check makes a repeat harmless: a second call
// for the same difference neither counts nor plays the sound.
void GameDiff_Control::Spotted(int sOrder) {
    if (!armed_ || sOrder < 0 || sOrder >= 3 || found_[size_t(sOrder)]) return;
    found_[size_t(sOrder)] = true;
    GameOverlay::PlaySoundCorrect();
    for (auto& photo : _Spots)
        if (rt::Node* area = photo[size_t(sOrder)]) {
            if (auto* b = area->Get<rt::Button>()) b->interactable = false;
            if (auto* g = area->Get<rt::FadeGroup>()) g->alpha = 1;
        }
    foundCount += 1;
    CheckTheFoundIndicators();
    // True at the third difference; as found ones are refused above, the completion starts once
    // per stage.
    if (foundCount > 2) StartRoutine(CallComplete());
}

void GameDiff_Control::WrongTap() {
    if (!armed_) return;
    GameOverlay::PlaySoundWrong1();
    GameOverlay::LifeToChange(-1);
}

void GameDiff_Control::ClickHelp() {
    // Nothing to reveal before the photos are in or after the third difference: no charge.
    if (!armed_ || foundCount > 2) return;
    BuyHelp(_PriceOfHelping, "Game/HelpDifference");
}

// Asked again because the stage may have changed while the confirmation was open. The unfound
// difference with the lowest index is revealed: with 0 already found, that is 1. Going through
// Spotted means help can also complete the stage.
void GameDiff_Control::BoughtHelp() {
    if (!armed_) return;
    for (int i = 0; i < 3; ++i)
        if (!found_[size_t(i)]) {
            Spotted(i);
            return;
        }
}

// Disarms first so that no tap or help counts during the waits. The stage is saved before the
// pause and the advert; if saving fails, SaveCompletedStageWithBonus has already told the player
// and the panel is not shown.
rt::Routine GameDiff_Control::CallComplete() {
    armed_ = false;
    SetPhotosTappable(false);
    if (!SaveCompletedStageWithBonus()) co_return;
    co_await rt::WaitSeconds(0.5f);
    _PlayUI->SetActive(false);
    GameOverlay::ShowTheInterstitial();
    co_await rt::WaitEndOfFrame();
    // The completion panel shows the upper photo of the pair.
    if (pictures_[0]) {
        _CPLPhoto->SetSprite(MyUtilities::SpriteFromATexture2D(pictures_[0]));
        _CPLPhoto->color = rt::Color::White();
    }
    txtBonusCoin->SetText("+" + std::to_string(kCompletionBonus));
    GameOverlay::PlaySoundApplause();
    GameOverlay::Show(kShowBackHome);
    GameOverlay::WeNeedCoinManager(true);
    _CTNCompletion->SetActive(true);
}

void GameDiff_Control::ClickYoutube() {
    OpenStageLink(stage_.link);
}

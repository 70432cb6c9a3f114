/*
 * Carries a puzzle game from entering the scene to saving a finished stage. Ready starts the entry
 * routine, which leads to CheckCurrentStage, the one place that chooses between an error, the
 * pre-stage panel, loading a stage and the end of the list. That choice rereads the saved
 * progress, so a finished stage has to be saved before NEXT is pressed. Photo downloads run as one
 * replaceable sequence whose result goes through TakePhoto, which shows the picture or raises the
 * fitting alert.
 */
#include "games/puzzle/PuzzleStageFrame.h"

#include <vector>

#include "app/NodeRef.h"
#include "app/PlatformCalls.h"
#include "core/AppServices.h"
#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "games/frame/GameMessages.h"
#include "games/frame/GameOverlay.h"
#include "games/frame/GameSceneKit.h"
#include "games/puzzle/LevelListText.h"
#include "games/puzzle/PuzzlePhoto.h"
#include "games/puzzle/PuzzleTerms.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/storage/Settings.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {

// Runs fn on the frame of the node, if it still exists when an alert answers.
template <class Fn>
std::function<void(int)> OnFrame(rt::Node& node, Fn fn) {
    // Holds a reference that is looked up again when the answer comes, so an answer after the
    // scene has closed does nothing.
    NodeRef ref(&node);
    return [ref, fn](int button) {
        if (rt::Node* n = ref.Get())
            if (auto* frame = n->Get<PuzzleStageFrame>()) fn(*frame, button);
    };
}
}  // namespace

// An empty folder means that Awake fills in the content folder of the current game.
PuzzleStageFrame::PuzzleStageFrame(int gameId, PuzzleFrameDef def)
    : PuzzleStageFrame(gameId, std::string(), def) {}

PuzzleStageFrame::PuzzleStageFrame(int gameId, std::string folder, PuzzleFrameDef def)
    : GameFrame({.loadingFrame = true, .registersReplay = false}),
      _ProgressSaveKey(MyVari::GetKeyForPuzzleProgress(gameId)),
      theStorage(std::move(folder)),
      def_(def),
      gameId_(gameId) {}

PuzzleStageFrame::~PuzzleStageFrame() = default;

void PuzzleStageFrame::Awake() {
    if (theStorage.empty() && Game()) theStorage = Game()->contentFolder;
    GameFrame::Awake();
    RegisterMessage(game_messages::kBoughtHelp, [this](const rt::MessageArg&) { BoughtHelp(); });
}

void PuzzleStageFrame::AllContainerToHide() {
    GameFrame::AllContainerToHide();
    // Both pointers are used unchecked, so the scene must be built before anything here hides the
    // containers.
    for (rt::Node* n : {_PlayUI, _CTNCompletion}) n->SetActive(false);
    GameOverlay::HideAll();
}

void PuzzleStageFrame::Ready() {
    // The game's own id, not the identity of whoever opened the scene: the progress must not
    // depend on the way in (a script or a mission may open the scene directly).
    if (!Game()) ClaimIdentity(GameType::Puzzle, gameId_);
    StartRoutine(RunStageEntry());
}

rt::Routine PuzzleStageFrame::RunStageEntry() {
    if (WaitsExtraFrame()) co_await rt::NextFrame();
    GameOverlay::HideAll();
    // With no life left the lives dialog opens and the scene stays empty until lives return.
    if (UsesLives() && !GameOverlay::IHaveLifeLeft(true)) co_return;
    CheckCurrentStage(false);
}

// The list error is tested before the stage count, since a list that failed to load may be empty
// too and its own message says more. With false a playable stage is offered on the pre-stage
// panel, with true it loads at once.
void PuzzleStageFrame::CheckCurrentStage(bool andLoadNextLevel) {
    if (!levelListError_.empty()) {
        ShowStageError(levelListError_);
        return;
    }
    // A list without stages is broken, not finished: it must not offer to wipe progress.
    if (StageCount() <= 0) {
        ShowStageError("the level list holds no stages");
        return;
    }
    // The saved number is the index of the next stage to play. In a list of 5, finishing index 4
    // saves 5, which is no longer below the count and leads to the no-more-levels dialog.
    _STAGE = MyUtilities::GetSaveInt(_ProgressSaveKey, 0);
    if (_STAGE < 0) _STAGE = 0;
    if (_STAGE < StageCount()) {
        if (andLoadNextLevel) {
            LoadANewLevel();
        } else {
            AllContainerToHide();
            _TxtPregameLevel->SetText(PuzzleTerms::StageLabel(_STAGE));
            _Pregame->SetActive(true);
            GameOverlay::Show(kShowBackHome);
        }
        return;
    }
    GameOverlay::Show(kShowBackHome);
    GameOverlay::CallShowDialogNoMoreLevel(_ProgressSaveKey);
}

// Works in the editor alone. Opening a stage this way leaves the saved progress as it is, but
// completing it saves the following index.
void PuzzleStageFrame::OpenTestStage(int stage) {
    if (!MyUtilities::RunningOnWindowsEditor() || stage < 0) return;
    if (stage < StageCount()) {
        _STAGE = stage;
        LoadANewLevel();
        return;
    }
    AllContainerToHide();
    GameOverlay::Show(kShowBackHome);
    GameOverlay::CallShowDialogNoMoreLevel(_ProgressSaveKey);
}

void PuzzleStageFrame::AletDownloadError() {
    platform_calls::ShowAlert(
        MyUtilities::TranslatedString("Common/ConnectionErrorTitle"),
        MyUtilities::TranslatedString("Common/ConnectionErrorInfo"),
        {MyUtilities::TranslatedString("Common/TryAgain"),
         MyUtilities::TranslatedString("Common/Quit")},
        OnFrame(node(), [](PuzzleStageFrame& f, int button) { f.ErrorWhenDownload(button); }));
}

// The indexes follow the order of the labels in AletDownloadError: 0 tries again, 1 quits. Other
// values are ignored.
void PuzzleStageFrame::ErrorWhenDownload(int buttonIndex) {
    if (buttonIndex == 0)
        RestartPhotoDownload();
    else if (buttonIndex == 1)
        MyUtilities::BackToHome();
}

void PuzzleStageFrame::ShowStageError(const std::string& why) {
    rt::LogWarning(why);
    stageErrorShown_ = true;
    AllContainerToHide();
    GameOverlay::Show(kShowBackHome);
    // The answer uses nothing of this frame, so it needs no OnFrame guard.
    platform_calls::ShowAlert(MyUtilities::TranslatedString("Common/Error"),
                              gamekit::GameText("App/StageUnreadable") + "\n" + why,
                              {MyUtilities::TranslatedString("App/Home")},
                              [](int) { MyUtilities::BackToHome(); });
}

// The editor grants the help without spending coins.
void PuzzleStageFrame::BuyHelp(int price, const std::string& helpTerm) {
    if (MyUtilities::RunningOnWindowsEditor()) {
        BoughtHelp();
        return;
    }
    std::string title = MyUtilities::TranslatedString("Common/Spend") + " " +
                        std::to_string(price) + " COINs " + MyUtilities::TranslatedString(helpTerm);
    GameOverlay::LetSpendSomeCoin(price, true, node(), "BoughtHelp", title);
}

// Coins and progress go into one call so that they are saved together. On failure _STAGE keeps its
// value and the player is sent home, so a caller must not go on to the completion panel after
// false. After true, _STAGE already names the next stage.
bool PuzzleStageFrame::SaveCompletedStageWithBonus() {
    if (!GameOverlay::EarnCoinsWith(kCompletionBonus, {{_ProgressSaveKey, _STAGE + 1}})) {
        AllContainerToHide();
        MyUtilities::TellSaveFailed([] { MyUtilities::BackToHome(); });
        return false;
    }
    _STAGE += 1;
    return true;
}

// A failed read is only recorded here; CheckCurrentStage reports it later.
std::optional<std::string> PuzzleStageFrame::ReadLevelText(const std::string& file) {
    std::string error;
    auto text = LevelListText::ReadTable(file, &error);
    if (!text) SetLevelListError(error);
    return text;
}

// A mismatch is logged and play goes on. gameId_ must be a valid index into the amounts table.
void PuzzleStageFrame::CheckStageCount(const std::string& file, int count) const {
    if (count != MyConstant::_PuzzleLevelAmount[size_t(gameId_)])
        rt::LogWarning(file + " has " + std::to_string(count) + " stages, the home menu counts " +
                       std::to_string(MyConstant::_PuzzleLevelAmount[size_t(gameId_)]));
}

void PuzzleStageFrame::ShowStageHeaders() const {
    GameOverlay::Show(kShowBackHome);
    GameOverlay::WeNeedLifeManager(UsesLives());
    GameOverlay::WeNeedCoinManager(true);
}

void PuzzleStageFrame::RunPhotoSequence(rt::Routine sequence) {
    // The old sequence stops first, so a late result from it cannot replace the newer photo.
    if (photoSequence_) StopRoutine(photoSequence_);
    photoSequence_ = StartRoutine(std::move(sequence));
}

// Call it once the fetch is done: ok starts out false, so an unfinished photo would be taken for a
// connection error. On failure the image and cover stay as they were.
bool PuzzleStageFrame::TakePhoto(const PuzzlePhoto& photo, rt::Image* image, rt::Node* cover) {
    if (!photo.ok) {
        if (photo.badName)
            ShowStageError(photo.error);
        else
            AletDownloadError();
        return false;
    }
    ShowPicture(image, photo.texture);
    if (image) image->node().SetActive(true);
    if (cover) cover->SetActive(false);
    return true;
}

void PuzzleStageFrame::ShowPicture(rt::Image* image, const std::shared_ptr<rt::Texture>& texture) {
    if (!image || !texture) return;
    image->SetSprite(MyUtilities::SpriteFromATexture2D(texture));
    // White removes the placeholder tint, such as the card colour BuildCompletion gives the photo,
    // which would otherwise colour the picture.
    image->color = rt::Color::White();
}

void PuzzleStageFrame::ShowCompletionPanel() {
    txtBonusCoin->SetText("+" + std::to_string(kCompletionBonus));
    _CTNCompletion->SetActive(true);
}

// Only a leading marker is replaced: "{SITE}/map" becomes the stored prefix followed by "/map".
// Without settings the prefix is empty.
void PuzzleStageFrame::OpenStageLink(const std::string& link) {
    static const std::string kSite = "{SITE}";
    if (link.compare(0, kSite.size(), kSite) != 0) {
        MyUtilities::GoToURL(link);
        return;
    }
    std::string prefix = App().settings ? App().settings->Get("site.prefix") : "";
    MyUtilities::GoToURL(prefix + link.substr(kSite.size()));
}

// Uses the folder as it is now, so call it after Awake has settled theStorage.
rt::Routine PuzzleStageFrame::FetchPhoto(std::string fileName, std::shared_ptr<PuzzlePhoto> out) {
    return FetchContentPhoto(theStorage, std::move(fileName), std::move(out));
}

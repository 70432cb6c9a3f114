/*
 * Runs a name tag stage from download to reward. LoadANewLevel checks the level data, LoadThePhoto
 * fetches the picture and ArrangeMap scales the covers onto it; from there playPhase decides which
 * panel shows. Tags and covers report through callbacks: a landing may move the stage on to
 * submitting, a tag taken off moves it back to tagging. Bought help comes back as a message, so
 * each help checks the stage both before paying and when the message arrives. InitThings has to
 * run before the first stage, since it wires the callbacks, records the tray positions and reads
 * the levels.
 */
#include "games/puzzle/nametag/GameTag_Control.h"

#include <SDL_keycode.h>

#include <charconv>
#include <cmath>

#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "games/frame/GameOverlay.h"
#include "games/puzzle/PuzzlePhoto.h"
#include "games/puzzle/PuzzleTerms.h"
#include "games/puzzle/nametag/GameTag_Cover.h"
#include "games/puzzle/nametag/GameTag_Item.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/input/Input.h"
#include "runtime/platform/ClipboardService.h"
#include "runtime/platform/Platform.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UITriggerArea.h"

GameTag_Control::GameTag_Control() : PuzzleStageFrame(kGameId) {}
GameTag_Control::~GameTag_Control() = default;

void GameTag_Control::Awake() {
    PuzzleStageFrame::Awake();
    // The names have to match the strings ClickHelpRemove and ClickHelpReveal pass to
    // LetSpendSomeCoin, or a paid help would have no effect.
    RegisterMessage("BoughtRemoveSuccesfully",
                    [this](const rt::MessageArg&) { BoughtRemoveSuccesfully(); });
    RegisterMessage("BoughtRevealSuccesfully",
                    [this](const rt::MessageArg&) { BoughtRevealSuccesfully(); });
}

void GameTag_Control::InitThings() {
    help.SetUp();
    _BTNNoteEditoring->SetActive(MyUtilities::RunningOnWindowsEditor());
    _VALPriceRemove->SetText(std::to_string(_PriceRemove));
    _VALPriceReveal->SetText(std::to_string(_PriceReveal));
    // The array index becomes the member code: tag 3 carries code 3 and stands for _Members[3].
    // Positions are read while the tags still lie where the builder put them, because resets send
    // them back there.
    for (int j = 0; j < kTags; ++j) {
        GameTag_Item* tag = _TagOBJs[size_t(j)];
        if (!tag) continue;
        _TagOriPositions[size_t(j)] = tag->node().AnchoredPosition();
        tag->onTagged = [this] { OnMoreTagged(); };
        tag->SetUp(j, _NameOfCover);
    }
    for (size_t i = 0; i < _CoverGroup.size() && i < size_t(kTags); ++i) {
        _CoverGroup[i]->node().SetName(_NameOfCover);
        _CoverGroup[i]->onUntagged = [this](int code) { OnRemoveTagged(code); };
    }
    if (auto text = ReadLevelText(TagLevelList::kFile)) {
        levels_ = TagLevelList::Read(*text);
        for (const std::string& problem : levels_.Problems()) rt::LogWarning(problem);
        CheckStageCount(TagLevelList::kFile, levels_.StageCount());
    }
    AllContainerToHide();
}

bool GameTag_Control::CoverShown(int i) const {
    return i >= 0 && i < totalSecret && i < int(_CoverGroup.size()) &&
           _CoverGroup[size_t(i)]->node().ActiveSelf();
}

// A tag being dragged still counts as in the tray, because imActivated falls only when it lands on
// a cover or a reveal places it.
bool GameTag_Control::IsTagInTray(int j) const {
    const GameTag_Item* tag = _TagOBJs[size_t(j)];
    return tag && tag->node().ActiveSelf() && tag->imActivated;
}

void GameTag_Control::LoadANewLevel() {
    NextStageSerial();
    AllContainerToHide();
    ShowStageHeaders();
    _TxtLevel->SetText(PuzzleTerms::StageLabel(_STAGE));
    TagStage next;
    if (!TakeStage(levels_.Stage(_STAGE), next)) return;
    // ClickSubmit indexes _CoverGroup up to totalSecret with no bound of its own, so this check is
    // what keeps it in range. stage_ is replaced only after it passes.
    if (next.covers.size() > _CoverGroup.size()) {
        ShowStageError(levels_.Name() + ": stage " + std::to_string(_STAGE) + " has more covers (" +
                       std::to_string(next.covers.size()) + ") than the scene holds");
        return;
    }
    stage_ = next;
    StartPhotoDownload();
}

void GameTag_Control::StartPhotoDownload() {
    picture_.reset();
    RunPhotoSequence(LoadThePhoto());
}

void GameTag_Control::RestartPhotoDownload() {
    StartPhotoDownload();
}

rt::Routine GameTag_Control::LoadThePhoto() {
    _PlayUI->SetActive(true);
    _LoadingPhotoBack->SetActive(true);
    _Photo->node().SetActive(false);
    // Phase -1 matches no panel, so tray, submit, fail and help stay hidden and the helps refuse
    // clicks until ArrangeMap ends in phase 0.
    ChangePlayPhase(-1);
    for (GameTag_Cover* cover : _CoverGroup) cover->node().SetActive(false);
    auto photo = std::make_shared<PuzzlePhoto>();
    co_await FetchPhoto(stage_.photoFile, photo);
    // Nothing to tag without the photo: the stage waits for the answer to the dialog.
    if (!TakePhoto(*photo, _Photo, _LoadingPhotoBack)) co_return;
    picture_ = photo->texture;
    ArrangeMap();
}

void GameTag_Control::ArrangeMap() {
    // Cleared before ResetAllTagObjects, which hides the tags marked here; the other way round,
    // decoys bought away in the previous stage would be missing from this one.
    removed_ = {};
    totalSecret = int(stage_.covers.size());
    ResetAllTagObjects();
    const float width = _PContainerRect->Size().x;
    // Level data is in authoring units measured from the photo's centre, and one factor scales
    // positions and sizes alike. With a container 660 wide and an authoring width of 620, e is
    // about 1.065: a cover 100 wide at x = 200 becomes 106.5 wide at x = 212.9.
    const float e = width / _EditedWidth;
    for (size_t i = 0; i < _CoverGroup.size(); ++i) {
        GameTag_Cover& cover = *_CoverGroup[i];
        if (int(i) >= totalSecret) {
            cover.node().SetActive(false);
            continue;
        }
        const TagCover& c = stage_.covers[i];
        cover.myMemberCode = c.member;
        cover.ChangeMyStatus(0);
        cover.node().Place({0.5f, 0.5f}, {e * c.x, e * c.y}, {e * c.width, e * c.height});
        // The trigger area has a size of its own; without this, tags would meet a different
        // rectangle than the cover that is drawn.
        if (cover.myTrigger) cover.myTrigger->size = {e * c.width, e * c.height};
        cover.node().SetActive(true);
    }
}

void GameTag_Control::ResetAllTagObjects() {
    for (int j = 0; j < kTags; ++j) {
        GameTag_Item* tag = _TagOBJs[size_t(j)];
        if (!tag) continue;
        tag->node().SetAnchoredPosition(_TagOriPositions[size_t(j)]);
        tag->MeToReset();
        tag->node().SetActive(!removed_[size_t(j)]);
    }
    // Lifts the lock ClickSubmit put on the covers and clears names and highlights, which
    // MeToReset leaves alone.
    for (size_t i = 0; i < _CoverGroup.size() && i < size_t(kTags); ++i) {
        _CoverGroup[i]->ChangeMyStatus(0);
        _CoverGroup[i]->SetTappable(true);
    }
    ChangePlayPhase(0);
}

void GameTag_Control::ChangePlayPhase(int pID) {
    for (rt::Node* n : {_CTNItem, _CTNConfirm, _CTNCompletion, _CTNFail, _CTNHelp})
        n->SetActive(false);
    playPhase = pID;
    switch (pID) {
        case 0:
            _CTNItem->SetActive(true);
            _CTNHelp->SetActive(true);
            help.HideAtOnce();
            break;
        case 1:
            _CTNConfirm->SetActive(true);
            break;
        case 2:
            _CTNFail->SetActive(true);
            break;
        case 3:
            _CTNCompletion->SetActive(true);
            break;
        default:
            break;
    }
}

void GameTag_Control::OnMoreTagged() {
    GameOverlay::PlaySoundCorrect();
    // Landing alone decides the phase, right or wrong: with three covers, the third landing brings
    // up the submit panel whatever the names are.
    int tagged = 0;
    for (int i = 0; i < totalSecret && i < int(_CoverGroup.size()); ++i)
        if (_CoverGroup[size_t(i)]->imTagged) ++tagged;
    if (tagged == totalSecret) ChangePlayPhase(1);
}

void GameTag_Control::ReturnTag(int code) {
    for (GameTag_Item* tag : _TagOBJs)
        if (tag && tag->myCode == code) {
            tag->node().SetActive(true);
            tag->MeToReset();
            return;
        }
}

void GameTag_Control::OnRemoveTagged(int rID) {
    ReturnTag(rID);
    if (playPhase == 1) ChangePlayPhase(0);
}

void GameTag_Control::ClickSubmit() {
    if (playPhase != 1) return;
    // Locked before the count, so the answer cannot be changed by a tap while the fail panel is
    // up; ResetAllTagObjects unlocks the covers.
    for (GameTag_Cover* cover : _CoverGroup) cover->SetTappable(false);
    int right = 0;
    for (int i = 0; i < totalSecret; ++i)
        if (_CoverGroup[size_t(i)]->IsTaggedRight()) ++right;
    if (right < totalSecret) {
        wrongInfo->SetText(MyUtilities::TranslatedString("Common/Correct") + ": " +
                           std::to_string(right) + " / " + std::to_string(totalSecret));
        GameOverlay::PlaySoundError();
        GameOverlay::LifeToChange(-1);
        ChangePlayPhase(2);
        return;
    }
    for (GameTag_Cover* cover : _CoverGroup) cover->node().SetActive(false);
    StartRoutine(CallComplete());
}

rt::Routine GameTag_Control::CallComplete() {
    if (!SaveCompletedStageWithBonus()) co_return;
    ShowPicture(_CPLPhoto, picture_);
    ChangePlayPhase(3);
    co_await rt::WaitSeconds(0.5f);
    GameOverlay::ShowTheInterstitial();
    co_await rt::WaitEndOfFrame();
    txtBonusCoin->SetText("+" + std::to_string(kCompletionBonus));
    GameOverlay::PlaySoundApplause();
    GameOverlay::Show(kShowBackHome);
    GameOverlay::WeNeedCoinManager(true);
}

bool GameTag_Control::ACorrectMember(int mID) const {
    for (int i = 0; i < totalSecret; ++i)
        if (CoverShown(i) && _CoverGroup[size_t(i)]->myMemberCode == mID) return true;
    return false;
}

// If the covers hide 2 and 4, the first result is 0; once 0 and 1 are removed it is 3, as 2 is
// under a cover. A decoy lying on a cover is not in the tray and is passed over.
int GameTag_Control::FirstDecoy() const {
    for (int j = 0; j < kTags; ++j)
        if (IsTagInTray(j) && !ACorrectMember(_TagOBJs[size_t(j)]->myCode)) return j;
    return -1;
}

int GameTag_Control::FirstCoverToReveal() const {
    for (int i = 0; i < totalSecret; ++i)
        if (CoverShown(i) && !_CoverGroup[size_t(i)]->IsTaggedRight()) return i;
    return -1;
}

void GameTag_Control::ClickHelpRemove(int) {
    // Help that would change nothing is refused before anything is paid.
    if (playPhase != 0 || FirstDecoy() < 0) return;
    GameOverlay::LetSpendSomeCoin(_PriceRemove, false, node(), "BoughtRemoveSuccesfully", "");
}

void GameTag_Control::BoughtRemoveSuccesfully() {
    // The last tag may have landed between the click and this message, so phase 1 is accepted too.
    if (playPhase != 0 && playPhase != 1) return;
    GameOverlay::PlaySoundCompletion();
    const int j = FirstDecoy();
    if (j < 0) return;
    removed_[size_t(j)] = true;
    _TagOBJs[size_t(j)]->node().SetActive(false);
}

void GameTag_Control::ClickHelpReveal(int) {
    if (playPhase != 0 || FirstCoverToReveal() < 0) return;
    GameOverlay::LetSpendSomeCoin(_PriceReveal, false, node(), "BoughtRevealSuccesfully", "");
}

void GameTag_Control::BoughtRevealSuccesfully() {
    if (playPhase != 0 && playPhase != 1) return;
    GameOverlay::PlaySoundCompletion();
    const int i = FirstCoverToReveal();
    if (i >= 0) TagItToCorrect(i);
}

void GameTag_Control::TagItToCorrect(int cID) {
    if (cID < 0 || cID >= int(_CoverGroup.size())) return;
    GameTag_Cover& cover = *_CoverGroup[size_t(cID)];
    const int code = cover.myMemberCode;
    // Say two covers hide 3 and 5 but carry 5 and 3. Revealing the first sends tag 5 back to the
    // tray, takes tag 3 off the second cover and puts it on the first. The second is then empty,
    // so the stage is back to tagging.
    if (cover.imTagged) {
        const int wrong = cover.myTaggedCode;
        cover.ChangeMyStatus(0);
        ReturnTag(wrong);
    }
    // The right tag may sit on another cover: it leaves that one, so no tag is on two covers.
    for (GameTag_Cover* other : _CoverGroup)
        if (other != &cover && other->imTagged && other->myTaggedCode == code)
            other->ChangeMyStatus(0);
    cover.ChangeMyStatus(2, code);
    for (GameTag_Item* tag : _TagOBJs)
        if (tag && tag->myCode == code) {
            // MeToReset sets imActivated, so it has to come before the flag is cleared. It also
            // ends a drag or a return tween in progress.
            tag->MeToReset();
            tag->imActivated = false;
            tag->node().SetActive(false);
            break;
        }
    // Back to tagging first, as another cover may just have lost its tag; OnMoreTagged returns to
    // submitting if every cover still has one.
    if (playPhase == 1) ChangePlayPhase(0);
    OnMoreTagged();
}

namespace {
// The shortest text that reads back as the number, to a hundredth of a unit.
std::string NumberText(float v) {
    char buffer[32];
    // 12.346 gives 12.35, while -0.001 rounds to negative zero, which the comparison below turns
    // into a plain 0.
    const float rounded = std::round(v * 100) / 100;
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0f : rounded);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}
}  // namespace

std::string GameTag_Control::NoteEditoring() {
    if (!MyUtilities::RunningOnWindowsEditor()) return {};
    const float width = _PContainerRect->Size().x;
    // The inverse of ArrangeMap's factor; a container without width gets 1, which avoids a
    // division by zero.
    const float toAuthoring = width > 0 ? _EditedWidth / width : 1;
    std::string note = stage_.photoFile + TagLevelList::_SplitPuzzle;
    bool first = true;
    for (int i = 0; i < int(_CoverGroup.size()); ++i) {
        if (!CoverShown(i)) continue;
        const GameTag_Cover& cover = *_CoverGroup[size_t(i)];
        const rt::Vec2 at = cover.node().AnchoredPosition() * toAuthoring;
        const rt::Vec2 size = cover.node().Size() * toAuthoring;
        if (!first) note += TagLevelList::_SplitCover;
        first = false;
        note += std::to_string(cover.myMemberCode) + TagLevelList::_SplitInfo + NumberText(at.x) +
                TagLevelList::_SplitNumber + NumberText(at.y) + TagLevelList::_SplitRectFactor +
                NumberText(size.x) + TagLevelList::_SplitNumber + NumberText(size.y);
    }
    rt::Platform::Get().Clipboard().SetText(note);
    return note;
}

void GameTag_Control::Update() {
    if (!Initialised() || !MyUtilities::RunningOnWindowsEditor()) return;
    if (engine().GetInput().KeyDown(SDLK_RCTRL)) OpenTestStage(_TestLevel);
}

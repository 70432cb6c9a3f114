/*
 * Runs a quiz in which a photo is seen through a small, possibly turned window and the player
 * picks the member it belongs to. LoadANewLevel closes answering, takes the stage's data and
 * starts the download; ShowTheWindow then places the window and sets canAnswer, the gate that
 * answers, help clicks and purchases all check. A help click only asks for the coins, and its
 * effect follows when the purchase message arrives. The right answer leads to RunCompletion, which
 * opens the window to the full photo.
 */
#include "games/puzzle/memberwindow/GameENL.h"

#include <cmath>

#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "games/frame/GameOverlay.h"
#include "games/puzzle/MemberWindowView.h"
#include "games/puzzle/PuzzlePhoto.h"
#include "games/puzzle/PuzzleTerms.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

GameENL::GameENL() : PuzzleStageFrame(kGameId) {}
GameENL::~GameENL() = default;

void GameENL::Awake() {
    PuzzleStageFrame::Awake();
    // Both names must match those passed to LetSpendSomeCoin by the help clicks, or a paid help
    // would have no effect.
    RegisterMessage("BoughtWidenSuccesfully",
                    [this](const rt::MessageArg&) { BoughtWidenSuccesfully(); });
    RegisterMessage("BoughtRemoveSuccesfully",
                    [this](const rt::MessageArg&) { BoughtRemoveSuccesfully(); });
}

void GameENL::InitThings() {
    help.SetUp();
    _VALPriceRemove->SetText(std::to_string(_PriceRemove));
    _VALPriceWiden->SetText(std::to_string(_PriceWidenFrame));
    _Mems = MyConstant::_Members;
    if (auto text = ReadLevelText(EnlLevelList::kFile)) {
        levels_ = EnlLevelList::Read(*text, _Mems);
        for (const std::string& problem : levels_.Problems()) rt::LogWarning(problem);
        CheckStageCount(EnlLevelList::kFile, levels_.StageCount());
    }
    AllContainerToHide();
}

void GameENL::LateUpdate() {
    FollowMemberWindow(_Photos->node(), *_PContainerRect, *_WindowRect, *_WindowFrame);
}

void GameENL::LoadANewLevel() {
    NextStageSerial();
    canAnswer = false;
    _Pregame->SetActive(false);
    _PlayUI->SetActive(true);
    _TxtLevel->SetText(PuzzleTerms::StageLabel(_STAGE));
    ShowStageHeaders();
    for (rt::Node* n : {_CTNCompletion, _CTNHelp, _CTNQuiz}) n->SetActive(false);
    help.HideAtOnce();
    // A widening or opening tween left from the last stage would go on changing the window after
    // ShowTheWindow has placed it.
    rt::tw::KillOf(*_WindowRect);
    _WindowRect->SetActive(false);
    _WindowFrame->SetActive(false);
    // A line naming no member of the group has no right answer: a content error, never a
    // stage that keeps the answer of the one before.
    if (!TakeStage(levels_.Stage(_STAGE), stage_)) return;
    mapInfo = LevelListText::Fields(levels_.Lines()[size_t(_STAGE)], EnlLevelList::kSeparator);
    _CorrectChoice = stage_.memberIndex;
    // Wrong guesses and bought removals switched answers off during the last stage, so all come
    // back on here.
    for (int i = 0; i < kMembers; ++i) TurnAnAnswer(i, true);
    StartPhotoDownload();
}

void GameENL::StartPhotoDownload() {
    _Photos->node().SetActive(false);
    // Dropped before the download, so that if it fails the completion panel is not handed the
    // photo of an earlier stage.
    picture_.reset();
    RunPhotoSequence(LoadThePhoto());
}

void GameENL::RestartPhotoDownload() {
    StartPhotoDownload();
}

rt::Routine GameENL::LoadThePhoto() {
    _LoadingBack->SetActive(true);
    auto photo = std::make_shared<PuzzlePhoto>();
    co_await FetchPhoto(stage_.PhotoFile(), photo);
    if (photo->ok) {
        picture_ = photo->texture;
        TakePhoto(*photo, _Photos, _LoadingBack);
    } else if (photo->badName) {
        // A bad name ends the stage here: ShowTheWindow is not reached, so canAnswer stays false.
        // Any other failure goes on to the window.
        ShowStageError(photo->error);
        co_return;
    } else {
        // The window and the members stay answerable over the missing photo.
        _LoadingBack->SetActive(false);
        AletDownloadError();
    }
    ShowTheWindow();
}

void GameENL::ShowTheWindow() {
    const float width = _PContainerRect->Size().x;
    // Stage data is measured against a container _EditedWidth wide. If that were 1000 and the
    // container 600, s would be 0.6 and a window 200 wide would become 120. Height uses the same
    // factor, which keeps the window's shape, and the rotation needs none.
    const float s = width / _EditedWidth;
    rt::tw::KillOf(*_WindowRect);
    _WindowRect->SetAnchoredPosition({s * stage_.x, s * stage_.y});
    _WindowRect->SetSize({s * stage_.width, s * stage_.height});
    _WindowRect->SetLocalRotation(stage_.rotation);
    _WindowRect->SetActive(true);
    windowTarget_ = _WindowRect->Size();
    _WindowFrame->SetActive(true);
    _CTNHelp->SetActive(true);
    _CTNQuiz->SetActive(true);
    canAnswer = true;
}

void GameENL::TurnAnAnswer(int aID, bool toOn) {
    if (aID < 0 || aID >= kMembers || !_AnswerOptions[size_t(aID)]) return;
    rt::Node& b = *_AnswerOptions[size_t(aID)];
    // The button's interactable flag is the only record of whether an answer is still on;
    // IsAnswerOn reads it back.
    if (auto* button = b.Get<rt::Button>()) button->interactable = toOn;
    if (auto* group = b.Get<rt::FadeGroup>()) group->alpha = toOn ? 1 : kOffAlpha;
}

bool GameENL::IsAnswerOn(int aID) const {
    if (aID < 0 || aID >= kMembers || !_AnswerOptions[size_t(aID)]) return false;
    auto* button = _AnswerOptions[size_t(aID)]->Get<rt::Button>();
    return button && button->interactable;
}

void GameENL::UserAnswer(int aID) {
    if (!canAnswer || !IsAnswerOn(aID)) return;
    if (aID == _CorrectChoice) {
        StartRoutine(RunCompletion());
        return;
    }
    GameOverlay::PlaySoundWrong1();
    GameOverlay::LifeToChange(-1);
    // Switched off so that the same wrong answer cannot cost a second life.
    TurnAnAnswer(aID, false);
}

// Turns each corner of the container into the window's own unrotated axes and compares it with
// half the window's size; four corners suffice because both shapes are convex. Size alone is not
// enough: an unrotated 660 x 440 window centred at (50, 0) misses the left corners of a 600 x 400
// container, as -300 - 50 = -350 lies beyond 330. It uses windowTarget_, so a widening still under
// way counts as finished.
bool GameENL::WindowShowsWholePhoto() const {
    const rt::Vec2 half = windowTarget_ / 2;
    const rt::Vec2 c = _WindowRect->AnchoredPosition();
    const float a = -_WindowRect->LocalRotation() * 3.14159265f / 180;
    const rt::Vec2 box = _PContainerRect->Size() / 2;
    for (rt::Vec2 corner : {rt::Vec2{-box.x, -box.y}, rt::Vec2{box.x, -box.y},
                            rt::Vec2{box.x, box.y}, rt::Vec2{-box.x, box.y}}) {
        const rt::Vec2 d = corner - c;
        const float x = d.x * std::cos(a) - d.y * std::sin(a);
        const float y = d.x * std::sin(a) + d.y * std::cos(a);
        if (std::abs(x) > half.x || std::abs(y) > half.y) return false;
    }
    return true;
}

void GameENL::ClickHelpWiden() {
    // A window that already shows the whole photo cannot show more: no charge.
    if (!canAnswer || WindowShowsWholePhoto()) return;
    GameOverlay::LetSpendSomeCoin(_PriceWidenFrame, false, node(), "BoughtWidenSuccesfully", "");
}

void GameENL::BoughtWidenSuccesfully() {
    if (!canAnswer) return;
    GameOverlay::PlaySoundCompletion();
    // Each purchase widens the size the window is growing to, so two quick purchases still
    // give 1.5 x 1.5.
    windowTarget_ = windowTarget_ * kWidenFactor;
    // The running growth is replaced by one from the present size. With a factor of 1.5, a window
    // 100 wide bought wider twice heads for 150 and then 225.
    rt::tw::KillOf(*_WindowRect);
    rt::tw::SizeTo(*_WindowRect, windowTarget_, kWidenSeconds);
}

void GameENL::ClickHelpRemove() {
    if (!canAnswer) return;
    int on = 0;
    for (int i = 0; i < kMembers; ++i)
        if (IsAnswerOn(i)) ++on;
    // Only the right member left: nothing to remove, nothing to pay.
    if (on < 2) return;
    // The right answer is never switched off during play, so with two or more on there is at least
    // one wrong answer to sell.
    GameOverlay::LetSpendSomeCoin(_PriceRemove, false, node(), "BoughtRemoveSuccesfully", "");
}

void GameENL::BoughtRemoveSuccesfully() {
    if (!canAnswer) return;
    GameOverlay::PlaySoundCorrect();
    // Takes the first wrong answer still on, in the order of this array, and returns, so one
    // purchase removes one member.
    for (int i : RandomizeGlobal::CreatAnSimpleIntArray(kMembers, true))
        if (i != _CorrectChoice && IsAnswerOn(i)) {
            TurnAnAnswer(i, false);
            return;
        }
}

rt::Routine GameENL::RunCompletion() {
    canAnswer = false;
    if (!SaveCompletedStageWithBonus()) co_return;
    GameOverlay::PlaySoundApplause();
    // A widening still running would compete with the opening for the window's size.
    rt::tw::KillOf(*_WindowRect);
    rt::tw::MoveAnchored(*_WindowRect, {0, 0}, kOpenSeconds);
    rt::tw::SizeTo(*_WindowRect, _PContainerRect->Size(), kOpenSeconds);
    rt::tw::RotateTo(*_WindowRect, 0, kOpenSeconds);
    co_await rt::WaitSeconds(kOpenSeconds);
    for (rt::Node* n : {_CTNHelp, _CTNQuiz}) n->SetActive(false);
    GameOverlay::ShowTheInterstitial();
    co_await rt::WaitEndOfFrame();
    // picture_ is empty here if the download failed, since the stage can be won without its photo.
    ShowPicture(_CPLPhoto, picture_);
    ShowCompletionPanel();
}

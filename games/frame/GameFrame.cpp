#include "games/frame/GameFrame.h"

#include "app/NodeRef.h"
#include "app/PlatformCalls.h"
#include "core/AppServices.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "core/TimerControl.h"
#include "games/frame/GameMessages.h"
#include "games/frame/GameOverlay.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/ClipTask.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/routine/RoutineScheduler.h"
#include "runtime/tween/Tween.h"

void GameFrame::Awake() {
    SceneDataCheck check;
    NeedSceneData(check);
    missingSceneData_ = UnsetFields();
    missingSceneData_.insert(missingSceneData_.end(), check.Missing().begin(),
                             check.Missing().end());
    for (const std::string& field : missingSceneData_)
        rt::LogError(engine().ActiveSceneName() + ": the scene's builder set no " + field);
    if (!missingSceneData_.empty()) return;  // nothing may reach a game that was not set up
    using namespace game_messages;
    RegisterMessage(kMakeANewGame, [this](const rt::MessageArg&) { MakeANewGame(); });
    if (Pausable()) {
        RegisterMessage(kGameToPause, [this](const rt::MessageArg&) { GameToPause(); });
        RegisterMessage(kGameToResume, [this](const rt::MessageArg&) { GameToResume(); });
    }
}

void GameFrame::Start() {
    StartRoutine(RunEntry());
}

rt::Routine GameFrame::RunEntry() {
    if (!missingSceneData_.empty()) {
        // A builder that left out what the game needs: the game never starts (its code may
        // rely on every listed node), and the player keeps the way home.
        GameOverlay::Show(kShowBackHome);
        co_return;
    }
    AllContainerToHide();
    GameOverlay::StopSong();
    if (frameDef_.loadingFrame) {
        GameOverlay::Show(kShowLoading);
        co_await rt::WaitEndOfFrame();
    } else {
        GameOverlay::HideAll();
    }
    SetUpNow();
}

void GameFrame::SetUpNow() {
    ClaimIdentity();
    InitThings();
    if (frameDef_.registersReplay) GameOverlay::SetGameOverUp(node());
    if (Pausable()) GameOverlay::SetPauseGameUp(node());
    initialised_ = true;
    Ready();
}

void GameFrame::AllContainerToHide() {
    if (_Pregame) _Pregame->SetActive(false);  // the one field a scene may do without
}

rt::RoutineId GameFrame::StartPlayRoutine(rt::Routine routine) {
    rt::RoutineScheduler& routines = engine().Routines();
    std::erase_if(playRoutines_, [&](rt::RoutineId id) { return !routines.IsRunning(id); });
    rt::RoutineId id = StartRoutine(std::move(routine));
    playRoutines_.push_back(id);
    return id;
}

void GameFrame::StopRound(RoundTweens tweens) {
    for (rt::RoutineId id : playRoutines_) StopRoutine(id);
    playRoutines_.clear();
    KillSceneTweens(tweens);
}

void GameFrame::KillSceneTweens(RoundTweens tweens) {
    // The list is taken first: completing a tween may run code that changes the tree.
    std::vector<rt::Node*> nodes;
    auto walk = [&](auto& self, rt::Node& n) -> void {
        nodes.push_back(&n);
        for (auto& c : n.Children()) self(self, *c);
    };
    walk(walk, engine().SceneRoot());
    for (rt::Node* n : nodes) rt::tw::KillOf(*n, tweens == RoundTweens::Complete);
}

void GameFrame::HandOverScore(int score) {
    GameOverlay::CallToShowGameOver(score);
}

void GameFrame::ClaimIdentity(GameType fallbackType, int fallbackId) const {
    MyVari::_PlayingGameType = game_ ? game_->Type() : int(fallbackType);
    MyVari::_PlayingGameID = game_ ? game_->id : fallbackId;
}

void GameFrame::ClaimIdentity() const {
    if (game_) ClaimIdentity(game_->type, game_->id);
}

bool GameFrame::SongsFromWeb() {
    return rt::IsWebRoot(App().contentRoot);
}

std::shared_ptr<rt::ClipTask> GameFrame::DecodeSong(int song) {
    if (song < 0) return nullptr;
    return rt::LoadClipAsync(App().contentRoot, "SONGS/m" + std::to_string(song));
}

void GameFrame::WaitForSong(SongFetch fetch, OverlayFlags shown, TimerControl* clock,
                            SongThen then) {
    if (clock) clock->onPause();
    GameOverlay::Show(kShowLoading | kShowBackHome);
    StartPlayRoutine(RunSongWait(std::move(fetch), shown, clock, std::move(then)));
}

rt::Routine GameFrame::RunSongWait(SongFetch fetch, OverlayFlags shown, TimerControl* clock,
                                   SongThen then) {
    // Checked frame by frame: a lambda holding a copy of the task inside the awaited
    // expression released it twice (seen under ASan).
    std::shared_ptr<rt::ClipTask> task = fetch();
    while (task && !task->IsCompleted()) co_await rt::WaitEndOfFrame();
    if (!task || !task->IsSucceeded()) {
        rt::LogWarning(task ? "song " + task->Name() + " failed: " + task->Error()
                            : "no song to wait for");
        AskToRetrySong(std::move(fetch), shown, clock, std::move(then));
        co_return;
    }
    std::shared_ptr<rt::AudioClip> clip = task->Result();
    task.reset();
    GameOverlay::Show(shown);
    if (clock) clock->onResume();
    then(std::move(clip));
}

struct GameFrame::SongsWait {
    std::vector<int> songs;
    std::vector<std::shared_ptr<rt::ClipTask>> tasks;
    std::vector<bool> asked;     // the song's task was handed to WaitForSong once
    std::vector<int> startedAt;  // the count of retries when the song's task started
    int retries = 0;             // "Try again" chosen for any of them
    std::vector<std::shared_ptr<rt::AudioClip>> clips;
    OverlayFlags shown;
    TimerControl* clock;
    SongsThen then;
};

void GameFrame::WaitForSongs(std::vector<int> songs, OverlayFlags shown, TimerControl* clock,
                             SongsThen then) {
    auto wait = std::make_shared<SongsWait>();
    for (int song : songs) wait->tasks.push_back(DecodeSong(song));
    wait->asked.assign(songs.size(), false);
    wait->startedAt.assign(songs.size(), 0);
    wait->clips.resize(songs.size());
    wait->songs = std::move(songs);
    wait->shown = shown;
    wait->clock = clock;
    wait->then = std::move(then);
    if (SongsFromWeb())
        WaitForSongsFrom(0, std::move(wait));
    else
        StartPlayRoutine(RunLocalSongs(std::move(wait)));
}

rt::Routine GameFrame::RunLocalSongs(std::shared_ptr<SongsWait> wait) {
    for (const std::shared_ptr<rt::ClipTask>& task : wait->tasks)
        while (task && !task->IsCompleted()) co_await rt::WaitEndOfFrame();
    for (size_t i = 0; i < wait->tasks.size(); ++i)
        if (wait->tasks[i]) wait->clips[i] = wait->tasks[i]->Result();
    wait->tasks.clear();
    GameOverlay::Show(wait->shown);
    wait->then(std::move(wait->clips));
}

void GameFrame::WaitForSongsFrom(size_t i, std::shared_ptr<SongsWait> wait) {
    while (i < wait->songs.size() && !wait->tasks[i]) ++i;  // no song there
    if (i == wait->songs.size()) {
        wait->tasks.clear();
        GameOverlay::Show(wait->shown);
        wait->then(std::move(wait->clips));
        return;
    }
    // A song asked for before the last "Try again" and still coming may have been answered by
    // the trouble the player saw: it is waited out, and asked for anew below if it failed.
    if (wait->startedAt[i] < wait->retries && !wait->tasks[i]->IsCompleted()) {
        StartPlayRoutine(RunStaleSong(i, std::move(wait)));
        return;
    }
    // The first time, the task started with the others; after a failure a new one. Once a
    // "Try again" was chosen, a later song that had failed too is asked for anew without asking
    // the player again, so one "Try again" serves them all.
    auto fetch = [wait, i] {
        if (wait->asked[i]) ++wait->retries;
        wait->asked[i] = true;
        for (size_t j = i; j < wait->songs.size(); ++j)
            if (wait->tasks[j] && wait->tasks[j]->IsFaulted() &&
                wait->startedAt[j] < wait->retries) {
                wait->tasks[j] = DecodeSong(wait->songs[j]);
                wait->startedAt[j] = wait->retries;
            }
        return wait->tasks[i];
    };
    WaitForSong(std::move(fetch), kShowLoading | kShowBackHome, wait->clock,
                [this, i, wait](std::shared_ptr<rt::AudioClip> clip) {
                    wait->clips[i] = std::move(clip);
                    wait->tasks[i].reset();
                    WaitForSongsFrom(i + 1, wait);
                });
}

rt::Routine GameFrame::RunStaleSong(size_t i, std::shared_ptr<SongsWait> wait) {
    if (wait->clock) wait->clock->onPause();
    std::shared_ptr<rt::ClipTask> task = wait->tasks[i];
    while (!task->IsCompleted()) co_await rt::WaitEndOfFrame();
    task.reset();
    if (wait->clock) wait->clock->onResume();
    WaitForSongsFrom(i, std::move(wait));
}

void GameFrame::AskToRetrySong(SongFetch fetch, OverlayFlags shown, TimerControl* clock,
                               SongThen then) {
    NodeRef ref(&node());
    platform_calls::ShowAlert(
        MyUtilities::TranslatedString("Common/ConnectionErrorTitle"),
        MyUtilities::TranslatedString("Common/ConnectionErrorInfo"),
        {MyUtilities::TranslatedString("Common/TryAgain"),
         MyUtilities::TranslatedString("Common/Quit")},
        [ref, fetch, shown, clock, then](int button) {
            rt::Node* n = ref.Get();
            GameFrame* game = n ? n->Get<GameFrame>() : nullptr;
            if (!game) return;
            if (button == 0)
                game->StartPlayRoutine(game->RunSongWait(fetch, shown, clock, then));
            else
                MyUtilities::BackToHome();
        });
}

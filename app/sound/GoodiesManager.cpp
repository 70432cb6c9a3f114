/*
 * Plays the background song and the short feedback sounds through one AudioPlayer, so the two
 * can't overlap. Loading runs in ClipTasks: Update picks up the finished ones, storing feedback
 * clips in their fields and starting a finished song with a fade-in. The PlaySound methods all go
 * through PlayClip, which first drops a song still being decoded and a fade still running.
 * CallInit has to run before anything can be heard, because mPLAYER is null until then.
 */
#include "app/sound/GoodiesManager.h"

#include <SDL_timer.h>

#include <string>
#include <utility>

#include "core/AppServices.h"
#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/audio/ClipTask.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/tween/Tween.h"

namespace {
GoodiesManager* instance = nullptr;
}

GoodiesManager::GoodiesManager() {
    instance = this;
}

GoodiesManager::~GoodiesManager() {
    // A newer manager may have taken over the pointer in its constructor; destroying the older one
    // must leave it alone.
    if (instance == this) instance = nullptr;
}

GoodiesManager* GoodiesManager::Instance() {
    return instance;
}

void GoodiesManager::CallInit() {
    mPLAYER = node().Get<rt::AudioPlayer>();
}

void GoodiesManager::LoadSoundsAsync(const std::string& contentRoot) {
    const std::pair<const char*, std::shared_ptr<rt::AudioClip>*> sounds[] = {
        {"Completion", &_Completion}, {"Correct", &_Correct},
        {"Error", &_Error},           {"Tap", &_Tap},
        {"Wrong1", &_Wrong1},         {"Wrong2", &_Wrong2},
        {"Applause", &_Applause},     {"Explosion", &_Explode}};
    waitForSounds_ = !rt::IsWebRoot(contentRoot);
    // Each entry keeps a pointer to the field its clip goes to, so the manager must stay at the
    // same address while sounds are pending.
    for (const auto& [name, into] : sounds)
        pendingSounds_.push_back(
            {rt::LoadClipAsync(contentRoot, std::string("SOUNDS/") + name), into});
}

void GoodiesManager::CollectSounds(bool wait) {
    for (auto it = pendingSounds_.begin(); it != pendingSounds_.end();) {
        // The decode worker finishes a short sound in milliseconds.
        while (wait && !it->task->IsCompleted()) SDL_Delay(1);
        if (!it->task->IsCompleted()) {
            ++it;
            continue;
        }
        *it->into = it->task->Result();
        it = pendingSounds_.erase(it);
    }
}

void GoodiesManager::Update() {
    if (!pendingSounds_.empty()) CollectSounds(false);
    if (songTask_ && songTask_->IsCompleted()) {
        auto song = songTask_->Result();
        if (!song) MyUtilities::_DebugOnEditor("background song: " + songTask_->Error());
        songTask_.reset();
        // The song is dropped when something else has started meanwhile; a later PlayARandomSong
        // picks again.
        if (song && mPLAYER && !mPLAYER->IsPlaying()) StartSong(song);
    }
}

void GoodiesManager::PlayARandomSong() {
    // A pending songTask_ counts as playing, so repeated calls while a song decodes don't start a
    // second decode.
    if (!mPLAYER || mPLAYER->IsPlaying() || songTask_) return;
    const int id = rt::Random::Global().Range(0, MyConstant::kSongCount);
    songTask_ = rt::LoadClipAsync(App().contentRoot, "SONGS/m" + std::to_string(id));
}

void GoodiesManager::StartSong(const std::shared_ptr<rt::AudioClip>& song) {
    mPLAYER->SetClip(song);
    mPLAYER->SetLoop(false);
    mPLAYER->SetVolume(0);
    fade_ = mPLAYER->FadeVolume(1, kSongFadeSeconds).Id();
    mPLAYER->Play();
}

void GoodiesManager::StopYourSong() {
    songTask_.reset();  // a song still decoding is no longer wanted
    StopFade();
    if (mPLAYER && mPLAYER->IsPlaying()) mPLAYER->Stop();
}

void GoodiesManager::StopFade() {
    if (fade_) engine().Tweens().Kill(fade_, false);
    fade_ = 0;
}

// clip refers to the field itself, so a sound that CollectSounds stores there is seen by the lines
// below; a pointer copied by the caller would still be null.
void GoodiesManager::PlayClip(const std::shared_ptr<rt::AudioClip>& clip) {
    if (!mPLAYER) return;
    CollectSounds(waitForSounds_);  // clip is one of the fields that this fills
    // Otherwise a song that finished decoding after this sound had ended would start on its own.
    songTask_.reset();
    // A feedback sound cuts the song, and with it the song's fade-in: it plays at full volume.
    StopFade();
    mPLAYER->SetVolume(1);
    mPLAYER->SetLoop(false);
    mPLAYER->SetClip(clip);
    if (clip) mPLAYER->Play();
}

void GoodiesManager::PlaySoundCompletion() {
    PlayClip(_Completion);
}
void GoodiesManager::PlaySoundCorrect() {
    PlayClip(_Correct);
}
void GoodiesManager::PlaySoundError() {
    PlayClip(_Error);
}
void GoodiesManager::PlaySoundTap() {
    PlayClip(_Tap);
}
void GoodiesManager::PlaySoundWrong1() {
    PlayClip(_Wrong1);
}
void GoodiesManager::PlaySoundWrong2() {
    PlayClip(_Wrong2);
}
void GoodiesManager::PlaySoundApplause() {
    PlayClip(_Applause);
}
void GoodiesManager::PlaySoundExplosion() {
    PlayClip(_Explode);
}

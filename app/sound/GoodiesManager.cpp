#include "app/sound/GoodiesManager.h"

#include "core/MyUtilities.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/tween/Tween.h"

namespace {
GoodiesManager* instance = nullptr;
}

GoodiesManager::GoodiesManager() {
    instance = this;
}

GoodiesManager::~GoodiesManager() {
    if (instance == this) instance = nullptr;
}

GoodiesManager* GoodiesManager::Instance() {
    return instance;
}

void GoodiesManager::CallInit() {
    mPLAYER = node().Get<rt::AudioPlayer>();
}

void GoodiesManager::PlayARandomSong() {
    if (!mPLAYER || mPLAYER->IsPlaying()) return;
    auto song = MyUtilities::ARandomSongFromResource();
    if (!song) return;
    mPLAYER->SetClip(song);
    mPLAYER->SetLoop(false);
    mPLAYER->SetVolume(0);
    fade_ = mPLAYER->FadeVolume(1, kSongFadeSeconds).Id();
    mPLAYER->Play();
}

void GoodiesManager::StopYourSong() {
    StopFade();
    if (mPLAYER && mPLAYER->IsPlaying()) mPLAYER->Stop();
}

void GoodiesManager::StopFade() {
    if (fade_) engine().Tweens().Kill(fade_, false);
    fade_ = 0;
}

void GoodiesManager::PlayClip(const std::shared_ptr<rt::AudioClip>& clip) {
    if (!mPLAYER) return;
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

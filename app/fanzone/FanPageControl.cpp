#include "app/fanzone/FanPageControl.h"

#include <string>

#include "app/overlay/GlobaCanvas.h"
#include "app/sound/GoodiesManager.h"
#include "app/ui/AppLook.h"
#include "core/AppServices.h"
#include "core/MyUtilities.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/audio/ClipTask.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"

void FanPageControl::Start() {
    GlobaCanvas::ShowWayHome(_OwnBackHome);
}

void FanPageControl::ClickGoHome() {
    MyUtilities::BackToHome();
}

void FanPageControl::ClickSong(int song) {
    if (!_Player) return;
    _Player->Stop();
    loading_.reset();
    if (song == playing_) {
        playing_ = -1;
        Highlight();
        return;
    }
    // The home menu's background song gives way to the one the fan picked.
    if (GoodiesManager* sound = GoodiesManager::Instance()) sound->StopYourSong();
    playing_ = song;
    loading_ = rt::LoadClipAsync(App().contentRoot, "SONGS/m" + std::to_string(song));
    Highlight();
}

void FanPageControl::Update() {
    if (loading_ && loading_->IsCompleted()) {
        if (loading_->IsSucceeded() && _Player) {
            _Player->SetClip(loading_->Result());
            _Player->Play();
        } else {
            playing_ = -1;  // a song that cannot be read stays silent; its row is not lit
            Highlight();
        }
        loading_.reset();
    }
    // The song has played to its end.
    if (!loading_ && playing_ >= 0 && _Player && !_Player->IsPlaying()) {
        playing_ = -1;
        Highlight();
    }
}

void FanPageControl::Highlight() {
    for (size_t i = 0; i < _SongRows.size(); ++i)
        if (_SongRows[i]) _SongRows[i]->color = int(i) == playing_ ? look::kAccent : look::kCard;
}

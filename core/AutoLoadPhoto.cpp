#include "core/AutoLoadPhoto.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "core/AutoRatioPhoto.h"
#include "core/MyUtilities.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/net/HttpClient.h"
#include "runtime/render/PictureFile.h"
#include "runtime/render/PictureScale.h"
#include "runtime/render/Renderer.h"
#include "runtime/routine/Routine.h"
#include "runtime/ui/Image.h"

namespace {
rt::HttpClient* client = nullptr;
}

void AutoLoadPhoto::UseClient(rt::HttpClient* http) {
    client = http;
}

std::shared_ptr<rt::Texture> AutoLoadPhoto::DecodePicture(const std::vector<std::uint8_t>& bytes) {
    return DecodePicture(bytes, {});
}

std::shared_ptr<rt::Texture> AutoLoadPhoto::DecodePicture(const std::vector<std::uint8_t>& bytes,
                                                          rt::Vec2 coverBox) {
    rt::Engine* e = rt::Engine::Current();
    rt::Renderer* r = e ? e->GetRenderer() : nullptr;
    if (!r || bytes.empty()) return nullptr;
    std::string error;
    SDL_Surface* s = rt::DecodePictureSurface(bytes.data(), bytes.size(), {}, error);
    if (!s) {
        rt::LogWarning("photo not shown: " + error);
        return nullptr;
    }
    if (coverBox.x > 0 && coverBox.y > 0) {
        // The box in pixels (never under one a unit, so a larger window does not blur it),
        // then the picture's size at which it just covers the box.
        const double unit = std::max(1.0f, e->CanvasScale());
        const double cover = std::max(coverBox.x * unit / s->w, coverBox.y * unit / s->h);
        int w = s->w, h = s->h;
        rt::FitSize(s->w, s->h, int(std::ceil(s->w * cover)), int(std::ceil(s->h * cover)), w, h);
        if (w != s->w || h != s->h) {
            if (SDL_Surface* small = rt::ShrinkSurface(s, w, h)) {
                SDL_FreeSurface(s);
                s = small;
            }
        }
        // Only the centred part with the box's aspect is ever drawn: the rest is not kept.
        const double want = double(coverBox.x) / coverBox.y;
        const int cw = std::clamp(int(std::lround(s->h * want)), 1, s->w);
        const int ch = std::clamp(int(std::lround(s->w / want)), 1, s->h);
        SDL_Rect part{(s->w - cw) / 2, (s->h - ch) / 2, cw, ch};
        if (cw < s->w || ch < s->h) {
            SDL_Surface* cut =
                SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (cut) {
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                if (SDL_BlitSurface(s, &part, cut, nullptr) == 0) {
                    SDL_FreeSurface(s);
                    s = cut;
                } else {
                    SDL_FreeSurface(cut);
                }
            }
        }
    }
    auto tex = r->FromSurface(s);
    SDL_FreeSurface(s);
    return tex;
}

void AutoLoadPhoto::OnEnable() {
    if (_RunOnEnable) CallToLoadPhoto(theURL, false);
}

void AutoLoadPhoto::CallToLoadPhoto(const std::string& theLink, bool andReshapeRatio) {
    theURL = theLink;
    reRatioAfterLoad = andReshapeRatio;
    if (_CTNFail) _CTNFail->SetActive(false);
    if (_CTNLoading) _CTNLoading->SetActive(true);
    _ReloadWhenTap = false;
    StartLoad();
}

void AutoLoadPhoto::StartLoad() {
    // A newer address replaces the download in flight: its late answer must not win.
    if (load_) StopRoutine(load_);
    load_ = StartRoutine(RunLoadPhoto());
}

rt::Routine AutoLoadPhoto::RunLoadPhoto() {
    if (_EVWhenStart) _EVWhenStart();
    loading_ = true;
    std::shared_ptr<rt::Task<std::vector<std::uint8_t>>> task;
    if (client) {
        rt::NetOptions options;
        // A widget of the persistent overlay outlives scene changes; its request must too.
        options.keepAcrossScenes = node().Root() == &engine().PersistentRoot();
        options.maxBytes = rt::body_limit::kPhoto;
        task = std::make_shared<rt::Task<std::vector<std::uint8_t>>>(
            client->GetBytes(theURL, options));
        co_await rt::WaitFor(task);
    }
    loading_ = false;
    if (_CTNLoading) _CTNLoading->SetActive(false);
    // Only a lost connection counts as a failure of the request itself; an answer that is no
    // picture (an error page, a stale address) is shown as a failure too rather than as an
    // empty success.
    std::shared_ptr<rt::Texture> tex;
    if (task && !task->IsConnectionError() && !task->IsCancelled())
        tex = DecodePicture(task->Result());
    if (!tex) {
        MyUtilities::_DebugOnEditor("photo failed: " + theURL);
        // A picture of an earlier address is not this one's: nothing is shown, saved or
        // opened in full for an address that failed.
        theTexture2D = nullptr;
        _LoadSprite = {};
        if (thePhoto) thePhoto->node().SetActive(false);
        if (_EVWhenLoadFail) _EVWhenLoadFail();
        _ReloadWhenTap = true;
        if (_CTNFail) _CTNFail->SetActive(true);
        co_return;
    }
    // Loaded: no failure is pending, so a tap no longer loads it again.
    _ReloadWhenTap = false;
    SetTheTexture2D(tex);
    if (_EVWhenSuccess) _EVWhenSuccess();
    if (_CTNFail) _CTNFail->SetActive(false);
}

void AutoLoadPhoto::SetTheTexture2D(std::shared_ptr<rt::Texture> nTXT) {
    theTexture2D = std::move(nTXT);
    if (!theTexture2D) return;
    _LoadSprite = rt::Sprite::Whole(theTexture2D);
    if (thePhoto) {
        thePhoto->SetSprite(_LoadSprite);
        thePhoto->color = rt::Color::White();
        thePhoto->node().SetActive(true);
    }
    if (reRatioAfterLoad)
        if (auto* ratio = node().Get<AutoRatioPhoto>()) ratio->ReshapeRatio(theTexture2D.get());
}

void AutoLoadPhoto::CallToShowSprite(std::shared_ptr<rt::Texture> nTXT, bool andReshapeRatio) {
    reRatioAfterLoad = andReshapeRatio;
    SetTheTexture2D(std::move(nTXT));
    if (_EVWhenSuccess) _EVWhenSuccess();
    if (_CTNLoading) _CTNLoading->SetActive(false);
    if (_CTNFail) _CTNFail->SetActive(false);
}

void AutoLoadPhoto::TapOnReload() {
    // One retry per tap; taps while a retry is still running are not queued up.
    if (!_ReloadWhenTap || loading_) return;
    StartLoad();
}

void AutoLoadPhoto::ClickCallViewFull() {
    rt::SendMessage(_FullTargetOBJ, viewFullMSG, &node());
}

void AutoLoadPhoto::ScaleToWidth(float wForFullPhoto) {
    if (!theTexture2D || !thePhoto || theTexture2D->Width() <= 0) return;
    float h = float(theTexture2D->Height()) * wForFullPhoto / float(theTexture2D->Width());
    thePhoto->node().SetSize({wForFullPhoto, h});
}

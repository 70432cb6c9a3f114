/*
 * Start lists a task in inFlight_ and posts its bytes to the worker, which fills in the surface
 * and then raises decoded_. EndFrame later walks the list, makes the textures and completes the
 * tasks. inFlight_ has no lock, so Start and EndFrame must run on the same thread. DecodeNow goes
 * round the queue and the pixel budget.
 */
#include "runtime/render/PictureDecoder.h"

#include <SDL.h>

#include "runtime/core/Engine.h"
#include "runtime/render/DecodeWorker.h"
#include "runtime/render/PictureTask.h"
#include "runtime/render/Renderer.h"

namespace rt {

namespace {
std::shared_ptr<Texture> MakeTexture(Engine& engine, SDL_Surface* s, std::string& error) {
    if (Renderer* r = engine.GetRenderer()) {
        auto t = r->FromSurface(s);
        if (!t) error = std::string("cannot make a texture: ") + SDL_GetError();
        return t;
    }
    return std::make_shared<Texture>(nullptr, s->w, s->h);
}
}  // namespace

PictureDecoder& PictureDecoder::Of(Engine& engine) {
    if (auto* d = engine.GetSystem<PictureDecoder>()) return *d;
    return static_cast<PictureDecoder&>(engine.AddSystem(std::make_unique<PictureDecoder>(engine)));
}

std::shared_ptr<PictureTask> PictureDecoder::Decode(std::vector<unsigned char> bytes,
                                                    std::string name) {
    return Of(Engine::Get()).Start(std::move(bytes), std::move(name));
}

std::shared_ptr<Texture> PictureDecoder::DecodeNow(const void* data, size_t size,
                                                   std::string* error) {
    std::string why;
    SDL_Surface* s = PictureTask::DecodeSurface(data, size, why);
    std::shared_ptr<Texture> t;
    if (s) {
        t = MakeTexture(Engine::Get(), s, why);
        SDL_FreeSurface(s);
    }
    if (!t && error) *error = why;
    return t;
}

PictureDecoder::PictureDecoder(Engine& engine)
    : engine_(engine), worker_(std::make_unique<DecodeWorker>()) {}

PictureDecoder::~PictureDecoder() {
    // inFlight_ is declared after worker_, so without this reset it would be destroyed while the
    // worker still existed.
    worker_.reset();  // no job runs past this point
}

std::shared_ptr<PictureTask> PictureDecoder::Start(std::vector<unsigned char> bytes,
                                                   std::string name) {
    auto task = std::make_shared<PictureTask>(std::move(name));
    inFlight_.push_back(task);
    worker_->Post([task, bytes = std::move(bytes)] { task->Decode(bytes); });
    return task;
}

void PictureDecoder::EndFrame(float) {
    long budget = kPixelsPerFrame;
    bool first = true;
    for (size_t i = 0; i < inFlight_.size();) {
        PictureTask& t = *inFlight_[i];
        // Pairs with the release store in PictureTask::Decode: once true, surface_ and
        // decodeError_ can be read here without a lock.
        if (!t.decoded_.load(std::memory_order_acquire)) {
            ++i;
            continue;
        }
        // A count of 1 means this list alone holds the task; the posted job's copy counts too
        // until that job is destroyed.
        if (inFlight_[i].use_count() == 1) {  // nobody waits for it any more
            t.Finish(nullptr, "dropped");
            inFlight_.erase(inFlight_.begin() + long(i));
            continue;
        }
        if (t.surface_) {
            long pixels = long(t.surface_->w) * t.surface_->h;
            // With two pictures of 1440 x 2560, the first takes 3,686,400 pixels and leaves
            // 313,600, so the second waits. The first is taken at any size, or one over the budget
            // would never leave the list.
            if (!first && pixels > budget) break;  // the rest waits for the next frame
            budget -= pixels;
            first = false;
            std::string error;
            t.Finish(MakeTexture(engine_, t.surface_, error), error);
        } else {
            t.Finish(nullptr, t.decodeError_);
        }
        inFlight_.erase(inFlight_.begin() + long(i));
    }
}

}  // namespace rt

#include "runtime/render/PictureTask.h"

#include <SDL.h>
#include <SDL_image.h>

namespace rt {

PictureTask::PictureTask(std::string name) : name_(std::move(name)) {}

PictureTask::~PictureTask() {
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* PictureTask::DecodeSurface(const void* data, size_t size, std::string& error) {
    if (!data || size == 0 || size > size_t(SDL_MAX_SINT32)) {
        error = "no picture data";
        return nullptr;
    }
    SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(data, int(size)), 1);
    if (!raw) {
        error = std::string("not a picture: ") + IMG_GetError();
        return nullptr;
    }
    if (raw->w <= 0 || raw->h <= 0) {
        SDL_FreeSurface(raw);
        error = "an empty picture";
        return nullptr;
    }
    // Converted here, off the main thread, so that making the texture is a plain upload.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) error = std::string("cannot convert the picture: ") + SDL_GetError();
    return s;
}

void PictureTask::Decode(const std::vector<unsigned char>& bytes) {
    surface_ = DecodeSurface(bytes.data(), bytes.size(), decodeError_);
    decoded_.store(true, std::memory_order_release);
}

void PictureTask::Finish(std::shared_ptr<Texture> texture, std::string error) {
    if (surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    texture_ = std::move(texture);
    error_ = texture_ ? std::string() : (error.empty() ? "the picture did not decode" : error);
    if (!name_.empty() && !texture_) error_ = name_ + ": " + error_;
    completed_ = true;
}

}  // namespace rt

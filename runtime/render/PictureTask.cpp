#include "runtime/render/PictureTask.h"

#include <SDL.h>
#include <SDL_image.h>

#include "runtime/render/PictureFile.h"

namespace rt {

PictureTask::PictureTask(std::string name) : name_(std::move(name)) {}

PictureTask::~PictureTask() {
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* PictureTask::DecodeSurface(const void* data, size_t size, std::string& error) {
    if (!data || size == 0) {
        error = "no picture data";
        return nullptr;
    }
    // Checked, scaled and turned upright here, off the main thread, in the renderer's pixel
    // format, so that making the texture is a plain upload.
    return DecodePictureSurface(data, size, PictureLimits{}, error);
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

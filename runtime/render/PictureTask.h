#pragma once
// A picture being decoded: the bytes are decoded on a worker thread and the texture is made
// on the main thread at the end of a frame. Poll IsCompleted() each frame (or co_await
// WaitFor(task)). A picture that does not decode is faulted with the reason; it is never
// reported as an empty success.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/render/Texture.h"

struct SDL_Surface;

namespace rt {

class PictureTask {
  public:
    explicit PictureTask(std::string name);
    ~PictureTask();
    PictureTask(const PictureTask&) = delete;
    PictureTask& operator=(const PictureTask&) = delete;

    bool IsCompleted() const { return completed_; }
    bool IsFaulted() const { return completed_ && !texture_; }
    bool IsSucceeded() const { return completed_ && texture_ != nullptr; }
    const std::string& Error() const { return error_; }
    const std::string& Name() const { return name_; }
    // The texture once succeeded, else null.
    const std::shared_ptr<Texture>& Result() const { return texture_; }
    // A sprite over the whole picture, pivot at the centre.
    Sprite WholeSprite(float pixelsPerUnit = 100) const {
        return Sprite::Whole(texture_, pixelsPerUnit);
    }

  private:
    friend class PictureDecoder;
    // Any thread: a surface in the renderer's pixel format, or null with the reason.
    static SDL_Surface* DecodeSurface(const void* data, size_t size, std::string& error);
    // Worker side.
    void Decode(const std::vector<unsigned char>& bytes);
    // Main thread.
    void Finish(std::shared_ptr<Texture> texture, std::string error);

    std::string name_;
    std::atomic<bool> decoded_{false};  // the worker is done with it
    SDL_Surface* surface_ = nullptr;    // set by the worker before decoded_
    std::string decodeError_;           // likewise
    bool completed_ = false;
    std::shared_ptr<Texture> texture_;
    std::string error_;
};

}  // namespace rt

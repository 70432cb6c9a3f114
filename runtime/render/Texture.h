#pragma once
// A texture on the renderer and sprites cut from it.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/Math.h"

struct SDL_Texture;
struct SDL_Surface;

namespace rt {

class Texture {
  public:
    Texture(SDL_Texture* t, int w, int h) : sdl_(t), w_(w), h_(h), id_(NextId()) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    SDL_Texture* Sdl() const { return sdl_; }
    int Width() const { return w_; }
    int Height() const { return h_; }
    // Unique for the process's lifetime (an address may be reused by a later texture).
    uint64_t Id() const { return id_; }

  private:
    static uint64_t NextId();
    SDL_Texture* sdl_;
    int w_, h_;
    uint64_t id_;
};

// A rectangle of a texture (pixels, y down from the top) with a pivot (0..1, y up) and a
// scale to world units. A sprite without texture draws as a plain colour.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect pixels;  // x, y from the top-left of the texture; w, h
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    bool Valid() const { return texture != nullptr; }
    Vec2 PixelSize() const { return {pixels.w, pixels.h}; }
    // The whole texture, pivot at the centre.
    static Sprite Whole(std::shared_ptr<Texture> t, float pixelsPerUnit = 100);
    // A sub-rectangle given with photo coordinates whose origin is the lower-left corner.
    static Sprite FromLowerLeft(std::shared_ptr<Texture> t, Rect lowerLeftRect,
                                float pixelsPerUnit = 100);
};

}  // namespace rt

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

// The fixed edges of a nine-slice sprite, in texture pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A rectangle of a texture (pixels, y down from the top) with a pivot (0..1, y up) and a
// scale to world units. A sprite without texture draws as a plain colour. A sprite with a
// border is nine-sliced by an Image: the corners keep their size (one interface unit a
// pixel), the edges and the middle stretch, so one small texture serves every size.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect pixels;  // x, y from the top-left of the texture; w, h
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    SpriteBorder border;

    bool Valid() const { return texture != nullptr; }
    bool Sliced() const { return border != SpriteBorder{}; }
    Vec2 PixelSize() const { return {pixels.w, pixels.h}; }
    // The whole texture, pivot at the centre.
    static Sprite Whole(std::shared_ptr<Texture> t, float pixelsPerUnit = 100);
    // A sub-rectangle given with photo coordinates whose origin is the lower-left corner.
    static Sprite FromLowerLeft(std::shared_ptr<Texture> t, Rect lowerLeftRect,
                                float pixelsPerUnit = 100);
};

}  // namespace rt

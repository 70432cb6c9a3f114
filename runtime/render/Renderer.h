#pragma once
// Draws textured polygons through SDL_Renderer, either in a window or offscreen on a
// software surface (headless). Everything is a quad or a fan in screen pixels (y down)
// clipped by a stack of convex clip polygons (masks, rotated or not).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/core/Math.h"
#include "runtime/render/Texture.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace rt {

struct DrawVertex {
    Vec2 pos;  // screen pixels
    Vec2 uv;   // 0..1 over the texture
};

class Renderer {
  public:
    // A window of w x h pixels; nullptr with a message when no display is available.
    static std::unique_ptr<Renderer> CreateWindow(const std::string& title, int w, int h,
                                                  std::string* error);
    static std::unique_ptr<Renderer> CreateOffscreen(int w, int h, std::string* error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool IsWindow() const { return window_ != nullptr; }
    SDL_Window* Window() const { return window_; }
    int Width() const { return w_; }
    int Height() const { return h_; }
    void Resize(int w, int h);

    void BeginFrame(Color clear);
    void Present();
    // Corners in order lower-left, lower-right, upper-right, upper-left of the image.
    void DrawQuad(const Texture* tex, const Vec2 screen[4], const Vec2 uv[4], Color color);
    // A convex polygon given as a fan of vertices.
    void DrawPolygon(const Texture* tex, const std::vector<DrawVertex>& poly, Color color);
    void PushClip(const Vec2 quad[4]);
    void PopClip();
    int DrawCalls() const { return drawCalls_; }

    bool SavePNG(const std::string& path);
    // Copies the frame as drawn so far into an ARGB8888 surface of the renderer's size.
    bool ReadPixels(SDL_Surface* into);

    // Textures: loaded from files once and shared; UnloadUnused drops those nobody holds.
    std::shared_ptr<Texture> LoadTexture(const std::string& path);
    std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);  // does not free the surface
    std::shared_ptr<Texture> White();
    void UnloadUnused();
    size_t CachedTextures() const { return cache_.size(); }

  private:
    Renderer() = default;
    void Submit(const Texture* tex, std::vector<DrawVertex>& poly, Color color);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* target_ = nullptr;  // offscreen only
    int w_ = 0, h_ = 0;
    int drawCalls_ = 0;
    bool snapToPixels_ = false;  // software rasteriser: hand it whole-pixel corners
    std::vector<std::vector<Vec2>> clips_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> cache_;
    std::shared_ptr<Texture> white_;
};

}  // namespace rt

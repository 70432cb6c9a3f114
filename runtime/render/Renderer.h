#pragma once
// Draws textured polygons through SDL_Renderer, either in a window or offscreen on a
// software surface (headless). Everything is a quad or a fan in screen pixels (y down)
// clipped by a stack of convex clip polygons (masks, rotated or not).
//
// A frame is recorded first and drawn at Present: a frame identical to the one last drawn
// (same polygons, colours and textures) is not drawn or presented again, so a screen at rest
// costs the graphics driver nothing. Polygons wholly off the target are dropped, and
// consecutive polygons on one texture go to the driver as one batch.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/core/Math.h"
#include "runtime/render/Texture.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace rt {

class GlyphAtlas;
class RasterThreads;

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
    // Draws and presents the recorded frame; false when it equals the frame last drawn and
    // so was neither drawn nor presented.
    bool Present();
    // The next frame is drawn even if it is unchanged (the window was exposed or resized).
    void Invalidate() { drawnValid_ = false; }
    bool HasVsync() const { return vsync_; }
    // Off: frames are recorded (and compared) but not drawn onto the target; for measuring
    // the frame's own work without the software rasteriser. Turning it on draws the next one.
    void SetRasterizing(bool on) {
        if (on && !rasterizing_) drawnValid_ = false;
        rasterizing_ = on;
    }
    // Software renderer only: polygons that are not upright rectangles are drawn by the span
    // raster (SoftwareRaster, the default), or by SDL's own triangle code when off; the pixels
    // are the same, the raster is several times faster.
    void SetSpanRaster(bool on) {
        if (on != spanRaster_) drawnValid_ = false;
        spanRaster_ = on;
    }
    // Corners in order lower-left, lower-right, upper-right, upper-left of the image.
    void DrawQuad(const Texture* tex, const Vec2 screen[4], const Vec2 uv[4], Color color);
    // A convex polygon given as a fan of vertices.
    void DrawPolygon(const Texture* tex, const DrawVertex* poly, size_t count, Color color);
    void DrawPolygon(const Texture* tex, const std::vector<DrawVertex>& poly, Color color) {
        DrawPolygon(tex, poly.data(), poly.size(), color);
    }
    void PushClip(const Vec2 quad[4]);
    void PopClip();
    // Polygons recorded this frame, and the batches they make (one driver call each).
    int DrawCalls() const { return drawCalls_; }
    int Batches() const { return int(commands_.size()); }
    // Calling thread's CPU seconds spent drawing recorded frames onto the target so far: on
    // the offscreen renderer that is the software rasteriser, the part a GPU does in a window.
    double RasterSeconds() const { return rasterSeconds_; }

    bool SavePNG(const std::string& path);
    // Copies the frame as drawn so far into an ARGB8888 surface of the renderer's size.
    bool ReadPixels(SDL_Surface* into);

    // Textures: loaded from files once and shared; UnloadUnused drops those nobody holds.
    std::shared_ptr<Texture> LoadTexture(const std::string& path);
    std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);  // does not free the surface
    std::shared_ptr<Texture> White();
    // A transparent texture of w x h that UpdateTexture fills in parts (ARGB8888 rows).
    std::shared_ptr<Texture> CreateTexture(int w, int h);
    bool UpdateTexture(const Texture& texture, const SDL_Rect& rect, const void* pixels, int pitch);
    // The glyph atlas of texts drawn glyph by glyph (see GlyphAtlas).
    GlyphAtlas& Glyphs();
    void UnloadUnused();
    size_t CachedTextures() const { return cache_.size(); }

  private:
    Renderer() = default;
    // Clips, culls and records poly_ (its contents are consumed).
    void Submit(const Texture* tex, Color color);
    // Draws the recorded commands onto the target (cleared first) if not drawn yet.
    void Flush();
    struct Command {
        SDL_Texture* texture;  // null: the white texture
        int firstVertex, vertexCount, firstIndex, indexCount;
        int firstRun, runCount;
    };
    // A stretch of a batch's triangles for one raster (software renderer): the span raster
    // (polygons that are not upright rectangles) or SDL.
    struct Run {
        int firstIndex, indexCount;
        bool spans;
    };
    // Draws a run with the span raster; false when it cannot (then SDL draws it).
    bool DrawSpans(const Command& cmd, const Run& run, SDL_Texture* texture);
    SDL_Texture* CreateSdlTexture(SDL_Surface* surface);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* target_ = nullptr;  // offscreen only
    int w_ = 0, h_ = 0;
    int drawCalls_ = 0;
    double rasterSeconds_ = 0;
    bool snapToPixels_ = false;  // software rasteriser: hand it whole-pixel corners
    bool vsync_ = false;
    bool rasterizing_ = true;
    bool spanRaster_ = true;
    // The frame being recorded: its clear colour, polygons and a hash of everything drawn.
    Color clear_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Command> commands_;
    std::vector<Run> runs_;
    uint64_t hash_ = 0;
    bool flushed_ = true;
    // The frame on the target now (drawn and presented), by hash.
    uint64_t drawnHash_ = 0;
    bool drawnValid_ = false;
    std::vector<std::vector<Vec2>> clips_;
    size_t clipDepth_ = 0;  // clips_[0, clipDepth_) are in force; the rest is kept storage
    std::vector<DrawVertex> poly_, clipped_;  // working storage of Submit, kept between frames
    std::unordered_map<std::string, std::shared_ptr<Texture>> cache_;
    std::shared_ptr<Texture> white_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    std::unique_ptr<RasterThreads> rasterThreads_;  // the span raster's helpers, made on need
};

}  // namespace rt

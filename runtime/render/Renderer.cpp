/*
 * Records textured polygons as vertices, indices and batched commands, and draws them onto an SDL
 * target only when the frame differs from the last one drawn. BeginFrame resets the recording, the
 * draw calls pass their polygon through poly_ to Submit, and Present compares the running hash
 * before it lets Flush draw. On a software renderer Flush hands the stretches that are not upright
 * rectangles to the span raster, and SDL draws the rest. Textures belong to the SDL renderer that
 * made them, so the caches are emptied before that renderer is destroyed or replaced.
 */
#include "runtime/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <ctime>
#include <thread>

#include "runtime/core/Log.h"
#include "runtime/render/GlyphAtlas.h"
#include "runtime/render/SoftwareRaster.h"

namespace rt {

// SDL wants a texture destroyed before its renderer, so owners must let go of it first.
Texture::~Texture() {
    if (sdl_) SDL_DestroyTexture(sdl_);
}

// Ids start at 1, which leaves 0 free for "no texture" in the frame hash. The counter is atomic,
// so textures made on different threads still get different ids.
uint64_t Texture::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

Sprite Sprite::Whole(std::shared_ptr<Texture> t, float pixelsPerUnit) {
    Sprite s;
    // The size has to be read before the pointer is moved into the sprite below. Without a texture
    // the rectangle keeps its default.
    if (t) s.pixels = {0, 0, float(t->Width()), float(t->Height())};
    s.texture = std::move(t);
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

// Turns a rectangle measured from the image's lower left corner into one measured from the top. In
// a texture 100 high, y = 10 with height 30 becomes 100 - 10 - 30 = 60.
Sprite Sprite::FromLowerLeft(std::shared_ptr<Texture> t, Rect r, float pixelsPerUnit) {
    Sprite s;
    float h = t ? float(t->Height()) : 0;
    s.pixels = {r.x, h - r.y - r.h, r.w, r.h};
    s.texture = std::move(t);
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

std::unique_ptr<Renderer> Renderer::CreateWindow(const std::string& title, int w, int h,
                                                 std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no display available: ") + SDL_GetError();
        return nullptr;
    }
    // SDL falls back to its offscreen driver when there is no display: that is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    // A caller who names the offscreen or dummy driver in the environment gets it; only SDL's own
    // fallback to one of them counts as having no display.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (error) *error = "no display available (set DISPLAY or WAYLAND_DISPLAY)";
        return nullptr;
    }
    // The 2D renderer draws with neither depth nor stencil tests: a window without those
    // buffers saves their memory (a frame's size each under a software GL).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // SDL applies GL attributes when a window is created, so both have to be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // Held by a unique_ptr from the start, so each early return below releases through the
    // destructor whatever has been made so far.
    std::unique_ptr<Renderer> r(new Renderer());
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                  h, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!r->window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Presenting in step with the display where the driver offers it: no torn frames and no
    // frames drawn faster than they can be shown.
    r->sdl_ =
        SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The fallbacks go from best to plainest: accelerated without vsync, then software. The flags
    // read back further down tell which one was really obtained.
    if (!r->sdl_) r->sdl_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!r->sdl_) r->sdl_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r->sdl_) {
        if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    // The output size can differ from the requested w and h, for example on a high density
    // display, and the culling in Submit works in output pixels.
    SDL_GetRendererOutputSize(r->sdl_, &r->w_, &r->h_);
    SDL_SetRenderDrawBlendMode(r->sdl_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(r->sdl_, &info) == 0;
    r->snapToPixels_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    r->vsync_ = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int w, int h, std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->target_) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // This renderer draws straight into target_, so the surface must outlive it, and DrawSpans can
    // write to the same pixels.
    r->sdl_ = SDL_CreateSoftwareRenderer(r->target_);
    if (!r->sdl_) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    r->w_ = w;
    r->h_ = h;
    // There is no need to ask for the renderer's flags here: it is a software one by construction.
    r->snapToPixels_ = true;
    SDL_SetRenderDrawBlendMode(r->sdl_, SDL_BLENDMODE_BLEND);
    return r;
}

// The order matters: helper threads and textures go first, then the renderer, and last the surface
// or window it draws to.
Renderer::~Renderer() {
    rasterThreads_.reset();
    glyphs_.reset();
    cache_.clear();
    white_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (target_) SDL_FreeSurface(target_);
    if (window_) SDL_DestroyWindow(window_);
}

void Renderer::Resize(int w, int h) {
    drawnValid_ = false;
    // In a window the arguments are ignored and the real output size is read back. The renderer
    // stays, and so do its textures.
    if (window_) {
        SDL_GetRendererOutputSize(sdl_, &w_, &h_);
        return;
    }
    // At an unchanged size the surface and textures are kept, but drawnValid_ is already cleared,
    // so the next frame is drawn anyway.
    if (w == w_ && h == h_) return;
    // Offscreen: a new surface and renderer; textures must be recreated, so drop the cache.
    glyphs_.reset();
    // These textures belong to the renderer about to be destroyed. After an offscreen resize,
    // callers have to fetch their textures and the glyph atlas again.
    cache_.clear();
    white_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(target_);
    target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = SDL_CreateSoftwareRenderer(target_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    w_ = w;
    h_ = h;
}

namespace {
// FNV-1a, eight bytes a step, over the bytes of a value: what was drawn, to tell an
// unchanged frame (every vertex of a frame goes through it).
void HashBytes(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        // memcpy reads the eight bytes whatever the alignment of the data. A quad of four 20-byte
        // vertices takes ten such steps and leaves no tail.
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        // A multiplication carries changes only towards the higher bits; this folds them back into
        // the lower ones.
        h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
}
}  // namespace

void Renderer::BeginFrame(Color c) {
    drawCalls_ = 0;
    // Clips do not carry over from one frame to the next, even if a PopClip was left out. The clip
    // polygons' storage is kept for reuse.
    clipDepth_ = 0;
    if (window_) {
        int w = w_, h = h_;
        SDL_GetRendererOutputSize(sdl_, &w_, &h_);
        if (w != w_ || h != h_) drawnValid_ = false;
    }
    clear_ = c;
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    runs_.clear();
    flushed_ = false;
    if (glyphs_) glyphs_->BeginFrame();
    hash_ = 0xcbf29ce484222325ull;
    HashBytes(hash_, &c, sizeof c);
    // The size is part of the hash because the same polygons on a target of another size make
    // another picture.
    HashBytes(hash_, &w_, sizeof w_);
    HashBytes(hash_, &h_, sizeof h_);
}

namespace {
// CPU time of the calling thread alone: neither the work of the raster's helper threads nor the
// time spent waiting for them is counted.
double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}
}  // namespace

void Renderer::Flush() {
    // ReadPixels and Present may both ask for the same frame; only the first request draws it.
    if (flushed_) return;
    flushed_ = true;
    const double started = ThreadCpuSeconds();
    SDL_SetRenderDrawColor(sdl_, Uint8(clear_.r * 255), Uint8(clear_.g * 255),
                           Uint8(clear_.b * 255), Uint8(clear_.a * 255));
    SDL_RenderClear(sdl_);
    SDL_Texture* white = White()->Sdl();
    for (const Command& cmd : commands_) {
        SDL_Texture* texture = cmd.texture ? cmd.texture : white;
        // No runs means the renderer is not a software one, so the whole batch goes to the driver
        // in one call. On a software renderer each command has at least one run.
        if (cmd.runCount == 0) {
            SDL_RenderGeometry(sdl_, texture, vertices_.data() + cmd.firstVertex, cmd.vertexCount,
                               indices_.data() + cmd.firstIndex, cmd.indexCount);
            continue;
        }
        for (int i = cmd.firstRun; i < cmd.firstRun + cmd.runCount; ++i) {
            const Run& run = runs_[size_t(i)];
            // When the span raster declines a run, control falls through and SDL draws that same
            // run, so the drawing order is kept.
            if (run.spans && spanRaster_ && DrawSpans(cmd, run, texture)) continue;
            SDL_RenderGeometry(sdl_, texture, vertices_.data() + cmd.firstVertex, cmd.vertexCount,
                               indices_.data() + run.firstIndex, run.indexCount);
        }
    }
    drawnHash_ = hash_;
    drawnValid_ = true;
    rasterSeconds_ += ThreadCpuSeconds() - started;
}

namespace {
// 64 triangles; for a shorter run the calling thread does the work alone.
constexpr int kThreadedIndices = 3 * 64;  // triangles of a run worth waking the threads for
constexpr unsigned kRasterThreads = 4;
}  // namespace

// Each false return comes before a pixel of the run is written, so the caller can let SDL draw the
// run from scratch without blending it twice.
bool Renderer::DrawSpans(const Command& cmd, const Run& run, SDL_Texture* texture) {
    // The texture's own pixels: the software renderer's streaming textures lock in place.
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    RasterImage src, dst;
    // The raster reads texels in place and knows only SDL's blend mode, so the texture must be
    // streaming, blended and in a 32-bit format that Describe accepts.
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureBlendMode(texture, &blend) != 0 ||
        blend != SDL_BLENDMODE_BLEND || !RasterImage::Describe(format, src))
        return false;
    // A software renderer for a window draws into the window's surface, so that is the target when
    // there is no offscreen one.
    SDL_Surface* target = target_ ? target_ : SDL_GetWindowSurface(window_);
    if (!target || SDL_MUSTLOCK(target) || !RasterImage::Describe(target->format->format, dst))
        return false;
    SDL_RenderFlush(sdl_);  // what SDL has queued lies underneath
    void* pixels = nullptr;
    if (SDL_LockTexture(texture, nullptr, &pixels, &src.pitch) != 0) return false;
    src.pixels = static_cast<uint8_t*>(pixels);
    src.w = tw;
    src.h = th;
    dst.pixels = static_cast<uint8_t*>(target->pixels);
    dst.pitch = target->pitch;
    dst.w = target->w;
    dst.h = target->h;
    const SDL_Vertex* vertices = vertices_.data() + cmd.firstVertex;
    const int* indices = indices_.data() + run.firstIndex;
    bool drawn = true;
    // A long run is shared out by rows among a few threads (the pixels are the same).
    if (run.indexCount >= kThreadedIndices) {
        // The helpers are made at the first long run and then kept. hardware_concurrency may
        // return 0, which the clamp turns into 1; 16 cores give 4.
        if (!rasterThreads_)
            rasterThreads_ = std::make_unique<RasterThreads>(
                int(std::clamp(std::thread::hardware_concurrency(), 1u, kRasterThreads)));
        std::atomic<bool> ok{true};
        // Bands are separate sets of rows, so no two threads write the same pixel, and the texture
        // is only read.
        rasterThreads_->Run([&](RasterBand band) {
            if (!RasterTriangles(dst, src, vertices, indices, run.indexCount, band)) ok = false;
        });
        // RasterTriangles refuses a run from its inputs alone, before drawing, and all bands get
        // the same inputs. So either every band drew or none did, and one flag is enough.
        drawn = ok;
    } else {
        drawn = RasterTriangles(dst, src, vertices, indices, run.indexCount);
    }
    SDL_UnlockTexture(texture);
    return drawn;
}

bool Renderer::Present() {
    // The test of flushed_ matters: after ReadPixels has drawn this frame the hashes match, yet
    // the window has not shown it, so it must still go on to be presented.
    if (!flushed_ && drawnValid_ && hash_ == drawnHash_) {
        flushed_ = true;  // the target already shows this very frame
        return false;
    }
    // The hash is noted as if the frame had been drawn, so unchanged frames are still told apart
    // while measuring. SetRasterizing clears drawnValid_ when drawing is turned on again, since
    // the target does not hold that frame.
    if (!rasterizing_) {
        flushed_ = true;
        drawnHash_ = hash_;
        drawnValid_ = true;
        return true;
    }
    Flush();
    if (window_) SDL_RenderPresent(sdl_);
    return true;
}

namespace {
// Clips a polygon against one edge (a -> b); keeps the side where the clip polygon lies.
void ClipEdge(const std::vector<DrawVertex>& in, std::vector<DrawVertex>& out, Vec2 a, Vec2 b,
              float orientation) {
    out.clear();
    // A cross product that is positive on the inner side of the edge, zero on it and negative
    // outside. The orientation factor makes this hold for clip polygons of either winding.
    auto side = [&](Vec2 p) {
        return orientation * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x));
    };
    for (size_t i = 0; i < in.size(); ++i) {
        const DrawVertex& cur = in[i];
        // Adding the size before subtracting 1 keeps the unsigned index from wrapping: for i = 0
        // the previous vertex is the last one.
        const DrawVertex& prev = in[(i + in.size() - 1) % in.size()];
        float sc = side(cur.pos), sp = side(prev.pos);
        if (sc >= 0) {
            if (sp < 0) {
                // The fraction of the way from prev to cur where the edge is crossed. With sp = -2
                // and sc = 6 it is -2 / -8 = 0.25. The signs differ here, so the divisor cannot be
                // zero.
                float t = sp / (sp - sc);
                out.push_back({Vec2::Lerp(prev.pos, cur.pos, t), Vec2::Lerp(prev.uv, cur.uv, t)});
            }
            out.push_back(cur);
        } else if (sp >= 0) {
            // Leaving the inner side: only the crossing point is kept. With sp = 3 and sc = -1 it
            // lies at 3 / 4 = 0.75 of the way.
            float t = sp / (sp - sc);
            out.push_back({Vec2::Lerp(prev.pos, cur.pos, t), Vec2::Lerp(prev.uv, cur.uv, t)});
        }
    }
}

// The shoelace sum; its sign gives the winding. The square (0,0), (1,0), (1,1), (0,1) yields +1,
// and the same corners in reverse order yield -1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}
}  // namespace

// Expects at least one vertex in poly_, which DrawQuad and DrawPolygon see to. A polygon that is
// dropped here leaves both the batches and the frame hash untouched.
void Renderer::Submit(const Texture* tex, Color color) {
    std::vector<DrawVertex>& poly = poly_;
    // Off the target altogether: nothing to draw (and nothing that could change the frame).
    float x0 = poly[0].pos.x, x1 = x0, y0 = poly[0].pos.y, y1 = y0;
    for (const DrawVertex& v : poly) {
        x0 = std::min(x0, v.pos.x);
        x1 = std::max(x1, v.pos.x);
        y0 = std::min(y0, v.pos.y);
        y1 = std::max(y1, v.pos.y);
    }
    if (x1 < 0 || y1 < 0 || x0 > float(w_) || y0 > float(h_)) return;
    // Each clip in force cuts what the previous ones left, so the result is the intersection of
    // them all. Cutting edge by edge is right only for convex clip polygons.
    for (size_t k = 0; k < clipDepth_; ++k) {
        const std::vector<Vec2>& clip = clips_[k];
        float orient = SignedArea(clip) >= 0 ? 1.0f : -1.0f;
        for (size_t i = 0; i < clip.size() && poly.size() >= 3; ++i) {
            ClipEdge(poly, clipped_, clip[i], clip[(i + 1) % clip.size()], orient);
            // The cut polygon becomes the input for the next edge; swapping exchanges the two
            // buffers without copying or allocating.
            poly.swap(clipped_);
        }
        if (poly.size() < 3) return;
    }
    if (poly.size() < 3) return;
    // The conversion to bytes drops the fraction: 0.5 becomes 127 and 1 becomes 255.
    SDL_Color c{Uint8(Clamp01(color.r) * 255), Uint8(Clamp01(color.g) * 255),
                Uint8(Clamp01(color.b) * 255), Uint8(Clamp01(color.a) * 255)};
    // The command stores this raw pointer, so a texture must stay alive until the frame that uses
    // it has been flushed.
    SDL_Texture* sdlTexture = tex ? tex->Sdl() : nullptr;
    // On the software renderer SDL copies upright rectangles itself (scaled with filtering);
    // every other polygon goes to the span raster.
    bool spans = false;
    if (snapToPixels_) {
        spans = true;
        // The corners are rounded just as they are when recorded below, so a quad tilted by less
        // than the rounding still counts as upright. Two patterns are tested because the first
        // side may be horizontal or vertical: (10,20), (50,20), (50,5), (10,5) fits the first.
        if (poly.size() == 4) {
            Vec2 p[4];
            for (int i = 0; i < 4; ++i)
                p[i] = {std::round(poly[i].pos.x), std::round(poly[i].pos.y)};
            spans =
                !((p[0].x == p[3].x && p[1].x == p[2].x && p[0].y == p[1].y && p[2].y == p[3].y) ||
                  (p[0].x == p[1].x && p[2].x == p[3].x && p[0].y == p[3].y && p[1].y == p[2].y));
        }
    }
    // Consecutive polygons on one texture join the previous batch: the same triangles in the
    // same order, so the picture is the same, with one driver call instead of many.
    if (commands_.empty() || commands_.back().texture != sdlTexture)
        commands_.push_back(Command{sdlTexture, int(vertices_.size()), 0, int(indices_.size()), 0,
                                    int(runs_.size()), 0});
    // Batches are matched by SDL texture. Polygons drawn with no texture carry null, so they do
    // not join a batch that names the white texture itself.
    Command& cmd = commands_.back();
    if (snapToPixels_) {
        // A new run starts with each batch and wherever the kind of raster changes. Two upright
        // quads followed by a pentagon in one batch make a run of 12 indices and a run of 9.
        if (cmd.runCount == 0 || runs_.back().spans != spans) {
            runs_.push_back(Run{int(indices_.size()), 0, spans});
            cmd.runCount += 1;
        }
        runs_.back().indexCount += int(poly.size() - 2) * 3;
    }
    const int first = int(vertices_.size());
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 p = poly[i].pos;
        // The software rasteriser truncates positions (and sizes, for upright quads) to whole
        // pixels, which cuts up to two pixels off the right and bottom of a shape at a
        // fractional position. Rounding every corner first keeps a shape whole and centred.
        if (snapToPixels_) p = {std::round(p.x), std::round(p.y)};
        vertices_.push_back(SDL_Vertex{{p.x, p.y}, c, {poly[i].uv.x, poly[i].uv.y}});
    }
    // A fan, with indices relative to the batch's first vertex.
    const int base = first - cmd.firstVertex;
    // If the batch already holds 8 vertices, base is 8 and a quad adds 8, 9, 10 and 8, 10, 11.
    // This works because the polygon is convex, also after clipping.
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        indices_.push_back(base);
        indices_.push_back(base + int(i));
        indices_.push_back(base + int(i + 1));
    }
    cmd.vertexCount += int(poly.size());
    cmd.indexCount += int(poly.size() - 2) * 3;
    // The id is hashed, not the address, because a new texture may be given the address of a freed
    // one.
    const uint64_t texId = tex ? tex->Id() : 0;
    HashBytes(hash_, &texId, sizeof texId);
    // The vertices are hashed after clipping and rounding, so on a software renderer a move too
    // small to change a rounded corner or a texture coordinate does not cause a redraw.
    HashBytes(hash_, vertices_.data() + first, sizeof(SDL_Vertex) * poly.size());
    ++drawCalls_;
}

void Renderer::DrawQuad(const Texture* tex, const Vec2 screen[4], const Vec2 uv[4], Color color) {
    // An almost transparent quad is dropped before it is recorded, so it cannot make a frame count
    // as changed.
    if (color.a <= 0.001f) return;
    poly_.clear();
    for (int i = 0; i < 4; ++i) poly_.push_back({screen[i], uv[i]});
    Submit(tex, color);
}

void Renderer::DrawPolygon(const Texture* tex, const DrawVertex* poly, size_t count, Color color) {
    // Submit reads the first vertex without checking, so fewer than three are turned away here.
    if (color.a <= 0.001f || count < 3) return;
    poly_.assign(poly, poly + count);
    Submit(tex, color);
}

void Renderer::PushClip(const Vec2 quad[4]) {
    // Storage grows only when the stack gets deeper than ever before; otherwise the vector of an
    // earlier, popped clip is overwritten.
    if (clipDepth_ == clips_.size()) clips_.emplace_back();
    clips_[clipDepth_++].assign(quad, quad + 4);
}

void Renderer::PopClip() {
    // A pop on an empty stack does nothing, which keeps the unsigned depth from wrapping round.
    if (clipDepth_ > 0) --clipDepth_;
}

bool Renderer::ReadPixels(SDL_Surface* into) {
    // The surface must match the target's size exactly, as the whole target is copied without
    // scaling.
    if (!into || into->w != w_ || into->h != h_) return false;
    Flush();
    return SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, into->pixels,
                                into->pitch) == 0;
}

bool Renderer::SavePNG(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    // The file is written only if the pixels were read. The surface is freed on either outcome.
    bool ok = ReadPixels(s) && IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) LogError("screenshot failed: " + path + ": " + SDL_GetError());
    return ok;
}

// The result keeps the surface's format where the renderer offers it, otherwise the nearest
// suitable one, and the pixels are converted to match. The caller's surface is left as it was.
SDL_Texture* Renderer::CreateSdlTexture(SDL_Surface* surface) {
    if (!snapToPixels_) return SDL_CreateTextureFromSurface(sdl_, surface);
    // The software renderer: the format SDL_CreateTextureFromSurface would pick, but
    // streaming, so that the span raster can read the pixels in place.
    const SDL_PixelFormat* fmt = surface->format;
    const bool keyed = SDL_HasColorKey(surface);
    // Transparency can come from an alpha channel, a colour key or a palette entry that is not
    // opaque. Each calls for a texture format with alpha if another one must be chosen below.
    bool needAlpha = fmt->Amask != 0 || keyed;
    if (fmt->palette)
        for (int i = 0; i < fmt->palette->ncolors; ++i)
            if (fmt->palette->colors[i].a != SDL_ALPHA_OPAQUE) needAlpha = true;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_, &info) != 0 || info.num_texture_formats == 0)
        return SDL_CreateTextureFromSurface(sdl_, surface);
    auto offered = [&](Uint32 f) {
        return std::find(info.texture_formats, info.texture_formats + info.num_texture_formats,
                         f) != info.texture_formats + info.num_texture_formats;
    };
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    // A colour key needs an alpha channel to end up in, so a keyed RGB surface takes the ARGB
    // format with the same channel order, and BGR likewise ABGR.
    if (!fmt->Amask && keyed) {
        if (fmt->format == SDL_PIXELFORMAT_RGB888 && offered(SDL_PIXELFORMAT_ARGB8888))
            format = SDL_PIXELFORMAT_ARGB8888;
        else if (fmt->format == SDL_PIXELFORMAT_BGR888 && offered(SDL_PIXELFORMAT_ABGR8888))
            format = SDL_PIXELFORMAT_ABGR8888;
    } else if (offered(fmt->format)) {
        format = fmt->format;
    }
    // No direct match: take the first offered format that is not a FOURCC (YUV) one and agrees on
    // having alpha. If there is none, the renderer's first format stands.
    if (format == SDL_PIXELFORMAT_UNKNOWN) {
        format = info.texture_formats[0];
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            const Uint32 f = info.texture_formats[i];
            if (!SDL_ISPIXELFORMAT_FOURCC(f) && bool(SDL_ISPIXELFORMAT_ALPHA(f)) == needAlpha) {
                format = f;
                break;
            }
        }
    }
    SDL_Texture* t =
        SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (!t) return nullptr;
    SDL_Surface* converted = nullptr;
    SDL_Surface* from = surface;
    // A keyed surface is always converted, because the conversion turns the key colour into
    // transparent pixels. A failed conversion leaves from null, and the texture is then destroyed
    // below.
    if (format != fmt->format || keyed) {
        converted = SDL_ConvertSurfaceFormat(surface, format, 0);
        from = converted;
    }
    bool ok = from && SDL_LockSurface(from) == 0;
    if (ok) {
        ok = SDL_UpdateTexture(t, nullptr, from->pixels, from->pitch) == 0;
        SDL_UnlockSurface(from);
    }
    if (converted) SDL_FreeSurface(converted);
    if (!ok) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    // Copying raw pixels leaves the surface's colour and alpha modulation behind, so it is carried
    // over to the texture by hand.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetSurfaceColorMod(surface, &r, &g, &b);
    SDL_GetSurfaceAlphaMod(surface, &a);
    SDL_SetTextureColorMod(t, r, g, b);
    SDL_SetTextureAlphaMod(t, a);
    return t;
}

std::shared_ptr<Texture> Renderer::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* t = CreateSdlTexture(surface);
    if (!t) return nullptr;
    // DrawSpans accepts only textures in this blend mode; with another one SDL would draw every
    // run.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::make_shared<Texture>(t, surface->w, surface->h);
}

std::shared_ptr<Texture> Renderer::LoadTexture(const std::string& path) {
    auto it = cache_.find(path);
    // Callers share one texture per path string. A failed load is not remembered, so the next call
    // tries the file again.
    if (it != cache_.end()) return it->second;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        LogWarning("cannot load picture " + path + ": " + IMG_GetError());
        return nullptr;
    }
    auto t = FromSurface(s);
    SDL_FreeSurface(s);
    if (t) cache_[path] = t;
    return t;
}

std::shared_ptr<Texture> Renderer::White() {
    if (!white_) {
        // Flush uses this texture for commands that have none: opaque white leaves just the vertex
        // colour. It is made once and made again after an offscreen resize.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFFFFFFFF);
        white_ = FromSurface(s);
        SDL_FreeSurface(s);
    }
    return white_;
}

std::shared_ptr<Texture> Renderer::CreateTexture(int w, int h) {
    // Streaming on the software renderer, for the span raster (see CreateSdlTexture).
    SDL_Texture* t = SDL_CreateTexture(
        sdl_, SDL_PIXELFORMAT_ARGB8888,
        snapToPixels_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // Transparent white rather than transparent black, so that linear filtering at the edge of a
    // filled part does not pull its colour towards black.
    std::vector<uint32_t> clear(size_t(w) * size_t(h), 0x00FFFFFFu);
    SDL_UpdateTexture(t, nullptr, clear.data(), w * 4);
    return std::make_shared<Texture>(t, w, h);
}

bool Renderer::UpdateTexture(const Texture& texture, const SDL_Rect& rect, const void* pixels,
                             int pitch) {
    return SDL_UpdateTexture(texture.Sdl(), &rect, pixels, pitch) == 0;
}

// Made on first use. An offscreen Resize drops the atlas, so the reference must not be kept across
// one.
GlyphAtlas& Renderer::Glyphs() {
    if (!glyphs_) glyphs_ = std::make_unique<GlyphAtlas>(*this);
    return *glyphs_;
}

void Renderer::UnloadUnused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of 1 means that only the cache holds the texture. Call this when no recorded
        // frame is still to be flushed, since commands do not hold a share of their textures.
        if (it->second.use_count() == 1)
            it = cache_.erase(it);
        else
            ++it;
    }
}

}  // namespace rt

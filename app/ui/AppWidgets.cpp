/*
 * Builds the app's common UI pieces as child nodes and supplies the pictures they show. Shapes
 * such as rounded panels, rings and gradients are painted pixel by pixel in MakeTexture, while
 * content pictures are found through ArtPath and shrunk to their drawn size where that helps. Both
 * kinds sit in caches of weak links keyed by renderer, so the sprites in use keep the textures
 * alive. Without a renderer the sprite functions return empty sprites, and the widgets fall back
 * to plain colours.
 */
#include "app/ui/AppWidgets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include "app/ui/AlertCover.h"
#include "app/ui/LocalizedText.h"
#include "app/ui/Spinner.h"
#include "core/AppServices.h"
#include "core/AutoLoadPhoto.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/platform/OverlayWidgets.h"
#include "runtime/render/PictureScale.h"
#include "runtime/render/Renderer.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"

namespace {

rt::Renderer* CurrentRenderer() {
    rt::Engine* e = rt::Engine::Current();
    return e ? e->GetRenderer() : nullptr;
}

// Generated textures are shared while someone shows them; the cache only keeps weak links so
// that textures of an engine that is gone are never handed out again.
using TextureKey = std::tuple<const rt::Renderer*, int, int, int, unsigned, unsigned>;
// The numbers of a key must tell the kinds of shape apart: rounded shapes store a radius of 0 or
// more, followed by 0 for a full-size one and 1 for a sliced one, the gradient stores -1, and
// rings store -2 - thickness. A new kind needs values that clash with none of these.
std::map<TextureKey, std::weak_ptr<rt::Texture>>& Generated() {
    static std::map<TextureKey, std::weak_ptr<rt::Texture>> cache;
    return cache;
}

// Returns the live texture for key, or paints a new one by calling fill(x, y) for each pixel. The
// key must hold everything that fill depends on, or a different picture would be handed out. A
// failure gives null and isn't cached, so the next call tries again.
template <class Fill>
std::shared_ptr<rt::Texture> MakeTexture(const TextureKey& key, int w, int h, Fill fill) {
    rt::Renderer* r = CurrentRenderer();
    if (!r || w <= 0 || h <= 0) return nullptr;
    auto& cache = Generated();
    if (auto it = cache.find(key); it != cache.end())
        if (auto t = it->second.lock()) return t;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        // The pitch is in bytes and may be larger than w * 4, so each row's start is computed from
        // it.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = fill(x, y);
    }
    SDL_UnlockSurface(s);
    auto t = r->FromSurface(s);
    SDL_FreeSurface(s);
    if (t) cache[key] = t;
    return t;
}

// Packs the colour in the channel order of the ARGB8888 surfaces above. Channels outside 0..1 are
// clamped first, so none spills into its neighbour; 0.5 becomes 127.5 and rounds to 128.
Uint32 Argb(rt::Color c) {
    auto b = [](float v) { return Uint32(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return (b(c.a) << 24) | (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}

unsigned Packed(rt::Color c) {
    return Argb(c);
}

bool IsRemote(const std::string& root) {
    return root.rfind("http://", 0) == 0 || root.rfind("https://", 0) == 0;
}

}  // namespace

void UseAppLookForPlatformPanels() {
    rt::overlay::PanelLook l;
    l.backdrop = rt::Color{0.03f, 0.02f, 0.1f, 0.7f};
    l.panel = look::kPanel;
    l.title = look::kText;
    l.message = look::kTextDim;
    l.primary = look::kAccent;
    l.secondary = look::kCardLight;
    l.buttonText = look::kText;
    l.radius = look::kRadius;
    l.rounded = RoundedPanelSprite;
    rt::overlay::SetLook(std::move(l));
}

namespace {
// Cover of a white rounded rectangle's pixel: the distance of its centre from the nearest
// corner circle, anti-aliased over 1 px.
Uint32 RoundedPixel(int x, int y, int width, int height, int radius) {
    // Clamping the pixel's centre to the inner rectangle gives the nearest corner centre, or the
    // pixel itself in the middle. With radius 26, pixel (0, 0) is about 36 from (26, 26) and gets
    // cover 0, while the first pixel halfway down the left edge is 25.5 away and gets cover 1. The
    // radius must not exceed half the shorter side, or the clamp bounds would cross.
    float px = x + 0.5f, py = y + 0.5f, r = float(radius);
    float cx = std::clamp(px, r, width - r), cy = std::clamp(py, r, height - r);
    float d = std::hypot(px - cx, py - cy);
    // Radius 0 needs its own case: the formula would give 0 - 0 + 0.5, a half transparent
    // rectangle.
    float cover = radius == 0 ? 1 : std::clamp(r - d + 0.5f, 0.0f, 1.0f);
    return (Uint32(std::lround(cover * 255)) << 24) | 0xFFFFFF;
}
}  // namespace

rt::Sprite RoundedSprite(int width, int height, int radius) {
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    TextureKey key{CurrentRenderer(), width, height, radius, 0, 0};
    auto tex = MakeTexture(key, width, height,
                           [&](int x, int y) { return RoundedPixel(x, y, width, height, radius); });
    return tex ? rt::Sprite::Whole(tex) : rt::Sprite{};
}

// Makes a sliced sprite whose texture depends on the radius alone, so panels of different sizes
// share it; width and height merely limit the radius. Radius 26 gives a 54 x 54 texture with
// borders of 26. A radius of 0 gives an empty sprite.
rt::Sprite RoundedPanelSprite(int width, int height, int radius) {
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    if (radius <= 0) return {};
    // Two straight texels between the corners: the middle the slices stretch.
    const int side = 2 * radius + 2;
    TextureKey key{CurrentRenderer(), side, side, radius, 1, 0};
    auto tex = MakeTexture(key, side, side,
                           [&](int x, int y) { return RoundedPixel(x, y, side, side, radius); });
    if (!tex) return {};
    rt::Sprite s = rt::Sprite::Whole(tex);
    const float b = float(radius);
    s.border = {b, b, b, b};
    return s;
}

rt::Sprite RingSprite(int size, int thickness) {
    TextureKey key{CurrentRenderer(), size, size, -2 - thickness, 0, 0};
    auto tex = MakeTexture(key, size, size, [&](int x, int y) -> Uint32 {
        // The ring is the product of two soft edges, the outer circle and the hole. Size 90 and
        // thickness 10 give c = 45, so pixels between 35.5 and 44.5 from the centre are fully
        // opaque and fade out over one pixel on either side.
        float c = size * 0.5f, d = std::hypot(x + 0.5f - c, y + 0.5f - c);
        float outer = std::clamp(c - d + 0.5f, 0.0f, 1.0f);
        float inner = std::clamp(d - (c - thickness) + 0.5f, 0.0f, 1.0f);
        return (Uint32(std::lround(outer * inner * 255)) << 24) | 0xFFFFFF;
    });
    return tex ? rt::Sprite::Whole(tex) : rt::Sprite{};
}

rt::Sprite VerticalGradient(rt::Color top, rt::Color bottom) {
    const int h = 256;
    TextureKey key{CurrentRenderer(), 2, h, -1, Packed(top), Packed(bottom)};
    auto tex = MakeTexture(key, 2, h, [&](int, int y) {
        // Dividing by h - 1 makes the last row exactly the bottom colour: row 255 gives 255 / 255
        // = 1.
        return Argb(rt::Color::Lerp(top, bottom, float(y) / float(h - 1)));
    });
    return tex ? rt::Sprite::Whole(tex) : rt::Sprite{};
}

namespace {
// The file of relPath under a local content folder ("file://" or a plain path); empty for a
// web address or no folder.
std::string PathUnder(std::string folder, const std::string& relPath) {
    if (folder.empty() || IsRemote(folder)) return {};
    if (folder.rfind("file://", 0) == 0) folder = folder.substr(7);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder + "/" + relPath;
}
}  // namespace

std::string LocalContentPath(const std::string& relPath) {
    return PathUnder(App().contentRoot, relPath);
}

// Under a web root the copy in the shipped content is used if it exists, and an empty result means
// there is no local picture. Under a local root the path is returned without checking the file.
std::string ArtPath(const std::string& relPath) {
    if (!IsRemote(App().contentRoot)) return LocalContentPath(relPath);
    std::string path = PathUnder(App().shippedContent, relPath);
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

std::string ContentAddress(const std::string& relPath) {
    std::string root = App().contentRoot;
    if (IsRemote(root)) {
        while (!root.empty() && root.back() == '/') root.pop_back();
        return root + "/" + relPath;
    }
    std::string local = LocalContentPath(relPath);
    return local.empty() ? std::string() : "file://" + local;
}

namespace {
// Content pictures shrunk to their drawn size, shared while someone shows them (as the
// generated textures are).
using FittedKey = std::tuple<const rt::Renderer*, std::string, int, int>;
std::map<FittedKey, std::weak_ptr<rt::Texture>>& Fitted() {
    static std::map<FittedKey, std::weak_ptr<rt::Texture>> cache;
    return cache;
}

// The stored size of a PNG from its header; false for anything else.
bool PngSize(const std::string& path, int& w, int& h) {
    unsigned char head[24] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got < sizeof head || std::memcmp(head, kPng, 8) != 0) return false;
    // PNG numbers are big-endian. After the 8 signature bytes come the first chunk's length and
    // type, so the width is at byte 16 and the height at 20; the bytes 00 00 02 D0 give 720.
    auto big = [&](int at) {
        return int((unsigned(head[at]) << 24) | (unsigned(head[at + 1]) << 16) |
                   (unsigned(head[at + 2]) << 8) | head[at + 3]);
    };
    w = big(16);
    h = big(20);
    // A size with its top bit set turns negative in the int and is refused here along with zero.
    return w > 0 && h > 0;
}
}  // namespace

// Shrinks a picture to the pixels it will cover. Reading the PNG header first lets the cache be
// checked without decoding the file. Files that aren't PNG, empty boxes and pictures that already
// fit take the overload that loads the picture whole.
rt::Sprite ContentSprite(const std::string& relPath, rt::Vec2 drawnSize) {
    rt::Renderer* r = CurrentRenderer();
    std::string path = ArtPath(relPath);
    if (!r || path.empty() || drawnSize.x <= 0 || drawnSize.y <= 0) return ContentSprite(relPath);
    // The box in pixels on this screen, never under one pixel a unit (a larger window later
    // must not blur it).
    const float scale = std::max(1.0f, rt::Engine::Current()->CanvasScale());
    // Rounded up so the box is not a pixel short: 101 units at scale 1.5 are 151.5 pixels and
    // become 152.
    const int boxW = int(std::ceil(drawnSize.x * scale)),
              boxH = int(std::ceil(drawnSize.y * scale));
    int w = 0, h = 0, fitW = 0, fitH = 0;
    if (!PngSize(path, w, h)) return ContentSprite(relPath);
    rt::FitSize(w, h, boxW, boxH, fitW, fitH);
    if (fitW == w && fitH == h) return ContentSprite(relPath);  // not worth a copy of its own
    auto& cache = Fitted();
    // The key holds the fitted size, not the box, so different boxes that lead to the same size
    // share one texture.
    FittedKey key{r, path, fitW, fitH};
    if (auto it = cache.find(key); it != cache.end())
        if (auto t = it->second.lock()) return rt::Sprite::Whole(t);
    SDL_Surface* full = IMG_Load(path.c_str());
    if (!full) return {};
    SDL_Surface* small = rt::ShrinkSurface(full, fitW, fitH);
    SDL_FreeSurface(full);
    if (!small) return ContentSprite(relPath);
    auto tex = r->FromSurface(small);
    SDL_FreeSurface(small);
    if (!tex) return {};
    cache[key] = tex;
    return rt::Sprite::Whole(tex);
}

rt::Sprite ContentSprite(const std::string& relPath) {
    rt::Renderer* r = CurrentRenderer();
    std::string path = ArtPath(relPath);
    if (!r || path.empty()) return {};
    // Opening the file first keeps LoadTexture from being called for a picture that isn't there.
    SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "rb");
    if (!probe) return {};  // missing pictures are expected while content is generated
    SDL_RWclose(probe);
    auto tex = r->LoadTexture(path);
    return tex ? rt::Sprite::Whole(tex) : rt::Sprite{};
}

// On failure the image is left untouched, so the caller's fallback colour stays and the result
// tells it to act. On success the colour turns white, since the fallback colour would tint the
// picture.
bool SetContentPicture(rt::Image& image, const std::string& relPath, rt::Vec2 drawnSize) {
    rt::Sprite sprite = ContentSprite(relPath, drawnSize);
    if (!sprite.Valid()) return false;
    image.SetSprite(sprite);
    image.preserveAspect = true;
    image.color = rt::Color::White();
    return true;
}

rt::Node& UIPanel(rt::Node& parent, const PanelDef& def) {
    rt::Node& n = parent.AddUIChild(def.name);
    n.Place(def.anchor, def.pos, def.size);
    auto& img = n.Add<rt::Image>(def.color);
    if (def.radius > 0)
        img.SetSprite(RoundedPanelSprite(int(def.size.x), int(def.size.y), int(def.radius)));
    return n;
}

rt::Node& UILabel(rt::Node& parent, const LabelDef& def) {
    rt::Node& n = parent.AddUIChild(def.name);
    n.Place(def.anchor, def.pos, def.size);
    // A term takes precedence over def.text, and a label without one gets no LocalizedText.
    bool term = !def.term.empty();
    auto& t = n.Add<rt::Text>(term ? MyUtilities::TranslatedString(def.term) : def.text,
                              def.fontSize, def.align);
    t.color = def.color;
    t.bestFit = true;
    // Keeps the lower limit from exceeding the size asked for: a label of size 14 gets 14, one of
    // size 30 gets 18.
    t.minSize = std::min(def.fontSize, 18.0f);
    if (term) n.Add<LocalizedText>(def.term);
    return n;
}

rt::Node& UIButton(rt::Node& parent, ButtonDef def) {
    // Low buttons get fully round ends: one 40 units high has radius 20 instead of 26.
    rt::Node& n = UIPanel(parent, {.name = def.name,
                                   .anchor = def.anchor,
                                   .pos = def.pos,
                                   .size = def.size,
                                   .color = def.color,
                                   .radius = std::min(look::kRadius, def.size.y * 0.5f)});
    auto& b = n.Add<rt::Button>();
    if (def.onClick) b.AddListener(std::move(def.onClick));
    if (!def.label.empty() || !def.term.empty())
        UILabel(n, {.name = "Text",
                    .text = def.label,
                    .term = def.term,
                    .size = {def.size.x - 24, def.size.y - 8},
                    .fontSize = def.fontSize});
    return n;
}

rt::Node& UIModal(rt::Node& parent, const std::string& name) {
    rt::Node& n = parent.AddUIChild(name);
    n.Stretch();
    n.Add<rt::Image>(look::kDim);  // takes the rays: the scene below gets no taps
    alert_cover::MarkModal(n);
    return n;
}

rt::Node& UIPicture(rt::Node& parent, const PictureDef& def) {
    const std::string& relPath = def.path;
    const rt::Vec2 size = def.size;
    const bool tinted = def.tinted;
    rt::Node& n = parent.AddUIChild(def.name);
    n.Place(def.anchor, def.pos, size);
    auto& img = n.Add<rt::Image>(def.fallback);
    // Taps pass through the picture to whatever holds it, such as a button.
    img.raycastTarget = false;
    if (SetContentPicture(img, relPath, size)) return n;
    img.SetSprite(RoundedPanelSprite(int(size.x), int(size.y), int(std::min(size.x, size.y) / 5)));
    if (LocalContentPath(relPath).empty() && !ContentAddress(relPath).empty()) {
        // A remote content root: the picture is fetched the first time it is shown.
        auto& photo = n.Add<AutoLoadPhoto>();
        photo.thePhoto = &img;
        photo.theURL = ContentAddress(relPath);
        photo._RunOnEnable = true;
        // Both handlers run after this function has returned, so they share the colour through a
        // shared_ptr. A tinted picture gets back the colour the image had when the start handler
        // ran, which includes one set after UIPicture returned; others become white.
        auto tint = std::make_shared<rt::Color>(rt::Color::White());
        photo._EVWhenStart = [tint, &img, tinted] {
            if (tinted) *tint = img.color;
        };
        photo._EVWhenSuccess = [tint, &photo, &img] {
            // Switched off on success alone, so a picture that failed to arrive keeps the flag for
            // the next time it is enabled.
            photo._RunOnEnable = false;
            img.preserveAspect = true;
            img.color = *tint;
        };
    }
    return n;
}

rt::Node& UISpinner(rt::Node& parent, const SpinnerDef& def) {
    rt::Node& n = parent.AddUIChild(def.name);
    n.Place(def.anchor, def.pos, {def.size, def.size});
    auto& img = n.Add<rt::Image>(def.color);
    img.raycastTarget = false;
    // The ring is a ninth of the diameter thick but at least 4: size 90 gives 10, while size 27
    // would give 3 and gets 4.
    img.SetSprite(RingSprite(int(def.size), std::max(4, int(def.size / 9))));
    img.fillMethod = rt::FillMethod::Radial360;
    // A gap is left on purpose: a closed ring would look the same at every angle.
    img.fillAmount = 0.72f;
    n.Add<Spinner>();
    return n;
}

rt::Node& UIBackground(rt::Node& canvas, const std::string& name) {
    rt::Node& n = canvas.AddUIChild(name);
    n.Stretch();
    auto& img = n.Add<rt::Image>(look::kBackgroundBottom);
    rt::Sprite g = VerticalGradient(look::kBackgroundTop, look::kBackgroundBottom);
    // Without a gradient the flat bottom colour stays; with one the image must be white, or it
    // would darken the gradient.
    if (g.Valid()) {
        img.SetSprite(g);
        img.color = rt::Color::White();
    }
    return n;
}

// Gives a group of labels the size of the one that has to shrink most: if 30 is asked for and they
// resolve to 30, 24 and 27, all get 24. Null entries are skipped, and empty labels don't affect
// the result but receive it.
void ShareFittedSize(std::span<rt::Text* const> labels, float size) {
    float shared = size;
    for (rt::Text* t : labels) {
        if (!t) continue;
        // Measuring starts from the full size again, so labels shrunk by an earlier call can grow
        // back when their texts get shorter.
        t->fontSize = size;
        if (!t->GetText().empty()) shared = std::min(shared, t->ResolvedFontSize());
    }
    for (rt::Text* t : labels)
        if (t) t->fontSize = shared;
}

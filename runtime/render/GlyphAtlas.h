#pragma once
// Glyphs rasterised once into shared textures (pages), for text that changes every frame: a
// label that changes is drawn as one quad per glyph from here instead of being rasterised
// whole into a new texture each time, and labels next to each other draw as one batch.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace rt {

class Renderer;
class Texture;

class GlyphAtlas {
  public:
    static constexpr int kPageSize = 512;
    static constexpr int kMaxPages = 4;  // then the atlas starts over (between frames)

    struct Glyph {
        int page = -1;     // -1: nothing to draw (a space, or a glyph the font lacks)
        int x = 0, y = 0;  // in the page
        int w = 0, h = 0;
        // Where the bitmap's top-left lies from the pen position on the line's top (pixels).
        int left = 0, top = 0;
    };

    explicit GlyphAtlas(Renderer& renderer) : renderer_(renderer) {}
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph of codepoint ch in font, rasterised on first use.
    const Glyph& Find(TTF_Font* font, uint32_t ch);
    const Texture* Page(int i) const;
    int Pages() const { return int(pages_.size()); }
    // Called before a frame is recorded: a full atlas (or one for closed fonts) starts over.
    void BeginFrame();

  private:
    struct Key {
        TTF_Font* font;
        uint32_t ch;
        bool operator==(const Key& o) const { return font == o.font && ch == o.ch; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.font) ^ (size_t(k.ch) * 0x9e3779b97f4a7c15ull);
        }
    };
    bool Place(int w, int h, int& page, int& x, int& y);
    void Clear();

    Renderer& renderer_;
    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    std::vector<std::shared_ptr<Texture>> pages_;
    // Shelf packing in the last page: the current row's top, height and next free x.
    int shelfY_ = 0, shelfH_ = 0, shelfX_ = 0;
    bool full_ = false;
    uint64_t fontGeneration_ = 0;
};

}  // namespace rt

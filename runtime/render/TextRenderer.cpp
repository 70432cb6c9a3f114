/*
 * Turns marked-up text into styled runs, breaks them into measured lines, and then reports the
 * size, draws the words into one surface or lists the placed glyphs. Measure, Render and Place
 * share Parse and Layout, so they agree on line breaks. Fonts are opened on demand beside the path
 * given to SetFontPath and kept in a cache shared by the whole file. Until that path names an
 * existing file, Measure and Place return a zero size and Render returns null.
 */
#include "runtime/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>

#include "runtime/core/Log.h"

namespace rt {

namespace {
std::string gRegular;
// Keyed by clamped pixel size, bold and italic. A null entry records a failed open, so the file is
// not tried again until Shutdown clears the cache.
std::map<std::tuple<int, bool, bool>, TTF_Font*> gFonts;
bool gWarned = false;
// Goes up each time the cached fonts are closed; a TTF_Font pointer obtained under an older number
// must not be used.
uint64_t gFontGeneration = 1;

// Sequence length from the lead byte: 0xC3 >> 5 is 6, so 2 bytes. A stray continuation byte or
// invalid lead counts as 1, which keeps every scan moving forward.
size_t Utf8Len(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 6) return 2;
    if ((c >> 4) == 14) return 3;
    if ((c >> 3) == 30) return 4;
    return 1;
}

bool ParseColor(const std::string& v, Color& out) {
    static const std::map<std::string, Color> named{
        {"white", Color::White()},      {"black", Color::Black()},
        {"red", {1, 0, 0, 1}},          {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},   {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}}};
    if (!v.empty() && v[0] == '#') {
        std::string hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Digits are checked one by one because strtoul alone would accept a sign or a 0x prefix
        // and stop quietly at the first bad character.
        for (char ch : hex)
            if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
        unsigned long n = std::strtoul(hex.c_str(), nullptr, 16);
        out = Color::Hex(unsigned(n), hex.size() == 8);
        return true;
    }
    auto it = named.find(v);
    if (it == named.end()) return false;
    out = it->second;
    return true;
}

// The run pointer refers into the vector given to Layout, so that vector must outlive the pieces
// and the lines that hold them.
struct Piece {  // a word or a space run with its style
    std::string text;
    const TextRun* run;
    bool space;
    bool newline;
    float width = 0;
};

// Sizes are in pixels. Height is the largest line skip and ascent the largest ascent among the
// pieces, so that words of different sizes can share one baseline.
struct Line {
    std::vector<Piece> pieces;
    float width = 0;
    float height = 0;
    float ascent = 0;
};
}  // namespace

// The cache key does not include the path, so a new path must first close the fonts opened from
// the old one.
void TextRenderer::SetFontPath(const std::string& regularPath) {
    if (regularPath == gRegular) return;
    Shutdown();
    gRegular = regularPath;
}

bool TextRenderer::FontsAvailable() {
    // Asked for every text measured or drawn: once the font file was found, it stays found.
    static std::string found;
    if (!gRegular.empty() && gRegular == found) return true;
    if (gRegular.empty() || !std::filesystem::exists(gRegular)) return false;
    found = gRegular;
    return true;
}

// The path is kept, so Font can open fonts again afterwards.
void TextRenderer::Shutdown() {
    for (auto& [k, f] : gFonts)
        if (f) TTF_CloseFont(f);
    gFonts.clear();
    ++gFontGeneration;
}

uint64_t TextRenderer::FontGeneration() {
    return gFontGeneration;
}

// The cache owns the returned font, so callers must not close it. Null means that the library or
// the font file could not be opened.
TTF_Font* TextRenderer::Font(int px, bool bold, bool italic) {
    // Clamping comes before the key is built, so sizes 2 and 4 share one entry.
    px = std::clamp(px, 4, 400);
    auto key = std::make_tuple(px, bold, italic);
    auto it = gFonts.find(key);
    if (it != gFonts.end()) return it->second;
    // A failed start is not cached, so the next call tries again.
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    namespace fs = std::filesystem;
    std::string path = gRegular;
    int synth = TTF_STYLE_NORMAL;
    fs::path dir = fs::path(gRegular).parent_path();
    std::string stem = fs::path(gRegular).stem().string();
    // Looks for a sibling file: for a regular font dir/Name.ttf and suffix -Bold it tests
    // dir/Name-Bold.ttf. An empty result means there is none.
    auto pick = [&](const std::string& suffix) {
        fs::path p = dir / (stem + suffix + ".ttf");
        return fs::exists(p) ? p.string() : std::string();
    };
    // Real font files are preferred, and only the part of the style that no file supplies is
    // synthesised. With just a -Bold file, bold italic uses it and adds a synthetic slant.
    if (bold && italic) {
        std::string p = pick("-BoldOblique");
        if (!p.empty())
            path = p;
        else if (!(p = pick("-Bold")).empty())
            path = p, synth = TTF_STYLE_ITALIC;
        else
            synth = TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
    } else if (bold) {
        std::string p = pick("-Bold");
        if (!p.empty())
            path = p;
        else
            synth = TTF_STYLE_BOLD;
    } else if (italic) {
        std::string p = pick("-Oblique");
        if (!p.empty())
            path = p;
        else
            synth = TTF_STYLE_ITALIC;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) {
        if (!gWarned) LogError("cannot open font " + path + ": " + TTF_GetError());
        gWarned = true;
    } else {
        TTF_SetFontStyle(f, synth);
    }
    gFonts[key] = f;
    return f;
}

// Each kind of tag has its own stack of earlier values: an opening tag saves the current value and
// its closing tag restores it, so different kinds may overlap without nesting. Unknown tags, bad
// values and closing tags with nothing open stay in the text as written.
std::vector<TextRun> TextRenderer::Parse(const std::string& text, bool rich) {
    std::vector<TextRun> runs;
    TextRun cur;
    // Plain text gives exactly one run, even when empty, whereas empty rich text gives none.
    if (!rich) {
        cur.text = text;
        runs.push_back(cur);
        return runs;
    }
    std::vector<bool> boldStack, italicStack;
    std::vector<std::pair<bool, Color>> colorStack;
    std::vector<float> sizeStack;
    auto flush = [&] {
        if (!cur.text.empty()) runs.push_back(cur);
        cur.text.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                // The new style is built in a copy because the text gathered so far must still be
                // flushed with the old one.
                TextRun next = cur;
                if (tag == "b")
                    boldStack.push_back(cur.bold), next.bold = true;
                else if (tag == "/b" && !boldStack.empty())
                    next.bold = boldStack.back(), boldStack.pop_back();
                else if (tag == "i")
                    italicStack.push_back(cur.italic), next.italic = true;
                else if (tag == "/i" && !italicStack.empty())
                    next.italic = italicStack.back(), italicStack.pop_back();
                else if (tag.rfind("color=", 0) == 0) {
                    Color c;
                    std::string v = tag.substr(6);
                    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
                        v = v.substr(1, v.size() - 2);
                    if (ParseColor(v, c)) {
                        colorStack.push_back({cur.hasColor, cur.color});
                        next.hasColor = true;
                        next.color = c;
                    } else
                        handled = false;
                } else if (tag == "/color" && !colorStack.empty()) {
                    next.hasColor = colorStack.back().first;
                    next.color = colorStack.back().second;
                    colorStack.pop_back();
                } else if (tag.rfind("size=", 0) == 0) {
                    char* end = nullptr;
                    double v = std::strtod(tag.c_str() + 5, &end);
                    // The whole value must be a positive number: size=20 is taken, while size=20px
                    // is left as visible text.
                    if (end && *end == 0 && v > 0) {
                        sizeStack.push_back(cur.sizeScale);
                        next.sizeScale = -float(v);  // negative: an absolute size
                    } else
                        handled = false;
                } else if (tag == "/size" && !sizeStack.empty()) {
                    next.sizeScale = sizeStack.back();
                    sizeStack.pop_back();
                } else
                    handled = false;
                if (handled) {
                    flush();
                    cur = next;
                    cur.text.clear();
                    i = close + 1;
                    continue;
                }
            }
        }
        cur.text += text[i];
        ++i;
    }
    flush();
    return runs;
}

// Counts code points after tags are removed, with spaces and newlines included. Layout spends
// visibleChars in the same units, so this count is enough to show the whole text.
int TextRenderer::CharacterCount(const std::string& text, bool rich) {
    int n = 0;
    for (auto& r : Parse(text, rich))
        for (size_t i = 0; i < r.text.size(); i += Utf8Len(static_cast<unsigned char>(r.text[i])))
            ++n;
    return n;
}

namespace {
// Pixel size of a run: a negative scale holds an absolute <size=N> in canvas-relative units.
int RunPixels(const TextRun& r, float base, float unit) {
    // With a unit of 2, <size=30> gives 60 pixels whatever the base; a scale of 1 gives the base
    // size.
    float px = r.sizeScale < 0 ? -r.sizeScale * unit : base * r.sizeScale;
    return std::max(4, int(std::lround(px)));
}

template <class FontFn>
std::vector<Line> Layout(const TextParams& p, const std::vector<TextRun>& runs, FontFn font) {
    float unit = p.unit;
    std::vector<Piece> pieces;
    // A negative visibleChars means no limit.
    int budget = p.visibleChars < 0 ? 1 << 30 : p.visibleChars;
    for (auto& r : runs) {
        size_t i = 0;
        while (i < r.text.size() && budget > 0) {
            char ch = r.text[i];
            if (ch == '\n') {
                pieces.push_back({"", &r, false, true});
                ++i;
                --budget;
                continue;
            }
            bool sp = ch == ' ';
            std::string tok;
            // Takes characters of one kind, so "ab  cd" becomes "ab", two spaces and "cd". The
            // budget falls by one per code point, not per byte, so a multi-byte character is never
            // shown in part.
            while (i < r.text.size() && budget > 0 && r.text[i] != '\n' &&
                   (r.text[i] == ' ') == sp) {
                size_t len = Utf8Len(static_cast<unsigned char>(r.text[i]));
                tok.append(r.text, i, len);
                i += len;
                --budget;
            }
            pieces.push_back({tok, &r, sp, false});
        }
    }
    std::vector<Line> lines(1);
    auto measure = [&](Piece& pc) {
        TTF_Font* f = font(RunPixels(*pc.run, p.pixelSize, unit), pc.run->bold || p.bold,
                           pc.run->italic || p.italic);
        int w = 0, h = 0;
        if (f && !pc.text.empty()) TTF_SizeUTF8(f, pc.text.c_str(), &w, &h);
        pc.width = float(w);
        return f;
    };
    for (auto& pc : pieces) {
        if (pc.newline) {
            lines.emplace_back();
            continue;
        }
        TTF_Font* f = measure(pc);
        Line& ln = lines.back();
        float lh = f ? float(TTF_FontLineSkip(f)) : p.pixelSize;
        // With a limit of 100, a 30-pixel word after 80 pixels would reach 110 and moves down. A
        // word wider than the limit stays whole when its line is empty.
        if (p.maxWidth > 0 && !pc.space && ln.width + pc.width > p.maxWidth && !ln.pieces.empty()) {
            // Wrap: trailing spaces of the line do not count.
            while (!ln.pieces.empty() && ln.pieces.back().space) {
                ln.width -= ln.pieces.back().width;
                ln.pieces.pop_back();
            }
            lines.emplace_back();
        }
        // Fetched again because emplace_back may have started a new line and moved the others in
        // memory, leaving ln dangling.
        Line& target = lines.back();
        if (pc.space && target.pieces.empty() && lines.size() > 1)
            continue;  // no leading space after a wrap
        target.pieces.push_back(pc);
        target.width += pc.width;
        target.height = std::max(target.height, lh);
        if (f) target.ascent = std::max(target.ascent, float(TTF_FontAscent(f)));
    }
    // Lines without pieces, such as the one between two newlines, take the base font's metrics so
    // that they still occupy height.
    TTF_Font* bf = font(std::max(4, int(std::lround(p.pixelSize))), p.bold, p.italic);
    for (auto& ln : lines) {
        if (ln.height <= 0) ln.height = bf ? float(TTF_FontLineSkip(bf)) : p.pixelSize;
        if (ln.ascent <= 0) ln.ascent = bf ? float(TTF_FontAscent(bf)) : p.pixelSize * 0.8f;
    }
    return lines;
}
}  // namespace

// Width is that of the widest line, not maxWidth. Spacing scales every line but the last: three
// 20-pixel lines at 1.5 give 30 + 30 + 20 = 80.
Vec2 TextRenderer::Measure(const TextParams& p) {
    if (!FontsAvailable()) return {0, 0};
    auto runs = Parse(p.text, p.rich);
    auto lines = Layout(p, runs, &TextRenderer::Font);
    float w = 0, h = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        w = std::max(w, lines[i].width);
        h += lines[i].height * (i + 1 < lines.size() ? p.lineSpacing : 1.0f);
    }
    return {w, h};
}

namespace {
// Walks the laid-out block: for each word, its font, colour, run alpha and top-left (pixels,
// whole) of its rasterised form. Returns the block's size in pixels.
template <class Fn>
Vec2 ForEachWord(const TextParams& p, Color base, Fn&& fn) {
    auto runs = TextRenderer::Parse(p.text, p.rich);
    auto fontOf = &TextRenderer::Font;
    auto lines = Layout(p, runs, fontOf);
    float w = 0, h = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        w = std::max(w, lines[i].width);
        h += lines[i].height * (i + 1 < lines.size() ? p.lineSpacing : 1.0f);
    }
    // The block fills maxWidth so that alignment has room to work, and grows past it for an
    // overlong word. At least one pixel each way keeps the surface size valid for empty text.
    const int sw = std::max(1, int(std::ceil(p.maxWidth > 0 ? std::max(w, p.maxWidth) : w)));
    const int sh = std::max(1, int(std::ceil(h)));
    float y = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& ln = lines[li];
        float x = 0;
        // In a 200-pixel block, a 120-pixel line starts at 40 when centred and at 80 when
        // right-aligned.
        if (p.align == HAlign::Center) x = (sw - ln.width) * 0.5f;
        if (p.align == HAlign::Right) x = sw - ln.width;
        for (auto& pc : ln.pieces) {
            if (!pc.space && !pc.text.empty()) {
                // Size and style must be worked out exactly as in Layout, or the drawn word would
                // not match its measured width.
                TTF_Font* f = fontOf(RunPixels(*pc.run, p.pixelSize, p.unit),
                                     pc.run->bold || p.bold, pc.run->italic || p.italic);
                if (f) {
                    Color c = pc.run->hasColor ? pc.run->color : base;
                    // Only a colour tag brings its own alpha; the base colour's alpha is not used
                    // here.
                    c.a = Clamp01(pc.run->hasColor ? c.a : 1);
                    // A word with ascent 20 on a line with ascent 30 starts 10 pixels lower, so
                    // both stand on the same baseline.
                    const float baseline = y + ln.ascent;
                    fn(f, pc.text, int(std::lround(x)),
                       int(std::lround(baseline - TTF_FontAscent(f))), c);
                }
            }
            x += pc.width;
        }
        y += ln.height * p.lineSpacing;
    }
    return {float(sw), float(sh)};
}

// Needs i below the string's size and moves it past the character. Bytes C3 A9 give 3 << 6 | 0x29
// = 233. A sequence cut off by the end of the string is read as a single byte.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len = Utf8Len(c);
    if (i + len > s.size()) len = 1;
    uint32_t cp = len == 1 ? c : c & (0xFFu >> (len + 1));
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    return cp;
}
}  // namespace

// The caller owns the returned surface and must free it. Words are rasterised first and kept,
// because the block's size is known only when the walk has ended.
SDL_Surface* TextRenderer::Render(const TextParams& p, Color base) {
    if (!FontsAvailable()) return nullptr;
    std::vector<SDL_Surface*> words;
    std::vector<SDL_Rect> at;
    std::vector<Uint8> alpha;
    const Vec2 size =
        ForEachWord(p, base, [&](TTF_Font* f, const std::string& text, int x, int y, Color c) {
            // Glyphs are rendered opaque; the run's alpha is applied later as the surface's alpha
            // modulation.
            SDL_Color sc{Uint8(Clamp01(c.r) * 255), Uint8(Clamp01(c.g) * 255),
                         Uint8(Clamp01(c.b) * 255), 255};
            if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, text.c_str(), sc)) {
                words.push_back(glyphs);
                at.push_back(SDL_Rect{x, y, 0, 0});
                alpha.push_back(Uint8(c.a * 255));
            }
        });
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_ARGB8888);
    // Transparent white rather than black, so that soft glyph edges do not darken when blended
    // onto it.
    if (out) SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (size_t i = 0; i < words.size(); ++i) {
        if (out) {
            SDL_SetSurfaceBlendMode(words[i], SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceAlphaMod(words[i], alpha[i]);
            SDL_BlitSurface(words[i], nullptr, out, &at[i]);
        }
        // Freed even when the output surface could not be created.
        SDL_FreeSurface(words[i]);
    }
    return out;
}

// Replaces the contents of out. The glyphs hold cached font pointers, which are valid only until
// FontGeneration changes. Their y is the top of the word, not of each glyph's ink.
Vec2 TextRenderer::Place(const TextParams& p, Color base, std::vector<PlacedGlyph>& out) {
    out.clear();
    if (!FontsAvailable()) return {0, 0};
    return ForEachWord(p, base, [&](TTF_Font* f, const std::string& text, int x, int y, Color c) {
        // The pen moves by each glyph's advance, as the font lays a word out (no kerning);
        // the word's surface starts at the leftmost ink when a glyph reaches left of its pen.
        const size_t firstGlyph = out.size();
        int pen = 0, minLeft = 0;
        for (size_t i = 0; i < text.size();) {
            const uint32_t ch = NextCodepoint(text, i);
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            // A character without metrics is left out and takes no width.
            if (TTF_GlyphMetrics32(f, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
            minLeft = std::min(minLeft, pen + minx);
            out.push_back(PlacedGlyph{f, ch, pen, y, c});
            pen += advance;
        }
        // Shifted only now, since a later glyph can still lower minLeft. If the first glyph
        // reaches 2 pixels left of its pen, minLeft is -2 and the whole word moves right by 2,
        // putting that ink at x.
        for (size_t i = firstGlyph; i < out.size(); ++i) out[i].x += x - minLeft;
    });
}

}  // namespace rt

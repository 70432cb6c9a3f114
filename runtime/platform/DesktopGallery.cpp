/*
 * Saves pictures as JPEG files in a subfolder of the user's pictures folder. The three Save
 * methods differ in their source: a texture is first read back into a surface, a surface is
 * encoded, and encoded bytes are decoded as a check and then copied or re-encoded. Each of them
 * ends in Store, which writes a temporary file and publishes it under a free name, unless an
 * earlier step fails. Finish then logs the outcome and posts the completion. Throughout, an empty
 * error string means success.
 */
#include "runtime/platform/DesktopGallery.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/platform/CompletionQueue.h"
#include "runtime/render/PictureFile.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Texture.h"

namespace fs = std::filesystem;

namespace rt {

namespace {
// In bytes, before the counter and extension: the longest file name is 100 + 5 ("-9999") + 4
// (".jpg") = 109.
constexpr size_t kMaxBaseName = 100;
constexpr int kMaxCounter = 10000;

// The suffix must be given in lower case, since only the characters of s are lowered.
bool EndsWithNoCase(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i])
            return false;
    return true;
}

// Goes by the leading marker bytes of the data, not by a file name.
bool IsJpeg(const std::vector<std::uint8_t>& b) {
    return b.size() > 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// An opaque copy: transparent parts over white, as a gallery app would show them.
SDL_Surface* Flatten(const SDL_Surface* picture) {
    // Converted into a copy because the blend mode is set on it below; the caller's surface stays
    // as it was.
    SDL_Surface* argb =
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(picture), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, argb->w, argb->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 255));
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(argb, nullptr, out, nullptr);
    }
    SDL_FreeSurface(argb);
    return out;
}

std::string WriteJpeg(const SDL_Surface* picture, const std::string& path) {
    SDL_Surface* flat = Flatten(picture);
    if (!flat) return std::string("cannot convert the picture: ") + SDL_GetError();
    int rc = IMG_SaveJPG(flat, path.c_str(), DesktopGallery::kJpegQuality);
    SDL_FreeSurface(flat);
    if (rc != 0) return std::string("cannot encode JPEG: ") + IMG_GetError();
    return {};
}

std::string WriteBytes(const std::vector<std::uint8_t>& bytes, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "cannot write " + path + ": " + std::strerror(errno);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The call stands before "&& ok" here and in the next line, so the file is flushed and closed
    // even after a short write. A full disk may show up only at these steps.
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    return ok ? std::string() : "cannot write " + path + ": " + std::strerror(errno);
}

// The renderer offers no read-back of a texture, only of its frame: the texture is drawn at
// one texel per pixel, tile by tile, and each frame is read back. The next frame redraws
// the screen, and nothing drawn here is presented.
SDL_Surface* ReadBack(const Texture& tex, std::string* error) {
    Engine* e = Engine::Current();
    Renderer* r = e ? e->GetRenderer() : nullptr;
    if (!r) {
        *error = "no renderer to read the picture from";
        return nullptr;
    }
    const int W = tex.Width(), H = tex.Height(), sw = r->Width(), sh = r->Height();
    if (W <= 0 || H <= 0 || sw <= 0 || sh <= 0) {
        *error = "empty picture";
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        *error = SDL_GetError();
        return nullptr;
    }
    static int counter = 0;
    // The process id and the counter keep names apart between processes and calls. The tiles of
    // one read-back reuse the same file, which is removed after the loop.
    fs::path tmp = fs::temp_directory_path() / ("vyr-readback-" + std::to_string(getpid()) + "-" +
                                                std::to_string(++counter) + ".png");
    // The error must be empty on entry, or no tile is drawn. It also ends both loops after a
    // failed tile, since the break leaves only the inner one.
    for (int y0 = 0; y0 < H && error->empty(); y0 += sh) {
        for (int x0 = 0; x0 < W && error->empty(); x0 += sw) {
            // The last column and row are cut to what is left. A 1000 x 700 texture on an 800 x
            // 600 frame takes four tiles; the second has tw = 200 and u from 0.8 to 1.
            float tw = float(std::min(sw, W - x0)), th = float(std::min(sh, H - y0));
            float u0 = float(x0) / W, u1 = (x0 + tw) / W, v0 = float(y0) / H, v1 = (y0 + th) / H;
            // Screen y 0 is paired with v0, so the tile's first texture row lands at the top of
            // the frame, where src starts reading.
            const Vec2 screen[4] = {{0, th}, {tw, th}, {tw, 0}, {0, 0}};
            const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
            r->BeginFrame(Color::White());
            r->DrawQuad(&tex, screen, uv, Color::White());
            SDL_Surface* frame =
                r->SavePNG(tmp.string()) ? IMG_Load(tmp.string().c_str()) : nullptr;
            if (!frame) {
                *error = std::string("cannot read the picture back: ") + SDL_GetError();
                break;
            }
            SDL_Rect src{0, 0, int(tw), int(th)}, dst{x0, y0, int(tw), int(th)};
            // Copies the pixels as they are, alpha included, instead of blending them into the
            // still empty surface.
            SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(frame, &src, out, &dst);
            SDL_FreeSurface(frame);
        }
    }
    // The error code overload does not throw, and a failed removal does not fail the read-back.
    std::error_code ec;
    fs::remove(tmp, ec);
    if (!error->empty()) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}
}  // namespace

DesktopGallery::DesktopGallery(std::string picturesFolder) : folder_(std::move(picturesFolder)) {}

// Only absolute paths count. With "pics" and "/home/a" the first is passed over and the result is
// "/home/a/Pictures"; with neither usable it is empty, which Store reports as an error.
std::string DesktopGallery::DefaultPicturesFolder(const char* xdgPicturesDir, const char* home) {
    if (xdgPicturesDir && xdgPicturesDir[0] == '/') return xdgPicturesDir;
    if (home && home[0] == '/') return std::string(home) + "/Pictures";
    return {};
}

// Worked out on each call, so without a folder from the constructor a change of the environment
// takes effect at the next save.
std::string DesktopGallery::Folder() const {
    std::string root = folder_.empty() ? DefaultPicturesFolder(std::getenv("XDG_PICTURES_DIR"),
                                                               std::getenv("HOME"))
                                       : folder_;
    if (root.empty()) return {};
    return (fs::path(root) / kSubfolder).string();
}

// Turns any string into a plain ASCII file name without extension. "../a b_.jpeg" loses ".jpeg",
// becomes ".a_b_" once the runs are folded, and ends as "a_b" after both ends are trimmed.
std::string DesktopGallery::SafeBaseName(const std::string& name) {
    std::string base = name;
    for (const char* ext : {".jpg", ".jpeg"})
        if (EndsWithNoCase(base, ext)) {
            base.resize(base.size() - std::strlen(ext));
            break;
        }
    std::string out;
    for (size_t i = 0; i < base.size();) {
        unsigned char c = static_cast<unsigned char>(base[i]);
        // The 0x80 test keeps isalnum from accepting other bytes under some locales. A letter of
        // several UTF-8 bytes is one run and becomes a single '_'.
        bool keep = (c < 0x80 && std::isalnum(c)) || c == '-';
        if (keep) {
            out += char(c);
            ++i;
            continue;
        }
        // A run of dots, underscores and anything else becomes one '.' when it held a dot,
        // otherwise one '_': no "..", no path separators.
        bool dot = false;
        size_t j = i;
        for (; j < base.size(); ++j) {
            unsigned char d = static_cast<unsigned char>(base[j]);
            if ((d < 0x80 && std::isalnum(d)) || d == '-') break;
            dot = dot || d == '.';
        }
        out += dot ? '.' : '_';
        i = j;
    }
    // A leading dot would hide the file, and a leading '-' could be taken for an option by command
    // line tools.
    size_t first = out.find_first_not_of("._-");
    out = first == std::string::npos ? std::string() : out.substr(first);
    // Cut before the trailing trim, because the cut itself can leave a dot or underscore at the
    // end. Everything is ASCII by now, so no character is split.
    if (out.size() > kMaxBaseName) out.resize(kMaxBaseName);
    while (!out.empty() && (out.back() == '.' || out.back() == '_')) out.pop_back();
    return out.empty() ? "picture" : out;
}

// The write callback gets the temporary path and returns an error or an empty string. It runs
// before Store returns, so it may refer to the caller's locals.
std::string DesktopGallery::Store(const std::string& name,
                                  const std::function<std::string(const std::string&)>& write) {
    std::string dir = Folder();
    if (dir.empty()) return "no pictures folder (neither XDG_PICTURES_DIR nor HOME is set)";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return "cannot create " + dir + ": " + ec.message();

    // Written under a hidden temporary name first, then published under a free name:
    // a half-written picture never shows in the gallery and nothing is overwritten.
    std::string tmp = dir + "/.vyr-save-XXXXXX";
    // mkstemp replaces the X's in place, so tmp holds the real name from here on. The file sits in
    // the target folder because link and rename do not work across file systems.
    int fd = mkstemp(tmp.data());
    if (fd < 0) return "cannot write in " + dir + ": " + std::strerror(errno);
    ::close(fd);
    std::string error = write(tmp);
    if (!error.empty()) {
        ::unlink(tmp.c_str());
        return error;
    }
    std::string base = SafeBaseName(name);
    for (int n = 1; n < kMaxCounter; ++n) {
        // The first try has no number: "a.jpg", then "a-2.jpg", up to "a-9999.jpg".
        std::string path = dir + "/" + base + (n == 1 ? "" : "-" + std::to_string(n)) + ".jpg";
        // link fails when the name exists, so the test and the claim are one step and two savers
        // cannot take the same name.
        if (::link(tmp.c_str(), path.c_str()) == 0) {
            ::unlink(tmp.c_str());
            lastSaved_ = path;
            return {};
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: claim the name exclusively, then move in.
        int claim = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (claim < 0) {
            // Another process may have taken the name since the link attempt, so the next number
            // is tried.
            if (errno == EEXIST) continue;
            error = "cannot save " + path + ": " + std::strerror(errno);
            break;
        }
        ::close(claim);
        // Replaces the empty file claimed just above, which belongs to this call.
        if (::rename(tmp.c_str(), path.c_str()) == 0) {
            lastSaved_ = path;
            return {};
        }
        // The message is built before unlink, which could change errno. The claimed file is then
        // removed so that no empty picture stays behind.
        error = "cannot save " + path + ": " + std::strerror(errno);
        ::unlink(path.c_str());
        break;
    }
    ::unlink(tmp.c_str());
    // An empty error here means that the loop ran out of numbers.
    return error.empty() ? "no free file name for " + base : error;
}

// Must follow Store directly on success, as the log line reads the lastSaved_ it set.
void DesktopGallery::Finish(std::string error, Completion done) {
    if (error.empty())
        LogInfo("gallery: saved " + lastSaved_);
    else
        LogWarning("gallery: " + error);
    // The callback holds its own copies and not this object, so it can still run after the gallery
    // is gone.
    CompletionQueue::Post([done = std::move(done), error = std::move(error)] {
        if (done) done(error);
    });
}

void DesktopGallery::SaveSurface(const SDL_Surface* picture, const std::string& name,
                                 Completion done) {
    if (!picture || picture->w <= 0 || picture->h <= 0)
        return Finish("no picture to save", std::move(done));
    // The file is written before this returns; only the completion comes later. The caller may
    // therefore free the surface at once, as SaveTexture does.
    Finish(Store(name, [picture](const std::string& tmp) { return WriteJpeg(picture, tmp); }),
           std::move(done));
}

void DesktopGallery::SaveTexture(const Texture& picture, const std::string& name, Completion done) {
    std::string error;
    SDL_Surface* pixels = ReadBack(picture, &error);
    if (!pixels) return Finish(error, std::move(done));
    SaveSurface(pixels, name, std::move(done));
    SDL_FreeSurface(pixels);
}

void DesktopGallery::SaveEncoded(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                 Completion done) {
    // Checked like every picture from outside; kept large, since this is the player's copy.
    std::string error;
    // Decoded even when the bytes are JPEG: a file that does not decode, or breaks the size
    // limits, is refused before anything is written.
    SDL_Surface* decoded = DecodePictureSurface(bytes.data(), bytes.size(),
                                                {.maxWidth = 8192, .maxHeight = 8192}, error);
    if (!decoded) return Finish(std::move(error), std::move(done));
    if (IsJpeg(bytes))
        // Already JPEG: kept as it is rather than losing quality to a second encoding.
        error = Store(name, [&bytes](const std::string& tmp) { return WriteBytes(bytes, tmp); });
    else
        error = Store(name, [decoded](const std::string& tmp) { return WriteJpeg(decoded, tmp); });
    SDL_FreeSurface(decoded);
    Finish(std::move(error), std::move(done));
}

}  // namespace rt

/*
 * Turns the bytes of a PNG, JPEG or WebP into a surface. DecodePictureSurface has
 * ReadPictureHeader pick the format and read the size, checks the limits, then calls DecodeJpeg or
 * DecodeOther. JPEG goes through libjpeg with a coarse reduction during decoding, then ScaleTo for
 * the exact size and Orient last; the others go through SDL_image and ScaleTo. ScaleTo and Orient
 * take over the surface they are given, so the caller keeps just the one they return.
 */
#include "runtime/render/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE first
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace rt {
namespace {

// Memory libjpeg may take for one picture (a progressive JPEG keeps all its coefficients).
constexpr long kJpegMemory = 160L << 20;

// The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not fit a
// signed int.
std::uint32_t Big32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

int Little16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

int Little24(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16);
}

// The size from a JPEG's first frame header (SOFn), without decoding.
bool JpegSize(const unsigned char* p, std::size_t size, int& w, int& h) {
    std::size_t i = 2;
    while (i + 4 <= size) {
        if (p[i] != 0xff) return false;
        unsigned char marker = p[i + 1];
        // An 0xff followed by another is padding before a marker, so the scan moves on by one
        // byte.
        if (marker == 0xff) {
            ++i;
            continue;
        }
        std::size_t length = (std::size_t(p[i + 2]) << 8) | p[i + 3];
        // C4, C8 and CC lie inside the range but are not frame headers.
        bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // After the marker and length come one byte of precision, then height before width,
            // high byte first: 04 38 07 80 gives h = 1080 and w = 1920.
            if (i + 9 > size) return false;
            h = (p[i + 5] << 8) | p[i + 6];
            w = (p[i + 7] << 8) | p[i + 8];
            return true;
        }
        if (marker == 0xd9 || marker == 0xda) return false;  // no frame before the data
        // The length counts its own two bytes but not the marker's two.
        i += 2 + length;
    }
    return false;
}

bool WebpSize(const unsigned char* p, std::size_t size, int& w, int& h) {
    // 30 bytes cover the furthest read below, Little24 at p + 27.
    if (size < 30) return false;
    if (std::memcmp(p + 12, "VP8 ", 4) == 0) {
        if (p[23] != 0x9d || p[24] != 0x01 || p[25] != 0x2a) return false;
        // The top two bits of each field are a scaling hint, so the mask keeps the 14 bits of
        // size.
        w = Little16(p + 26) & 0x3fff;
        h = Little16(p + 28) & 0x3fff;
        return true;
    }
    if (std::memcmp(p + 12, "VP8L", 4) == 0) {
        if (p[20] != 0x2f) return false;
        std::uint32_t bits = std::uint32_t(p[21]) | (std::uint32_t(p[22]) << 8) |
                             (std::uint32_t(p[23]) << 16) | (std::uint32_t(p[24]) << 24);
        // Both sizes are stored less one and packed in 14 bits each: a low field of 1439 means
        // 1440 pixels wide.
        w = int(bits & 0x3fff) + 1;
        h = int((bits >> 14) & 0x3fff) + 1;
        return true;
    }
    if (std::memcmp(p + 12, "VP8X", 4) == 0) {
        w = Little24(p + 24) + 1;
        h = Little24(p + 27) + 1;
        return true;
    }
    return false;
}

// --- EXIF orientation ---------------------------------------------------------------------

int TiffOrientation(const unsigned char* t, std::size_t size) {
    if (size < 8) return 1;
    bool little = t[0] == 'I' && t[1] == 'I';
    if (!little && !(t[0] == 'M' && t[1] == 'M')) return 1;
    auto u16 = [&](std::size_t at) {
        return little ? (t[at] | (t[at + 1] << 8)) : ((t[at] << 8) | t[at + 1]);
    };
    auto u32 = [&](std::size_t at) {
        return little ? (std::uint32_t(t[at]) | (std::uint32_t(t[at + 1]) << 8) |
                         (std::uint32_t(t[at + 2]) << 16) | (std::uint32_t(t[at + 3]) << 24))
                      : Big32(t + at);
    };
    std::size_t ifd = u32(4);
    if (ifd + 2 > size) return 1;
    int count = u16(ifd);
    for (int k = 0; k < count; ++k) {
        std::size_t entry = ifd + 2 + std::size_t(k) * 12;
        if (entry + 12 > size) return 1;
        if (u16(entry) == 0x0112) {
            // An entry is tag (2 bytes), type (2), count (4) and value (4). A 16-bit value sits in
            // the first two bytes of its field in either byte order.
            int value = u16(entry + 8);
            return value >= 1 && value <= 8 ? value : 1;
        }
    }
    return 1;
}

// The picture turned by an EXIF orientation: 5 to 8 swap width and height.
SDL_Surface* Orient(SDL_Surface* s, int orientation) {
    // The caller owns just the surface that comes back: either s itself, or a new one, in which
    // case s has been freed.
    if (orientation <= 1 || orientation > 8) return s;
    const int w = s->w, h = s->h;
    const bool swap = orientation >= 5;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, swap ? h : w, swap ? w : h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return s;
    auto src = [&](int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(s->pixels) +
                                                      std::size_t(y) * s->pitch)[x];
    };
    for (int y = 0; y < out->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(out->pixels) +
                                                     std::size_t(y) * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            switch (orientation) {
                case 2:
                    row[x] = src(w - 1 - x, y);
                    break;
                case 3:
                    row[x] = src(w - 1 - x, h - 1 - y);
                    break;
                case 4:
                    row[x] = src(x, h - 1 - y);
                    break;
                case 5:
                    row[x] = src(y, x);
                    break;
                // A quarter turn clockwise. For a stored 4 x 3 the output is 3 x 4: its corner (0,
                // 0) reads src(0, 2), the stored bottom left, and (2, 0) reads src(0, 0).
                case 6:
                    row[x] = src(y, h - 1 - x);
                    break;
                case 7:
                    row[x] = src(w - 1 - y, h - 1 - x);
                    break;
                default:
                    row[x] = src(w - 1 - y, x);
                    break;  // 8
            }
        }
    }
    SDL_FreeSurface(s);
    return out;
}

// The stored size that, once oriented, fits the limits' box.
void FitStored(int w, int h, bool swapped, const PictureLimits& limits, int& fw, int& fh) {
    // The box describes the upright picture, so it is turned to match the stored one. With the
    // default limits a 4032 x 3024 photo with swapped sides gets boxW = 2560, boxH = 1440, a scale
    // of about 0.476 and a result of 1920 x 1440.
    int boxW = swapped ? limits.maxHeight : limits.maxWidth;
    int boxH = swapped ? limits.maxWidth : limits.maxHeight;
    double scale = std::min({1.0, double(boxW) / w, double(boxH) / h});
    fw = std::max(1, int(w * scale + 0.5));
    fh = std::max(1, int(h * scale + 0.5));
}

// Scales a 32-bit surface down to (w, h) with linear filtering; the input is consumed.
SDL_Surface* ScaleTo(SDL_Surface* s, int w, int h, std::string& error) {
    if (s->w == w && s->h == h) return s;
    // SDL_SoftStretchLinear wants 32-bit surfaces of the same format on both sides, so the output
    // takes the format of s.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
    if (!out || SDL_SoftStretchLinear(s, nullptr, out, nullptr) != 0) {
        error = std::string("cannot scale the picture: ") + SDL_GetError();
        if (out) SDL_FreeSurface(out);
        SDL_FreeSurface(s);
        return nullptr;
    }
    SDL_FreeSurface(s);
    return out;
}

// --- JPEG through libjpeg, for scaling while decoding, CMYK and orientation -----------------

struct JpegError {
    // Must stay the first member: libjpeg knows just this part, and OnJpegError casts its address
    // back to JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return. The message is formatted before the jump and
// is read in the setjmp branch of DecodeJpegInto.
void OnJpegError(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<JpegError*>(cinfo->err);
    cinfo->err->format_message(cinfo, e->message);
    std::longjmp(e->jump, 1);
}

void OnJpegMessage(j_common_ptr, int) {}  // warnings (a truncated file, ...) are not errors

// Carries input and results for DecodeJpegInto. The job lives in the caller's frame, so a surface
// set before a longjmp is still there to be freed.
struct JpegJob {
    const unsigned char* data;
    std::size_t size;
    PictureLimits limits;
    int orientation;
    SDL_Surface* surface = nullptr;  // freed by the caller after a failure
    std::string error;
};

// No object with a destructor lives in this function: a decoding error jumps out of it.
bool DecodeJpegInto(JpegJob& job) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.emit_message = OnJpegMessage;
    // Set before jpeg_create_decompress, since a libjpeg call from there on may jump back here.
    if (setjmp(err.jump)) {
        job.error = std::string("not a picture: ") + err.message;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kJpegMemory;
    jpeg_mem_src(&cinfo, job.data, static_cast<unsigned long>(job.size));
    jpeg_read_header(&cinfo, TRUE);

    const int w = int(cinfo.image_width), h = int(cinfo.image_height);
    int fw = 0, fh = 0;
    FitStored(w, h, job.orientation >= 5, job.limits, fw, fh);
    // DCT scaling by 1/2, 1/4 or 1/8 while it still leaves at least the fitted size.
    cinfo.scale_num = 1;
    cinfo.scale_denom = 1;
    for (unsigned denom : {8u, 4u, 2u}) {
        // Sizes round up as libjpeg's do. For 4032 x 3024 fitted to 1920 x 1440, 8 gives a width
        // of 504 and 4 gives 1008, both too narrow; 2 gives 2016 x 1512 and is taken, and ScaleTo
        // does the rest.
        if ((w + int(denom) - 1) / int(denom) >= fw && (h + int(denom) - 1) / int(denom) >= fh) {
            cinfo.scale_denom = denom;
            break;
        }
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // Grey and YCbCr come out as B, G, R, A bytes: ARGB8888 on a little-endian machine.
    cinfo.out_color_space =
        cmyk ? JCS_CMYK : (SDL_BYTEORDER == SDL_LIL_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB);
    jpeg_start_decompress(&cinfo);

    job.surface = SDL_CreateRGBSurfaceWithFormat(
        0, int(cinfo.output_width), int(cinfo.output_height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!job.surface) {
        job.error = std::string("cannot hold the picture: ") + SDL_GetError();
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Adobe's CMYK JPEGs store the inks inverted; others store them plainly.
    const bool inverted = cinfo.saw_Adobe_marker;
    while (cinfo.output_scanline < cinfo.output_height) {
        // Rows are decoded straight into the surface. CMYK also takes four bytes a pixel, so it
        // fits there and is converted in place.
        auto* row = static_cast<unsigned char*>(job.surface->pixels) +
                    std::size_t(cinfo.output_scanline) * job.surface->pitch;
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&cinfo, rows, 1);
        if (!cmyk) continue;
        auto* px = reinterpret_cast<std::uint32_t*>(row);
        for (unsigned x = 0; x < cinfo.output_width; ++x) {
            unsigned char* ink = row + x * 4;
            // All four inks are read first because px[x] overwrites the same four bytes.
            unsigned c = ink[0], m = ink[1], y = ink[2], k = ink[3];
            if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
            // By now 255 means no ink. Plain full cyan (255, 0, 0, 0) has become (0, 255, 255,
            // 255), which gives r = 0, g = 255, b = 255.
            std::uint32_t r = c * k / 255, g = m * k / 255, b = y * k / 255;
            px[x] = 0xff000000u | (r << 16) | (g << 8) | b;
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

SDL_Surface* DecodeJpeg(const unsigned char* data, std::size_t size, const PictureLimits& limits,
                        std::string& error) {
    JpegJob job{data, size, limits, JpegOrientation(data, size)};
    if (!DecodeJpegInto(job)) {
        if (job.surface) SDL_FreeSurface(job.surface);
        error = job.error;
        return nullptr;
    }
    int fw = 0, fh = 0;
    // Fitted again from the size libjpeg produced. Scaling comes before turning, so Orient has
    // fewer pixels to move.
    FitStored(job.surface->w, job.surface->h, job.orientation >= 5, limits, fw, fh);
    SDL_Surface* s = ScaleTo(job.surface, fw, fh, error);
    return s ? Orient(s, job.orientation) : nullptr;
}

// Whether every chunk of a PNG lies inside the bytes, up to its IEND. SDL_image's reader
// ignores short reads, so a chunk that runs past the end makes libpng read the same stale
// bytes again and again: a few hundred damaged bytes would hang the decode for ever.
bool PngChunksWhole(const unsigned char* data, std::size_t size) {
    if (size < 8) return false;
    std::size_t at = 8;  // past the signature
    // 12 is the length, type and CRC around a chunk's data. The check below keeps at from passing
    // size, so the subtraction cannot wrap.
    while (size - at >= 12) {
        const std::size_t length = std::size_t(data[at]) << 24 | std::size_t(data[at + 1]) << 16 |
                                   std::size_t(data[at + 2]) << 8 | std::size_t(data[at + 3]);
        if (length > size - at - 12) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return false;
}

// PNG and WebP through SDL_image, asked for the one format the header named.
SDL_Surface* DecodeOther(const unsigned char* data, std::size_t size, PictureFormat format,
                         const PictureLimits& limits, std::string& error) {
    if (format == PictureFormat::Png && !PngChunksWhole(data, size)) {
        error = "not a picture: a PNG cut short or with a chunk past its end";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    SDL_Surface* raw =
        rw ? IMG_LoadTyped_RW(rw, 1, format == PictureFormat::Png ? "PNG" : "WEBP") : nullptr;
    if (!raw) {
        error = std::string("not a picture: ") + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        error = std::string("cannot convert the picture: ") + SDL_GetError();
        return nullptr;
    }
    int fw = 0, fh = 0;
    // No swap here: the orientation is read for JPEG alone.
    FitStored(s->w, s->h, false, limits, fw, fh);
    return ScaleTo(s, fw, fh, error);
}

}  // namespace

bool ReadPictureHeader(const void* data, std::size_t size, PictureHeader& header,
                       std::string& error) {
    header = PictureHeader{};
    const auto* p = static_cast<const unsigned char*>(data);
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    bool known = false;
    if (p && size >= 24 && std::memcmp(p, kPng, 8) == 0 && std::memcmp(p + 12, "IHDR", 4) == 0) {
        header.format = PictureFormat::Png;
        std::uint32_t w = Big32(p + 16), h = Big32(p + 20);
        // Checked while still unsigned: 0x80000000 would turn negative as an int.
        known = w > 0 && h > 0 && w <= 0x7fffffff && h <= 0x7fffffff;
        header.width = known ? int(w) : 0;
        header.height = known ? int(h) : 0;
    } else if (p && size >= 4 && p[0] == 0xff && p[1] == 0xd8 && p[2] == 0xff) {
        header.format = PictureFormat::Jpeg;
        known = JpegSize(p, size, header.width, header.height);
    } else if (p && size >= 16 && std::memcmp(p, "RIFF", 4) == 0 &&
               std::memcmp(p + 8, "WEBP", 4) == 0) {
        header.format = PictureFormat::Webp;
        known = WebpSize(p, size, header.width, header.height);
    } else {
        error = size == 0 ? "no picture data" : "not a picture in a format the app reads";
        return false;
    }
    // A size that was found can still be zero, such as a JPEG frame header with a height of 0.
    if (!known || header.width <= 0 || header.height <= 0) {
        error = "not a picture: its size cannot be read";
        return false;
    }
    return true;
}

int JpegOrientation(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    if (!p || size < 4 || p[0] != 0xff || p[1] != 0xd8) return 1;
    std::size_t i = 2;
    while (i + 4 <= size && p[i] == 0xff) {
        unsigned char marker = p[i + 1];
        std::size_t length = (std::size_t(p[i + 2]) << 8) | p[i + 3];
        // The scan data or the end of the picture closes the search, and a length under 2 could
        // not even cover its own field.
        if (marker == 0xda || marker == 0xd9 || length < 2) break;
        // Other data, such as XMP, uses the same marker, so the Exif name is compared too. A
        // length of 34 leaves 34 - 8 = 26 bytes of TIFF data, from i + 10 up to i + 36, the end of
        // the segment.
        if (marker == 0xe1 && length >= 8 && i + 2 + length <= size &&
            std::memcmp(p + i + 4, "Exif\0\0", 6) == 0) {
            return TiffOrientation(p + i + 10, length - 8);
        }
        i += 2 + length;
    }
    return 1;
}

SDL_Surface* DecodePictureSurface(const void* data, std::size_t size, const PictureLimits& limits,
                                  std::string& error) {
    PictureHeader header;
    if (!ReadPictureHeader(data, size, header, error)) return nullptr;
    // SDL_RWFromConstMem takes its size as an int.
    if (size > std::size_t(SDL_MAX_SINT32)) {
        error = "the picture file is too large";
        return nullptr;
    }
    // The product is taken in 64 bits, as 50000 x 50000 would overflow an int. 8000 x 5000 is
    // exactly the default limit and passes; 8000 x 5001 is refused.
    if (std::int64_t(header.width) * header.height > limits.maxSourcePixels) {
        error = "the picture is too large (" + std::to_string(header.width) + " x " +
                std::to_string(header.height) + " pixels)";
        return nullptr;
    }
    const auto* p = static_cast<const unsigned char*>(data);
    SDL_Surface* s = header.format == PictureFormat::Jpeg
                         ? DecodeJpeg(p, size, limits, error)
                         : DecodeOther(p, size, header.format, limits, error);
    if (s && (s->w <= 0 || s->h <= 0)) {
        SDL_FreeSurface(s);
        error = "an empty picture";
        return nullptr;
    }
    return s;
}

}  // namespace rt

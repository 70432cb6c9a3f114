#pragma once
// Pictures from outside (photos, thumbnails, comic pages) decoded safely: only PNG, JPEG and
// WebP are accepted, the size is read from the header and checked before any pixel is
// decoded, large pictures are scaled down while decoding, JPEG photos are turned upright by
// their EXIF orientation and CMYK or grey JPEGs come out in the right colours. The result is
// an ARGB8888 surface.
#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace rt {

enum class PictureFormat { Unknown, Png, Jpeg, Webp };

struct PictureLimits {
    // The decoded picture fits in this box (upright, aspect kept): a texture is never much
    // larger than what it is drawn into. Twice the 720 x 1280 canvas by default.
    int maxWidth = 1440;
    int maxHeight = 2560;
    // Pictures with more pixels are refused before decoding.
    std::int64_t maxSourcePixels = 40'000'000;
};

struct PictureHeader {
    PictureFormat format = PictureFormat::Unknown;
    int width = 0;  // as stored, before the orientation is applied
    int height = 0;
};

// The format and stored size, from the first bytes; false with the reason otherwise.
bool ReadPictureHeader(const void* data, std::size_t size, PictureHeader& header,
                       std::string& error);

// The EXIF orientation (1 to 8) of a JPEG; 1 when it has none.
int JpegOrientation(const void* data, std::size_t size);

// The picture upright and within the limits, as ARGB8888; null with the reason in error.
SDL_Surface* DecodePictureSurface(const void* data, std::size_t size, const PictureLimits& limits,
                                  std::string& error);

}  // namespace rt

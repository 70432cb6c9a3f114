// Downloaded pictures: header, EXIF orientation and the bounded decode. The box is small so
// that each run stays quick; the source-pixel limit is the app's.
#include <SDL.h>

#include "runtime/render/PictureFile.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(picture) {
    rt::PictureHeader header;
    std::string error;
    (void)rt::ReadPictureHeader(input.data(), input.size(), header, error);
    (void)rt::JpegOrientation(input.data(), input.size());
    rt::PictureLimits limits;
    limits.maxWidth = 256;
    limits.maxHeight = 256;
    limits.maxSourcePixels = 4'000'000;
    if (SDL_Surface* surface =
            rt::DecodePictureSurface(input.data(), input.size(), limits, error)) {
        if (surface->w > limits.maxWidth || surface->h > limits.maxHeight) __builtin_trap();
        SDL_FreeSurface(surface);
    }
}

// The gallery library file: a photo per line with its full and thumbnail addresses.
#include "tests/fuzz/FuzzTarget.h"
#include "viewers/gallery/GalleryLibrary.h"

VYR_FUZZ_TARGET(gallery_library) {
    const GalleryLibrary library = ParseGalleryLibrary(std::string(input));
    if (library.links.size() != library.thumbs.size()) __builtin_trap();
}

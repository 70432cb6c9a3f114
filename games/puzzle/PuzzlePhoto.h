#pragma once
// The outcome of one two-step photo fetch: the picture and the bytes it came in, or why not.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/render/Texture.h"

struct PuzzlePhoto {
    bool done = false;
    bool ok = false;
    // The name could not be asked for at all: trying again cannot help.
    bool badName = false;
    std::string error;
    std::shared_ptr<rt::Texture> texture;
    std::vector<std::uint8_t> bytes;  // as downloaded (a JPEG), for saving to the gallery
};

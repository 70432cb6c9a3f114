#pragma once
// The outcome of one two-step photo fetch: the picture and the bytes it came in, or why not.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/render/Texture.h"
#include "runtime/routine/Routine.h"

struct PuzzlePhoto {
    bool done = false;
    bool ok = false;
    // The name could not be asked for at all: trying again cannot help.
    bool badName = false;
    std::string error;
    std::shared_ptr<rt::Texture> texture;
    std::vector<std::uint8_t> bytes;  // as downloaded (a JPEG), for saving to the gallery
};

// Asks for the download address of fileName in the content folder, GETs it and decodes it into
// out. Only a plain file name reaches the storage; a connection error and an answer that is no
// picture are failures that trying again may mend.
rt::Routine FetchContentPhoto(std::string folder, std::string fileName,
                              std::shared_ptr<PuzzlePhoto> out);

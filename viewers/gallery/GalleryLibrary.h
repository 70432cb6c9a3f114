#pragma once
// The gallery library: one photo per line, "full address_SPLIT_any text[img]thumbnail
// address[/img][/url]". Line order gives the photo ids (0 oldest); a malformed line is
// skipped, so it takes no id.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GalleryPhotoLinks {
    std::string full, thumb;
};

struct GalleryLibrary {
    std::vector<std::string> links;   // full-size address per photo id
    std::vector<std::string> thumbs;  // thumbnail address per photo id
    int Count() const { return int(links.size()); }
};

// The two addresses of one line, or nothing when it has no "_SPLIT_", no "[img]" after it, or
// an empty address.
std::optional<GalleryPhotoLinks> ParseGalleryLine(std::string_view line);
// Lines split at LF, CR or CRLF.
GalleryLibrary ParseGalleryLibrary(const std::string& text);

/*
 * Turns the library text into two parallel lists: each accepted line adds one entry to both, so
 * the same index means the same photo. ParseGalleryLine cuts a line at its markers, and
 * ParseGalleryLibrary drops the lines it rejects.
 */
#include "viewers/gallery/GalleryLibrary.h"

#include "core/MyUtilities.h"

namespace {
constexpr std::string_view kSplitLinks = "_SPLIT_";
constexpr std::string_view kSplitThumbs = "[img]";
constexpr std::string_view kCloseTags = "[/img][/url]";
}  // namespace

std::optional<GalleryPhotoLinks> ParseGalleryLine(std::string_view line) {
    // For example "a.jpg_SPLIT_x[img]t.jpg[/img][/url]" gives full "a.jpg" and thumb "t.jpg".
    size_t split = line.find(kSplitLinks);
    if (split == std::string_view::npos || split == 0) return std::nullopt;
    std::string_view rest = line.substr(split + kSplitLinks.size());
    // Only the text up to a second "_SPLIT_" belongs to the thumbnail part.
    rest = rest.substr(0, rest.find(kSplitLinks));
    size_t img = rest.find(kSplitThumbs);
    if (img == std::string_view::npos) return std::nullopt;
    std::string_view after = rest.substr(img + kSplitThumbs.size());
    std::string thumb(after.substr(0, after.find(kSplitThumbs)));
    // Each search starts again at the front, so a tag pair that forms when an erase joins its two
    // sides is removed too.
    for (size_t at = thumb.find(kCloseTags); at != std::string::npos; at = thumb.find(kCloseTags))
        thumb.erase(at, kCloseTags.size());
    if (thumb.empty()) return std::nullopt;
    return GalleryPhotoLinks{std::string(line.substr(0, split)), thumb};
}

GalleryLibrary ParseGalleryLibrary(const std::string& text) {
    GalleryLibrary library;
    for (const std::string& line : MyUtilities::ExtractStringArrayFromString(text))
        if (auto photo = ParseGalleryLine(line)) {
            library.links.push_back(std::move(photo->full));
            library.thumbs.push_back(std::move(photo->thumb));
        }
    return library;
}

#pragma once
// The desktop gallery: <pictures folder>/VYR/<name>.jpg, where the pictures folder is
// $XDG_PICTURES_DIR, else ~/Pictures (or the folder given for tests). An existing file is
// never replaced: the new one gets a counter ("name-2.jpg").
#include <string>

#include "runtime/platform/GalleryService.h"

namespace rt {

class DesktopGallery : public GalleryService {
  public:
    // An empty folder means the user's pictures folder from the environment.
    explicit DesktopGallery(std::string picturesFolder = {});

    void SaveSurface(const SDL_Surface* picture, const std::string& name, Completion done) override;
    void SaveTexture(const Texture& picture, const std::string& name, Completion done) override;
    void SaveEncoded(const std::vector<std::uint8_t>& bytes, const std::string& name,
                     Completion done) override;

    // The folder pictures go to; empty when neither the override, $XDG_PICTURES_DIR (if
    // absolute) nor $HOME gives one.
    std::string Folder() const;
    // A file name of letters, digits, '-', '_' and '.', never starting with a dot, without
    // "..", path separators or a JPEG extension of its own; ".jpg" is added by the save.
    static std::string SafeBaseName(const std::string& name);
    static std::string DefaultPicturesFolder(const char* xdgPicturesDir, const char* home);
    // Path of the last successful save (for the caller's log and for tests).
    const std::string& LastSaved() const { return lastSaved_; }

    static constexpr int kJpegQuality = 92;
    static constexpr const char* kSubfolder = "VYR";

  private:
    // Writes the JPEG produced by `write` (given a temporary path) under a free name.
    std::string Store(const std::string& name,
                      const std::function<std::string(const std::string& tmpPath)>& write);
    void Finish(std::string error, Completion done);

    std::string folder_;
    std::string lastSaved_;
};

}  // namespace rt

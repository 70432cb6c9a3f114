#pragma once
// Saves a picture into the device's photo gallery as JPEG. The completion receives an empty
// text on success, otherwise the reason; it runs on the main thread during a later frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace rt {

class Texture;

class GalleryService {
  public:
    using Completion = std::function<void(const std::string& error)>;
    virtual ~GalleryService() = default;
    virtual void SaveSurface(const SDL_Surface* picture, const std::string& name,
                             Completion done) = 0;
    // Reads the texture back from the engine's renderer.
    virtual void SaveTexture(const Texture& picture, const std::string& name, Completion done) = 0;
    // Encoded JPEG or PNG bytes (a JPEG is kept as it is, anything else is re-encoded).
    virtual void SaveEncoded(const std::vector<std::uint8_t>& bytes, const std::string& name,
                             Completion done) = 0;
};

}  // namespace rt

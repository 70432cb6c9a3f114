#pragma once
// Pictures from bytes (downloaded JPEG or PNG) into textures. Decode() hands the decoding to
// a worker thread and makes the texture on the main thread in EndFrame, a few megapixels a
// frame at most, so that large photos never stall a frame; DecodeNow() does it all at once.
// Without a renderer (headless, not rasterising) textures carry their size and draw nothing.
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/System.h"

namespace rt {

class DecodeWorker;
class Engine;
class PictureTask;
class Texture;

class PictureDecoder : public System {
  public:
    // Pixels turned into textures per frame, beyond the first picture of the frame.
    static constexpr long kPixelsPerFrame = 4'000'000;

    // The decoder of the engine, created and registered on first use.
    static PictureDecoder& Of(Engine& engine);
    // On the current engine.
    static std::shared_ptr<PictureTask> Decode(std::vector<unsigned char> bytes,
                                               std::string name = {});
    // Decodes on the calling (main) thread; null with the reason in error when it does not
    // decode.
    static std::shared_ptr<Texture> DecodeNow(const void* data, size_t size,
                                              std::string* error = nullptr);

    explicit PictureDecoder(Engine& engine);
    ~PictureDecoder() override;

    std::shared_ptr<PictureTask> Start(std::vector<unsigned char> bytes, std::string name);
    size_t InFlight() const { return inFlight_.size(); }
    void EndFrame(float dt) override;

  private:
    Engine& engine_;
    std::unique_ptr<DecodeWorker> worker_;
    std::vector<std::shared_ptr<PictureTask>> inFlight_;
};

}  // namespace rt

#include "app/AppNet.h"

#include "core/AutoLoadPhoto.h"
#include "runtime/core/Engine.h"
#include "runtime/net/CloudStorage.h"
#include "runtime/net/Completions.h"
#include "runtime/net/HttpClient.h"

namespace {
AppNet* current = nullptr;
}

AppNet::AppNet(rt::Engine& engine, const std::string& contentRoot)
    : http_(std::make_unique<rt::HttpClient>()),
      storage_(std::make_unique<rt::CloudStorage>(*http_, contentRoot)) {
    rt::Engine* e = &engine;
    rt::net::SetGenerationSource([e] { return e->SceneGeneration(); });
    // Harmless if something else pumps too: each completion is delivered once.
    engine.AddFrameHook([] { rt::net::PumpCompletions(); });
    AutoLoadPhoto::UseClient(http_.get());
    current = this;
}

AppNet::~AppNet() {
    if (current == this) current = nullptr;
    AutoLoadPhoto::UseClient(nullptr);
    rt::net::SetGenerationSource(nullptr);
}

AppNet* AppNet::Get() {
    return current;
}

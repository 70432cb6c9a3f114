#include "app/AppNet.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/ui/AppWidgets.h"
#include "core/AppServices.h"
#include "core/AutoLoadPhoto.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/net/CloudStorage.h"
#include "runtime/net/Completions.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/RestTreeDatabase.h"
#include "runtime/net/SqliteTreeDatabase.h"
#include "runtime/storage/DataFolder.h"
#include "runtime/storage/Settings.h"

namespace {
AppNet* current = nullptr;

std::string Setting(const char* key) {
    return App().settings ? App().settings->Get(key) : std::string();
}

// The values the content maintainers publish (content versions), as a tree of top-level
// nodes whose children are merged into the local database.
void WriteSeed(rt::TreeDatabase& db) {
    std::string path = LocalContentPath("database_seed.json");
    if (path.empty()) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json seed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!seed.is_object()) {
        rt::LogWarning("database_seed.json is not a JSON object; not used");
        return;
    }
    rt::NetOptions keep;
    keep.keepAcrossScenes = true;
    for (auto& [key, children] : seed.items())
        if (children.is_object()) db.UpdateChildren(key, children, keep);
}
}  // namespace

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

rt::TreeDatabase& AppNet::Database() {
    if (database_) return *database_;
    std::string url = Setting("database.url");
    if (!url.empty()) {
        database_ = std::make_unique<rt::RestTreeDatabase>(
            *http_,
            rt::RestTreeDatabase::Settings{.root = url, .authToken = Setting("database.token")});
        return *database_;
    }
    std::string file = App().data ? App().data->Root() + "/treedb.sqlite" : ":memory:";
    auto local = std::make_unique<rt::SqliteTreeDatabase>(file);
    if (!local->IsOpen()) rt::LogWarning("tree database: " + local->OpenError());
    WriteSeed(*local);
    database_ = std::move(local);
    return *database_;
}

void AppNet::UseDatabase(std::unique_ptr<rt::TreeDatabase> db) {
    database_ = std::move(db);
}

#pragma once
// The whole app with a loopback content bucket that answers with one fault at a time and short
// time limits (a stalled transfer gives up after a second, any transfer after three), for tests
// in which every download must end in its retry dialog or failure indicator and recover once
// the server answers properly again.
#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppNet.h"
#include "runtime/net/SqliteTreeDatabase.h"
#include "tests/reliability/FaultServer.h"
#include "tests/viewers/ViewerFixture.h"

namespace reliabtest {

class NetworkFaults : public viewertest::ViewerTest {
  protected:
    void SetUp() override {
        ViewerTest::SetUp();
        settings.Override("net.stall", "1");
        settings.Override("net.timeout", "3");
        server = std::make_unique<FaultServer>(content);
        // The app with the server as its bucket (on a drawing engine when photos must become
        // textures).
        net.reset();
        engine.reset();
        MakeEngine(draws);
        AttachToEngine();
        RegisterAppScenes(*engine, -1);
        RegisterEmptyScene();
        App().contentRoot = server->Url();
        net = std::make_unique<AppNet>(*engine, server->Url());
        auto db = std::make_unique<rt::SqliteTreeDatabase>(dir / "tree.sqlite");
        database = db.get();
        net->UseDatabase(std::move(db));
    }
    void TearDown() override {
        net.reset();
        server.reset();
        ViewerTest::TearDown();
    }
    // Frames until pred holds, by the wall clock: the faults take real seconds.
    template <class Pred>
    bool WaitUntil(Pred pred, double seconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // The shared connection-error alert with its two buttons.
    bool RetryDialogOpen() {
        const auto* open = alerts->Open();
        return open && open->title == T("Common/ConnectionErrorTitle") &&
               open->buttons == std::vector<std::string>{T("Common/TryAgain"), T("Common/Quit")};
    }
    void Seed(const std::string& path, nlohmann::json children) {
        auto t = database->UpdateChildren(path, std::move(children));
        ASSERT_TRUE(WaitUntil([&] { return t.IsCompleted(); }));
        ASSERT_TRUE(t.IsSucceeded()) << t.Error();
    }

    std::unique_ptr<FaultServer> server;
    rt::SqliteTreeDatabase* database = nullptr;
    bool draws = false;
};

// The same on an engine that draws, so that downloaded photos become textures.
class NetworkFaultsOfPhotos : public NetworkFaults {
  protected:
    NetworkFaultsOfPhotos() { draws = true; }
};

}  // namespace reliabtest

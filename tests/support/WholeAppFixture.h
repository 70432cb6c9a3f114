#pragma once
// The shared app test fixture with the app's own process-wide state on top: the settings it
// registers, the state of a first launch, and the node references and completions that main
// attaches to its engine. For the test binaries that link the app.
#include "app/AppExtensions.h"
#include "app/AppScenes.h"
#include "app/NodeRef.h"
#include "app/init/InitManager.h"
#include "core/MyVari.h"
#include "main/SceneRegistry.h"
#include "runtime/platform/CompletionQueue.h"
#include "tests/support/AppTestFixture.h"

class WholeAppFixture : public AppTestFixture {
  protected:
    void TearDown() override {
        AppTestFixture::TearDown();
        AppExtensions::Get() = AppExtensions{};
    }

    // The app's settings, and fresh app services with the test's stores and those settings.
    void ServeStoresAndSettings() {
        RegisterAppSettings(settings);
        ServeStores();
        App().settings = &settings;
    }
    // A clock that stands still at 2025-03-14 12:00 and the app's state before its first scene.
    void StartAsFirstLaunch() {
        FixClock(MyDateTime::FromLocal(2025, 3, 14, 12, 0, 0, 0));
        MyVari::_CreatedGlobalObjects = false;
        MyVari::_PlayingGameType = 0;
        MyVari::_PlayingGameID = 0;
        InitManager::_LangForThisRun = -1;
        AppExtensions::Get() = AppExtensions{};
    }
    // What main attaches to its engine before the first scene.
    void AttachToEngine() {
        NodeRef::Attach(*engine);
        rt::CompletionQueue::Attach();
    }
};

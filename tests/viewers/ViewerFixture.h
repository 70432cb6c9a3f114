#pragma once
// The whole app on a headless engine with a content bucket of the test's own (see the puzzle
// fixture: stores, English terms, a clock that stands still, recording alerts, adverts and
// gallery), plus opening a viewer scene the way the home menu does.
#include <string>

#include "tests/games/puzzle/PuzzleFixture.h"

namespace viewertest {

class ViewerTest : public puzzletest::PuzzleTest {
  protected:
    // Opens the home menu (it makes the overlay), then the scene.
    void OpenScene(const std::string& scene) {
        engine->LoadSceneNow("Home");
        Frames(4);
        engine->LoadSceneNow(scene);
        Frames(2);
    }
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string Url(const std::string& relative) const {
        return "file://" + content + "/" + relative;
    }
};

}  // namespace viewertest

#pragma once
// The two-player photo games on the whole app (network on a content root of the test's own):
// opens a multi game from the home menu, writes the photos its level list names, and makes
// both players ready.
#include <string>

#include "core/MyVari.h"
#include "games/multi/MultiGame.h"
#include "tests/games/puzzle/PuzzleFixture.h"

namespace multitest {

class MultiPhotoTest : public puzzletest::PuzzleTest {
  protected:
    void OpenMulti(int id) {
        engine->LoadSceneNow("Home");
        Frames(4);
        MyVari::_PlayingGameType = 3;
        MyVari::_PlayingGameID = id;
        engine->LoadSceneNow(MyVari::MiniGameSceneByID(3, id));
        Frames(3);
    }
    // A small JPEG for each photo name, in the content folder.
    template <class Names>
    void WritePhotos(const std::string& folder, const Names& names) {
        for (const std::string& n : names) WritePhoto(folder + "/" + n + ".jpg", 64, 36);
    }
    void BothReady(MultiGame& game) {
        game.ClickPreReady(0);
        game.ClickPreReady(1);
    }
    static rt::Vec2 Center(const rt::Node& n) {
        rt::Vec2 c[4];
        n.WorldCorners(c);
        return (c[0] + c[2]) * 0.5f;
    }
    // One pointer on each node in the same frame (down, then up in the next), the way two
    // players tap at once.
    void TapBoth(const rt::Node& a, const rt::Node& b) {
        rt::Input& in = engine->GetInput();
        for (auto phase : {rt::PointerPhase::Down, rt::PointerPhase::Up}) {
            in.Push(1, phase, engine->CanvasToPixel(Center(a)));
            in.Push(2, phase, engine->CanvasToPixel(Center(b)));
            Frames(1);
        }
    }
};

}  // namespace multitest

// Every scene's texts in every language at the reference canvas: each label's text fits its
// rect (best fit may shrink it, never below a readable floor) and no two labels' drawn texts
// run into each other.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/GameInfo.h"
#include "core/MyConstant.h"
#include "runtime/render/TextRenderer.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/Text.h"
#include "tests/app/AppFixture.h"

namespace {

// Canvas units; 720 wide is about 450 px on a phone, so this is about 9 px.
constexpr float kReadableFloor = 15;
// Glyph edges and rounding: a label may touch its rect's border, not cross it.
constexpr float kSlack = 2;
// Text closer than this to the screen's edge looks cut off.
constexpr float kEdge = 6;

struct DrawnText {
    const rt::Text* text;
    rt::Rect box;  // canvas space
    size_t root;   // the overlay's opaque panels cover the scene: only texts of one root meet
};

std::string PathOf(const rt::Node& node) {
    std::string path = node.Name();
    for (const rt::Node* p = node.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

bool IsAncestor(const rt::Node& a, const rt::Node& b) {
    for (const rt::Node* p = b.Parent(); p; p = p->Parent())
        if (p == &a) return true;
    return false;
}

// Size of the laid-out text in the label's own units.
rt::Vec2 Measured(const rt::Text& t) {
    rt::TextParams p;
    p.text = t.GetText();
    p.rich = t.rich;
    p.bold = t.bold;
    p.italic = t.italic;
    p.lineSpacing = t.lineSpacing;
    p.pixelSize = t.ResolvedFontSize();
    p.maxWidth = t.wrap ? t.node().Size().x : 0;
    return rt::TextRenderer::Measure(p);
}

// Where the text is drawn inside its rect, in canvas space.
rt::Rect DrawnBox(const rt::Text& t, rt::Vec2 m) {
    rt::Vec2 c[4];
    t.node().WorldCorners(c);
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    const rt::Vec2 size = t.node().Size();
    const float scale = size.x > 0 ? (x1 - x0) / size.x : 1;
    const float w = std::min(m.x * scale, x1 - x0), h = std::min(m.y * scale, y1 - y0);
    const int a = int(t.alignment);
    const int column = a % 3, row = a / 3;  // upper, middle, lower
    const float x = column == 0 ? x0 : column == 1 ? (x0 + x1 - w) / 2 : x1 - w;
    const float y = row == 0 ? y1 - h : row == 1 ? (y0 + y1 - h) / 2 : y0;
    return {x, y, w, h};
}

// The canvas rect of a node.
rt::Rect WorldRect(const rt::Node& n) {
    rt::Vec2 c[4];
    n.WorldCorners(c);
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A text a mask (a scroll list's viewport) hides wholly or in part is clipped there, as it is
// drawn: only the part inside every mask above it is checked against the screen's edge.
bool ClippedByAMask(const rt::Text& t, const rt::Rect& box) {
    for (const rt::Node* p = t.node().Parent(); p; p = p->Parent()) {
        if (!p->Get<rt::Mask>()) continue;
        const rt::Rect m = WorldRect(*p);
        if (box.x < m.x || box.y < m.y || box.x + box.w > m.x + m.w || box.y + box.h > m.y + m.h)
            return true;
    }
    return false;
}

// The scene and the overlay above it, which holds the dialogs and the game-over panel.
std::vector<std::string> TextProblems(const std::vector<const rt::Node*>& roots, rt::Vec2 canvas,
                                      int* checked) {
    std::vector<const rt::Text*> texts;
    std::vector<size_t> rootOf;
    for (size_t r = 0; r < roots.size(); ++r) {
        roots[r]->GetInChildren(texts, false);
        rootOf.resize(texts.size(), r);
    }
    std::vector<std::string> problems;
    std::vector<DrawnText> drawn;
    for (size_t k = 0; k < texts.size(); ++k) {
        const rt::Text* t = texts[k];
        if (!t->ActiveAndEnabled() || t->GetText().empty() || t->color.a < 0.05f) continue;
        if (t->visibleCharacters == 0) continue;
        const rt::Vec2 size = t->node().Size();
        const rt::Vec2 m = Measured(*t);
        const std::string where = PathOf(t->node()) + " \"" + t->GetText() + "\"";
        if (m.x > size.x + kSlack || m.y > size.y + kSlack)
            problems.push_back(where + " needs " + std::to_string(int(m.x)) + "x" +
                               std::to_string(int(m.y)) + " in " + std::to_string(int(size.x)) +
                               "x" + std::to_string(int(size.y)));
        if (t->bestFit && t->ResolvedFontSize() < kReadableFloor)
            problems.push_back(where + " shrinks to " + std::to_string(t->ResolvedFontSize()));
        const rt::Rect box = DrawnBox(*t, m);
        if (ClippedByAMask(*t, box)) continue;
        if (box.x < kEdge || box.y < kEdge || box.x + box.w > canvas.x - kEdge ||
            box.y + box.h > canvas.y - kEdge)
            problems.push_back(where + " touches the edge of the screen");
        drawn.push_back({t, box, rootOf[k]});
        ++*checked;
        if (getenv("TEXTFIT_VERBOSE")) printf("  %s\n", where.c_str());
    }
    for (size_t i = 0; i < drawn.size(); ++i) {
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            const rt::Node &a = drawn[i].text->node(), &b = drawn[j].text->node();
            if (drawn[i].root != drawn[j].root || IsAncestor(a, b) || IsAncestor(b, a)) continue;
            rt::Rect ra = drawn[i].box, rb = drawn[j].box;
            // Shrink by the slack so that touching boxes do not count.
            ra = {ra.x + kSlack, ra.y + kSlack, ra.w - 2 * kSlack, ra.h - 2 * kSlack};
            if (ra.w > 0 && ra.h > 0 && ra.Overlaps(rb))
                problems.push_back(PathOf(a) + " \"" + drawn[i].text->GetText() + "\" overlaps " +
                                   PathOf(b) + " \"" + drawn[j].text->GetText() + "\"");
        }
    }
    return problems;
}

class TextFitTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        rt::Localization::Global().LoadFolder(App().tablesDir + "/lang");
    }
    void UseLanguage(int id) {
        rt::Localization::Global().SetLanguage(MyConstant::_LANG_Names[size_t(id)]);
    }
    void Open(const std::string& scene) {
        engine->LoadSceneNow(scene);
        Frames(30);
        // A scene that opens with songs decoded on the worker shows its texts once they are
        // ready; the worker may still be busy with an earlier test's songs.
        for (int i = 0; i < 300 && VisibleTexts() == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Frames(1);
        }
    }
    int VisibleTexts() {
        int checked = 0;
        TextProblems({&Root(), &engine->PersistentRoot()}, engine->CanvasSize(), &checked);
        return checked;
    }
    void ExpectFits(const std::string& what) {
        int checked = 0;
        for (const std::string& p :
             TextProblems({&Root(), &engine->PersistentRoot()}, engine->CanvasSize(), &checked))
            ADD_FAILURE() << what << ": " << p;
        EXPECT_GT(checked, 0) << what << " shows no text";
        if (getenv("TEXTFIT_VERBOSE")) printf("%s: %d texts\n", what.c_str(), checked);
    }
    template <class Body>
    void InEveryLanguage(Body body) {
        for (int lang = 0; lang < int(MyConstant::_LANG_Names.size()); ++lang) {
            UseLanguage(lang);
            body(std::string(MyConstant::_LANG_Names[size_t(lang)]));
        }
    }
};

TEST_F(TextFitTest, HomeEveryTab) {
    InEveryLanguage([&](const std::string& lang) {
        Open("Home");
        for (int tab = 0; tab < 6; ++tab) {
            if (tab > 0) Press("ShowTheFeatureMenu" + std::to_string(tab));
            Frames(20);
            ExpectFits(lang + " Home tab " + std::to_string(tab));
        }
    });
}

TEST_F(TextFitTest, EveryGamesFirstScreen) {
    InEveryLanguage([&](const std::string& lang) {
        for (const GameInfo& game : game_catalogue::Rows()) {
            if (game.type == GameType::Challenge) continue;
            Open(game.scene);
            ExpectFits(lang + " " + game.scene);
        }
    });
}

TEST_F(TextFitTest, FanZonePages) {
    InEveryLanguage([&](const std::string& lang) {
        for (const char* scene : {"FanMembers", "FanSongs"}) {
            Open(scene);
            ExpectFits(lang + " " + scene);
        }
    });
}

TEST_F(TextFitTest, FirstLaunchAndEntryQuiz) {
    InEveryLanguage([&](const std::string& lang) {
        Open("_INIT");
        ExpectFits(lang + " _INIT");
        Open("Unlock-Era");
        ExpectFits(lang + " Unlock-Era");
    });
}

}  // namespace

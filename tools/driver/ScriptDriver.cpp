/*
 * Turns a text script into pushed input, direct button clicks, engine calls and checks, and
 * reports each step on the output stream. RunFile loads the text for RunText, which hands each
 * trimmed line to Execute and stops at the first failure. Commands that push input, click or load
 * a scene also run Frames, so the checks on later lines see the outcome; the checks themselves
 * advance nothing. Button and text commands rely on the static helpers, which walk the node tree
 * and skip what is inactive or faded out.
 */
#include "tools/driver/ScriptDriver.h"

#include <SDL_keyboard.h>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "runtime/core/AsyncWork.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/input/Input.h"
#include "runtime/render/TextRenderer.h"
#include "runtime/storage/PrefStore.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Text.h"

namespace rt {

// A step that is not above zero falls back to 1/90 of a second, which keeps the divisions by step_
// in Execute valid. The engine and the stream are held by reference and must outlive the driver.
// prefs may be null: the preference commands then fail with a reason.
ScriptDriver::ScriptDriver(Engine& engine, PrefStore* prefs, float step, std::ostream& out)
    : engine_(engine), prefs_(prefs), step_(step > 0 ? step : 1.0f / 90), out_(out) {}

int ScriptDriver::RunFile(const std::string& path) {
    std::ifstream f(path);
    if (!f) {
        out_ << "FAIL cannot read script " << path << "\n";
        return 2;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return RunText(ss.str());
}

int ScriptDriver::RunText(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // getline splits at the newline only, so a script with CRLF endings would otherwise carry
        // the '\r' into the last argument, and Rest trims only spaces and tabs.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        line = line.substr(start);
        std::string reason;
        if (!Execute(line, &reason)) {
            out_ << "FAIL " << line << ": " << reason << std::endl;
            // The start of the reason picks the exit code: "script error: tap X Y" gives 2, "scene
            // is 'Menu'" gives 1. Commands added from outside follow the same convention.
            return reason.rfind("script error", 0) == 0 ? 2 : 1;
        }
        out_ << "ok   " << line << std::endl;
    }
    return 0;
}

// Time advances by the fixed step_ however long a frame really takes. With n at 0 nothing runs, so
// "wait 0" passes without a frame.
void ScriptDriver::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine_.Step(step_);
        // Background work started in this frame (a download, a decode) ends before the next,
        // so a script sees the same frames on a busy machine as on an idle one.
        async::WaitIdle(kSettleSeconds);
    }
}

namespace {
// Takes what is left of the line as one argument, inner spaces included, or an empty string when
// nothing is left. One pair of outer quotes is removed after trimming, so quotes are the way to
// keep blanks at the ends of a label.
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in >> std::ws, rest);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
    // The size test keeps a lone quote mark, which is both front and back, from being treated as a
    // pair.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
    return rest;
}

// Fades multiply up the parent chain: a group at 0.5 inside another at 0.5 gives 0.25. A label's
// own colour alpha is not part of it.
float EffectiveAlpha(const Node& n) {
    float a = 1;
    for (const Node* p = &n; p; p = p->Parent())
        if (auto* g = p->Get<FadeGroup>()) a *= g->alpha;
    return a;
}

std::string PlainText(const Text& t) {
    std::string s;
    for (auto& r : TextRenderer::Parse(t.GetText(), t.rich)) s += r.text;
    return s;
}

// Depth-first search for the first non-empty label. A node with its own Text answers with that,
// even when it is empty, and its children are not searched.
std::string TextOf(const Node& n) {
    if (auto* t = n.Get<Text>()) return PlainText(*t);
    for (auto& c : n.Children())
        if (c->ActiveSelf())
            if (auto s = TextOf(*c); !s.empty()) return s;
    return {};
}
}  // namespace

std::vector<std::string> ScriptDriver::VisibleTexts(Engine& e) {
    std::vector<std::string> out;
    e.ForEachNode(
        [&](Node& n) {
            auto* t = n.Get<Text>();
            // The label's own alpha and the fade of its ancestors are tested separately, each
            // against 0.01.
            if (!t || !t->ActiveAndEnabled() || t->color.a <= 0.01f) return;
            if (EffectiveAlpha(n) <= 0.01f) return;
            std::string s = PlainText(*t);
            if (!s.empty()) out.push_back(s);
        },
        true);
    return out;
}

Button* ScriptDriver::FindButton(Engine& e, const std::string& label) {
    Button* found = nullptr;
    // Later in the walk means drawn later, that is, on top.
    e.ForEachNode(
        [&](Node& n) {
            auto* b = n.Get<Button>();
            if (!b || !b->ActiveAndEnabled() || !b->IsInteractable()) return;
            if (EffectiveAlpha(n) <= 0.01f) return;
            // The whole name or the whole label must match, unlike the substring match of
            // expect-text. Each later match replaces the earlier one, so the last in the walk
            // wins.
            if (n.Name() == label || TextOf(n) == label) found = b;
        },
        true);
    return found;
}

std::string ScriptDriver::DumpTree(Engine& e) {
    std::ostringstream os;
    std::function<void(Node&, int)> walk = [&](Node& n, int depth) {
        // Returning here drops the whole subtree, so active children of an inactive node are not
        // printed either.
        if (!n.ActiveSelf() || n.IsDestroyed()) return;
        os << std::string(depth * 2, ' ') << (n.Name().empty() ? "(scene)" : n.Name());
        if (n.IsUI()) {
            Vec2 c[4];
            n.WorldCorners(c);
            // Prints one corner and the size taken from the opposite one: corners (10,20) and
            // (110,60) give [10,20 100x40]. Precision stays set on the stream, so both branches
            // set their own.
            os << std::fixed << std::setprecision(0) << " [" << c[0].x << "," << c[0].y << " "
               << (c[2].x - c[0].x) << "x" << (c[2].y - c[0].y) << "]";
        } else {
            Vec2 p = n.Position();
            os << std::fixed << std::setprecision(2) << " (" << p.x << "," << p.y << ")";
        }
        if (auto* t = n.Get<Text>()) os << " \"" << PlainText(*t) << "\"";
        os << "\n";
        for (auto& c : n.Children()) walk(*c, depth + 1);
    };
    walk(e.SceneRoot(), 0);
    walk(e.PersistentRoot(), 0);
    return os.str();
}

// The first word selects the command. Built-in names are tested before those in commands_, so an
// added command cannot replace one. reason must not be null, as failures write through it. Blank
// and comment lines are filtered in RunText, not here.
bool ScriptDriver::Execute(const std::string& line, std::string* reason) {
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    auto fail = [&](const std::string& r) {
        *reason = r;
        return false;
    };
    auto toPixel = [&](float x, float y) { return engine_.CanvasToPixel({x, y}); };
    Input& input = engine_.GetInput();

    if (cmd == "wait") {
        float s = -1;
        if (!(in >> s) || s < 0) return fail("script error: wait SECONDS");
        // Rounds to the nearest whole frame: at a step of 1/90, "wait 0.5" runs 45 frames and
        // "wait 0.004" runs none.
        Frames(int(std::lround(s / step_)));
        return true;
    }
    if (cmd == "frames") {
        int n = -1;
        if (!(in >> n) || n < 0) return fail("script error: frames N");
        Frames(n);
        return true;
    }
    if (cmd == "tap") {
        float x, y;
        if (!(in >> x >> y)) return fail("script error: tap X Y");
        input.Push(pointerId_, PointerPhase::Down, toPixel(x, y));
        // The frame between Down and Up lets the engine process the press before the release
        // arrives.
        Frames(1);
        input.Push(pointerId_, PointerPhase::Up, toPixel(x, y));
        Frames(1);
        return true;
    }
    if (cmd == "drag") {
        float x1, y1, x2, y2, secs = 0.3f;
        if (!(in >> x1 >> y1 >> x2 >> y2)) return fail("script error: drag X1 Y1 X2 Y2 [SECONDS]");
        in >> secs;
        // Without SECONDS the extraction leaves 0.3 in place, which is 27 moves at a step of 1/90,
        // plus one frame each for Down and Up. At least two moves are made, so even a very short
        // drag passes through a point between its ends.
        int n = std::max(2, int(std::lround(secs / step_)));
        input.Push(pointerId_, PointerPhase::Down, toPixel(x1, y1));
        Frames(1);
        for (int i = 1; i <= n; ++i) {
            float t = float(i) / float(n);
            input.Push(pointerId_, PointerPhase::Move, toPixel(Lerp(x1, x2, t), Lerp(y1, y2, t)));
            Frames(1);
        }
        input.Push(pointerId_, PointerPhase::Up, toPixel(x2, y2));
        Frames(1);
        return true;
    }
    if (cmd == "key") {
        std::string name = Rest(in);
        SDL_Keycode key = name == "back" ? SDLK_AC_BACK : SDL_GetKeyFromName(name.c_str());
        if (name.empty() || key == SDLK_UNKNOWN)
            return fail("script error: key NAME (escape, back, ...)");
        input.PushKey(int(key));
        Frames(1);
        return true;
    }
    if (cmd == "press") {
        std::string label = Rest(in);
        if (label.empty()) return fail("script error: press LABEL");
        Button* b = FindButton(engine_, label);
        if (!b) return fail("no interactable button named or showing '" + label + "'");
        // Clicks the button directly, without pointer input, so its place on the canvas does not
        // matter.
        b->Click();
        Frames(1);
        return true;
    }
    if (cmd == "press-one-of") {
        // Labels apart by " | ": exactly one of them must be on a button now. A script answers
        // a question shown in a random order this way, with the right answers of all of them.
        std::string rest = Rest(in), shown;
        Button* pick = nullptr;
        size_t labels = 0;
        for (size_t from = 0; from <= rest.size();) {
            // For "A | B" the first pass takes "A" and moves from to 4; the second finds no bar,
            // takes "B" and sets from past the end, which ends the loop.
            size_t bar = rest.find(" | ", from);
            std::string label = rest.substr(from, bar == std::string::npos ? bar : bar - from);
            from = bar == std::string::npos ? rest.size() + 1 : bar + 3;
            if (label.empty()) continue;
            ++labels;
            Button* b = FindButton(engine_, label);
            // Two labels can lead to the same button, one by its name and one by its text; that
            // counts as a single match.
            if (!b || b == pick) continue;
            if (pick) return fail("both '" + shown + "' and '" + label + "' are shown");
            pick = b;
            shown = label;
        }
        if (labels == 0) return fail("script error: press-one-of LABEL | LABEL ...");
        if (!pick) return fail("none of '" + rest + "' is on an interactable button");
        pick->Click();
        Frames(1);
        return true;
    }
    if (cmd == "load-scene") {
        std::string name = Rest(in);
        if (!engine_.HasScene(name)) return fail("no scene named '" + name + "'");
        engine_.LoadScene(name);
        Frames(1);
        return true;
    }
    if (cmd == "seed") {
        // The global generator from here on, so that what a script plays does not depend on
        // how many draws the scenes before it made.
        long long n = -1;
        // Read as signed so that a negative number is refused instead of wrapping to a huge seed.
        if (!(in >> n) || n < 0) return fail("script error: seed N");
        Random::Global().Seed(static_cast<std::uint64_t>(n));
        return true;
    }
    if (cmd == "set-pref") {
        std::string type, key;
        in >> type >> key;
        std::string value = Rest(in);
        if (!prefs_) return fail("no preference store");
        bool ok = false;
        try {
            if (type == "int")
                ok = prefs_->SetInt(key, std::stoi(value));
            else if (type == "float")
                ok = prefs_->SetFloat(key, std::stof(value));
            else if (type == "string")
                ok = prefs_->SetString(key, value);
            else
                return fail("script error: set-pref int|float|string KEY VALUE");
        } catch (const std::exception&) {
            return fail("script error: bad value '" + value + "'");
        }
        // Save runs only after the store has accepted the value, and the step passes only if both
        // succeed.
        if (!ok || !prefs_->Save()) return fail("the store refused the write");
        return true;
    }
    if (cmd == "expect-scene") {
        std::string name = Rest(in);
        if (engine_.ActiveSceneName() != name)
            return fail("scene is '" + engine_.ActiveSceneName() + "'");
        return true;
    }
    if (cmd == "expect-text") {
        std::string text = Rest(in);
        auto texts = VisibleTexts(engine_);
        for (auto& t : texts)
            if (t.find(text) != std::string::npos) return true;
        std::string seen;
        for (size_t i = 0; i < texts.size() && i < 12; ++i) seen += (i ? " | " : "") + texts[i];
        return fail("no visible label shows '" + text + "' (seen: " + seen + ")");
    }
    if (cmd == "expect-active" || cmd == "expect-hidden") {
        std::string name = Rest(in);
        bool active = engine_.FindActiveNode(name) != nullptr;
        if (cmd == "expect-active" && !active)
            return fail(engine_.FindNode(name) ? "'" + name + "' is hidden"
                                               : "no node named '" + name + "'");
        // A node that does not exist also counts as hidden, so a misspelt name passes here.
        if (cmd == "expect-hidden" && active) return fail("'" + name + "' is active");
        return true;
    }
    if (cmd == "expect-pref") {
        std::string key;
        in >> key;
        std::string want = Rest(in);
        if (!prefs_) return fail("no preference store");
        if (!prefs_->HasKey(key)) return fail("no key '" + key + "'");
        for (auto& [k, v] : prefs_->Dump()) {
            if (k != key) continue;
            // Drops the type before the first colon, so later colons stay in the value. Without a
            // colon, npos + 1 wraps to 0 and the whole string is kept.
            std::string val = v.substr(v.find(':') + 1);
            if (val == want) return true;
            if (v.rfind("float:", 0) == 0) {
                try {
                    // Lets floats match when their spelling differs: "0.50" matches a stored
                    // "float:0.5". A wanted value that is not a number throws, and the step then
                    // fails with the mismatch message below.
                    if (std::fabs(std::stod(val) - std::stod(want)) < 1e-4) return true;
                } catch (const std::exception&) {
                }
            }
            return fail("'" + key + "' is " + v);
        }
        return fail("no key '" + key + "'");
    }
    if (cmd == "screenshot") {
        std::string file = Rest(in);
        if (file.empty()) return fail("script error: screenshot FILE");
        if (!engine_.Screenshot(file)) return fail("could not write " + file);
        return true;
    }
    if (cmd == "dump-prefs") {
        if (!prefs_) return fail("no preference store");
        for (auto& [k, v] : prefs_->Dump()) out_ << "pref " << k << " = " << v << "\n";
        return true;
    }
    if (cmd == "dump-tree") {
        out_ << DumpTree(engine_);
        return true;
    }
    if (auto it = commands_.find(cmd); it != commands_.end()) {
        std::string args;
        // Added commands get their arguments raw: unlike Rest, this keeps trailing blanks and
        // quotes.
        std::getline(in >> std::ws, args);
        return it->second(args, reason);
    }
    return fail("script error: unknown command '" + cmd + "'");
}

}  // namespace rt

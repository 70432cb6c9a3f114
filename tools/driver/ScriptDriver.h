#pragma once
// The headless driver: runs a script of commands against the engine, one a line, printing
// one line per step ("ok   <command>" or "FAIL <command>: <reason>") and stopping at the
// first failed expectation. Commands:
//   wait SECONDS | frames N | tap X Y | drag X1 Y1 X2 Y2 [SECONDS] | press LABEL
//   press-one-of LABEL | LABEL ...
//   load-scene NAME | set-pref int|float|string KEY VALUE | expect-scene NAME
//   expect-text TEXT | expect-active NAME | expect-hidden NAME | expect-pref KEY VALUE
//   screenshot FILE | dump-prefs | dump-tree | seed N
// and the commands that programs add with AddCommand: set-date (the app), fault NAME (the
// network-fault test program: the loopback server's fault from then on).
// Coordinates are canvas units (720 wide reference, 1280 tall, y up from the bottom).
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace rt {

class Engine;
class PrefStore;
class Node;
class Button;

class ScriptDriver {
  public:
    ScriptDriver(Engine& engine, PrefStore* prefs, float step, std::ostream& out);
    // Returns 0 when every step passed, 1 on a failed expectation, 2 on a script error.
    int RunFile(const std::string& path);
    int RunText(const std::string& text);
    // One command; false with a reason on failure.
    bool Execute(const std::string& line, std::string* reason);

    // A command of the app's own: it gets the rest of the line and says why it failed (a
    // reason starting "script error" for a malformed line).
    using Command = std::function<bool(const std::string& args, std::string* reason)>;
    void AddCommand(const std::string& name, Command command) {
        commands_[name] = std::move(command);
    }

    // Helpers shared with tests.
    static std::vector<std::string> VisibleTexts(Engine& e);
    static Button* FindButton(Engine& e, const std::string& label);
    static std::string DumpTree(Engine& e);

    // Longest real time a frame waits for background work (a server that hangs).
    static constexpr double kSettleSeconds = 3.0;

  private:
    void Frames(int n);
    Engine& engine_;
    PrefStore* prefs_;
    float step_;
    std::ostream& out_;
    int pointerId_ = 0;
    std::map<std::string, Command> commands_;
};

}  // namespace rt

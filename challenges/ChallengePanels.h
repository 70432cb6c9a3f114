#pragma once
// Layout pieces the weekly challenges share: the pre-game panel with today's weekday and the
// end panel with its won and failed views. Positions follow Node::Place (an anchor of the
// parent's rect and the offset of the node's centre from it, canvas units, y up).
#include <functional>
#include <string>

namespace rt {
class Node;
class Text;
}  // namespace rt

namespace challengekit {

// The canvas "CTNGame" with the app's backdrop, and on it the stretched node `name` that holds
// the controller and the challenge's layers.
rt::Node& ControllerNode(rt::Node& root, const std::string& name);

struct PregameDef {
    std::string nameTerm;
    std::string instructionTerm;
    std::function<void()> onStart;
    std::string startName = "ClickStartGame";  // the start button's node, which scripts press
    bool withArt = false;  // a band over the name for the challenge's own picture of itself
};
struct PregameParts {
    rt::Node* panel = nullptr;    // "_Pregame"
    rt::Text* weekday = nullptr;  // "_TxtPreWeekday": set when the panel is shown
    rt::Node* art = nullptr;      // "Art", 540 x 180, with withArt
};
// The pre-game panel of every challenge, centred in parent: "Weekly challenge", today's
// weekday, the art band when asked for, the challenge's name, its instruction and the start
// button.
PregameParts PregamePanel(rt::Node& parent, const PregameDef& def);

struct CompletionParts {
    rt::Node* panel = nullptr;   // "_Completion"
    rt::Node* won = nullptr;     // "_CPT_Won"
    rt::Node* fail = nullptr;    // "_CPT_Fail", with the replay button "ClickReplay"
    rt::Node* iWrong = nullptr;  // in the failed view: ended by a wrong answer
    rt::Node* iTime = nullptr;   // in the failed view: ended by the clock
};
// The end panel, centred in parent: the won view (the day's challenge done, the reward waits
// on the missions tab) or the failed view (a life lost, try again), and the way home
// "ClickBackHome" under both. iWrong / iTime are only made when withReasons.
CompletionParts CompletionPanel(rt::Node& parent, bool withReasons, std::function<void()> onReplay);

// Both panels of a challenge whose controller holds `pregame` and `completion`: the start button
// calls ClickStartGame, try again calls ClickReplay; then everything but the pre-game panel hides.
template <class Control>
void AddPanels(rt::Node& parent, Control& ctrl, const std::string& nameTerm,
               const std::string& instructionTerm, bool withReasons) {
    ctrl.pregame = PregamePanel(parent, {.nameTerm = nameTerm,
                                         .instructionTerm = instructionTerm,
                                         .onStart = [&ctrl] { ctrl.ClickStartGame(); }});
    ctrl._Pregame = ctrl.pregame.panel;
    ctrl.completion = CompletionPanel(parent, withReasons, [&ctrl] { ctrl.ClickReplay(); });
    ctrl._Completion = ctrl.completion.panel;
    ctrl.AllContainerToHide();
}

// Shows the won or the failed view; in the failed one the reason by wChoice (an answer, or
// the clock) when the panel has reasons.
void ShowCompletion(const CompletionParts& parts, bool uWin, bool wChoice);

}  // namespace challengekit

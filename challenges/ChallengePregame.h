#pragma once
// The pre-game panel every weekly challenge opens with: "Weekly challenge", today's weekday,
// the challenge's art, its name and rules, and the start button.
#include <functional>
#include <string>

namespace rt {
class Node;
class Text;
}  // namespace rt

struct ChallengePregame {
    rt::Node* panel = nullptr;    // "_Pregame", hidden until the challenge shows it
    rt::Text* weekday = nullptr;  // "_TxtPreWeekday"
    rt::Node* art = nullptr;      // a 540 x 180 band above the name, for the challenge's art
};

// startName is the start button's node (the click operation it calls).
ChallengePregame BuildChallengePregame(rt::Node& canvas, const std::string& nameTerm,
                                       const std::string& rulesTerm, const std::string& startName,
                                       std::function<void()> onStart);

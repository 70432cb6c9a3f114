#pragma once
// The ZicZag player's contact relay: remembers the highest block it is on, ends the game when
// it leaves that block and reports every lower block it leaves as passed.
#include <string>

#include "runtime/core/Component.h"

class GameZicZag_Control;

class GameZicZag_Character : public rt::Component {
  public:
    GameZicZag_Control* _CONTROL = nullptr;
    rt::Node* _MyCurrentPathBlock = nullptr;  // the contact area of the block it is on
    bool _ENABLE = false;
    std::string _MatchedNames = "BLOCK";

    void OnTriggerEnter2D(rt::Node& other) override;
    void OnTriggerExit2D(rt::Node& other) override;
};

#pragma once
// The group's line-up: every member's face in a ring of their colour with the name under it,
// in member order, on one row. The start cards of the games that ask for a member show it, so
// that a new fan can tell the members apart.
#include <string>

#include "runtime/core/Math.h"

namespace rt {
class Node;
}

struct LineUpDef {
    std::string name = "CTNLineUp";
    rt::Vec2 anchor{0.5f, 0.5f};
    rt::Vec2 pos;
    rt::Vec2 size{640, 110};  // the row; each member gets an equal column of it
    bool panel = true;        // on a panel of its own (false: straight on the parent)
};

rt::Node& UIMemberLineUp(rt::Node& parent, const LineUpDef& def);

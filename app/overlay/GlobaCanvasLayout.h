#pragma once
namespace rt {
class Node;
}
// Builds the overlay template under parent: a canvas above every scene with all the
// overlay's elements hidden, its GlobaCanvas controller and the promotion banner. Returns the
// canvas node.
rt::Node& BuildGlobalCanvas(rt::Node& parent);

#pragma once
namespace rt {
class Node;
}
// Builds the sound manager template under parent: its audio player, the feedback clips of
// SOUNDS/ and the member pictures of PICTURES/. Returns its node.
rt::Node& BuildGoodiesManager(rt::Node& parent);

#pragma once
// The poster of the simulated adverts: a fictional drink drawn from shapes, filling the
// given node (any size of the same 5:8 shape).
namespace rt {

class Node;

void BuildAdPoster(Node& poster);

}  // namespace rt

#pragma once
// The stress scene the engines are compared on: 2,000 sprites of one 64 x 64 picture that move
// and turn, bouncing off the screen's edges, and 100 labels whose texts change every frame.
// Written once more in main.lua and in the Godot project beside this folder, with the same
// numbers and motion.
#include <memory>

namespace rt {
class Node;
class Texture;
}  // namespace rt

namespace stress {

constexpr int kSprites = 2000;
constexpr int kLabels = 100;

// Builds the scene under root; sprite is the 64 x 64 picture (a plain square when null).
void BuildStressScene(rt::Node& root, std::shared_ptr<rt::Texture> sprite);

}  // namespace stress

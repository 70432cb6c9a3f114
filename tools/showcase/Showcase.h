#pragma once
// A scene that exercises every widget, tween and wait of the runtime, to look at and to
// screenshot ("vyr --showcase").
namespace rt {
class Engine;
void RegisterShowcase(Engine& engine);
}  // namespace rt

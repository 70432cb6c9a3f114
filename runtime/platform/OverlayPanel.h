#pragma once
// One panel of the platform layer: a canvas in the engine's persistent root with a high
// sort order, owned by a service. Closing it (or destroying the handle) removes the node;
// when the node goes some other way (the engine shuts down) the handle learns of it.
#include <functional>
#include <string>

namespace rt {

class Node;
class PanelDriver;

// Sort orders of the platform layer, above every canvas of the app.
namespace overlay_order {
constexpr int kLeaderboard = 30000;
constexpr int kAdvert = 31000;
constexpr int kAlert = 32000;
constexpr int kToast = 33000;
}  // namespace overlay_order

class OverlayPanel {
  public:
    OverlayPanel() = default;
    ~OverlayPanel();
    OverlayPanel(const OverlayPanel&) = delete;
    OverlayPanel& operator=(const OverlayPanel&) = delete;

    // Closes any panel this handle had, then creates the canvas on the current engine.
    Node& Open(const std::string& name, int sortOrder);
    void Close();
    bool IsOpen() const { return node_ != nullptr; }
    Node* Root() const { return node_; }

    std::function<void(float realDelta)> onTick;  // every frame while open
    std::function<void()> onGone;                 // freed without Close()

  private:
    Node* node_ = nullptr;
    PanelDriver* driver_ = nullptr;
};

}  // namespace rt

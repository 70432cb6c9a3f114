#pragma once
// Routes each pointer on its own to the topmost widget under it: press, click (released
// over the same widget), drag begin / drag / end (after a small movement). Up to ten
// pointers at once, so two players can tap their halves of the screen together.
#include <functional>
#include <vector>

#include "runtime/core/Math.h"
#include "runtime/input/Input.h"
#include "runtime/input/PointerHandler.h"

namespace rt {

class Engine;
class Node;
class Component;
class Graphic;

class EventSystem {
  public:
    explicit EventSystem(Engine& e) : engine_(e) {}
    void Route(const std::vector<PointerRawEvent>& events);
    // The node of the topmost graphic that takes rays at a canvas point, or null.
    Node* HitTest(Vec2 canvas) const;
    void Forget(const Component& c);
    void CancelAll();
    float dragThreshold = 12;  // canvas units

    // Visits the canvases in draw order, then each active UI node depth-first.
    struct Visit {
        Node* node;
        float alpha;
        bool raycasts;  // no enclosing group lets rays through
    };
    static void ForEachCanvas(Engine& e, const std::function<void(Node&)>& fn);

  private:
    struct Track {
        int id = -1;
        Component* press = nullptr;
        Component* click = nullptr;
        Component* drag = nullptr;
        Node* pressNode = nullptr;
        Vec2 pressPos, lastPos;
        bool dragging = false;
    };
    Track* TrackOf(int id);
    void Down(Track& t, Vec2 pos);
    void Move(Track& t, Vec2 pos);
    void Up(Track& t, Vec2 pos);
    Engine& engine_;
    std::vector<Track> tracks_;
};

}  // namespace rt

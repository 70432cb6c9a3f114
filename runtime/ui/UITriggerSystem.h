#pragma once
// Tests the enabled UI trigger areas for overlaps once a frame (EndFrame, after LateUpdate
// and the tweens) and delivers enter and exit events after the test. Areas register while
// enabled; an area that is disabled, hidden or destroyed ends its overlaps at once, so no
// event ever names an area that is gone, and every exit follows an enter.
#include <cstddef>
#include <vector>

#include "runtime/core/System.h"

namespace rt {

class Engine;
class UITriggerArea;

class UITriggerSystem : public System {
  public:
    // The engine's trigger system, created on first use.
    static UITriggerSystem& Of(Engine& e);
    static UITriggerSystem* Find(Engine& e);

    void Add(UITriggerArea& a);
    void Remove(UITriggerArea& a);
    bool Touching(const UITriggerArea& a, const UITriggerArea& b) const;
    size_t ContactCount() const { return contacts_.size(); }
    // Tests the overlaps now and delivers the events (the engine does it every frame).
    void Update();

    void EndFrame(float) override { Update(); }

  private:
    struct Contact {
        UITriggerArea* a;
        UITriggerArea* b;
        bool toldA = false, toldB = false;  // onEnter delivered to a, to b
    };
    struct Box {
        float x0, y0, x1, y1;
    };
    Contact* FindContact(const UITriggerArea* a, const UITriggerArea* b);
    void DeliverExit(const Contact& c);
    std::vector<UITriggerArea*> areas_;
    std::vector<Contact> contacts_;
    // Scratch of one test, kept to avoid allocating every frame.
    std::vector<Box> boxes_;
    std::vector<Contact> current_, entered_, exited_;
};

}  // namespace rt

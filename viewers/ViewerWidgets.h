#pragma once
// What the viewers' scenes share: the loading panel, the scene frame (backdrop, title, own
// back button) and answers of alerts and saves that reach the controller only while its scene
// is still open.
#include <functional>
#include <string>

#include "app/NodeRef.h"
#include "runtime/core/Node.h"

namespace rt {
class Dropdown;
class Text;
}  // namespace rt

// A modal panel with a spinner and a message; returns the panel, *text is its message.
rt::Node& ViewerLoadingPanel(rt::Node& canvas, const std::string& name, const std::string& textName,
                             rt::Text*& text);
// The backdrop and the title term of a viewer, and its own back button (shown when no overlay
// exists), which calls onBack.
rt::Node& ViewerFrame(rt::Node& canvas, const std::string& titleName, const std::string& titleTerm,
                      std::function<void()> onBack);

// A drop-down with icons in the app's colours, placed at pos of its parent.
rt::Dropdown& ViewerDropdown(rt::Node& parent, const std::string& name, rt::Vec2 anchor,
                             rt::Vec2 pos, rt::Vec2 size);

// Wraps fn(controller, answer) so that it runs only while the controller's node exists.
template <class Controller, class Fn>
auto WhileOpen(rt::Node& node, Fn fn) {
    NodeRef ref(&node);
    return [ref, fn](auto answer) {
        if (rt::Node* n = ref.Get())
            if (auto* controller = n->Get<Controller>()) fn(*controller, answer);
    };
}

#pragma once
// The member window over its photo, as the member-window puzzle and the two-player window race
// draw it.
#include "runtime/core/Node.h"

// Keeps the photo lying still in its container while the window rect moves, grows and turns
// over it, and draws the window's frame 5 units beyond the rect on every side.
inline void FollowMemberWindow(rt::Node& photo, const rt::Node& container, const rt::Node& window,
                               rt::Node& frame) {
    photo.SetPosition(container.Position());
    photo.SetRotation(container.Rotation());
    photo.SetSize(container.Size());
    frame.SetAnchoredPosition(window.AnchoredPosition());
    frame.SetSize(window.Size() + rt::Vec2{10, 10});
    frame.SetLocalRotation(window.LocalRotation());
}

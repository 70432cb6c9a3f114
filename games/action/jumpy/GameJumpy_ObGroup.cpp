/*
 * Collects the moving parts of one obstacle group and switches them by the group's distance from
 * the camera. LateUpdate starts a resting group when it comes near and hands a moving one that has
 * dropped below back to the controller, whose arranging call returns here through RenewMe.
 */
#include "games/action/jumpy/GameJumpy_ObGroup.h"

#include "core/LiteMove_PathMove.h"
#include "core/LiteMove_RotateFull.h"
#include "games/action/jumpy/GameJumpy_Control.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"

void GameJumpy_ObGroup::AddObsChildToList(rt::Node& theParent) {
    for (auto& child : theParent.Children()) {
        rt::Node& c = *child;
        // Names given by the builder are lost: a part with a body becomes an obstacle, and the
        // rest get this neutral name.
        c.SetName("Container");
        if (c.Get<rt::Rigidbody2D>()) {
            c.SetName(GameJumpy_Control::_NForObstacle);
            _AllMyObstacles.push_back(&c);
        }
        if (auto* move = c.Get<LiteMove_PathMove>()) _AllLiteMove.push_back(move);
        if (auto* spin = c.Get<LiteMove_RotateFull>()) _AllLiteRotate.push_back(spin);
        AddObsChildToList(c);
    }
}

void GameJumpy_ObGroup::RenewMe() {
    if (!_CLPool.empty()) {
        // One draw for the whole group, so its parts share a colour.
        const rt::Color c = _CLPool[size_t(rt::Random::Global().Range(0, int(_CLPool.size())))];
        for (rt::Node* part : _AllMyObstacles) {
            std::vector<rt::SpriteRenderer*> looks;
            part->GetInChildren(looks);
            for (rt::SpriteRenderer* r : looks) r->color = c;
        }
    }
    // This also clears imMoving, without which LateUpdate would not start the group again after
    // its move to the top.
    LetCallTheMove(false);
    for (LiteMove_PathMove* m : _AllLiteMove) m->ReverseMyPoint();
    for (LiteMove_RotateFull* r : _AllLiteRotate) r->ReverseMyAnge();
}

void GameJumpy_ObGroup::LetCallTheMove(bool on) {
    imMoving = on;
    for (LiteMove_PathMove* m : _AllLiteMove) m->ChangeMyStatus(on);
    for (LiteMove_RotateFull* r : _AllLiteRotate) r->ChangeMyStatus(on);
}

void GameJumpy_ObGroup::LateUpdate() {
    if (!_CONTROL || !_CONTROL->_ImPlaying) return;
    cDistance = node().Position().y - _CONTROL->CameraHeight();
    if (!imMoving && cDistance <= kStartMovingAbove)
        LetCallTheMove(true);
    else if (imMoving && cDistance <= kRecycleBelow)
        _CONTROL->ArrangeThisObstaclesGroup(*this);
}

/*
 * Prepares a pooled obstacle group and drives it by its height above the camera. Motions and
 * layout changes hang on the three events, so this code need not know which template built the
 * group. AddObsChildToList must run before RenewMe, which recolours only the listed parts.
 */
#include "games/action/duet/GameDuet_OBGroup.h"

#include "games/action/duet/GameDuet_Control.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"

void GameDuet_OBGroup::AddObsChildToList() {
    _AllMyObstacles.clear();
    auto walk = [&](auto& self, rt::Node& n) -> void {
        for (auto& c : n.Children()) {
            if (c->Get<rt::Rigidbody2D>()) {
                c->SetName(GameDuet_Control::_NForObstacle);
                _AllMyObstacles.push_back(c.get());
            } else {
                c->SetName("Container");
            }
            self(self, *c);
        }
    };
    walk(walk, node());
}

void GameDuet_OBGroup::RenewMe() {
    if (!_CLPool.empty()) {
        rt::Color c = _CLPool[size_t(rt::Random::Global().Range(0, int(_CLPool.size())))];
        for (rt::Node* part : _AllMyObstacles) {
            std::vector<rt::SpriteRenderer*> looks;
            part->GetInChildren(looks);
            for (rt::SpriteRenderer* r : looks) r->color = c;
        }
    }
    // LateUpdate tests this flag, so clearing it lets the group start its motion at the next
    // approach and bars another recycling until then.
    imMoving = false;
    _EVVarious.Invoke();
}

void GameDuet_OBGroup::LateUpdate() {
    if (!_CONTROL || !_CONTROL->_ImPlaying) return;
    cDistance = node().Position().y - _CONTROL->CameraHeight();
    if (!imMoving && cDistance <= kStartMovingAbove) {
        imMoving = true;
        _EVCallTheMoveOn.Invoke();
    } else if (imMoving && cDistance <= kRecycleBelow) {
        _CONTROL->ArrangeThisObstaclesGroup(*this);
    }
}

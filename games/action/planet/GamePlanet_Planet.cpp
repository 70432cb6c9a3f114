/*
 * Runs one pooled planet through its reuse cycle. InitMe ties its contact trigger to the player's
 * node, and CustomizeMe gives it a fresh look and motion for its next place in the column.
 * Contacts then go to the controller, and LateUpdate hands the planet back once it is out of sight
 * below.
 */
#include "games/action/planet/GamePlanet_Planet.h"

#include "core/LiteMove_PathMove.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/planet/GamePlanet_Control.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/physics/Rigidbody2D.h"
#include "runtime/render/SpriteRenderer.h"

// Call once per planet: every call adds another pair of listeners. Without a trigger helper the
// planet keeps its controller but reports no contacts.
void GamePlanet_Planet::InitMe(GamePlanet_Control& control, rt::Node& player) {
    _CONTROL = &control;
    if (!_TriggerHelper) return;
    _TriggerHelper->_MyTargetCheckType = MyTRIGGER2D::ByGameobject;
    _TriggerHelper->_MatchedObjects = {&player};
    _TriggerHelper->_ENABLE = true;
    _TriggerHelper->_EVEnter.AddListener([this] { TheCharacterLandedOnMe(); });
    _TriggerHelper->_EVExit.AddListener([this] { TheCharacterEscapeMe(); });
}

void GamePlanet_Planet::CustomizeMe(bool dead, rt::Color colour, float scale, float torque,
                                    bool moving) {
    _IAmTheDead = dead;
    if (_MyBody) _MyBody->color = colour;
    if (_MyArrow) _MyArrow->color = colour;
    rt::Node& n = node();
    n.SetLocalScale(scale);
    if (_MyRigid) _MyRigid->SetAngularVelocity(0);
    rFORCE = torque;
    rt::Random& rnd = rt::Random::Global();
    if (_MyPatrolMovement) {
        float r = rnd.Range(1.2f, 1.8f);
        if (rnd.Range(0, 100) < 50) r = -r;
        // The patrol keeps the current height, so place the planet before calling this. With r =
        // 1.5 and y = 4 it runs between (1.5, 4) and (-1.5, 4); a negative r swaps the ends.
        const float y = n.LocalPosition().y;
        _MyPatrolMovement->_PathPoint = {{r, y}, {-r, y}};
        _MyPatrolMovement->pCOUNT = 0;
        _MyPatrolMovement->_SPEED = rnd.Range(0.6f, 2.0f);
        _MyPatrolMovement->_ENABLE = moving;
    }
    if (_MyArrow) _MyArrow->node().SetActive(!dead);
    if (_MySkull) _MySkull->SetActive(dead);
    n.SetLocalRotation(dead ? 0 : float(rnd.Range(0, 360)));
}

void GamePlanet_Planet::TheCharacterLandedOnMe() {
    if (!_CONTROL || !_CONTROL->_ImPlaying || !_CONTROL->_Flying) return;
    if (_IAmTheDead) {
        _CONTROL->YouFailed(true);
        return;
    }
    _CONTROL->APlanetLanded(*this);
    // The flipped sign stays in rFORCE until CustomizeMe sets a new torque.
    if (rt::Random::Global().Range(0, 100) < 50) rFORCE = -rFORCE;
    if (_MyRigid) _MyRigid->AddTorque(rFORCE);
}

void GamePlanet_Planet::TheCharacterEscapeMe() {
    if (_MyRigid) _MyRigid->SetAngularVelocity(0);
}

void GamePlanet_Planet::LateUpdate() {
    if (!_CONTROL || !_CONTROL->_ImPlaying || !_MyBody) return;
    // Planets waiting above the view are invisible too, hence the height test.
    if (node().Position().y < _CONTROL->CameraHeight() && !_MyBody->IsVisible() &&
        _CONTROL->landedOn != this)
        _CONTROL->PutAPlanetOn(*this, false);
}

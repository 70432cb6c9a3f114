/*
 * Turns the node by rAngle on each late update while enabled. With direction changes on, the sign
 * of rAngle flips whenever the game clock passes a randomly drawn deadline.
 */
#include "core/LiteRotator.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"

void LiteRotator::SetMyAngle(float _Ang) {
    node().SetLocalRotation(_Ang);
}

void LiteRotator::LateUpdate() {
    if (!_ENABLE) return;
    node().SetLocalRotation(node().LocalRotation() + rAngle);
    double now = rt::Time().time;
    // The deadline starts at 0, so the first flip comes as soon as the clock is above 0.
    if (_VariDirection && now > _TForChangeDirection) {
        rAngle = -rAngle;
        _TForChangeDirection =
            now + rt::Random::Global().Range(_StepChangeDirectionMin, _StepChangeDirectionMax);
    }
}

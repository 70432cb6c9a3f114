/*
 * Copies its node's position to the engine's camera at each Apply.
 */
#include "games/action/ActionCamera.h"

#include "runtime/core/Engine.h"
#include "runtime/core/Node.h"
#include "runtime/render/Camera.h"

void ActionCamera::Apply() {
    engine().GetCamera().position = node().Position();
}

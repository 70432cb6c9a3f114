/*
 * Asks the turret for its next shot, once per flight, when the missile disappears.
 */
#include "games/action/fly/GameFly_Missile.h"

#include "games/action/fly/GameFly_Enemy.h"
#include "runtime/render/SpriteRenderer.h"

void GameFly_Missile::LateUpdate() {
    if (!imActivated || !myRender || myRender->IsVisible()) return;
    imActivated = false;
    if (myDAD) myDAD->CallToShoot(true);
}

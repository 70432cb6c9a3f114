/*
 * Passes a tap to the controller under the tile's index; any change of the picked look empties the
 * ring.
 */
#include "games/art/flipmusic/GameFlipMusic_Item.h"

#include "games/art/flipmusic/GameFlipMusic_Control.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"

void GameFlipMusic_Item::PickMe() {
    if (_CTRL) _CTRL->AnItemPicked(myItemID);
}

void GameFlipMusic_Item::ShowPicked(bool on) {
    if (_PedGroup) _PedGroup->SetActive(on);
    if (_MProgress) _MProgress->SetFillAmount(0);
}

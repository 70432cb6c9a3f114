/*
 * Fills one game card with its identity, its icon and the rating that suits its type, read from
 * MyVari, and on a tap hands the stored type and id to OpenGame.
 */
#include "app/home/HomeGameItem.h"

#include <string>

#include "app/OpenGame.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "runtime/core/Node.h"
#include "runtime/render/Graphic.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

void HomeGameItem::SetMeUp(int gtp, int gid, const rt::Sprite& iSprite) {
    myGameType = gtp;
    myGameID = gid;
    if (_GIcon && iSprite.Valid()) {
        _GIcon->SetSprite(iSprite);
        _GIcon->color = rt::Color::White();
        _GIcon->preserveAspect = true;
    }
    // Both ratings are hidden first, so a second call with another type leaves no old one showing.
    if (_CTNStars) _CTNStars->SetActive(false);
    if (_TxtPuzzleProgress) _TxtPuzzleProgress->node().SetActive(false);
    if (gtp == 0 || gtp == 1) {
        int earned = MyVari::GetBestStarOfAGame(gtp, gid);
        // With 2 stars earned, k = 0 and 1 take colour [1] and k = 2 takes colour [0].
        for (int k = 0; k < 3; ++k)
            if (_GStars[k]) _GStars[k]->color = _CLForStars[k < earned ? 1 : 0];
        if (_CTNStars) _CTNStars->SetActive(true);
    } else if (gtp == 2 && _TxtPuzzleProgress) {
        _TxtPuzzleProgress->SetText(std::to_string(MyVari::GetPercentageOfPuzzleCompletion(gid)) +
                                    "%");
        _TxtPuzzleProgress->node().SetActive(true);
    }
}

void HomeGameItem::PickMe() {
    OpenGame(myGameType, myGameID);
}

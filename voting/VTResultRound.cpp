/*
 * Fills the bracket on the result screen. InstiAMatch makes a row through the factory, lets
 * CheckContainer pick the panel, height and fading, then sets names for type 0 or pictures for the
 * others. RectUpdate belongs after a block's last row, since it measures the filled container.
 */
#include "voting/VTResultRound.h"

#include "core/MyUtilities.h"
#include "runtime/core/Node.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Text.h"

void VTResultMatch::CheckContainer(int mType, int wonORder) {
    for (rt::Node* n : {_CTNMusic, _CTNVideo, _CTNPhoto})
        if (n) n->SetActive(false);
    if (myRECT)
        myRECT->SetSize({myRECT->Size().x, mType == 0 ? kSongRowHeight : kPictureRowHeight});
    rt::Node* panel = mType == 2 ? _CTNPhoto : mType == 1 ? _CTNVideo : _CTNMusic;
    if (panel) panel->SetActive(true);
    auto& groups = mType == 2 ? _PhotoCanvas : mType == 1 ? _MVCanvas : _SongCanvas;
    // A wonORder other than 0 or 1 leaves both sides faded.
    for (int i = 0; i < 2; ++i)
        if (groups[size_t(i)]) groups[size_t(i)]->SetAlpha(i == wonORder ? 1.0f : kLoserAlpha);
}

void VTResultRound::InstiAMatch(int mType, int theWinnderOrder,
                                const std::array<std::string, 2>& sNames,
                                const std::array<std::shared_ptr<rt::Texture>, 2>& thumbnails) {
    if (!_PRFMatchItem || !myMatchContainer) return;
    VTResultMatch& row = _PRFMatchItem(*myMatchContainer);
    row.CheckContainer(mType, theWinnderOrder);
    for (size_t i = 0; i < 2; ++i) {
        if (mType == 0) {
            if (row._SongName[i]) row._SongName[i]->SetText(sNames[i]);
            continue;
        }
        rt::Image* img = mType == 2 ? row._PhotoThumbnails[i] : row._MVThumbnail[i];
        // Without a texture the side keeps its placeholder colour.
        if (!img || !thumbnails[i]) continue;
        img->SetSprite(MyUtilities::SpriteFromATexture2D(thumbnails[i]));
        img->color = rt::Color::White();
        img->preserveAspect = true;
    }
}

void VTResultRound::RectUpdate() {
    if (!myMatchContainer) return;
    auto* layout = myMatchContainer->Get<rt::LayoutGroup>();
    // The container is laid out first, because its new height sets the block's: 180 of rows gives
    // a block of 240.
    if (layout) layout->Rebuild();
    float h = myMatchContainer->Size().y;
    node().SetSize({node().Size().x, h + kTitleHeight});
    if (auto* own = node().Get<rt::LayoutGroup>()) own->Rebuild();
}

/*
 * Fills one results row; a widget pointer left null is skipped, while the right-or-wrong flag is
 * stored in either case.
 */
#include "games/art/musicquiz/MQuizItem.h"

#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

void MQuizItem::ShowSetUp(const std::string& sName, bool itsCorrect, const std::string& sTime,
                          const std::string& sScore) {
    if (_TXTSongName) _TXTSongName->SetText(sName);
    if (_TXTTime) _TXTTime->SetText(sTime);
    if (_TXTScore) _TXTScore->SetText(sScore);
    // MakeRow fills both entries; an unfilled one would give an empty glyph.
    const Mark& mark = _CRTSprite[itsCorrect ? 0 : 1];
    if (_CorrectionImage) _CorrectionImage->color = mark.color;
    if (_CorrectionGlyph) _CorrectionGlyph->SetText(mark.glyph);
    showsCorrect_ = itsCorrect;
}

#pragma once
// Small helpers the photo generators share: a member's colour and face, and file numbers.
#include <string>

#include "tools/make-content/Canvas.h"
#include "tools/make-content/ContentTables.h"

namespace makecontent {

// The colour of member m (wrapping around the table).
Colour MemberColour(const ContentTables& t, int m);
// Member m's face, centred at (x, y), `size` tall; expression as FacePainter::Paint.
void MemberFace(Canvas& c, const ContentTables& t, int m, float x, float y, float size,
                int expression);
class Rng;
// A backdrop for a photo of members, the whole canvas: kind % 4 picks a studio wall, a concert,
// a street at night or a flower garden, tinted by `main`, with a few stars, hearts and notes.
void PaintPhotoBackdrop(Canvas& c, int kind, const Colour& main, Rng& rng);
// n written with at least three digits: 7 -> "007".
std::string Number3(int n);

}  // namespace makecontent

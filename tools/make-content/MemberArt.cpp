#include "tools/make-content/MemberArt.h"

#include <cstdio>

#include "tools/make-content/FacePainter.h"

namespace makecontent {

Colour MemberColour(const ContentTables& t, int m) {
    return Colour::Hex(t.members[static_cast<size_t>(m) % t.members.size()].colour);
}

void MemberFace(Canvas& c, const ContentTables& t, int m, float x, float y, float size,
                int expression) {
    const size_t i = static_cast<size_t>(m) % t.members.size();
    FacePainter::Paint(c, FacePainter::LookOf(static_cast<int>(i), t.members[i].colour), x, y, size,
                       expression);
}

std::string Number3(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

}  // namespace makecontent

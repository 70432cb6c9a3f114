/*
 * Splits one row node into equal columns, one for each index below kMemberCount. That index picks
 * the colour from the facts table, the avatar file and the name, so all three must keep the same
 * member order. The sizes are worked out once, from the row's size and the count, and the loop
 * then stacks a disc, a face and a label in each column.
 */
#include "app/ui/MemberLineUp.h"

#include <algorithm>
#include <vector>

#include "app/ui/AppWidgets.h"
#include "core/AppServices.h"
#include "core/MemberFacts.h"
#include "core/MyConstant.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

rt::Node& UIMemberLineUp(rt::Node& parent, const LineUpDef& def) {
    rt::Node& row = def.panel ? UIPanel(parent, {.name = def.name,
                                                 .anchor = def.anchor,
                                                 .pos = def.pos,
                                                 .size = def.size,
                                                 .color = look::kCard,
                                                 .radius = 22})
                              : parent.AddUIChild(def.name);
    if (!def.panel) row.Place(def.anchor, def.pos, def.size);
    if (auto* image = row.Get<rt::Image>()) image->raycastTarget = false;

    // The colours come from the facts table; the names are the ones the games ask for.
    const std::vector<MemberFacts> facts = LoadMemberFacts(App().tablesDir);
    const int count = MyConstant::kMemberCount;
    const float column = def.size.x / float(count);
    const float nameH = std::clamp(def.size.y * 0.24f, 20.0f, 30.0f);
    // The smaller of what the column and the height allow. The 18 is 6 above the face, 4 down to
    // the name and 8 below it: a height of 110 gives a nameH of 26.4 and a face of at most 65.6.
    const float face = std::min(column - 12, def.size.y - nameH - 18);
    const float faceY = def.size.y / 2 - 6 - face / 2;  // from the row's centre
    for (int m = 0; m < count; ++m) {
        // Centre of column m: four columns in a width of 640 would stand at -240, -80, 80 and 240.
        const float x = -def.size.x / 2 + column * (float(m) + 0.5f);
        const rt::Color colour = size_t(m) < facts.size() ? facts[size_t(m)].colour : look::kAccent;
        rt::Node& member = row.AddUIChild("CTNLineUpMember" + std::to_string(m));
        member.Place({0.5f, 0.5f}, {x, 0}, {column, def.size.y});
        // Half the side as radius rounds the square into a disc; the face, 8 smaller, leaves a rim
        // of 4 showing.
        UIPanel(member, {.name = "ImgRing",
                         .pos = {0, faceY},
                         .size = {face, face},
                         .color = colour,
                         .radius = face / 2})
            .Get<rt::Image>()
            ->raycastTarget = false;
        UIPicture(member, {.name = "ImgFace",
                           .path = "PICTURES/Avatar_" + std::to_string(m) + ".png",
                           .pos = {0, faceY},
                           .size = {face - 8, face - 8},
                           .fallback = colour});
        // The empty literal makes this a temporary string, which the const reference keeps alive
        // to the end of the loop body.
        const std::string& name =
            size_t(m) < MyConstant::_Members.size() ? MyConstant::_Members[size_t(m)] : "";
        rt::Text& label = *UILabel(member, {.name = "TxtName",
                                            .text = name,
                                            .pos = {0, faceY - face / 2 - 4 - nameH / 2},
                                            .size = {column - 4, nameH},
                                            .fontSize = nameH - 4})
                               .Get<rt::Text>();
        label.rich = false;
        label.wrap = false;  // one line; a long name shrinks
        label.bold = true;
    }
    return row;
}

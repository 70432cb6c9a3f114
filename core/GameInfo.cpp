/*
 * Keeps a pointer to the installed game table and answers lookups by scanning it in table order,
 * so the first match wins. Before Install, Rows gives an empty table and the lookups find nothing.
 * The returned pointers point into the installed table itself.
 */
#include "core/GameInfo.h"

#include <algorithm>

namespace {
const std::vector<GameInfo>* g_rows = nullptr;
const std::vector<GameInfo> kNoRows;
}  // namespace

std::string GameInfo::Key() const {
    return std::to_string(Type()) + "_" + std::to_string(id);
}

namespace game_catalogue {

void Install(const std::vector<GameInfo>& rows) {
    g_rows = &rows;
}

bool Installed() {
    return g_rows != nullptr;
}

const std::vector<GameInfo>& Rows() {
    return g_rows ? *g_rows : kNoRows;
}

const GameInfo* Find(GameType type, int id) {
    for (const GameInfo& g : Rows())
        if (g.type == type && g.id == id) return &g;
    return nullptr;
}

const GameInfo* Find(int type, int id) {
    // A number outside the enumerators is still a valid GameType value; it simply equals no row's
    // type.
    return Find(GameType(type), id);
}

const GameInfo* FindScene(const std::string& scene) {
    for (const GameInfo& g : Rows())
        if (g.scene == scene) return &g;
    return nullptr;
}

std::vector<const GameInfo*> OfType(GameType type) {
    std::vector<const GameInfo*> out;
    for (const GameInfo& g : Rows())
        if (g.type == type) out.push_back(&g);
    std::stable_sort(out.begin(), out.end(),
                     [](const GameInfo* a, const GameInfo* b) { return a->id < b->id; });
    return out;
}

int StarsFor(int type, int id, int score) {
    const GameInfo* g = Find(type, id);
    // With the default thresholds 4, 8 and 20, a score of 7 earns one star and 20 earns three.
    StarThresholds t = g ? g->stars : StarThresholds{};
    if (score < t.one) return 0;
    if (score < t.two) return 1;
    if (score < t.three) return 2;
    return 3;
}

}  // namespace game_catalogue

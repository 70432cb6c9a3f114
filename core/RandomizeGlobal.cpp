/*
 * Every shuffle here goes through one template that works on its own copy, so callers keep their
 * input order.
 */
#include "core/RandomizeGlobal.h"

#include <utility>

#include "runtime/core/Random.h"

namespace {
// j is drawn from [0, i), never i itself: the result is one single cycle.
template <class T>
std::vector<T> Sattolo(std::vector<T> v) {
    rt::Random& rng = rt::Random::Global();
    for (int i = int(v.size()) - 1; i >= 1; --i) {
        // At i = 1 the only draw is 0, so a list of two is always swapped. Lists of none or one
        // skip the loop and come back unchanged.
        int j = rng.Range(0, i);
        std::swap(v[size_t(i)], v[size_t(j)]);
    }
    return v;
}
}  // namespace

std::vector<int> RandomizeGlobal::ShuffleInt(const std::vector<int>& oriArray) {
    return Sattolo(oriArray);
}

std::vector<std::string> RandomizeGlobal::ShuffleStringArray(
    const std::vector<std::string>& oriArray) {
    return Sattolo(oriArray);
}

std::vector<int> RandomizeGlobal::ShuffleListInt(const std::vector<int>& theList) {
    return Sattolo(theList);
}

std::vector<std::string> RandomizeGlobal::ShuffleListString(
    const std::vector<std::string>& theList) {
    return Sattolo(theList);
}

// A length of zero or less gives an empty list.
std::vector<int> RandomizeGlobal::CreatAnSimpleIntArray(int theLength, bool andShuffleIt) {
    std::vector<int> v;
    for (int i = 0; i < theLength; ++i) v.push_back(i);
    return andShuffleIt ? ShuffleInt(v) : v;
}

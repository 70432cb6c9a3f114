// Database answers: JSON text of any depth and shape, checked, normalised, ordered by value and
// tagged, as both back ends do with what they read.
#include <nlohmann/json.hpp>

#include "runtime/net/TreeValues.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(tree_values) {
    const nlohmann::json value = rt::ParseJsonLimited(input);
    std::vector<std::string> keys;
    (void)rt::SplitTreePath(input, keys);
    if (value.is_discarded()) return;
    (void)rt::CheckTreeValue(value);
    const nlohmann::json normal = rt::NormaliseTreeValue(value);
    (void)rt::TreeValueVersion(normal);
    if (normal.is_object()) (void)rt::LastChildrenByValue(normal, 5);
}

// The cross-promotion list: a JSON array of objects.
#include "runtime/net/Feeds.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(promotion_list) {
    (void)rt::ParseJsonObjectArray(input);
}

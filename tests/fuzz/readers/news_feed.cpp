// The news feed (RSS 2.0).
#include "runtime/net/Feeds.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(news_feed) {
    (void)rt::ParseRss(input);
}

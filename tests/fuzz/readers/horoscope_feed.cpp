// The horoscope feed: RSS items whose titles name the signs.
#include "runtime/net/Feeds.h"
#include "tests/fuzz/FuzzTarget.h"
#include "viewers/horoscope/DAVU_Zodiac.h"

VYR_FUZZ_TARGET(horoscope_feed) {
    for (const rt::RssItem& item : rt::ParseRss(input)) {
        const int sign = DAVU_Zodiac::IDOfZodiacByTittle(item.title);
        if (sign < -1 || sign >= DAVU_Zodiac::kSignCount) __builtin_trap();
    }
}

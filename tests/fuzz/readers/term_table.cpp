// A term table (key TAB text lines with escapes), then look-ups in it.
#include "runtime/core/Localization.h"
#include "tests/fuzz/FuzzTarget.h"

VYR_FUZZ_TARGET(term_table) {
    rt::Localization terms;
    terms.LoadTable("English", std::string(input));
    const auto* table = terms.Table("English");
    if (!table) return;
    for (const auto& [key, text] : *table) (void)terms.Get(key);
    (void)terms.Get("Common/TryAgain");
}

// A member's photo list of the voting tournament (an address per line) and the version the
// database holds for it, as text and as a JSON value.
#include <nlohmann/json.hpp>

#include "core/MyUtilities.h"
#include "runtime/net/TreeValues.h"
#include "tests/fuzz/FuzzTarget.h"
#include "voting/VTPhotoLists.h"

VYR_FUZZ_TARGET(photo_list) {
    (void)MyUtilities::ExtractStringArrayFromString(std::string(input));
    (void)vt_photos::IsListText(input);
    (void)vt_photos::ParseVersion(std::string(input));
    const nlohmann::json value = rt::ParseJsonLimited(input);
    if (!value.is_discarded()) (void)vt_photos::ParseVersion(value);
    (void)vt_photos::NeedsVersionCheck(std::string(input), 20261225, true);
}

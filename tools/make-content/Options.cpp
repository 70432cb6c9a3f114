/*
 * Turns the command line into an Options value and answers whether an asset falls under its
 * filter. Parse walks argv once, and each option takes the following element as its value. A
 * repeated plain option overwrites the earlier value, while repeated --only options add ranges to
 * the same map. Selects later reads that map. Malformed input throws std::invalid_argument, so a
 * caller gets either a complete Options or none.
 */
#include "tools/make-content/Options.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace makecontent {

namespace {

// Accepts a whole non-negative decimal: "5x", "-1", an empty text and a value too large for int
// all throw. The end pointer check is what rejects trailing characters.
int ParseInt(std::string_view text, const char* what) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
        throw std::invalid_argument(std::string("bad number for ") + what + ": '" +
                                    std::string(text) + "'");
    }
    return value;
}

// "songs:0-2,rewards:5,icons" -> {songs: [0,2]}, {rewards: [5,5]}, {icons: all}
void ParseOnly(std::string_view spec, Options& options) {
    while (!spec.empty()) {
        const size_t comma = spec.find(',');
        std::string_view item = spec.substr(0, comma);
        spec = comma == std::string_view::npos ? std::string_view() : spec.substr(comma + 1);
        // Doubled or trailing commas give empty items, which are skipped; a spec of "," therefore
        // adds no filter.
        if (item.empty()) continue;
        const size_t colon = item.find(':');
        const std::string kind(item.substr(0, colon));
        auto& ranges = options.only[kind];
        if (colon == std::string_view::npos) {
            // A bare kind gets a range from 0 to 1073741824, so Selects needs no special case for
            // it.
            ranges.emplace_back(0, 1 << 30);
            continue;
        }
        const std::string_view range = item.substr(colon + 1);
        const size_t dash = range.find('-');
        const int lo = ParseInt(range.substr(0, dash), "--only");
        // "songs:5" becomes 5 to 5, while "songs:5-" throws because ParseInt receives an empty
        // text.
        const int hi =
            dash == std::string_view::npos ? lo : ParseInt(range.substr(dash + 1), "--only");
        if (hi < lo) throw std::invalid_argument("empty range in --only: " + std::string(item));
        ranges.emplace_back(lo, hi);
    }
}

}  // namespace

Options Options::Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Advances the loop's own i, so the next iteration starts after the value.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) throw std::invalid_argument(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--seed") {
            const std::string_view text = value();
            const auto [end, ec] =
                std::from_chars(text.data(), text.data() + text.size(), options.seed);
            if (ec != std::errc() || end != text.data() + text.size()) {
                throw std::invalid_argument("bad seed: '" + std::string(text) + "'");
            }
        } else if (arg == "--tables") {
            options.tables = value();
        } else if (arg == "--out") {
            options.out = value();
        } else if (arg == "--font") {
            options.font = value();
        } else if (arg == "--site") {
            options.site = value();
        } else if (arg == "--jobs") {
            options.jobs = ParseInt(value(), "--jobs");
        } else if (arg == "--only") {
            ParseOnly(value(), options);
        } else {
            throw std::invalid_argument("unknown argument: " + std::string(arg));
        }
    }
    if (options.tables.empty() || options.out.empty() || options.font.empty()) {
        throw std::invalid_argument("--tables, --out and --font are required");
    }
    while (!options.site.empty() && options.site.back() == '/') options.site.pop_back();
    return options;
}

std::string Options::Usage() {
    return "usage: make-content --tables DIR --out DIR --font FILE.ttf [--seed N] [--jobs N]\n"
           "                    [--site URL] [--only KIND[:FIRST[-LAST]],...]\n";
}

// Ranges may overlap or repeat, since the first match decides.
bool Options::Selects(const std::string& kind, int index) const {
    if (only.empty()) return true;
    const auto found = only.find(kind);
    if (found == only.end()) return false;
    for (const auto& [lo, hi] : found->second) {
        if (index >= lo && index <= hi) return true;
    }
    return false;
}

}  // namespace makecontent

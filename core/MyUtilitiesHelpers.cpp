// The option builders, the text and number helpers and the presentation helpers of the games.
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "core/AppServices.h"
#include "core/FXPool.h"
#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/render/Texture.h"

namespace {
// Changes only the ASCII letters a to z. Other bytes, such as those of accented UTF-8 letters,
// pass through as they are, so two spellings that differ in the case of such a letter still count
// as different.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}
}  // namespace

// --- quiz options
// ---------------------------------------------------------------------------------

std::vector<std::string> MyUtilities::MakeQuizOptionsFromList(
    const std::string& theCORRECT, const std::vector<std::string>& theLIB, int oAMOUNT) {
    // The right answer goes first, in the place where QuizOptions::SetUpAnswers looks for it, and
    // wrong ones follow. An amount of zero or less gives an empty list, and an amount of 1 gives
    // the right answer alone.
    if (oAMOUNT <= 0) return {};
    const std::string correct = Upper(theCORRECT);
    std::vector<std::string> others;
    // Each entry that equals the right answer apart from ASCII case is dropped, so "Cat" cannot
    // appear as a wrong option beside "CAT". Repeated wrong entries are not merged.
    for (const std::string& entry : theLIB)
        if (Upper(entry) != correct) others.push_back(entry);
    others = RandomizeGlobal::ShuffleListString(others);

    std::vector<std::string> options{theCORRECT};
    // Starts at 1 and so holds others[0] back as a spare. With an amount of 4 and five wrong
    // entries it takes entries 1, 2 and 3; with only three it takes 1 and 2, which leaves the list
    // one short.
    for (size_t i = 1; i < others.size() && options.size() < size_t(oAMOUNT); ++i)
        options.push_back(others[i]);
    // A library too small for the options: the otherwise unused first entry fills in, and the
    // caller gets fewer options rather than a crash.
    if (options.size() < size_t(oAMOUNT)) {
        if (!others.empty()) options.push_back(others[0]);
        if (options.size() < size_t(oAMOUNT))
            rt::LogWarning("quiz options: only " + std::to_string(options.size()) + " of " +
                           std::to_string(oAMOUNT) + " for '" + theCORRECT + "'");
    }
    return options;
}

std::vector<std::string> MyUtilities::MakeQuizOptionsFromArrayString(
    const std::string& theCORRECT, const std::vector<std::string>& theLIB, int oAMOUNT) {
    return MakeQuizOptionsFromList(theCORRECT, theLIB, oAMOUNT);
}

// The draw is a whole number from 0 to 99, so 25 succeeds on 0 to 24, that is 25 times in 100.
// Zero or less never succeeds, and 100 or more always does.
bool MyUtilities::ChanceByPercentage(int _Possibility) {
    return rt::Random::Global().Range(0, 100) < _Possibility;
}

// --- text and numbers
// -----------------------------------------------------------------------------

std::vector<std::string> MyUtilities::ExtractListFromTxt(const std::string& theNoteFile) {
    std::string path = theNoteFile;
    // Only a path that begins with '/' is used as it stands; other names are looked up in the
    // tables directory. An empty name stays empty and ends in the error branch below.
    if (!path.empty() && path[0] != '/') path = App().tablesDir + "/" + path;
    // Binary mode hands over the line breaks untouched; ExtractStringArrayFromString sorts out the
    // different kinds.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        rt::LogError("cannot read the text asset " + path);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ExtractStringArrayFromString(text.str());
}

// Accepts "\n", "\r" and "\r\n" as one break each. Blank lines are kept, but a break at the very
// end adds no empty line: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string> MyUtilities::ExtractStringArrayFromString(const std::string& nSTRING) {
    std::vector<std::string> lines;
    std::string line;
    bool pending = false;  // characters since the last break
    for (size_t i = 0; i < nSTRING.size(); ++i) {
        char c = nSTRING[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            pending = false;
            if (c == '\r' && i + 1 < nSTRING.size() && nSTRING[i + 1] == '\n') ++i;
        } else {
            line += c;
            pending = true;
        }
    }
    if (pending) lines.push_back(line);
    return lines;
}

std::vector<std::string> MyUtilities::GetStringArrayBySplitAString(const std::string& theSTRING,
                                                                   const std::string& splChars) {
    // An empty separator would be found at start each time without moving it on, and the loop
    // below would never end.
    if (splChars.empty()) return {theSTRING};
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = theSTRING.find(splChars, start);
        // When nothing more is found, at is npos and the length is cut to what remains, so the
        // tail becomes the last part. Neighbouring separators give empty parts: "a,,b" split at
        // "," gives "a", "" and "b".
        parts.push_back(theSTRING.substr(start, at - start));
        if (at == std::string::npos) break;
        start = at + splChars.size();
    }
    return parts;
}

std::string MyUtilities::StringFromANumber(int theNumber, int thePad) {
    std::string s = std::to_string(theNumber);
    // Pads with zeros on the left only: 7 with a pad of 3 becomes "007", while 1234 keeps its four
    // digits.
    if (int(s.size()) < thePad) s.insert(0, size_t(thePad) - s.size(), '0');
    return s;
}

float MyUtilities::GetFloatFromAString(const std::string& theSTRING) {
    std::string s = theSTRING;
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    s = b == std::string::npos ? "" : s.substr(b, e - b + 1);
    bool negative = !s.empty() && s[0] == '-';
    if (negative) std::erase(s, '-');
    float value = 0;
    // from_chars ignores the locale, so the decimal sign is a point on every device. The fixed
    // format takes no exponent.
    auto [end, ec] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    // The whole trimmed text must be used up: "3abc" and "1e3" stop early and are rejected. A
    // failure returns 0, which a caller cannot tell from a real zero except by the log.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
        rt::LogError("not a number: '" + theSTRING + "'");
        return 0;
    }
    return negative ? -value : value;
}

// Rounds up at the given decimal: 1.234 with 2 digits becomes 123.4, then 124, then 1.24. Negative
// values move towards zero.
float MyUtilities::AFloatToCeil(float aValue, int aDigits) {
    float scale = std::pow(10.0f, float(aDigits));
    return std::ceil(aValue * scale) / scale;
}

// --- presentation
// -----------------------------------------------------------------------------------

rt::Vec2 MyUtilities::GetUIScreenSize(rt::Vec2 screenPixels, float referenceHeight) {
    // The height is fixed and the width follows the screen's shape: 1080 x 1920 pixels at a
    // reference height of 1280 give 720 x 1280. A size without area is caught first, since both
    // divisions below need nonzero sides.
    if (screenPixels.x <= 0 || screenPixels.y <= 0) return {0, referenceHeight};
    float width = screenPixels.x * referenceHeight / screenPixels.y;
    return {width, width * screenPixels.y / screenPixels.x};
}

rt::Vec2 MyUtilities::GetUIScreenSize() {
    rt::Engine& e = rt::Engine::Get();
    return GetUIScreenSize(e.ScreenSize(), e.Config().referenceHeight);
}

rt::Sprite MyUtilities::SpriteFromATexture2D(std::shared_ptr<rt::Texture> theTexture) {
    return rt::Sprite::Whole(std::move(theTexture));
}

rt::Node& MyUtilities::SpawnAFXAtPosi(const FXTemplate& theFX, const rt::Node& _TF) {
    return FXPool::Get().Spawn(theFX, _TF.Position());
}

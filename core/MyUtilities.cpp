/*
 * Gives the scenes one static entry point to the app's services: stored values, time, language,
 * scene changes, files and the platform. Most calls look up the service at the moment of use and
 * fall back to a default, an empty result or false when it is absent. Every single-value save
 * except SetBool goes through the batch write. Every date goes through one replaceable clock, and
 * times are stored as text built from UTC ticks, so stored moments can be compared whatever the
 * time zone.
 */
#include "core/MyUtilities.h"

#include <algorithm>
#include <climits>

#include <charconv>
#include <cstdio>

#include "core/AppServices.h"
#include "core/GameInfo.h"
#include "core/MyConstant.h"
#include "core/MyVari.h"
#include "core/SystemWallClock.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Localization.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/platform/AlertService.h"
#include "runtime/platform/BrowserService.h"
#include "runtime/platform/Platform.h"
#include "runtime/platform/ShareService.h"
#include "runtime/storage/DataFolder.h"
#include "runtime/storage/PrefStore.h"
#include "runtime/storage/Settings.h"

namespace {

constexpr uint64_t kLocalKindBit = uint64_t(1) << 63;
constexpr uint64_t kUtcKindBit = uint64_t(1) << 62;
// All bits below the two kind flags, so masking with it strips both flags and leaves the ticks.
constexpr uint64_t kTicksMask = kUtcKindBit - 1;

// Created on first use, so it works whatever the order of static initialisation. The reference
// lets SetClockForTests replace the owner in place.
std::unique_ptr<WallClock>& ClockSlot() {
    static std::unique_ptr<WallClock> clock = std::make_unique<SystemWallClock>();
    return clock;
}

// Zero-pads to at least width characters: (3, 2) gives "03". A longer number is not shortened, and
// the buffer holds at most 15 characters.
std::string Pad(int v, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

}  // namespace

// --- preference store -------------------------------------------------------------------------

int MyUtilities::GetSaveInt(const std::string& theKey, int defValue) {
    rt::PrefStore* p = App().prefs;
    return p ? p->GetInt(theKey, defValue) : defValue;
}

// The default is clamped as well, so one outside lo..hi comes back as the nearest end. lo must not
// exceed hi.
int MyUtilities::GetSaveIntIn(const std::string& theKey, int defValue, int lo, int hi) {
    return std::clamp(GetSaveInt(theKey, defValue), lo, hi);
}

int MyUtilities::SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum can overflow only when both numbers have the same sign, so the sign of b alone tells
    // which end was passed: INT_MAX + 1 gives INT_MAX.
    return b > 0 ? INT_MAX : INT_MIN;
}

bool MyUtilities::UpdateSaveInt(const std::string& theKey, int theVal) {
    return UpdateSaveBatch({{theKey, theVal}});
}

bool MyUtilities::UpdateSaveBatch(const std::vector<rt::PrefStore::Entry>& entries) {
    rt::PrefStore* p = App().prefs;
    // With no store this is false, the same answer as a refused write, so callers need only one
    // failure path.
    return p && p->SaveBatch(entries);
}

// A call with a continuation always shows its own alert, even while another is up; otherwise the
// continuation would be lost.
void MyUtilities::TellSaveFailed(std::function<void()> then) {
    static bool told = false;
    rt::AlertService& alerts = rt::Platform::Get().Alerts();
    // Several values fail together on a full device: one alert says it for all of them.
    if (told && (alerts.IsShowing() || alerts.QueuedCount() > 0) && !then) return;
    // The reason is asked of the store here, not passed in, so call this before any further write.
    rt::PrefStore* p = App().prefs;
    const bool full = p && p->LastFailureWasFull();
    rt::LogError(full ? "progress not saved: the device is full" : "progress not saved");
    // Set before the alert is shown, because closing the alert is what clears it.
    told = true;
    alerts.Show(TranslatedString("Common/Error"),
                TranslatedString(full ? "App/SaveFailedFull" : "App/SaveFailed"), {},
                [then = std::move(then)](int) {
                    // Cleared before the continuation runs, so a new failure inside it can raise
                    // an alert again.
                    told = false;
                    if (then) then();
                });
}

std::string MyUtilities::GetSaveString(const std::string& theKey, const std::string& defValue) {
    rt::PrefStore* p = App().prefs;
    return p ? p->GetString(theKey, defValue) : defValue;
}

bool MyUtilities::UpdateSaveString(const std::string& theKey, const std::string& theVal) {
    return UpdateSaveBatch({{theKey, theVal}});
}

bool MyUtilities::SetBool(const std::string& name, bool value) {
    rt::PrefStore* p = App().prefs;
    return p && p->SetInt(name, value ? 1 : 0);
}

bool MyUtilities::AllFeatureOfTheGameAreUnlocked() {
    // Only the exact value 1 unlocks; an absent key, an absent store or any other number reads as
    // locked.
    return GetSaveInt(MyConstant::_AllFeaturesUnlock, 0) == 1;
}

// --- dates and times -----------------------------------------------------------------------------

void MyUtilities::SetClockForTests(std::unique_ptr<WallClock> clock) {
    // The previous clock is destroyed here, so a reference obtained earlier from Clock() must not
    // be kept.
    ClockSlot() = clock ? std::move(clock) : std::make_unique<SystemWallClock>();
}

const WallClock& MyUtilities::Clock() {
    return *ClockSlot();
}

MyDateTime MyUtilities::Now() {
    MyDateTime t;
    t.utcTicks = Clock().UtcTicksNow();
    // The offset is taken for the same instant that was just read, so both parts agree across a
    // daylight saving change.
    t.offsetSeconds = Clock().UtcOffsetSecondsAt(t.utcTicks);
    return t;
}

std::string MyUtilities::GetStringDate(int dType) {
    static const char* const kMonths[12] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
    // The clock is read once, so year, month and day cannot come from either side of midnight.
    MyDateTime now = Now();
    switch (dType) {
        case 0:
            return Pad(now.Year(), 4) + Pad(now.Month(), 2) + Pad(now.Day(), 2);
        case 1:
            return Pad(now.Year(), 4);
        case 2:
            return Pad(now.Month(), 2);
        case 3:
            return Pad(now.Day(), 2);
        case 4:
            // Months count from 1 and the array from 0, so March is entry 2.
            return std::string(kMonths[now.Month() - 1]) + " " + Pad(now.Year(), 4);
        case 5:
            return Pad(now.Month(), 2) + Pad(now.Day(), 2);
        default:
            return "2020";
    }
}

int64_t MyUtilities::ToBinary(const MyDateTime& t) {
    // Bit 63 makes the signed value negative, so the stored text starts with '-'. The offset is
    // not stored.
    return int64_t(kLocalKindBit | (uint64_t(t.utcTicks) & kTicksMask));
}

// Every 64-bit pattern decodes, so this overload always returns a value; only the text overload
// can come back empty.
std::optional<MyDateTime> MyUtilities::FromBinary(int64_t value) {
    uint64_t bits = uint64_t(value);
    int64_t ticks = int64_t(bits & kTicksMask);
    MyDateTime t;
    // Either flag means that the ticks are already UTC and need no shift.
    if (bits & (kLocalKindBit | kUtcKindBit)) {
        t.utcTicks = ticks;
    } else {
        // A time of no stated zone: taken as local wall time.
        int offset = Clock().UtcOffsetSecondsAt(ticks);
        // Local minus UTC is the offset, so it is subtracted: noon at offset 7200 becomes 10:00
        // UTC.
        t.utcTicks = ticks - int64_t(offset) * MyTimeSpan::kTicksPerSecond;
    }
    // The zone in force on the device now decides the offset, so a time saved before a move shows
    // in the new zone's local time.
    t.offsetSeconds = Clock().UtcOffsetSecondsAt(t.utcTicks);
    return t;
}

std::optional<MyDateTime> MyUtilities::FromBinaryText(std::string_view text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "123x" and " 123" are both refused. A leading '-' is
    // accepted, which stored times need.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return FromBinary(value);
}

bool MyUtilities::SaveBinaryTime(const std::string& sKEY) {
    return UpdateSaveString(sKEY, BinaryTimeNow());
}

std::string MyUtilities::BinaryTimeNow() {
    return std::to_string(ToBinary(Now()));
}

MyDateTime MyUtilities::GetDateTimeFormBinary(const std::string& sKey) {
    std::string text = GetSaveString(sKey, "");
    // An absent key reads as empty text and takes the same path as damaged text, so a first run
    // also logs the warning.
    if (auto t = FromBinaryText(text)) return *t;
    rt::LogWarning("'" + sKey + "' holds no binary time ('" + text + "')");
    MyDateTime t;
    t.offsetSeconds = Clock().UtcOffsetSecondsAt(0);
    return t;
}

MyTimeSpan MyUtilities::TimeDistance(const std::string& keyLastTime) {
    // The difference uses UTC ticks, so zone and daylight saving changes do not distort it. It
    // turns negative if the device clock was set back behind the stored moment.
    return Now() - GetDateTimeFormBinary(keyLastTime);
}

int MyUtilities::GetDayOfWeekInt() {
    return Now().DayOfWeek();
}

// --- star rating ---------------------------------------------------------------------------------

int MyUtilities::CalculateBestStar(int theSCORE) {
    // The game is taken from the MyVari globals, so type and id must be set before a score is
    // rated.
    return game_catalogue::StarsFor(MyVari::_PlayingGameType, MyVari::_PlayingGameID, theSCORE);
}

// --- localisation -------------------------------------------------------------------------------

std::string MyUtilities::TranslatedString(const std::string& termName) {
    return rt::Localization::Global().Get(termName);
}

void MyUtilities::ChangeTheGameLanguage(int langID) {
    // Guards the array index below; a refused id leaves the current language in place.
    if (langID < 0 || langID >= MyConstant::kLanguageCount) {
        rt::LogWarning("no language with id " + std::to_string(langID));
        return;
    }
    rt::Localization::Global().SetLanguage(MyConstant::_LANG_Names[langID]);
}

// --- scenes
// ---------------------------------------------------------------------------------------

void MyUtilities::ToAScene(const std::string& scn) {
    if (rt::Engine* e = rt::Engine::Current()) e->LoadScene(scn);
}

void MyUtilities::BackToHome() {
    rt::Engine* e = rt::Engine::Current();
    // Without an engine nothing happens at all, so the audio cache is left alone too.
    if (!e) return;
    e->UnloadUnusedResources();
    rt::AudioClipCache::Global().UnloadUnused();
    e->LoadScene("Home");
}

void MyUtilities::ReplayCurrentScene() {
    if (rt::Engine* e = rt::Engine::Current()) e->LoadScene(e->ActiveSceneName());
}

// --- files --------------------------------------------------------------------------------------

std::string MyUtilities::DataSaveFolder(const std::string& subFolderName) {
    rt::DataFolder* d = App().data;
    // Callers must check for the empty result: joining "/" and a file name to it would point at
    // the root of the file system.
    if (!d) return "";
    std::string path = d->Sub(subFolderName);
    if (path.empty()) rt::LogError("no data folder for '" + subFolderName + "'");
    return path;
}

std::shared_ptr<rt::AudioClip> MyUtilities::ASongFromResource(int theID) {
    // A negative id quietly means no song, while an id whose clip cannot be loaded is noted in the
    // development log. Both give null.
    if (theID < 0) return nullptr;
    auto clip = rt::LoadClip(App().contentRoot, "SONGS/m" + std::to_string(theID));
    if (!clip) _DebugOnEditor("no song resource SONGS/m" + std::to_string(theID));
    return clip;
}

std::shared_ptr<rt::AudioClip> MyUtilities::ARandomSongFromResource() {
    // Can return null like the call it uses, so check the clip before playing it.
    return ASongFromResource(rt::Random::Global().Range(0, MyConstant::kSongCount));
}

// --- outside the app ------------------------------------------------------------------------

bool MyUtilities::GoToURL(const std::string& theURL) {
    rt::BrowserResult r = rt::Platform::Get().Browser().Open(theURL);
    if (!r.ok) rt::LogWarning("not opened: " + theURL + " (" + r.error + ")");
    return r.ok;
}

bool MyUtilities::OpenInAppLink(const std::string& theLink) {
    rt::BrowserResult r = rt::Platform::Get().Browser().OpenInApp(theLink);
    if (!r.ok) rt::LogWarning("not opened: " + theLink + " (" + r.error + ")");
    return r.ok;
}

bool MyUtilities::ShareTheApp() {
#if defined(__ANDROID__)
    const char* key = "store.android";
#else
    const char* key = "store.ios";
#endif
    // Absent settings and an empty entry are treated alike: a warning names the key and the share
    // sheet is not opened.
    std::string page = App().settings ? App().settings->Get(key) : "";
    if (page.empty()) {
        rt::LogWarning(std::string("no store page to share (setting ") + key + ")");
        return false;
    }
    return rt::Platform::Get().Share().Share("", page);
}

// --- development environment ------------------------------------------------------------------

bool MyUtilities::RunningOnWindowsEditor() {
    return App().dev;
}

// The mode is tested here so that callers need not, but they still build the text beforehand even
// when it is not logged.
void MyUtilities::_DebugOnEditor(std::string_view notes) {
    if (RunningOnWindowsEditor()) rt::LogInfo(notes);
}

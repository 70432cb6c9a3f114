/*
 * Runs the horoscope page from download to display. Start launches RunSetUp, which prepares the
 * picker and then awaits RunDownloadFeed; once ReadFeed has filed the readings, feedReady_ lets
 * PickAZodiac act. A pick either shows the stored reading at once or first goes through
 * RunTranslateProphet and OnTranslationReady, which replaces the English text in _Prophets. The
 * sign index 0 to 11 ties the names, birth dates, icons, readings and translated flags together.
 */
#include "viewers/horoscope/DAVU_Zodiac.h"

#include <algorithm>
#include <cctype>

#include "app/AppNet.h"
#include "app/AppTranslator.h"
#include "app/PlatformCalls.h"
#include "app/overlay/GlobaCanvas.h"
#include "app/ui/AppWidgets.h"
#include "core/AppServices.h"
#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "runtime/core/Node.h"
#include "runtime/net/Feeds.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/Translator.h"
#include "runtime/storage/Settings.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "viewers/ViewerWidgets.h"

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace

// The order fixes each sign's index, so it must match _BirthOfSigns and the numbering of the
// icons.
const std::array<std::string, DAVU_Zodiac::kSignCount> DAVU_Zodiac::_NamesOfSigns = {
    "Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",      "Virgo",
    "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

const std::array<std::string, DAVU_Zodiac::kSignCount> DAVU_Zodiac::_BirthOfSigns = {
    "March 21 - April 19",       "April 20 - May 20",        "May 21 - June 20",
    "June 21 - July 22",         "July 23 - August 22",      "August 23 - September 22",
    "September 23 - October 22", "October 23 - November 21", "November 22 - December 21",
    "December 22 - January 19",  "January 20 - February 18", "February 19 - March 20"};

// The constructor and destructor are defined here, where AppTranslator is a complete type; the
// unique_ptr in the header could not delete a type that is only declared.
DAVU_Zodiac::DAVU_Zodiac() = default;
DAVU_Zodiac::~DAVU_Zodiac() = default;

int DAVU_Zodiac::IDOfZodiacByTittle(std::string_view tit) {
    const std::string title = Lower(tit);
    for (int i = 0; i < kSignCount; ++i)
        if (title.find(Lower(_NamesOfSigns[size_t(i)])) != std::string::npos) return i;
    return -1;
}

std::string DAVU_Zodiac::FeedAddress() {
    std::string link = App().settings ? App().settings->Get("feed.horoscope") : std::string();
    // Missing settings and an empty value are treated alike: both fall back to the sample feed.
    return link.empty() ? ContentAddress("FEEDS/horoscope.xml") : link;
}

void DAVU_Zodiac::Start() {
    GlobaCanvas* ui = GlobaCanvas::Instance();
    if (ui) ui->UIElementToShow({UIOBjects::BackHomeBTN});
    if (_OwnBackHome) _OwnBackHome->SetActive(ui == nullptr);
    service_ = std::make_unique<AppTranslator>();
    // A pointer borrowed from service_, so service_ has to stay alive for as long as it is used.
    // It may be null, which PickAZodiac checks.
    translator_ = service_->Get();
    StartRoutine(RunSetUp());
}

rt::Routine DAVU_Zodiac::RunSetUp() {
    if (_CTNResult) _CTNResult->SetActive(false);
    if (_CTNPick) _CTNPick->SetActive(false);
    CallTheLoading(true, MyUtilities::TranslatedString("Common/Loading"));
    _TranslatedProphet.fill(false);
    // The language is stored by the start-up flow; before it has run the page reads English.
    myLang = MyUtilities::GetSaveInt(MyConstant::_LANG_Key, 0);
    // myLang later indexes _LANG_Code, so a stored value outside the table falls back to 0,
    // English.
    if (myLang < 0 || myLang >= MyConstant::kLanguageCount) myLang = 0;
    for (int i = 0; i < kSignCount; ++i) {
        rt::Node* item = _ZItems[size_t(i)];
        if (!item) continue;
        if (rt::Node* icon = item->Find("ImgIcon"))
            if (auto* img = icon->Get<rt::Image>(); img && _ZodiacSigns[size_t(i)].Valid())
                img->SetSprite(_ZodiacSigns[size_t(i)]);
        // Takes the name label by position, so the scene must add it to the button before any
        // other child.
        if (rt::Node* label = item->Child(0))
            if (auto* t = label->Get<rt::Text>()) t->SetText(_NamesOfSigns[size_t(i)]);
    }
    feedLink = FeedAddress();
    co_await rt::WaitEndOfFrame();
    co_await RunDownloadFeed();
}

// Also the entry point for "Try again", which is why it puts up the loading panel itself and reads
// feedLink, set once by RunSetUp.
rt::Routine DAVU_Zodiac::RunDownloadFeed() {
    CallTheLoading(true, MyUtilities::TranslatedString("Common/Loading"));
    AppNet* net = AppNet::Get();
    if (!net || feedLink.empty()) {
        WhenFeedFailed("no feed address");
        co_return;
    }
    auto feed = std::make_shared<rt::Task<std::string>>(net->Http().GetText(feedLink));
    co_await rt::WaitFor(feed);
    // A cancelled download ends quietly; only a real failure brings up the dialog.
    if (feed->IsCancelled()) co_return;
    if (!feed->IsSucceeded()) {
        WhenFeedFailed(feed->Error());
        co_return;
    }
    if (!ReadFeed(feed->Result())) {
        WhenFeedFailed("the feed has no items");
        co_return;
    }
    co_await rt::WaitEndOfFrame();
    feedReady_ = true;
    if (_CTNPick) _CTNPick->SetActive(true);
    CallTheLoading(false, {});
}

bool DAVU_Zodiac::ReadFeed(const std::string& text) {
    std::vector<rt::RssItem> items = rt::ParseRss(text);
    if (items.empty()) return false;
    // Cleared only after the feed proved to have items, so a bad download leaves the earlier
    // readings alone. A sign the new feed does not name ends up empty.
    _Prophets.fill({});
    for (const rt::RssItem& item : items) {
        // An item whose title names no sign belongs to none: it must not overwrite Aries.
        int s = IDOfZodiacByTittle(item.title);
        // When two items name the same sign, the later one in the feed wins.
        if (s >= 0) _Prophets[size_t(s)] = item.description;
    }
    return true;
}

void DAVU_Zodiac::WhenFeedFailed(const std::string& why) {
    MyUtilities::_DebugOnEditor("horoscope feed failed: " + why);
    // The loading panel stays under the dialog; "Try again" downloads the feed again.
    platform_calls::ShowAlert(MyUtilities::TranslatedString("Common/ConnectionErrorTitle"),
                              MyUtilities::TranslatedString("Common/ConnectionErrorInfo"),
                              {MyUtilities::TranslatedString("Common/TryAgain"),
                               MyUtilities::TranslatedString("Common/Quit")},
                              WhileOpen<DAVU_Zodiac>(node(), [](DAVU_Zodiac& page, int button) {
                                  // The index follows the order of the labels above: 0 is "Try
                                  // again", anything else goes home.
                                  if (button == 0)
                                      page.StartRoutine(page.RunDownloadFeed());
                                  else
                                      MyUtilities::BackToHome();
                              }));
}

void DAVU_Zodiac::PickAZodiac(int zid) {
    // Picks are ignored until the feed is read and while a translation runs, so at most one
    // translation is under way.
    if (!feedReady_ || translating_ || zid < 0 || zid >= kSignCount) return;
    pickedZodiac = zid;
    // Without a translation service (none configured) the reading stays in English.
    if (myLang == 0 || !translator_ || _TranslatedProphet[size_t(zid)] ||
        _Prophets[size_t(zid)].empty()) {
        ShowTheProphet();
        return;
    }
    StartRoutine(RunTranslateProphet(zid));
}

rt::Routine DAVU_Zodiac::RunTranslateProphet(int zid) {
    translating_ = true;
    CallTheLoading(true, MyUtilities::TranslatedString("Dialog/Translating"));
    co_await rt::WaitEndOfFrame();
    auto task = std::make_shared<rt::Task<std::string>>(translator_->Translate(
        _Prophets[size_t(zid)], MyConstant::_LANG_Code[0], MyConstant::_LANG_Code[size_t(myLang)]));
    co_await rt::WaitFor(task);
    if (task->IsCancelled()) co_return;
    std::string error = task->IsSucceeded() ? std::string() : task->Error();
    // A blank result counts as a failure, or it would replace the English reading and be marked as
    // translated.
    if (error.empty() && task->Result().empty()) error = "empty translation";
    OnTranslationReady(zid, task->Result(), error);
}

// Ends a translation and lets picks through again. On an error the English text and the false flag
// stay, so picking the sign again makes a new request.
void DAVU_Zodiac::OnTranslationReady(int zid, const std::string& _TLString,
                                     const std::string& errorMsg) {
    translating_ = false;
    // Filed under the sign it was asked for, whatever is shown by now.
    if (errorMsg.empty() && zid >= 0 && zid < kSignCount) {
        // Stored before ShowTheProphet is called, because that method reads the text from
        // _Prophets.
        _Prophets[size_t(zid)] = _TLString;
        _TranslatedProphet[size_t(zid)] = true;
        if (zid == pickedZodiac) ShowTheProphet();
    } else if (!errorMsg.empty()) {
        MyUtilities::_DebugOnEditor("horoscope translation failed: " + errorMsg);
    }
    CallTheLoading(false, {});
}

void DAVU_Zodiac::ShowTheProphet() {
    // Used as an index without a check: PickAZodiac stores only values from 0 to 11, and the field
    // starts at 0.
    const size_t z = size_t(pickedZodiac);
    if (_ZName) _ZName->SetText(_NamesOfSigns[z]);
    if (_ZBirth) _ZBirth->SetText(_BirthOfSigns[z]);
    if (_ZIcon && _ZodiacSigns[z].Valid()) _ZIcon->SetSprite(_ZodiacSigns[z]);
    if (_CTNResult) _CTNResult->SetActive(true);
    if (_ZContent) {
        // Stops the typewriter of the previous reading, which may still be running when another
        // sign is picked within its three seconds.
        rt::tw::KillOf(_ZContent->node());
        // Feed text is shown as it is: markup in it is not interpreted.
        _ZContent->rich = false;
        _ZContent->SetText(_Prophets[z]);
        // The duration is fixed whatever the length, so longer readings type faster: 600
        // characters run at 200 a second.
        rt::tw::Typewriter(*_ZContent, kTypeSeconds).SetEase(rt::Ease::Linear);
    }
}

void DAVU_Zodiac::CallTheLoading(bool toshow, const std::string& ldMess) {
    if (_LoadingDialog) _LoadingDialog->SetActive(toshow);
    // An empty message leaves the old text in place, so the calls that hide the panel can pass {}.
    if (_LDText && !ldMess.empty()) _LDText->SetText(ldMess);
}

void DAVU_Zodiac::ClickGoHome() {
    MyUtilities::BackToHome();
}

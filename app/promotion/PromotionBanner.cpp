/*
 * Fills a banner with at most one item per call of ShowMyPromotion, either news or a promoted
 * game. StartDownloads picks the two feed addresses and starts a routine for each; the parsed
 * lists land in parallel vectors, and a picture is fetched only for the item due next.
 * ShowMyPromotion shows that item, moves the index on and requests the following picture.
 * ClickOnPromotion opens the address the shown item left in myURL. StartDownloads has to come
 * first, because later retries reuse the addresses it stores.
 */
#include "app/promotion/PromotionBanner.h"

#include <algorithm>
#include <cctype>

#include "app/AppNet.h"
#include "app/PlatformCalls.h"
#include "app/ui/AppWidgets.h"
#include "core/AppServices.h"
#include "core/AutoLoadPhoto.h"
#include "core/MyUtilities.h"
#include "runtime/core/Node.h"
#include "runtime/net/Feeds.h"
#include "runtime/net/HttpClient.h"
#include "runtime/routine/Routine.h"
#include "runtime/storage/Settings.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {

// Marks a download of the banner as on its way for as long as its sequence runs (a sequence
// ends with its component, so the marks are members that outlive it).
class InFlight {
  public:
    explicit InFlight(bool& flag) : flag_(&flag) { flag = true; }
    // Several pictures can be on their way at once, such as a poster and a thumbnail, so they are
    // counted instead of flagged.
    explicit InFlight(int& count) : count_(&count) { ++count; }
    ~InFlight() {
        if (flag_) *flag_ = false;
        if (count_) --*count_;
    }
    // A copy would clear the flag or lower the count a second time.
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;

  private:
    bool* flag_ = nullptr;
    int* count_ = nullptr;
};

const std::string kPublisherSuffix = " - Tonvale";

// The prefix has to be in lower case, since only the text is folded.
bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Byte offset of the n-th code point of a UTF-8 text (its size when shorter).
size_t OffsetOfCodePoint(const std::string& s, size_t n) {
    size_t i = 0;
    for (size_t count = 0; i < s.size() && count < n; ++count) {
        // Steps over the lead byte and then its continuation bytes (10xxxxxx), so a cut at the
        // result never splits a character: in a text starting with a two-byte letter, code point 1
        // is at offset 2.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

size_t CodePointCount(const std::string& s) {
    return size_t(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Without settings the result is empty, which StartDownloads treats like a setting that is not
// filled in.
std::string Setting(const std::string& key) {
    return App().settings ? App().settings->Get(key) : std::string();
}

// The centred part of the picture with the aspect of the box, so that a picture of any shape
// fills its frame instead of leaving bands beside it.
rt::Sprite FillingSprite(const std::shared_ptr<rt::Texture>& photo, rt::Vec2 box) {
    rt::Sprite s = rt::Sprite::Whole(photo);
    // A box or picture without area keeps the whole sprite, which also keeps the divisions below
    // away from zero.
    if (box.x <= 0 || box.y <= 0 || s.pixels.w <= 0 || s.pixels.h <= 0) return s;
    // A 400x200 picture in a 100x100 box has want 1 and have 2: the width shrinks to 200 and x
    // moves by 100, leaving the middle. A picture that is too tall loses its top and bottom in the
    // same way.
    float want = box.x / box.y, have = s.pixels.w / s.pixels.h;
    if (have > want) {
        float w = s.pixels.h * want;
        s.pixels.x += (s.pixels.w - w) / 2;
        s.pixels.w = w;
    } else {
        float h = s.pixels.w / want;
        s.pixels.y += (s.pixels.h - h) / 2;
        s.pixels.h = h;
    }
    return s;
}

void ShowPicture(rt::Image* image, const std::shared_ptr<rt::Texture>& photo) {
    if (!image) return;
    if (photo) {
        image->SetSprite(FillingSprite(photo, image->node().Size()));
        // The crop already has the shape of the box, so stretching it to the box does not distort
        // it.
        image->preserveAspect = false;
        // Resets the tint that the neutral tile may have left on this image.
        image->color = rt::Color::White();
    } else {
        // A picture not fetched yet: a neutral tile, never the previous banner's picture.
        rt::Vec2 size = image->node().Size();
        image->SetSprite(RoundedPanelSprite(int(size.x), int(size.y), 18));
        image->color = look::kCardLight;
    }
}

}  // namespace

// --- downloads
// ------------------------------------------------------------------------------------

void PromotionBanner::StartDownloads() {
    std::string cross = Setting("feed.promotion");
    // Remembers where the list comes from, because PictureAddress accepts local pictures only for
    // lists of the content root.
    crossFromContent_ = cross.empty();
    if (crossFromContent_) cross = ContentAddress("FEEDS/promotion.json");
    std::string news = Setting("feed.news");
    newsFromContent_ = news.empty();
    if (newsFromContent_) news = ContentAddress("FEEDS/news.xml");
    // Stored without the query that GetCrossData appends to its own copy, so a retry does not
    // append it twice.
    crossAddress_ = cross;
    newsAddress_ = news;
    if (!cross.empty()) StartRoutine(GetCrossData(cross));
    if (!news.empty()) StartRoutine(GetNewsData(news));
}

// A list counts as unused while its inited flag is false, so one that came back empty or was
// rejected is fetched again too. The loading flag prevents a second download beside a running one.
void PromotionBanner::RetryUnusedLists() {
    // A lost connection or a server in trouble when the list was fetched leaves the banner
    // empty only until the next game over finds the server well again.
    if (!_initedCross && !crossLoading_ && !crossAddress_.empty())
        StartRoutine(GetCrossData(crossAddress_));
    if (!_initedNews && !newsLoading_ && !newsAddress_.empty())
        StartRoutine(GetNewsData(newsAddress_));
}

rt::Routine PromotionBanner::GetCrossData(std::string address) {
    AppNet* net = AppNet::Get();
    if (!net) co_return;
    InFlight busy(crossLoading_);
    // Only web addresses get the query; a content address may name a file and stays as it is. An
    // address that already holds a '?' is extended with '&'.
    if (IsWebAddress(address))
        address += std::string(address.find('?') == std::string::npos ? "?" : "&") +
                   "action=GetMyAd&self=dirozid";
    rt::NetOptions options;
    options.keepAcrossScenes = true;
    options.maxBytes = rt::body_limit::kFeed;
    auto task = std::make_shared<rt::Task<std::string>>(net->Http().GetText(address, options));
    co_await rt::WaitFor(task);
    // Leaves the stored list as it was; while none has been accepted, the next ShowMyPromotion
    // tries again.
    if (task->IsConnectionError() || task->IsCancelled()) {
        MyUtilities::_DebugOnEditor("cross-promotion list not reachable: " + task->Error());
        co_return;
    }
    SetCrossList(rt::ParseJsonObjectArray(task->Result()));
}

rt::Routine PromotionBanner::GetNewsData(std::string address) {
    AppNet* net = AppNet::Get();
    if (!net) co_return;
    InFlight busy(newsLoading_);
    rt::NetOptions options;
    options.keepAcrossScenes = true;
    options.maxBytes = rt::body_limit::kFeed;
    auto task = std::make_shared<rt::Task<std::string>>(net->Http().GetText(address, options));
    co_await rt::WaitFor(task);
    if (task->IsConnectionError() || task->IsCancelled()) {
        MyUtilities::_DebugOnEditor("news feed not reachable: " + task->Error());
        co_return;
    }
    SetNewsList(rt::ParseRss(task->Result()));
}

// Replaces the whole list. The four vectors and _CRPhotos share one index and must stay equal in
// length, since ShowMyPromotion checks only the size of _CRAdCode before reading the others.
// Returns true only when at least one item was accepted.
bool PromotionBanner::SetCrossList(const std::vector<std::map<std::string, std::string>>& items) {
    _CRAdCode.clear(), _CRThumbLink.clear(), _CRAndroid.clear(), _CRiOS.clear();
    _CRPhotos.clear();
    _initedCross = false;
    for (auto& item : items) {
        auto code = item.find("AdCode"), image = item.find("ImageLink");
        auto android = item.find("Android"), ios = item.find("iOS");
        if (code == item.end() || image == item.end() || android == item.end() ||
            ios == item.end()) {
            // An incomplete item makes the whole list unusable for this run.
            _CRAdCode.clear(), _CRThumbLink.clear(), _CRAndroid.clear(), _CRiOS.clear();
            return false;
        }
        _CRAdCode.push_back(code->second);
        _CRThumbLink.push_back(image->second);
        _CRAndroid.push_back(android->second);
        _CRiOS.push_back(ios->second);
    }
    if (_CRAdCode.empty()) return false;
    _CRPhotos.assign(_CRAdCode.size(), nullptr);
    _initedCross = true;
    // The saved index may come from a longer list: 7 with 5 items falls back to 0. It has to be
    // settled before the picture is requested, because that call loads the item at this index.
    _ShowCRCount =
        ReCheckTheShowCount(MyUtilities::GetSaveInt(kShowCountKey, 0), int(_CRAdCode.size()));
    LoadPhotoForNextCross();
    return true;
}

bool PromotionBanner::SetNewsList(const std::vector<rt::RssItem>& items) {
    _NewsTitles.clear(), _NewsLinks.clear(), _NewsThumbs.clear(), _NewsPhotos.clear();
    _initedNews = false;
    for (auto& item : items) {
        _NewsTitles.push_back(CleanNewsTitle(item.title));
        _NewsLinks.push_back(item.link);
        _NewsThumbs.push_back(ExtractThumbnail(item.description));
    }
    if (_NewsTitles.empty()) return false;
    _NewsPhotos.assign(_NewsTitles.size(), nullptr);
    // Unlike the index of the games, this one is not saved, only carried over when the list is
    // replaced.
    _ShowNewsCount = ReCheckTheShowCount(_ShowNewsCount, int(_NewsTitles.size()));
    LoadPhotoForNextNews();
    _initedNews = true;
    return true;
}

std::string PromotionBanner::PictureAddress(const std::string& raw, bool fromContent) {
    if (IsWebAddress(raw)) return raw;
    // The local samples point at pictures of the content root (file:// addresses or names
    // relative to it); a list from elsewhere never reaches into local files.
    if (!fromContent || raw.empty() || raw.find("..") != std::string::npos) return {};
    std::string root = ContentAddress("");
    // A full address below the content root is taken unchanged.
    if (!root.empty() && raw.compare(0, root.size(), root) == 0) return raw;
    // A ':' would mean a scheme or a drive and a leading '/' an absolute path. A plain name such
    // as "PICTURES/a.png" is resolved below the content root, and the rest gives an empty address,
    // so no picture is loaded.
    bool relative = raw.find(':') == std::string::npos && raw[0] != '/';
    return relative ? ContentAddress(raw) : std::string();
}

void PromotionBanner::LoadPhotoForNextCross() {
    size_t i = size_t(_ShowCRCount);
    // Covers an empty list as well as a negative index, which turns into a huge number in the
    // cast.
    if (i >= _CRPhotos.size()) return;
    _CRPhotos[i] = nullptr;
    // The conditional yields a temporary copy, which lives as long as the reference bound to it.
    const std::string& link = i < _CRThumbLink.size() ? _CRThumbLink[i] : std::string();
    std::string address = PictureAddress(link, crossFromContent_);
    // A link of five characters or fewer counts as no picture; the item is then shown with the
    // neutral tile.
    if (link.size() > 5 && !address.empty()) StartRoutine(RunLoadPicture(address, true, i));
}

void PromotionBanner::LoadPhotoForNextNews() {
    size_t i = size_t(_ShowNewsCount);
    if (i >= _NewsPhotos.size()) return;
    _NewsPhotos[i] = nullptr;
    const std::string& link = i < _NewsThumbs.size() ? _NewsThumbs[i] : std::string();
    std::string address = PictureAddress(link, newsFromContent_);
    if (link.size() > 5 && !address.empty()) StartRoutine(RunLoadPicture(address, false, i));
}

// Takes its arguments by value because the routine goes on after the caller's locals are gone.
rt::Routine PromotionBanner::RunLoadPicture(std::string address, bool cross, size_t index) {
    AppNet* net = AppNet::Get();
    if (!net) co_return;
    InFlight busy(picturesLoading_);
    rt::NetOptions options;
    options.keepAcrossScenes = true;
    options.maxBytes = rt::body_limit::kPhoto;
    auto task = std::make_shared<rt::Task<std::vector<std::uint8_t>>>(
        net->Http().GetBytes(address, options));
    co_await rt::WaitFor(task);
    if (task->IsConnectionError() || task->IsCancelled()) co_return;
    // Drawn cropped to fill the poster or the news thumbnail: no larger than covering it.
    rt::Image* shownIn = cross ? _PROMO_GamePoster : _NewsThumb;
    auto photo =
        AutoLoadPhoto::DecodePicture(task->Result(), shownIn ? shownIn->node().Size() : rt::Vec2{});
    // Kept for the item it was fetched for: the shown index may have moved on meanwhile.
    auto& photos = cross ? _CRPhotos : _NewsPhotos;
    // The list may also have been replaced by a shorter one during the download, hence the check
    // of the index.
    if (photo && index < photos.size()) photos[index] = photo;
}

// --- banner
// ---------------------------------------------------------------------------------------

void PromotionBanner::ShowMyPromotion() {
    RetryUnusedLists();
    if (_BannerGame) _BannerGame->SetActive(false);
    if (_BannerNews) _BannerNews->SetActive(false);
    // Until an item is shown below, a click on the banner does nothing.
    iHaveLink = false;
    int n = _MyAdsShowCount;
    // With a milestone of 3, counts 0, 1 and 2 are news turns, 3 is a game turn, 4 and 5 are news
    // and 6 is a game again. A milestone of 0 or less means no game turns and avoids a modulo by
    // zero. The lists don't replace each other: a turn whose list is not ready shows neither
    // banner, yet still counts.
    bool crossTurn =
        n >= 1 && _MilestoneToShowMyOtherGames > 0 && n % _MilestoneToShowMyOtherGames == 0;
    if (!crossTurn && _initedNews) {
        size_t i = size_t(_ShowNewsCount);
        if (i < _NewsTitles.size() && i < _NewsLinks.size())
            ShowTheNews(i < _NewsPhotos.size() ? _NewsPhotos[i] : nullptr, _NewsTitles[i],
                        _NewsLinks[i]);
        // Moves on only after the item was shown, then wraps: with 3 items, index 2 is followed by
        // 0. The picture call below has to follow, as it loads for the new index.
        _ShowNewsCount = _ShowNewsCount + 1 >= int(_NewsTitles.size()) ? 0 : _ShowNewsCount + 1;
        LoadPhotoForNextNews();
    }
    if (crossTurn && _initedCross) {
        size_t i = size_t(_ShowCRCount);
        if (i < _CRAdCode.size())
            ShowTheCross(_CRPhotos[i], platform_calls::IsAndroid() ? _CRAndroid[i] : _CRiOS[i]);
        _ShowCRCount = _ShowCRCount + 1 >= int(_CRAdCode.size()) ? 0 : _ShowCRCount + 1;
        // Saved at each step, so the next run continues with the following game.
        MyUtilities::UpdateSaveInt(kShowCountKey, _ShowCRCount);
        LoadPhotoForNextCross();
    }
    ++_MyAdsShowCount;
    node().SetActive(true);
}

void PromotionBanner::ShowTheCross(const std::shared_ptr<rt::Texture>& thePhoto,
                                   const std::string& theLink) {
    if (_BannerGame) _BannerGame->SetActive(true);
    ShowPicture(_PROMO_GamePoster, thePhoto);
    myURL = theLink;
    iHaveLink = true;
}

void PromotionBanner::ShowTheNews(const std::shared_ptr<rt::Texture>& thePhoto,
                                  const std::string& theTit, const std::string& theLink) {
    if (_BannerNews) _BannerNews->SetActive(true);
    ShowPicture(_NewsThumb, thePhoto);
    if (_NewsTitls) _NewsTitls->SetText(theTit);
    myURL = theLink;
    iHaveLink = true;
}

void PromotionBanner::ClickOnPromotion() {
    // An address of ten characters or fewer counts as none.
    if (!iHaveLink || myURL.size() <= 10) return;
    // Addresses come from remote feeds: only web pages are ever opened.
    if (!IsWebAddress(myURL)) {
        MyUtilities::_DebugOnEditor("promotion address refused: " + myURL);
        return;
    }
    // True only outside development runs and for pages below the configured prefix; with no prefix
    // set it is false.
    bool inApp =
        !MyUtilities::RunningOnWindowsEditor() && IsOnOwnSite(myURL, Setting("site.prefix"));
    platform_calls::OpenAddress(myURL, inApp);
}

// --- helpers
// --------------------------------------------------------------------------------------

int PromotionBanner::ReCheckTheShowCount(int current, int theMaximum) {
    return current >= 0 && current < theMaximum ? current : 0;
}

std::string PromotionBanner::CleanNewsTitle(const std::string& raw) {
    std::string title = raw;
    // Removes the suffix wherever it occurs, not just at the end; each pass shortens the title, so
    // the loop ends.
    for (size_t p; (p = title.find(kPublisherSuffix)) != std::string::npos;)
        title.erase(p, kPublisherSuffix.size());
    // The limit counts characters, not bytes. A longer title keeps kTitleLimit - 3 of them plus
    // three dots, which makes exactly kTitleLimit.
    if (CodePointCount(title) > kTitleLimit)
        title = title.substr(0, OffsetOfCodePoint(title, kTitleLimit - 3)) + "...";
    return title;
}

// Cuts the picture address out of the markup by position, expecting a quoted src directly followed
// by a class attribute. In <img src="pics/cat.png" class= the src is at 5, so s is 10 and e is 23;
// 23 - 10 - 1 gives the 12 characters of the name. Markup of another form, or an address shorter
// than ten characters, gives an empty result.
std::string PromotionBanner::ExtractThumbnail(const std::string& description) {
    size_t src = description.find("src=");
    if (src == std::string::npos) return {};
    size_t s = src + 5;  // past "src=" and the opening quote
    if (s > description.size()) return {};
    size_t e = description.find(" class=", s);
    if (e == std::string::npos || e - s < 11) return {};
    return description.substr(s, e - s - 1);  // without the closing quote
}

bool PromotionBanner::IsWebAddress(const std::string& url) {
    // The scheme may be in any case, but something has to follow it.
    for (const std::string scheme : {"http://", "https://"})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

bool PromotionBanner::IsOnOwnSite(const std::string& url, const std::string& prefix) {
    if (prefix.empty() || url.compare(0, prefix.size(), prefix) != 0) return false;
    if (url.size() == prefix.size() || prefix.back() == '/') return true;
    char next = url[prefix.size()];
    // A prefix without a final slash must end at a boundary: if it ends in "shop", then "shop/a"
    // and "shop?b" match while "shopping" does not.
    return next == '/' || next == '?' || next == '#';
}

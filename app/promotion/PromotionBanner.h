#pragma once
// The promotion banner of the game-over panel: usually the latest article of the maker's
// news feed, every third game over a poster of another of the maker's apps. Both lists are
// downloaded once per run; the picture for the next banner is fetched ahead of time.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Component.h"

namespace rt {
class Image;
class Node;
class Routine;
class Text;
class Texture;
struct RssItem;
}  // namespace rt

class PromotionBanner : public rt::Component {
  public:
    static inline const std::string kShowCountKey = "CrossPromotionShowCount";
    static constexpr size_t kTitleLimit = 80;  // characters; longer titles are cut

    // Cross-promotion list, parallel arrays indexed by item.
    std::vector<std::string> _CRAdCode, _CRThumbLink, _CRAndroid, _CRiOS;
    std::vector<std::shared_ptr<rt::Texture>> _CRPhotos;
    bool _initedCross = false;
    int _ShowCRCount = 0;  // next item; persisted under kShowCountKey

    // News list, in feed order.
    std::vector<std::string> _NewsTitles, _NewsLinks, _NewsThumbs;
    std::vector<std::shared_ptr<rt::Texture>> _NewsPhotos;
    bool _initedNews = false;
    int _ShowNewsCount = 0;  // next article; starts at 0 in every run

    // Banner elements (scene data).
    rt::Node* _BannerGame = nullptr;
    rt::Image* _PROMO_GamePoster = nullptr;
    rt::Node* _BannerNews = nullptr;
    rt::Image* _NewsThumb = nullptr;
    rt::Text* _NewsTitls = nullptr;

    std::string myURL;
    bool iHaveLink = false;
    int _MyAdsShowCount = 0;
    int _MilestoneToShowMyOtherGames = 3;

    // Starts both downloads from the settings "feed.promotion" and "feed.news"; an empty
    // setting uses the local sample of the content root (FEEDS/promotion.json, news.xml).
    // A list that did not arrive usable is asked for again at the next game over.
    void StartDownloads();
    // Whether a list or a picture is on its way.
    bool Downloading() const { return crossLoading_ || newsLoading_ || picturesLoading_ > 0; }
    rt::Routine GetCrossData(std::string address);
    rt::Routine GetNewsData(std::string address);
    // The parsed lists, as the downloads hand them over. False (list unused) when an item
    // lacks one of its members or the list is empty.
    bool SetCrossList(const std::vector<std::map<std::string, std::string>>& items);
    bool SetNewsList(const std::vector<rt::RssItem>& items);
    void LoadPhotoForNextCross();
    void LoadPhotoForNextNews();

    void ShowMyPromotion();
    void ShowTheCross(const std::shared_ptr<rt::Texture>& thePhoto, const std::string& theLink);
    void ShowTheNews(const std::shared_ptr<rt::Texture>& thePhoto, const std::string& theTit,
                     const std::string& theLink);
    void ClickOnPromotion();

    // current when 0 <= current < theMaximum, else 0.
    static int ReCheckTheShowCount(int current, int theMaximum);
    // The feed title without the " - Tonvale" suffixes, cut to 77 characters and "..." when
    // longer than 80 characters (UTF-8 aware).
    static std::string CleanNewsTitle(const std::string& raw);
    // The picture address of an article's description: the quoted value after "src=", up to
    // the " class=" that follows it; empty unless both are there.
    static std::string ExtractThumbnail(const std::string& description);
    static bool IsWebAddress(const std::string& url);
    // Whether the address belongs to the maker's own site (the "site.prefix" setting).
    static bool IsOnOwnSite(const std::string& url, const std::string& prefix);

  private:
    rt::Routine RunLoadPicture(std::string address, bool cross, size_t index);
    static std::string PictureAddress(const std::string& raw, bool fromContent);
    void RetryUnusedLists();
    bool newsFromContent_ = false;  // the local sample: relative picture names are allowed
    bool crossFromContent_ = false;
    std::string crossAddress_, newsAddress_;  // where the lists come from (empty: nowhere)
    bool crossLoading_ = false, newsLoading_ = false;
    int picturesLoading_ = 0;
};

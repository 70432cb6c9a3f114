#pragma once
// The horoscope page: downloads the horoscope feed, files each item under the sign its title
// names, and shows the reading of the picked sign with a typewriter effect, machine-translated
// once per sign and visit for users whose language is not English.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/Component.h"
#include "runtime/render/Texture.h"
#include "runtime/routine/Routine.h"

namespace rt {
class Image;
class Node;
class Text;
class Translator;
}  // namespace rt

class AppTranslator;

class DAVU_Zodiac : public rt::Component {
  public:
    static constexpr int kSignCount = 12;
    // Seconds the reading takes to type out.
    static constexpr float kTypeSeconds = 3;

    DAVU_Zodiac();
    ~DAVU_Zodiac() override;

    // --- scene data ------------------------------------------------------------------------
    rt::Node* _CTNPick = nullptr;
    rt::Node* _CTNResult = nullptr;
    rt::Node* _LoadingDialog = nullptr;
    rt::Text* _LDText = nullptr;
    std::array<rt::Node*, kSignCount> _ZItems{};  // an "ImgIcon" image and a first-child text
    rt::Text* _ZContent = nullptr;
    rt::Text* _ZName = nullptr;
    rt::Text* _ZBirth = nullptr;
    rt::Image* _ZIcon = nullptr;
    rt::Node* _OwnBackHome = nullptr;  // shown when no overlay exists
    std::array<rt::Sprite, kSignCount> _ZodiacSigns{};

    // --- state -----------------------------------------------------------------------------
    std::array<bool, kSignCount> _TranslatedProphet{};
    std::array<std::string, kSignCount> _Prophets{};
    int pickedZodiac = 0;
    int myLang = 0;
    std::string feedLink;

    static const std::array<std::string, kSignCount> _NamesOfSigns;
    static const std::array<std::string, kSignCount> _BirthOfSigns;

    // The sign whose name (any case) occurs first in table order in the title; -1 for none.
    static int IDOfZodiacByTittle(std::string_view tit);
    // The feed address: the "feed.horoscope" setting, or the sample feed of the content root.
    static std::string FeedAddress();

    void Start() override;
    void PickAZodiac(int zid);
    void OnTranslationReady(int zid, const std::string& _TLString, const std::string& errorMsg);
    void ShowTheProphet();
    void CallTheLoading(bool toshow, const std::string& ldMess);
    void ClickGoHome();
    // Whether the feed has been read (the picker is usable).
    bool FeedReady() const { return feedReady_; }

  private:
    rt::Routine RunSetUp();
    rt::Routine RunDownloadFeed();
    rt::Routine RunTranslateProphet(int zid);
    void WhenFeedFailed(const std::string& why);
    // Files the feed's items under their signs; false when the text is no feed with items.
    bool ReadFeed(const std::string& text);

    // The app's translation service (none: readings stay in English).
    std::unique_ptr<AppTranslator> service_;
    rt::Translator* translator_ = nullptr;
    bool feedReady_ = false;
    bool translating_ = false;
};

/*
 * Drives one webtoon title from the chapter picker down to the page pool. Start launches
 * InitThings, which picks the title, builds the pool of pages once, fills the dropdown and opens
 * the stored chapter. A later chapter change goes through OnPickedAChaper, which takes the chapter
 * from the dropdown, stores it and calls LoadTheChaper. Chapters and pages are 0-based here and
 * become 1-based only in paths and texts. SetTitles has to run before Start, because the names,
 * folders and chapter counts are read from its arrays.
 */
#include "viewers/webtoon/DAVU_Webtoon_Control.h"

#include <algorithm>
#include <fstream>

#include "app/ads/AdsNetwork.h"
#include "app/home/HOME.h"
#include "app/overlay/GlobaCanvas.h"
#include "core/AppServices.h"
#include "core/MyUtilities.h"
#include "runtime/core/Node.h"
#include "runtime/storage/PrefStore.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/VerticalLayout.h"
#include "viewers/webtoon/DAVU_Webtoon_Item.h"

namespace {
// Height of a page before its picture has come: enough that only the first pages meet the
// trigger zone when a chapter opens.
constexpr float kPlaceholderHeight = 720;
}  // namespace

// Rows fill the slots in order, and a row that cannot be used still takes its slot, leaving the
// built-in title there. If the second row has 0 chapters, slot 1 stays "The Lumo Letters" and the
// third row still goes to slot 2.
std::array<DAVU_Webtoon_Control::Title, DAVU_Webtoon_Control::kTitleCount>
DAVU_Webtoon_Control::LoadTitles(const std::string& tablesDir) {
    std::array<Title, kTitleCount> titles = {Title{"Backstage Comets", "BackstageComets", 42},
                                             Title{"The Lumo Letters", "LumoLetters", 15},
                                             Title{"Rooftop Academy", "RooftopAcademy", 30}};
    std::ifstream in(tablesDir + "/webtoons.txt");
    int i = 0;
    for (std::string line; i < kTitleCount && std::getline(in, line);) {
        // With Windows line ends a blank line arrives as a lone "\r"; unless that is cut off, it
        // would not count as empty and would use up a slot.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto parts = MyUtilities::GetStringArrayBySplitAString(line, "\t");
        if (parts.size() >= 3) {
            int chapters = std::atoi(parts[2].c_str());
            if (!parts[0].empty() && !parts[1].empty() && chapters > 0)
                titles[size_t(i)] = {parts[0], parts[1], chapters};
        }
        ++i;
    }
    return titles;
}

// Both numbers are raised by one for the file names: folder "LumoLetters", chapter 0, page 11
// gives "VYRGame/Webtoon/LumoLetters/chap001/image-012.jpg".
std::string DAVU_Webtoon_Control::PagePath(const std::string& titleFolder, int chapter, int page) {
    return "VYRGame/Webtoon/" + titleFolder + "/" + _PrefixChapterName +
           MyUtilities::StringFromANumber(chapter + 1, 3) + "/" + _PrefixImageName +
           MyUtilities::StringFromANumber(page + 1, 3) + _SuffixExtension;
}

// A status such as 500 gives false, so a server in trouble puts an error on the page instead of
// cutting the chapter short.
bool DAVU_Webtoon_Control::IsMissingPage(const rt::Task<std::string>& lookup) {
    if (lookup.Kind() == rt::TaskKind::HttpStatus) return lookup.Status() == 404;
    // A local bucket has no connection to lose: a file that is not there is missing.
    return lookup.IsConnectionError() && lookup.Error().rfind("File not found", 0) == 0;
}

void DAVU_Webtoon_Control::SetTitles(const std::array<Title, kTitleCount>& titles) {
    for (size_t i = 0; i < titles.size(); ++i) {
        _NameOfToon[i] = titles[i].name;
        _PrefixFolders[i] = titles[i].folder;
        _NumbOfChaps[i] = titles[i].chapters;
    }
}

void DAVU_Webtoon_Control::Start() {
    if (_DiagloChapterPick) _DiagloChapterPick->SetActive(false);
    if (_CTNChapterEnd) _CTNChapterEnd->SetActive(false);
    StartRoutine(InitThings());
}

rt::Routine DAVU_Webtoon_Control::InitThings() {
    GlobaCanvas* ui = GlobaCanvas::Instance();
    if (ui) ui->UIElementToShow({UIOBjects::Loading});
    if (_OwnBackHome) _OwnBackHome->SetActive(ui == nullptr);
    co_await rt::WaitSeconds(0.5f);
    // The title indexes the three-entry arrays from here on, so it is clamped to 0..2 first.
    title = std::clamp(HOME::_ReadingWebToonID, 0, kTitleCount - 1);
    _FolderStorage = "VYRGame/Webtoon/" + _PrefixFolders[size_t(title)];
    _ProgressSaveKey = kProgressKeyPrefix + std::to_string(title);
    _SCRWidth = MyUtilities::GetUIScreenSize().x;
    if (_SCRContent && _PRFImage && _PoolImages.empty())
        for (int i = 0; i < kPoolSize; ++i) {
            rt::Node& page = _PRFImage(*_SCRContent);
            // The page reads its own index back from this name by skipping the five letters of
            // "Image", so the two must change together.
            page.SetName("Image" + std::to_string(i));
            if (auto* item = page.Get<DAVU_Webtoon_Item>()) {
                item->SetMeUp(*this, *_OBJTrigger);
                _PoolImages.push_back(item);
            }
            page.SetActive(false);
        }
    // The scene adds the end panel before the pool exists; moved last, it lies under the pages in
    // the column.
    if (_CTNChapterEnd) _CTNChapterEnd->SetAsLastSibling();
    if (_DL_Dropdown) {
        _DL_Dropdown->ClearItems();
        for (int i = 0; i < _NumbOfChaps[size_t(title)]; ++i)
            _DL_Dropdown->AddItem("chap " + std::to_string(i + 1), _IconBook);
    }
    if (_DL_Name) _DL_Name->SetText(_NameOfToon[size_t(title)]);
    co_await rt::WaitEndOfFrame();
    if (ui) ui->UIElementToShow({UIOBjects::BackHomeBTN});
    ShowFromLastAtStart();
    ready_ = true;
}

void DAVU_Webtoon_Control::ShowFromLastAtStart() {
    // A stored chapter beyond the title (a shorter title, an edited store) opens its last one.
    int stored = MyUtilities::GetSaveInt(_ProgressSaveKey, 0);
    // With 30 chapters a stored 41 becomes 29. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp requires, when the count is 0.
    _CurrentChap = std::clamp(stored, 0, std::max(0, _NumbOfChaps[size_t(title)] - 1));
    if (_DL_Dropdown) {
        _DL_Dropdown->SetValueWithoutNotify(_CurrentChap);
        _DL_Dropdown->RefreshShownValue();
    }
    LoadTheChaper();
}

// Resets the whole pool and points it at the current chapter. The trigger zone is off meanwhile,
// and pages are reset before any gets its new path, so a load left from the former chapter is
// stopped first.
void DAVU_Webtoon_Control::LoadTheChaper() {
    _ChapStorage = _FolderStorage + "/" + _PrefixChapterName +
                   MyUtilities::StringFromANumber(_CurrentChap + 1, 3);
    if (_CurrentChap < 0 || _CurrentChap >= _NumbOfChaps[size_t(title)]) return;
    if (_OBJTrigger) _OBJTrigger->SetActive(false);
    for (DAVU_Webtoon_Item* page : _PoolImages) page->node().SetActive(false);
    if (_Scroll) {
        _Scroll->StopMovement();
        _Scroll->ScrollToTop();
    } else if (_SCRContent) {
        _SCRContent->SetAnchoredPosition({0, 0});
    }
    if (_DiagloChapterPick) _DiagloChapterPick->SetActive(false);
    for (DAVU_Webtoon_Item* page : _PoolImages) {
        page->node().SetSize({_SCRWidth, kPlaceholderHeight});
        page->CallReset();
        page->node().SetActive(true);
    }
    // There is a next chapter only below the last index: of 15 chapters, index 14 hides the panel.
    if (_CTNChapterEnd) _CTNChapterEnd->SetActive(_CurrentChap < _NumbOfChaps[size_t(title)] - 1);
    CallRefreshContent();
    for (size_t i = 0; i < _PoolImages.size(); ++i) {
        // Each pool page gets a path, even past the chapter's real end, since that end is known
        // only when a lookup finds a page missing. The first five pages do not wait for the
        // trigger zone.
        _PoolImages[i]->MakeReady(PagePath(_PrefixFolders[size_t(title)], _CurrentChap, int(i)));
        if (int(i) < amountLoadImmediately) _PoolImages[i]->CallLoadYourPhoto();
    }
    // Shown again, the zone meets the pages already inside it.
    if (_OBJTrigger) _OBJTrigger->SetActive(true);
    ShowChapterInHeader();
}

void DAVU_Webtoon_Control::ShowChapterInHeader() {
    if (_TxtChapter)
        _TxtChapter->SetText(MyUtilities::TranslatedString("App/Chapter") + " " +
                             std::to_string(_CurrentChap + 1));
}

// Lookups may answer in any order. If page 12 is reported missing and then page 10, the second
// call hides 10 and 11 as well; the reverse order gives the same result, as nothing here shows a
// page again.
void DAVU_Webtoon_Control::FoundOutOfContent(int fID) {
    // The first page missing is the end, whichever lookup answers first; the first page
    // itself stays (with its error panel), as there is nothing before it to read.
    fID = std::max(fID, 1);
    for (int i = fID; i < int(_PoolImages.size()); ++i)
        _PoolImages[size_t(i)]->node().SetActive(false);
    CallRefreshContent();
}

int DAVU_Webtoon_Control::ShownPages() const {
    int n = 0;
    for (DAVU_Webtoon_Item* page : _PoolImages) n += page->node().ActiveSelf() ? 1 : 0;
    return n;
}

void DAVU_Webtoon_Control::CallRefreshContent() {
    if (!_SCRContent) return;
    if (auto* layout = _SCRContent->Get<rt::VerticalLayout>()) layout->Rebuild();
}

// In the first chapter of several only the next button shows, at x 0; in a middle chapter the two
// sit at -150 and 150.
void DAVU_Webtoon_Control::ShowTheDialogChapter() {
    if (!_DiagloChapterPick) return;
    _DiagloChapterPick->SetActive(true);
    const bool prev = _CurrentChap > 0;
    const bool next = _CurrentChap < _NumbOfChaps[size_t(title)] - 1;
    // Side by side when both show; a lone button sits in the middle of the row.
    const float half = prev && next ? kChapterButtonOffset : 0;
    if (_DL_BPrev) {
        _DL_BPrev->SetActive(prev);
        _DL_BPrev->SetAnchoredPosition({-half, _DL_BPrev->AnchoredPosition().y});
    }
    if (_DL_BNext) {
        _DL_BNext->SetActive(next);
        _DL_BNext->SetAnchoredPosition({half, _DL_BNext->AnchoredPosition().y});
    }
}

void DAVU_Webtoon_Control::CloseTheDialogChapter() {
    if (_DiagloChapterPick) _DiagloChapterPick->SetActive(false);
}

// The dropdown is set first because OnPickedAChaper takes the chapter from it, and without notice
// so that the change is not handled twice. A step past either end does nothing.
void DAVU_Webtoon_Control::OnClickChangeChap(int amount) {
    int next = _CurrentChap + amount;
    if (!_DL_Dropdown || next < 0 || next >= _NumbOfChaps[size_t(title)]) return;
    _DL_Dropdown->SetValueWithoutNotify(next);
    OnPickedAChaper();
}

void DAVU_Webtoon_Control::OnPickedAChaper() {
    if (!_DL_Dropdown) return;
    // _CurrentChap is still the chapter being left, so moving on from the first chapter asks for
    // no interstitial. This test has to stay above the assignment.
    if (_CurrentChap > 0)
        if (AdsNetwork* ads = AdsNetwork::Instance()) ads->ShowTheInterstial(0);
    _CurrentChap = _DL_Dropdown->Value();
    _DL_Dropdown->RefreshShownValue();
    MyUtilities::UpdateSaveInt(_ProgressSaveKey, _CurrentChap);
    if (App().prefs) App().prefs->Save();
    LoadTheChaper();
}

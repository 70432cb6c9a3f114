#pragma once
// The webtoon reader: one of three vertical comics, chapter by chapter, as a scroll of page
// pictures from the content bucket. It reopens the chapter last picked in the title, loads the
// first pages at once and each further one as it reaches the trigger zone, ends the chapter at
// the first page that does not exist, and offers a chapter dialog.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/net/Task.h"
#include "runtime/render/Texture.h"
#include "runtime/routine/Routine.h"

namespace rt {
class Dropdown;
class Image;
class Node;
class ScrollView;
class Text;
class LayoutGroup;
}  // namespace rt

class DAVU_Webtoon_Item;

class DAVU_Webtoon_Control : public rt::Component {
  public:
    static constexpr int kTitleCount = 3;
    static constexpr int kPoolSize = 120;               // the most pages a chapter has
    static constexpr float kChapterButtonOffset = 150;  // centre of each of the two chapter buttons

    struct Title {
        std::string name, folder;
        int chapters = 0;
    };
    // The titles of webtoons.txt in the built-in tables (name, folder, chapters per line),
    // or the app's own three when the table cannot be read.
    static std::array<Title, kTitleCount> LoadTitles(const std::string& tablesDir);

    // --- scene data ------------------------------------------------------------------------
    rt::Node* _ReadCTN = nullptr;
    rt::Node* _DiagloChapterPick = nullptr;
    rt::Image* _DL_Logo = nullptr;
    rt::Text* _DL_Name = nullptr;
    rt::Dropdown* _DL_Dropdown = nullptr;
    rt::Node* _DL_BNext = nullptr;
    rt::Node* _DL_BPrev = nullptr;
    rt::Sprite _IconBook;
    std::function<rt::Node&(rt::Node& parent)> _PRFImage;  // one page object
    rt::Node* _OBJTrigger = nullptr;
    rt::Node* _SCRContent = nullptr;
    rt::ScrollView* _Scroll = nullptr;
    rt::Text* _TxtChapter = nullptr;     // the header: the chapter being read
    rt::Node* _CTNChapterEnd = nullptr;  // after the last page: the next chapter button
    rt::Node* _OwnBackHome = nullptr;    // shown when no overlay exists
    std::array<std::string, kTitleCount> _LogoOfToon{};

    // --- values ----------------------------------------------------------------------------
    std::array<std::string, kTitleCount> _NameOfToon{};
    std::array<std::string, kTitleCount> _PrefixFolders{};
    std::array<int, kTitleCount> _NumbOfChaps{};
    static constexpr int amountLoadImmediately = 5;
    static inline const std::string _PrefixChapterName = "chap";
    static inline const std::string _PrefixImageName = "image-";
    static inline const std::string _SuffixExtension = ".jpg";
    static inline const std::string kProgressKeyPrefix = "Webtoon_Progress_";

    // --- state -----------------------------------------------------------------------------
    int _CurrentChap = -1;
    int title = 0;
    std::string _FolderStorage, _ChapStorage, _ProgressSaveKey;
    float _SCRWidth = 720;
    std::vector<DAVU_Webtoon_Item*> _PoolImages;

    // The bucket path of page (0-based) of chapter (0-based) in a title's folder.
    static std::string PagePath(const std::string& titleFolder, int chapter, int page);
    // Whether a failed address request means the page does not exist (rather than a lost
    // connection or a server in trouble).
    static bool IsMissingPage(const rt::Task<std::string>& lookup);

    void SetTitles(const std::array<Title, kTitleCount>& titles);
    void Start() override;
    void ShowTheDialogChapter();
    void CloseTheDialogChapter();
    void OnClickChangeChap(int amount);
    void OnPickedAChaper();
    void FoundOutOfContent(int fID);
    void CallRefreshContent();
    // Opens the current chapter again from its top (all pages reset and asked for anew).
    void ReloadTheChapter() { LoadTheChaper(); }
    bool Ready() const { return ready_; }
    // Pages shown in the current chapter (the chapter's length once its end is found).
    int ShownPages() const;

  private:
    rt::Routine InitThings();
    void ShowFromLastAtStart();
    void LoadTheChaper();
    void ShowChapterInHeader();
    bool ready_ = false;
};

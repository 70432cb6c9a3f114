#pragma once
// The photo gallery: keeps a local copy of the gallery library (checked against the version
// in the tree database at most every ten date units), shows it as pages of thumbnails, newest
// first, opens a photo full size with next and previous within the page, and saves the open
// photo to the device's pictures for coins.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/render/Texture.h"
#include "runtime/routine/Routine.h"
#include "viewers/gallery/GalleryLibrary.h"

namespace rt {
class Dropdown;
class Image;
class Node;
class Text;
}  // namespace rt

class DAVU_GLR_Item;

class DAVU_GLR_Control : public rt::Component {
  public:
    DAVU_GLR_Control();
    ~DAVU_GLR_Control() override;

    // --- scene data ------------------------------------------------------------------------
    rt::Node* _CTNGallery = nullptr;
    rt::Node* _CTNPhoto = nullptr;
    rt::Image* _FullPhoto = nullptr;
    rt::Node* _LD_Container = nullptr;
    rt::Text* _LD_Info = nullptr;
    rt::Node* _PT_Next = nullptr;
    rt::Node* _PT_Prev = nullptr;
    rt::Node* _PT_Loading = nullptr;
    rt::Node* _SaveBTN = nullptr;  // ClickBuySave, usable once the open photo has loaded
    rt::Text* _PriceDisplay = nullptr;
    rt::Node* _PageNext = nullptr;
    rt::Node* _PagePrev = nullptr;
    rt::Dropdown* _PageDropdown = nullptr;
    rt::Sprite _DRDIcon;
    std::vector<DAVU_GLR_Item*> _GITems;
    float cellWidth = 200;             // width of a grid cell (canvas units)
    rt::Node* _OwnBackHome = nullptr;  // shown when no overlay exists

    // --- values ----------------------------------------------------------------------------
    static constexpr int _PriceDownload = 15;
    static constexpr int iAmountPerPage = 18;
    static constexpr int kDaysBetweenChecks = 10;
    static inline const std::string _SPLLinks = "_SPLIT_";
    static inline const std::string _SPLThumbs = "[img]";
    static inline const std::string _KeyLasttimeCheckUpdate = "GALLERY_LAST_TIME_CHECK_UPDATE";
    static inline const std::string _KeyVersionIDownloaded = "GALLERY_DOWNLOADED_VERSION";
    static inline const std::string _VersionNode = "VYR21/GalleryVersion";
    static inline const std::string _FILE_Name = "GalleryLIB.txt";
    static inline const std::string _LibraryFolder = "VYRGame/GalleryFile";

    // --- state -----------------------------------------------------------------------------
    std::vector<std::string> _PLinks, _PThumbs;
    float wForFullPhoto = 0;
    int _CurrentFullPhotoOrder = 0;
    int _IDOfDisplayingFullPhoto = -1;
    bool runningFullLoad = false;
    int totalPhotoOnline = 448;
    int totalPages = 0;
    std::vector<int> pIDOfCurrentPage;
    bool mandatoryCheckVersion = false;
    std::string _FILE_Path;
    int _Content_Version_Latest = 0, _Content_Version_Downloaded = 0;

    // --- pure rules ------------------------------------------------------------------------
    static int PageCount(int photos, int perPage);
    // Photo id of cell i on page (0-based); below 0 the cell is empty.
    static int PhotoIdOfCell(int photos, int page, int cells, int cell);
    // A picture of w x h shown at the given width, height following its aspect.
    static rt::Vec2 SizeAtWidth(float width, float w, float h);
    // Whether a stored last check (yyyyMMdd as an integer, 0 for none) calls for a new one.
    static bool NeedsVersionCheck(int today, int lastCheck);
    // The version node's value as an integer; nothing for a value that is no whole number.
    static std::optional<int> VersionFromNode(const std::string& text);

    // --- controls --------------------------------------------------------------------------
    void Start() override;
    void AnItemClicked(int iid);
    void ClickJumpToOtherPhoto(bool toNext);
    void ClickCloseFullPhoto();
    void ClickBuySave();
    void BoughtDownloadSuccesfully();
    void OnClickChangePageDropDown(int amount);
    void QuitToHome();

    // --- for the cells ---------------------------------------------------------------------
    const rt::Sprite* CachedThumb(int pid) const;
    void KeepThumb(int pid, rt::Sprite sprite);
    void ShowThumbnail(DAVU_GLR_Item& cell, const rt::Sprite& sprite);

    int SelectedPage() const;
    bool PhotoReady() const;
    // Whether the open photo has loaded and nothing is on its way (save usable).
    bool Idle() const { return !busy_; }

  private:
    rt::Routine InitThings();
    rt::Routine RunCheckFile();
    rt::Routine RunCheckForUpdate();
    rt::Routine RunDownloadTXT();
    rt::Routine InitGallery();
    rt::Routine RunShowFullPhoto();
    void GetTheAmountOfPhotos();
    void LoadANewPage();
    void ShowTheFullPhoto();
    void ShowTheLoading(bool toShow, const std::string& ldText);
    void WhenErrorConnectionUpdate();
    void DialogConnectionErrorWhenCheckUpdate(int bid);
    void ErrorWhenShowFullPhoto();
    void ErrorWhenDownload(int buttonIndex);
    void SaveImageCallback(const std::string& error);
    void StartShowFullPhoto();
    void StopFullLoad();
    void RefreshPageButtons();

    // Full photos already downloaded, by photo id: the picture and its encoded bytes (saved
    // as they came).
    struct LoadedPhoto {
        rt::Sprite sprite;
        std::shared_ptr<std::vector<std::uint8_t>> bytes;
    };
    std::vector<LoadedPhoto> _LoadedPhoto;
    std::vector<rt::Sprite> _LoadedThumbs;
    rt::RoutineId _CRTLoadFullPhoto;
    bool busy_ = true;
    bool saving_ = false;
};

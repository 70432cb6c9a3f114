/*
 * Runs the photo gallery from the first loading panel to saving a photo for coins. Start launches
 * a chain of routines that finds or downloads the library file, parses it into links and thumbnail
 * addresses, and fills the first page. From then on clicks drive it: paging hands photo ids to the
 * grid cells, and opening a cell downloads, decodes and caches the full picture. Photo ids index
 * the links, thumbnails and both caches, while cell orders index the grid; pIDOfCurrentPage
 * translates from order to id. Connection failures end in an alert whose answer either restarts
 * the failed step or leaves for home.
 */
#include "viewers/gallery/DAVU_GLR_Control.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/AppNet.h"
#include "app/PlatformCalls.h"
#include "app/overlay/GlobaCanvas.h"
#include "core/AppServices.h"
#include "core/MyUtilities.h"
#include "runtime/core/Node.h"
#include "runtime/net/CloudStorage.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/TreeDatabase.h"
#include "runtime/platform/GalleryService.h"
#include "runtime/platform/Platform.h"
#include "runtime/render/PictureDecoder.h"
#include "runtime/render/PictureTask.h"
#include "runtime/storage/DataFolder.h"
#include "runtime/storage/PrefStore.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "viewers/ViewerWidgets.h"
#include "viewers/gallery/DAVU_GLR_Item.h"

namespace {

std::string T(const std::string& key) {
    return MyUtilities::TranslatedString(key);
}

// The order of the two labels matters: the handlers take button 0 as try again and any other index
// as quit.
void ShowRetryOrQuit(std::function<void(int)> done) {
    platform_calls::ShowAlert(T("Common/ConnectionErrorTitle"), T("Common/ConnectionErrorInfo"),
                              {T("Common/TryAgain"), T("Common/Quit")}, std::move(done));
}

// Turns today's date string into one integer, so that it can be compared with the stored date of
// the last check.
int TodayNumber() {
    return std::atoi(MyUtilities::GetStringDate(0).c_str());
}

}  // namespace

DAVU_GLR_Control::DAVU_GLR_Control() = default;
DAVU_GLR_Control::~DAVU_GLR_Control() = default;

// Division rounded up, so a partly filled last page counts: 448 photos at 18 per page give 465 /
// 18 = 25 pages.
int DAVU_GLR_Control::PageCount(int photos, int perPage) {
    if (photos <= 0 || perPage <= 0) return 0;
    return (photos + perPage - 1) / perPage;
}

// Counts down from the highest id, which puts the end of the library first. With 448 photos and 18
// cells, page 0 starts at 447; on page 24, cell 15 gets id 0 and cell 16 gets -1, an empty cell.
// The page count divides by iAmountPerPage, so the grid must have that many cells for the two to
// agree.
int DAVU_GLR_Control::PhotoIdOfCell(int photos, int page, int cells, int cell) {
    return photos - 1 - cell - page * cells;
}

// A 400 x 600 picture at width 200 becomes 200 x 300. A size without a positive width and height
// falls back to a square, which also avoids dividing by zero.
rt::Vec2 DAVU_GLR_Control::SizeAtWidth(float width, float w, float h) {
    if (w <= 0 || h <= 0) return {width, width};
    return {width, width * h / w};
}

// Compares date integers, not elapsed days. Within a month the check falls due on the eleventh day
// after the last one; across a month's end the integer jumps by at least 70, so it is due at once.
// A stored 0 makes it due as well.
bool DAVU_GLR_Control::NeedsVersionCheck(int today, int lastCheck) {
    return today > lastCheck + kDaysBetweenChecks;
}

// The whole text must be one non-negative integer that fits an int: "12" gives 12, while "",
// "12a", "1.5", "-3" and an overflowing number give nothing. A JSON null arrives here as "null"
// and is refused the same way.
std::optional<int> DAVU_GLR_Control::VersionFromNode(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

// Both containers stay hidden until there is something to show in them. The purchase message is
// registered before any routine runs, so a receiver is in place by the time the save button can be
// used.
void DAVU_GLR_Control::Start() {
    if (_CTNPhoto) _CTNPhoto->SetActive(false);
    if (_CTNGallery) _CTNGallery->SetActive(false);
    GlobaCanvas* ui = GlobaCanvas::Instance();
    if (ui) ui->UIElementToShow({UIOBjects::BackHomeBTN});
    if (_OwnBackHome) _OwnBackHome->SetActive(ui == nullptr);
    // This name must stay equal to the one ClickBuySave passes to the overlay, or a paid save
    // would never start.
    RegisterMessage("BoughtDownloadSuccesfully",
                    [this](const rt::MessageArg&) { BoughtDownloadSuccesfully(); });
    StartRoutine(InitThings());
}

// Settles the path of the local library before anything reads it; all later steps rely on
// _FILE_Path.
rt::Routine DAVU_GLR_Control::InitThings() {
    ShowTheLoading(true, "LOADING");
    co_await rt::WaitEndOfFrame();
    const std::string folder = App().data ? App().data->Root() : std::string(".");
    std::error_code ec;
    // The error_code overload reports a failure through ec instead of throwing out of the routine.
    std::filesystem::create_directories(folder, ec);
    _FILE_Path = folder + "/" + _FILE_Name;
    co_await RunCheckFile();
}

// Decides whether the gallery can open from the local copy. With a copy, a version check is
// optional and runs only when due; without one, mandatoryCheckVersion makes both the check and the
// download compulsory.
rt::Routine DAVU_GLR_Control::RunCheckFile() {
    ShowTheLoading(true, "CHECKING LIBRARY");
    co_await rt::WaitEndOfFrame();
    std::error_code ec;
    if (std::filesystem::is_regular_file(_FILE_Path, ec)) {
        mandatoryCheckVersion = false;
        int last = std::atoi(MyUtilities::GetSaveString(_KeyLasttimeCheckUpdate, "0").c_str());
        if (NeedsVersionCheck(TodayNumber(), last))
            co_await RunCheckForUpdate();
        else
            co_await InitGallery();
    } else {
        mandatoryCheckVersion = true;
        co_await RunCheckForUpdate();
    }
}

// Reads the latest version number and picks between downloading and opening the local copy. It is
// also the re-entry point after a connection error, so it relies on mandatoryCheckVersion still
// holding the value set earlier.
rt::Routine DAVU_GLR_Control::RunCheckForUpdate() {
    ShowTheLoading(true, "CHECKING UPDATES");
    AppNet* net = AppNet::Get();
    std::optional<int> latest;
    if (net) {
        auto read = std::make_shared<rt::Task<std::optional<nlohmann::json>>>(
            net->Database().ReadOnce(_VersionNode));
        co_await rt::WaitFor(read);
        // A cancelled task ends the routine quietly, with no alert; the download and library reads
        // below do the same.
        if (read->IsCancelled()) co_return;
        if (read->IsSucceeded() && read->Result()) {
            const nlohmann::json& v = *read->Result();
            // Read as text: a number or a string of digits.
            latest = VersionFromNode(v.is_string() ? v.get<std::string>() : v.dump());
        }
    }
    // An unreadable version is an error only when there is no usable copy. Otherwise the old
    // library opens, and since the check date is not stored, the next start tries again.
    if (!latest) {
        MyUtilities::_DebugOnEditor("gallery: the version node could not be read");
        if (mandatoryCheckVersion)
            WhenErrorConnectionUpdate();
        else
            co_await InitGallery();
        co_return;
    }
    MyUtilities::UpdateSaveString(_KeyLasttimeCheckUpdate, MyUtilities::GetStringDate(0));
    if (App().prefs) App().prefs->Save();
    _Content_Version_Latest = *latest;
    _Content_Version_Downloaded = MyUtilities::GetSaveInt(_KeyVersionIDownloaded, 0);
    // With version 3 stored and 3 online the local copy is used; with 4 online it is replaced. The
    // mandatory flag forces a download even when the numbers match, because the stored number may
    // outlive the file it describes.
    if (_Content_Version_Downloaded < _Content_Version_Latest || mandatoryCheckVersion)
        co_await RunDownloadTXT();
    else
        co_await InitGallery();
}

// Fetches the library in stages: address, staged file, trial parse, rename, then the version
// number. Each failure stops the chain with the retry alert, before the stored version changes.
rt::Routine DAVU_GLR_Control::RunDownloadTXT() {
    ShowTheLoading(true, "DOWNLOADING UPDATE LIBRARY");
    AppNet* net = AppNet::Get();
    if (!net) {
        WhenErrorConnectionUpdate();
        co_return;
    }
    // The version is part of the file name, so version 7 is fetched as GalleryLIB_7.txt.
    const std::string name = "GalleryLIB_" + std::to_string(_Content_Version_Latest) + ".txt";
    auto address = std::make_shared<rt::Task<std::string>>(
        net->Storage().GetDownloadUrl(_LibraryFolder, name));
    co_await rt::WaitFor(address);
    if (address->IsCancelled()) co_return;
    if (!address->IsSucceeded()) {
        MyUtilities::_DebugOnEditor("gallery: no address for " + name + ": " + address->Error());
        WhenErrorConnectionUpdate();
        co_return;
    }
    // The new copy is read in full before it replaces the old one: a library that is no
    // library (an error page, an empty file) never takes the place of a good one.
    const std::string staged = _FILE_Path + ".new";
    auto file =
        std::make_shared<rt::Task<std::string>>(net->Http().Download(address->Result(), staged));
    co_await rt::WaitFor(file);
    if (file->IsCancelled()) co_return;
    std::error_code ec;
    if (!file->IsSucceeded()) {
        MyUtilities::_DebugOnEditor("gallery: library download failed: " + file->Error());
        std::filesystem::remove(staged, ec);
        WhenErrorConnectionUpdate();
        co_return;
    }
    auto text = std::make_shared<rt::Task<std::string>>(net->Http().GetText("file://" + staged));
    co_await rt::WaitFor(text);
    if (text->IsCancelled()) co_return;
    if (!text->IsSucceeded() || ParseGalleryLibrary(text->Result()).Count() == 0) {
        MyUtilities::_DebugOnEditor("gallery: the downloaded library lists no photo");
        std::filesystem::remove(staged, ec);
        WhenErrorConnectionUpdate();
        co_return;
    }
    // Rename replaces an existing file, and the staged copy lies in the same folder, so no data
    // has to move between volumes.
    std::filesystem::rename(staged, _FILE_Path, ec);
    if (ec) {
        MyUtilities::_DebugOnEditor("gallery: cannot replace the library: " + ec.message());
        WhenErrorConnectionUpdate();
        co_return;
    }
    // Stored only once the new file is in place. If it were stored earlier, a failed rename would
    // leave the old library marked as current.
    MyUtilities::UpdateSaveInt(_KeyVersionIDownloaded, _Content_Version_Latest);
    if (App().prefs) App().prefs->Save();
    co_await InitGallery();
}

// Prepares the cells and loads the library into memory; every successful path through the checks
// ends here.
rt::Routine DAVU_GLR_Control::InitGallery() {
    ShowTheLoading(true, "PREPARING GALLERY");
    co_await rt::WaitEndOfFrame();
    // Each cell needs its order and a way back to the controller before the first page is loaded.
    // The order is what AnItemClicked expects, not a photo id.
    for (size_t i = 0; i < _GITems.size(); ++i) {
        _GITems[i]->myIDInGallery = int(i);
        _GITems[i]->_CONTROL = this;
    }
    // One slot per cell; -1 means that no photo is assigned yet.
    pIDOfCurrentPage.assign(_GITems.size(), -1);
    // The full photo takes nine tenths of the UI width: 648 on a canvas 720 wide.
    wForFullPhoto = 0.9f * MyUtilities::GetUIScreenSize().x;
    if (_PriceDisplay) _PriceDisplay->SetText(std::to_string(_PriceDownload));
    GalleryLibrary library;
    if (AppNet* net = AppNet::Get()) {
        auto text =
            std::make_shared<rt::Task<std::string>>(net->Http().GetText("file://" + _FILE_Path));
        co_await rt::WaitFor(text);
        if (text->IsCancelled()) co_return;
        if (text->IsSucceeded()) library = ParseGalleryLibrary(text->Result());
    }
    if (library.Count() == 0) {
        // The local copy is unreadable: fetch it again as if there were none.
        std::error_code ec;
        std::filesystem::remove(_FILE_Path, ec);
        // Without this flag a retry could find the stored version equal to the latest and skip the
        // download, although the file is now gone.
        mandatoryCheckVersion = true;
        WhenErrorConnectionUpdate();
        co_return;
    }
    _PLinks = std::move(library.links);
    _PThumbs = std::move(library.thumbs);
    // The number of links defines how many photos exist and replaces the initial value; a shorter
    // thumbnail list is tolerated in LoadANewPage.
    totalPhotoOnline = int(_PLinks.size());
    GetTheAmountOfPhotos();
}

// Sets up everything that depends on the photo count, then shows the first page.
void DAVU_GLR_Control::GetTheAmountOfPhotos() {
    totalPages = PageCount(totalPhotoOnline, iAmountPerPage);
    if (_PageDropdown) {
        _PageDropdown->ClearItems();
        for (int p = 1; p <= totalPages; ++p)
            _PageDropdown->AddItem("Page " + std::to_string(p), _DRDIcon);
        // Set without notifying, because the page is loaded explicitly below, once the caches have
        // their new size.
        _PageDropdown->SetValueWithoutNotify(0);
        _PageDropdown->RefreshShownValue();
    }
    // Both caches get one empty slot per photo id, which also drops whatever an earlier library
    // had left in them.
    _LoadedPhoto.assign(size_t(std::max(0, totalPhotoOnline)), {});
    _LoadedThumbs.assign(size_t(std::max(0, totalPhotoOnline)), {});
    LoadANewPage();
}

int DAVU_GLR_Control::SelectedPage() const {
    return _PageDropdown ? _PageDropdown->Value() : 0;
}

// Fills the grid for the selected page and drops the loading panel. The id table is rewritten
// here, so a cell order means a different photo after each page change.
void DAVU_GLR_Control::LoadANewPage() {
    ShowTheLoading(false, "LOADING");
    if (_CTNGallery) _CTNGallery->SetActive(true);
    if (GlobaCanvas* ui = GlobaCanvas::Instance()) ui->WeNeedCoinManager(true);
    const int page = SelectedPage();
    const int cells = int(_GITems.size());
    for (int i = 0; i < cells; ++i) {
        int id = PhotoIdOfCell(totalPhotoOnline, page, cells, i);
        pIDOfCurrentPage[size_t(i)] = id;
        // An empty cell, or a photo without a thumbnail entry, gets an empty address; the cell is
        // still called, so that it learns its new id.
        std::string address = id >= 0 && id < int(_PThumbs.size()) ? _PThumbs[size_t(id)] : "";
        _GITems[size_t(i)]->node().SetActive(true);
        _GITems[size_t(i)]->CallLoadThumbnail(id, address);
    }
    RefreshPageButtons();
}

// With 25 pages, "next" goes dead on page 24 and "previous" on page 0. With no pages, both are
// dead.
void DAVU_GLR_Control::RefreshPageButtons() {
    const int page = SelectedPage();
    if (_PagePrev)
        if (auto* b = _PagePrev->Get<rt::Button>()) b->interactable = page > 0;
    if (_PageNext)
        if (auto* b = _PageNext->Get<rt::Button>()) b->interactable = page < totalPages - 1;
}

void DAVU_GLR_Control::OnClickChangePageDropDown(int amount) {
    // With no pages the upper bound of the clamp would be -1, below its lower bound, which
    // std::clamp does not allow.
    if (totalPages <= 0 || !_PageDropdown) return;
    // The page stays within the list: a step before the first or after the last does nothing.
    int page = std::clamp(SelectedPage() + amount, 0, totalPages - 1);
    _PageDropdown->SetValueWithoutNotify(page);
    _PageDropdown->RefreshShownValue();
    LoadANewPage();
}

// Returns null for an id out of range or a thumbnail not yet loaded. The pointer leads into the
// cache, so it must not be kept across a library reload, which refills the vector.
const rt::Sprite* DAVU_GLR_Control::CachedThumb(int pid) const {
    if (pid < 0 || pid >= int(_LoadedThumbs.size()) || !_LoadedThumbs[size_t(pid)].Valid())
        return nullptr;
    return &_LoadedThumbs[size_t(pid)];
}

void DAVU_GLR_Control::KeepThumb(int pid, rt::Sprite sprite) {
    if (pid >= 0 && pid < int(_LoadedThumbs.size())) _LoadedThumbs[size_t(pid)] = std::move(sprite);
}

void DAVU_GLR_Control::ShowThumbnail(DAVU_GLR_Item& cell, const rt::Sprite& sprite) {
    if (cell._PhotoThumbnail) {
        cell._PhotoThumbnail->SetSprite(sprite);
        cell._PhotoThumbnail->color = rt::Color::White();
        // Width is fixed by the grid and height follows the picture, so cells may differ in
        // height.
        rt::Vec2 size = SizeAtWidth(cellWidth, sprite.pixels.w, sprite.pixels.h);
        cell._PhotoThumbnail->node().SetSize(size);
        cell._PhotoThumbnail->node().SetActive(true);
    }
    if (cell.myLoadingSign) cell.myLoadingSign->SetActive(false);
}

// --- full-photo viewer ---------------------------------------------------------------------

void DAVU_GLR_Control::AnItemClicked(int iid) {
    // iid is the cell's order on the page; RunShowFullPhoto looks up the photo id from it.
    if (iid < 0 || iid >= int(_GITems.size())) return;
    _CurrentFullPhotoOrder = iid;
    StartShowFullPhoto();
}

// Steps by cell order, so it stays within the current page and stops at an inactive cell.
void DAVU_GLR_Control::ClickJumpToOtherPhoto(bool toNext) {
    int order = _CurrentFullPhotoOrder + (toNext ? 1 : -1);
    if (order < 0 || order >= int(_GITems.size()) || !_GITems[size_t(order)]->node().ActiveSelf())
        return;
    _CurrentFullPhotoOrder = order;
    StartShowFullPhoto();
}

// The running load is stopped first; otherwise a slower earlier download could finish later and
// show its photo over the one just chosen.
void DAVU_GLR_Control::StartShowFullPhoto() {
    StopFullLoad();
    _CRTLoadFullPhoto = StartRoutine(RunShowFullPhoto());
}

// Safe to call with no load running. A stopped routine never reaches its own clean-up, so the
// handle and the flag are reset here.
void DAVU_GLR_Control::StopFullLoad() {
    if (_CRTLoadFullPhoto) StopRoutine(_CRTLoadFullPhoto);
    _CRTLoadFullPhoto = {};
    runningFullLoad = false;
}

bool DAVU_GLR_Control::PhotoReady() const {
    int id = _IDOfDisplayingFullPhoto;
    return id >= 0 && id < int(_LoadedPhoto.size()) && _LoadedPhoto[size_t(id)].sprite.Valid();
}

// Resets the viewer, then shows the photo from the cache or downloads and decodes it. busy_ stays
// set until ShowTheFullPhoto, which keeps ClickBuySave from charging for a photo that has not
// arrived.
rt::Routine DAVU_GLR_Control::RunShowFullPhoto() {
    busy_ = true;
    if (_FullPhoto) {
        _FullPhoto->SetSprite({});
        _FullPhoto->node().SetActive(false);
    }
    if (_PT_Loading) _PT_Loading->SetActive(true);
    if (_SaveBTN)
        if (auto* b = _SaveBTN->Get<rt::Button>()) b->interactable = false;
    // The order and id are copied into locals, so the code after the waits works with the photo
    // this load was started for.
    const int order = _CurrentFullPhotoOrder;
    const size_t next = size_t(order + 1);
    if (_PT_Next) _PT_Next->SetActive(next < _GITems.size() && _GITems[next]->node().ActiveSelf());
    if (_PT_Prev) _PT_Prev->SetActive(order > 0);
    if (_CTNPhoto) _CTNPhoto->SetActive(true);
    _IDOfDisplayingFullPhoto = pIDOfCurrentPage[size_t(order)];
    const int id = _IDOfDisplayingFullPhoto;
    if (id < 0 || id >= int(_PLinks.size())) co_return;
    // A photo opened before is shown without another download.
    if (PhotoReady()) {
        ShowTheFullPhoto();
        co_return;
    }
    runningFullLoad = true;
    std::shared_ptr<rt::PictureTask> picture;
    std::shared_ptr<rt::Task<std::vector<std::uint8_t>>> bytes;
    if (AppNet* net = AppNet::Get()) {
        bytes = std::make_shared<rt::Task<std::vector<std::uint8_t>>>(
            net->Http().GetBytes(_PLinks[size_t(id)]));
        co_await rt::WaitFor(bytes);
        if (bytes->IsSucceeded()) {
            picture = rt::PictureDecoder::Decode(bytes->Result(), _PLinks[size_t(id)]);
            co_await rt::WaitFor(picture);
        }
    }
    // The load is over, so the handle is cleared before the result is handled; a retry or close
    // from here on has no old routine to stop.
    runningFullLoad = false;
    _CRTLoadFullPhoto = {};
    // A missing network, a failed download and a failed decode all end here, since picture is
    // either null or unsuccessful.
    if (!picture || !picture->IsSucceeded()) {
        ErrorWhenShowFullPhoto();
        co_return;
    }
    // The sprite is for display; the encoded bytes are kept beside it so that saving needs neither
    // a new download nor a re-encoding.
    _LoadedPhoto[size_t(id)] = {picture->WholeSprite(),
                                std::make_shared<std::vector<std::uint8_t>>(bytes->Result())};
    ShowTheFullPhoto();
    // The photo came: the connection is back, so the page's thumbnails that failed try again.
    for (DAVU_GLR_Item* cell : _GITems)
        if (cell->thumbFailed && !cell->runningLoadPhoto && cell->node().ActiveSelf())
            cell->CallLoadThumbnail(cell->_LoadingPhotoID, cell->_ThumbLink);
}

// Requires PhotoReady: the id indexes the cache without a check.
void DAVU_GLR_Control::ShowTheFullPhoto() {
    const LoadedPhoto& photo = _LoadedPhoto[size_t(_IDOfDisplayingFullPhoto)];
    if (_FullPhoto) {
        _FullPhoto->SetSprite(photo.sprite);
        _FullPhoto->color = rt::Color::White();
        _FullPhoto->node().SetSize(
            SizeAtWidth(wForFullPhoto, photo.sprite.pixels.w, photo.sprite.pixels.h));
        _FullPhoto->node().SetActive(true);
    }
    if (_PT_Loading) _PT_Loading->SetActive(false);
    // The button stays off while an earlier save is still running; SaveImageCallback turns it on
    // again.
    if (_SaveBTN)
        if (auto* b = _SaveBTN->Get<rt::Button>()) b->interactable = !saving_;
    busy_ = false;
}

// Closing abandons a load in progress but keeps cached photos, so reopening a finished one is
// immediate.
void DAVU_GLR_Control::ClickCloseFullPhoto() {
    StopFullLoad();
    busy_ = false;
    if (_CTNPhoto) _CTNPhoto->SetActive(false);
}

// WhileOpen drops the answer if the gallery's node is gone by the time a button is pressed.
void DAVU_GLR_Control::ErrorWhenShowFullPhoto() {
    ShowRetryOrQuit(WhileOpen<DAVU_GLR_Control>(
        node(), [](DAVU_GLR_Control& g, int button) { g.ErrorWhenDownload(button); }));
}

void DAVU_GLR_Control::ErrorWhenDownload(int buttonIndex) {
    if (buttonIndex != 0) {
        QuitToHome();
        return;
    }
    // Only the photo that failed is asked for again; the pages and caches stay as they are.
    if (_CTNPhoto && _CTNPhoto->ActiveSelf()) StartShowFullPhoto();
}

// --- saving --------------------------------------------------------------------------------

void DAVU_GLR_Control::ClickBuySave() {
    // Refuses while the photo is loading or a save is running, so coins are not asked for twice
    // for one save. Nothing is written here: the overlay handles the payment and this node gets
    // the message afterwards.
    if (!PhotoReady() || saving_ || busy_) return;
    GlobaCanvas* ui = GlobaCanvas::Instance();
    if (!ui) return;
    ui->LetSpendSomeCoinSpendSomeCoin(_PriceDownload, false, &node(), "BoughtDownloadSuccesfully",
                                      T("App/SaveToGallery"));
}

void DAVU_GLR_Control::BoughtDownloadSuccesfully() {
    const int id = _IDOfDisplayingFullPhoto;
    // The coins are already spent at this point, so a missing photo goes through the failure
    // callback, which returns them.
    if (id < 0 || id >= int(_LoadedPhoto.size()) || !_LoadedPhoto[size_t(id)].bytes) {
        SaveImageCallback("the photo is not loaded");
        return;
    }
    saving_ = true;
    if (_SaveBTN)
        if (auto* b = _SaveBTN->Get<rt::Button>()) b->interactable = false;
    // The photo id makes the name distinct, for example "VYR Gallery447".
    rt::Platform::Get().Gallery().SaveEncoded(
        *_LoadedPhoto[size_t(id)].bytes, "VYR Gallery" + std::to_string(id),
        WhileOpen<DAVU_GLR_Control>(node(), [](DAVU_GLR_Control& g, const std::string& error) {
            g.SaveImageCallback(error);
        }));
}

// An empty error means success. The button state is worked out afresh, because another photo may
// have been opened, and may still be loading, while the save ran.
void DAVU_GLR_Control::SaveImageCallback(const std::string& error) {
    saving_ = false;
    if (_SaveBTN)
        if (auto* b = _SaveBTN->Get<rt::Button>()) b->interactable = PhotoReady() && !busy_;
    if (error.empty()) {
        platform_calls::ShowAlert(T("Common/Successful"), T("Common/SuccesSavePhoto"), {});
        return;
    }
    MyUtilities::_DebugOnEditor("gallery save failed: " + error);
    // The coins were taken before the save; a save that did not happen gives them back.
    if (GlobaCanvas* ui = GlobaCanvas::Instance()) ui->IEarnedSomeCoins(_PriceDownload);
    platform_calls::ShowAlert(T("Common/Error"), T("Common/FailSavePhoto"), {});
}

// --- loading and errors --------------------------------------------------------------------

void DAVU_GLR_Control::ShowTheLoading(bool toShow, const std::string& ldText) {
    if (_LD_Container) _LD_Container->SetActive(toShow);
    if (_LD_Info) _LD_Info->SetText(ldText);
}

void DAVU_GLR_Control::WhenErrorConnectionUpdate() {
    ShowRetryOrQuit(WhileOpen<DAVU_GLR_Control>(node(), [](DAVU_GLR_Control& g, int button) {
        g.DialogConnectionErrorWhenCheckUpdate(button);
    }));
}

// A retry resumes at the version check rather than at the file check, keeping
// mandatoryCheckVersion as it was when the failure occurred.
void DAVU_GLR_Control::DialogConnectionErrorWhenCheckUpdate(int bid) {
    if (bid == 0)
        StartRoutine(RunCheckForUpdate());
    else
        QuitToHome();
}

// The full-photo load and the cells' own loads are stopped before the scene change is requested.
void DAVU_GLR_Control::QuitToHome() {
    StopFullLoad();
    for (DAVU_GLR_Item* cell : _GITems) cell->CallStopCRT();
    MyUtilities::BackToHome();
}

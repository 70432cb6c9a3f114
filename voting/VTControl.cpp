/*
 * Runs one voting scene from category choice to chart. CallTheVoting opens a round,
 * ShowTheOpponents lays out a pair, and RunVotedAnParticipant stores the pick, then shows the next
 * pair or opens the next round. After round 4 the stored picks build the result screen and go out
 * as ratings, which the chart later reads back by entry id. Three flags gate input: busy_ for list
 * and chart loading, uploading_ for a finished tournament's upload, canClickVote for the pair on
 * screen. Dialog callbacks hold a NodeRef and look the component up again before using it.
 */
#include "voting/VTControl.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "app/AppNet.h"
#include "app/NodeRef.h"
#include "app/PlatformCalls.h"
#include "app/ads/AdsNetwork.h"
#include "app/overlay/GlobaCanvas.h"
#include "app/sound/GoodiesManager.h"
#include "app/ui/AppWidgets.h"
#include "core/AppServices.h"
#include "core/AutoLoadPhoto.h"
#include "core/MyConstant.h"
#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/audio/ClipTask.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/TreeDatabase.h"
#include "runtime/platform/GalleryService.h"
#include "runtime/platform/Platform.h"
#include "runtime/storage/Settings.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/FadeGroup.h"
#include "runtime/ui/GridLayout.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/ScrollView.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"
#include "voting/VTChartItem.h"
#include "voting/VTPhotoLists.h"
#include "voting/VTResultRound.h"

namespace {

const std::string kMVSeparator = "_MV_";
// The upload failure dialog is in English on purpose: it speaks of the idol ranking chart.
const std::string kUploadFailTitle = "Connection Error";
const std::string kUploadFailText =
    "Can not connect to network to submit you votings. Please check your internet connection "
    "and click Try Again.\nOr you can choose skip - your point of view will not affect the "
    "idol ranking chart.";

std::string Upper(std::string s) {
    // Only ASCII letters change: upper-casing bytes of UTF-8 text would break it.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

std::string T(const std::string& key) {
    return MyUtilities::TranslatedString(key);
}

// An MV line "code_MV_name_MV_thumbnail": name and thumbnail, or nothing when it has neither.
bool SplitMV(const std::string& line, std::string& name, std::string& picture) {
    // The first part, the code, is not read. When the line is refused, name and picture keep the
    // caller's values.
    auto parts = MyUtilities::GetStringArrayBySplitAString(line, kMVSeparator);
    if (parts.size() < 3 || parts[1].empty() || parts[2].empty()) return false;
    name = parts[1];
    picture = VTControl::PictureAddress(parts[2]);
    return true;
}

}  // namespace

// The forms are tried in order: the {SITE} mark, a complete address, a path of the content root.
// "{SITE}/a/b.jpg" becomes the local file for "SITE/a/b.jpg" if there is one, otherwise the
// site.prefix setting followed by "/a/b.jpg". An empty result means there is no picture to load.
std::string VTControl::PictureAddress(const std::string& line) {
    static const std::string kSite = "{SITE}";
    // With position 0, rfind can match only at the start of the line, so this is a starts-with
    // test.
    if (line.rfind(kSite, 0) == 0) {
        // A local content root carries a copy of the fan site's files under SITE/: offline,
        // the pictures come from there.
        std::string local = LocalContentPath("SITE" + line.substr(kSite.size()));
        // The error_code overload reports a failed check as "not a file" instead of throwing, and
        // the site address is used then.
        std::error_code ec;
        if (!local.empty() && std::filesystem::is_regular_file(local, ec)) return "file://" + local;
        std::string prefix = App().settings ? App().settings->Get("site.prefix") : "";
        return prefix + line.substr(kSite.size());
    }
    if (line.find("://") != std::string::npos) return line;
    // A path inside the content root; one that climbs out of it is no picture of ours.
    if (line.empty() || line[0] == '/' || ("/" + line + "/").find("/../") != std::string::npos)
        return {};
    // The test above looks for ".." as a whole path segment: "a..b/c.jpg" gets here, while
    // "x/../y.jpg" was compared as "/x/../y.jpg/" and refused.
    return ContentAddress(line);
}

void VTControl::Awake() {
    RegisterMessage("ViewFullPhoto", [this](const rt::MessageArg& arg) {
        // get_if gives null when the message carries another type of argument, and such a message
        // is ignored.
        if (auto* n = std::get_if<rt::Node*>(&arg)) ViewFullPhoto(*n);
    });
    // This name must stay equal to the string that ClickSaveThePhoto hands to the overlay, or the
    // purchase would find no handler.
    RegisterMessage("BoughtDownloadSuccesfully",
                    [this](const rt::MessageArg&) { BoughtDownloadSuccesfully(); });
}

void VTControl::Start() {
    StartRoutine(RunInit());
}

rt::Routine VTControl::RunInit() {
    CallTheLoading(true, "LOADING");
    // Waiting for the end of the frame lets the loading panel be drawn before the set-up work
    // below.
    co_await rt::WaitEndOfFrame();
    mPlayer = node().Get<rt::AudioPlayer>();
    if (!mPlayer) {
        mPlayer = &node().Add<rt::AudioPlayer>();
        // Without this a newly added player could start by itself; songs play only when a
        // participant's button asks for one.
        mPlayer->playOnAwake = false;
    }
    _NameOfMembers = MyConstant::_Members;
    // PickedBestPhoto takes a non-empty list as already loaded, so emptying them makes the first
    // pick of each member go through the check or the local file.
    for (auto& list : _LibOfMemberPhoto) list.clear();
    if (_PriceTxt) _PriceTxt->SetText(std::to_string(_PriceDownload));
    _TxtSaveFolder = MyUtilities::DataSaveFolder(vt_photos::kSaveFolder);
    // An empty folder name means that lists cannot be stored locally, and PickedBestPhoto and
    // CheckUpdatePhoto test for it. The slash is therefore added only to a real path.
    if (!_TxtSaveFolder.empty()) _TxtSaveFolder += "/";
    // The index is the value of currentRound: 0 is the draw, 1 to 4 are the rounds that are voted
    // on.
    for (size_t i = 0; i < _RoundNames.size(); ++i)
        _RoundNames[i] = T("Voting/RoundName" + std::to_string(i));
    if (auto* overlay = GlobaCanvas::Instance()) overlay->UIElementToShow({UIOBjects::BackHomeBTN});
    ShowTheMainMenu();
}

// --- panels ---------------------------------------------------------------------------------

void VTControl::CTNsToHide() {
    // Screens change by hiding this whole set and then activating one node, so a new screen has to
    // be listed in _AllContainer to disappear with the others.
    for (rt::Node* n : _AllContainer)
        if (n) n->SetActive(false);
}

void VTControl::CallTheLoading(bool toShow, const std::string& lText) {
    if (!_Loading) return;
    _Loading->SetActive(toShow);
    // The text is replaced only when the panel is shown; hiding ignores lText.
    if (toShow && _LDText) _LDText->SetText(lText);
}

// The start button is judged each time the dialog opens, from the list of _CurrentField. Callers
// must therefore set the category, and the member for photos, and have the list loaded before they
// call this.
void VTControl::PopTheInfoDialog(const std::string& ttext, const std::string& itext) {
    if (_DTitle) _DTitle->SetText(ttext);
    if (_DInstruct) _DInstruct->SetText(itext);
    if (_DStartBTN) {
        bool can = CanStartTournament();
        if (auto* b = _DStartBTN->Get<rt::Button>()) b->interactable = can;
        if (rt::Node* label = _DStartBTN->Find("Text"))
            if (auto* t = label->Get<rt::Text>())
                t->SetText(can ? T("App/Start") : T("Voting/TooFewEntries"));
    }
    if (_DialogPick) _DialogPick->SetActive(true);
}

// Part 1 is the year and part 2 the month, so "03/2025" in the chart heading corresponds to
// "202503" here. Ratings of different months therefore live under different nodes.
std::string VTControl::MonthStamp() const {
    return MyUtilities::GetStringDate(1) + MyUtilities::GetStringDate(2);
}

void VTControl::ShowTheMainMenu() {
    if (mPlayer) mPlayer->Stop();
    CTNsToHide();
    // The names are built again on each return to the menu, so a month that changed while the
    // scene was open is picked up here. The photo node gets its stamp in PickedBestPhoto.
    _DTBSongFolder = _DBSongFolderPrefix + "_" + MonthStamp();
    _DTBMVFolder = _DBMVFolderPrefix + "_" + MonthStamp();
    if (_MainMenu) _MainMenu->SetActive(true);
}

void VTControl::ClickCloseDialog() {
    if (_DialogPick) _DialogPick->SetActive(false);
}

// --- category choice ------------------------------------------------------------------------

void VTControl::PickedDiscography(int did) {
    // The list and chart routines read _CurrentField and _PickedMember again after their waits, so
    // the category must not change while one of them runs.
    if (busy_) return;
    if (did == 1) {
        _CurrentField = FieldOfVoting::BestMV;
        // The file is read once and the lines are kept. They must be in place before the dialog
        // opens, because its start button counts the usable ones.
        if (_LibOfMV.empty()) _LibOfMV = MyUtilities::ExtractListFromTxt("mv.txt");
        PopTheInfoDialog(T("Voting/BestMV"), T("Voting/Rule"));
    } else {
        _CurrentField = FieldOfVoting::BestSong;
        PopTheInfoDialog(T("Voting/BestSong"), T("Voting/Rule"));
    }
}

void VTControl::OpenCategoryDialog() {
    // The cast turns a negative member into a huge number, so this one comparison rejects both
    // ends of the range.
    std::string name = size_t(_PickedMember) < _NameOfMembers.size()
                           ? _NameOfMembers[size_t(_PickedMember)]
                           : std::string();
    PopTheInfoDialog(name + " - " + T("Voting/BestPhoto"), T("Voting/Rule"));
}

void VTControl::PickedBestPhoto(int memID) {
    // memID indexes _LibOfMemberPhoto, which has kMemberCount entries, so only 0 to 6 are
    // accepted.
    if (busy_ || memID < 0 || memID >= kMemberCount) return;
    _CurrentField = FieldOfVoting::BestPhoto;
    _PickedMember = memID;
    // Member 3 in the month "202503" gives "Best_Photo_3_202503". It is set before the early
    // return below, since uploads and charts need it even when the list is already in memory.
    _DTBPhotoFolderName = "Best_Photo_" + std::to_string(memID) + "_" + MonthStamp();
    if (!_LibOfMemberPhoto[size_t(memID)].empty()) {
        OpenCategoryDialog();
        return;
    }
    _CurrentPhotoFilePath = _TxtSaveFolder + vt_photos::LocalFileName(memID);
    std::error_code ec;
    bool haveFile =
        !_TxtSaveFolder.empty() && std::filesystem::is_regular_file(_CurrentPhotoFilePath, ec);
    // The day of the last check is saved separately for each member, so checking one list says
    // nothing about the others.
    std::string checked =
        MyUtilities::GetSaveString(vt_photos::_LastDateICheckForUpdate + std::to_string(memID), "");
    // A date that cannot be parsed counts as day 0.
    int today = vt_photos::ParseVersion(MyUtilities::GetStringDate(0)).value_or(0);
    // Set before the routine starts, so that a second tap cannot start another load or change the
    // member in between.
    busy_ = true;
    if (vt_photos::NeedsVersionCheck(checked, today, haveFile))
        StartRoutine(CheckUpdatePhoto());
    else
        StartRoutine(LoadTheTxtPhotoFile());
}

// Ends in one of two ways: the list is loaded and busy_ is released there, or the failure dialog
// opens and busy_ stays set until the user answers it.
rt::Routine VTControl::CheckUpdatePhoto() {
    busy_ = true;
    CallTheLoading(true, T("Common/CheckingUpdate"));
    AppNet* net = AppNet::Get();
    if (!net || _TxtSaveFolder.empty()) {
        UpdatePhotoCheckVersionFail();
        co_return;
    }
    // The check hands its result back through this object. Shared ownership keeps it alive for
    // both the check and this routine, whichever ends last.
    auto out = std::make_shared<vt_photos::CheckOutcome>();
    co_await vt_photos::CheckUpdatePhoto(net->Database(), net->Storage(), net->Http(),
                                         _PickedMember, _CurrentPhotoFilePath, out);
    if (!out->succeeded) {
        MyUtilities::_DebugOnEditor("photo list " + std::to_string(_PickedMember) + ": " +
                                    out->error);
        UpdatePhotoCheckVersionFail();
        co_return;
    }
    co_await LoadTheTxtPhotoFile();
}

rt::Routine VTControl::LoadTheTxtPhotoFile() {
    busy_ = true;
    CallTheLoading(true, "LOADING PHOTO LIST...");
    AppNet* net = AppNet::Get();
    if (!net) {
        UpdatePhotoCheckVersionFail();
        co_return;
    }
    // The local file is read through the HTTP client's task interface, so the routine waits for it
    // without blocking the frame.
    auto text = std::make_shared<rt::Task<std::string>>(
        net->Http().GetText("file://" + _CurrentPhotoFilePath));
    co_await rt::WaitFor(text);
    if (!text->IsSucceeded()) {
        // The local copy went missing or is unreadable: fetch it again.
        MyUtilities::UpdateSaveString(
            vt_photos::_VersionOfDownloadedTxt + std::to_string(_PickedMember), "");
        // Try Again in this dialog runs CheckUpdatePhoto, not another read of the same file.
        UpdatePhotoCheckVersionFail();
        co_return;
    }
    _LibOfMemberPhoto[size_t(_PickedMember)] =
        MyUtilities::ExtractStringArrayFromString(text->Result());
    // Released only after the list is stored under _PickedMember; a member changed earlier would
    // have put the lines in the wrong slot.
    busy_ = false;
    OpenCategoryDialog();
    CallTheLoading(false);
}

void VTControl::UpdatePhotoCheckVersionFail() {
    CallTheLoading(false);
    if (_UploadingVotes) _UploadingVotes->SetActive(false);
    // The alert can be answered after this scene is gone. The callback then gets null from the
    // reference and does nothing, where a captured "this" would dangle.
    NodeRef self(&node());
    platform_calls::ShowAlert(T("Common/ConnectionErrorTitle"), T("Common/ConnectionErrorInfo"),
                              {T("Common/TryAgain"), T("Common/Quit")}, [self](int bid) {
                                  if (rt::Node* n = self.Get())
                                      if (auto* c = n->Get<VTControl>())
                                          c->DialogCheckUpdatePhoto(bid);
                              });
}

// bid is the index of the button in the alert's list: 0 is Try Again, anything else leaves. busy_
// was never released, so a retry starts with the category still locked.
void VTControl::DialogCheckUpdatePhoto(int bid) {
    if (bid == 0) {
        StartRoutine(CheckUpdatePhoto());
        return;
    }
    busy_ = false;
    ShowTheMainMenu();
}

// --- the tournament -------------------------------------------------------------------------

int VTControl::ListSize(FieldOfVoting field) const {
    // These are raw line counts, unusable lines included, because an id is a line's index. The
    // size is thus the upper bound for ids, not the number of possible entrants.
    switch (field) {
        case FieldOfVoting::BestMV:
            return int(_LibOfMV.size());
        case FieldOfVoting::BestPhoto:
            return int(_LibOfMemberPhoto[size_t(_PickedMember)].size());
        default:
            return int(MyConstant::_LIBofSONG.size());
    }
}

// Unusable lines are skipped but the rest are not renumbered: photo lines "a", "", "c" give the
// ids 0 and 2. The chart finds an entry by this same index, so inserting or reordering lines would
// tie ratings already stored to other entries.
std::vector<int> VTControl::UsableIds() const {
    std::vector<int> ids;
    const int n = ListSize(_CurrentField);
    for (int i = 0; i < n; ++i) {
        bool usable = true;
        std::string name, picture;
        if (_CurrentField == FieldOfVoting::BestMV)
            usable = SplitMV(_LibOfMV[size_t(i)], name, picture);
        else if (_CurrentField == FieldOfVoting::BestPhoto)
            usable = !_LibOfMemberPhoto[size_t(_PickedMember)][size_t(i)].empty();
        else
            usable = !MyConstant::_LIBofSONG[size_t(i)].empty();
        if (usable) ids.push_back(i);
    }
    return ids;
}

// A new tournament passes through here twice. The first call resets the state and draws at round
// 0; RandomlyPick then sets round 1 and calls again with false, which starts the matches. Later
// rounds come from RunVotedAnParticipant.
void VTControl::CallTheVoting(bool aNewTournament) {
    if (aNewTournament) {
        // The finished tournament's upload (and its retry) works on its own record: a new draw
        // waits until it is sent or skipped.
        if (!CanStartTournament() || uploading_) return;
        NewTournamentSetUp();
    }
    if (currentRound == 0) {
        RandomlyPick();
        return;
    }
    if (_CTNVoting) _CTNVoting->SetActive(true);
    // Round 1 pairs the drawn entrants, later rounds the winners in the order they won, so the
    // winners of matches 0 and 1 meet in match 0 of the next round. The copy has to be made before
    // _WonParti is emptied for the new round.
    _FightingParti = currentRound == 1 ? _AllParti : _WonParti;
    _WonParti.clear();
    StartRoutine(MakeRoundStart());
}

void VTControl::NewTournamentSetUp() {
    if (mPlayer) mPlayer->Stop();
    _Record.clear();
    _AllParti.clear();
    _WonParti.clear();
    CTNsToHide();
    currentRound = 0;
    // Fixed at the start, because the user may choose another category while the result is still
    // being sent. The upload and its retries must go to the node this tournament was played for.
    uploadPath_ = WorkingDatabaseRef();
    if (_CTNTournament) _CTNTournament->SetActive(true);
    // The final hides the progress bar, so each new tournament has to bring it back.
    if (_VTProgress) _VTProgress->node().SetActive(true);
    switch (_CurrentField) {
        case FieldOfVoting::BestMV:
            _OppsCanvas = _OCVMV;
            break;
        case FieldOfVoting::BestPhoto:
            _OppsCanvas = _OCVPhoto;
            break;
        default:
            _OppsCanvas = _OCVSongs;
            break;
    }
}

void VTControl::RandomlyPick() {
    // Taking the front of a shuffled list draws without repeats, so no entrant can meet itself.
    // CanStartTournament has already made sure that there are at least sixteen ids.
    std::vector<int> ids = RandomizeGlobal::ShuffleInt(UsableIds());
    for (int k = 0; k < targetVotedAmount[0] && size_t(k) < ids.size(); ++k) {
        auto e = std::make_shared<ACompetitor>(ids[size_t(k)]);
        const size_t id = size_t(e->myVotingID);
        switch (_CurrentField) {
            case FieldOfVoting::BestMV:
                // The result can be ignored: UsableIds offers only lines that SplitMV accepted.
                SplitMV(_LibOfMV[id], e->myDisplayName, e->myPhotoLink);
                break;
            case FieldOfVoting::BestPhoto:
                e->myPhotoLink = PictureAddress(_LibOfMemberPhoto[size_t(_PickedMember)][id]);
                break;
            default:
                e->myDisplayName = MyConstant::_LIBofSONG[id];
                break;
        }
        // The order of this list is the bracket: entrants 2m and 2m+1 meet in match m of the first
        // round.
        _AllParti.push_back(std::move(e));
    }
    // Must be set before the call below, which at round 0 would draw again.
    currentRound = 1;
    CallTheVoting(false);
}

rt::Routine VTControl::MakeRoundStart() {
    CallCurrentVotingTypeContainer(false);
    // No vote counts while the banner is up, since matchCount still belongs to the round before.
    canClickVote = false;
    if (_TxtRoundHeader) _TxtRoundHeader->SetText(_RoundNames[size_t(currentRound)]);
    // The banner is the fading group's node (the text sits inside it).
    rt::Node* banner = _VTIntroFade   ? &_VTIntroFade->node()
                       : _VTIntroText ? &_VTIntroText->node()
                                      : nullptr;
    if (_VTIntroText) _VTIntroText->SetText(Upper(_RoundNames[size_t(currentRound)]));
    if (banner) banner->SetActive(true);
    if (_VTIntroFade) {
        // The fade of the previous round left the group at 1, so it is set back to 0 to fade in
        // again.
        _VTIntroFade->SetAlpha(0);
        rt::tw::FadeTo(*_VTIntroFade, 1, 0.5f);
    }
    // The half-second fade-in is part of this second, so the full banner stays for about another
    // half.
    co_await rt::WaitSeconds(1);
    if (banner) banner->SetActive(false);
    matchCount = 0;
    if (_VTProgress) _VTProgress->SetValue(0);
    ShowTheOpponents();
}

void VTControl::CallCurrentVotingTypeContainer(bool toShow) {
    rt::Node* display = _CurrentField == FieldOfVoting::BestMV      ? _VTMV
                        : _CurrentField == FieldOfVoting::BestPhoto ? _VTPhoto
                                                                    : _VTSong;
    if (display) display->SetActive(toShow);
}

void VTControl::ShowTheOpponents() {
    // Reset before the views are asked for pictures, because AnPhotoLoad counts the two sides up
    // from here.
    _SusccessfulLoadPhotoCount = 0;
    canClickVote = false;
    CallCurrentVotingTypeContainer(true);
    for (size_t i = 0; i < 2; ++i) {
        // Match m uses positions 2m and 2m+1, so match 3 shows entrants 6 and 7 of the round.
        size_t at = i + 2 * size_t(matchCount);
        if (at >= _FightingParti.size()) return;
        const Competitor& e = _FightingParti[at];
        // The previous vote faded the losing side to 0, so both sides are made visible again.
        if (_OppsCanvas[i]) _OppsCanvas[i]->SetAlpha(1);
        switch (_CurrentField) {
            case FieldOfVoting::BestPhoto:
            case FieldOfVoting::BestMV: {
                bool photo = _CurrentField == FieldOfVoting::BestPhoto;
                AutoLoadPhoto* view = photo ? _OppMemberPhotos[i] : _OppMVScreenshots[i];
                if (!photo && _OppMVNames[i]) _OppMVNames[i]->SetText(e->myDisplayName);
                if (!view) break;
                // An entrant that won an earlier match already has its picture and is shown
                // without loading it again.
                if (e->myTexture2D)
                    view->CallToShowSprite(e->myTexture2D, photo);
                else
                    view->CallToLoadPhoto(e->myPhotoLink, photo);
                break;
            }
            default:
                if (_OppSongNames[i]) _OppSongNames[i]->SetText(e->myDisplayName);
                // A song has no picture to wait for, so voting opens at once. For videos and
                // photos AnPhotoLoad opens it.
                canClickVote = true;
                break;
        }
    }
}

// Each call reports one side of the current pair. Voting opens on the second report, so the user
// cannot choose before both pictures have been reported.
void VTControl::AnPhotoLoad(int pOrder) {
    if (pOrder < 0 || pOrder > 1) return;
    size_t at = size_t(pOrder) + 2 * size_t(matchCount);
    if (at >= _FightingParti.size() || currentRound < 1 || currentRound > 4) return;
    const Competitor& e = _FightingParti[at];
    AutoLoadPhoto* view = _CurrentField == FieldOfVoting::BestPhoto
                              ? _OppMemberPhotos[size_t(pOrder)]
                              : _OppMVScreenshots[size_t(pOrder)];
    // The picture is stored in the shared entrant the first time only; later rounds and the result
    // screen take it from there.
    if (!e->myTexture2D && view) {
        e->myDisplayImage = view->_LoadSprite;
        e->myTexture2D = view->theTexture2D;
    }
    if (++_SusccessfulLoadPhotoCount > 1) canClickVote = true;
}

void VTControl::ClickPlaySongOfParticipants(int pOrder) {
    if (_CurrentField != FieldOfVoting::BestSong || pOrder < 0 || pOrder > 1 || !mPlayer) return;
    size_t at = size_t(pOrder) + 2 * size_t(matchCount);
    if (at >= _FightingParti.size()) return;
    // The old song stops at the tap, so it does not play on while the new one downloads.
    mPlayer->Stop();
    if (songWait_) StopRoutine(songWait_);  // the last song asked for is the one that plays
    songWait_ = {};
    // The id is also the song's number: id 12 asks a web root for "SONGS/m12".
    const int song = _FightingParti[at]->myVotingID;
    if (!rt::IsWebRoot(App().contentRoot)) {
        PlayParticipantSong(MyUtilities::ASongFromResource(song));
        return;
    }
    // From a web root the song downloads on the worker: the tap never waits for it.
    songWait_ = StartRoutine(PlaySongWhenItArrives(
        rt::LoadClipAsync(App().contentRoot, "SONGS/m" + std::to_string(song))));
}

rt::Routine VTControl::PlaySongWhenItArrives(std::shared_ptr<rt::ClipTask> task) {
    // Copied before the first wait, while they still name the pair whose button was tapped.
    const int round = currentRound, match = matchCount;
    while (!task->IsCompleted()) co_await rt::WaitEndOfFrame();
    // The download is over, so a later tap has nothing left to stop.
    songWait_ = {};
    // Played only for the pair it was asked for: a vote meanwhile moved on.
    if (round != currentRound || match != matchCount || _CurrentField != FieldOfVoting::BestSong)
        co_return;
    if (!task->IsSucceeded()) {
        rt::LogWarning("voting: song " + task->Name() + " failed: " + task->Error());
        // Told; the next tap asks again.
        platform_calls::ShowAlert(T("Common/ConnectionErrorTitle"), T("Common/ConnectionErrorInfo"),
                                  {T("App/Ok")});
        co_return;
    }
    PlayParticipantSong(task->Result());
}

// mPlayer is not tested here because both callers are reached only through
// ClickPlaySongOfParticipants, which returns early without a player.
void VTControl::PlayParticipantSong(std::shared_ptr<rt::AudioClip> clip) {
    mPlayer->SetClip(std::move(clip));
    mPlayer->SetTime(0);
    mPlayer->Play();
}

void VTControl::UserPickAnParticipant(int iorder) {
    if (!canClickVote || iorder < 0 || iorder > 1) return;
    if (mPlayer) mPlayer->Stop();
    // Locked before the routine starts, so a double tap counts as one vote.
    canClickVote = false;
    StartRoutine(RunVotedAnParticipant(iorder));
}

rt::Routine VTControl::RunVotedAnParticipant(int uPick) {
    if (auto* sound = GoodiesManager::Instance()) sound->PlaySoundCorrect();
    // 1 - uPick is the side that lost: a pick of 0 fades side 1, and a pick of 1 fades side 0.
    if (rt::FadeGroup* other = _OppsCanvas[size_t(1 - uPick)]) rt::tw::FadeTo(*other, 0, 0.5f);
    const size_t first = 2 * size_t(matchCount);
    // A record holds the left id, the right id and the picked side, 0 or 1. Records are added in
    // playing order, and ShowTheResult relies on that to split them into rounds.
    _Record.push_back(
        {_FightingParti[first]->myVotingID, _FightingParti[first + 1]->myVotingID, uPick});
    _WonParti.push_back(_FightingParti[first + size_t(uPick)]);
    ++matchCount;
    // From index 1 on, the table holds matches per round: 8, 4, 2, 1. Index 0 is the number of
    // entrants to draw.
    const int matches = targetVotedAmount[size_t(currentRound)];
    if (_VTProgress) {
        // matchCount already includes this vote: the third pick of the first round sets 3 / 8 =
        // 0.375.
        _VTProgress->SetValue(float(matchCount) / float(matches));
        if (currentRound == 4) _VTProgress->node().SetActive(false);
    }
    // Slightly longer than the 0.5 second fade, so the losing side is gone before the pair is
    // hidden.
    co_await rt::WaitSeconds(0.6f);
    CallCurrentVotingTypeContainer(false);
    if (matchCount < matches) {
        ShowTheOpponents();
        co_return;
    }
    // Round 5 does not exist; reaching it means that the final has been voted.
    ++currentRound;
    if (currentRound < 5)
        CallTheVoting(false);
    else
        ShowTheResult();
}

// The draw has no repeats, so the first hit is the only one. An id that did not take part gives
// null.
VTControl::Competitor VTControl::FindAParticipantByID(int iid) const {
    for (const Competitor& e : _AllParti)
        if (e->myVotingID == iid) return e;
    return nullptr;
}

void VTControl::ShowTheResult() {
    if (_CTNVoting) _CTNVoting->SetActive(false);
    if (_CTNTournament) _CTNTournament->SetActive(false);
    if (_CTNResult) _CTNResult->SetActive(true);
    const int type = int(_CurrentField);
    // Runs on through all rounds and is not reset: round 1 takes records 0 to 7, round 2 takes 8
    // to 11, round 3 takes 12 and 13, and the final takes 14.
    size_t next = 0;
    for (int r = 1; r <= 4 && _PRFAround && _ResContentContainer; ++r) {
        VTResultRound& block = _PRFAround(*_ResContentContainer);
        // Each later round goes in front of the earlier ones, so the final ends up on top.
        block.node().SetAsFirstSibling();
        block.node().SetName(_RoundNames[size_t(r)]);
        if (block.myRoundName) block.myRoundName->SetText(_RoundNames[size_t(r)]);
        for (int k = 0; k < targetVotedAmount[size_t(r)] && next < _Record.size(); ++k, ++next) {
            const auto& rec = _Record[next];
            std::array<std::string, 2> names;
            std::array<std::shared_ptr<rt::Texture>, 2> pictures;
            for (size_t i = 0; i < 2; ++i)
                if (Competitor e = FindAParticipantByID(rec[i])) {
                    names[i] = e->myDisplayName;
                    pictures[i] = e->myTexture2D;
                }
            block.InstiAMatch(type, rec[2], names, pictures);
        }
        block.RectUpdate();
    }
    // The layout is rebuilt before scrolling, so that the scroll view works with the new content
    // height.
    if (_ResContentContainer)
        if (auto* layout = _ResContentContainer->Get<rt::LayoutGroup>()) layout->Rebuild();
    if (_ResScroll) _ResScroll->ScrollToTop();
    // The bracket is already on screen at this point and can be read while the ratings are sent.
    StartRoutine(AnalysisTheRanking());
}

// --- ratings ----------------------------------------------------------------------------------

rt::TreeDatabase* VTControl::Database() const {
    AppNet* net = AppNet::Get();
    return net ? &net->Database() : nullptr;
}

std::string VTControl::WorkingDatabaseRef() const {
    const std::string& child = _CurrentField == FieldOfVoting::BestPhoto ? _DTBPhotoFolderName
                               : _CurrentField == FieldOfVoting::BestMV  ? _DTBMVFolder
                                                                         : _DTBSongFolder;
    // For songs in the month "202503" this is "VYR_Voting/Best_Song_202503".
    return _DBRootFolder + "/" + child;
}

rt::Routine VTControl::AnalysisTheRanking() {
    // Stays set through the failure dialog and its retries, and is cleared only on success or
    // Skip. Until then CallTheVoting refuses a new draw, which would empty the _AllParti and
    // _Record that the upload works from.
    uploading_ = true;
    if (_UploadingVotes) _UploadingVotes->SetActive(true);
    co_await rt::WaitEndOfFrame();
    auto out = std::make_shared<vt_ratings::UploadOutcome>();
    if (rt::TreeDatabase* db = Database()) {
        std::vector<int> ids;
        for (const Competitor& e : _AllParti) ids.push_back(e->myVotingID);
        co_await vt_ratings::UploadRatings(*db, uploadPath_, ids, _Record, out);
    }
    if (_UploadingVotes) _UploadingVotes->SetActive(false);
    if (!out->succeeded) {
        MyUtilities::_DebugOnEditor("rating upload: " + out->error);
        ConnectErrorUploading();
        co_return;
    }
    for (const Competitor& e : _AllParti) {
        // Entrants that are not in the written results keep the rating they had.
        auto it = out->written.find(e->myVotingID);
        if (it != out->written.end()) e->myCurrentELO = it->second;
    }
    uploading_ = false;
    CallTheAdToShow();
}

void VTControl::ConnectErrorUploading() {
    if (_UploadingVotes) _UploadingVotes->SetActive(false);
    NodeRef self(&node());
    platform_calls::ShowAlert(kUploadFailTitle, kUploadFailText, {"Try again", "Skip"},
                              [self](int bid) {
                                  if (rt::Node* n = self.Get())
                                      if (auto* c = n->Get<VTControl>()) c->DialogConnectFail(bid);
                              });
}

// Button 0 sends again with the same path, entrants and records. Any other answer gives up the
// upload, which frees the next draw and the chart.
void VTControl::DialogConnectFail(int bid) {
    if (bid == 0) {
        StartRoutine(AnalysisTheRanking());
        return;
    }
    uploading_ = false;
    CallTheAdToShow();
}

void VTControl::CallTheAdToShow() {
    if (auto* ads = AdsNetwork::Instance()) ads->ShowTheInterstial(0);
}

// --- chart ------------------------------------------------------------------------------------

void VTControl::ClickViewChart() {
    // A chart read during an upload could miss ratings still being written, so it waits until they
    // are sent or skipped.
    if (busy_ || uploading_) return;
    StartRoutine(RunViewChart());
}

rt::Routine VTControl::RunViewChart() {
    busy_ = true;
    if (mPlayer) mPlayer->Stop();
    CTNsToHide();
    if (_CTNChart) _CTNChart->SetActive(true);
    CallTheLoading(true, "LOADING CHART");
    rt::TreeDatabase* db = Database();
    if (!db) {
        ConnectLoadChartFail();
        co_return;
    }
    // Twice the positions, so that keys left out (not an id of the list) still leave 20.
    auto query = std::make_shared<rt::Task<rt::TreeChildren>>(
        db->QueryLastByValue(WorkingDatabaseRef(), 2 * topAmount));
    co_await rt::WaitFor(query);
    if (!query->IsSucceeded()) {
        ConnectLoadChartFail();
        co_return;
    }
    // The ids are used below as indexes into the category's list without another test, which is
    // why the list's size is passed as their bound.
    const auto positions =
        vt_ratings::ChartPositions(query->Result(), ListSize(_CurrentField), topAmount);
    // No wait follows from here to the end, so the category cannot change under the code that
    // fills the chart.
    busy_ = false;
    if (positions.empty()) {
        CallTheLoading(false);
        platform_calls::ShowAlert("EMPTY", T("Voting/NoVote"), {T("App/Ok")});
        ShowTheMainMenu();
        co_return;
    }
    // The month in digits ("03/2025"): month names would not follow the user's language.
    if (_TxtChartTime)
        _TxtChartTime->SetText(MyUtilities::GetStringDate(2) + "/" + MyUtilities::GetStringDate(1));
    auto* grid = _ChartContentContainer ? _ChartContentContainer->Get<rt::GridLayout>() : nullptr;
    const int type = int(_CurrentField);
    std::string title;
    // The three categories share one grid, so cell size, columns and spacing are all set again for
    // each chart.
    switch (_CurrentField) {
        case FieldOfVoting::BestMV:
            title = T("Voting/BestMV");
            if (grid) grid->cellSize = iSizeMV, grid->columns = 2, grid->spacing = {10, 100};
            break;
        case FieldOfVoting::BestPhoto:
            title = (size_t(_PickedMember) < _NameOfMembers.size()
                         ? _NameOfMembers[size_t(_PickedMember)]
                         : std::string()) +
                    " - " + T("Voting/BestPhoto");
            if (grid) grid->cellSize = iSizePhoto, grid->columns = 3, grid->spacing = {10, 80};
            break;
        default:
            title = T("Voting/BestSong");
            if (grid) grid->cellSize = iSizeMusic, grid->columns = 1, grid->spacing = {0, 0};
            break;
    }
    if (_TxtChartTitle) _TxtChartTitle->SetText(title);
    // Items are reused from one chart to the next. Hiding them all first keeps rows of a longer
    // chart from staying below a shorter one.
    for (VTChartItem* item : _ChartPoolObjects) item->node().SetActive(false);
    for (const vt_ratings::ChartPosition& p : positions) {
        // Positions start at 1 and the pool at 0, so position 1 uses item 0. The chart is cut off
        // where the pool ends.
        if (size_t(p.position - 1) >= _ChartPoolObjects.size()) break;
        VTChartItem& item = *_ChartPoolObjects[size_t(p.position - 1)];
        item.node().SetActive(true);
        std::string name, picture;
        if (_CurrentField == FieldOfVoting::BestMV)
            SplitMV(_LibOfMV[size_t(p.id)], name, picture);
        else if (_CurrentField == FieldOfVoting::BestPhoto)
            picture = PictureAddress(_LibOfMemberPhoto[size_t(_PickedMember)][size_t(p.id)]);
        else
            name = MyConstant::_LIBofSONG[size_t(p.id)];
        item.ShowMeRight(type, p.position, name, picture);
        item.node().SetSiblingIndex(p.position - 1);
    }
    if (grid) {
        grid->Rebuild();
        // The content is as tall as its rows, so that the whole chart scrolls.
        if (_ChartContentContainer) {
            rt::Vec2 size = grid->PreferredSize(int(positions.size()));
            _ChartContentContainer->SetSize({_ChartContentContainer->Size().x, size.y});
            // Laid out again because the height of the node has just changed.
            grid->Rebuild();
        }
    }
    if (_ChartScroll) _ChartScroll->ScrollToTop();
    CallTheLoading(false);
    CallTheAdToShow();
}

void VTControl::ConnectLoadChartFail() {
    CallTheLoading(false);
    // busy_ is still set while this alert is open, so no category can be picked behind it.
    NodeRef self(&node());
    platform_calls::ShowAlert(T("Common/ConnectionErrorTitle"), T("Common/ConnectionErrorInfo"),
                              {T("Common/TryAgain"), T("Common/Quit")}, [self](int bid) {
                                  if (rt::Node* n = self.Get())
                                      if (auto* c = n->Get<VTControl>())
                                          c->DialogLoadChartFail(bid);
                              });
}

// The flag is released for both answers; a retry sets it again at the start of RunViewChart.
void VTControl::DialogLoadChartFail(int bid) {
    busy_ = false;
    if (bid == 0) {
        StartRoutine(RunViewChart());
        return;
    }
    ShowTheMainMenu();
}

// --- full photo ---------------------------------------------------------------------------------

void VTControl::ViewFullPhoto(rt::Node* thumbnail) {
    if (_CurrentField != FieldOfVoting::BestPhoto || !thumbnail) return;
    auto* photo = thumbnail->Get<AutoLoadPhoto>();
    if (!photo || !photo->theTexture2D) return;
    // Holding the texture here keeps it alive for a later save, whatever the thumbnail shows by
    // then.
    _LoadedTexture2D = photo->theTexture2D;
    if (fullViewPhoto) {
        rt::Node& n = fullViewPhoto->node();
        const float h = n.Size().y;
        const float tw = float(_LoadedTexture2D->Width()), th = float(_LoadedTexture2D->Height());
        // The height stays and the width follows the picture's proportions: a node 600 high with
        // an 800 x 1200 picture becomes 400 x 600. A texture of height 0 would divide by zero and
        // leaves the size alone.
        if (th > 0) n.SetSize({tw / th * h, h});
        fullViewPhoto->SetSprite(MyUtilities::SpriteFromATexture2D(_LoadedTexture2D));
        fullViewPhoto->color = rt::Color::White();
    }
    if (_CTNFullPhoto) _CTNFullPhoto->SetActive(true);
    if (auto* overlay = GlobaCanvas::Instance()) overlay->WeNeedCoinManager(true);
}

void VTControl::ClickSaveThePhoto() {
    if (!_LoadedTexture2D) return;
    // Nothing is saved here. The overlay gets this node and the message name registered in Awake,
    // and the save runs in that message's handler.
    if (auto* overlay = GlobaCanvas::Instance())
        overlay->LetSpendSomeCoinSpendSomeCoin(_PriceDownload, false, &node(),
                                               "BoughtDownloadSuccesfully", "");
}

void VTControl::BoughtDownloadSuccesfully() {
    // The payment comes before this call, so a missing photo takes the failure path, which gives
    // the coins back.
    if (!_LoadedTexture2D) {
        SaveNativeCallBack("no photo");
        return;
    }
    std::string name = size_t(_PickedMember) < _NameOfMembers.size()
                           ? _NameOfMembers[size_t(_PickedMember)]
                           : std::string();
    NodeRef self(&node());
    rt::Platform::Get().Gallery().SaveTexture(*_LoadedTexture2D, "VYR" + name,
                                              [self](const std::string& error) {
                                                  if (rt::Node* n = self.Get())
                                                      if (auto* c = n->Get<VTControl>())
                                                          c->SaveNativeCallBack(error);
                                              });
}

void VTControl::SaveNativeCallBack(const std::string& error) {
    // The gallery reports success as an empty error text; any other text counts as a failed save.
    if (error.empty()) {
        platform_calls::ShowAlert(T("Common/Successful"), T("Common/SuccesSavePhoto"),
                                  {T("App/Ok")});
        return;
    }
    // The coins were taken before the save: a save that failed gives them back.
    if (auto* overlay = GlobaCanvas::Instance()) overlay->IEarnedSomeCoins(_PriceDownload);
    platform_calls::ShowAlert(T("Common/Error"), T("Common/FailSavePhoto"), {T("App/Ok")});
}

void VTControl::ClickCloseFullPhoto() {
    if (_CTNFullPhoto) _CTNFullPhoto->SetActive(false);
    if (auto* overlay = GlobaCanvas::Instance()) {
        // Hiding comes first, so that the back button requested next stays visible.
        overlay->AllMyContainerToHide();
        overlay->UIElementToShow({UIOBjects::BackHomeBTN});
    }
}

/*
 * Runs a stage of the rhythm challenge from the stored progress to the end panel. LoadStage starts
 * RunPreload when the files are kept or already in memory, otherwise RunDownload, which ends in
 * RunPreload; that lays out the orbs and waits for the first drag. During play LateUpdate lowers
 * the note group while the catchers report misses and passed orbs, which take later notes.
 * TheGameIsOver ends it, on a miss or at _EndTime. The parts share wePlaying as the gate for play,
 * loadedStage_ as the owner of the song and notes in memory, and sequence_ as the current loading
 * or ending routine.
 */
#include "challenges/rhythm/WC_BeatControl.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "app/AppNet.h"
#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "games/frame/GameOverlay.h"
#include "games/frame/GameSceneKit.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioClipCache.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/audio/ClipTask.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"
#include "runtime/core/Node.h"
#include "runtime/core/Random.h"
#include "runtime/net/CloudStorage.h"
#include "runtime/net/HttpClient.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Draggable.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UITriggerArea.h"

namespace {

// Reads in binary, as a song's bytes must not be altered by line-end conversion. A file that
// cannot be opened gives nullopt, while an empty one gives an empty string, so callers test for
// both where it matters.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A cheap test by size alone; whether the song decodes is found out in RunPreload. On an error
// file_size returns the largest possible value, so ec must be checked as well or a failure would
// pass as a big file.
bool KeptSongLooksWhole(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size > static_cast<std::uintmax_t>(WC_BeatControl::kSmallestSong);
}

// Errors are dropped on purpose: a file that is already gone is as good as removed.
void RemoveFile(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

// --- the stage list ------------------------------------------------------------------------

const std::vector<std::string> WC_BeatControl::_LIB_Stages = {
    "ftb1_Lantern Signal",   "ftb2_Velvet Orbit",      "ftb3_Paper Comet",
    "ftb4_Sugar Static",     "ftb5_Tangerine Radio",   "ftb6_Copper Tide",
    "ftb7_Maple Engine",     "ftb8_Honey Thunder",     "ftb9_Lumo Lights",
    "ftb10_Mirror Fever",    "ftb11_Pocket Galaxy",    "ftb12_Neon Harbor",
    "ftb13_Rooftop Kites",   "ftb14_Violet Overdrive", "ftb15_Ribbon Runway",
    "ftb16_Seven Signals",   "ftb17_Kaleido Road",     "ftb18_Snowglobe Dance",
    "ftb19_Jasmine Circuit", "ftb20_Lemon Meteor",     "ftb21_Radio Sunflower",
    "ftb22_Gravity Swing",   "ftb23_Magnet Bloom",     "ftb24_Pixel Meadow",
    "ftb25_Amber Skipping",  "ftb26_Glitter Compass",  "ftb27_Silver Sparrow",
    "ftb28_Dandelion Riot",  "ftb29_Bubblegum Planet", "ftb30_Fever Puzzle",
    "ftb31_Brass Carnival",  "ftb32_Wishbone Drive",   "ftb33_Encore Sky",
};

// --- orbs ----------------------------------------------------------------------------------

void WC_BeatNote::ChangeMyStyle(int sid) {
    // Makes an orb ready for its next note by undoing what ShowWhenCatch did: hidden parts come
    // back, tweens stop, halves return to the middle and faded colours are set anew.
    myCurrentStyle = sid;
    // A negative style turns into a huge index, so the range checks below reject it and the orb
    // keeps its former sprite and colours.
    const size_t i = static_cast<size_t>(sid);
    if (myORB) {
        if (i < _SPROrb.size()) myORB->SetSprite(_SPROrb[i]);
        if (i < _CLR.size()) myORB->color = _CLR[i];
        rt::tw::KillOf(myORB->node());
        myORB->node().SetActive(true);
    }
    if (myDecor) {
        if (i < _CLR.size()) myDecor->color = rt::Color{_CLR[i].r, _CLR[i].g, _CLR[i].b, 0.8f};
        myDecor->node().SetActive(true);
    }
    for (rt::Image* line : {_LineLeft, _LineRight}) {
        if (!line) continue;
        // The fade of the last catch may still be running. It is stopped before the colour is set,
        // or it would go on fading the reused orb's line.
        rt::tw::KillOf(line->node());
        if (i < _CLR.size()) line->color = _CLR[i];
        line->node().SetActive(true);
    }
    for (rt::Image* half : {_RLeft, _RRight}) {
        if (!half) continue;
        rt::tw::KillOf(half->node());
        half->node().SetAnchoredPosition({0, 0});
        if (i < _CLR.size()) half->color = _CLR[i];
    }
    // From here on the orb can be caught, or missed, again.
    imCatched = false;
}

// Hides the orb and its ring, sends the two halves to either side and fades them with the side
// lines. The orb's own node stays active, because it still has to fall through the miss line,
// where Left hands it back for reuse.
void WC_BeatNote::ShowWhenCatch() {
    if (myORB) myORB->node().SetActive(false);
    if (myDecor) myDecor->node().SetActive(false);
    if (_RLeft) rt::tw::MoveAnchored(_RLeft->node(), {-_DToGetAway, 0}, _TToShow);
    if (_RRight) rt::tw::MoveAnchored(_RRight->node(), {_DToGetAway, 0}, _TToShow);
    for (rt::Image* line : {_LineLeft, _LineRight, _RLeft, _RRight})
        if (line) rt::tw::AlphaTo(*line, 0, _TToShow);
}

// --- catchers ------------------------------------------------------------------------------

void WC_BeatCatcher::Awake() {
    auto* area = node().Get<rt::UITriggerArea>();
    if (!area) return;
    area->onEnter = [this](rt::UITriggerArea& other) { Entered(other); };
    area->onExit = [this](rt::UITriggerArea& other) { Left(other); };
}

// Called for both the ship and the miss line. An orb that is already caught is ignored, which lets
// it cross the miss line on its way out without costing the round.
void WC_BeatCatcher::Entered(rt::UITriggerArea& other) {
    if (!pControl || other.node().Name() != WC_BeatControl::_NoteName) return;
    auto* orb = other.node().Get<WC_BeatNote>();
    if (!orb || orb->imCatched) return;
    if (!imTheShip) {
        // No test of wePlaying is needed here, since AMissCatch makes it.
        pControl->AMissCatch();
        return;
    }
    if (!pControl->wePlaying) return;
    // Marked before the effects, so a later contact with the miss line finds it caught.
    orb->imCatched = true;
    orb->ShowWhenCatch();
    // The style's ring grows and fades where the orb was caught.
    for (rt::Image* ring : pControl->_FXPool) {
        // An active ring is still growing from an earlier catch.
        if (ring->node().ActiveSelf()) continue;
        const size_t style = static_cast<size_t>(orb->myCurrentStyle);
        ring->color = style < cFX.size() ? cFX[style] : rt::Color::White();
        // The orb's position counts within the note group and the ring's within the field, so the
        // group's shift is added. An orb at y 467 in a group lowered to -640 is at -173 in the
        // field.
        ring->node().SetAnchoredPosition(other.node().AnchoredPosition() +
                                         pControl->_NoteGroup->AnchoredPosition());
        ring->node().SetLocalScale(0.4f);
        ring->node().SetActive(true);
        rt::tw::ScaleTo(ring->node(), 1.6f, 0.45f);
        // Switching the node off when the fade ends is what frees the ring for another catch. The
        // colour set above brings its alpha back at the next use.
        rt::tw::AlphaTo(*ring, 0, 0.45f).OnComplete([n = &ring->node()] { n->SetActive(false); });
        break;
    }
}

// Only a caught orb leaving the miss line is reused. Leaving the ship does not count, as the
// halves are still flying apart there.
void WC_BeatCatcher::Left(rt::UITriggerArea& other) {
    if (!pControl || imTheShip || other.node().Name() != WC_BeatControl::_NoteName) return;
    auto* orb = other.node().Get<WC_BeatNote>();
    if (orb && orb->imCatched) pControl->ReUseAnOrb(*orb);
}

// --- the ship ------------------------------------------------------------------------------

void WC_BeatShipControl::Awake() {
    auto* drag = node().Get<rt::Draggable>();
    if (!drag) return;
    // The Draggable would otherwise move the drag surface itself; only the ship is to follow.
    drag->moveWithPointer = false;
    drag->onBeginDrag = [this](const rt::PointerEvent& e) { Follow(e); };
    drag->onDrag = [this](const rt::PointerEvent& e) { Follow(e); };
}

void WC_BeatShipControl::Follow(const rt::PointerEvent& e) {
    if (!SHIPtransform || !field || !plControl) return;
    // The ship follows during play and for the drag that starts it. After the end it stays where
    // it was.
    if (!waitingForStart && !plControl->wePlaying) return;
    // The inverse matrix takes out the field's scale and any shift: a finger 100 canvas units
    // right of the middle gives x 50 in the field.
    const rt::Vec2 local = field->WorldMatrix().Inverse().Apply(e.position);
    rt::Vec2 at = SHIPtransform->AnchoredPosition();
    // The ship goes straight to the finger's x, wherever the drag began, and keeps its y.
    at.x = std::clamp(local.x, -reach, reach);
    SHIPtransform->SetAnchoredPosition(at);
    if (waitingForStart) {
        // Cleared before the call, so the drags that follow only steer.
        waitingForStart = false;
        plControl->ItsTimeToStartPlay();
    }
}

// --- the controller ------------------------------------------------------------------------

WC_BeatControl::WC_BeatControl()
    : ChallengeGame({.loadingFrame = true, .registersReplay = false}) {}

void WC_BeatControl::NeedSceneData(SceneDataCheck& check) const {
    if (_Pool.empty()) check.Need("_Pool", static_cast<const void*>(nullptr));
}

// The nodes are used without null checks, so the scene must be built before this runs.
void WC_BeatControl::AllContainerToHide() {
    ChallengeGame::AllContainerToHide();
    for (rt::Node* n : {_PlayOBJs, _Completion, _DialogLoading}) n->SetActive(false);
}

// The path follows _SONG_FileName, so TakeStageEntry has to run before it is asked for. For
// "ftb12_Neon Harbor" the file is ftb12.mp3 in the save folder.
std::string WC_BeatControl::LocalSong() const {
    return _SaveFolder + "/" + _SONG_FileName + ".mp3";
}

std::string WC_BeatControl::LocalNotes() const {
    return _SaveFolder + "/" + _SONG_FileName + _SuffixTextFile;
}

void WC_BeatControl::InitThings() {
    AllContainerToHide();
    GameOverlay::HideAll();
    _SaveFolder = MyUtilities::DataSaveFolder(_LocalFolder);
    // The saved number can be one past the last stage: after the 33rd song 33 is stored, and
    // StageToPlay turns that into 0.
    _PROGRESS_Stage = beat::StageToPlay(MyUtilities::GetSaveInt(_PROGRESS_SaveKey, 0),
                                        static_cast<int>(_LIB_Stages.size()));
    TakeStageEntry();
    _TxtPreWeekday->SetText(TodayWeekdayName());
    // The top of the ship, where an orb should be as its note sounds. With the ship's centre at
    // -180 and a height of 14 it is -173, so the ship must be at its home height here.
    _StartY = _SHIP_Rect->AnchoredPosition().y + _SHIP_Rect->LocalRect().h * 0.5f;
    placer.startY = _StartY;
    // The placer spaces orbs with the same speed LateUpdate moves them at. If the two differed,
    // orbs would drift away from the music.
    placer.speed = _MoveSpeed;
    placer.delay = theDelayToStart;
    for (WC_BeatNote* orb : _Pool) orb->node().SetActive(false);
    for (rt::Image* ring : _FXPool) ring->node().SetActive(false);
}

void WC_BeatControl::Ready() {
    ShowPregameIfLifeLeft();
}

void WC_BeatControl::TakeStageEntry() {
    // The index is not checked here; StageToPlay keeps _PROGRESS_Stage inside the list wherever it
    // is set.
    const beat::StageEntry entry =
        beat::SplitStage(_LIB_Stages[static_cast<size_t>(_PROGRESS_Stage)]);
    _SONG_FileName = entry.fileName;
    _SONG_SongName = entry.title;
}

// Stops the running sequence before starting the next, so two of them never change the song, notes
// and panels at once.
void WC_BeatControl::StartSequence(rt::Routine routine) {
    if (sequence_) StopRoutine(sequence_);
    sequence_ = StartRoutine(std::move(routine));
}

void WC_BeatControl::ClickStartTheGame() {
    if (wePlaying) return;
    GameOverlay::PlaySoundTap();
    LoadStage();
}

void WC_BeatControl::LoadStage() {
    TakeStageEntry();
    // Each start of a stage may fetch damaged files again one time.
    refetched_ = false;
    if (loadedStage_ != _PROGRESS_Stage) {
        // The scene's song and notes belong to another stage (the one just won).
        songClip.reset();
        theTimingNode.clear();
    }
    const bool kept = !_SaveFolder.empty() && KeptSongLooksWhole(LocalSong()) &&
                      std::filesystem::exists(LocalNotes());
    // The second case covers a stage that was downloaded but could not be stored: its song and
    // notes are in memory, so no file is needed.
    if (kept || loadedStage_ == _PROGRESS_Stage)
        StartSequence(RunPreload());
    else
        StartSequence(RunDownload());
}

void WC_BeatControl::LetPlayTheGame() {
    if (wePlaying) return;
    // A run costs nothing to start, but a lost one cost a life: with none left the lives
    // dialog takes over.
    if (!HasLifeLeft(true)) return;
    GameOverlay::PlaySoundTap();
    LoadStage();
}

void WC_BeatControl::ClickGoHome() {
    MyUtilities::BackToHome();
}

void WC_BeatControl::ShowLoading(const std::string& term) {
    _TxtLoadingInfo->SetText(gamekit::GameText(term));
    _DialogLoading->SetActive(true);
}

void WC_BeatControl::AletDownloadError() {
    _DialogLoading->SetActive(false);
    AskTryAgainOrQuit([this](int button) { ErrorWhenDownload(button); });
}

// Button 0 is the retry, which starts the download from the beginning; another answer leaves for
// home.
void WC_BeatControl::ErrorWhenDownload(int buttonIndex) {
    if (buttonIndex == 0)
        StartSequence(RunDownload());
    else
        MyUtilities::BackToHome();
}

rt::Routine WC_BeatControl::RunDownload() {
    AllContainerToHide();
    ShowLoading("Challenge/BeatDownloading");
    // Gives the loading dialog a frame to appear before the work starts.
    co_await rt::NextFrame();
    AppNet* net = AppNet::Get();
    if (!net || _SaveFolder.empty()) {
        rt::LogWarning("rhythm: no content bucket or no data folder to keep the song in");
        AletDownloadError();
        co_return;
    }
    // Each file lands beside the kept one and replaces it only once both are complete and
    // readable. Any failure stops the sequence at the alert: trying again starts it over.
    const std::string stagedNotes = LocalNotes() + ".dl", stagedSong = LocalSong() + ".dl";
    std::vector<float> notes;
    std::shared_ptr<rt::AudioClip> clip;
    // The notes come first, so a stage without readable times fails before its song is fetched.
    for (const bool song : {false, true}) {
        const std::string name = _SONG_FileName + (song ? ".mp3" : _SuffixTextFile);
        const std::string& staged = song ? stagedSong : stagedNotes;
        auto address = std::make_shared<rt::Task<std::string>>(
            net->Storage().GetDownloadUrl(_RemoteFolder, name));
        co_await rt::WaitFor(address);
        // A cancelled request ends the sequence quietly, without the alert that a failure brings.
        if (address->IsCancelled()) co_return;
        if (!address->IsSucceeded()) {
            rt::LogWarning("rhythm: no address for " + name + ": " + address->Error());
            AletDownloadError();
            co_return;
        }
        // The size limit differs by file, as a list of times needs far less room than a song.
        auto file = std::make_shared<rt::Task<std::string>>(net->Http().Download(
            address->Result(), staged,
            {.maxBytes = song ? rt::body_limit::kSong : rt::body_limit::kList}));
        co_await rt::WaitFor(file);
        if (file->IsCancelled()) co_return;
        std::optional<std::string> bytes;
        if (file->IsSucceeded()) bytes = ReadWholeFile(staged);
        if (!song && bytes) notes = beat::ParseNoteFile(*bytes);
        if (song && bytes && !bytes->empty()) {
            auto decode = rt::AudioClipCache::Global().FromBytesAsync(
                std::vector<unsigned char>(bytes->begin(), bytes->end()), name);
            co_await rt::WaitFor(decode);
            clip = decode->Result();
        }
        // Catches three failures in one place: no file, a song that does not decode, and a notes
        // file without one readable time, which parses to an empty list.
        if (!bytes || (song ? !clip : notes.empty())) {
            rt::LogWarning("rhythm: " + name + " did not arrive whole" +
                           (file->IsSucceeded() ? std::string() : ": " + file->Error()));
            RemoveFile(stagedNotes);
            RemoveFile(stagedSong);
            AletDownloadError();
            co_return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(stagedNotes, LocalNotes(), ec);
    if (!ec) std::filesystem::rename(stagedSong, LocalSong(), ec);
    if (ec) {
        // The stage can still be played from memory; it is fetched again next time.
        rt::LogWarning("rhythm: cannot keep the stage's files: " + ec.message());
        RemoveFile(stagedNotes);
        RemoveFile(stagedSong);
    }
    // Memory changes only after both files proved good, so the failures above leave the former
    // song and notes as they were. Setting loadedStage_ lets RunPreload use them without reading
    // the disk.
    theTimingNode = std::move(notes);
    songClip = std::move(clip);
    loadedStage_ = _PROGRESS_Stage;
    // Awaited and not passed to StartSequence, which would stop the very routine that is running
    // here.
    co_await RunPreload();
}

rt::Routine WC_BeatControl::RunPreload() {
    AllContainerToHide();
    GameOverlay::HideAll();
    ShowLoading("Challenge/BeatLoading");
    co_await rt::NextFrame();
    if (loadedStage_ != _PROGRESS_Stage) {
        songClip.reset();
        theTimingNode.clear();
    }
    // What is already in memory is kept; the disk is read only for the part that is missing.
    if (!songClip) {
        std::optional<std::string> bytes = ReadWholeFile(LocalSong());
        if (bytes && !bytes->empty()) {
            auto decode = rt::AudioClipCache::Global().FromBytesAsync(
                std::vector<unsigned char>(bytes->begin(), bytes->end()), _SONG_FileName);
            co_await rt::WaitFor(decode);
            songClip = decode->Result();
        }
    }
    if (theTimingNode.empty())
        if (std::optional<std::string> text = ReadWholeFile(LocalNotes()))
            theTimingNode = beat::ParseNoteFile(*text);
    if (!songClip || theTimingNode.empty()) {
        // The kept files are damaged: they are fetched again, once, before the alert shows.
        rt::LogWarning("rhythm: the kept files of " + _SONG_FileName + " cannot be played");
        RemoveFile(LocalSong());
        RemoveFile(LocalNotes());
        songClip.reset();
        theTimingNode.clear();
        // -1 matches no stage, so nothing in memory counts as loaded any more.
        loadedStage_ = -1;
        if (refetched_) {
            AletDownloadError();
            co_return;
        }
        refetched_ = true;
        // The download ends in a RunPreload of its own, which sets up the run. This one must
        // therefore return and not lay out the orbs a second time.
        co_await RunDownload();
        co_return;
    }
    loadedStage_ = _PROGRESS_Stage;
    mPlayer->SetClip(songClip);

    // A fresh run: the ship at home, the styles in a new order, one orb per note as far as
    // the pool goes; the rest of the notes take the orbs that have passed.
    _SHIP_Rect->SetAnchoredPosition(_ShipHome);
    placer.Reset(RandomizeGlobal::CreatAnSimpleIntArray(5, true));
    _NoteGroup->SetAnchoredPosition({0, 0});
    // Counts the notes that have an orb and so is also the index of the next note to place.
    countingPool = 0;
    for (WC_BeatNote* orb : _Pool) {
        // With 100 notes and 48 orbs, notes 0 to 47 are placed now and note 48 takes the first orb
        // that passes. With 30 notes the last 18 orbs stay hidden.
        if (countingPool < static_cast<int>(theTimingNode.size())) {
            orb->node().SetName(_NoteName);
            FixOrb(*orb);
        } else {
            orb->node().SetActive(false);
        }
    }
    orbsPlaced_ = countingPool;
    for (rt::Image* ring : _FXPool) ring->node().SetActive(false);
    _TxtSongName->SetText("~ " + _SONG_SongName + " ~");
    _TxtSongName->node().SetActive(true);
    _PLInstruction->SetActive(true);
    ended_ = false;
    won_ = false;
    // The next drag now starts the play. ended_ has been cleared above, as ItsTimeToStartPlay
    // refuses to run while it is set.
    thePAD->waitingForStart = true;
    _DialogLoading->SetActive(false);
    _PlayOBJs->SetActive(true);
    GameOverlay::Show(kShowBackHome);
}

// Gives the orb the next note. The caller must make sure one is left, as the index is not checked.
// The place is relative to the group, so it holds however far the group has fallen: with startY
// -173, speed 160 and delay 1, a note at 3 seconds sits at -173 + 160 * 4 = 467.
void WC_BeatControl::FixOrb(WC_BeatNote& orb) {
    const float t = theTimingNode[static_cast<size_t>(countingPool)];
    const beat::OrbPlacer::Orb at = placer.Next(t, rt::Random::Global());
    orb.node().SetAnchoredPosition({at.x, at.y});
    // Styled while still hidden or off the lane, so the orb never shows the look of its last note.
    orb.ChangeMyStyle(at.style);
    orb.node().SetActive(true);
    ++countingPool;
}

void WC_BeatControl::ItsTimeToStartPlay() {
    if (wePlaying || ended_ || !songClip) return;
    _PLInstruction->SetActive(false);
    _TxtSongName->node().SetActive(false);
    // The end comes one second after the song does: a song of 120 seconds with a delay of 1 ends
    // the play after 122.
    _EndTime = rt::Time().time + songClip->Length() + theDelayToStart + 1.0;
    // Set before the routine starts, because RunStartMusic plays only while it is true.
    wePlaying = true;
    StartPlayRoutine(RunStartMusic());
}

rt::Routine WC_BeatControl::RunStartMusic() {
    co_await rt::WaitSeconds(theDelayToStart);
    // Checked again after the wait: a round that ended during the delay must stay silent.
    if (wePlaying) mPlayer->Play();
}

void WC_BeatControl::Update() {
    // Lasting until the end time is the win; there is no count of caught orbs.
    if (wePlaying && rt::Time().time >= _EndTime) TheGameIsOver(true);
}

void WC_BeatControl::LateUpdate() {
    if (!wePlaying || rt::Time().time >= _EndTime) return;
    rt::Vec2 at = _NoteGroup->AnchoredPosition();
    // Moves by elapsed time, not by frames, so the fall keeps its speed at any frame rate. One
    // step carries all the orbs.
    at.y -= _MoveSpeed * rt::Time().deltaTime;
    _NoteGroup->SetAnchoredPosition(at);
}

void WC_BeatControl::AMissCatch() {
    if (wePlaying) TheGameIsOver(false);
}

void WC_BeatControl::ReUseAnOrb(WC_BeatNote& thatOrb) {
    if (!wePlaying) return;
    // Notes are handed out in order, so the orb that passed becomes the latest one in the lane.
    // Once no note is left, passed orbs just disappear.
    if (countingPool < static_cast<int>(theTimingNode.size()))
        FixOrb(thatOrb);
    else
        thatOrb.node().SetActive(false);
}

void WC_BeatControl::TheGameIsOver(bool uWin) {
    // Only the first result counts. Further misses, or the end time reached after a miss, find
    // wePlaying already false.
    if (!wePlaying) return;
    wePlaying = false;
    StartSequence(RunShowOver(uWin));
}

rt::Routine WC_BeatControl::RunShowOver(bool uSuccess) {
    StopRound(RoundTweens::Complete);
    mPlayer->Stop();
    // A drag on the end panel must not start a new run.
    thePAD->waitingForStart = false;
    won_ = uSuccess;
    ended_ = true;
    if (uSuccess) {
        // Saved before anything else, so a kill during the end panel loses nothing.
        const bool saved = RecordChallengeWon() &&
                           MyUtilities::UpdateSaveInt(_PROGRESS_SaveKey, _PROGRESS_Stage + 1);
        // Progress moves on only if the win itself was recorded, because && skips the second save
        // after a failed first. The player is told if either fails.
        if (!saved) MyUtilities::TellSaveFailed();
    } else {
        CostALife();
    }
    co_await rt::WaitSeconds(0.5f);
    AllContainerToHide();
    _CPT_Won->SetActive(uSuccess);
    _CPT_Fail->SetActive(!uSuccess);
    // The title is still that of the song just played, since a new one is taken only in LoadStage.
    _TxtWonSong->SetText("~ " + _SONG_SongName + " ~");
    _Completion->SetActive(true);
    GameOverlay::Show(kShowBackHome);
    if (uSuccess) {
        GameOverlay::PlaySoundApplause();
        // Here the number wraps at once, while the saved one is left at the plain next value and
        // wraps when it is read.
        _PROGRESS_Stage =
            beat::StageToPlay(_PROGRESS_Stage + 1, static_cast<int>(_LIB_Stages.size()));
        GameOverlay::ShowTheInterstitial();
    } else {
        GameOverlay::WeNeedLifeManager(true);
        rt::tw::ShakePosition(*_Shaken, {.duration = 0.4f, .strength = {12, 12}, .vibrato = 10});
        GameOverlay::PlaySoundWrong2();
    }
}

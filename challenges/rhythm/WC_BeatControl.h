#pragma once
// The rhythm challenge: orbs fall in time with a song and the player drags the ship under
// every one of them. One missed orb fails the stage and costs a life; surviving to the end of
// the song completes the day's challenge and moves on to the next of the 33 stages.
//
// Each stage is a song and a note file from the content bucket, kept in the data folder once
// fetched. A download is staged beside the kept file and takes its place only once it is
// complete and readable (a song that decodes, a note file with notes), so a cut transfer or a
// damaged answer never leaves a file that would be taken for a good one.
#include <memory>
#include <string>
#include <vector>

#include "challenges/ChallengeGame.h"
#include "challenges/rhythm/BeatNotes.h"
#include "runtime/core/Math.h"
#include "runtime/render/Texture.h"

namespace rt {
class AudioClip;
class AudioPlayer;
class Image;
class Node;
class Text;
class UITriggerArea;
struct PointerEvent;
}  // namespace rt

class WC_BeatControl;

// One orb: the orb and its decoration in the style's sprite and colour, two lines beside it,
// and the two halves that fly apart when it is caught.
class WC_BeatNote : public rt::Component {
  public:
    rt::Image* myORB = nullptr;
    rt::Image* myDecor = nullptr;
    rt::Image* _LineLeft = nullptr;
    rt::Image* _LineRight = nullptr;
    rt::Image* _RLeft = nullptr;
    rt::Image* _RRight = nullptr;
    std::vector<rt::Sprite> _SPROrb;  // orb sprite per style
    std::vector<rt::Color> _CLR;      // colour per style
    bool imCatched = false;
    int myCurrentStyle = 0;
    float _DToGetAway = 120;
    float _TToShow = 0.6f;

    void ChangeMyStyle(int sid);
    void ShowWhenCatch();
};

// A trigger area that reacts to orbs ("NOTE"): the ship's catcher, or the miss line below it.
class WC_BeatCatcher : public rt::Component {
  public:
    WC_BeatControl* pControl = nullptr;
    bool imTheShip = true;
    std::vector<rt::Color> cFX;  // catch effect colour per style

    void Awake() override;

  private:
    void Entered(rt::UITriggerArea& other);
    void Left(rt::UITriggerArea& other);
};

// The drag handler over the play field: the ship follows the finger sideways, and the first
// drag after the stage is ready starts it.
class WC_BeatShipControl : public rt::Component {
  public:
    WC_BeatControl* plControl = nullptr;
    rt::Node* SHIPtransform = nullptr;
    rt::Node* field = nullptr;  // the ship's parent: pointer positions are taken into its space
    float reach = 165;          // how far from the middle the ship may go
    bool waitingForStart = false;

    void Awake() override;

  private:
    void Follow(const rt::PointerEvent& e);
};

// What the Beat scene's builder hands its controller.
struct BeatSceneData : virtual ChallengeSceneData {
    Handed<rt::Node>& _PlayOBJs = _PlayUI;  // the play screen
    Handed<rt::Node> _DialogLoading{this, "_DialogLoading"};
    Handed<rt::Node> _PLInstruction{this, "_PLInstruction"};
    Handed<rt::Node> _CPT_Won{this, "_CPT_Won"};
    Handed<rt::Node> _CPT_Fail{this, "_CPT_Fail"};
    Handed<rt::Node> _NoteGroup{this, "_NoteGroup"};
    Handed<rt::Node> _Shaken{this, "_Shaken"};  // what the failure shake moves
    Handed<rt::Text> _TxtPreWeekday{this, "_TxtPreWeekday"};
    Handed<rt::Text> _TxtLoadingInfo{this, "_TxtLoadingInfo"};
    Handed<rt::Text> _TxtSongName{this, "_TxtSongName"};
    Handed<rt::Text> _TxtWonSong{this, "_TxtWonSong"};  // the stage's title on the end panel
    Handed<WC_BeatShipControl> thePAD{this, "thePAD"};
    Handed<rt::Node> _SHIP_Rect{this, "_SHIP_Rect"};
    Handed<rt::AudioPlayer> mPlayer{this, "mPlayer"};
    std::vector<WC_BeatNote*> _Pool;
    // Catch effects: rings that grow and fade where an orb was caught.
    std::vector<rt::Image*> _FXPool;
};

class WC_BeatControl : public ChallengeGame, public BeatSceneData {
  public:
    // --- fixed values ----------------------------------------------------------------------
    static const std::vector<std::string> _LIB_Stages;
    static inline const std::string _PROGRESS_SaveKey = "WC_Beat_Progress";
    static inline const std::string _SuffixTextFile = "time.txt";
    static inline const std::string _NoteName = "NOTE";
    static inline const std::string _RemoteFolder = "VYRGame/FeelTheBeat";
    static inline const std::string _LocalFolder = "FealBeat";
    // A kept song this small is not a song: it is fetched again, with its notes.
    static constexpr long kSmallestSong = 200;
    float theDelayToStart = 1;
    float _MoveSpeed = 160;
    rt::Vec2 _ShipHome{0, -180};

    // --- state -----------------------------------------------------------------------------
    int _PROGRESS_Stage = 0;
    std::string _SONG_FileName, _SONG_SongName;
    std::vector<float> theTimingNode;
    std::shared_ptr<rt::AudioClip> songClip;
    double _EndTime = 0;
    bool wePlaying = false;
    float _StartY = 0;
    int countingPool = 0;
    std::string _SaveFolder;
    beat::OrbPlacer placer;

    WC_BeatControl();

    void ClickStartTheGame();
    void LetPlayTheGame();
    void TheGameIsOver(bool uWin);
    void AMissCatch();
    void ReUseAnOrb(WC_BeatNote& thatOrb);
    void ItsTimeToStartPlay();
    void ClickGoHome();
    float XInSafeZone(float fx) const { return placer.XInSafeZone(fx); }

    // The kept files of a stage.
    std::string LocalSong() const;
    std::string LocalNotes() const;
    // The stage whose files are loaded in the scene (-1: none yet).
    int LoadedStage() const { return loadedStage_; }
    // Whether the last stage ended in a win, and whether an end is showing.
    bool Won() const { return won_; }
    bool Ended() const { return ended_; }
    // How many orbs the last preload placed.
    int OrbsPlaced() const { return orbsPlaced_; }

    void Update() override;
    void LateUpdate() override;
    void AllContainerToHide() override;

  protected:
    void InitThings() override;
    void Ready() override;
    // Beyond the handed fields: the orb pool must not be empty.
    void NeedSceneData(SceneDataCheck& check) const override;

  private:
    rt::Routine RunDownload();
    rt::Routine RunPreload();
    rt::Routine RunShowOver(bool uSuccess);
    rt::Routine RunStartMusic();
    void FixOrb(WC_BeatNote& orb);
    void ShowLoading(const std::string& term);
    void AletDownloadError();
    void ErrorWhenDownload(int buttonIndex);
    // The stage entry of _PROGRESS_Stage into the file name and the title.
    void TakeStageEntry();
    // Starts a stage's files: from the data folder when both are kept, else fetched.
    void LoadStage();
    void StartSequence(rt::Routine routine);

    int loadedStage_ = -1;
    bool won_ = false;
    bool ended_ = false;
    int orbsPlaced_ = 0;
    // A kept file that could not be read is fetched again once before the alert shows.
    bool refetched_ = false;
    rt::RoutineId sequence_;
};

#pragma once
// The voting tournament: sixteen songs, music videos or member photos drawn at random meet in a
// knockout of four rounds; the user picks a favourite in each match; the result screen shows
// the bracket and the outcome updates the shared monthly ratings, browsable as a chart of the
// top 20. A photo of the photo chart opens full size and can be saved for coins.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/render/Texture.h"
#include "runtime/routine/Routine.h"
#include "voting/VTRatings.h"

namespace rt {
class AudioClip;
class AudioPlayer;
class ClipTask;
class FadeGroup;
class Image;
class Node;
class ScrollView;
class Slider;
class Text;
class TreeDatabase;
}  // namespace rt

class AutoLoadPhoto;
class VTChartItem;
class VTResultRound;

class VTControl : public rt::Component {
  public:
    enum class FieldOfVoting { BestSong = 0, BestMV = 1, BestPhoto = 2 };

    class ACompetitor {
      public:
        explicit ACompetitor(int id) : myVotingID(id) {}
        int myVotingID;
        int myCurrentELO = vt_ratings::defELO;
        std::string myDisplayName;
        std::string myPhotoLink;
        rt::Sprite myDisplayImage;  // kept once loaded (MV and photo)
        std::shared_ptr<rt::Texture> myTexture2D;
    };
    // Lists of one tournament share their entrants, so a picture kept once is kept for all.
    using Competitor = std::shared_ptr<ACompetitor>;

    static inline const std::string _DBRootFolder = "VYR_Voting";
    static inline const std::string _DBSongFolderPrefix = "Best_Song";
    static inline const std::string _DBMVFolderPrefix = "Best_MV";
    static constexpr int kMemberCount = 7;
    static constexpr std::array<int, 5> targetVotedAmount = {16, 8, 4, 2, 1};
    static constexpr int topAmount = 20;

    // --- scene data ---------------------------------------------------------------------------
    std::vector<rt::Node*> _AllContainer;
    rt::Node* _Loading = nullptr;
    rt::Text* _LDText = nullptr;
    rt::Node* _MainMenu = nullptr;
    rt::Node* _DialogPick = nullptr;
    rt::Text* _DTitle = nullptr;
    rt::Text* _DInstruct = nullptr;
    rt::Node* _DStartBTN = nullptr;  // starts the tournament; says why when it cannot
    rt::Node* _CTNTournament = nullptr;
    rt::Node* _CTNVoting = nullptr;
    rt::Node* _CTNResult = nullptr;
    rt::Node* _VTSong = nullptr;
    rt::Node* _VTMV = nullptr;
    rt::Node* _VTPhoto = nullptr;
    rt::Text* _VTIntroText = nullptr;
    rt::FadeGroup* _VTIntroFade = nullptr;
    rt::Text* _TxtRoundHeader = nullptr;  // the round's name above the matches
    std::array<rt::FadeGroup*, 2> _OCVSongs{}, _OCVMV{}, _OCVPhoto{};
    std::array<rt::Text*, 2> _OppSongNames{}, _OppMVNames{};
    std::array<AutoLoadPhoto*, 2> _OppMVScreenshots{}, _OppMemberPhotos{};
    rt::Slider* _VTProgress = nullptr;
    rt::Node* _ResContentContainer = nullptr;
    rt::ScrollView* _ResScroll = nullptr;
    std::function<VTResultRound&(rt::Node& parent)> _PRFAround;
    rt::Node* _UploadingVotes = nullptr;
    rt::Node* _CTNChart = nullptr;
    rt::Node* _ChartContentContainer = nullptr;
    rt::ScrollView* _ChartScroll = nullptr;
    rt::Text* _TxtChartTitle = nullptr;
    rt::Text* _TxtChartTime = nullptr;
    std::function<VTChartItem&(rt::Node& parent)> _PRFCharItem;
    std::vector<VTChartItem*> _ChartPoolObjects;
    rt::Node* _CTNFullPhoto = nullptr;
    rt::Image* fullViewPhoto = nullptr;
    rt::Text* _PriceTxt = nullptr;
    int _PriceDownload = 5;
    rt::Vec2 iSizeMusic{480, 100}, iSizeMV{280, 153}, iSizePhoto{180, 270};

    // --- state ----------------------------------------------------------------------------
    FieldOfVoting _CurrentField = FieldOfVoting::BestSong;
    std::vector<std::string> _NameOfMembers;
    std::string _DTBPhotoFolderName, _DTBMVFolder, _DTBSongFolder;
    std::vector<Competitor> _AllParti, _FightingParti, _WonParti;
    std::vector<VTMatchRecord> _Record;
    int currentRound = 0;
    int matchCount = 0;
    int _PickedMember = 0;
    std::array<std::string, 5> _RoundNames = {"Randomly Pick", "First Round", "Quarter-Final",
                                              "Semi-Final", "Final"};
    bool canClickVote = false;
    std::array<rt::FadeGroup*, 2> _OppsCanvas{};
    int _SusccessfulLoadPhotoCount = 0;
    std::vector<std::string> _LibOfMV;
    std::array<std::vector<std::string>, kMemberCount> _LibOfMemberPhoto;
    std::string _TxtSaveFolder, _CurrentPhotoFilePath;
    std::shared_ptr<rt::Texture> _LoadedTexture2D;

    void Awake() override;
    void Start() override;

    // --- operations of the scene's controls ------------------------------------------------
    void PickedDiscography(int did);
    void PickedBestPhoto(int memID);
    void CallTheVoting(bool aNewTournament);
    void ClickPlaySongOfParticipants(int pOrder);
    void AnPhotoLoad(int pOrder);
    void UserPickAnParticipant(int iorder);
    void ClickViewChart();
    void ClickSaveThePhoto();
    void ClickCloseFullPhoto();
    void ClickCloseDialog();
    void ShowTheMainMenu();

    // --- steps ------------------------------------------------------------------------------
    void CTNsToHide();
    void CallTheLoading(bool toShow, const std::string& lText = {});
    void PopTheInfoDialog(const std::string& ttext, const std::string& itext);
    // The ids of the current category that can enter a draw: every song, the MV lines with a
    // name and a picture, the non-empty photo lines.
    std::vector<int> UsableIds() const;
    bool CanStartTournament() const { return int(UsableIds().size()) >= targetVotedAmount[0]; }
    // The chart node of the current category: "VYR_Voting/" + its month's node name.
    std::string WorkingDatabaseRef() const;
    Competitor FindAParticipantByID(int iid) const;
    void ViewFullPhoto(rt::Node* thumbnail);
    void BoughtDownloadSuccesfully();
    void SaveNativeCallBack(const std::string& error);
    // "a.jpg" style lines are pictures of the content root; "{SITE}" stands for the fan site.
    static std::string PictureAddress(const std::string& line);
    bool IsUploading() const { return uploading_; }

  private:
    rt::Routine RunInit();
    void NewTournamentSetUp();
    void RandomlyPick();
    rt::Routine MakeRoundStart();
    void CallCurrentVotingTypeContainer(bool toShow);
    void ShowTheOpponents();
    rt::Routine PlaySongWhenItArrives(std::shared_ptr<rt::ClipTask> task);
    void PlayParticipantSong(std::shared_ptr<rt::AudioClip> clip);
    rt::Routine RunVotedAnParticipant(int uPick);
    void ShowTheResult();
    rt::Routine AnalysisTheRanking();
    void ConnectErrorUploading();
    void DialogConnectFail(int bid);
    rt::Routine RunViewChart();
    void ConnectLoadChartFail();
    void DialogLoadChartFail(int bid);
    void CallTheAdToShow();
    void OpenCategoryDialog();
    rt::Routine CheckUpdatePhoto();
    rt::Routine LoadTheTxtPhotoFile();
    void UpdatePhotoCheckVersionFail();
    void DialogCheckUpdatePhoto(int bid);
    int ListSize(FieldOfVoting field) const;
    std::string MonthStamp() const;
    rt::TreeDatabase* Database() const;

    rt::AudioPlayer* mPlayer = nullptr;
    rt::RoutineId songWait_;  // a tapped song downloading from a web root
    std::string uploadPath_;  // the chart node of the finished tournament, for its retries
    bool uploading_ = false;
    bool busy_ = false;  // a list check or a chart load is running
    int chartMember_ = -1;
};

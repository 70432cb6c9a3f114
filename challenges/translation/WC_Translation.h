#pragma once
// The translation challenge: the Korean lyrics of one song pass through four machine
// translations (three languages drawn at random, then the player's own) and the player names
// the song from a list of titles. A wrong pick costs a life, the right one completes the day's
// challenge; the stages are played in a fixed order across weeks. Without a translation
// service the challenge says that it needs one and costs nothing.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "challenges/ChallengeGame.h"
#include "challenges/ChallengePanels.h"
#include "runtime/routine/Routine.h"

namespace rt {
class Image;
class Node;
class Text;
class Translator;
}  // namespace rt

class AppTranslator;
class AutoLoadPhoto;
class QuizOptions;

// What the Translation scene's builder hands its controller.
struct TranslationSceneData : virtual ChallengeSceneData {
    Handed<rt::Node> _LoadingDialog{this, "_LoadingDialog"};
    Handed<rt::Text> _LDInfo{this, "_LDInfo"};
    Handed<rt::Node> _LDTranslatingCTN{this, "_LDTranslatingCTN"};
    std::vector<rt::Node*> _LDIconLang;   // [0] the source language, [k+1] step k's target
    std::vector<rt::Text*> _LDIconCode;   // the code shown on each language icon
    std::vector<rt::Node*> _LDIconArrow;  // arrow k leads into step k's target
    Handed<rt::Text> _TxtPreWeekday{this, "_TxtPreWeekday"};
    Handed<rt::Node> _DialogQuiz{this, "_DialogQuiz"};
    Handed<QuizOptions> _AnswerOptions{this, "_AnswerOptions"};
    Handed<rt::Text> _TxtTranslatedLyrics{this, "_TxtTranslatedLyrics"};
    Handed<AutoLoadPhoto> _CPLArt{this, "_CPLArt"};
    Handed<rt::Text> _TxtCPLSong{this, "_TxtCPLSong"};  // the song's title on the completion panel
    // "this challenge needs a translation service"
    Handed<rt::Node> _CTNNeedService{this, "_CTNNeedService"};
    challengekit::CompletionParts completion;
};

class WC_Translation : public ChallengeGame, public TranslationSceneData {
  public:
    static constexpr int kStageCount = 56;
    static const std::array<std::string, kStageCount> _STAGES;
    static inline const std::string kLyricsFile = "levels/translation_lyrics.txt";
    static inline const std::string iSplit = "_PIC_";
    static inline const std::string lSpli = " | ";
    static inline const std::string txtSplt = "___SONG___";
    static inline const std::string koreanCode = "ko";
    static constexpr int trlTotal = 4;

    // --- state ---------------------------------------------------------------------------
    std::string _PROGRESS_SaveKey = "WC_Translation_Progress";
    int _PROGRESS_Stage = 0;
    std::vector<std::string> _Level_Information;
    std::string _QLYRICS;
    std::string trlFROM, trlTO;
    int trlSTEP = 0;
    int myLANG = 0;
    std::vector<int> avaiLangToTranlate;
    std::string _CORRECTsong;
    std::string _PTLink;
    std::string theStorage = "VYRGame/Translation";

    // The lyrics of a stage entry: every line after the entry's own line up to the first end
    // line (or the end of the file), each followed by " | "; empty without a block.
    static std::string ExtractLyrics(const std::vector<std::string>& lines,
                                     const std::string& entry);
    // The translated lyrics as shown: " | " becomes a line break, and so does a separator
    // whose trailing blank the translation dropped (" |"); no bar is left at the end.
    static std::string LyricsForShow(std::string translated);
    // The stage of a saved position: the table starts over at 56 (and at anything unusable).
    static int StageOf(int savedPosition);

    WC_Translation();
    ~WC_Translation() override;

    void AllContainerToHide() override;
    void AletDownloadError();
    void ErrorWhenDownload(int buttonIndex);
    // The pre-stage panel's start control.
    void LetLoadNextStage();
    void OnTranslationReady(const std::string& _TLString, const std::string& errorMsg);
    void ClickShowAnswerTable(bool toShow);
    void UserAnswer(bool itCorrect);
    void TheChallengeCompleted();
    void ShowLoadingInfo(const std::string& lif);

    bool HasService() const { return translator_ != nullptr; }

  protected:
    void InitThings() override;
    void Ready() override;

  private:
    rt::Routine RunCheckInternet();
    rt::Routine RunLoadStage();
    void CallToStartTranslatePlay();
    rt::Routine RunPlayTranslate();
    void ShowTheQuiz();
    void LoadTheLyricsArt();
    void ShowNeedService();
    std::string ProbeAddress() const;

    std::unique_ptr<AppTranslator> service_;
    rt::Translator* translator_ = nullptr;
    bool completed_ = false;
};

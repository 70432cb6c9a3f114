#pragma once
// Shared helpers of every scene: typed preference access, dates and stored times, the star
// rating of a finished game, localisation, scene navigation, the data folder, song resources,
// the development log, and the text, number and option helpers of the games.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MyDateTime.h"
#include "core/MyTimeSpan.h"
#include "runtime/storage/PrefStore.h"

class WallClock;
struct FXTemplate;
namespace rt {
class AudioClip;
class Node;
class Texture;
struct Sprite;
struct Vec2;
}  // namespace rt

class MyUtilities {
  public:
    // --- preference store -------------------------------------------------------------------
    static int GetSaveInt(const std::string& theKey, int defValue);
    // The stored int pinned into [lo, hi]: a value outside its meaningful range (an edited
    // or damaged store) reads as the nearest end. A missing key reads as defValue.
    static int GetSaveIntIn(const std::string& theKey, int defValue, int lo, int hi);
    // a + b pinned to the int range instead of wrapping.
    static int SaturatingAdd(int a, int b);
    // Stores and flushes; false when the store refused the write or the flush.
    static bool UpdateSaveInt(const std::string& theKey, int theVal);
    static std::string GetSaveString(const std::string& theKey, const std::string& defValue);
    static bool UpdateSaveString(const std::string& theKey, const std::string& theVal);
    // Stores every entry in one durable write: all of them or, when the store refuses, none
    // (false). Values that belong together (a balance and its collect time, a stage and its
    // bonus) are saved this way. The caller tells the player about a failure.
    static bool UpdateSaveBatch(const std::vector<rt::PrefStore::Entry>& entries);
    // Tells the player in the app's alert that their progress could not be saved (and why,
    // when the device is full); one alert at a time. then runs when it is closed.
    static void TellSaveFailed(std::function<void()> then = {});
    // Stores 1 or 0 without flushing; false (store unchanged) when the write was refused.
    static bool SetBool(const std::string& name, bool value);
    static bool AllFeatureOfTheGameAreUnlocked();

    // --- dates and times (local time of the device) -------------------------------------------
    // 0 "yyyyMMdd", 1 "yyyy", 2 "MM", 3 "dd", 4 month name and year ("March 2024"),
    // 5 "MMdd"; any other number gives "2020".
    static std::string GetStringDate(int dType);
    // Stores now as binary time text under the key, then flushes.
    static bool SaveBinaryTime(const std::string& sKEY);
    // Now as the binary time text SaveBinaryTime stores.
    static std::string BinaryTimeNow();
    // The moment stored under the key, in the current time zone. A value that is not a
    // binary time reads as 0001-01-01 (so it is always long past) and is logged.
    static MyDateTime GetDateTimeFormBinary(const std::string& sKey);
    // From the stored moment to now; positive when it lies in the past.
    static MyTimeSpan TimeDistance(const std::string& keyLastTime);
    // 0 Sunday, 1 Monday ... 6 Saturday.
    static int GetDayOfWeekInt();
    static MyDateTime Now();

    // Binary time: bit 63 set (a local time) and the low 62 bits the UTC ticks of the moment,
    // written as signed decimal text.
    static int64_t ToBinary(const MyDateTime& t);
    static std::optional<MyDateTime> FromBinary(int64_t value);
    static std::optional<MyDateTime> FromBinaryText(std::string_view text);

    // The clock behind every date; null restores the device clock.
    static void SetClockForTests(std::unique_ptr<WallClock> clock);
    static const WallClock& Clock();

    // --- star rating of the current game ------------------------------------------------------
    // How many of the current game's three thresholds the score reaches, from the first on.
    static int CalculateBestStar(int theSCORE);

    // --- localisation ---------------------------------------------------------------------
    static std::string TranslatedString(const std::string& termName);
    // Ids outside the language table are ignored (and logged).
    static void ChangeTheGameLanguage(int langID);

    // --- scenes (the long-lived global objects survive) -------------------------------------
    static void ToAScene(const std::string& scn);
    // Releases unused loaded resources, then loads "Home".
    static void BackToHome();
    static void ReplayCurrentScene();

    // --- files ------------------------------------------------------------------------------
    // The data folder + "/" + subFolderName, created when missing; empty when the name is
    // not a plain relative path inside the data folder or the folder cannot be created.
    static std::string DataSaveFolder(const std::string& subFolderName);
    // The clip of song theID ("SONGS/m" + id under the content root); null when there is none
    // or it is not audio.
    static std::shared_ptr<rt::AudioClip> ASongFromResource(int theID);
    static std::shared_ptr<rt::AudioClip> ARandomSongFromResource();

    // --- outside the app --------------------------------------------------------------------
    // The system browser; false (logged) when the address was refused or nothing opened.
    static bool GoToURL(const std::string& theURL);
    static bool OpenInAppLink(const std::string& theLink);
    // The share sheet with the store page of this platform (the "store.ios" setting on
    // every platform but Android) and an empty message.
    static bool ShareTheApp();

    // --- development environment ------------------------------------------------------------
    // True only when the app runs with --dev: shortcuts and the development log.
    static bool RunningOnWindowsEditor();
    static void _DebugOnEditor(std::string_view notes);

    // --- quiz options -----------------------------------------------------------------------
    // The correct answer first, then oAMOUNT - 1 distractors: library entries that differ from
    // it in upper case (so case variants are out), shuffled, taken from position 1 on.
    // Callers shuffle the result before showing it.
    static std::vector<std::string> MakeQuizOptionsFromList(const std::string& theCORRECT,
                                                            const std::vector<std::string>& theLIB,
                                                            int oAMOUNT);
    static std::vector<std::string> MakeQuizOptionsFromArrayString(
        const std::string& theCORRECT, const std::vector<std::string>& theLIB, int oAMOUNT);

    // True with _Possibility percent: a draw from 0..99 below it.
    static bool ChanceByPercentage(int _Possibility);

    // --- text and numbers -------------------------------------------------------------------
    // The lines of a text file; a relative path is taken under the built-in tables folder.
    // A missing file gives no lines (and is logged).
    static std::vector<std::string> ExtractListFromTxt(const std::string& theNoteFile);
    // Lines end at "\n", "\r" or "\r\n"; a final break adds no empty line; inner empty lines stay.
    static std::vector<std::string> ExtractStringArrayFromString(const std::string& nSTRING);
    // Pieces between every occurrence of splChars, empty pieces kept.
    static std::vector<std::string> GetStringArrayBySplitAString(const std::string& theSTRING,
                                                                 const std::string& splChars);
    // Decimal text left-padded with '0' to thePad characters: (-5, 3) gives "0-5".
    static std::string StringFromANumber(int theNumber, int thePad);
    // Point as decimal separator; a leading '-' drops every '-' and negates. Not a number: 0,
    // logged.
    static float GetFloatFromAString(const std::string& theSTRING);
    // ceil(aValue * 10^aDigits) / 10^aDigits in single precision.
    static float AFloatToCeil(float aValue, int aDigits);

    // --- presentation -----------------------------------------------------------------------
    // The canvas in reference units when scaled to match the screen height.
    static rt::Vec2 GetUIScreenSize();
    static rt::Vec2 GetUIScreenSize(rt::Vec2 screenPixels, float referenceHeight);
    // The whole texture, pivot at the centre.
    static rt::Sprite SpriteFromATexture2D(std::shared_ptr<rt::Texture> theTexture);
    // Shows the next free instance of the effect from the scene's pool at _TF's position.
    static rt::Node& SpawnAFXAtPosi(const FXTemplate& theFX, const rt::Node& _TF);
};

#pragma once
// The fixed tables of the app. The song library and the member names are content, read once
// at start-up from the built-in tables folder by LoadTables.
#include <array>
#include <string>
#include <vector>

class MyConstant {
  public:
    static constexpr int kSongCount = 113;
    static constexpr int kMemberCount = 7;
    static constexpr int kLanguageCount = 8;

    static inline const std::string _AllFeaturesUnlock = "AllFeaturesUnlocked";
    static inline const std::string _OpenHomeCountKey = "OPEN_HOME_COUNT";
    static inline const std::string _CashKey = "CashSave";
    // Counting stops here: only the first openings matter.
    static constexpr int _MaxOpenHomeCount = 1'000'000;
    // The largest coin balance kept; earnings beyond it are not added.
    static constexpr int _MaxCoinBalance = 999'999'999;
    // Stages of puzzle game 0..6.
    static constexpr std::array<int, 7> _PuzzleLevelAmount = {33, 108, 80, 17, 94, 39, 126};
    static constexpr float _DEF_GravityForce = -9.81f;
    static inline const std::string _LANG_Key = "LanguagePicked";
    static inline const std::string _GDPRKey = "PolicyAccept";
    static inline const std::string _DateUnlockedAllGame = "TheDayStoryBegin";
    static inline const std::string _GLBNameForADSObject = "ADS_MANAGER";
    static inline const std::string _GLBNameForGoodiesManager = "GOODIES_MANAGER";
    static inline const std::string _GLBNameForGlobalCanvas = "GLOBAL_CANVAS";
    static inline const std::string _ExtensionJPG = ".jpg";

    // Language id = index. The English name goes to the localisation service, the native
    // name is shown to the user, the code goes to machine translation.
    static inline const std::array<std::string, kLanguageCount> _LANG_Names = {
        "English", "Spanish",    "Portuguese", "French",
        "Russian", "Indonesian", "Malay",      "Vietnamese"};
    static inline const std::array<std::string, kLanguageCount> _LANG_NativeName = {
        "English", "Español",          "Português",     "Français",
        "Русский", "Bahasa Indonesia", "Bahasa Melayu", "Tiếng Việt"};
    static inline const std::array<std::string, kLanguageCount> _LANG_Code = {
        "en", "es", "pt", "fr", "ru", "id", "ms", "vi"};

    // Song id = index 0..112; member index 0..6. Empty until LoadTables.
    static inline std::vector<std::string> _LIBofSONG;
    static inline std::vector<std::string> _Members;

    // Reads songs.txt (one title per line, id = line index) and members.txt (one member per
    // line, the name first, then tab-separated fields) from dir. What is missing or malformed
    // is logged with file and line and stands in as "Song <id>" / "Member <index>", so both
    // tables always have their full size; returns false then, with the reasons in *error.
    static bool LoadTables(const std::string& dir, std::string* error = nullptr);
};

#pragma once
// The overlay elements a scene can ask to show (GlobaCanvas::UIElementToShow).
enum class UIOBjects {
    Loading = 0,
    BackHomeBTN = 1,
    GameOver = 2,
    ScoreTXT = 3,  // the score header
    NoMoreLEvel = 4,
    PauseGameButton = 5,
};

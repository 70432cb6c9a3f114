#pragma once
// The one way into a game: makes (type, id) the game being played (MyVari::_PlayingGameType
// and _PlayingGameID, which stored data and the missions read), stops the home menu's song and
// loads the game's scene. The game's frame claims the same identity when its scene is set up.
void OpenGame(int type, int id);

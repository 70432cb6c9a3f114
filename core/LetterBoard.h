#pragma once
// The letter board of the word puzzles (song word, picture to song): a title is spelled, in
// capitals, into rows of empty slots by tapping letter tiles from a shuffled board that also
// holds a few decoy letters; a filled slot tapped sends its letter back. The board judges the
// spelling each time the last empty slot is filled and tells its owner through callbacks.
// Items and lines come from pools made once by the scene and are only shown and hidden.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {
class Button;
class Image;
class Text;
}  // namespace rt

class LetterBoard;

// One answer slot or letter tile.
class LetterBoardItem : public rt::Component {
  public:
    LetterBoard* _GControl = nullptr;
    rt::Text* myText = nullptr;
    rt::Image* myImage = nullptr;
    rt::Button* myButton = nullptr;
    bool imNameItem = false;                // an answer slot rather than a tile
    bool imBlank = false;                   // a space of the answer
    std::array<rt::Color, 2> _CLForType{};  // [0] slots, [1] tiles
    std::array<rt::Color, 2> _CLForText{};  // their letters
    static constexpr float kSlotSize = 50;

    void SetMyType(bool nItem, bool aBlank);
    void ChangeText(const std::string& nText);
    const std::string& Text() const;
    void ClickOnMe();

  private:
    std::string text_;
};

class LetterBoard : public rt::Component {
  public:
    // --- scene data ----------------------------------------------------------------------
    rt::Node* _CTNPlayArea = nullptr;
    rt::Node* _RChaContainer = nullptr;     // the answer lines, stacked
    rt::Node* _RLetterContainer = nullptr;  // the tiles, in a grid
    rt::Node* _CTNForPool = nullptr;        // hidden parent of idle items and lines
    std::vector<LetterBoardItem*> _PoolItem;
    std::vector<rt::Node*> _PoolLine;

    // --- state ---------------------------------------------------------------------------
    int _MaxInLine_Name = 11;
    int _MaxInLine_Letter = 8;
    int _MaxLetterInTable = 32;
    std::string _SONG_NAME;
    std::string _No_SPACE_NAME;
    std::vector<LetterBoardItem*> _ITEMS_Name;
    std::vector<LetterBoardItem*> _ITEMS_Letter;
    int numbOfLettersForTable = 0;
    std::vector<std::string> _WongLetters;

    // A letter moved either way (the owner plays its tap sound).
    std::function<void()> onTap;
    // Every slot filled: right or wrong.
    std::function<void()> onRight, onWrong;

    // Greedy line breaking at spaces: a word joins the line while it stays within lineLength
    // characters; a longer word takes a line of its own. Lines joined with "\n".
    static std::string LineCorrection(const std::string& input, int lineLength);
    // Tiles for a title of `letters` characters without spaces: three decoys, four when three
    // would leave one tile alone on the last row; never more than `most`.
    static int TileCount(int letters, int perRow, int most);

    // Lays out the board for the title (upper-cased here).
    void BuildThePlayArea(const std::string& title);
    // The last inactive item of the pool, activated.
    static rt::Node* AnInactiveObjectFromPool(const std::vector<rt::Node*>& thePool);
    std::vector<std::string> CreateLTForUnUses() const;
    std::vector<std::string> AllLetterForTable() const;

    void AnItemPick(LetterBoardItem& theItem, bool nItem, const std::string& iText);
    void ALetterToName(const std::string& str, LetterBoardItem& lOBJ);
    void ANameToLetter(const std::string& str, LetterBoardItem& slot);
    void CheckFinish();
    // Hides every tile of a decoy letter and empties the slots that hold one.
    void RemoveWrongLetters();
    void SetSlotsTappable(bool on);
    // The spelling so far: the non-blank slots in order up to the first empty one.
    std::string Spelled() const;

  private:
    void ReturnToPool();
};

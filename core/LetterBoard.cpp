/*
 * Lays out a spelling puzzle from pooled items and moves letters between tiles and answer slots.
 * BuildThePlayArea first returns the items to the pool, then draws slot lines and a shuffled tile
 * grid from it. A click goes from the item to AnItemPick, which either fills the first empty slot
 * or empties the clicked one; a fill ends in CheckFinish. A placed tile is merely hidden and keeps
 * its text, so the active flag tells both whether a pool item is free and whether a tile's letter
 * is in use.
 */
#include "core/LetterBoard.h"

#include <algorithm>
#include <cctype>

#include "core/RandomizeGlobal.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Text.h"

namespace {
std::string Upper(std::string s) {
    // The cast is needed because toupper is undefined for negative values, which a plain char
    // above 127 may have.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

void LetterBoardItem::SetMyType(bool nItem, bool aBlank) {
    imNameItem = nItem;
    imBlank = aBlank;
    if (myImage) {
        myImage->color = _CLForType[nItem ? 0 : 1];
        // A space only loses its image: the item stays active and keeps its place between two
        // words of the line.
        myImage->SetEnabled(!aBlank);
    }
    if (myText) myText->color = _CLForText[nItem ? 0 : 1];
    if (nItem) node().SetSize({kSlotSize, kSlotSize});
}

void LetterBoardItem::ChangeText(const std::string& nText) {
    text_ = nText;
    if (myText) myText->SetText(nText);
}

const std::string& LetterBoardItem::Text() const {
    return text_;
}

void LetterBoardItem::ClickOnMe() {
    if (_GControl) _GControl->AnItemPick(*this, imNameItem, text_);
}

std::string LetterBoard::LineCorrection(const std::string& input, int lineLength) {
    std::vector<std::string> lines;
    std::string word, line;
    auto addWord = [&](const std::string& w) {
        // Leading or doubled spaces produce empty words, which are dropped here.
        if (w.empty()) return;
        // The 1 counts the joining space. With lineLength 11, "HELLO BIG WORLD" puts HELLO BIG on
        // one line (5 + 1 + 3 = 9) and WORLD on the next, as 9 + 1 + 5 = 15 is too long.
        if (!line.empty() && int(line.size() + 1 + w.size()) <= lineLength) {
            line += " " + w;
        } else {
            if (!line.empty()) lines.push_back(line);
            line = w;
        }
    };
    for (char c : input) {
        if (c == ' ') {
            addWord(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no space after it to trigger the call in the loop.
    addWord(word);
    if (!line.empty()) lines.push_back(line);
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

int LetterBoard::TileCount(int letters, int perRow, int most) {
    int n = letters + 3;
    // With 8 per row, 6 letters would make 9 tiles, leaving one alone, so 10 are used. The cap can
    // cost decoys: 30 letters give 33, then 34, cut to 32.
    if (perRow > 0 && n % perRow == 1) n = letters + 4;
    return std::min(n, most);
}

rt::Node* LetterBoard::AnInactiveObjectFromPool(const std::vector<rt::Node*>& thePool) {
    for (auto it = thePool.rbegin(); it != thePool.rend(); ++it)
        if (!(*it)->ActiveSelf()) {
            (*it)->SetActive(true);
            return *it;
        }
    return nullptr;
}

// Hiding is what frees an item, since AnInactiveObjectFromPool picks by active state. Without
// _CTNForPool nothing is freed, and items in use stay taken.
void LetterBoard::ReturnToPool() {
    if (!_CTNForPool) return;
    for (LetterBoardItem* item : _PoolItem) {
        item->node().SetParent(*_CTNForPool, false);
        item->node().SetActive(false);
    }
    for (rt::Node* line : _PoolLine) {
        line->SetParent(*_CTNForPool, false);
        line->SetActive(false);
    }
}

void LetterBoard::BuildThePlayArea(const std::string& title) {
    _SONG_NAME = Upper(title);
    _No_SPACE_NAME.clear();
    for (char c : _SONG_NAME)
        if (c != ' ') _No_SPACE_NAME += c;
    ReturnToPool();
    std::vector<rt::Node*> items;
    for (LetterBoardItem* item : _PoolItem) items.push_back(&item->node());
    auto takeItem = [&](rt::Node& parent) -> LetterBoardItem* {
        rt::Node* n = AnInactiveObjectFromPool(items);
        if (!n) return nullptr;
        n->SetParent(parent, false);
        return n->Get<LetterBoardItem>();
    };

    _ITEMS_Name.clear();
    const std::string lines = LineCorrection(_SONG_NAME, _MaxInLine_Name);
    size_t start = 0;
    while (start <= lines.size() && _RChaContainer) {
        // The last line has no newline after it, so min turns npos into the end of the text; start
        // then passes the size and the loop ends.
        const size_t end = std::min(lines.find('\n', start), lines.size());
        rt::Node* line = AnInactiveObjectFromPool(_PoolLine);
        if (!line) break;
        line->SetParent(*_RChaContainer, false);
        for (size_t i = start; i < end; ++i) {
            LetterBoardItem* slot = takeItem(*line);
            if (!slot) break;
            slot->SetMyType(true, lines[i] == ' ');
            slot->ChangeText("");
            // A pooled button would otherwise keep the state left by SetSlotsTappable(false).
            if (slot->myButton) slot->myButton->interactable = true;
            _ITEMS_Name.push_back(slot);
        }
        start = end + 1;
    }

    // The order matters: CreateLTForUnUses reads this count, and AllLetterForTable reads the
    // decoys stored from it.
    numbOfLettersForTable =
        TileCount(int(_No_SPACE_NAME.size()), _MaxInLine_Letter, _MaxLetterInTable);
    _WongLetters = CreateLTForUnUses();
    const std::vector<std::string> texts = AllLetterForTable();
    _ITEMS_Letter.clear();
    for (int i = 0; i < numbOfLettersForTable && i < int(texts.size()) && _RLetterContainer; ++i) {
        LetterBoardItem* tile = takeItem(*_RLetterContainer);
        if (!tile) break;
        tile->SetMyType(false, false);
        tile->ChangeText(texts[size_t(i)]);
        if (tile->myButton) tile->myButton->interactable = true;
        _ITEMS_Letter.push_back(tile);
    }
    if (_CTNPlayArea) {
        _CTNPlayArea->SetActive(true);
        std::vector<rt::LayoutGroup*> layouts;
        _CTNPlayArea->GetInChildren(layouts);
        // Rebuilt last, once the items have their parents, sizes and active states.
        for (rt::LayoutGroup* l : layouts) l->Rebuild();
    }
}

std::vector<std::string> LetterBoard::CreateLTForUnUses() const {
    std::vector<std::string> letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters.emplace_back(1, c);
    for (char c : _No_SPACE_NAME) {
        auto it = std::find(letters.begin(), letters.end(), std::string(1, c));
        // Each letter is in the list once, so a repeated title letter finds nothing the second
        // time. No decoy can therefore equal a letter of the title, which RemoveWrongLetters
        // relies on.
        if (it != letters.end()) letters.erase(it);
    }
    letters = RandomizeGlobal::ShuffleListString(letters);
    // A 6-letter title with 10 tiles wants 4 decoys.
    const int want = std::max(0, numbOfLettersForTable - int(_No_SPACE_NAME.size()));
    if (int(letters.size()) > want) letters.resize(size_t(want));
    return letters;
}

std::vector<std::string> LetterBoard::AllLetterForTable() const {
    std::vector<std::string> texts;
    for (char c : _No_SPACE_NAME) texts.emplace_back(1, c);
    texts.insert(texts.end(), _WongLetters.begin(), _WongLetters.end());
    return RandomizeGlobal::ShuffleListString(texts);
}

void LetterBoard::AnItemPick(LetterBoardItem& theItem, bool nItem, const std::string& iText) {
    if (nItem)
        ANameToLetter(iText, theItem);
    else
        ALetterToName(iText, theItem);
}

void LetterBoard::ALetterToName(const std::string& str, LetterBoardItem& lOBJ) {
    for (LetterBoardItem* slot : _ITEMS_Name) {
        // Takes the leftmost gap, so a slot emptied in the middle is refilled before later ones.
        // With no gap left, the tile stays where it is.
        if (slot->imBlank || !slot->Text().empty()) continue;
        slot->ChangeText(str);
        lOBJ.node().SetActive(false);
        if (onTap) onTap();
        CheckFinish();
        return;
    }
}

// Tiles are matched by text, so with a repeated letter any hidden tile bearing it may return. On a
// click, str refers to the slot's own text, so the slot must be cleared last: clearing it earlier
// would empty str before the search.
void LetterBoard::ANameToLetter(const std::string& str, LetterBoardItem& slot) {
    if (str.empty() || slot.imBlank) return;
    for (LetterBoardItem* tile : _ITEMS_Letter)
        if (!tile->node().ActiveSelf() && tile->Text() == str) {
            tile->node().SetActive(true);
            break;
        }
    if (onTap) onTap();
    slot.ChangeText("");
}

std::string LetterBoard::Spelled() const {
    std::string out;
    for (const LetterBoardItem* slot : _ITEMS_Name) {
        if (slot->imBlank) continue;
        if (slot->Text().empty()) break;
        out += slot->Text();
    }
    return out;
}

void LetterBoard::CheckFinish() {
    const std::string spelled = Spelled();
    // Spelled stops at the first gap, so a shorter result means the title is not complete and
    // nothing is judged yet.
    if (spelled.size() < _No_SPACE_NAME.size()) return;
    if (spelled == _No_SPACE_NAME) {
        if (onRight) onRight();
    } else if (onWrong) {
        onWrong();
    }
}

// Runs neither onTap nor CheckFinish. The emptied slots can leave gaps anywhere in the title,
// which the next picked tiles fill from the left.
void LetterBoard::RemoveWrongLetters() {
    auto isDecoy = [&](const std::string& t) {
        return std::find(_WongLetters.begin(), _WongLetters.end(), t) != _WongLetters.end();
    };
    for (LetterBoardItem* tile : _ITEMS_Letter)
        if (isDecoy(tile->Text())) tile->node().SetActive(false);
    // A decoy already placed would otherwise come back as a tile when its slot is tapped.
    for (LetterBoardItem* slot : _ITEMS_Name)
        if (!slot->imBlank && isDecoy(slot->Text())) slot->ChangeText("");
}

void LetterBoard::SetSlotsTappable(bool on) {
    for (LetterBoardItem* slot : _ITEMS_Name)
        if (slot->myButton) slot->myButton->interactable = on;
}

/*
 * Keeps one song block on a sequence board: its span, its given name and its player. SetMeUp
 * resets a block for a new layout, ChangeMyStatus names or clears it, and TapMe takes a name off
 * and reports it through onCleared. CheckForPlayOrNot starts or stops the song as a position x
 * enters or leaves the span.
 */
#include "games/art/sequence/GameSequence_Block.h"

#include "games/art/sequence/GameSequence_Control.h"
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace {
void Show(rt::Node* n, bool on) {
    if (n) n->SetActive(on);
}
}  // namespace

void GameSequence_Block::SetMeUp(const std::string& rInfo, rt::Color bColor,
                                 const std::string& theCorrect,
                                 std::shared_ptr<rt::AudioClip> cSong) {
    GameSequence_Control::BlockInfo info;
    const auto lanes = GameSequence_Control::ParseLayout(rInfo);
    // The first block of the first lane is used; an empty layout leaves the default BlockInfo.
    if (!lanes.empty() && !lanes[0].empty()) info = lanes[0][0];
    const float w = boardSize.x;
    const float h = boardSize.y;
    const float column = w / float(GameSequence_Control::kColumns);
    // Column 2 with width 3 spans 2 to 5 column widths. Playback uses this full span, not the
    // slightly narrower drawn block.
    myStartX = float(info.column) * column;
    const float width = float(info.width) * column;
    myEndX = myStartX + width;
    // The drawn block keeps a hair of space from its neighbours; its span is the whole columns.
    node().Place({0, 0.5f}, {myStartX + 2, 0}, {width - 4, h / GameSequence_Control::kLanes - 6},
                 {0, 0.5f});
    if (myBackground) myBackground->color = bColor;
    myCorrectName = theCorrect;
    editable = true;
    ChangeTouching(false);
    Show(signCorrect, false);
    Show(signWrong, false);
    ChangeMyStatus(false, "");
    if (mPLAYER) {
        mPLAYER->Stop();
        mPLAYER->SetClip(std::move(cSong));
        mPLAYER->SetVolume(1);
    }
}

void GameSequence_Block::ChangeMyStatus(bool toBeNamed, const std::string& theNAMEd) {
    imNamed = toBeNamed;
    myGivenName = toBeNamed ? theNAMEd : "";
    if (myDisplayName) myDisplayName->SetText(myGivenName);
    Show(qstMark, !toBeNamed);
}

void GameSequence_Block::TapMe() {
    if (!editable || !imNamed) return;
    // Copied first, because ChangeMyStatus empties myGivenName before the callback needs it.
    const std::string name = myGivenName;
    ChangeMyStatus(false, "");
    if (onCleared) onCleared(name);
}

void GameSequence_Block::ChangeTouching(bool yes) {
    imTouching = yes;
    Show(hiLight, yes);
}

bool GameSequence_Block::Sounding() const {
    return mPLAYER && mPLAYER->IsPlaying();
}

// Returns true when it started or stopped the song, false when nothing changed or there is no clip
// to start.
bool GameSequence_Block::CheckForPlayOrNot(float x) {
    if (!mPLAYER) return false;
    const bool inside = x >= myStartX && x <= myEndX;
    if (inside && !Sounding()) {
        if (!mPLAYER->Clip()) return false;
        // Entering partway through the block starts the song at the matching time, not at its
        // beginning.
        const float from = timeAtX ? timeAtX(x - myStartX) : 0;
        mPLAYER->SetVolume(0);  // the mix fades it in
        mPLAYER->SetTime(from);
        mPLAYER->Play();
        return true;
    }
    if (!inside && Sounding()) {
        mPLAYER->Stop();
        return true;
    }
    return false;
}

void GameSequence_Block::ShowJudgement(bool right) {
    Show(signCorrect, right);
    Show(signWrong, !right);
}

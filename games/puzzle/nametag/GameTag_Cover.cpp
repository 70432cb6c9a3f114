/*
 * Keeps one cover's state and look in step: ChangeMyStatus sets the flags, highlight and name
 * plate together, and TapOnMe clears a tagged cover and reports its code.
 */
#include "games/puzzle/nametag/GameTag_Cover.h"

#include <cctype>

#include "core/MyConstant.h"
#include "runtime/core/Node.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

void GameTag_Cover::ChangeMyStatus(int sid, int tgCode) {
    imTagged = sid == 2;
    myTaggedCode = imTagged ? tgCode : -1;
    if (_CTNHiLi) _CTNHiLi->SetActive(sid == 1);
    if (_CTNName) _CTNName->SetActive(imTagged);
    if (imTagged && myName) {
        std::string name = tgCode >= 0 && tgCode < int(MyConstant::_Members.size())
                               ? MyConstant::_Members[size_t(tgCode)]
                               : std::string();
        for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
        myName->SetText(name);
    }
}

void GameTag_Cover::SetTappable(bool on) {
    if (myButton) myButton->interactable = on;
}

void GameTag_Cover::TapOnMe() {
    if (!imTagged) return;
    // Read before ChangeMyStatus(0) resets it to -1, as the callback needs the code to find the
    // tag to return.
    const int code = myTaggedCode;
    ChangeMyStatus(0);
    if (onUntagged) onUntagged(code);
}

#pragma once
// The start-up scene "_INIT": sets the frame rate, makes sure a language has been chosen and
// the privacy consent given (each answer saved at once), then routes to the entry quiz or to
// the home menu.
#include "runtime/core/Component.h"

namespace rt {
class Node;
class Routine;
}  // namespace rt

class InitManager : public rt::Component {
  public:
    rt::Node* _LOADING = nullptr;
    rt::Node* _LangDialog = nullptr;  // one button per language, each calls PickALanguage(id)
    rt::Node* _GDPRDialog = nullptr;  // its accept button calls ClickAcceptGDPR

    // --lang N: the language of this run, used in place of the stored choice (never stored)
    // until the user picks a language in the app.
    static inline int _LangForThisRun = -1;

    void Start() override;
    rt::Routine RunAtStart();
    void CheckTheLanguage();
    void PickALanguage(int lID);
    void ChangeToALang(int lID);
    void CheckTheGDPR();
    void ClickAcceptGDPR();
    void CheckUnlockAndGo();
};

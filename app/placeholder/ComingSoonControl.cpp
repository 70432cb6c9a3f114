#include "app/placeholder/ComingSoonControl.h"

#include "app/overlay/GlobaCanvas.h"
#include "core/MyUtilities.h"
#include "runtime/core/Node.h"

void ComingSoonControl::Start() {
    GlobaCanvas* ui = GlobaCanvas::Instance();
    if (ui) ui->UIElementToShow({UIOBjects::BackHomeBTN});
    if (_OwnBackHome) _OwnBackHome->SetActive(ui == nullptr);
}

void ComingSoonControl::ClickGoHome() {
    MyUtilities::BackToHome();
}

/*
 * Hands its own home button to the overlay on start and opens home on click.
 */
#include "app/placeholder/ComingSoonControl.h"

#include "app/overlay/GlobaCanvas.h"
#include "core/MyUtilities.h"
#include "runtime/core/Node.h"

void ComingSoonControl::Start() {
    GlobaCanvas::ShowWayHome(_OwnBackHome);
}

void ComingSoonControl::ClickGoHome() {
    MyUtilities::BackToHome();
}

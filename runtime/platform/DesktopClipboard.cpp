/*
 * Passes text to and from SDL's clipboard, or a member string when SDL video is not initialised.
 */
#include "runtime/platform/DesktopClipboard.h"

#include <SDL.h>

#include "runtime/core/Log.h"

namespace rt {

namespace {
bool VideoUp() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

bool DesktopClipboard::SetText(const std::string& text) {
    // Stored in both cases, so the last copy can still be read after video shuts down.
    local_ = text;
    if (!VideoUp()) return true;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        LogWarning(std::string("clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string DesktopClipboard::GetText() const {
    if (!VideoUp()) return local_;
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    SDL_free(t);
    return out;
}

}  // namespace rt

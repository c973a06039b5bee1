// The clipboard and dropped files through SDL. Ctrl+V is seen in the key events themselves,
// so an input method or a keyboard layout that moves V still pastes with the key marked V.
#include "platform/outside_text.h"
#include <cstdlib>
#include <cstring>
#include "platform/input_state.h"

static int32_t pasteKeys = 0;
static char droppedPath[4096];
static int32_t dropped = 0;

void NoteOutsideTextEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_v &&
        (event.key.keysym.mod & KMOD_CTRL) && !(event.key.keysym.mod & (KMOD_ALT | KMOD_GUI))) {
        pasteKeys++;
    } else if (event.type == SDL_DROPFILE && event.drop.file) {
        size_t length = std::strlen(event.drop.file);
        dropped = length < sizeof droppedPath;
        if (dropped) std::memcpy(droppedPath, event.drop.file, length + 1);
        SDL_free(event.drop.file);
    } else if (event.type == SDL_DROPTEXT && event.drop.file) {
        SDL_free(event.drop.file);
    }
}

int32_t TakePasteKey() {
    if (pasteKeys == 0) return 0;
    pasteKeys--;
    return 1;
}

int64_t ReadClipboardText(char** text, int64_t most) {
    *text = nullptr;
    if (!SDL_HasClipboardText()) return 0;
    char* held = SDL_GetClipboardText();
    if (!held) return 0;
    int64_t length = static_cast<int64_t>(std::strlen(held));
    if (length > most) {
        SDL_free(held);
        return -1;
    }
    if (length > 0) {
        *text = static_cast<char*>(std::malloc(length + 1));
        if (*text) std::memcpy(*text, held, length + 1);
        else length = 0;
    }
    SDL_free(held);
    return length;
}

int32_t TakeDroppedFile(char* path, int32_t capacity) {
    if (!dropped) return 0;
    dropped = 0;
    size_t length = std::strlen(droppedPath);
    if (length + 1 > static_cast<size_t>(capacity)) return 0;
    std::memcpy(path, droppedPath, length + 1);
    return 1;
}

void ResetOutsideText() {
    pasteKeys = 0;
    dropped = 0;
}

// Text brought to the window from outside the game: the clipboard, Ctrl+V and files dropped
// on the window. The own-texts screen is the only caller.
#pragma once
#include <cstdint>

// 1 when Ctrl+V went down since the last call (each press once).
int32_t TakePasteKey();
// The clipboard's text, UTF-8, copied into a buffer of its own (free it with std::free) with
// a NUL after it. Returns its bytes; 0 with *text null when the clipboard holds no text, and
// -1 with *text null when it holds more than `most` bytes.
int64_t ReadClipboardText(char** text, int64_t most);
// The path of a file dropped on the window since the last call (the latest if several);
// 0 when none was, or its path does not fit in capacity bytes.
int32_t TakeDroppedFile(char* path, int32_t capacity);
// Forgets what is waiting, for a new start in the same process.
void ResetOutsideText();

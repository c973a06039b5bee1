// The player's texts in Texts/: the list the own-texts screen shows, and the work behind it,
// which runs on the worker so that no frame waits for a disk or a 2 MB text: looking through
// the folder, copying in a pasted or dropped text, and reading a chosen text into ownText.
// One job at a time; the screen reads ownTextShelf (and ownText) only while none runs.
#pragma once
#include <atomic>
#include <cstdint>
#include "platform/text_folder.h"

enum { SHELF_TEXTS = 200, SHELF_TITLE_BYTES = 160, SHELF_NOTE_BYTES = 400,
       SHELF_SHOWN_NAME_BYTES = 3 * TEXT_NAME_BYTES };
// Beyond the reader's own problems (TEXT_*): a name the game will not use.
enum { TEXT_BAD_NAME = 100 };

struct ShelfText {
    char name[TEXT_NAME_BYTES];             // as the folder has it
    char shownName[SHELF_SHOWN_NAME_BYTES]; // UTF-8 with every control character as ?
    char title[SHELF_TITLE_BYTES];          // its first line, cut to fit the row
    int32_t characters;
    int32_t problem;                        // TEXT_OK, a TEXT_* error or TEXT_BAD_NAME
    char note[SHELF_NOTE_BYTES];            // what is wrong, or what was dropped; UTF-8
    int32_t best[2];                        // keys per minute, romaji and kana; -1 not yet asked
};

struct OwnTextShelf {
    ShelfText texts[SHELF_TEXTS];           // by name
    int32_t count;
    int32_t total;                          // .txt names in the folder, over SHELF_TEXTS too
    int32_t folderOpen;                     // 0: the folder could not be made or opened
    char folderPath[TEXT_PATH_BYTES];
    // What the last paste, drop or reading came to: a message for the player, UTF-8.
    char notice[SHELF_NOTE_BYTES];
    int32_t noticeIsProblem;
    int32_t newText;                        // the text the last paste or drop made, else -1
    int32_t readError;                      // the last reading's TEXT_* result
    int32_t fixedLines;                     // lines the last reading's corrections changed
};
extern OwnTextShelf ownTextShelf;

// 1 while a job runs; the job's results are in ownTextShelf once it is 0 again.
int32_t ShelfBusy();
// Each starts a job, unless one runs (then 0).
int32_t StartShelfScan();
// Takes the buffer (std::malloc'd, NUL after it) and frees it.
int32_t StartPasteImport(char* text, int64_t bytes);
int32_t StartDropImport(const char* path);
int32_t StartTextReading(int32_t index);
// The name drawn for any bytes: valid UTF-8 as it is, every control character and broken
// byte as ?. Returns 1 when the name had none of those.
int32_t SafeShownName(const char* name, char* out, int32_t capacity);

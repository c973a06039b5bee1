// The jobs behind the own-texts screen, on the worker. Their messages are UTF-8 (u8
// literals): they name files whose names need not be CP932.
#include "scenes/own_text_shelf.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "platform/files.h"
#include "platform/text_file.h"
#include "platform/worker.h"
#include "scenes/own_text_fixes.h"
#include "typing/own_text_chars.h"
#include "typing/own_text_encoding.h"
#include "typing/own_text_lines.h"

OwnTextShelf ownTextShelf;

static std::atomic<int32_t> jobRunning{0};
static TextFolderEntry entries[SHELF_TEXTS];
// The job's input, written by the frame before the job is queued.
static char* pasted = nullptr;
static int64_t pastedBytes = 0;
static char droppedPath[TEXT_PATH_BYTES];
static int32_t readingIndex = -1;

static const char* U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

int32_t ShelfBusy() { return jobRunning.load(std::memory_order_acquire); }

int32_t SafeShownName(const char* name, char* out, int32_t capacity) {
    out[0] = 0;
    int32_t clean = 1;
    int32_t end = static_cast<int32_t>(std::strlen(name));
    for (int32_t at = 0; at < end;) {
        int32_t n;
        char32_t c = DecodeUtf8(name, at, end, &n);
        if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0xfffd || c == 0x2028 || c == 0x2029) {
            c = U'?';
            clean = 0;
        }
        if (!AppendUtf8(out, capacity, c)) break;
        at += n;
    }
    return clean;
}

// Appends what fits of more, cut between characters.
static void Append(char* out, int32_t capacity, const char* more) {
    int32_t length = static_cast<int32_t>(std::strlen(out)), n = static_cast<int32_t>(std::strlen(more));
    if (length + n >= capacity) n = length + 1 >= capacity ? 0 : CharStartAtOrBefore(more, capacity - 1 - length, 0);
    std::memcpy(out + length, more, n);
    out[length + n] = 0;
}

static void Note(char* out, const char* shownName, const char* message) {
    out[0] = 0;
    Append(out, SHELF_NOTE_BYTES, U8(u8"「"));
    Append(out, SHELF_NOTE_BYTES, shownName);
    Append(out, SHELF_NOTE_BYTES, U8(u8"」："));
    Append(out, SHELF_NOTE_BYTES, message);
}

// The first line with anything on it, cut to about half the screen, and the characters.
static void LookAtText(ShelfText& text, const unsigned char* bytes, int64_t size) {
    char* decoded = static_cast<char*>(std::malloc(3 * size + 8));
    if (!decoded) {
        text.problem = TEXT_FILE_UNREADABLE;
        return;
    }
    int64_t decodedBytes = 0;
    int32_t encoding = 0;
    TextProblem problem{};
    text.problem = DecodeTextBytes(bytes, size, decoded, &decodedBytes, &encoding, &problem);
    char message[SHELF_NOTE_BYTES];
    DescribeTextProblem(&problem, message, sizeof message);
    if (message[0]) Note(text.note, text.shownName, message);
    if (text.problem == TEXT_OK) {
        int32_t end = static_cast<int32_t>(decodedBytes), pixels = 0, titled = 0, characters = 0, inRuby = 0;
        for (int32_t at = 0; at < end;) {
            int32_t n;
            char32_t c = DecodeUtf8(decoded, at, end, &n);
            at += n;
            if (c == U'\n') {
                if (text.title[0]) titled = 1;
                inRuby = 0;
                continue;
            }
            // The title as it reads, without Aozora's ruby: 《…》 and the ｜ that starts one.
            if (!titled && (c == U'《' || c == U'》' || c == U'｜' || inRuby)) {
                if (c == U'《') inRuby = 1;
                if (c == U'》') inRuby = 0;
                if (c != U'｜') characters++;
                continue;
            }
            if (c != U' ' && c != U'　' && c != U'\t' && c != 0xfeff) characters++;
            if (titled || (!text.title[0] && (c == U' ' || c == U'　' || c == U'\t' || c == 0xfeff))) continue;
            if (pixels + CharWidth(c) > 440) {
                AppendText(text.title, sizeof text.title, U8(u8"…"));
                titled = 1;
                continue;
            }
            if (AppendUtf8(text.title, sizeof text.title, c)) pixels += CharWidth(c);
        }
        text.characters = characters;
        if (characters == 0) text.problem = TEXT_EMPTY;
    }
    if (text.problem == TEXT_EMPTY) Note(text.note, text.shownName, U8(u8"打つ文字がありません"));
    std::free(decoded);
}

static void LookAtEntry(int folder, const TextFolderEntry& entry, ShelfText& text) {
    text = ShelfText{};
    text.best[0] = text.best[1] = -1;
    std::memcpy(text.name, entry.name, sizeof text.name);
    int32_t clean = SafeShownName(entry.name, text.shownName, sizeof text.shownName);
    if (!clean) {
        text.problem = TEXT_BAD_NAME;
        Note(text.note, text.shownName, U8(u8"名前に制御文字があります。名前を変えてください"));
        return;
    }
    unsigned char* bytes = nullptr;
    int64_t size = 0;
    text.problem = ReadTextFileAt(folder, entry.name, &bytes, &size);
    if (text.problem == TEXT_OK) LookAtText(text, bytes, size);
    else {
        TextProblem problem{};
        problem.error = text.problem;
        char message[SHELF_NOTE_BYTES];
        DescribeTextProblem(&problem, message, sizeof message);
        Note(text.note, text.shownName, message);
    }
    std::free(bytes);
}

static void Scan() {
    TextFolderPath(ownTextShelf.folderPath, sizeof ownTextShelf.folderPath);
    int folder = OpenTextFolder();
    ownTextShelf.folderOpen = folder >= 0;
    ownTextShelf.count = ownTextShelf.total = 0;
    if (folder < 0) return;
    // The texts copied in a moment ago may still be on their way to the disk.
    FinishSaveWrites();
    int32_t total = ListTextFolder(folder, entries, SHELF_TEXTS);
    int32_t listed = total < SHELF_TEXTS ? total : SHELF_TEXTS;
    std::sort(entries, entries + listed,
              [](const TextFolderEntry& a, const TextFolderEntry& b) { return std::strcmp(a.name, b.name) < 0; });
    for (int32_t k = 0; k < listed; k++) LookAtEntry(folder, entries[k], ownTextShelf.texts[k]);
    ownTextShelf.count = listed;
    ownTextShelf.total = total;
    CloseTextFolder(folder);
}

static int32_t Begin(void (*job)()) {
    int32_t idle = 0;
    if (!jobRunning.compare_exchange_strong(idle, 1)) return 0;
    QueueWork([job] {
        job();
        jobRunning.store(0, std::memory_order_release);
    });
    return 1;
}

int32_t StartShelfScan() { return Begin(Scan); }

static void SetNotice(int32_t problem, const char* text) {
    ownTextShelf.noticeIsProblem = problem;
    ownTextShelf.notice[0] = 0;
    Append(ownTextShelf.notice, sizeof ownTextShelf.notice, text);
}

static int32_t FindText(const char* name) {
    for (int32_t k = 0; k < ownTextShelf.count; k++)
        if (std::strcmp(ownTextShelf.texts[k].name, name) == 0) return k;
    return -1;
}

// A name in the folder for a text that comes in: the given stem made safe (no control
// character, slash or leading dot, not too long) with .txt, numbered when taken.
static int32_t FreeName(int folder, const char* stem, char* out) {
    char safe[120];
    safe[0] = 0;
    int32_t end = static_cast<int32_t>(std::strlen(stem));
    for (int32_t at = 0; at < end;) {
        int32_t n;
        char32_t c = DecodeUtf8(stem, at, end, &n);
        at += n;
        if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c == 0xfffd || c == U'/' || c == U'\\') c = U'_';
        if (!safe[0] && (c == U'.' || c == U' ')) continue;
        if (!AppendUtf8(safe, sizeof safe, c)) break;
    }
    if (!safe[0]) std::snprintf(safe, sizeof safe, "text");
    for (int32_t number = 1; number < 1000; number++) {
        if (number == 1) std::snprintf(out, TEXT_NAME_BYTES, "%s.txt", safe);
        else std::snprintf(out, TEXT_NAME_BYTES, "%s-%d.txt", safe, number);
        if (!TextFolderHas(folder, out)) return 1;
    }
    return 0;
}

// Copies bytes into the folder once they prove to be text; then lists the folder again.
static void Import(const unsigned char* bytes, int64_t size, const char* stem, const char* shownSource) {
    ownTextShelf.newText = -1;
    int folder = OpenTextFolder();
    char message[SHELF_NOTE_BYTES];
    if (folder < 0) {
        SetNotice(1, U8(u8"Texts フォルダーを作れません"));
        return;
    }
    int32_t total = ListTextFolder(folder, entries, 0);
    char* decoded = static_cast<char*>(std::malloc(3 * size + 8));
    int64_t decodedBytes = 0;
    int32_t encoding = 0;
    TextProblem problem{};
    int32_t error = decoded ? DecodeTextBytes(bytes, size, decoded, &decodedBytes, &encoding, &problem) : TEXT_FILE_UNREADABLE;
    std::free(decoded);
    char name[TEXT_NAME_BYTES];
    if (total >= SHELF_TEXTS) {
        std::snprintf(message, sizeof message, U8(u8"Texts には文章がもう %d 個あります（%d 個まで）。減らしてから入れてください"), total, SHELF_TEXTS);
        Note(ownTextShelf.notice, shownSource, message);
        ownTextShelf.noticeIsProblem = 1;
    } else if (error != TEXT_OK) {
        DescribeTextProblem(&problem, message, sizeof message);
        Note(ownTextShelf.notice, shownSource, message);
        ownTextShelf.noticeIsProblem = 1;
    } else if (!FreeName(folder, stem, name) || !WriteTextFolderFile(name, bytes, size)) {
        Note(ownTextShelf.notice, shownSource, U8(u8"Texts に書けませんでした"));
        ownTextShelf.noticeIsProblem = 1;
    } else {
        char shownName[SHELF_SHOWN_NAME_BYTES];
        SafeShownName(name, shownName, sizeof shownName);
        Note(ownTextShelf.notice, shownName, U8(u8"Texts に入れました"));
        ownTextShelf.noticeIsProblem = 0;
    }
    CloseTextFolder(folder);
    Scan();
    if (!ownTextShelf.noticeIsProblem) ownTextShelf.newText = FindText(name);
}

static void ImportPaste() {
    Import(reinterpret_cast<const unsigned char*>(pasted), pastedBytes, "paste", U8(u8"貼り付けた文章"));
    std::free(pasted);
    pasted = nullptr;
}

int32_t StartPasteImport(char* text, int64_t bytes) {
    if (ShelfBusy()) {
        std::free(text);
        return 0;
    }
    pasted = text;
    pastedBytes = bytes;
    return Begin(ImportPaste);
}

static void ImportDrop() {
    const char* slash = std::strrchr(droppedPath, '/');
    const char* base = slash ? slash + 1 : droppedPath;
    char stem[TEXT_NAME_BYTES];
    stem[0] = 0;
    Append(stem, sizeof stem, base);
    if (char* dot = std::strrchr(stem, '.')) *dot = 0;
    char shown[SHELF_SHOWN_NAME_BYTES];
    SafeShownName(base, shown, sizeof shown);
    unsigned char* bytes = nullptr;
    int64_t size = 0;
    int32_t error = ReadTextFile(droppedPath, &bytes, &size);
    if (error != TEXT_OK) {
        TextProblem problem{};
        problem.error = error;
        char message[SHELF_NOTE_BYTES];
        DescribeTextProblem(&problem, message, sizeof message);
        Note(ownTextShelf.notice, shown, message);
        ownTextShelf.noticeIsProblem = 1;
        ownTextShelf.newText = -1;
        return;
    }
    Import(bytes, size, stem, shown);
    std::free(bytes);
}

int32_t StartDropImport(const char* path) {
    if (ShelfBusy()) return 0;
    std::snprintf(droppedPath, sizeof droppedPath, "%s", path);
    return Begin(ImportDrop);
}

static void ReadChosen() {
    ShelfText& text = ownTextShelf.texts[readingIndex];
    ownTextShelf.fixedLines = 0;
    FreeOwnText();
    int folder = OpenTextFolder();
    unsigned char* bytes = nullptr;
    int64_t size = 0;
    int32_t error = folder >= 0 ? ReadTextFileAt(folder, text.name, &bytes, &size) : TEXT_FILE_MISSING;
    if (error == TEXT_OK) error = ReadOwnText(bytes, size);
    else ownText.problem.error = error;
    std::free(bytes);
    if (error == TEXT_OK) {
        // The corrections queued a moment ago are on the disk before they are read back.
        FinishSaveWrites();
        char fixName[TEXT_NAME_BYTES + 8];
        FixFileName(text.name, fixName, sizeof fixName);
        unsigned char* fixes = nullptr;
        int64_t fixBytes = 0;
        readingFixes.count = 0;
        if (ReadTextFileAt(folder, fixName, &fixes, &fixBytes) == TEXT_OK)
            ownTextShelf.fixedLines = TakeReadingFixes(reinterpret_cast<const char*>(fixes), fixBytes);
        std::free(fixes);
    }
    CloseTextFolder(folder);
    ownTextShelf.readError = error;
    char message[SHELF_NOTE_BYTES];
    DescribeTextProblem(&ownText.problem, message, sizeof message);
    if (error != TEXT_OK) {
        TextProblem problem = ownText.problem;
        problem.error = error;
        DescribeTextProblem(&problem, message, sizeof message);
    }
    ownTextShelf.notice[0] = 0;
    ownTextShelf.noticeIsProblem = error != TEXT_OK;
    if (message[0]) Note(ownTextShelf.notice, text.shownName, message);
}

int32_t StartTextReading(int32_t index) {
    if (index < 0 || index >= ownTextShelf.count || ShelfBusy()) return 0;
    readingIndex = index;
    ownTextProgress.store(0);
    return Begin(ReadChosen);
}

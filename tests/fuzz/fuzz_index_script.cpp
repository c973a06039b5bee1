// Fuzzes IndexScript with scripts built from the input: markers, cue entries and text lines
// in any order, with or without "END". The page table must match a plain model of the
// indexing, stay inside the 1000 entries (the script and every string are allocated to their
// exact size, so a read past them is caught), and leave the records past pageCount alone.
#include <climits>
#include <cstring>
#include <memory>
#include <vector>
#include "scenes/scene_player.h"
#include "scenes/scene_script.h"
#include "services/settings.h"
#include "work_folder.h"

enum { ANY_CUE = INT_MIN };

struct CueText {
    const char* text;
    int32_t value;      // ANY_CUE where a number does not fit in 32 bits
};
static const CueText cueTexts[] = {
    {"-1", -1}, {"0", 0}, {"2", 2}, {"9", 9}, {"+5", 5}, {"-0", 0}, {"12abc", 12}, {"abc", 0},
    {"", 0}, {"-", 0}, {"99999999999", ANY_CUE}, {"-2147483648", ANY_CUE}, {"2147483647", 2147483647},
    {" 3", 0}, {"007", 7},
};
enum { CUE_TEXTS = sizeof cueTexts / sizeof cueTexts[0] };

static const char* const markers[] = {markerSC, markerC, markerCG, markerCGR, markerBK, markerA};

// Strings of exactly their own size, so ASan sees any read past a NUL.
struct OwnedScript {
    std::unique_ptr<const char*[]> entries{new const char*[SCRIPT_ENTRIES]()};
    std::vector<std::unique_ptr<char[]>> strings;
    std::vector<int32_t> cueOf;     // expected cue value per entry, ANY_CUE when free
    const char* Own(const char* text) {
        size_t length = std::strlen(text) + 1;
        strings.emplace_back(new char[length]);
        std::memcpy(strings.back().get(), text, length);
        return strings.back().get();
    }
};

static int32_t ExpectedCue(const OwnedScript& script, int32_t i) {
    if (i >= SCRIPT_ENTRIES) return 0;
    return script.cueOf[i];
}

static const PageEntry untouched = {0x5eed0001, 0x5eed0002, 0x5eed0003, 0x5eed0004, 0x5eed0005};

static bool Same(const PageEntry& a, const PageEntry& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    int32_t event = data[0] % EVENT_COUNT;
    bool withText = (data[1] & 1) == 0;
    bool closeWithEnd = (data[1] & 2) == 0;
    data += 2;
    size -= 2;

    OwnedScript script;
    script.cueOf.assign(SCRIPT_ENTRIES, 0);
    int32_t used = 0;
    char line[32];
    for (; used < SCRIPT_ENTRIES && size_t(used) < size; used++) {
        uint8_t b = data[used];
        int32_t kind = b % 11;
        if (kind < 6) {
            script.entries[used] = markers[kind];
        } else if (kind == 6) {
            script.entries[used] = markerEND;
        } else if (kind == 7) {
            const CueText& cue = cueTexts[(b / 11) % CUE_TEXTS];
            script.entries[used] = script.Own(cue.text);
            script.cueOf[used] = cue.value;
        } else {
            // Lines that spell marker words are still lines: markers go by identity.
            static const char* const lookAlikes[] = {"SC", "C", "CG", "END", "A", "BK"};
            if (b % 3 == 0) std::snprintf(line, sizeof line, "%s", lookAlikes[(b / 3) % 6]);
            else std::snprintf(line, sizeof line, "line %d", used);
            script.entries[used] = script.Own(line);
        }
    }
    if (closeWithEnd && used < SCRIPT_ENTRIES) {
        script.entries[used++] = markerEND;
    } else {
        // No "END": lines to the very last entry.
        for (; used < SCRIPT_ENTRIES; used++) script.entries[used] = script.Own("filler");
    }

    scenePlayer.currentEvent = event;
    settings.textMode = withText ? 0 : 1;
    for (PageEntry& page : pageTable) page = untouched;
    IndexScript(script.entries.get());

    // The model: walk the entries once, as the player expects the table to be built, with
    // the game's own rule of which marker closes a page.
    std::vector<PageEntry> expected;
    std::vector<bool> freeCue;
    int32_t picture = eventFirstPicture[event];
    int32_t lines = 0;
    for (int32_t i = 0; i < SCRIPT_ENTRIES; i++, lines++) {
        const char* entry = script.entries[i];
        if (IsPageMarker(entry, withText)) {
            PageEntry page = untouched;
            page.firstLine = i - lines;
            page.lineCount = lines;
            if (entry == markerC && !expected.empty()) {
                page.background = expected.back().background;
                page.picture = expected.back().picture;
            } else if (entry == markerSC || entry == markerC) {
                page.background = 0;
                page.picture = picture;
            } else if (entry == markerCG || entry == markerCGR) {
                picture += entry == markerCG ? 1 : -1;
                page.background = 0;
                page.picture = picture;
            } else if (entry == markerBK) {
                page.background = -1;
            }
            int32_t cue = ExpectedCue(script, i + 1);
            page.cue = cue == ANY_CUE ? 0 : cue;
            freeCue.push_back(cue == ANY_CUE);
            expected.push_back(page);
            lines = -1;
            i++;
        }
        if (i < SCRIPT_ENTRIES && script.entries[i] == markerEND) break;
    }

    Require(pageCount >= 0 && pageCount <= PAGE_TABLE_SIZE, "pageCount out of range");
    Require(size_t(pageCount) == expected.size(), "pageCount differs from the model");
    for (int32_t p = 0; p < pageCount; p++) {
        const PageEntry& got = pageTable[p];
        PageEntry want = expected[p];
        Require(got.firstLine >= 0 && got.lineCount >= 0, "negative line range");
        Require(got.firstLine + got.lineCount < SCRIPT_ENTRIES, "line range past the script");
        // A cue too large for 32 bits may read as any number.
        if (freeCue[p]) want.cue = got.cue;
        Require(Same(got, want), "page differs from the model");
    }
    for (int32_t p = pageCount; p < PAGE_TABLE_SIZE; p++)
        Require(Same(pageTable[p], untouched), "a record past pageCount was written");
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    EnterFuzzWorkFolder();
    return 0;
}

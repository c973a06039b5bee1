// The marker constants of the scene scripts and IndexScript, which cuts a script into the
// pages the scene player shows.
#include "scenes/scene_script.h"

#include "scenes/scene_player.h"
#include "services/settings.h"

const char markerSC[] = "SC", markerC[] = "C", markerCG[] = "CG", markerCGR[] = "CGR",
           markerBK[] = "BK", markerA[] = "A", markerEND[] = "END";
PageEntry pageTable[PAGE_TABLE_SIZE];
int32_t pageCount = 0;

// Pictures only, "C" and "BK" with their cues are read as lines.
bool IsPageMarker(const char* entry, bool withText) {
    if (entry == markerSC || entry == markerCG || entry == markerCGR) return true;
    if (withText) return entry == markerC || entry == markerBK;
    return entry == markerA;
}

// A decimal number with an optional sign; no digits reads as 0. A missing cue (a marker in
// the last slot, or a null entry) also reads as 0 rather than reading past the script.
static int32_t ReadCue(const char* text) {
    if (text == nullptr) return 0;
    int32_t sign = 1;
    if (*text == '-' || *text == '+') sign = *text++ == '-' ? -1 : 1;
    int64_t value = 0;
    while (*text >= '0' && *text <= '9') {
        if (value < INT32_MAX) value = value * 10 + (*text - '0');
        text++;
    }
    if (value > INT32_MAX) value = INT32_MAX;
    return int32_t(sign * value);
}

void IndexScript(const char* const* script) {
    bool withText = settings.textMode == 0;
    int32_t picture = eventFirstPicture[scenePlayer.currentEvent];
    int32_t lines = 0;
    pageCount = 0;
    for (int32_t i = 0; i < SCRIPT_ENTRIES; i++, lines++) {
        const char* entry = script[i];
        if (IsPageMarker(entry, withText)) {
            PageEntry& page = pageTable[pageCount];
            page.firstLine = i - lines;
            page.lineCount = lines;
            if (entry == markerC && pageCount > 0) {
                page.background = pageTable[pageCount - 1].background;
                page.picture = pageTable[pageCount - 1].picture;
            } else if (entry == markerSC || entry == markerC) {
                // "C" with no page before it has nothing to copy: it starts the scene.
                page.background = 0;
                page.picture = picture;
            } else if (entry == markerCG || entry == markerCGR) {
                picture += entry == markerCG ? 1 : -1;
                page.background = 0;
                page.picture = picture;
            } else if (entry == markerBK) {
                page.background = -1;
            }
            page.cue = ReadCue(i + 1 < SCRIPT_ENTRIES ? script[i + 1] : nullptr);
            pageCount++;
            lines = -1;
            i++;
        }
        if (i < SCRIPT_ENTRIES && script[i] == markerEND) break;
    }
}

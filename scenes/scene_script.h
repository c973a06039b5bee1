// Scene script markers and the page index built from a script.
#pragma once
#include <cstdint>
#include "data/scripts.h"

// Markers are recognised by address: every marker entry of every script points here.
extern const char markerSC[], markerC[], markerCG[], markerCGR[], markerBK[], markerA[],
    markerEND[];

struct PageEntry {
    int32_t background;     // 0 picture, -1 black
    int32_t picture;
    int32_t firstLine;
    int32_t lineCount;
    int32_t cue;
};
enum { PAGE_TABLE_SIZE = 1000 };
extern PageEntry pageTable[PAGE_TABLE_SIZE];
extern int32_t pageCount;

// Whether entry closes a page: with text every marker but "A", pictures only the picture
// changes and "A".
bool IsPageMarker(const char* entry, bool withText);
// Uses eventFirstPicture[scenePlayer.currentEvent] and settings.textMode.
void IndexScript(const char* const* script);

// Playing a player's own text. Until the play itself is built, no section starts.
#include "typing/text_play.h"
#include "typing/own_text_lines.h"

int32_t OwnTextSectionCount() {
    return (ownText.lineCount + OWN_SECTION_LINES - 1) / OWN_SECTION_LINES;
}

void BeginOwnTextPlay(const char*, int32_t, int32_t) {}
int32_t OwnTextResumeSection(const char*) { return 0; }
int32_t OwnTextBestSpeed(const char*, int32_t) { return 0; }

// Playing a player's own text: the lines of ownText (own_text_lines.h), read and corrected by
// the own-texts screen, played a section at a time as a stage is, with records of their own.
#pragma once
#include <cstdint>

enum { OWN_SECTION_LINES = 30 };

// How many sections of about OWN_SECTION_LINES lines the loaded ownText plays in.
int32_t OwnTextSectionCount();
// Plays one section of the loaded ownText at a difficulty (as the stage menu's), for the text
// stored as Texts/<fileName>. The play starts in the next frame, through EnterPlay, and ends
// back on the own-texts screen.
void BeginOwnTextPlay(const char* fileName, int32_t section, int32_t difficulty);
// The section 「続きから」 resumes at: the first the player has not cleared, 0 when none.
int32_t OwnTextResumeSection(const char* fileName);
// The best speed stored for a text and input method (kanaInput 0 romaji, 1 kana), in keys
// per minute; 0 when the text has never been cleared that way.
int32_t OwnTextBestSpeed(const char* fileName, int32_t kanaInput);

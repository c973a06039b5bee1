// Playing a player's own text: the lines of ownText (own_text_lines.h), read and corrected by
// the own-texts screen, played a section at a time as a stage is, with records of their own.
#pragma once
#include <cstdint>

enum { OWN_SECTION_LINES = 30 };

// 1 from the start of a play of an own text until it hands back: the play then stores the
// text's records (text_records.h) instead of a stage's, and unlocks nothing.
extern int32_t ownTextPlaying;

// How many sections of about OWN_SECTION_LINES lines the loaded ownText plays in.
int32_t OwnTextSectionCount();
// Plays one section of the loaded ownText at a difficulty (as the stage menu's), for the text
// stored as Texts/<fileName>. The play starts in the next frame, through EnterPlay, and ends
// back on the own-texts screen. A section past the text's plays the first. When there is
// nothing to play (no text loaded, no line the matchers can type), nothing starts and
// ownTextPlaying stays 0: the caller then keeps its own screen running.
void BeginOwnTextPlay(const char* fileName, int32_t section, int32_t difficulty);
// The section 「続きから」 resumes at: the one after the section cleared last, 0 when none is
// or when that was the text's last (a text played to its end starts over).
int32_t OwnTextResumeSection(const char* fileName);
// The best speed stored for a text and input method (kanaInput 0 romaji, 1 kana), in keys
// per minute; 0 when the text has never been cleared that way.
int32_t OwnTextBestSpeed(const char* fileName, int32_t kanaInput);

// The stage play's side of it. The best the play has to beat, for its results and its pace
// marker: false when the text has none for the input method.
bool OwnTextBestBefore(int32_t method, double* keysPerSecond);
// A confirmed clear of the section: its speed joins the text's records, and the next play
// resumes after it.
void StoreOwnTextClear();
// As any play hands back: the own text's play, if one ran, is over.
void EndOwnTextPlay();
// The pictures the play's lines take turns on, at most max: the stages' own and their lines'
// pictures, of every stage the player has cleared; the first stage's own when none is.
int32_t OwnTextPictures(int32_t* numbers, int32_t max);

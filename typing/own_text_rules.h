// Our readings on top of MeCab's: each rule is a row of a table in own_text_rules.cpp.
#pragma once
#include <cstdint>
#include "typing/own_text_mecab.h"

// 0 leaves MeCab's first choice alone (for measuring what the rules add); 1 by default.
extern int32_t readingRulesOn;

// 1 when the piece holds a word whose reading depends on context that MeCab's best path
// may miss, so its other paths are wanted.
int32_t PieceWantsAlternatives(const char* text, int32_t bytes);
// Which of the count paths of a piece to read it by.
int32_t ChooseReadingPath(const char* text, const YomiPath* paths, int32_t count);
// Rewrites the readings of a path where the rules know better.
void ApplyReadingRules(const char* text, YomiPath* path);

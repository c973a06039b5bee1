// Our readings on top of MeCab's: each rule is a row of a table in own_text_rules.cpp.
#pragma once
#include <cstdint>
#include "typing/own_text_mecab.h"

// 0 leaves MeCab's first choice alone (for measuring what the rules add); 1 by default.
extern int32_t readingRulesOn;

// 1 when MeCab's best path for a piece holds a word the rules doubt (a lone kanji read as a
// name, an unknown kanji), so its other paths are worth asking for.
int32_t PathWantsAlternatives(const char* text, const YomiPath* path);
// Which of the count paths of a piece to read it by: the first with the fewest doubts.
int32_t ChooseReadingPath(const char* text, const YomiPath* paths, int32_t count);
// Rewrites the readings of a path where the rules know better.
void ApplyReadingRules(const char* text, YomiPath* path);

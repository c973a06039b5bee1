#include "typing/own_text_rules.h"

int32_t readingRulesOn = 1;

int32_t PieceWantsAlternatives(const char*, int32_t) { return 0; }
int32_t ChooseReadingPath(const char*, const YomiPath*, int32_t) { return 0; }
void ApplyReadingRules(const char*, YomiPath*) {}

// The menus' fixed labels, rendered into the text cache for the whole run. A menu's first
// frame draws twenty labels and rendering each costs a few tenths of a millisecond, so
// they are rendered ahead, a few at a time, in frames that draw nothing new: the opening's
// hold and the idle title menu.
#pragma once
#include <cstdint>

// At start-up: the list is made again, for a font (and its cache) that may be new.
void StartMenuText();
// Renders and pins up to count labels not yet done; nothing once all are.
void PinMenuText(int32_t count);

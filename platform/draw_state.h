// The blend and colour-key settings every drawing file consults.
#pragma once
#include <SDL.h>
#include <cstdint>

extern int32_t blendMode;        // BLEND_NONE or BLEND_ALPHA
extern int32_t blendParameter;   // 0-255
extern uint8_t colourKey[3];     // red, green, blue; pixels of this colour are transparent

// The opacity drawing uses now: the blend parameter under BLEND_ALPHA, else 255.
uint8_t CurrentAlpha();
// Resets blend and colour key to their start-up values.
void ResetDrawState();
// Lets the one-colour strips of blended boxes go; before their renderer goes.
void DropColourStrips();

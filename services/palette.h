// The shared colours, made once after the platform starts.
#pragma once
#include <cstdint>

struct Palette {
    uint32_t black, white, red, blue;
    uint32_t accent;   // frames, the focus marker and menu text follow this one colour
};
extern Palette palette;

void MakePalette();

// The font file as FreeType reads it, through a small cache of the file's blocks.
#pragma once
#include <SDL.h>

// Null when the file cannot be opened. TTF_OpenFontIndexRW with freesrc closes it.
SDL_RWops* OpenFontFile(const char* path);

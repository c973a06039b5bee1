// What every screen shares, made while the loading notice shows: the picture pool (with
// the tile sheet), the menus' layout, the sounds and the saved records.
#pragma once
#include <cstdint>
#include "shell/picture_pool.h"

// The full-screen picture of the opening, title and gallery.
extern int32_t backdropPicture;

void LoadSharedMedia();

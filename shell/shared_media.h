// What every screen shares, made while the loading notice shows: the picture pool (with
// the tile sheet), the menus' layout, the sounds and the saved records.
#pragma once
#include <cstdint>

void LoadSharedMedia();

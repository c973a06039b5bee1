// What every screen shares: the tile sheet and the full-screen picture of the opening,
// title and gallery. Loaded while the loading notice shows.
#pragma once
#include <cstdint>

extern int32_t TileSheet[1024];
extern int32_t backdropPicture;

void LoadSharedMedia();

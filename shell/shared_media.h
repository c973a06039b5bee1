// What every screen shares: the tile sheet and the full-screen picture of the opening,
// title and gallery. Loaded while the loading notice shows, except the tile sheet, which
// only stages draw: it decodes in the background and is cut into tiles once decoded.
#pragma once
#include <cstdint>

extern int32_t TileSheet[1024];
extern int32_t backdropPicture;

void LoadSharedMedia();
// Called every frame: cuts the tile sheet once its decoding has ended.
void SettleSharedMedia();
// Before tiles are drawn: cuts the tile sheet now if that has not happened yet.
void EnsureTileSheet();

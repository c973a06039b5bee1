#include "shell/shared_media.h"

int32_t TileSheet[1024];
int32_t backdropPicture = -1;

void LoadSharedMedia() {}

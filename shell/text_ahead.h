// Rendering the menus' strings before the frames that first draw them.
#pragma once

// Called after a frame that sent nothing: renders at most one string a menu will draw.
void PrepareTextAhead();

// Rendering the menus' strings before the frames that first draw them.
#pragma once

// Called after a frame that sent nothing: renders at most one string a menu will draw.
void PrepareTextAhead();
// Called after a frame that was sent: renders nothing, but marks every one of those strings
// as used, so that a play's or a scene's lines, each drawn for a while and never again, do not
// push them out of the cache.
void KeepTextAhead();

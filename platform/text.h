// Text in one bitmap font. The game's strings are CP932 bytes, a text from outside the game
// (beyond CP932) is UTF-8; both are rendered from UTF-8 once and kept in a cache, so drawing
// the same string every frame costs a blit.
#pragma once
#include <cstdint>

// name is CP932 (the game asks for the gothic system font); resolved through fontconfig
// to a Japanese gothic font. Takes effect at PlatformStart or at once when started.
void SelectFont(const char* name);
void SetFontStyleNormal();                  // no anti-aliasing, no edge
// No anti-aliasing, and every string drawn with a one-pixel edge that keeps it readable over
// any picture: black, or white around letters too dark for black to stand out from. Each
// string's edged rendering is made once and kept with it, so the edge costs no frame time.
void SetFontStyleEdged();
void SetFontPixelSize(int32_t pixels);
// edgeColour 0: no edge of its own (the style's, if edged). An empty string or a missing font draws nothing.
void PutText(int32_t x, int32_t y, const char* text, uint32_t colour, uint32_t edgeColour);
// The same for a UTF-8 string: any character the font has draws.
void PutTextUtf8(int32_t x, int32_t y, const char* text, uint32_t colour, uint32_t edgeColour);
// The same font at three quarters of its size (18 pixels beside 24), for small marks and
// the kana on the keys of the keyboard picture; edged and cached as PutText's strings are.
void PutSmallText(int32_t x, int32_t y, const char* text, uint32_t colour);
// Renders a string into the cache ahead of its first PutText, in a frame with time to spare;
// a string already there is only marked as used. 1 when it was rendered now.
int32_t WarmText(const char* text);
// As WarmText, and the string is kept for the run: the strings drawn for a while never push
// it out. For the menus' fixed labels.
int32_t WarmLabel(const char* text);

// 2-D drawing on the 1024 x 768 back buffer, and images. Handles are plain integers;
// -1 (or any handle that is not loaded) draws nothing and releases nothing.
#pragma once
#include <cstdint>

uint32_t MakeColour(int32_t red, int32_t green, int32_t blue);

enum { BLEND_NONE = 0, BLEND_ALPHA = 1 };
// Applies to every later FillBox, PlotPixel, FillTriangle, PutText and BlitImage.
void SetBlend(int32_t mode, int32_t parameter);

void ClearDrawArea();                                    // not used by the game; tests
// x2, y2 exclusive.
void FillBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t filled);
void PlotPixel(int32_t x, int32_t y, uint32_t colour);
void FillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                  uint32_t colour, int32_t filled);

void SetColourKey(int32_t red, int32_t green, int32_t blue);
// transparent 1: pixels of the colour key are skipped.
void BlitImage(int32_t x, int32_t y, int32_t image, int32_t transparent);

// A PNG resource as an image; -1 when it is missing or cannot be decoded.
int32_t LoadImageResource(int32_t id, const char* type);
// Starts decoding a PNG resource in the background for a LoadImageResource to come, which
// then only uploads it. Nothing is done for a picture kept or already being decoded.
void PreloadImageResource(int32_t id, const char* type);
// Lets a preload that will not be needed after all go, decoded or not.
void CancelImagePreload(int32_t id, const char* type);
// A released picture the game will not show again is not kept: its texture is left for the
// next picture to be made in, without fresh memory.
void ForgetKeptPicture(int32_t id, const char* type);
// 1 while a preload of the resource is still decoding: loading it now would wait.
int32_t IsImagePreloading(int32_t id, const char* type);
// Cuts a PNG resource into count tiles of width x height, across x down, row by row,
// writing their handles to handles[0..count-1]. -1 on failure (handles are then -1).
int32_t LoadTileSheetResource(int32_t id, const char* type, int32_t count, int32_t across,
                              int32_t down, int32_t width, int32_t height, int32_t* handles);
int32_t CreateOffscreen(int32_t width, int32_t height, int32_t withAlpha);
// Has the memory an image of this size takes (a picture's or an off-screen one) filled in
// on a background thread, so the frame that later makes one does not wait for fresh memory.
void PrepareImageMemory(int32_t width, int32_t height);
// Lets go of the memory so prepared and not yet taken, once the image it was for will not
// be made after all: it would otherwise wait for an image of its size.
void ForgetImageMemory();
// Copies the back buffer's rectangle into an off-screen image.
void CaptureScreen(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t image);

// A second handle on the same picture, released on its own; -1 for an image not loaded.
int32_t ShareImage(int32_t image);

// Frees an image or a sound; harmless on anything not loaded.
void ReleaseHandle(int32_t handle);
void ReleaseAllImages();

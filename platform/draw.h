// 2-D drawing on the 1024 x 768 back buffer, and images. Handles are plain integers;
// -1 (or any handle that is not loaded) draws nothing and releases nothing.
#pragma once
#include <cstdint>

struct DecodedPicture;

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
// Cuts a PNG resource into count tiles of width x height, across x down, row by row,
// writing their handles to handles[0..count-1]. -1 on failure (handles are then -1).
int32_t LoadTileSheetResource(int32_t id, const char* type, int32_t count, int32_t across,
                              int32_t down, int32_t width, int32_t height, int32_t* handles);
int32_t CreateOffscreen(int32_t width, int32_t height, int32_t withAlpha);
// An image of that size made now and filled later (UploadPicture): the pictures the game
// shows are made once at start-up and filled again and again.
int32_t CreateImage(int32_t width, int32_t height, int32_t withAlpha);
// Copies a decoded picture over an image of the same size; an image with alpha gets the
// colour key's pixels transparent (in the picture too). False when either is missing or the
// sizes differ.
bool UploadPicture(DecodedPicture* picture, int32_t image);
// Handles on count tiles of an image, as LoadTileSheetResource cuts them; -1 on failure.
int32_t CutTiles(int32_t sheet, int32_t count, int32_t across, int32_t down, int32_t width, int32_t height,
                 int32_t* handles);
// Copies the back buffer's rectangle into an off-screen image.
void CaptureScreen(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t image);

// A second handle on the same picture, released on its own; -1 for an image not loaded.
int32_t ShareImage(int32_t image);

// Frees an image or a sound; harmless on anything not loaded.
void ReleaseHandle(int32_t handle);
void ReleaseAllImages();

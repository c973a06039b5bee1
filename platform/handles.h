// Image and sound handles share one number space: the kind sits in the top bits and a
// generation count beside the slot, so a released or foreign handle never finds a live slot.
#pragma once
#include <cstdint>

enum HandleKind { HANDLE_IMAGE = 1, HANDLE_SOUND = 2 };

int32_t MakeHandle(int kind, int slot, int generation);
// Slot and generation of a handle of that kind; false for -1, other kinds and junk.
bool SplitHandle(int32_t handle, int kind, int* slot, int* generation);
int NextGeneration(int generation);

// Owned by images.cpp and sound.cpp; ReleaseHandle dispatches to them.
void ReleaseImage(int32_t handle);
void ReleaseSound(int32_t handle);
// Owned by images.cpp: writes 0xAARRGGBB pixels over an image of exactly that size as
// they are (no colour key); false for an image not loaded or of another size.
bool UpdateImagePixels(int32_t image, const uint32_t* pixels, int width, int height);

// Handle numbers and ReleaseHandle, which frees whatever kind of thing a handle names.
#include "platform/handles.h"
#include "platform/draw.h"

// Handles are non-negative numbers with the kind from bit 28, the generation in bits 16 to 27 and
// the slot in the low 16 bits: kind 1, generation 2, slot 5 makes 0x10020005.
enum { KIND_SHIFT = 28, GENERATION_SHIFT = 16, GENERATION_MASK = 0xfff, SLOT_MASK = 0xffff };

int32_t MakeHandle(int kind, int slot, int generation) {
    return static_cast<int32_t>((static_cast<uint32_t>(kind) << KIND_SHIFT) |
                                (static_cast<uint32_t>(generation & GENERATION_MASK) << GENERATION_SHIFT) |
                                static_cast<uint32_t>(slot & SLOT_MASK));
}

bool SplitHandle(int32_t handle, int kind, int* slot, int* generation) {
    if (handle < 0 || (handle >> KIND_SHIFT) != kind) return false;
    *slot = handle & SLOT_MASK;
    *generation = (handle >> GENERATION_SHIFT) & GENERATION_MASK;
    return true;
}

// Wraps from 4095 to 0, so a stored generation always fits the handle's twelve bits and compares
// equal after SplitHandle.
int NextGeneration(int generation) { return (generation + 1) & GENERATION_MASK; }

void ReleaseHandle(int32_t handle) {
    if (handle < 0) return;
    if ((handle >> KIND_SHIFT) == HANDLE_IMAGE) ReleaseImage(handle);
    else if ((handle >> KIND_SHIFT) == HANDLE_SOUND) ReleaseSound(handle);
}

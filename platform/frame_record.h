// Frames that repeat the previous one are neither drawn nor presented again. Every drawing
// operation describes itself to the recorder first; while a frame's operations match the
// previous frame's one for one, nothing is drawn, since the back buffer already holds the
// result. At the first difference the frame goes on being held, and at the present it is
// drawn only in the parts that its differing operations paint, each clipped to its part.
// Where a held operation's texture is about to change, or the back buffer is read, the
// operations held so far are drawn whole, and the rest of the frame as it comes. A frame that began by covering the whole surface and
// repeated every operation of the one before is the same picture: presenting it again
// would only scale and upload the same pixels.
#pragma once
#include <SDL.h>
#include <cstdint>

struct DrawOp;
typedef void (*DrawOpFunction)(const DrawOp& op);

struct DrawOp {
    DrawOpFunction draw;        // draws the operation from this record
    const void* texture;        // the texture it copies from, if any
    int32_t values[12];         // its own arguments, as its draw function reads them
    int32_t covers;             // 1 when it paints every pixel of the surface opaquely
    int32_t area[4];            // left, top, right, bottom (exclusive): all it may paint
    uint32_t contentVersion;    // its texture's, filled in by the recorder
};

// A record with every byte zero, so that records compare byte for byte, except its area:
// the whole surface until the caller narrows it.
DrawOp BlankDrawOp(DrawOpFunction draw);
// Narrows an operation's area to a rectangle given by its corners, right and bottom
// exclusive.
void SetDrawOpArea(DrawOp* op, int32_t left, int32_t top, int32_t right, int32_t bottom);
// True when the operation need not be drawn now; false when the caller draws it at once.
bool SkipDrawing(const DrawOp& op);
// Draws whatever was skipped so far: before the back buffer is read, and before a texture
// that skipped operations name is changed or destroyed.
void FlushDrawing();
// A texture's pixels are about to change or the texture to go: operations from here on that
// copy from it differ from the same operations before, and skipped ones that copy from it
// are drawn now.
void NoteTextureChange(const void* texture);
// At the present: true when the frame shows exactly what is already presented.
bool FrameUnchanged();
// At the present of a changed frame: the part of the surface where it may differ from the
// frame presented before it, being all that the operations differing between the two
// frames can paint. The whole surface when that frame is not known or the window needs
// all of it; empty when the differences paint nothing on the surface.
SDL_Rect ChangedArea();
enum { MAX_CHANGED_PARTS = 8 };
// At the present of a frame drawn in part: how many parts it was drawn in (at most
// MAX_CHANGED_PARTS, written to parts), all lying within ChangedArea(). -1 when the frame
// was drawn some other way or the window needs all of it.
int32_t ChangedParts(SDL_Rect* parts);
// After the present (or its skipping): this frame becomes the one the next is matched with.
void EndFrameRecord();
// The window was shown, exposed or resized: the next frame is presented whatever it holds.
void RequestPresent();

void ResetFrameRecord();

// Copies a texture's rectangle to the back buffer through the recorder, with this blend
// mode, alpha modulation and colour modulation (0xRRGGBB); a copy that fills the surface
// without blending covers it.
void CopyToBackBuffer(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& destination,
                      SDL_BlendMode mode, uint8_t alpha, uint32_t tint = 0xffffff);

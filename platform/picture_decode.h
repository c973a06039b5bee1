// Pictures decoded on the worker into one of two staging buffers, made once and reused; a
// buffer's pages go back to the system while it holds no picture. A frame that needs a
// picture whose turn has not come decodes it itself. Called by the shell's picture pool.
#pragma once
#include <cstdint>
#include "platform/png_decode.h"

enum { STAGING_BUFFERS = 2 };

// Queues decoding a PNG resource (with rows above 0, only its first rows); a job number, or
// -1 when the resource is missing or both staging buffers are taken.
int32_t QueuePictureDecode(int32_t id, const char* type, int32_t rows = 0);
// 1 decoded, 0 queued or decoding, -1 failed or not a job. Never waits.
int32_t PictureDecodeState(int32_t job);
// True while the worker is decoding the job (neither queued nor finished).
bool PictureDecodeStarted(int32_t job);
// Decodes the picture now if the worker has not begun it, else waits for the worker:
// 1 decoded, -1 failed or not a job.
int32_t FinishPictureDecode(int32_t job);
// Lets the job and its staging buffer go; a decoding under way is thrown away as it ends.
void DropPictureDecode(int32_t job);
// The decoded pixels of a job in state 1, else null; the caller may change them.
DecodedPicture* DecodedPixels(int32_t job);
int32_t FreeStagingBuffers();

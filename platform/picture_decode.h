// Pictures decoded on the worker into STAGING_BUFFERS staging buffers, made once and reused;
// a buffer's pages go back to the system while it holds no picture. The caller (the picture
// pool) chooses the buffer for each picture and keeps track of what each one is for: a buffer
// here is only a decoding, of a resource into pixels.
#pragma once
#include <cstdint>
#include "platform/png_decode.h"
#include "platform/resources.h"

enum { STAGING_BUFFERS = 2 };
enum StagingState { STAGING_FREE = 0, STAGING_QUEUED, STAGING_DECODING, STAGING_DECODED, STAGING_FAILED };

// Queues decoding a PNG resource (LookUpResource's) into a free buffer (with rows above 0,
// only its first rows); false when the buffer is not free or the resource is null or empty.
bool StartDecoding(int32_t buffer, const Resource* resource, int32_t rows = 0);
// A StagingState; never waits. A buffer emptied while the worker decodes into it stays
// STAGING_DECODING until that decoding ends.
int32_t StagingState(int32_t buffer);
// Decodes the picture now if the worker has not begun it, else waits for the worker: the
// buffer's state after, STAGING_DECODED or STAGING_FAILED (STAGING_FREE for a free buffer).
int32_t FinishDecoding(int32_t buffer);
// Lets the buffer's picture go; a decoding under way is thrown away as it ends.
void EmptyStaging(int32_t buffer);
// The decoded pixels of a buffer in STAGING_DECODED, else null; the caller may change them.
DecodedPicture* StagingPixels(int32_t buffer);

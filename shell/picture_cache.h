// The story pictures the scene player keeps decoded: the pictures it will show next are
// decoded ahead of time in the background, one after the other, and a page shows its
// picture through one off-screen canvas, so turning a page only copies pixels that are
// already there. Keys are "CG" resource ids.
#pragma once
#include <cstdint>

enum { PICTURE_CACHE_SLOTS = 24 };
// Two full-screen pictures besides the one on the canvas: the next page and the one before
// (the stages either side of the focus). A decoding takes about a frame on its own thread,
// far less than a page is read, so more held ahead only costs memory.
constexpr int64_t PICTURE_CACHE_BYTES = 7LL * 1024 * 1024;

// The pictures to keep, most wanted first (at most PICTURE_CACHE_SLOTS are taken, and
// decoded only as far as PICTURE_CACHE_BYTES goes).
// Pictures not named are released; those named and missing are queued for decoding.
void KeepPictures(const int32_t* ids, int32_t count);
// Once a frame: takes in a finished decoding and starts the most wanted picture not yet
// decoded, unless as many as asked are still decoding. More than one at once only where
// a player may want the second picture within a frame or two of the first.
void PreparePictures(int32_t decodesAtOnce = 1);
// 1 when the picture is decoded (or known to fail), so showing it decodes nothing.
int32_t PictureReady(int32_t id);
// Puts the picture on the canvas, decoding whatever is still missing at once, and returns
// a handle of the caller's own to draw it with (released as usual). There is one canvas:
// showing another picture changes what every earlier handle draws. -1 when the picture
// cannot be loaded.
int32_t ShowPicture(int32_t id);
// Releases every kept picture (the canvas stays for the next scene).
void ForgetPictures();
int32_t KeptPictureCount();     // decoded pictures held

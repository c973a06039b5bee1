// The story pictures the scene player keeps decoded: the pictures it will show next are
// decoded a slice per frame ahead of time, so turning a page only hands over a picture
// that is already there. Keys are "CG" resource ids.
#pragma once
#include <cstdint>

enum { PICTURE_CACHE_SLOTS = 24 };

// The pictures to keep, most wanted first (at most PICTURE_CACHE_SLOTS are taken).
// Pictures not named are released; those named and missing are queued for decoding.
void KeepPictures(const int32_t* ids, int32_t count);
// Spends up to about budgetMicros on decoding the most wanted picture not yet decoded.
void PreparePictures(int32_t budgetMicros);
// 1 when the picture is decoded (or known to fail), so taking it costs no decoding.
int32_t PictureReady(int32_t id);
// A handle of the caller's own on the picture (to release as usual), decoding whatever is
// still missing at once; -1 when the picture cannot be loaded.
int32_t TakePicture(int32_t id);
// Releases every kept picture and stops every decoding.
void ForgetPictures();
int32_t KeptPictureCount();     // decoded pictures held

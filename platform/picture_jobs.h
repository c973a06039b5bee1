// Pictures decoded on a thread of their own, so that decoding a full-screen PNG (about as
// long as a whole frame) never stalls one. A decoded picture is shown by copying it into
// an off-screen image made once (CreateOffscreen), which costs far less than making an
// image for every picture. Called by the scene player's picture cache.
#pragma once
#include <cstdint>

// Starts decoding a PNG resource in the background. A picture number, or -1 when the
// resource is missing, is not a PNG, or too many pictures are held. With a colour (0xAARRGGBB,
// never 0), the decoding also notes whether any pixel has it.
int32_t BeginPictureDecode(int32_t id, const char* type, uint32_t lookFor = 0);
// 1 when the picture is decoded, 0 while it is still decoding, -1 when it failed or the
// number is unknown. Never waits.
int32_t PictureDecodeState(int32_t picture);
// Waits for the decoding to end: 1 when the picture is decoded, -1 when it failed.
int32_t CompletePictureDecode(int32_t picture);
// Copies a decoded picture over an off-screen image of the same size; false when the
// picture is not decoded or the sizes differ.
bool CopyPictureToImage(int32_t picture, int32_t image);
void ReleasePicture(int32_t picture);
void ReleaseAllPictures();
int32_t HeldPictureCount();     // decoded or decoding
// Decoding threads still running, those of pictures already released included: each holds
// a whole picture's pixels until it ends.
int32_t RunningPictureDecodes();
// The bytes a PNG resource takes once decoded, read from its header; 0 when it is missing
// or not a PNG.
int64_t DecodedPictureBytes(int32_t id, const char* type);

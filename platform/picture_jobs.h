// Pictures decoded a few rows at a time, so a screen can spread the decoding of a
// full-screen PNG over the spare time of several frames instead of stalling one.
// Called by the scene player's picture cache; the result is an ordinary image handle.
#pragma once
#include <cstdint>

// Starts decoding a PNG resource. A job number, or -1 when the resource is missing, is not
// a PNG, or too many jobs are open.
int32_t BeginPictureDecode(int32_t id, const char* type);
// Decodes rows until the picture is complete or about budgetMicros of real time have
// gone (at least a few rows are always decoded). 1 when the picture is complete, 0 when
// rows remain, -1 when the job failed or is unknown. A budget of 0 or less means no limit.
int32_t ContinuePictureDecode(int32_t job, int32_t budgetMicros);
// Ends the job: the complete picture as an image (decoding what remains first), or -1
// when it failed. The job number is free afterwards.
int32_t FinishPictureDecode(int32_t job);
// Ends the job without making an image.
void CancelPictureDecode(int32_t job);
void CancelAllPictureDecodes();

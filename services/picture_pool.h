// The picture pool: every full-screen picture the game shows lives in one table of holders:
// three for the pictures of the stage select, a play and the scene player (the one shown,
// the next and the one before), one for the backdrop of the opening, title and gallery, one
// for the tile sheet and one for the fade's capture. The backdrop's and the tile sheet's
// images are made at start-up, behind the loading notice, and kept. A picture holder has an
// image only while it holds a picture, made as the picture is uploaded and let go with it;
// the fade's capture is held only while a fade darkens. Decoding runs on the worker into the
// staging buffers, which this pool hands out; the frame uploads a finished decoding into its
// holder's image. Screens ask for pictures by number and nothing else.
#pragma once
#include <cstdint>

extern int32_t TileSheet[1024];

// Every tile the typing screen draws lies in the sheet's first ten rows of tiles (the last is
// tile 299, the foot of the PERFECT banner); the sheet is blank below them, so only those
// rows are decoded and kept: 1.25 MB instead of 4. The tiles below have no image and, like
// any image that failed, draw nothing.
enum { TILE_ROWS_KEPT = 10, TILES_KEPT = TILE_ROWS_KEPT * 32 };

// Wanted lists are at most WANTED_PICTURES long; only their first POOL_PICTURES count.
enum { POOL_PICTURES = 3, WANTED_PICTURES = 24 };

// The two handles full-screen pictures are drawn through; only the pool sets them. Showing a
// picture releases the one held.
extern int32_t scenePicture;      // the stage select, the play and the scene player
extern int32_t backdropPicture;   // the opening, the title and the gallery
// Which of the two a picture is for: each has holders of its own.
enum PictureUse { PICTURE_SCENE = 0, PICTURE_BACKDROP = 1 };

// At start-up, once the platform runs: makes the backdrop's image and the tile sheet's, cuts
// the tiles and queues their decoding. A backdrop asked for before (the opening's) keeps
// decoding meanwhile.
void MakePicturePool();
// Once a frame, after the screen ran: takes in at most one finished decoding (none in a
// frame that already decoded a picture itself or put a new one up) and queues the next
// picture wanted.
void SettlePictures();

// Picture number n is "CG" 111 + n (the id taken as a 16-bit number): 0-2 the opening, title
// and gallery, 3-73 the stages' and stories', 74 the ending's.
//
// The pictures to keep, most wanted first. For the scene: the first POOL_PICTURES different
// ones are decoded ahead, and pictures no longer named go unless shown. For the backdrop:
// the first is decoded ahead while another may still show (none lets one wanted ahead go).
void KeepPictures(int32_t use, const int32_t* numbers, int32_t count);
// 1 when showing the picture decodes nothing (or it is known to fail).
int32_t PictureReady(int32_t use, int32_t number);
// 1 while the picture is wanted and still decoding (or waiting to): showing it now would wait.
int32_t PictureDecoding(int32_t use, int32_t number);
// Shows picture n in the use's handle, decoding it in the frame if it must. The image keeps
// the picture while it is the one last shown.
void ShowPicture(int32_t use, int32_t number);
// Releases the use's handle; the pictures kept stay.
void DropPicture(int32_t use);
// Drops scenePicture and lets every picture of the scene go (the images with them).
void ForgetPictures();

// The fade's capture image, made if the pool holds none: a handle of the caller's own.
// While the capture is held, only the picture wanted first is decoded ahead.
int32_t FadeCaptureImage();
// The fade is done with its capture: the image goes once the caller's handle has gone too.
void LetFadeCapture();
// Before tiles are drawn: the tile sheet decoded and uploaded now if it is not yet.
void EnsureTileSheet();
// 1 once the tile sheet's pixels are in its image.
int32_t TileSheetReady();
// Pictures of the scene in their images.
int32_t KeptPictureCount();
// The images the scene's holders have: one for each picture taken in.
int32_t PictureImageCount();
// Staging buffers neither decoding nor holding a picture.
int32_t FreeStagingBuffers();

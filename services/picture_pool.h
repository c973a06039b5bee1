// The picture pool: every full-screen picture the game shows lives in one of a fixed set of
// holders: three for the pictures of the stage select, a play and the scene player (the one
// shown, the next and the one before), one for the backdrop of the opening, title and
// gallery, the fade's capture, and the tile sheet. The backdrop's and the tile sheet's
// images are made at start-up, behind the loading notice, and kept. A picture holder has an
// image only while it holds a picture, made as the picture is uploaded and let go with it;
// the fade's capture is held only while a fade darkens. Decoding runs on the worker into
// its two staging buffers; the frame uploads a finished decoding into its image. Screens ask
// for pictures by "CG" id and nothing else.
#pragma once
#include <cstdint>

extern int32_t TileSheet[1024];

// The two handles full-screen pictures are drawn through; only the pool sets them. Replacing
// a picture releases the one held. backdropPicture: the opening, title and gallery;
// scenePicture: the stage select, the play and the scene player.
extern int32_t backdropPicture;
extern int32_t scenePicture;

// Shows picture n ("CG" 111 + n) as scenePicture. A picture kept beforehand is decoded in
// the background, so the frame that shows it only copies pixels.
void ShowStagePicture(int32_t number);
// Lets scenePicture go; the kept pictures stay.
void DropStagePicture();
// 1 when picture n can be shown without decoding (or is known to fail).
int32_t StagePictureReady(int32_t number);
// The pictures the screen will show next, by number, most wanted first; the others are let go.
void KeepStagePictures(const int32_t* numbers, int32_t count);
// Drops scenePicture and every kept picture.
void ReleaseStagePictures();
// Shows the picture of "CG" id in backdropPicture, and lets it go.
void ShowBackdropPicture(int32_t id);
void DropBackdropPicture();

// Every tile the typing screen draws lies in the sheet's first ten rows of tiles (the last is
// tile 299, the foot of the PERFECT banner); the sheet is blank below them, so only those
// rows are decoded and kept: 1.25 MB instead of 4. The tiles below have no image and, like
// any image that failed, draw nothing.
enum { TILE_ROWS_KEPT = 10, TILES_KEPT = TILE_ROWS_KEPT * 32 };

// Wanted lists are at most WANTED_PICTURES long; only their first POOL_PICTURES count.
enum { POOL_PICTURES = 3, WANTED_PICTURES = 24 };

// At start-up, once the platform runs: makes the backdrop's image and the tile sheet's, cuts
// the tiles and queues their decoding. Pictures asked for before (the opening's) keep
// decoding meanwhile.
void MakePicturePool();
// Once a frame, after the screen ran: takes in at most one finished decoding (none in a
// frame that already decoded a picture itself or put a new one up) and queues the next
// picture wanted.
void SettlePictures();

// The pictures to keep, most wanted first: the first POOL_PICTURES different ones are
// decoded ahead. Pictures no longer named go, unless shown.
void KeepPictures(const int32_t* ids, int32_t count);
// 1 when the picture is in its image (or known to fail), so showing it decodes nothing.
int32_t PictureReady(int32_t id);
// A handle of the caller's own (released as usual) on the image holding the picture,
// decoded now if it is not yet; -1 when it cannot be loaded. The image keeps the picture
// while it is the one last shown.
int32_t ShowPicture(int32_t id);
// Lets every kept picture go (the images stay for the next screen).
void ForgetPictures();

// The backdrop: decoded ahead by WantBackdrop while another backdrop may still show; -1
// lets a backdrop wanted ahead go.
void WantBackdrop(int32_t id);
// 1 once the backdrop asked for can be shown without decoding.
int32_t BackdropReady(int32_t id);
// 1 while the backdrop is decoding ahead (or waiting to): showing it now would wait.
int32_t BackdropDecoding(int32_t id);
// As ShowPicture, for the backdrop image.
int32_t ShowBackdrop(int32_t id);

// The fade's capture image, made if the pool holds none: a handle of the caller's own.
// While the capture is held, only the picture wanted first is decoded ahead.
int32_t FadeCaptureImage();
// The fade is done with its capture: the image goes once the caller's handle has gone too.
void LetFadeCapture();
// Before tiles are drawn: the tile sheet decoded and uploaded now if it is not yet.
void EnsureTileSheet();
// 1 once the tile sheet's pixels are in its image.
int32_t TileSheetReady();
// Pictures in their images (the backdrop aside).
int32_t KeptPictureCount();
// The images the picture holders have: one for each picture taken in.
int32_t PictureImageCount();

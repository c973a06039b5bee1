// Seams for the headless tests and benchmarks. The game never calls these. Input goes in
// as real SDL events, so it takes the same path as a player's.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Clock: in manual mode NowMs returns a value the test sets, and Sleep advances it
// instead of sleeping. Periodic timers started in manual mode tick on the thread that
// advances the clock, once per period passed, so the stage clock follows the frames.
void UseManualClock(int32_t startMs);
void UseSystemClock();
void AdvanceManualClock(int32_t ms);

// Events, queued for the next PumpEvents. Key codes are those of platform/input.h.
void PushKeyDown(int32_t scanCode);
void PushKeyUp(int32_t scanCode);
// Each character as the key press that types it (with shift where a US keyboard needs it).
void PushTypedText(const char* ascii);
// Drawing-surface pixels, sent as the nearest window pixel (below scale 1.0 not every
// surface pixel has one).
void PushMouseMove(int32_t x, int32_t y);
void PushMouseButton(int32_t button, int32_t down);      // MOUSE_LEFT or MOUSE_RIGHT
void PushWheel(float notches);                           // may be fractional
void PushWindowClose();
// The clipboard's text, as another program would put it there; and a file dropped on the window.
void PutClipboardTextForTest(const char* utf8);
void PushDroppedFile(const char* path);
// What an accelerated renderer does when the driver drops its render targets: the back
// buffer's content goes (black here) and SDL_RENDER_TARGETS_RESET is queued.
void LoseRenderTargetsForTest();
// Pad 1 (a virtual game controller) and joystick 1 axes and buttons.
void SetVirtualPad(int32_t padBits);
void SetVirtualJoystick(int32_t connected, int32_t x, int32_t y, uint32_t buttons);

// Frames PresentFrame really sent to the window (a repeated frame is not sent again).
int32_t PresentedFrameCount();
// The window pixels the last sent frame updated (all of them for a whole frame); width 0
// when nothing was sent.
void LastSentWindowArea(int32_t* x, int32_t* y, int32_t* width, int32_t* height);
// What the software renderer's window surface holds, 0x00RRGGBB row by row; false with
// another renderer.
bool ReadWindowPixels(uint32_t* pixels, int32_t capacity, int32_t* width, int32_t* height);
// The next frame is sent whole, as after the window was exposed.
void SendWholeNextFrame();

// Frames drawn only where they differ from the frame before, so far; and the frame last
// presented drawn again whole into the back buffer (between frames), to compare with.
int32_t FramesDrawnInPart();
void RedrawLastFrameWhole();

// Called just before SDL starts a subsystem: the video in PlatformStart, then the sound
// output; nullptr stops it.
void WatchSubsystemStarts(void (*watcher)());

// Called at the start of every save file write with its path; nullptr stops it.
void WatchSaveWrites(void (*watcher)(const char* path));
// The save files whose read failed are written again, as in a new run.
void ForgetUnreadableSaves();

// Back buffer read-back, 0x00RRGGBB.
uint32_t ReadBackPixel(int32_t x, int32_t y);
void ReadBackBuffer(uint32_t* pixels);                   // 1024 * 768 entries

// Sound observation: which resource a handle holds, whether it plays, its level.
int32_t SoundResourceId(int32_t sound);                  // -1 when not loaded
int32_t SoundVolume(int32_t sound);
int32_t SoundStartCount(int32_t sound);                  // StartSound calls so far
int32_t LoadedImageCount();
int32_t OffscreensMade();        // off-screen images made so far
int32_t LoadedSoundCount();
// Streamed sounds (the music): the audio device stops pulling them, and the test pulls the
// mix itself, in the mixer's format (16-bit, interleaved), one call after the other.
void DetachStreamsForTest();
void MixStreamsForTest(int16_t* out, int32_t samples);
int32_t ActiveStreamCount();                             // playing or still falling away
int32_t CachedTextCount();                               // rendered strings kept
int64_t CachedTextBytes();                               // the pixels of those not pinned
// Every string PutText draws from now on, with where it went, until taken or switched off.
struct DrawnText {
    std::string text;       // CP932
    int32_t x, y;
    uint32_t colour;        // 0xRRGGBB of the letters
    uint8_t alpha;          // the blend's opacity it was drawn at
    bool small;             // by PutSmallText
};
void RecordTextDraws(bool on);
std::vector<DrawnText> TakeTextDraws();
// The ink of a string as the font renders it (in the small size of PutSmallText when small):
// width * height bytes row by row, 1 for ink.
bool TextInk(const char* text, std::vector<uint8_t>* ink, int32_t* width, int32_t* height, bool small = false);

// While held, the worker starts no decoding, as on a machine that gives it no time; a frame
// that needs a picture decodes it itself.
void HoldPictureDecodes(bool hold);
// Waits until the worker has nothing queued or running (while held, until nothing runs).
void FinishBackgroundWork();
// While held, the save writer waits with its next write taken, as on a slow disk.
void HoldSaveWrites(bool hold);

// A resource the loaders find before the embedded ones, until ResetPlatformForTests.
void RegisterTestResource(const char* type, int32_t id, const void* data, size_t size);

// Lets a test run a second start-up in one process after PlatformStop.
void ResetPlatformForTests();

// The SDL renderer drawing the game: "software", "opengl", ...; empty before PlatformStart.
const char* RendererName();

// The tour of every screen: the title menu, the settings screen, the stage select with its
// previews, a play with the pause dialog, a play to the clear, the kana map, the practice,
// the gallery with its options, scene pages with and without text, the switches between
// events, automatic paging and the ending. The soak test walks it again and again; the
// bench's session walks it once and times every frame. Both drive the real game, frame by
// frame, through a driver of their own.
#pragma once
#include <cstdint>

struct TourDriver {
    bool (*frame)();                    // one frame; false once the game has ended
    // The part of the tour the frames from here on belong to (the bench's labels); may be null.
    void (*part)(const char* name);
    // A key that hands over to another screen: pressed, then frames until arrived(), whose
    // count the bench keeps. Null: the tour presses the key and waits itself.
    int32_t (*handOver)(const char* name, int32_t key, bool (*arrived)(), const char* next);
};

// The driver every step below runs its frames through.
void UseTourDriver(const TourDriver& driver);

// Steps, each false when the game ended or the tour lost its way (TourFailure says where).
bool TourFrame();
bool TourIdle(int32_t frames);
bool TourPress(int32_t scanCode);               // down for a frame, up for a frame
bool TourUntil(bool (*done)(), int32_t limit = 600);
bool TourFocusOn(int32_t column, int32_t row);  // moves the armed menu's focus, a key at a time
const char* TourFailure();

// One walk over every screen, from the title menu back to it. The tour's number varies the
// stages, the difficulties and the events, so that successive tours clear every stage (and
// unlock every event) in their first eight.
bool WalkTour(int32_t tour);

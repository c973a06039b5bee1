// A typing screen whose clock, gauge and caret change is drawn only where they do; what it
// shows is what drawing each frame whole shows, pixel for pixel, whatever happens in the
// play.
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "harness/harness.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "typing_support.h"

namespace {

class PartialFrames : public OwnCoursePlay {};

// Each frame as drawn in part, then the same frame drawn whole: every pixel equal.
void ExpectFramesDrawnWholeLookTheSame(int32_t frames, const char* what) {
    for (int32_t i = 0; i < frames; i++) {
        ASSERT_TRUE(Frame());
        std::vector<uint32_t> drawn = Screen();
        RedrawLastFrameWhole();
        std::vector<uint32_t> whole = Screen();
        int32_t differing = 0, first = -1;
        for (size_t p = 0; p < drawn.size(); p++)
            if (drawn[p] != whole[p]) {
                if (first < 0) first = static_cast<int32_t>(p);
                differing++;
            }
        ASSERT_EQ(differing, 0) << what << ", frame " << i << ": first at (" << first % 1024 << ", "
                                << first / 1024 << ")";
    }
}

TEST_F(PartialFrames, APlayDrawnInPartIsThePlayDrawnWhole) {
    Begin({{"amenonaka ", 0, "", {"雨の中", "あめのなか"}}, {"kasa ", 0, "", {"傘", "かさ"}}});
    // The first line waits for its first key; the clock runs from it.
    ExpectFramesDrawnWholeLookTheSame(3, "waiting for the first key");
    QueueTyped("a");
    ExpectFramesDrawnWholeLookTheSame(2, "the first key");
    int32_t before = FramesDrawnInPart();
    // At rest: the clock ticks and the gauge drains.
    ExpectFramesDrawnWholeLookTheSame(40, "at rest");
    EXPECT_GE(FramesDrawnInPart() - before, 30) << "frames at rest were drawn whole";
    // A letter typed right, then a wrong one (a miss: the expected letter flashes, the
    // reading row shakes), then the screen at rest again while the miss's answer fades.
    QueueTyped("m");
    ExpectFramesDrawnWholeLookTheSame(4, "typed");
    QueueTyped("q");
    ExpectFramesDrawnWholeLookTheSame(40, "after a miss");
    // The line finished: the next one comes up.
    QueueTyped("enonaka");
    ExpectFramesDrawnWholeLookTheSame(30, "the next line");
}

}  // namespace

// A long session across every screen on the dummy drivers with the manual clock: the opening,
// then the tour of every screen (tour/tour.h) again and again. Whatever the session does,
// coming back to the title menu must leave the same pictures and sounds loaded, and the
// process must not keep growing.
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include "harness/harness.h"
#include "tour/tour.h"
#include "platform/test_hooks.h"
#include "services/picture_pool.h"
#include "widgets/title.h"

namespace {

// The suite runs a short session, half a minute on a quiet machine, that still walks every
// screen several times over (eight tours, some 4,000 frames each); a long one is asked for with VELMORA_SOAK_FRAMES (100000
// frames take a few minutes). The sanitizers make each frame several times slower and hold
// freed memory on purpose, so there the session is shorter still and memory is not
// measured.
#if defined(__SANITIZE_ADDRESS__)
const int64_t defaultFrames = 6000;
const bool measureMemory = false;
#else
const int64_t defaultFrames = 30000;
const bool measureMemory = true;
#endif
// By this tour the caches have filled (the pool's images, the text cache, the sounds):
// from then on nothing may keep growing.
const int32_t settledTour = 4;

int64_t framesRun = 0;

bool CountedFrame() {
    if (!Frame()) return false;
    framesRun++;
    return true;
}

int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

bool AtTitleMenu() { return titleState == TITLE_MENU; }

struct Handles {
    int32_t images, sounds;
    int64_t textBytes;
};

// The picture holders' own images come and go with the pictures taken in, which on a busy
// machine may or may not have come when a tour ends: what must not pile up is the rest.
Handles Count() { return {LoadedImageCount() - PictureImageCount(), LoadedSoundCount(), CachedTextBytes()}; }

TEST(Soak, ALongSessionOverEveryScreenKeepsHandlesAndMemoryFlat) {
    int64_t target = defaultFrames;
    if (const char* frames = std::getenv("VELMORA_SOAK_FRAMES")) target = std::atoll(frames);

    HarnessOptions options;
    options.skipOpening = false;        // the opening runs its full course once
    ASSERT_EQ(StartGame(options), 0);
    UseTourDriver({CountedFrame, nullptr, nullptr});
    ASSERT_TRUE(TourUntil(AtTitleMenu, 2000)) << "the opening did not end";

    Handles atTitle = Count();
    int64_t mostTextBytes = atTitle.textBytes;
    int64_t settledBytes = 0, largestBytes = 0;
    int32_t tours = 0;
    for (; framesRun < target; tours++) {
        SCOPED_TRACE("tour " + std::to_string(tours) + ", frame " + std::to_string(framesRun));
        ASSERT_TRUE(WalkTour(tours)) << "the tour lost its way: " << TourFailure();

        // The first tour may leave things made once and kept for the run (a pinned label);
        // from then on every tour must end where the one before ended.
        Handles now = Count();
        if (tours == 0) atTitle = now;
        EXPECT_EQ(now.images, atTitle.images) << "pictures held back at the title";
        EXPECT_EQ(now.sounds, atTitle.sounds) << "sounds held back at the title";
        // The rendered-text cache fills during the first tours; after that old
        // strings make room for new ones, so the strings kept vary but their pixels do not grow.
        if (tours < settledTour) mostTextBytes = std::max(mostTextBytes, now.textBytes);
        else EXPECT_LE(now.textBytes, std::max(mostTextBytes, int64_t(4) << 20)) << "rendered texts keep piling up";

        int64_t bytes = ResidentBytes();
        if (tours == settledTour) settledBytes = bytes;
        if (tours >= settledTour) largestBytes = std::max(largestBytes, bytes);
    }
    std::printf("%lld frames in %d tours; resident %lld MB once settled, at most %lld MB later\n",
                static_cast<long long>(framesRun), tours, static_cast<long long>(settledBytes >> 20),
                static_cast<long long>(largestBytes >> 20));
    if (measureMemory && tours > settledTour) {
        const int64_t allowance = 64ll << 20;
        EXPECT_LE(largestBytes, settledBytes + allowance) << "the process keeps growing";
    }
    StopGame();
}

}  // namespace

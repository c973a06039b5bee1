// The embedded media stay out of memory once read: a picture's compressed bytes are handed
// back after decoding, and so are those of the pictures beside it, which the kernel maps in
// with it (fault-around and large folios). Read through /proc/self/pagemap, whose present
// bit a process may read for itself.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>
#include <cstdint>
#include "harness/platform_fixture.h"
#include "platform/draw.h"
#include "platform/ogg_decode.h"
#include "platform/resources.h"

namespace {

// Pages wholly within the bytes that are mapped in now; -1 when pagemap cannot be read. A
// page the bytes share with others (the type names before the first resource, which every
// look-up reads) is not counted.
int32_t PresentPages(const Resource* resource) {
    int file = open("/proc/self/pagemap", O_RDONLY);
    if (file < 0) return -1;
    uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    uintptr_t first = (reinterpret_cast<uintptr_t>(resource->data) + page - 1) / page;
    uintptr_t end = (reinterpret_cast<uintptr_t>(resource->data) + resource->size) / page;
    int32_t present = 0;
    for (uintptr_t p = first; p < end; ++p) {
        uint64_t entry = 0;
        if (pread(file, &entry, sizeof entry, static_cast<off_t>(p * sizeof entry)) != sizeof entry) {
            close(file);
            return -1;
        }
        present += static_cast<int32_t>(entry >> 63);
    }
    close(file);
    return present;
}

class ResourcePages : public PlatformTest {};

TEST_F(ResourcePages, APictureAndItsNeighboursLeaveNothingMappedOnceDecoded) {
    const Resource* pictures[] = {FindResource("CG", 111), FindResource("CG", 112), FindResource("CG", 113)};
    for (const Resource* picture : pictures) ASSERT_NE(picture, nullptr);
    if (PresentPages(pictures[0]) < 0) GTEST_SKIP() << "no /proc/self/pagemap here";
    // Each in turn, so every one but the first is read beside one already handed back.
    for (int32_t id : {111, 112, 113}) {
        int32_t image = LoadImageResource(id, "CG");
        ASSERT_GE(image, 0);
        ReleaseHandle(image);
    }
    // The first picture opens the embedded bytes, so any read of the data before them (the
    // resources' type names, read by every look-up) may map its head again: only the two
    // with pictures on both sides are counted.
    EXPECT_EQ(PresentPages(pictures[1]), 0);
    EXPECT_EQ(PresentPages(pictures[2]), 0);
}

// A streamed track hands back the pages it has played: read to its end, the stage's music
// (the longest file) keeps no more than the last step or so of its bytes mapped.
TEST_F(ResourcePages, AStreamedTrackKeepsOnlyWhatItIsAboutToPlay) {
    const Resource* track = FindResource("MUSIC", 3002);
    ASSERT_NE(track, nullptr);
    if (PresentPages(track) < 0) GTEST_SKIP() << "no /proc/self/pagemap here";
    OggMemory memory{track->data, track->size, 0, true, 0};
    OggVorbis_File file;
    ASSERT_TRUE(OpenOggMemory(&memory, &file));
    char buffer[4096];
    int section = 0;
    long read = 0;
    while ((read = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) != 0) ASSERT_GT(read, 0);
    ov_clear(&file);
    int32_t pages = static_cast<int32_t>(track->size / 4096);
    EXPECT_LT(PresentPages(track), 40) << "of " << pages << " pages";
}

}  // namespace

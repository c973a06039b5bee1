// The generated pictures, tile sheet, music and effects, read back from the embedded
// resources: every one is there and decodes, sizes and lengths fit their roles, loops join,
// music and effects meet their loudness, balance and pitch goals, tiles sit at the numbers the typing screen draws with a clean colour key, neighbouring
// pictures of a story differ, and the band under the text panels stays calm.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "loudness.h"
#include "platform/resources.h"
#include "services/picture_pool.h"
#include "tools/media/panels.h"
#include "typing_support.h"
#include "typing/typing_screen.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;   // 3 bytes a pixel
    const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

struct MemoryReader {
    const unsigned char* data;
    size_t size, pos;
};

// Decodes to 8-bit RGB whatever the file's own format; false when libpng refuses it.
bool DecodePng(const Resource* resource, Picture& out, int* colourType = nullptr) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, resource->data, resource->size)) return false;
    if (colourType) *colourType = int(image.format);
    image.format = PNG_FORMAT_RGB;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    bool ok = png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

struct Sound {
    int channels = 0;
    long rate = 0;
    std::vector<float> samples;   // interleaved
    size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
    double Seconds() const { return rate ? double(Frames()) / double(rate) : 0; }
};

size_t ReadMemory(void* buffer, size_t size, size_t count, void* source) {
    auto* r = static_cast<MemoryReader*>(source);
    size_t n = std::min(size * count, r->size - r->pos);
    std::memcpy(buffer, r->data + r->pos, n);
    r->pos += n;
    return size ? n / size : 0;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(r->pos) : ogg_int64_t(r->size);
    ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(r->size)) return -1;
    r->pos = size_t(to);
    return 0;
}

long TellMemory(void* source) { return long(static_cast<MemoryReader*>(source)->pos); }

bool DecodeOgg(const Resource* resource, Sound& out) {
    MemoryReader reader{resource->data, resource->size, 0};
    ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return false;
    vorbis_info* info = ov_info(&file, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    out.samples.reserve(size_t(std::max<ogg_int64_t>(0, ov_pcm_total(&file, -1))) * size_t(out.channels));
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&file, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&file);
            return false;
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
    }
    ov_clear(&file);
    return true;
}

// Root-mean-square level of frames [from, from + count) over both channels.
double Rms(const Sound& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from * size_t(s.channels); i < (from + count) * size_t(s.channels); ++i) sum += s.samples[i] * s.samples[i];
    return std::sqrt(sum / double(count * size_t(s.channels)));
}

const int kEffectIds[] = {10000, 10001, 10002, 10003, 10004, 10200, 10201, 10202, 10203, 10204, 10205, 10206, 10207};
// Track numbers that loop; 3 and 5 are the jingles played once, and the ending (6) ends.
const int kLoopTracks[] = {0, 1, 2, 4};
// Scene cues the scene player may loop.
const int kLoopEffects[] = {10200, 10201, 10202, 10203, 10204, 10205};

TEST(MediaResources, EveryPictureIsAFullScreenRgbPng) {
    for (int id = 111; id <= 185; ++id) {
        SCOPED_TRACE("CG " + std::to_string(id));
        const Resource* r = FindResource("CG", id);
        ASSERT_NE(r, nullptr);
        Picture p;
        int format = -1;
        ASSERT_TRUE(DecodePng(r, p, &format));
        EXPECT_EQ(p.width, 1024);
        EXPECT_EQ(p.height, 768);
        EXPECT_EQ(format, int(PNG_FORMAT_RGB));
        // A page turn decodes one picture within a frame; large files cost too much time.
        EXPECT_LT(r->size, 1000000u);
    }
    EXPECT_EQ(FindResource("CG", 110), nullptr);
    EXPECT_EQ(FindResource("CG", 186), nullptr);
}

TEST(MediaResources, EverySoundIsStereoOggAt44kHz) {
    std::vector<std::pair<const char*, int>> sounds;
    for (int n = 0; n <= 6; ++n) sounds.push_back({"MUSIC", 3000 + n});
    for (int id : kEffectIds) sounds.push_back({"SE", id});
    for (auto [type, id] : sounds) {
        SCOPED_TRACE(std::string(type) + " " + std::to_string(id));
        const Resource* r = FindResource(type, id);
        ASSERT_NE(r, nullptr);
        Sound s;
        ASSERT_TRUE(DecodeOgg(r, s));
        EXPECT_EQ(s.channels, 2);
        EXPECT_EQ(s.rate, 44100);
        EXPECT_GT(s.Frames(), 0u);
        // Levels stay below full scale, so nothing clips when mixed at full volume.
        float peak = 0;
        for (float v : s.samples) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 1.0f);
        EXPECT_GT(peak, 0.05f);
    }
}

TEST(MediaResources, TypesDoNotStandForEachOther) {
    EXPECT_NE(FindResource("PNG", 50), nullptr);
    EXPECT_EQ(FindResource("CG", 50), nullptr);
    EXPECT_EQ(FindResource("SE", 3000), nullptr);
    EXPECT_EQ(FindResource("MUSIC", 10000), nullptr);
}

TEST(Music, JinglesAndTheEndingEndInSilence) {
    for (int n : {3, 5, 6}) {
        Sound s;
        ASSERT_TRUE(DecodeOgg(FindResource("MUSIC", 3000 + n), s));
        EXPECT_LT(Rms(s, s.Frames() - 2205, 2205), 0.01) << "track " << n;
    }
}

// A loop played again from its start must go on as if it had not ended: no dip in level at
// either side of the join (a gap, or tails cut off and missing from the start), and the last
// sample leads into the first without a step larger than the sound's own movement.
void ExpectSeamless(const Sound& s, const std::string& what) {
    SCOPED_TRACE(what);
    const size_t window = 2205;   // 50 ms
    ASSERT_GT(s.Frames(), 4 * window);
    std::vector<double> levels;
    for (size_t from = 0; from + window <= s.Frames(); from += window) levels.push_back(Rms(s, from, window));
    std::nth_element(levels.begin(), levels.begin() + long(levels.size() / 10), levels.end());
    double usual = levels[levels.size() / 10];   // the quieter moments of the loop
    double head = Rms(s, 0, window), tail = Rms(s, s.Frames() - window, window);
    EXPECT_GE(head, 0.5 * usual) << "start";
    EXPECT_GE(tail, 0.5 * usual) << "end";
    for (int c = 0; c < s.channels; ++c) {
        std::vector<float> steps;
        for (size_t i = 1; i < s.Frames(); ++i)
            steps.push_back(std::fabs(s.samples[i * size_t(s.channels) + size_t(c)] - s.samples[(i - 1) * size_t(s.channels) + size_t(c)]));
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
        float typical = steps[steps.size() * 99 / 100];
        float seam = std::fabs(s.samples[size_t(c)] - s.samples[(s.Frames() - 1) * size_t(s.channels) + size_t(c)]);
        EXPECT_LE(seam, std::max(3 * typical, 0.01f)) << "channel " << c;
    }
}

TEST(Music, LoopsJoinWithoutASeam) {
    for (int n : kLoopTracks) {
        Sound s;
        ASSERT_TRUE(DecodeOgg(FindResource("MUSIC", 3000 + n), s));
        ExpectSeamless(s, "track " + std::to_string(n));
    }
}

TEST(Effects, LoopingCuesJoinWithoutASeam) {
    for (int id : kLoopEffects) {
        Sound s;
        ASSERT_TRUE(DecodeOgg(FindResource("SE", id), s));
        ExpectSeamless(s, "SE " + std::to_string(id));
    }
}

TEST(Effects, InterfaceSoundsAreShortAndCuesLastLonger) {
    struct Case {
        int id;
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {10000, 0.02, 0.25},   // the click sounds on every key in menus: it must be over at once
        {10001, 0.15, 1.0},    // miss
        {10002, 0.3, 1.5},     // line done; the next line often ends within a second
        {10003, 0.05, 0.25},   // a key typed wrong: over before the next key, typed a few a second
        {10004, 0.01, 0.08},   // the tick of a right key, at typing speed
        // Footsteps, wind and waves: long enough that no event comes back while a page is read.
        {10200, 20.0, 30.0}, {10201, 3.0, 15.0}, {10202, 20.0, 30.0}, {10203, 20.0, 30.0},
        {10204, 3.0, 15.0}, {10205, 24.0, 40.0}, {10206, 0.5, 4.0},  {10207, 1.0, 8.0},
    };
    for (const Case& c : cases) {
        Sound s;
        ASSERT_TRUE(DecodeOgg(FindResource("SE", c.id), s));
        EXPECT_GE(s.Seconds(), c.minSeconds) << "SE " << c.id;
        EXPECT_LE(s.Seconds(), c.maxSeconds) << "SE " << c.id;
    }
}

TEST(Effects, OneShotsFadeOutAtTheirEnd) {
    for (int id : {10000, 10001, 10002, 10003, 10004, 10206, 10207}) {
        Sound s;
        ASSERT_TRUE(DecodeOgg(FindResource("SE", id), s));
        size_t last = s.Frames() - 1;
        for (int c = 0; c < 2; ++c) EXPECT_LT(std::fabs(s.samples[last * 2 + size_t(c)]), 0.01f) << "SE " << id;
    }
}

// ---- The tile sheet ----

class TileSheet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const Resource* r = FindResource("PNG", 50);
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(DecodePng(r, sheet));
        ASSERT_EQ(sheet.width, 1024);
        ASSERT_EQ(sheet.height, 1024);
    }
    static bool IsKey(const uint8_t* p) { return p[0] == 211 && p[1] == 0 && p[2] == 211; }
    // Counts pixels of tile t that are not the colour key, within columns [c0, c1).
    static int Drawn(int t, int c0 = 0, int c1 = 32, int r0 = 0, int r1 = 32) {
        int n = 0;
        for (int y = r0; y < r1; ++y)
            for (int x = c0; x < c1; ++x) n += !IsKey(sheet.At((t % 32) * 32 + x, (t / 32) * 32 + y));
        return n;
    }
    static std::vector<bool> UsedTiles() {
        std::vector<bool> used(1024, false);
        for (int t = 0; t <= 25; ++t) used[size_t(t)] = true;
        struct Banner {
            int first, columns;
        } banners[] = {{32, 13}, {45, 8}, {128, 18}, {224, 12}};
        for (const Banner& b : banners)
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < b.columns; ++c) used[size_t(b.first + 32 * r + c)] = true;
        return used;
    }
    static Picture sheet;
};
Picture TileSheet::sheet;

TEST_F(TileSheet, EveryTileTheScreenDrawsHasAPicture) {
    for (int t = 0; t <= 25; ++t) EXPECT_GT(Drawn(t), 12) << "tile " << t;
    // Each banner shows something in each of its three rows and across its width.
    struct Banner {
        int first, columns;
    } banners[] = {{32, 13}, {45, 8}, {128, 18}, {224, 12}};
    for (const Banner& b : banners) {
        for (int r = 0; r < 3; ++r) {
            int row = 0;
            for (int c = 0; c < b.columns; ++c) row += Drawn(b.first + 32 * r + c);
            EXPECT_GT(row, 200) << "banner " << b.first << " row " << r;
        }
        EXPECT_GT(Drawn(b.first + 32), 0) << "banner " << b.first << " left end";
        EXPECT_GT(Drawn(b.first + 32 + b.columns - 1), 0) << "banner " << b.first << " right end";
    }
}

// The game keeps only the sheet's first rows of tiles: a tile drawn below them would never show.
TEST_F(TileSheet, EveryDrawnTileLiesInTheRowsTheGameKeeps) {
    for (int t = TILES_KEPT; t < 1024; ++t) EXPECT_EQ(Drawn(t), 0) << "tile " << t;
    std::vector<bool> used = UsedTiles();
    for (int t = TILES_KEPT; t < 1024; ++t) EXPECT_FALSE(used[size_t(t)]) << "tile " << t;
}

TEST_F(TileSheet, EveryOtherTileIsEntirelyTheColourKey) {
    std::vector<bool> used = UsedTiles();
    for (int t = 0; t < 1024; ++t)
        if (!used[size_t(t)]) {
            EXPECT_EQ(Drawn(t), 0) << "tile " << t;
        }
}

TEST_F(TileSheet, NoPixelIsABlendWithTheKey) {
    // Soft edges may only blend into an outline; a pinkish half-key pixel would show as a
    // magenta fringe over every picture.
    int fringe = 0;
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) {
            const uint8_t* p = sheet.At(x, y);
            if (IsKey(p)) continue;
            bool magenta = p[0] > 120 && p[2] > 120 && p[1] < 60 && std::abs(int(p[0]) - int(p[2])) < 50;
            fringe += magenta;
        }
    EXPECT_EQ(fringe, 0);
}

TEST_F(TileSheet, DigitsFitTheirPlacesAndPanels) {
    // Digits stand 16 px apart, and the counters' panels are 30 px tall from 8 px above them.
    for (int t = 0; t <= 10; ++t) {
        EXPECT_EQ(Drawn(t, 16, 32), 0) << "tile " << t << " reaches into the next place";
        EXPECT_EQ(Drawn(t, 0, 16, 22, 32), 0) << "tile " << t << " hangs below its panel";
    }
    EXPECT_EQ(Drawn(25, 0, 32, 22, 32), 0);
}

TEST_F(TileSheet, GaugePiecesJoinSixteenPixelsApart) {
    // Pieces are laid 16 px apart and the middle piece is drawn after both ends, so anything
    // in its right half would cover the right end; the bar fills rows 2-14 inside the frame.
    EXPECT_EQ(Drawn(12, 16, 32), 0);
    EXPECT_EQ(Drawn(12, 0, 16, 17, 32), 0);
    EXPECT_EQ(Drawn(12, 0, 16, 0, 2), 32) << "frame above the bar";
    EXPECT_EQ(Drawn(12, 0, 16, 15, 17), 32) << "frame below the bar";
    EXPECT_EQ(Drawn(11, 16, 32, 2, 15), 0) << "left end under the bar's first pixels";
    EXPECT_GT(Drawn(11, 0, 16), 0);
    EXPECT_GT(Drawn(13, 0, 16), 0);
}

// ---- Pictures ----

// Mean absolute difference per channel of two pictures, on a 4-pixel grid.
double Difference(const Picture& a, const Picture& b) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < a.height; y += 4)
        for (int x = 0; x < a.width; x += 4, ++n)
            for (int c = 0; c < 3; ++c) sum += std::abs(int(a.At(x, y)[c]) - int(b.At(x, y)[c]));
    return sum / (3.0 * n);
}

// Average brightness change between neighbouring pixels in a region: busy detail is high.
double Busyness(const Picture& p, int x0, int y0, int x1, int y1) {
    double sum = 0;
    int n = 0;
    auto lum = [&](int x, int y) {
        const uint8_t* q = p.At(x, y);
        return 0.3 * q[0] + 0.59 * q[1] + 0.11 * q[2];
    };
    for (int y = y0; y < y1 - 1; ++y)
        for (int x = x0; x < x1 - 1; ++x, ++n) sum += std::fabs(lum(x + 1, y) - lum(x, y)) + std::fabs(lum(x, y + 1) - lum(x, y));
    return sum / n;
}

Picture LoadPicture(int n) {
    Picture p;
    const Resource* r = FindResource("CG", 111 + n);
    if (r) DecodePng(r, p);
    return p;
}

TEST(Pictures, NeighboursInAStoryDifferClearly) {
    const int first[9] = {3, 12, 21, 31, 38, 47, 58, 67, 74};
    for (int s = 0; s < 8; ++s) {
        Picture previous = LoadPicture(first[s]);
        ASSERT_EQ(previous.width, 1024);
        for (int n = first[s] + 1; n < first[s + 1]; ++n) {
            Picture next = LoadPicture(n);
            ASSERT_EQ(next.width, 1024);
            EXPECT_GT(Difference(previous, next), 12.0) << "pictures " << n - 1 << " and " << n;
            previous = next;
        }
    }
}

TEST(Pictures, BandUnderTheTextPanelsIsCalm) {
    for (int n = 0; n < 75; ++n) {
        Picture p = LoadPicture(n);
        ASSERT_EQ(p.height, 768);
        EXPECT_LT(Busyness(p, 0, 575, 1024, 768), 6.0) << "picture " << n;
    }
}

TEST(Pictures, MenusSitOnCalmCorners) {
    Picture title = LoadPicture(1), gallery = LoadPicture(2);
    ASSERT_EQ(title.width, 1024);
    ASSERT_EQ(gallery.width, 1024);
    EXPECT_LT(Busyness(title, 718, 544, 980, 726), 4.0);
    EXPECT_LT(Busyness(gallery, 50, 115, 410, 425), 4.0);
    EXPECT_LT(Busyness(gallery, 600, 500, 1005, 705), 4.0);
}

#ifdef VELMORA_GEN_MEDIA
TEST(Generator, SameSourceGivesTheSameBytes) {
    // Regenerate a picture, the tile sheet and an effect and compare with what was embedded.
    // Named after this process: test runs of other checkouts on the machine share TempDir.
    std::string folder = ::testing::TempDir() + "velmora_media_again_" + std::to_string(getpid());
    std::string command = "mkdir -p '" + folder + "' && '" VELMORA_GEN_MEDIA "' '" + folder + "' CG_111 PNG_50 SE_10204";
    ASSERT_EQ(std::system(command.c_str()), 0);
    struct Item {
        const char* type;
        int id;
        const char* file;
    } items[] = {{"CG", 111, "CG_111.png"}, {"PNG", 50, "PNG_50.png"}, {"SE", 10204, "SE_10204.ogg"}};
    for (const Item& item : items) {
        std::ifstream in(folder + "/" + item.file, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Resource* r = FindResource(item.type, item.id);
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(bytes.size(), r->size) << item.file;
        EXPECT_EQ(std::memcmp(bytes.data(), r->data, r->size), 0) << item.file;
    }
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(folder);
}
#endif

// ---- Figures in the pictures ----
// The generator refuses a picture with a figure in the areas of tools/media/panels.h. Those
// areas must hold everything the game draws over a picture, or a heroine could stand behind a
// counter or the stage menu while the generator is content.

class FigurePlaces : public ::testing::Test {
protected:
    void SetUp() override { StartGame(); }
    void TearDown() override { StopGame(); }

    // Every pixel that differs between the two screens lies in one of the areas.
    static void ExpectHidden(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after,
                             const std::vector<FigureBox>& areas) {
        int outside = 0, drawn = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) {
                if (before[size_t(y) * 1024 + size_t(x)] == after[size_t(y) * 1024 + size_t(x)]) continue;
                ++drawn;
                bool inside = false;
                for (const FigureBox& a : areas) inside |= x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1;
                if (!inside && outside++ == 0) ADD_FAILURE() << "drawn at " << x << "," << y << " outside the keep-out areas";
            }
        EXPECT_GT(drawn, 1000);
        EXPECT_EQ(outside, 0);
    }
};

TEST_F(FigurePlaces, TypingScreenDrawsOnlyWhereNoFigureStands) {
    // The overlay at its widest: seven-place counters, the longest clock, every retry, a full
    // gauge and the longest badge, then the two text panels.
    stagePlay.pauseOpen = 0, stagePlay.playState = PLAY_TYPING, stagePlay.failed = 0;
    stagePlay.lineIndex = 9999999, stagePlay.lineCount = 9999999, stagePlay.retries = 3;
    stagePlay.gauge = 80, stagePlay.gaugeFull = 80;
    difficulty = 3;
    clockPaused.store(1);
    StageTimer.store(9999.0);
    ClearDrawArea();
    std::vector<uint32_t> blank = Screen();
    DrawTypingOverlay();
    DrawTypingText();
    ExpectHidden(blank, Screen(), HiddenAreas(kBlockStart[3] + 2));
}

TEST_F(FigurePlaces, StageSelectMenusStayOverTheFirstPicturesCorner) {
    ASSERT_TRUE(EnterStageSelect());
    // The preview alone, then the preview with the menus, the clear times and the difficulty menu.
    ClearDrawArea();
    BlitImage(0, 0, scenePicture, 0);
    std::vector<uint32_t> picture = Screen();
    ClearDrawArea();
    DrawStageSelect(0);
    DrawStageTimes();
    DrawDifficultyMarks();
    ExpectHidden(picture, Screen(), HiddenAreas(kBlockStart[0]));
}

// ---- Music and effect figures: pitch, loudness, balance ----

// Each track's figures against its goals. Loudness follows BS.1770 (loudness.h); the loops
// share one loudness so that no screen change jumps in level, and the jingles may stand out
// from the stage music only a little.
struct TrackGoal {
    int track;
    double bpm;            // the tempo it is written in, for comparing rhythms
    double minSeconds, maxSeconds;
    double minRange;       // loudness range, LU
    double maxLowShare;    // share of energy below 120 Hz
};
const TrackGoal kTrackGoals[] = {
    {0, 92, 26, 50, 0, 1},        // title
    {1, 98, 64, 80, 0, 1},        // menus: read at leisure, so over a minute before it repeats
    {2, 126, 115, 130, 0, 0.45},  // stage play: 64 bars, light enough in the lows for small speakers
    {3, 140, 4.5, 7.5, 0, 1},     // clear jingle
    {4, 72, 75, 85, 2, 1},        // scenes: 24 bars, the piano-only B section quieter
    {5, 84, 4.5, 7.5, 0, 1},      // failure jingle
    {6, 88, 65, 80, 4, 1},        // ending: a build to its last eight bars, a last chord and its fade
};

Sound LoadSound(const char* type, int id) {
    Sound s;
    const Resource* r = FindResource(type, id);
    if (r) DecodeOgg(r, s);
    return s;
}

TEST(MusicFigures, EveryTrackMeetsItsGoals) {
    Sound tracks[7];
    for (int n = 0; n <= 6; ++n) {
        tracks[n] = LoadSound("MUSIC", 3000 + n);
        ASSERT_GT(tracks[n].Frames(), 0u) << "track " << n;
    }
    const double stage = IntegratedLoudness(tracks[2].samples, 44100);
    const double stageAbove150 = IntegratedLoudness(Band(tracks[2].samples, 44100, 150, 0), 44100);
    for (const TrackGoal& goal : kTrackGoals) {
        const Sound& s = tracks[goal.track];
        SCOPED_TRACE("track " + std::to_string(goal.track));
        bool jingle = goal.track == 3 || goal.track == 5;
        EXPECT_GE(s.Seconds(), goal.minSeconds);
        EXPECT_LE(s.Seconds(), goal.maxSeconds);
        double loudness = IntegratedLoudness(s.samples, 44100);
        if (jingle) {
            EXPECT_LE(loudness, stage + 1.5);
        } else {
            EXPECT_NEAR(loudness, -16, 0.5);
            // Arpeggios and counter-lines sit apart from the tune, but not so far that the
            // mix falls in two.
            double correlation = ChannelCorrelation(s.samples);
            EXPECT_GE(correlation, 0.8);
            EXPECT_LE(correlation, 0.9);
            // The stage music must not vanish on small speakers, which give little below 150 Hz.
            EXPECT_NEAR(IntegratedLoudness(Band(s.samples, 44100, 150, 0), 44100), stageAbove150, 1.5);
        }
        EXPECT_GE(LoudnessRange(s.samples, 44100), goal.minRange);
        EXPECT_LE(LowEnergyShare(s.samples, 44100, 120), goal.maxLowShare);
    }
    // The ending has a rhythm of its own, not the title's or the menus' again.
    for (int other : {0, 1}) {
        const TrackGoal &ending = kTrackGoals[6], &them = kTrackGoals[other];
        EXPECT_LE(RhythmSimilarity(tracks[6].samples, ending.bpm, tracks[other].samples, them.bpm, 44100), 0.8)
            << "against track " << other;
    }
}

TEST(MusicFigures, EffectsSitAtTheirLevelsAgainstTheStageMusic) {
    Sound stage = LoadSound("MUSIC", 3002);
    ASSERT_GT(stage.Frames(), 0u);
    const double stageLoudness = IntegratedLoudness(stage.samples, 44100);
    // Scene ambiences stay well under the scene music.
    for (int id : kLoopEffects) EXPECT_NEAR(IntegratedLoudness(LoadSound("SE", id).samples, 44100), -24, 1.0) << "SE " << id;
    // Line-done sounds thirty times a stage or more: no louder than the music it falls on.
    const double lineDone = PeakMomentaryLoudness(LoadSound("SE", 10002).samples, 44100);
    EXPECT_LE(lineDone, stageLoudness);
    // The key sounds come with every key: a wrong key sits under the line-done tick, and the
    // right keys' tick, heard many times a second, under the wrong key.
    const double wrongKey = PeakMomentaryLoudness(LoadSound("SE", 10003).samples, 44100);
    const double keyTick = PeakMomentaryLoudness(LoadSound("SE", 10004).samples, 44100);
    EXPECT_LE(wrongKey, lineDone - 2);
    EXPECT_LE(keyTick, wrongKey - 4);
    // Retry-lost must cut through the music where the ear is keenest.
    Sound lost = LoadSound("SE", 10001);
    lost.samples.resize(std::min(lost.samples.size(), size_t(2 * 0.3 * 44100)));
    EXPECT_GE(PowerDb(Band(lost.samples, 44100, 300, 2000)), PowerDb(Band(stage.samples, 44100, 300, 2000)) + 10);
    // The chime has died away before its file ends.
    Sound chime = LoadSound("SE", 10207);
    ASSERT_GT(chime.Frames(), 44100u);
    double loudest = 0;
    for (size_t from = 0; from + 2205 <= chime.Frames(); from += 2205) loudest = std::max(loudest, Rms(chime, from, 2205));
    size_t last = size_t(0.25 * 44100);
    EXPECT_LE(20 * std::log10(Rms(chime, chime.Frames() - last, last) / loudest), -45);
}

// The figures that keep a long session easy on the ear, one row per figure. Ids under 10000
// are music, the rest effects; `over` lists the tracks an effect sounds over in the game
// (the click over every screen, retry-lost over the stage and then the failure jingle,
// line-done over the stage and then the clear jingle, the scene cues over the scenes music).
enum class Measure {
    PeakMomentary,        // loudest 400 ms, LUFS
    HeadBandOverMusic,    // the effect's first `a` seconds over the music, b-c Hz, dB
    HeadBandOverPhrases,  // the same against the music's loudest 8 bars
    PhraseSpread,         // furthest 8 bars from the whole loop's loudness, LU
    Range,                // loudness range, LU
    CellBars,             // bars under the stage's Am-F-C-(G|E) cell
    LastBarChord,         // chord of the last bar: 0-11 major on C.., 12-23 minor
    TailUnderLoudest,     // last 250 ms against the loudest 50 ms, dB
    TuneMatch,            // share of eighths from bar `a` on with the tune of `over` from bar `b`, `c` semitones up
    Tempo,                // bpm
    RepeatLikeness,       // highest likeness of two one-second windows
    PeakDbfs,
    SumPeakDbfs,          // worst peak of the effect summed with any track in `over`
    Brightness,           // 2-6 kHz against 0.5-2 kHz, dB
};
struct SoundFigure {
    const char* what;
    Measure measure;
    int id;
    std::vector<int> over;
    double a, b, c;
    double min, max;
};
constexpr double kNone = 1e9;
const std::vector<int> kEveryTrack = {0, 1, 2, 3, 4, 5, 6};
const SoundFigure kSoundFigures[] = {
    {"line-done, loudest moment", Measure::PeakMomentary, 10002, {}, 0, 0, 0, -kNone, -22},
    {"line-done over the stage music at 1.2-4 kHz", Measure::HeadBandOverMusic, 10002, {2}, 0.4, 1200, 4000, -kNone, 6},
    {"retry-lost over every part of the stage music at 300-2000 Hz", Measure::HeadBandOverPhrases, 10001, {2}, 0.3, 300, 2000, 10, kNone},
    {"stage music, evenness of its sections", Measure::PhraseSpread, 2, {}, 0, 0, 0, -kNone, 1.5},
    {"stage music, loudness range", Measure::Range, 2, {}, 0, 0, 0, -kNone, 3},
    {"stage music, bars under the four-chord cell", Measure::CellBars, 2, {}, 0, 0, 0, -kNone, 24},
    {"ending, comes home to G major", Measure::LastBarChord, 6, {}, 0, 0, 0, 7, 7},
    {"ending, fades out", Measure::TailUnderLoudest, 6, {}, 0, 0, 0, -kNone, -45},
    {"ending, the title's tune", Measure::TuneMatch, 6, {0}, 0, 0, 0, 0.6, kNone},
    {"ending, the title's tune lifted a tone", Measure::TuneMatch, 6, {0}, 16, 0, 2, 0.6, kNone},
    {"ending, tempo", Measure::Tempo, 6, {}, 0, 0, 0, 84, 90},
    {"menus, tempo", Measure::Tempo, 1, {}, 0, 0, 0, 96, 100},
    {"footsteps, no step comes back", Measure::RepeatLikeness, 10200, {}, 0, 0, 0, -kNone, 0.9},
    {"wind, no gust comes back", Measure::RepeatLikeness, 10202, {}, 0, 0, 0, -kNone, 0.9},
    {"waves, no wave comes back", Measure::RepeatLikeness, 10203, {}, 0, 0, 0, -kNone, 0.9},
    {"footsteps, peak", Measure::PeakDbfs, 10200, {}, 0, 0, 0, -kNone, -6},
    {"click over any track", Measure::SumPeakDbfs, 10000, kEveryTrack, 0, 0, 0, -kNone, -1},
    {"retry-lost over its music", Measure::SumPeakDbfs, 10001, {2, 5}, 0, 0, 0, -kNone, -1},
    {"line-done over its music", Measure::SumPeakDbfs, 10002, {2, 3}, 0, 0, 0, -kNone, -1},
    {"wrong key over the stage music", Measure::SumPeakDbfs, 10003, {2}, 0, 0, 0, -kNone, -1},
    {"key tick over the stage music", Measure::SumPeakDbfs, 10004, {2}, 0, 0, 0, -kNone, -1},
    {"footsteps over the scenes music", Measure::SumPeakDbfs, 10200, {4}, 0, 0, 0, -kNone, -1},
    {"rain over the scenes music", Measure::SumPeakDbfs, 10201, {4}, 0, 0, 0, -kNone, -1},
    {"wind over the scenes music", Measure::SumPeakDbfs, 10202, {4}, 0, 0, 0, -kNone, -1},
    {"waves over the scenes music", Measure::SumPeakDbfs, 10203, {4}, 0, 0, 0, -kNone, -1},
    {"crowd over the scenes music", Measure::SumPeakDbfs, 10204, {4}, 0, 0, 0, -kNone, -1},
    {"birds over the scenes music", Measure::SumPeakDbfs, 10205, {4}, 0, 0, 0, -kNone, -1},
    {"door over the scenes music", Measure::SumPeakDbfs, 10206, {4}, 0, 0, 0, -kNone, -1},
    {"chime over the scenes music", Measure::SumPeakDbfs, 10207, {4}, 0, 0, 0, -kNone, -1},
    {"title, brightness", Measure::Brightness, 0, {}, 0, 0, 0, -12, kNone},
    {"menus, brightness", Measure::Brightness, 1, {}, 0, 0, 0, -12, kNone},
    {"stage music, brightness", Measure::Brightness, 2, {}, 0, 0, 0, -12, kNone},
    {"clear jingle, brightness", Measure::Brightness, 3, {}, 0, 0, 0, -12, kNone},
    {"scenes music, brightness", Measure::Brightness, 4, {}, 0, 0, 0, -12, kNone},
    {"failure jingle, brightness", Measure::Brightness, 5, {}, 0, 0, 0, -12, kNone},
    {"ending, brightness", Measure::Brightness, 6, {}, 0, 0, 0, -12, kNone},
};

// Chord numbers of the cell: A minor, F, C or G, then G or E; a break's Am-F-G-E is heard
// as the same cell.
const std::vector<std::vector<int>> kStageCell = {{12 + 9}, {5}, {0, 7}, {7, 4}};

// Each sound decoded once for all the rows that measure it.
const StereoSamples& Decoded(int id) {
    static std::map<int, StereoSamples> sounds;
    auto it = sounds.find(id);
    if (it == sounds.end())
        it = sounds.emplace(id, id < 10000 ? LoadSound("MUSIC", 3000 + id).samples : LoadSound("SE", id).samples).first;
    return it->second;
}

double MeasureFigure(const SoundFigure& f) {
    auto sound = [](int id) -> const StereoSamples& { return Decoded(id); };
    auto bpm = [](int track) { return kTrackGoals[track].bpm; };
    const StereoSamples& s = sound(f.id);
    const int rate = 44100;
    const double seconds = double(s.size() / 2) / rate;
    switch (f.measure) {
    case Measure::PeakMomentary: return PeakMomentaryLoudness(s, rate);
    case Measure::HeadBandOverMusic:
    case Measure::HeadBandOverPhrases: {
        const StereoSamples& music = sound(f.over[0]);
        double effect = PowerDb(Band(Slice(s, rate, 0, f.a), rate, f.b, f.c));
        if (f.measure == Measure::HeadBandOverMusic) return effect - PowerDb(Band(music, rate, f.b, f.c));
        return effect - LoudestSectionBandDb(music, rate, 8 * 4 * 60 / bpm(f.over[0]), f.b, f.c);
    }
    case Measure::PhraseSpread: return SectionLoudnessSpread(s, rate, 8 * 4 * 60 / bpm(f.id));
    case Measure::Range: return LoudnessRange(s, rate);
    case Measure::CellBars: return BarsInCell(BarChords(s, rate, bpm(f.id), 4), kStageCell);
    case Measure::LastBarChord: {
        double bar = 4 * 60 / bpm(f.id);
        return BarChords(Slice(s, rate, seconds - bar, seconds), rate, bpm(f.id), 4).at(0);
    }
    case Measure::TailUnderLoudest: {
        double loudest = 0;
        for (double from = 0; from + 0.05 <= seconds; from += 0.05)
            loudest = std::max(loudest, PowerDb(Slice(s, rate, from, from + 0.05)));
        return PowerDb(Slice(s, rate, seconds - 0.25, seconds)) - loudest;
    }
    case Measure::TuneMatch:
        return TuneMatch(s, bpm(f.id), int(f.a), sound(f.over[0]), bpm(f.over[0]), int(f.b), 8, int(f.c), rate);
    case Measure::Tempo: return Tempo(s, rate, 60, 180);
    case Measure::RepeatLikeness: return RepeatLikeness(s, rate);
    case Measure::PeakDbfs: return PeakDbfs(s);
    case Measure::SumPeakDbfs: {
        double worst = -200;
        for (int track : f.over) worst = std::max(worst, WorstSumPeakDbfs(s, sound(track)));
        return worst;
    }
    case Measure::Brightness: return PowerDb(Band(s, rate, 2000, 6000)) - PowerDb(Band(s, rate, 500, 2000));
    }
    return 0;
}

TEST(MusicFigures, LongSessionsStayEasyOnTheEar) {
    for (const SoundFigure& f : kSoundFigures) {
        double value = MeasureFigure(f);
        EXPECT_GE(value, f.min) << f.what;
        EXPECT_LE(value, f.max) << f.what;
    }
}

TEST(MusicFigures, MeterReadsTheReferenceSine) {
    // A full-scale 997 Hz sine in one channel reads -3.01 LUFS.
    StereoSamples sine(2 * 44100 * 3, 0.0f);
    for (size_t i = 0; i < sine.size() / 2; ++i) sine[2 * i] = float(std::sin(2 * M_PI * 997 * double(i) / 44100));
    EXPECT_NEAR(IntegratedLoudness(sine, 44100), -3.01, 0.05);
}

#ifdef VELMORA_GEN_MEDIA
// The frequency, searched in half-cent steps within a semitone of `expected`, where a
// 40 ms Hann-windowed stretch of the left channel centred on `at` seconds peaks.
double PeakCents(const Sound& s, double at, double expected) {
    const size_t n = size_t(0.04 * double(s.rate)), from = size_t(at * double(s.rate)) - n / 2;
    double best = 0, bestCents = 0;
    for (double cents = -100; cents <= 100; cents += 0.5) {
        double w = 2 * M_PI * expected * std::pow(2.0, cents / 1200) / double(s.rate), re = 0, im = 0;
        for (size_t i = 0; i < n; ++i) {
            double v = s.samples[(from + i) * 2] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n)));
            re += v * std::cos(w * double(i));
            im -= v * std::sin(w * double(i));
        }
        if (re * re + im * im > best) best = re * re + im * im, bestCents = cents;
    }
    return bestCents;
}

TEST(MusicFigures, HeldFluteNoteStaysInTune) {
    // A vibrato whose depth grows with the note's length turns a held note into a siren.
    std::string folder = ::testing::TempDir() + "velmora_flute_" + std::to_string(getpid());
    std::string command = "mkdir -p '" + folder + "' && '" VELMORA_GEN_MEDIA "' '" + folder + "' HELD_FLUTE";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(folder + "/HELD_FLUTE.ogg", std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Resource file{"SE", 0, bytes.data(), bytes.size()};
    Sound s;
    ASSERT_TRUE(DecodeOgg(&file, s));
    for (double at : {0.5, 1.0, 1.9, 1.95, 2.0, 2.05, 2.1, 2.5}) EXPECT_NEAR(PeakCents(s, at, 880.0), 0, 10) << at << " s";
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(folder);
}
#endif

}  // namespace

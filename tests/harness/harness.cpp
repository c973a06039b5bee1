// The headless harness: the real start-up, frames and shut-down of the game on SDL's dummy
// drivers, in a fresh working folder per run, with the manual clock.
#include "harness.h"
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include "platform/draw.h"
#include "typing/records.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/test_hooks.h"
#include "shell/main_loop.h"
#include "services/picture_pool.h"
#include "widgets/title.h"

static std::string workFolder;
static bool running = false;
// Whether a test failed while the current working folder was in use.
static bool failedInWorkFolder = false;

// Removes the working folder once it is done with, unless a test failed in it: that one is
// kept to look at. A file of tests starts the game many times, each in a folder of its own.
static void CleanUpWorkFolder() {
    if (workFolder.empty()) return;
    if (failedInWorkFolder) {
        std::fprintf(stderr, "harness: working folder kept at %s\n", workFolder.c_str());
    } else {
        std::error_code ignored;
        std::filesystem::remove_all(workFolder, ignored);
    }
    workFolder.clear();
    failedInWorkFolder = false;
}

// At a test's first failure while the game runs, the screen goes into the working folder
// (which a failing test keeps) as failure.png.
class ScreenshotOnFailure : public testing::EmptyTestEventListener {
    bool saved = false;
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (result.failed() && !workFolder.empty()) failedInWorkFolder = true;
        if (!result.failed() || saved || !running || workFolder.empty()) return;
        saved = true;
        SaveScreenshot(workFolder + "/failure.png");
        std::fprintf(stderr, "harness: screen at the failure saved as %s/failure.png\n", workFolder.c_str());
    }
};

// The child clears its own copy of the path after the fork; the parent still has the folder's name
// and removes it.
void LeaveWorkFolderToParent() { workFolder.clear(); }

static void MakeWorkFolder() {
    if (!workFolder.empty() && chdir("/") == 0) CleanUpWorkFolder();
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/velmora-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    ASSERT_NE(mkdtemp(buffer.data()), nullptr) << "cannot make a working folder";
    workFolder = buffer.data();
    ASSERT_EQ(chdir(workFolder.c_str()), 0);
    static bool cleanupRegistered = false;
    if (!cleanupRegistered) {
        std::atexit(CleanUpWorkFolder);
        testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure);
        cleanupRegistered = true;
    }
}

static void WriteFile(const std::string& relativePath, const std::vector<uint8_t>& bytes) {
    // Missing parent folders are made too, so a file "Save/Option.Dat" creates Save even when the
    // saveFolder option is off.
    std::filesystem::path path = std::filesystem::path(workFolder) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

std::string EnterFreshWorkFolder() {
    MakeWorkFolder();
    return workFolder;
}

int32_t StartGame(const HarnessOptions& options) {
    if (running) StopGame();
    ResetPlatformForTests();
    // ctest sets these too; a test run by hand gets them here.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    MakeWorkFolder();
    if (options.saveFolder) mkdir((workFolder + "/Save").c_str(), 0777);
    for (const auto& file : options.files) WriteFile(file.first, file.second);
    if (options.prepare) options.prepare();
    UseManualClock(options.clockStartMs);
    // A fresh process holds no clears in memory and no request to quit; an earlier start in
    // this one (the OpenGL runs take a whole test file in one process) must not leave its own.
    ClearRecords();
    quitRequested = 0;
    int32_t result = StartUp();
    EXPECT_EQ(result, 0) << "the game's start-up failed";
    if (result != 0) return result;
    running = true;
    if (options.tileSheetAtOnce) EnsureTileSheet();
    // The opening shows its picture in the first frame after its decoding ends: waiting
    // here keeps the tests' frame numbers those of a machine that decodes it in time.
    FinishBackgroundWork();
    if (options.skipOpening) {
        Tap(KEY_Z);
        // The title menu is up once the title scene has reached its menu state.
        while (running && titleState != TITLE_MENU) Frame();
    }
    return result;
}

bool Frame() {
    if (!running) return false;
    if (RunFrame()) return true;
    // RunFrame has reported the end of the loop; with the flag cleared, later calls return false
    // without touching the game.
    ShutDown();
    running = false;
    return false;
}

int32_t Frames(int32_t n) {
    // The frame that ends the loop is not counted: if the third of five calls returns false, the
    // result is 2.
    int32_t done = 0;
    while (done < n && Frame()) ++done;
    return done;
}

void StopGame() {
    if (!running) return;
    ShutDown();
    running = false;
}

void KeyDown(int32_t scanCode) { PushKeyDown(scanCode); }
void KeyUp(int32_t scanCode) { PushKeyUp(scanCode); }

void Tap(int32_t scanCode) {
    PushKeyDown(scanCode);
    // The frame between the two events gives the press a frame of its own before the release is
    // queued.
    Frame();
    PushKeyUp(scanCode);
    Frame();
}

void TypeText(const char* ascii) { PushTypedText(ascii); }
void MoveMouse(int32_t x, int32_t y) { PushMouseMove(x, y); }

void ClickAt(int32_t x, int32_t y) {
    // Queued ahead of the button, so the pointer is already at the spot when the press is handled
    // in the same frame.
    PushMouseMove(x, y);
    PushMouseButton(MOUSE_LEFT, 1);
    Frame();
    PushMouseButton(MOUSE_LEFT, 0);
    Frame();
}

void TurnWheel(float notches) { PushWheel(notches); }

uint32_t Pixel(int32_t x, int32_t y) { return ReadBackPixel(x, y); }

std::vector<uint32_t> Screen() {
    // ReadBackBuffer is given no size, so the vector must hold the whole screen. Rows follow one
    // another: the pixel at x 5, y 2 has index 2 * 1024 + 5 = 2053.
    std::vector<uint32_t> pixels(1024 * 768);
    ReadBackBuffer(pixels.data());
    return pixels;
}

void SaveScreenshot(const std::string& path) {
    std::vector<uint32_t> pixels = Screen();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failed write also ends in this
    // clean-up. The null checks come first because png_jmpbuf needs a valid struct.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, 1024, 768, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(1024 * 3);
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            uint32_t pixel = pixels[y * 1024 + x];
            row[x * 3] = static_cast<uint8_t>(pixel >> 16);
            row[x * 3 + 1] = static_cast<uint8_t>(pixel >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(pixel);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

std::vector<uint8_t> ReadWorkFile(const std::string& relativePath) {
    FinishSaveWrites();     // the game's writes are made on a thread of their own
    std::vector<uint8_t> bytes;
    FILE* file = std::fopen((workFolder + "/" + relativePath).c_str(), "rb");
    // A missing file and an empty one both give an empty vector; WorkFileExists tells them apart.
    if (!file) return bytes;
    uint8_t buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    return bytes;
}

bool WorkFileExists(const std::string& relativePath) {
    struct stat status;
    return stat((workFolder + "/" + relativePath).c_str(), &status) == 0;
}

std::string WorkFolder() { return workFolder; }

std::vector<uint8_t> Int32File(const std::vector<int32_t>& words) {
    std::vector<uint8_t> bytes;
    // Lowest byte first: 5000 is 0x1388 and becomes 88 13 00 00. The unsigned cast makes the
    // shifts work on the plain bit pattern, so -1 becomes four FF bytes.
    for (int32_t word : words)
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(word) >> (8 * i)));
    return bytes;
}

std::vector<uint8_t> DoubleFile(const std::vector<double>& values) {
    std::vector<uint8_t> bytes;
    for (double value : values) {
        uint64_t bits;
        // Copies the bit pattern without converting the value: 1.0 is 0x3FF0000000000000 and comes
        // out as six 00 bytes, then F0 3F.
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
    return bytes;
}

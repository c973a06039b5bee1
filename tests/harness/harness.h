// The headless harness: runs the real game on SDL's dummy drivers in a fresh working
// folder, drives whole frames, feeds input as SDL events and reads back the back buffer.
// ctest runs each test in its own process, so each test may start the game once.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct HarnessOptions {
    bool saveFolder = true;             // create Save/ in the fresh working folder
    // Files written before start-up, path relative to the working folder.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    bool skipOpening = true;            // StartGame returns with the title menu shown
    int32_t clockStartMs = 1000;        // manual clock; Sleep advances it
    // The tile sheet's pixels arrive in the frame after the worker decoded them; taking them
    // at once makes the tiles drawable from the first frame.
    bool tileSheetAtOnce = true;
    // Called in the working folder after the files are written, before start-up: for what
    // a plain file cannot be (a pipe, a link, a mode).
    void (*prepare)() = nullptr;
};

// Fresh temporary working folder, dummy drivers, manual clock, then the game's start-up.
// Fails the test when the start-up fails. Returns StartUp's result.
int32_t StartGame(const HarnessOptions& options = HarnessOptions());
// Runs one frame of the main loop; false once the loop has ended (then ShutDown ran).
bool Frame();
// Runs n frames, stopping early when the loop ends. Returns the frames run.
int32_t Frames(int32_t n);
// Ends the game as the main loop does (if it has not ended already).
void StopGame();

// Input. Key codes from platform/input.h. The event is seen by the next Frame().
void KeyDown(int32_t scanCode);
void KeyUp(int32_t scanCode);
// Down for one frame, then up for one frame: two frames in all.
void Tap(int32_t scanCode);
void TypeText(const char* ascii);       // queued; the game takes one character a frame
void MoveMouse(int32_t x, int32_t y);
// Moves, presses for one frame and releases for one frame (the click lands on release).
void ClickAt(int32_t x, int32_t y);
void TurnWheel(float notches);

// Reading back.
uint32_t Pixel(int32_t x, int32_t y);           // 0x00RRGGBB
std::vector<uint32_t> Screen();                 // 1024 * 768
void SaveScreenshot(const std::string& path);   // PNG, for looking at failures
std::vector<uint8_t> ReadWorkFile(const std::string& relativePath);  // empty if missing
bool WorkFileExists(const std::string& relativePath);
std::string WorkFolder();

// For tests of the platform alone: a fresh working folder (the current directory from
// then on), removed at exit unless a test failed. StartGame makes its own.
std::string EnterFreshWorkFolder();
// For a forked child that ends with exit(): the folder is its parent's to remove.
void LeaveWorkFolderToParent();

// Little helpers for building save files.
std::vector<uint8_t> Int32File(const std::vector<int32_t>& words);
std::vector<uint8_t> DoubleFile(const std::vector<double>& values);

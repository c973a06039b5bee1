// Every fuzz target works in a private temporary folder with a Save folder inside, removed
// when the process ends, so a run never touches the real save files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

void EnterFuzzWorkFolder();
void PutFile(const char* path, const uint8_t* data, size_t size);
std::vector<uint8_t> GetFile(const char* path);   // empty when missing
void RemoveFile(const char* path);

// Aborts with a message, so libFuzzer keeps the input that broke an invariant.
void Require(bool condition, const char* what);

// A one-byte input 0xF0 + k (k 0-2) stands for something that is not a plain file in the
// save file's place: a pipe, a folder, a link to a device. PutStandIn puts it there (and
// lets the game forget earlier failed reads) and gives true; any other input gives false.
bool PutStandIn(const char* path, const uint8_t* data, size_t size);
// After the game read and wrote: the stand-in is there as it was, nothing else is in Save,
// and it is removed for the next input.
void RequireStandInLeftAlone(const char* path, const uint8_t* data);
// Save holds the one file and no temporary of a write.
void RequireOnlyInSaveFolder(const char* name);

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

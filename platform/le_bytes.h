// Little-endian fields of the save files, the one packer every file's reader and writer uses:
// a file written on any machine reads the same on every other.
#pragma once
#include <cstdint>
#include <cstring>

inline void PutLe(uint8_t* at, uint64_t bits, int32_t bytes) {
    for (int32_t b = 0; b < bytes; b++) at[b] = static_cast<uint8_t>(bits >> (8 * b));
}

inline uint64_t GetLe(const uint8_t* at, int32_t bytes) {
    uint64_t bits = 0;
    for (int32_t b = 0; b < bytes; b++) bits |= static_cast<uint64_t>(at[b]) << (8 * b);
    return bits;
}

inline void PutLe32(uint8_t* at, int32_t value) { PutLe(at, static_cast<uint32_t>(value), 4); }

inline int32_t GetLe32(const uint8_t* at) { return static_cast<int32_t>(static_cast<uint32_t>(GetLe(at, 4))); }

inline void PutLeDouble(uint8_t* at, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    PutLe(at, bits, 8);
}

inline double GetLeDouble(const uint8_t* at) {
    uint64_t bits = GetLe(at, 8);
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

// Embedded resources: every picture and sound is linked into the executable and found by
// (type, id). The game asks the platform's loaders; tests may ask directly.
#pragma once
#include <cstddef>
#include <cstdint>

struct Resource {
    const char* type;            // "CG", "PNG", "MUSIC" or "SE"
    int32_t id;
    const unsigned char* data;
    size_t size;
};

// Null when no resource of that type and id was embedded.
const Resource* FindResource(const char* type, int32_t id);
// Where the embedded bytes of every resource lie: one block of the executable's read-only data.
const unsigned char* EmbeddedBytesStart();
const unsigned char* EmbeddedBytesEnd();

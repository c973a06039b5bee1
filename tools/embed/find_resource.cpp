// Looks up a resource in the table the generated assembler file lays out.
#include <cstddef>
#include <cstring>
#include "platform/resources.h"

// The assembler writes the entries field by field; these keep the two layouts in step.
static_assert(sizeof(void*) == 8 && sizeof(Resource) == 32, "the table is laid out for 64-bit");
static_assert(offsetof(Resource, id) == 8 && offsetof(Resource, data) == 16 &&
              offsetof(Resource, size) == 24, "the table's field offsets");

extern "C" const Resource velmora_resource_table[];
extern "C" const size_t velmora_resource_count;
extern "C" const unsigned char velmora_data_start[];
extern "C" const unsigned char velmora_data_end[];

const unsigned char* EmbeddedBytesStart() { return velmora_data_start; }
const unsigned char* EmbeddedBytesEnd() { return velmora_data_end; }

const Resource* FindResource(const char* type, int32_t id) {
    if (!type) return nullptr;
    for (size_t i = 0; i < velmora_resource_count; ++i) {
        const Resource& entry = velmora_resource_table[i];
        if (entry.id == id && std::strcmp(entry.type, type) == 0) return &entry;
    }
    return nullptr;
}

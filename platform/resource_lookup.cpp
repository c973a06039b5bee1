// Resource look-up for the loaders, with the tests' stand-ins taking precedence.
#include "platform/resource_lookup.h"
#include <cstring>
#include <string>
#include <vector>
#include "platform/test_hooks.h"

namespace {
struct TestResource {
    std::string type;
    std::vector<unsigned char> bytes;
    Resource resource;
};
}  // namespace

// Never destroyed: a test may end with resources still registered, and they stay reachable
// (not leaked) through the exit.
static std::vector<TestResource*>& testResources = *new std::vector<TestResource*>;

const Resource* LookUpResource(const char* type, int32_t id) {
    if (!type) return nullptr;
    for (TestResource* entry : testResources)
        if (entry->resource.id == id && entry->type == type) return &entry->resource;
    return FindResource(type, id);
}

void RegisterTestResource(const char* type, int32_t id, const void* data, size_t size) {
    auto* entry = new TestResource;
    entry->type = type;
    entry->bytes.assign(static_cast<const unsigned char*>(data),
                        static_cast<const unsigned char*>(data) + size);
    entry->resource = Resource{entry->type.c_str(), id, entry->bytes.data(), size};
    testResources.insert(testResources.begin(), entry);
}

// The entries themselves are kept: a sound may still be decoding from one of them on its
// own thread. They are test data, small and few.
void ForgetTestResources() { testResources.clear(); }

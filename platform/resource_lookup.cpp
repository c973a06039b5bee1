// Resource look-up for the loaders, with the tests' stand-ins taking precedence.
#include "platform/resource_lookup.h"
#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>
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

void DropResourcePages(const char* type, int32_t id) {
    // Only the embedded ones: a test's stand-in lives on the heap.
    const Resource* resource = FindResource(type, id);
    if (resource && LookUpResource(type, id) == resource) DropEmbeddedPages(resource);
}

void DropEmbeddedPages(const Resource* resource) {
    if (!resource || resource->size == 0) return;
    uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    uintptr_t start = reinterpret_cast<uintptr_t>(resource->data) & ~(page - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(resource->data) + resource->size + page - 1) & ~(page - 1);
    madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

// The entries themselves are kept: a sound may still be decoding from one of them on its
// own thread. They are test data, small and few.
void ForgetTestResources() { testResources.clear(); }

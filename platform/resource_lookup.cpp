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
    if (resource) DropEmbeddedRange(resource->data, resource->size);
}

// A read of the executable's pages maps the pages around it too: the kernel's fault-around,
// and with large folios the whole folio, up to 2 MB aligned. Reading one resource therefore
// brings its neighbours' pages back, and a picture decoded after the one beside it kept
// most of that one resident. The range dropped is widened to those 2 MB windows, kept within
// the embedded bytes, since the pages beyond may hold data the loader wrote. Dropping a
// neighbour's pages costs nothing but a quick fault if they are read again.
static const uintptr_t faultAround = 2 * 1024 * 1024;

void DropEmbeddedRange(const unsigned char* from, size_t size) {
    if (!from || size == 0) return;
    uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    uintptr_t first = reinterpret_cast<uintptr_t>(EmbeddedBytesStart()) & ~(page - 1);
    uintptr_t last = (reinterpret_cast<uintptr_t>(EmbeddedBytesEnd()) + page - 1) & ~(page - 1);
    uintptr_t start = reinterpret_cast<uintptr_t>(from) & ~(faultAround - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(from) + size + faultAround - 1) & ~(faultAround - 1);
    if (start < first) start = first;
    if (end > last) end = last;
    if (end <= start) return;
    madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

// The entries themselves are kept: a sound may still be decoding from one of them on its
// own thread. They are test data, small and few.
void ForgetTestResources() { testResources.clear(); }

// The platform's loaders find resources here: the embedded table, or a resource a test
// registered in its place.
#pragma once
#include "platform/resources.h"

const Resource* LookUpResource(const char* type, int32_t id);
void ForgetTestResources();
// Lets the system drop an embedded resource's pages from memory once its bytes were copied:
// they are read-only pages of the executable, read again from it if ever needed. Without
// this, paging through every picture keeps all of their compressed bytes resident.
void DropResourcePages(const char* type, int32_t id);
// DropResourcePages for an embedded resource already found: touches no table, so a
// decoding thread may call it.
void DropEmbeddedPages(const Resource* resource);
// The same for the pages over part of an embedded resource's bytes (any thread).
void DropEmbeddedRange(const unsigned char* from, size_t size);

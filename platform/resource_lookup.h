// The platform's loaders find resources here: the embedded table, or a resource a test
// registered in its place.
#pragma once
#include "platform/resources.h"

const Resource* LookUpResource(const char* type, int32_t id);
void ForgetTestResources();

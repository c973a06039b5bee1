/*
 * Answers every resource lookup with null, whatever type or id is asked.
 */
#include "platform/resources.h"

const Resource* FindResource(const char*, int32_t) { return nullptr; }

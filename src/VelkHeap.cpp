// Heap blocks for the search workspace: the library's only memory.
#include <cstdlib>

#include "VelkPrivate.h"

// git expands no keywords: the revision carries the project's version from
// the build, and the date stays empty.
static const char* const VELK_KEEP sVelkHeapId =
    "@(#)$Workfile: VelkHeap.cpp $\n"
    "@(#)$Revision: " VELK_VERSION_STRING
    " $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

void* obtainBlock(size_t bytes) {
    return std::malloc(bytes);
}

void* resizeBlock(void* block, size_t bytes) {
    return std::realloc(block, bytes);
}

void releaseBlock(void* block) {
    std::free(block);
}

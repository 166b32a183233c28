// Heap blocks for the search workspace: the library's only memory.
#include <cstdlib>

#include "VelkPrivate.h"

VELK_IDENTIFY(sVelkHeapId, "VelkHeap.cpp");

void* obtainBlock(size_t bytes) {
    return std::malloc(bytes);
}

void* resizeBlock(void* block, size_t bytes) {
    return std::realloc(block, bytes);
}

void releaseBlock(void* block) {
    std::free(block);
}

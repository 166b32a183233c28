// The heap seam for failure tests; see FailingHeap.h.
#include "FailingHeap.h"

#include <cstdlib>

#include "VelkPrivate.h"

namespace {

int gRequests = 0;
int gFailingRequest = 0;
int gLiveBlocks = 0;
size_t gLastResizeBytes = 0;

// Counts the request and tells whether it is the one to refuse.
bool refuseThisRequest() {
    ++gRequests;
    return gRequests == gFailingRequest;
}

}  // namespace

namespace failing_heap {

void failRequest(int n) {
    gRequests = 0;
    gFailingRequest = n;
    gLastResizeBytes = 0;
}

int countRequests() {
    return gRequests;
}

int countLiveBlocks() {
    return gLiveBlocks;
}

size_t getLastResizeBytes() {
    return gLastResizeBytes;
}

}  // namespace failing_heap

void* obtainBlock(size_t bytes) {
    if (refuseThisRequest()) return nullptr;
    void* block = std::malloc(bytes);
    if (block != nullptr) ++gLiveBlocks;
    return block;
}

void* resizeBlock(void* block, size_t bytes) {
    if (refuseThisRequest()) return nullptr;
    void* resized = std::realloc(block, bytes);
    if (resized != nullptr) gLastResizeBytes = bytes;
    return resized;
}

void releaseBlock(void* block) {
    if (block != nullptr) --gLiveBlocks;
    std::free(block);
}

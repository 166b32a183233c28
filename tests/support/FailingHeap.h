// A heap for tests of the searches' failure paths: linked in place of
// VelkHeap.cpp, it passes blocks through to malloc/realloc/free until told
// to refuse one request.
#pragma once

#include <cstddef>

namespace failing_heap {

// Refuses the n-th obtain or resize request from now (1 = the next one);
// 0 refuses none. Only that one request fails.
void failRequest(int n);
// Obtain and resize requests seen since the last failRequest call.
int countRequests();
// Blocks obtained and not yet released.
int countLiveBlocks();
// The byte size asked for by the last successful resize, or 0.
size_t getLastResizeBytes();

}  // namespace failing_heap

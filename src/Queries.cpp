// The plain exports: fixed values, synset words and gloss, children.
#include <climits>

#include "VelkPrivate.h"

VELK_IDENTIFY(sQueriesId, "Queries.cpp");

// The public header's identification string, which hosts may leave out of
// their programs, is kept in the library.
[[maybe_unused]] static const char* const* const VELK_KEEP sVelkHeaderIdInLibrary = &sVelkHeaderId;

// ===========================================================================
// Exports: fixed values, synset words and gloss, children
// ===========================================================================

// One gloss buffer per thread: every gloss query of a thread returns the
// address of that thread's buffer.
constinit thread_local char gGlossBuffer[kGlossBufferSize] = {};

extern "C" {

VELK_API int getVelkVersion(int* major, int* minor) {
    if (major != nullptr) *major = VELK_VERSION_MAJOR;
    if (minor != nullptr) *minor = VELK_VERSION_MINOR;
    return 0;
}

VELK_API int getVelkSynsetCount(void) {
    return getSynsetCount(&gImageRoot);
}

VELK_API int getVelkSenseFanout(void) {
    return getSenseFanout(&gImageRoot);
}

VELK_API int enumVelkSynsetWords(SynsetWordCallback callback, int synset) {
    if (callback == nullptr || !isSynsetNumber(&gImageRoot, synset)) return 0;
    visitSynsetWords(&gImageRoot, synset, [&](int pos, const char* word, int lexId, int) {
        callback(pos, word, lexId);
        return true;
    });
    return 0;
}

VELK_API const char* getVelkSynsetGloss(int synset) {
    if (!isSynsetNumber(&gImageRoot, synset)) {
        gGlossBuffer[0] = '\0';
        return gGlossBuffer;
    }
    getGlossText(&gImageRoot, synset, gGlossBuffer);
    return gGlossBuffer;
}

VELK_API int enumVelkSynsetChildren(SynsetChildCallback childCallback, int synset,
                                    const int* distances, const int* weights) {
    if (childCallback == nullptr || weights == nullptr || !isSynsetNumber(&gImageRoot, synset)) {
        return 0;
    }
    visitFollowedEdges(&gImageRoot, synset, distances, weights,
                       [&](int target, int edge, int code) {
                           childCallback(target, edge, code);
                           return true;
                       });
    return 0;
}

}  // extern "C"

// The three callback enumerations of Velk.h with the host's pointer: lemma
// senses through the filter chain, the words of a synset, the edges
// leaving it.
#include "VelkXPrivate.h"

VELK_IDENTIFY(sEnumerationsId, "Enumerations.cpp");

// ===========================================================================
// Lemma senses
// ===========================================================================

// The host's callbacks of one enumVelkXLemmas call. The lemma walk calls
// Velk.h's callbacks, which carry no pointer, so the call in progress on a
// thread is found through tLemmaCall; an enumeration cannot nest on one
// thread (the walk's filter memories are the thread's), and the pointer is
// put back when the call ends.
struct LemmaCall {
    void* host;
    VelkXSynsetCallback synsetCallback;
    VelkXLemmaGroupCallback groupCallbacks[3];  // part of speech, lemma, sense number
    bool stopped;
};

constinit thread_local LemmaCall* tLemmaCall = nullptr;

static int VELK_CALL passSynset(int synset) {
    LemmaCall* call = tLemmaCall;
    if (!call->stopped && call->synsetCallback(call->host, synset) != 0) call->stopped = true;
    return 0;
}

template <int kFilter>
static int VELK_CALL passGroup(int pos, const char* lemma, int senseNumber) {
    LemmaCall* call = tLemmaCall;
    if (!call->stopped && call->groupCallbacks[kFilter](call->host, pos, lemma, senseNumber) != 0) {
        call->stopped = true;
    }
    return 0;
}

// A null callback of the host's stays null, so that the walk takes the
// same course as enumVelkLemmas given the host's callbacks.
template <int kFilter>
static LemmaGroupCallback choosePassGroup(const LemmaCall& call) {
    return call.groupCallbacks[kFilter] != nullptr ? passGroup<kFilter> : nullptr;
}

extern "C" VELK_API int VELK_CALL enumVelkXLemmas(
    VelkXSynsetCallback synsetCallback, void* host, const int* distances, int posFilterOn, int pos,
    int posSlot, VelkXLemmaGroupCallback posGroupCallback, int lemmaFilterOn, const char* lemma,
    int lemmaSlot, VelkXLemmaGroupCallback lemmaGroupCallback, int senseFilterOn, int senseNumber,
    int senseSlot, VelkXLemmaGroupCallback senseGroupCallback) {
    LemmaCall call{
        host, synsetCallback, {posGroupCallback, lemmaGroupCallback, senseGroupCallback}, false};
    LemmaCall* outer = tLemmaCall;
    tLemmaCall = &call;
    enumVelkLemmas(synsetCallback != nullptr ? passSynset : nullptr, distances, posFilterOn, pos,
                   posSlot, choosePassGroup<0>(call), lemmaFilterOn, lemma, lemmaSlot,
                   choosePassGroup<1>(call), senseFilterOn, senseNumber, senseSlot,
                   choosePassGroup<2>(call));
    tLemmaCall = outer;
    return VELKX_OK;
}

// ===========================================================================
// Synset words and edges
// ===========================================================================

extern "C" {

VELK_API int VELK_CALL enumVelkXSynsetWords(VelkXSynsetWordCallback callback, void* host,
                                            int synset) {
    if (callback == nullptr || !isSynsetNumber(&gImageRoot, synset)) return VELKX_BAD_ARGUMENT;
    // The words as the module's pool holds them, in the synset's order.
    int pos = getSynsetPos(&gImageRoot, synset);
    for (int32_t word = 0; word < getSynsetWordCount(&gImageRoot, synset); ++word) {
        int lexId = getLexIdValue(getSynsetWordLexId(&gImageRoot, synset, word));
        if (callback(host, pos, findStoredWord(synset, word), lexId, word) != 0) break;
    }
    return VELKX_OK;
}

VELK_API int VELK_CALL enumVelkXSynsetChildren(VelkXChildCallback callback, void* host, int synset,
                                               const int* distances, const int* weights) {
    if (callback == nullptr || weights == nullptr || !isSynsetNumber(&gImageRoot, synset)) {
        return VELKX_BAD_ARGUMENT;
    }
    visitFollowedEdges(
        &gImageRoot, synset, distances, weights,
        [&](int target, int edge, int code) { return callback(host, target, edge, code) == 0; });
    return VELKX_OK;
}

}  // extern "C"

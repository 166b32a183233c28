/*
 * Velk: a WordNet lexical database compiled into a shared library.
 *
 * This is the one header a host compiles against. It is valid C (C89 and
 * later) and C++. The library opens no files and needs no set-up: every
 * function below may be called at any time after the library is loaded.
 *
 * Conventions shared by all functions:
 *  - Numbers are plain int (signed 32-bit). A synset is named by its index,
 *    0 to getVelkSynsetCount() - 1. A number that names no synset, and a null
 *    pointer where the function needs one, get the answer each function
 *    states below: nothing reported, an empty text, or the failure result,
 *    with the host's arrays untouched. What the library cannot check is the
 *    size of a host's array: a Distances array holds getVelkSynsetCount()
 *    entries, a RelationWeights array VELK_RELATION_COUNT, a path array
 *    maxDepth + 1 steps (getVelkSynsetCount() + 1 when maxDepth is larger).
 *  - Callbacks are called synchronously, on the calling thread, before the
 *    function returns. Their result is ignored: a callback cannot stop an
 *    enumeration.
 *  - A text pointer handed to a callback points into a buffer of the library
 *    that the next report overwrites and that is gone when the function
 *    returns; a host that keeps a text copies it.
 *  - The host owns every array it passes (Distances, RelationWeights, the
 *    PathStep array) and every callback.
 *  - Calling convention: plain C (cdecl on 32-bit Windows); the names are
 *    undecorated.
 *
 * Threads. Every function may be called from any number of threads at once;
 * the library takes no lock and shares nothing writable between threads:
 *  - each thread has its own filter memories for enumVelkLemmas, its own
 *    gloss buffer (getVelkSynsetGloss returns one address per thread) and its
 *    own search workspace;
 *  - the search workspace is kept from one search to the next on its thread
 *    and given back to the heap when the thread ends. A host that wants it
 *    back earlier calls calcVelkDistances(0, NULL, NULL) on that thread
 *    (which returns VELK_SEARCH_FAILED); the next search obtains it again;
 *  - a host array that one thread's call writes (a Distances array, a path)
 *    must not be read or written by another thread during that call.
 * What stays forbidden: a callback of enumVelkLemmas must not start another
 * enumVelkLemmas on its own thread (the two would share that thread's filter
 * memories). Any other call from a callback is allowed.
 *
 * The calls that can end the process, and nothing else does (both write a
 * message on the standard error stream and exit with a fixed status):
 *  - calcVelkDistances with a negative followed weight, when its walk cannot
 *    enlarge its stack: "Aborted at 691 with gDepth=N", status -692. A
 *    reachable cycle of negative total weight always gets there, unless a
 *    distance plus a weight leaves the int range first, which the call
 *    refuses with VELK_SEARCH_FAILED.
 *  - calcVelkSearchInfos handed a path that does not follow the graph: "Aborted
 *    at 993", status -994.
 * calcVelkDepth never ends the process.
 */
#ifndef VELK_H
#define VELK_H

#if defined(__GNUC__)
#define VELK_UNUSED __attribute__((unused))
#else
#define VELK_UNUSED
#endif

/* The header's identification string. */
static const char* const VELK_UNUSED sVelkHeaderId =
    "@(#)$Workfile: Velk.h $\n"
    "@(#)$Revision: 0.72.0 $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

#if defined(_WIN32)
#if defined(VELK_BUILDING_LIBRARY)
#define VELK_API __declspec(dllexport)
#else
#define VELK_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define VELK_API __attribute__((visibility("default")))
#else
#define VELK_API
#endif

/* Every function and callback uses the C calling convention, cdecl: on
 * 32-bit Windows a host compiled with another default (MSVC's /Gz or /Gr)
 * still calls the library, and is called back, correctly. The exports carry
 * their plain names, undecorated, in VELK.DLL's export table. Elsewhere the
 * platform's one C convention applies. */
#if defined(_WIN32)
#define VELK_CALL __cdecl
#else
#define VELK_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The interface version this header describes; getVelkVersion reports the
 * library's. A host built against this header works with any library of the
 * same major version and at least this minor version. */
#define VELK_VERSION_MAJOR 0
#define VELK_VERSION_MINOR 72

/* Results of the searches. */
#define VELK_OK 0                  /* every search: done */
#define VELK_SEARCH_FAILED 1       /* calcVelkDistances, calcVelkDepth: refused */
#define VELK_PATH_SEARCH_FAILED -1 /* calcVelkSearchInfos: refused */

/* Parts of speech, as synsets, lemma entries and callbacks report them.
 * Satellite adjectives are adjectives. */
enum PosCode { PosNoun = 0, PosVerb = 1, PosAdjective = 2, PosAdverb = 3 };

/* The relation type of an edge. The numbering is fixed: hosts index their
 * RelationWeights arrays with it. */
enum RelationCode {
    AlsoSee = 0,               /* ^  also see */
    Antonym = 1,               /* !  antonym */
    Attribute = 2,             /* =  attribute */
    Cause = 3,                 /* >  cause */
    DerivedFromAdjective = 4,  /* \  on an adverb, noun or verb: derived from adjective */
    DerivationallyRelated = 5, /* +  derivationally related form */
    DomainTopic = 6,           /* ;c domain of synset, topic */
    DomainRegion = 7,          /* ;r domain of synset, region */
    DomainUsage = 8,           /* ;u domain of synset, usage */
    Entailment = 9,            /* *  entailment */
    Hypernym = 10,             /* @  hypernym (also @i, instance of) */
    Hyponym = 11,              /* ~  hyponym (also ~i, has instance) */
    MemberHolonym = 12,        /* #m member holonym */
    MemberMeronym = 13,        /* %m member meronym */
    DomainMemberTopic = 14,    /* -c member of this domain, topic */
    DomainMemberRegion = 15,   /* -r member of this domain, region */
    DomainMemberUsage = 16,    /* -u member of this domain, usage */
    PartHolonym = 17,          /* #p part holonym */
    PartMeronym = 18,          /* %p part meronym */
    Participle = 19,           /* <  participle of verb */
    Pertainym = 20,            /* \  on an adjective: pertainym */
    SimilarTo = 21,            /* &  similar to */
    SubstanceHolonym = 22,     /* #s substance holonym */
    SubstanceMeronym = 23,     /* %s substance meronym */
    VerbGroup = 24             /* $  verb group */
};

/* Number of relation codes: the least size of a RelationWeights array. */
#define VELK_RELATION_COUNT 25

/* Size of a buffer that holds any lemma or synset word with its NUL. */
#define VELK_WORD_BUFFER_SIZE 72
/* Size of the buffer that holds any gloss with its NUL. */
#define VELK_GLOSS_BUFFER_SIZE 512

/* Per relation code, the cost of following one edge of that code; INT_MAX
 * means the code is not followed. Followed weights are at least 0, and every
 * distance plus a followed weight must stay below INT_MAX. */
typedef int RelationWeights[VELK_RELATION_COUNT];

/* Per synset (getVelkSynsetCount() entries), the least total weight of a path
 * of followed edges from the start synset; INT_MAX marks an unreachable
 * synset. Written by calcVelkDistances, read by the other searches. */
typedef int Distances[];

/* One step of a path: the synset, and the position, among that synset's
 * edges, of the edge that leads to the next step. A path of L edges takes
 * L + 1 steps; the last step's edge field is never written. */
typedef struct PathStep {
    int synset;
    int edge;
} PathStep;

/* Receives the synset of each lemma sense that passes every filter. */
typedef int(VELK_CALL* LemmaSynsetCallback)(int synset);
/* Reports the start of a new group of senses at one filter: the entry's part
 * of speech, the lemma text and the sense number (from 0). */
typedef int(VELK_CALL* LemmaGroupCallback)(int pos, const char* lemma, int senseNumber);
/* Receives each word of a synset: part of speech, text, lex id (0 to 15 in
 * WordNet's releases; the Open English WordNet 2025 edition goes up to 16). */
typedef int(VELK_CALL* SynsetWordCallback)(int pos, const char* word, int lexId);
/* Receives each reported edge: target synset, edge position, relation code. */
typedef int(VELK_CALL* SynsetChildCallback)(int target, int edge, int code);

/* Stores the library's interface version (VELK_VERSION_MAJOR and
 * VELK_VERSION_MINOR of the header it was built with, 0 and 72) through
 * each pointer that is not null; returns 0. */
VELK_API int VELK_CALL getVelkVersion(int* major, int* minor);

/* The number of synsets: the length of a Distances array. */
VELK_API int VELK_CALL getVelkSynsetCount(void);

/* The largest number of senses of one lemma entry. */
VELK_API int VELK_CALL getVelkSenseFanout(void);

/* Walks every sense of every lemma entry in index order (lemmas in
 * dictionary order, each part of speech from adverb down to noun, senses in
 * WordNet's sense order) through a chain of three filters, and calls
 * synsetCallback (may be null) with the synset of each sense that passes all
 * of them.
 *  - distances (may be null): senses whose synset has the distance INT_MAX
 *    are skipped before any filter sees them.
 *  - Each filter has four arguments: on (nonzero) or off, the value it lets
 *    through, its slot in the chain, and a group callback (may be null) that
 *    fires before the filter's test whenever the value it looks at changes
 *    among the senses that reach it. The slots are 0, 1 and 2, each used
 *    once; they decide which senses each filter sees, not which senses pass.
 *  - pos: a PosCode. lemma: a NUL-terminated text, compared ignoring the case
 *    of A-Z only, words separated by single spaces. senseNumber: from 0.
 *  - The lemma group callback receives the lemma lower-cased, and so do all
 *    later reports for the same entry.
 *  - A filter whose slot is not 0, 1 or 2 is left out, and of two filters
 *    given one slot the later in the argument list (part of speech, lemma,
 *    sense number) takes it; the filters that remain keep their order.
 *  - A lemma filter switched on with a null lemma passes nothing.
 * Returns 0.
 *
 * Worked example: the synsets of every noun sense of "dog", the lemma filter
 * first (the lookup then goes straight to the entries of "dog"), and a
 * report of the first sense of each part of speech through the
 * part-of-speech group callback:
 *
 *   static int keepSynset(int synset) { ...; return 0; }
 *   static int notePos(int pos, const char* lemma, int senseNumber) { ...; return 0; }
 *
 *   enumVelkLemmas(keepSynset, NULL,  // every sense, reachable or not
 *                  1, PosNoun, 1, notePos,  // part of speech: on, noun, slot 1
 *                  1, "dog", 0, NULL,       // lemma: on, "dog", slot 0
 *                  0, 0, 2, NULL);          // sense number: off, slot 2
 *
 * keepSynset receives the seven noun synsets of "dog" in sense order;
 * notePos fires twice, (PosVerb, "dog", 0) and (PosNoun, "dog", 0), since
 * the verb entry reaches the part-of-speech filter before it rejects it. */
VELK_API int VELK_CALL enumVelkLemmas(LemmaSynsetCallback synsetCallback, const int* distances,
                                      int posFilterOn, int pos, int posSlot,
                                      LemmaGroupCallback posGroupCallback, int lemmaFilterOn,
                                      const char* lemma, int lemmaSlot,
                                      LemmaGroupCallback lemmaGroupCallback, int senseFilterOn,
                                      int senseNumber, int senseSlot,
                                      LemmaGroupCallback senseGroupCallback);

/* Calls callback once for every word of the synset, in stored order, with the
 * synset's part of speech, the word (letter case kept, spaces between words)
 * and its lex id. A null callback or a number that names no synset reports
 * nothing. Returns 0. */
VELK_API int VELK_CALL enumVelkSynsetWords(SynsetWordCallback callback, int synset);

/* Returns the synset's gloss, its words joined by single spaces, in a buffer
 * of VELK_GLOSS_BUFFER_SIZE characters that the library owns: the host
 * neither frees nor writes it. Every call on one thread returns the same
 * address and overwrites the text of that thread's previous call, so the
 * text is valid until the thread's next call or its end. A number that names
 * no synset gives the empty text. A gloss longer than the buffer holds (23
 * synsets of the Open English WordNet 2025 edition, the longest 996 bytes)
 * is kept cut to its longest start of at most VELK_GLOSS_BUFFER_SIZE - 1
 * bytes that ends at a UTF-8 character boundary; the companion's
 * getVelkXGloss gives it whole. */
VELK_API const char* VELK_CALL getVelkSynsetGloss(int synset);

/* Calls childCallback for each edge leaving the synset, in stored order,
 * whose code has a weight other than INT_MAX in weights (VELK_RELATION_COUNT
 * entries, required). With distances (from calcVelkDistances with the same
 * weights, or null), only the edges on the shortest-path graph are reported:
 * those with distances[synset] + weight == distances[target], the sum taken
 * in wrapping 32-bit arithmetic. A null callback, null weights or a number
 * that names no synset reports nothing. Returns 0. */
VELK_API int VELK_CALL enumVelkSynsetChildren(SynsetChildCallback childCallback, int synset,
                                              const int* distances, const int* weights);

/* Writes into distances (getVelkSynsetCount() entries) the least total weight
 * of a path of followed edges from start to every synset, INT_MAX where no
 * path exists. Returns:
 *  - VELK_OK (0): done;
 *  - VELK_SEARCH_FAILED (1), distances untouched: start names no synset,
 *    weights is null, or the working memory cannot be obtained; a null
 *    distances also gives this, after handing the calling thread's search
 *    workspace back to the heap;
 *  - VELK_SEARCH_FAILED (1), distances unfinished: a distance plus a followed
 *    weight would reach INT_MAX, or with negative weights fall below
 *    INT_MIN. The entries then hold no answer; use none of them.
 * Followed weights of 0 are fine, cycles of them included. A negative
 * followed weight is outside the limits: the call then runs a slower walk,
 * which ends the process as the header's opening comment says when it
 * meets a cycle of negative total weight, or fails as above when a sum
 * leaves the int range first (every weight INT_MIN or -2^30, say); it never
 * reports success with a wrapped sum. */
VELK_API int VELK_CALL calcVelkDistances(int start, int* distances, const int* weights);

/* Writes to *depth the largest number of edges on a shortest path from start,
 * given the distances that calcVelkDistances computed for the same start and
 * weights: the edges from s to t of a followed code c with distances[s] +
 * weights[c] == distances[t] (in wrapping 32-bit arithmetic). Returns
 * VELK_OK (0), or VELK_SEARCH_FAILED (1) with *depth untouched when start
 * names no synset, a pointer is null, the working memory cannot be
 * obtained, or those edges form a cycle (possible with weight-0 codes). */
VELK_API int VELK_CALL calcVelkDepth(int start, const int* distances, const int* weights,
                                     int* depth);

/* Lists the shortest paths from start to goal, one per call, in increasing
 * order of their edge positions. The host keeps the position: path (at least
 * maxDepth + 1 steps as the header's opening comment says, step 0 holding
 * start) and *pathLength (edges, 0 on the first call). With resume 0 the
 * walk starts from the path given, and a path that already ends at goal is
 * reported again; with resume nonzero it continues after it. On return steps
 * 0 to *pathLength hold the next path, or *pathLength is -1 when there is
 * none; after -1 the next call starts over from step 0. maxDepth is the depth
 * that calcVelkDepth reported, or more: a smaller one silently leaves out the
 * paths with more than maxDepth edges, one above getVelkSynsetCount() acts as
 * that count (no shortest path has more edges), so INT_MAX asks for every
 * depth, and a negative one is refused (a start whose depth is 0 is given
 * maxDepth 0, and then lists the path of no edges when goal is start, and
 * none otherwise). Returns VELK_OK (0), or VELK_PATH_SEARCH_FAILED (-1) with
 * path and *pathLength untouched when start or goal names no synset, a
 * pointer is null, maxDepth is below *pathLength, the working memory cannot
 * be obtained, or the shortest-path edges below the goal's distance form a
 * cycle (possible with weight-0 codes). Ends the process with status -994
 * when the given path does not follow the graph: a step that names no
 * synset, an edge position outside its step's edges, or a next step that is
 * not the target of the edge the step before names. */
VELK_API int VELK_CALL calcVelkSearchInfos(int start, const int* distances, const int* weights,
                                           PathStep* path, int* pathLength, int goal, int maxDepth,
                                           int resume);

#ifdef __cplusplus
}
#endif

#endif /* VELK_H */

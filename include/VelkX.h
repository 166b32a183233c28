/*
 * VelkX: the companion library of Velk (libvelkx.so, VELKX.DLL on Windows).
 *
 * It holds the same image as libvelk and exports the ten functions of
 * Velk.h as well, so that a host links one library. On top of them it
 * answers the everyday questions of WordNet work: the release compiled in,
 * word forms (WordNet's morphology), the standard identifiers (database
 * offsets, sense keys, lexicographer files, tag counts), word-level
 * relations, verb frames, and the definition and examples of a gloss.
 * This header is valid C (C89 and later) and C++, and includes Velk.h.
 *
 * Conventions shared by every function declared here:
 *  - Every function returns one of the VELKX_ result codes below; nothing
 *    prints and nothing ends the process.
 *  - A synset is Velk's synset number, 0 to getVelkSynsetCount() - 1. A word
 *    of a synset is (synset, position from 0), in the order
 *    enumVelkSynsetWords reports them; a word of a synset is one sense. A
 *    part of speech is a PosCode (0 noun, 1 verb, 2 adjective, satellites
 *    included, 3 adverb).
 *  - Arguments are checked: a number out of range, an unknown part of
 *    speech or a null pointer where one is needed gives VELKX_BAD_ARGUMENT
 *    and writes nothing.
 *  - Texts go into buffers the host owns, given with their size in bytes.
 *    When a text with its NUL does not fit, the call writes nothing to the
 *    buffer, returns VELKX_BUFFER_TOO_SMALL and stores the size needed
 *    (NUL included) through needed; needed (may be null) receives that size
 *    on success too. buffer may be null when size is 0.
 *  - Callbacks are called synchronously, on the calling thread, before the
 *    function returns, with the host pointer given to the function. A text
 *    handed to a callback is valid only during that call. A callback
 *    returns 0 to go on, anything else to stop the enumeration; the
 *    function then still returns VELKX_OK.
 *  - No function keeps state between calls: all of them may run at the same
 *    time on any number of threads, and a callback may call any of them.
 *  - Texts are those of WordNet's files with underscores as spaces; lookups
 *    ignore the case of A-Z only.
 *  - Every function and callback uses the C calling convention, cdecl
 *    (VELK_CALL), as Velk.h states for its own.
 */
#ifndef VELKX_H
#define VELKX_H

#include <stddef.h>

#include "Velk.h"

/* The header's identification string. */
static const char* const VELK_UNUSED sVelkXHeaderId =
    "@(#)$Workfile: VelkX.h $\n"
    "@(#)$Revision: 0.72.0 $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes of every function of this header. */
#define VELKX_OK 0                /* done */
#define VELKX_NOT_FOUND 1         /* a well-formed question without an answer */
#define VELKX_BAD_ARGUMENT -1     /* a number out of range, a null pointer, a bad part of speech */
#define VELKX_BUFFER_TOO_SMALL -2 /* the text did not fit; *needed holds the size */
#define VELKX_NO_MEMORY -3        /* working memory could not be obtained */

/* Size of a buffer that holds any sense key, lexicographer file name,
 * definition part or frame text of the compiled image with its NUL. */
#define VELKX_TEXT_BUFFER_SIZE VELK_GLOSS_BUFFER_SIZE

/* ======================================================================
 * Release and counts
 * ====================================================================== */

/* The release the image was made from, as its files' licence lines name it
 * ("WordNet 3.0"), or "" when they name none. VELKX_OK,
 * VELKX_BUFFER_TOO_SMALL, VELKX_BAD_ARGUMENT (buffer null with size > 0). */
VELK_API int VELK_CALL getVelkXRelease(char* buffer, size_t size, size_t* needed);

/* What getVelkXCount counts. */
enum VelkXCountKind {
    VelkXSynsets = 0,      /* synsets */
    VelkXWords = 1,        /* words of synsets: senses */
    VelkXLemmas = 2,       /* lemma entries (a lemma in one part of speech) */
    VelkXEdges = 3,        /* edges */
    VelkXLexicalEdges = 4, /* edges between two words */
    VelkXFrames = 5,       /* generic verb frames: numbers 1 to this */
    VelkXLexFiles = 6,     /* lexicographer files: numbers 0 to this - 1 */
    VelkXExceptions = 7    /* inflected forms of the four exception lists */
};
#define VELKX_COUNT_KINDS 8

/* Stores the count of a VelkXCountKind through count. VELKX_OK,
 * VELKX_BAD_ARGUMENT (unknown kind, count null). */
VELK_API int VELK_CALL getVelkXCount(int kind, int* count);

/* ======================================================================
 * Word forms
 * ====================================================================== */

/* Receives a base form: its part of speech and its text as the index of
 * that part of speech spells it (lower case, spaces between words). */
typedef int(VELK_CALL* VelkXFormCallback)(void* host, int pos, const char* form);

/* Reports the base forms of word in pos that are lemmas of that part of
 * speech, each once, as WordNet's morphology finds them:
 *  1. when the word is an inflected form of the part of speech's exception
 *     list, the word itself and the list's base forms, and nothing else;
 *  2. otherwise the word and the forms that one detachment rule of the part
 *     of speech makes of it (nouns: -s, -ses, -ves, -xes, -zes, -ches,
 *     -shes, -men, -ies; verbs: -s, -ies, -es, -ed, -ing; adjectives: -er,
 *     -est; adverbs: none);
 *  3. when none of those is a lemma, the rules applied again to the forms
 *     made, round by round, until one round gives a lemma or no form;
 *  4. when that finds nothing for a collocation (words joined by spaces),
 *     the first base form of each word (or the word itself) joined again,
 *     when that is a lemma.
 * Steps 1 to 3 give what NLTK's reader's morphy gives; step 4 is WordNet's
 * own morphology. A round keeps at most 128 forms: VELKX_NO_MEMORY beyond.
 * pos is a PosCode. VELKX_OK (one form or more), VELKX_NOT_FOUND (none),
 * VELKX_NO_MEMORY,
 * VELKX_BAD_ARGUMENT (callback or word null, pos unknown). */
VELK_API int VELK_CALL enumVelkXBaseForms(VelkXFormCallback callback, void* host, const char* word,
                                          int pos);

/* Receives one sense the lookup found: the part of speech, the base form,
 * the sense number (from 0) and its synset. */
typedef int(VELK_CALL* VelkXSenseCallback)(void* host, int pos, const char* form, int senseNumber,
                                           int synset);

/* The lookup a user means by "dogs", "ran", "geese" or "better": for pos,
 * or for every part of speech from noun to adverb when pos is -1, the
 * senses of each base form enumVelkXBaseForms reports, in sense order.
 * VELKX_OK (one sense or more), VELKX_NOT_FOUND, VELKX_BAD_ARGUMENT
 * (callback or word null, pos neither -1 nor a PosCode). */
VELK_API int VELK_CALL enumVelkXSenses(VelkXSenseCallback callback, void* host, const char* word,
                                       int pos);

/* ======================================================================
 * Identifiers
 * ====================================================================== */

/* The byte offset of the synset's line in its data file (data.noun, ...).
 * VELKX_OK, VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL getVelkXSynsetOffset(int synset, int* offset);

/* The synset whose line starts at offset in the data file of pos.
 * VELKX_OK, VELKX_NOT_FOUND (no line starts there), VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL getVelkXSynsetAtOffset(int pos, int offset, int* synset);

/* The lexicographer file number of the synset (0 to the VelkXLexFiles
 * count - 1). VELKX_OK, VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL getVelkXLexFileNumber(int synset, int* number);

/* The name of a lexicographer file ("noun.animal"), by number.
 * VELKX_OK, VELKX_BUFFER_TOO_SMALL, VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL getVelkXLexFileName(int number, char* buffer, size_t size, size_t* needed);

/* Stores 1 through isSatellite when the synset is an adjective satellite
 * (synset type "s"), 0 otherwise. VELKX_OK, VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL getVelkXSatellite(int synset, int* isSatellite);

/* The syntactic marker of an adjective word. */
enum VelkXAdjectiveMarker {
    VelkXNoMarker = 0,    /* none (every noun, verb and adverb word) */
    VelkXPredicate = 1,   /* (p)  predicate position */
    VelkXAttributive = 2, /* (a)  prenominal (attributive) position */
    VelkXPostnominal = 3  /* (ip) immediately postnominal position */
};

/* The VelkXAdjectiveMarker of a word of a synset. VELKX_OK,
 * VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL getVelkXAdjectiveMarker(int synset, int word, int* marker);

/* The sense number (from 0) of a word of a synset among the senses of its
 * lemma: the synset's place in the index line of the word's lemma.
 * VELKX_OK, VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL getVelkXSenseNumber(int synset, int word, int* senseNumber);

/* The sense key of a word of a synset, "lemma%ss_type:lex_filenum:lex_id:
 * head_word:head_id", e.g. "dog%1:05:00::"; head_word and head_id only for
 * satellites (the first word of the head synset the satellite is similar
 * to, and its lex id). VELKX_OK, VELKX_BUFFER_TOO_SMALL,
 * VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL getVelkXSenseKey(int synset, int word, char* buffer, size_t size,
                                        size_t* needed);

/* The synset and word a sense key names (letter case of A-Z ignored).
 * VELKX_OK, VELKX_NOT_FOUND (a key of no sense, or not a sense key),
 * VELKX_BAD_ARGUMENT (a null pointer). */
VELK_API int VELK_CALL getVelkXSenseOfKey(const char* key, int* synset, int* word);

/* The number of times the sense was tagged in WordNet's semantic
 * concordances (cntlist.rev, or index.sense where a release has it; 0 where
 * neither lists it). VELKX_OK, VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL getVelkXTagCount(int synset, int word, int* count);

/* ======================================================================
 * Word-level relations
 * ====================================================================== */

/* Receives an edge: its position among the synset's edges (as
 * enumVelkSynsetChildren reports it), its RelationCode, its target synset,
 * the source and target words (positions in their synsets; both -1 when the
 * edge joins the whole synsets), and 1 when a Hypernym or Hyponym edge is an
 * instance one (@i, ~i), 0 otherwise. */
typedef int(VELK_CALL* VelkXEdgeCallback)(void* host, int edge, int code, int target,
                                          int sourceWord, int targetWord, int isInstance);

/* Every edge leaving the synset, in stored order. VELKX_OK,
 * VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL enumVelkXSynsetEdges(VelkXEdgeCallback callback, void* host, int synset);

/* The edges leaving one word of a synset: those whose source is that word
 * (antonyms, pertainyms, derivations, ...), in stored order; edges between
 * whole synsets are not reported. VELKX_OK, VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL enumVelkXWordEdges(VelkXEdgeCallback callback, void* host, int synset,
                                          int word);

/* ======================================================================
 * Verb frames
 * ====================================================================== */

/* Receives a verb frame: its number (1 to the VelkXFrames count) and the
 * word it applies to (-1: every word of the synset). */
typedef int(VELK_CALL* VelkXFrameCallback)(void* host, int frame, int word);

/* The frames of a synset as its data line lists them; none for a synset
 * that is not a verb. VELKX_OK, VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL enumVelkXSynsetFrames(VelkXFrameCallback callback, void* host, int synset);

/* The frames that apply to one word of a synset: those of every word, then
 * the word's own, in the data line's order (word is always the given one).
 * VELKX_OK, VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL enumVelkXWordFrames(VelkXFrameCallback callback, void* host, int synset,
                                           int word);

/* The text of a generic frame, by number: "Somebody ----s something".
 * VELKX_OK, VELKX_BUFFER_TOO_SMALL, VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL getVelkXFrameText(int frame, char* buffer, size_t size, size_t* needed);

/* ======================================================================
 * Definition and examples
 * ====================================================================== */

/* The definition part of the synset's gloss: the text before the first
 * quoted example, without the "; " that separates them. VELKX_OK,
 * VELKX_BUFFER_TOO_SMALL, VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL getVelkXDefinition(int synset, char* buffer, size_t size, size_t* needed);

/* Receives one example of a gloss: its number from 0 and its text without
 * the quotes. */
typedef int(VELK_CALL* VelkXExampleCallback)(void* host, int number, const char* example);

/* The quoted examples of the synset's gloss, in order. VELKX_OK,
 * VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL enumVelkXExamples(VelkXExampleCallback callback, void* host, int synset);

#ifdef __cplusplus
}
#endif

#endif /* VELKX_H */

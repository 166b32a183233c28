/*
 * VelkX: the companion library of Velk (libvelkx.so, VELKX.DLL on Windows).
 *
 * It holds the same image as libvelk and exports the ten functions of
 * Velk.h as well, so that a host links one library. On top of them it
 * answers the everyday questions of WordNet work: the release compiled in,
 * word forms (WordNet's morphology), the standard identifiers (database
 * offsets, sense keys, lexicographer files, tag counts), word-level
 * relations, verb frames, the definition and examples of a gloss, and the
 * taxonomy and similarity measures of NLTK. This header is valid C (C89
 * and later) and C++, and includes Velk.h.
 *
 * Conventions shared by every function declared here:
 *  - Every function returns one of the VELKX_ result codes below (but
 *    getVelkXResultText, which returns a code's text); nothing prints and
 *    nothing ends the process.
 *  - A synset is Velk's synset number, 0 to getVelkSynsetCount() - 1. A word
 *    of a synset is (synset, position from 0), in the order
 *    enumVelkSynsetWords reports them; a word of a synset is one sense. A
 *    part of speech is a PosCode (0 noun, 1 verb, 2 adjective, satellites
 *    included, 3 adverb).
 *  - Arguments are checked: a number out of range, an unknown part of
 *    speech or a null pointer where one is needed gives VELKX_BAD_ARGUMENT
 *    and writes nothing at all, through no pointer (needed included), and
 *    reports nothing through a callback.
 *  - Texts go into buffers the host owns, given with their size in bytes.
 *    When a text with its NUL does not fit, the call writes nothing to the
 *    buffer, returns VELKX_BUFFER_TOO_SMALL and stores the size needed
 *    (NUL included) through needed; needed (may be null) receives that size
 *    on success too. buffer may be null when size is 0 (a null buffer with
 *    another size is refused as above).
 *  - An image made from a damaged dictionary past the generator's checks
 *    (a word number past its synset's words, say) gets no read outside its
 *    arrays: a call that meets such a number returns VELKX_BAD_IMAGE and
 *    reports nothing.
 *  - Callbacks are called synchronously, on the calling thread, before the
 *    function returns, with the host pointer given to the function. A text
 *    handed to a callback is valid only during that call. A callback
 *    returns 0 to go on, anything else to stop the enumeration; the
 *    function then still returns VELKX_OK.
 *  - No call changes what another answers: all of them may run at the same
 *    time on any number of threads, and a callback may call any of them.
 *    The one value kept between calls is each thread's own: the depth of a
 *    part of speech's taxonomy, found by the first calcVelkXLchSimilarity
 *    or getVelkXTaxonomyDepth for it on that thread.
 *  - Texts are those of WordNet's files with underscores as spaces; lookups
 *    ignore the case of A-Z only (but a lemma in one of the languages of
 *    the Open Multilingual Wordnet, whose case is Unicode's).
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

/* Result codes of every function of this header. None has the value of one
 * of Velk.h's results but VELKX_OK, which is VELK_OK: a host that keeps
 * both kinds in one variable can tell them apart, and getVelkXResultText
 * names either kind. Answers are positive, refusals negative. */
#define VELKX_OK 0               /* done */
#define VELKX_NOT_FOUND 101      /* a well-formed question without an answer */
#define VELKX_NOT_IN_RELEASE 102 /* the compiled release holds no such data */
#define VELKX_BAD_ARGUMENT -101  /* a number out of range, a null pointer, a bad part of speech */
#define VELKX_BUFFER_TOO_SMALL -102 /* the text did not fit; *needed holds the size */
#define VELKX_NO_MEMORY -103        /* working memory could not be obtained */
#define VELKX_BAD_IMAGE -104        /* the image holds a number past its arrays: made unchecked */

/* The text of a result code, Velk.h's or this header's ("a well-formed
 * question without an answer" for VELKX_NOT_FOUND), as LMDB's mdb_strerror
 * gives one: a constant text of the library's, never null, valid as long
 * as the library is loaded, which the host neither frees nor writes; for a
 * number that is no result code, "unknown result code". VELK_OK and
 * VELKX_OK share the one text "done". The one function of this header that
 * returns no result code; it may be called at any time on any thread.
 *
 *     int result = getVelkXSenseKey(synset, word, key, sizeof key, NULL);
 *     if (result != VELKX_OK) fprintf(stderr, "%s\n", getVelkXResultText(result));
 */
VELK_API const char* VELK_CALL getVelkXResultText(int code);

/* Size of a buffer that holds any sense key, lexicographer file name,
 * synset id or frame text of the compiled image with its NUL, and any
 * definition or gloss of WordNet's releases; the Open English WordNet's
 * longest are longer (getVelkXGloss: 996 bytes in the 2025 edition), so a
 * host asks again with the size needed. */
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
 * Parts of speech
 * ====================================================================== */

/* The names getVelkXPosName gives. */
enum VelkXPosNameKind {
    VelkXPosWord = 0,  /* "noun", "verb", "adjective", "adverb" */
    VelkXPosLetter = 1 /* "n", "v", "a", "r": NLTK's letters, WordNet's ss_type */
};
/* Size of a buffer that holds any part-of-speech name with its NUL. */
#define VELKX_POS_NAME_SIZE 10

/* The name of a PosCode, of a VelkXPosNameKind, into the host's buffer
 * (satellites are PosAdjective: "adjective", "a"). VELKX_OK,
 * VELKX_BUFFER_TOO_SMALL, VELKX_BAD_ARGUMENT (pos no PosCode, kind unknown,
 * buffer null with size > 0). */
VELK_API int VELK_CALL getVelkXPosName(int pos, int kind, char* buffer, size_t size,
                                       size_t* needed);

/* The PosCode a name gives, in any case of A-Z: the names of
 * getVelkXPosName, wn's short ones ("adj", "adv") and the satellite's
 * letter "s" (PosAdjective). VELKX_OK, VELKX_NOT_FOUND (no such name, pos
 * untouched), VELKX_BAD_ARGUMENT (name or pos null). */
VELK_API int VELK_CALL parseVelkXPosName(const char* name, int* pos);

/* ======================================================================
 * The enumerations of Velk.h with a host pointer
 * ====================================================================== */

/* enumVelkLemmas, enumVelkSynsetWords and enumVelkSynsetChildren as this
 * header's calls are: each callback receives the host pointer first and
 * then what Velk.h's callback receives (a word its position last), and a
 * callback returning nonzero stops the enumeration, so that a host needs no
 * global or thread-local variable to collect what they report. */

/* Receives the start of a group of senses at one filter: the host pointer,
 * then the part of speech, lemma text and sense number as
 * LemmaGroupCallback receives them. */
typedef int(VELK_CALL* VelkXLemmaGroupCallback)(void* host, int pos, const char* lemma,
                                                int senseNumber);

/* Receives one synset: here a lemma sense's, in the taxonomy's calls a
 * hypernym (or VELKX_SIMULATED_ROOT). */
typedef int(VELK_CALL* VelkXSynsetCallback)(void* host, int synset);

/* enumVelkLemmas with the host pointer: the same walk, the same filters and
 * slots, the same reports in the same order; synsetCallback and the group
 * callbacks each may be null. After a callback returns nonzero, nothing
 * more is reported. As for enumVelkLemmas, a callback must not start
 * another enumVelkLemmas or enumVelkXLemmas on its own thread; any other
 * call is allowed. Every argument is taken as enumVelkLemmas takes it:
 * VELKX_OK. A host that wants a lemma's senses with their words asks
 * enumVelkXLookupSenses. */
VELK_API int VELK_CALL enumVelkXLemmas(VelkXSynsetCallback synsetCallback, void* host,
                                       const int* distances, int posFilterOn, int pos, int posSlot,
                                       VelkXLemmaGroupCallback posGroupCallback, int lemmaFilterOn,
                                       const char* lemma, int lemmaSlot,
                                       VelkXLemmaGroupCallback lemmaGroupCallback,
                                       int senseFilterOn, int senseNumber, int senseSlot,
                                       VelkXLemmaGroupCallback senseGroupCallback);

/* Receives a word of a synset: the host pointer, the synset's part of
 * speech, the word's text (letter case kept, spaces between words), its
 * lex id (0 to 15) and its position in the synset (from 0). */
typedef int(VELK_CALL* VelkXSynsetWordCallback)(void* host, int pos, const char* word, int lexId,
                                                int position);

/* enumVelkSynsetWords with the host pointer and each word's position.
 * VELKX_OK, VELKX_BAD_ARGUMENT (callback null, synset out of range). */
VELK_API int VELK_CALL enumVelkXSynsetWords(VelkXSynsetWordCallback callback, void* host,
                                            int synset);

/* Receives an edge as SynsetChildCallback does: the host pointer, the
 * target synset, the edge's position among the synset's edges, its
 * RelationCode. */
typedef int(VELK_CALL* VelkXChildCallback)(void* host, int target, int edge, int code);

/* enumVelkSynsetChildren with the host pointer: the edges whose code
 * weights follows, only those of the shortest-path graph when distances is
 * not null, under the same rules. VELKX_OK, VELKX_BAD_ARGUMENT (callback or
 * weights null, synset out of range). */
VELK_API int VELK_CALL enumVelkXSynsetChildren(VelkXChildCallback callback, void* host, int synset,
                                               const int* distances, const int* weights);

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
 * Steps 1 to 3 give what NLTK's reader's morphy gives, but for a form that
 * an exception list has on two lines ("offer off" and "offer offer" in
 * WordNet 3.0's adj.exc): both lines' bases count here, where NLTK keeps
 * the last line's (VelkXLastLineStep below asks for NLTK's reading); step
 * 4 is WordNet's own morphology. A round keeps
 * at most 128 forms: VELKX_NO_MEMORY beyond. pos is a PosCode. VELKX_OK
 * (one form or more), VELKX_NOT_FOUND (none), VELKX_NO_MEMORY,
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

/* The steps of the description above, as bits of getVelkXLookupSynsets's
 * steps argument. */
enum VelkXLookupStep {
    VelkXExceptionStep = 1,   /* step 1: the exception list */
    VelkXRuleStep = 2,        /* steps 2 and 3: the detachment rules */
    VelkXCollocationStep = 4, /* step 4: a collocation word by word */
    /* With VelkXExceptionStep: a form the list has on more than one line
     * takes the bases of its last line alone, as NLTK's reader keeps the
     * lists (in the Open English WordNet's editions, whose forms are not
     * lines of a list, nothing changes). */
    VelkXLastLineStep = 8
};
/* Every step of WordNet's morphology: the lookup of enumVelkXSenses. */
#define VELKX_ALL_LOOKUP_STEPS 7
/* The lookup of NLTK's reader's synsets() and morphy(): VelkXExceptionStep
 * | VelkXRuleStep | VelkXLastLineStep. */
#define VELKX_NLTK_LOOKUP_STEPS 11

/* The synsets of the lookup into an array the host owns, in the order
 * enumVelkXSenses reports them, with the steps that steps names (bits of
 * VelkXLookupStep): the word itself is always a candidate, and with no step
 * the one (steps 0: the senses of word as a lemma of pos). NLTK's reader's
 * synsets(word, pos) is VELKX_NLTK_LOOKUP_STEPS; with check_exceptions
 * false, VelkXRuleStep alone. The number found goes through count. When it is more
 * than size: VELKX_BUFFER_TOO_SMALL, the array holding the first size
 * synsets; call again with an array of count. synsets may be null when size
 * is 0. One call in place of one callback per sense:
 *
 *     int found[64];
 *     size_t count = 0;
 *     getVelkXLookupSynsets("dogs", -1, VELKX_ALL_LOOKUP_STEPS, found, 64, &count);
 *
 * VELKX_OK (one synset or more), VELKX_NOT_FOUND, VELKX_BUFFER_TOO_SMALL,
 * VELKX_NO_MEMORY (a round of rules outgrew its memory, as above),
 * VELKX_BAD_ARGUMENT (word or count null, synsets null with size > 0, pos
 * neither -1 nor a PosCode, steps with a bit of no VelkXLookupStep). */
VELK_API int VELK_CALL getVelkXLookupSynsets(const char* word, int pos, int steps, int* synsets,
                                             size_t size, size_t* count);

/* The base forms of getVelkXLookupSynsets's lookup, steps as there, in one
 * text into the host's buffer: each form, in the order enumVelkXBaseForms
 * reports them (part of speech after part of speech, noun to adverb, when
 * pos is -1), as its PosCode's digit ('0' to '3'), its text as the index
 * spells it and a NUL. NLTK's morphy(word) is the first form of
 * VELKX_NLTK_LOOKUP_STEPS, and its lemmatizer the first of the shortest in
 * a part of speech; one call in place of a callback per form or sense:
 *
 *     char forms[512];
 *     size_t needed = 0;
 *     getVelkXLookupForms("saw", -1, VELKX_NLTK_LOOKUP_STEPS, forms, sizeof forms, &needed);
 *     // "0saw", "1saw", "1see": needed - 1 bytes of text, NULs between
 *
 * needed counts every byte, the last NUL included. VELKX_OK (one form or
 * more), VELKX_NOT_FOUND, VELKX_BUFFER_TOO_SMALL, VELKX_NO_MEMORY (as
 * above), VELKX_BAD_ARGUMENT (word null, buffer null with size > 0, pos
 * neither -1 nor a PosCode, steps with a bit of no VelkXLookupStep). */
VELK_API int VELK_CALL getVelkXLookupForms(const char* word, int pos, int steps, char* buffer,
                                           size_t size, size_t* needed);

/* Receives one sense of the lookup as VelkXSenseCallback does, and the
 * position in the synset (from 0) of the word the sense is: the word of
 * getVelkXSenseKey, getVelkXTagCount and the other calls on a word of a
 * synset (the first word of the synset whose text is form but for the case
 * of A-Z). */
typedef int(VELK_CALL* VelkXLookupSenseCallback)(void* host, int pos, const char* form,
                                                 int senseNumber, int synset, int word);

/* The senses of getVelkXLookupSynsets's lookup, with the steps that steps
 * names (VELKX_ALL_LOOKUP_STEPS: those of enumVelkXSenses, in its order; 0:
 * the word's own senses as a lemma), each with its word: a host lists a
 * word's senses with their keys and counts in one call. VELKX_OK (one sense
 * or more), VELKX_NOT_FOUND, VELKX_NO_MEMORY (as above), VELKX_BAD_ARGUMENT
 * (callback or word null, pos neither -1 nor a PosCode, steps with a bit of
 * no VelkXLookupStep). */
VELK_API int VELK_CALL enumVelkXLookupSenses(VelkXLookupSenseCallback callback, void* host,
                                             const char* word, int pos, int steps);

/* Reports the base forms that the exception list of pos gives the
 * inflected form word (step 1 above), each once, in the list's order, those
 * that are lemmas of pos only; the lines of a form listed twice count as
 * one line. A host that applies the detachment rules its own way (NLTK's
 * reader, which leaves step 4 out) asks this first. VELKX_OK (the form is
 * listed, even when none of its bases is a lemma), VELKX_NOT_FOUND (not
 * listed), VELKX_BAD_ARGUMENT (callback or word null, pos unknown). */
VELK_API int VELK_CALL enumVelkXExceptionBases(VelkXFormCallback callback, void* host,
                                               const char* word, int pos);

/* NLTK's WordNetLemmatizer in one call: the first of the shortest base
 * forms that steps 1 to 3 above find for word in pos (of the forms
 * enumVelkXBaseForms reports for a word without spaces), its text as the
 * index spells it, into the host's buffer as every text (a buffer of
 * VELK_WORD_BUFFER_SIZE bytes always fits). NLTK answers the word itself
 * when there is none: VELKX_NOT_FOUND here, the buffer untouched. One call
 * in place of a callback per form:
 *
 *     char lemma[VELK_WORD_BUFFER_SIZE];
 *     getVelkXShortestBaseForm("geese", PosNoun, lemma, sizeof lemma, NULL);
 *
 * pos is a PosCode. VELKX_OK, VELKX_NOT_FOUND, VELKX_BUFFER_TOO_SMALL,
 * VELKX_NO_MEMORY (a round of rules outgrew its memory, as above),
 * VELKX_BAD_ARGUMENT (word null, pos unknown, buffer null with size > 0). */
VELK_API int VELK_CALL getVelkXShortestBaseForm(const char* word, int pos, char* buffer,
                                                size_t size, size_t* needed);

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
 * neither lists it). VELKX_OK, VELKX_NOT_IN_RELEASE (the release counts no
 * tags: the Open English WordNet's editions; 0 is written, as for a sense
 * no list names), VELKX_BAD_ARGUMENT (nothing written, as for every call). */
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
 * quoted example, without the "; " that separates them. In a release read
 * from the Open English WordNet's YAML, the synset's definitions as the
 * edition gives them, whole, joined by "; " (four synsets of the 2025
 * edition have two). VELKX_OK, VELKX_BUFFER_TOO_SMALL, VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL getVelkXDefinition(int synset, char* buffer, size_t size, size_t* needed);

/* Receives one example of a gloss: its number from 0 and its text without
 * the quotes. */
typedef int(VELK_CALL* VelkXExampleCallback)(void* host, int number, const char* example);

/* The quoted examples of the synset's gloss, in order; in a release read
 * from the Open English WordNet's YAML, the edition's examples as it gives
 * them, quotes inside them kept. VELKX_OK, VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL enumVelkXExamples(VelkXExampleCallback callback, void* host, int synset);

/* The whole gloss of the synset, as getVelkSynsetGloss gives it but never
 * cut: in the Open English WordNet's releases the definitions, then the
 * examples in quotes, separated by "; ", as WordNet's data files write a
 * gloss. VELKX_OK, VELKX_BUFFER_TOO_SMALL (a gloss may be longer than
 * VELKX_TEXT_BUFFER_SIZE: ask again with *needed), VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL getVelkXGloss(int synset, char* buffer, size_t size, size_t* needed);

/* ======================================================================
 * A synset in one call
 * ====================================================================== */

/* The parts getVelkXSynsetRecord writes after its fixed fields, as bits of
 * its parts argument. */
enum VelkXRecordPart {
    VelkXRecordWords = 1,     /* each word's lex id, and its text */
    VelkXRecordEdges = 2,     /* each edge, VELKX_RECORD_EDGE_FIELDS numbers */
    VelkXRecordDefinition = 4 /* the definition's text, after the words' */
};
/* Every part. */
#define VELKX_ALL_RECORD_PARTS 7

/* The fixed fields a record's numbers begin with, by place. */
enum VelkXRecordField {
    VelkXRecordPos = 0,         /* the synset's PosCode */
    VelkXRecordSatellite = 1,   /* 1 for an adjective satellite, as getVelkXSatellite */
    VelkXRecordOffset = 2,      /* getVelkXSynsetOffset */
    VelkXRecordLexFile = 3,     /* getVelkXLexFileNumber */
    VelkXRecordSenseNumber = 4, /* getVelkXSenseNumber of the first word */
    VelkXRecordWordCount = 5,   /* the synset's words */
    VelkXRecordEdgeCount = 6    /* the edges leaving it */
};
#define VELKX_RECORD_FIELDS 7
/* The numbers of one edge: its RelationCode, target synset, source word,
 * target word and instance flag, as VelkXEdgeCallback receives them. */
#define VELKX_RECORD_EDGE_FIELDS 5

/* What a host keeps of a synset, in one call in place of one per answer
 * (and of a callback per word and per edge), into two buffers the host
 * owns:
 *  - numbers, an array of numberCount ints: the VELKX_RECORD_FIELDS fixed
 *    fields (VelkXRecordField), then with VelkXRecordWords the lex id of
 *    each word (0 to 15), then with VelkXRecordEdges each edge in stored
 *    order (its position among the synset's edges is its place there) as
 *    VELKX_RECORD_EDGE_FIELDS numbers: RelationCode, target synset, source
 *    word and target word (both -1 for an edge between whole synsets), 1
 *    for an instance Hypernym or Hyponym edge, else 0;
 *  - text, textSize bytes: with VelkXRecordWords each word's text as
 *    enumVelkSynsetWords reports it, each with its NUL, in the synset's
 *    order; then with VelkXRecordDefinition the text of getVelkXDefinition
 *    with its NUL.
 * The fixed fields are written whatever parts asks. The numbers needed go
 * through numbersNeeded and the bytes through textNeeded (either may be
 * null), on success too. When either does not fit, nothing is written to
 * either buffer: VELKX_BUFFER_TOO_SMALL, with both sizes stored. numbers may
 * be null when numberCount is 0, text when textSize is 0.
 *
 *     int numbers[1024];
 *     char text[VELKX_TEXT_BUFFER_SIZE * 4];
 *     size_t count = 0, bytes = 0;
 *     int result = getVelkXSynsetRecord(synset, VELKX_ALL_RECORD_PARTS, numbers, 1024,
 *                                       &count, text, sizeof text, &bytes);
 *     // numbers[VelkXRecordWordCount] lex ids from numbers + VELKX_RECORD_FIELDS,
 *     // then numbers[VelkXRecordEdgeCount] edges.
 *
 * VELKX_OK, VELKX_BUFFER_TOO_SMALL, VELKX_BAD_IMAGE (with VelkXRecordEdges:
 * an edge naming a word its synsets lack, as enumVelkXSynsetEdges; nothing
 * written), VELKX_BAD_ARGUMENT (synset out of range, parts with a bit of no
 * VelkXRecordPart, numbers or text null with a size above 0). */
VELK_API int VELK_CALL getVelkXSynsetRecord(int synset, int parts, int* numbers, size_t numberCount,
                                            size_t* numbersNeeded, char* text, size_t textSize,
                                            size_t* textNeeded);

/* ======================================================================
 * The Open English WordNet's own data
 *
 * Its YAML edition holds what WordNet's files do not: a synset's ILI and
 * Wikidata ids and source, where an example comes from, the pronunciations
 * of an entry, the example sentences of a sense's verb frames and the
 * morphosemantic kind of a derivation. In a release compiled from WordNet's
 * own files these functions return VELKX_NOT_IN_RELEASE and write nothing
 * (the synset ids excepted, which every release has, and the frame
 * sentences, which WordNet's sents.vrb gives). docs/other-releases.md
 * gives how the edition maps onto the image.
 * ====================================================================== */

/* The synset's id as the edition and NLTK's readers write it: the 8-digit
 * offset (getVelkXSynsetOffset), '-', and its type letter n, v, a, s
 * (satellite) or r: "02086723-n". In every release. VELKX_OK,
 * VELKX_BUFFER_TOO_SMALL, VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL getVelkXSynsetId(int synset, char* buffer, size_t size, size_t* needed);

/* The synset of an id as getVelkXSynsetId writes it (the letter s and a
 * both name an adjective, a satellite or not). VELKX_OK, VELKX_NOT_FOUND (no
 * such synset, or not an id), VELKX_BAD_ARGUMENT (a null pointer). */
VELK_API int VELK_CALL getVelkXSynsetOfId(const char* id, int* synset);

/* The synset's Interlingual Index id ("i42247"). VELKX_OK, VELKX_NOT_FOUND
 * (the synset has none), VELKX_NOT_IN_RELEASE, VELKX_BUFFER_TOO_SMALL,
 * VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL getVelkXIliId(int synset, char* buffer, size_t size, size_t* needed);

/* Receives one text of a list: its number from 0 and the text, which is the
 * library's and stays valid while the library is loaded. */
typedef int(VELK_CALL* VelkXTextCallback)(void* host, int number, const char* text);

/* The synset's Wikidata ids ("Q187668"), in the edition's order; none for
 * most synsets. VELKX_OK, VELKX_NOT_IN_RELEASE, VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL enumVelkXWikidataIds(VelkXTextCallback callback, void* host, int synset);

/* The source the edition names for the synset ("Colloquial WordNet").
 * VELKX_OK, VELKX_NOT_FOUND (it names none), VELKX_NOT_IN_RELEASE,
 * VELKX_BUFFER_TOO_SMALL, VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL getVelkXSynsetSource(int synset, char* buffer, size_t size, size_t* needed);

/* The source of the synset's example number (from 0, as enumVelkXExamples
 * numbers them): "John Galsworthy", or "" when the edition names none.
 * VELKX_OK, VELKX_NOT_FOUND (no such example), VELKX_NOT_IN_RELEASE,
 * VELKX_BUFFER_TOO_SMALL, VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL getVelkXExampleSource(int synset, int number, char* buffer, size_t size,
                                             size_t* needed);

/* Receives one pronunciation: its number from 0, the text (IPA, UTF-8) and
 * its variety ("GB", "US", ...; "" when the edition names none); both
 * texts are the library's and stay valid while it is loaded. */
typedef int(VELK_CALL* VelkXPronunciationCallback)(void* host, int number, const char* value,
                                                   const char* variety);

/* The pronunciations of a word of a synset: those of the edition's entry
 * the sense belongs to (a homograph's entry has its own), in its order.
 * VELKX_OK (none reported when the entry gives none), VELKX_NOT_IN_RELEASE,
 * VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL enumVelkXPronunciations(VelkXPronunciationCallback callback, void* host,
                                               int synset, int word);

/* The example sentences the edition gives for the verb frames of a word of
 * a synset (its `sent` list: "The good news will abash her"), in order. A
 * WordNet release has them too when its files hold sents.vrb and
 * sentidx.vrb, the word at the verb's place: "The horses run across the
 * field" (WordNet 3.0). VELKX_OK (none reported for a word without any),
 * VELKX_NOT_IN_RELEASE (a release with no sentences), VELKX_BAD_ARGUMENT. */
VELK_API int VELK_CALL enumVelkXFrameSentences(VelkXTextCallback callback, void* host, int synset,
                                               int word);

/* Receives a morphosemantic kind of a derivation edge: its name as the
 * edition writes it ("agent", "body_part", "by_means_of", "destination",
 * "event", "instrument", "location", "material", "property", "result",
 * "state", "undergoer", "uses", "vehicle"; the library's text, valid while
 * it is loaded), and reversed 0 when the edition writes it from the edge's
 * source word to its target word, 1 when from the target word to the source
 * word: the edition gives abdicate the agent abdicator, so the edge from
 * abdicate to abdicator reports "agent" 0 and the one back "agent" 1. */
typedef int(VELK_CALL* VelkXKindCallback)(void* host, const char* kind, int reversed);

/* The morphosemantic kinds of edge number edge of the synset (0 to its edge
 * count - 1, as enumVelkXSynsetEdges numbers them): where the edition also
 * writes a derivation between the two words, its morphosemantic relations
 * between them are kinds of that DerivationallyRelated edge, and one edge
 * may have several kinds; none for a plain derivation or another relation.
 * VELKX_OK, VELKX_NOT_IN_RELEASE, VELKX_BAD_ARGUMENT (an edge number out of
 * range). */
VELK_API int VELK_CALL enumVelkXDerivationKinds(VelkXKindCallback callback, void* host, int synset,
                                                int edge);

/* Receives a morphosemantic relation of a word: its kind and reversed as
 * VelkXKindCallback receives them, the target synset and the target word
 * (its position in that synset), and edge, the number among the source
 * synset's edges of the DerivationallyRelated edge between the two words
 * that carries the kind, or -1 when the edition joins the two words by
 * morphosemantic relations alone: such a pair is no derivation, and no
 * edge of the graph joins the words. */
typedef int(VELK_CALL* VelkXMorphosemanticCallback)(void* host, const char* kind, int reversed,
                                                    int target, int targetWord, int edge);

/* Every morphosemantic relation of a word of a synset, the word-level links
 * of the edition that are not all edges: first the kinds of the word's
 * derivation edges, edge by edge in stored order (each edge's as
 * enumVelkXDerivationKinds reports them), then the relations between words
 * no derivation joins, edge -1, by target (4 pairs of words in the 2025
 * edition: bathe%2:29:00:: has the event bathe%1:04:00::, and the
 * relation's other end reports it reversed). VELKX_OK (none reported for a
 * word without any), VELKX_NOT_IN_RELEASE, VELKX_BAD_IMAGE (a link naming a
 * synset or word the image lacks; nothing reported), VELKX_BAD_ARGUMENT
 * (callback null, synset or word out of range). */
VELK_API int VELK_CALL enumVelkXMorphosemanticRelations(VelkXMorphosemanticCallback callback,
                                                        void* host, int synset, int word);

/* ======================================================================
 * Languages: the Open Multilingual Wordnet
 *
 * The lemmas, definitions and examples that the Open Multilingual
 * Wordnet's tab files give the synsets, in as many languages as the build
 * compiled (26 languages in 27 files for its data on WordNet 3.0). They are
 * not in this library but in libvelkl (libvelkl-<id> beside libvelkx-<id>
 * for another release), which the first of these calls loads from this
 * library's own folder, on any thread, once: English-only hosts carry
 * neither its size nor its data. Without it, or with one made over another
 * image, every function here returns VELKX_NOT_IN_RELEASE and writes
 * nothing. A language is a number from 0 to getVelkXLanguageCount's count
 * - 1, in the order of the files' paths; findVelkXLanguage gives it by
 * NLTK's name ("fra"; "ita_iwn" for the second Italian file). Texts are
 * UTF-8, as the files give them, with spaces for a lemma's underscores;
 * every text handed back is libvelkl's and stays valid while the process
 * runs (libvelkl, once loaded, stays loaded). Each language's notices (its
 * licence's name and text, its citation) go with it: a host that shows its
 * texts shows them too.
 * ====================================================================== */

/* The number of languages compiled in. VELKX_OK, VELKX_NOT_IN_RELEASE
 * (none: no libvelkl, or one of another image), VELKX_BAD_ARGUMENT (count
 * null). */
VELK_API int VELK_CALL getVelkXLanguageCount(int* count);

/* The language NLTK names code ("fra", "ita_iwn"; exactly, in lower case).
 * VELKX_OK, VELKX_NOT_FOUND (no such language compiled in; language
 * untouched), VELKX_NOT_IN_RELEASE, VELKX_BAD_ARGUMENT (a null pointer). */
VELK_API int VELK_CALL findVelkXLanguage(const char* code, int* language);

/* What getVelkXLanguageText gives of a language. */
enum VelkXLanguageField {
    VelkXLanguageCode = 0,        /* NLTK's name: "fra", "ita_iwn" */
    VelkXLanguageName = 1,        /* its file's header: "Greek Wordnet" */
    VelkXLanguageProject = 2,     /* its project's folder: "fra", "iwn", "mcr" */
    VelkXLanguageUrl = 3,         /* its file's header */
    VelkXLanguageLicence = 4,     /* its file's header: "CeCILL-C", "CC BY 3.0" */
    VelkXLanguageLicenceText = 5, /* the project's LICENSE file */
    VelkXLanguageCitation = 6,    /* the project's citation.bib; "" when it has none */
    VelkXLanguageFile = 7,        /* the tab file read: "fra/wn-data-fra.tab" */
    VelkXLanguageFoldVersion = 8, /* the Unicode version of the lemma fold ("14.0.0") */
    VelkXLanguageNfcVersion = 9   /* the Unicode version of its NFC (utf8proc's) */
};
#define VELKX_LANGUAGE_FIELDS 10

/* A text of a language, a VelkXLanguageField, into the host's buffer.
 * VELKX_OK, VELKX_NOT_IN_RELEASE, VELKX_BUFFER_TOO_SMALL,
 * VELKX_BAD_ARGUMENT (language out of range, field unknown, buffer null
 * with size > 0). */
VELK_API int VELK_CALL getVelkXLanguageText(int language, int field, char* buffer, size_t size,
                                            size_t* needed);

/* The figures getVelkXLanguageFigure gives: lines of the language's file
 * and what the image's release made of them. A line whose WordNet 3.0
 * synset the release lacks (through the ILI maps for another release) is
 * counted as unmapped and kept nowhere else. */
enum VelkXLanguageFigure {
    VelkXLanguageSynsets = 0,             /* distinct synsets with a lemma */
    VelkXLanguageUnmappedSynsets = 1,     /* distinct WordNet 3.0 synsets the release lacks */
    VelkXLanguageSenses = 2,              /* lemma lines: senses */
    VelkXLanguageUnmappedSenses = 3,      /* of them, on synsets the release lacks */
    VelkXLanguageDefinitionLines = 4,     /* definition lines */
    VelkXLanguageUnmappedDefinitions = 5, /* of them, on synsets the release lacks */
    VelkXLanguageExampleLines = 6,        /* example lines */
    VelkXLanguageUnmappedExamples = 7,    /* of them, on synsets the release lacks */
    VelkXLanguageOtherLines = 8 /* lemmas of other kinds (arb's lemma:root), no lemma for NLTK */
};
#define VELKX_LANGUAGE_FIGURES 9

/* Stores a VelkXLanguageFigure of a language through value. VELKX_OK,
 * VELKX_NOT_IN_RELEASE, VELKX_BAD_ARGUMENT (language out of range, figure
 * unknown, value null). */
VELK_API int VELK_CALL getVelkXLanguageFigure(int language, int figure, int* value);

/* What enumVelkXSynsetLanguageTexts reports. */
enum VelkXLanguageTextKind {
    VelkXLanguageLemmas = 0,      /* NLTK's Synset.lemma_names(lang) */
    VelkXLanguageDefinitions = 1, /* NLTK's Synset.definition(lang) */
    VelkXLanguageExamples = 2     /* NLTK's Synset.examples(lang) */
};

/* A synset's texts of a VelkXLanguageTextKind in a language, numbered from
 * 0, in the order of the file's lines (a line the file repeats is
 * reported twice, as NLTK lists it). VELKX_OK (none reported when the
 * language gives the synset none), VELKX_NOT_IN_RELEASE,
 * VELKX_BAD_ARGUMENT (callback null, synset or language out of range,
 * kind unknown). */
VELK_API int VELK_CALL enumVelkXSynsetLanguageTexts(VelkXTextCallback callback, void* host,
                                                    int synset, int language, int kind);

/* The synsets of a lemma in a language, NLTK's synsets(lemma, lang=) in
 * the file's order (a synset the file gives the lemma twice is reported
 * twice). The lemma is folded as Python's str.lower() folds it (Unicode's
 * full lower-case mapping; a capital sigma that ends a word lowers to the
 * final sigma, as Unicode's Final_Sigma rule says),
 * spaces and underscores alike; it is found in the file's own spelling
 * and in NFC (Hebrew and Arabic files spell some lemmas otherwise). At
 * most 400 bytes; a longer lemma, or one that is not UTF-8, finds nothing.
 * VELKX_OK (one synset or more), VELKX_NOT_FOUND, VELKX_NOT_IN_RELEASE,
 * VELKX_BAD_ARGUMENT (callback or lemma null, language out of range).
 *
 *     int fra = 0;
 *     if (findVelkXLanguage("fra", &fra) == VELKX_OK)
 *         enumVelkXLanguageSynsets(printSynset, NULL, "Chien", fra);
 */
VELK_API int VELK_CALL enumVelkXLanguageSynsets(VelkXSynsetCallback callback, void* host,
                                                const char* lemma, int language);

/* ======================================================================
 * Taxonomy and similarity
 * ====================================================================== */

/* The hypernym hierarchy as NLTK's WordNet reader measures it: hypernym
 * paths to a root, the least and greatest depth of a synset, the lowest
 * common hypernyms of two synsets, the shortest path between them through a
 * common hypernym, and the path, Wu-Palmer and Leacock-Chodorow
 * similarities, under the conventions at the top of this header.
 *
 * The hierarchy:
 *  - A synset's hypernyms are the targets of its Hypernym edges, which hold
 *    WordNet's instance hypernyms (@i) as well as its hypernyms (@). A root
 *    is a synset without a hypernym; its depth is 0.
 *  - Synsets are ordered as NLTK orders them, by their NLTK names
 *    ("dog.n.01": the first word lower-cased with underscores, the part of
 *    speech, the sense number of that word). A synset's hypernyms come
 *    before its instance hypernyms, each kind in name order, as NLTK lists
 *    them (five synsets of WordNet 3.0 have both kinds).
 *  - The simulated root: NLTK's verbs have hundreds of roots, and a pair of
 *    synsets under two of them would have no common hypernym. With
 *    simulateRoot nonzero, one more synset, VELKX_SIMULATED_ROOT, stands
 *    above every root: it is reached from a synset in one edge more than
 *    the farthest of the synset's hypernyms (its depth is 0, its name
 *    "*ROOT*" comes before every other). As in NLTK, the similarities use
 *    it only when one of the synsets is not a noun; the other calls use it
 *    whenever it is asked for.
 *
 * Memory: every call obtains its working memory and releases it before it
 * returns (VELKX_NO_MEMORY when it cannot), except that the first
 * calcVelkXLchSimilarity or getVelkXTaxonomyDepth on a thread for a part of
 * speech walks all its synsets once and keeps the depth found for that
 * thread.
 *
 * Argument errors (VELKX_BAD_ARGUMENT, nothing written): a synset number out
 * of range, a null callback or result pointer, a part of speech that is no
 * PosCode, and for calcVelkXLchSimilarity two synsets of different parts of
 * speech.
 */

/* The simulated root, where a synset number is reported. */
#define VELKX_SIMULATED_ROOT (-1)

/* Receives one hypernym path: length synsets, path[0] a root and
 * path[length - 1] the synset asked about. The array is the library's and
 * is valid only during the call. */
typedef int(VELK_CALL* VelkXPathCallback)(void* host, const int* path, int length);

/* The number of edges of the shortest hypernym path from the synset to a
 * root (NLTK's min_depth). VELKX_OK, VELKX_NOT_FOUND (the synset's
 * hypernyms form a cycle), VELKX_BAD_ARGUMENT, VELKX_NO_MEMORY. */
VELK_API int VELK_CALL calcVelkXMinDepth(int synset, int* depth);

/* The number of edges of the longest hypernym path from the synset to a
 * root (NLTK's max_depth). Results as calcVelkXMinDepth. */
VELK_API int VELK_CALL calcVelkXMaxDepth(int synset, int* depth);

/* Reports every hypernym path from the synset to a root (NLTK's
 * hypernym_paths), root first: the paths through the synset's first
 * hypernym (in the order above: hypernyms, then instance hypernyms) first,
 * each hypernym's own paths in this same order; a root has the one path
 * of itself alone. A hypernym that is on the path already (a cycle) is
 * passed over. VELKX_OK, VELKX_BAD_ARGUMENT, VELKX_NO_MEMORY. */
VELK_API int VELK_CALL enumVelkXHypernymPaths(VelkXPathCallback callback, void* host, int synset);

/* Reports, in name order, the lowest common hypernyms of a and b (NLTK's
 * lowest_common_hypernyms): of the synsets that are hypernyms of both
 * (counting each synset as its own), with simulateRoot the simulated root
 * too, those of the greatest max depth, or with useMinDepth nonzero of the
 * greatest min depth. Either synset may be one. VELKX_OK, VELKX_NOT_FOUND
 * (no common hypernym, or one whose hypernyms form a cycle: it has no
 * depth), VELKX_BAD_ARGUMENT, VELKX_NO_MEMORY.
 *
 *     int noteSynset(void* host, int synset) { ... return 0; }
 *     enumVelkXLowestCommonHypernyms(noteSynset, &found, dog, cat, 0, 0);
 */
VELK_API int VELK_CALL enumVelkXLowestCommonHypernyms(VelkXSynsetCallback callback, void* host,
                                                      int a, int b, int simulateRoot,
                                                      int useMinDepth);

/* The least number of edges of a path from a up to a common hypernym and
 * down to b (NLTK's shortest_path_distance), with simulateRoot through the
 * simulated root as well; 0 when a is b. VELKX_OK, VELKX_NOT_FOUND (no
 * common hypernym), VELKX_BAD_ARGUMENT, VELKX_NO_MEMORY. */
VELK_API int VELK_CALL calcVelkXShortestPathDistance(int a, int b, int simulateRoot, int* distance);

/* The greatest max depth among the synsets of a part of speech, plus one
 * for the simulated root when pos is not PosNoun (NLTK's
 * _compute_max_depth, as Leacock-Chodorow uses it: 19 for the nouns of
 * WordNet 3.0, 13 for its verbs). VELKX_OK, VELKX_BAD_ARGUMENT,
 * VELKX_NO_MEMORY. */
VELK_API int VELK_CALL getVelkXTaxonomyDepth(int pos, int* depth);

/* 1 / (distance + 1), the distance as calcVelkXShortestPathDistance
 * measures it, through the simulated root when simulateRoot is nonzero and
 * a or b is not a noun (NLTK's path_similarity). VELKX_OK, VELKX_NOT_FOUND
 * (no path), VELKX_BAD_ARGUMENT, VELKX_NO_MEMORY. */
VELK_API int VELK_CALL calcVelkXPathSimilarity(int a, int b, int simulateRoot, double* similarity);

/* Wu-Palmer similarity as NLTK's wup_similarity computes it: the subsumer
 * is a when a is among the lowest common hypernyms by min depth, the first
 * of them otherwise (the simulated root joining them when simulateRoot is
 * nonzero and a or b is not a noun); with D its max depth + 1 (1 for the
 * simulated root) and da, db the distances of a and b up to it,
 * 2D / (da + db + 2D). VELKX_OK, VELKX_NOT_FOUND (no lowest common
 * hypernyms, as above), VELKX_BAD_ARGUMENT, VELKX_NO_MEMORY. */
VELK_API int VELK_CALL calcVelkXWupSimilarity(int a, int b, int simulateRoot, double* similarity);

/* Leacock-Chodorow similarity as NLTK's lch_similarity computes it:
 * -log((distance + 1) / (2 * depth)), the distance through the simulated
 * root when simulateRoot is nonzero and the synsets are not nouns, depth
 * getVelkXTaxonomyDepth of their part of speech. VELKX_OK, VELKX_NOT_FOUND
 * (no path, or a depth of 0), VELKX_BAD_ARGUMENT (also: a and b of
 * different parts of speech), VELKX_NO_MEMORY. */
VELK_API int VELK_CALL calcVelkXLchSimilarity(int a, int b, int simulateRoot, double* similarity);

/* ======================================================================
 * Information content
 * ====================================================================== */

/* Resnik's, Jiang-Conrath's and Lin's similarities as NLTK's reader
 * computes them from an information-content table: a table of
 * frequencies, one double per synset number (0 to getVelkSynsetCount() -
 * 1), then the total of each PosCode (NLTK's ic[pos][0]), so of
 * getVelkSynsetCount() + 4 doubles in all, its size given with it. A host
 * makes one from NLTK's IC files (ic-brown.dat, ...: each OFFSETPOS to its
 * synset through getVelkXSynsetAtOffset) or from its own corpus; a null
 * table with size 0 is the one of WordNet's own tag counts
 * (getVelkXTagFrequencies with smoothing 1, NLTK's default), made on a
 * thread's first such call and kept for that thread (one double per
 * synset); VELKX_NOT_IN_RELEASE when the compiled release has no tag
 * counts (the Open English WordNet).
 *
 * The information content of a synset is VELKX_INFINITY when its
 * frequency is 0, else -log(frequency / total of its part of speech). The
 * subsumer's is the greatest content among the common hypernyms of the
 * two synsets (their hypernyms, instance ones included, each synset
 * counting as its own), 0 when they have none. With c1, c2 the two
 * synsets' contents and cs the subsumer's: Resnik cs; Lin 2 cs / (c1 +
 * c2); Jiang-Conrath VELKX_INFINITY for a synset with itself, else 0 when
 * c1 or c2 is 0, else VELKX_INFINITY when c1 + c2 - 2 cs is 0, else 1 / (c1
 * + c2 - 2 cs).
 *
 * Results: VELKX_OK; VELKX_BAD_ARGUMENT (a synset number out of range, a
 * null result pointer, a table whose size is not the one above, two
 * synsets of different parts of speech, a frequency whose ratio to its
 * total is below 0 or not a number); VELKX_NOT_FOUND (a frequency other
 * than 0 over a total of 0, and for Lin c1 + c2 of 0: NLTK divides by
 * zero); VELKX_NOT_IN_RELEASE; VELKX_NO_MEMORY. */

/* NLTK's stand-in for an infinite content or similarity. */
#define VELKX_INFINITY 1e300

/* Fills the host's table (getVelkSynsetCount() + 4 doubles) with the
 * frequencies of WordNet's tag counts (cntlist.rev), as NLTK's ic() counts
 * a corpus word that has one synset: every synset and total starts at
 * smoothing (when above 0); the sum of each synset's words' tag counts is
 * added to the total of its part of speech and to the synset and its
 * hypernyms as NLTK's walk up lists them, level by level (a hypernym
 * reached from two synsets of one level counts twice, as do its own
 * hypernyms). VELKX_OK,
 * VELKX_NOT_IN_RELEASE, VELKX_BAD_ARGUMENT (frequencies null, size not
 * that), VELKX_NO_MEMORY. */
VELK_API int VELK_CALL getVelkXTagFrequencies(double smoothing, double* frequencies, size_t size);

/* The information content of one synset. */
VELK_API int VELK_CALL calcVelkXInformationContent(const double* frequencies, size_t size,
                                                   int synset, double* content);

/* The three contents the measures combine: contents[0] and contents[1]
 * those of a and b, contents[2] the subsumer's, and through subsumer the
 * common hypernym that has it (the first in a breadth-first walk up from
 * a), or -1 when the synsets have no common hypernym (contents[2] is then
 * 0). The results above; VELKX_BAD_ARGUMENT also for subsumer null. */
VELK_API int VELK_CALL calcVelkXInformationContents(const double* frequencies, size_t size, int a,
                                                    int b, double* contents, int* subsumer);

/* NLTK's res_similarity, jcn_similarity, lin_similarity. */
VELK_API int VELK_CALL calcVelkXResSimilarity(const double* frequencies, size_t size, int a, int b,
                                              double* similarity);
VELK_API int VELK_CALL calcVelkXJcnSimilarity(const double* frequencies, size_t size, int a, int b,
                                              double* similarity);
VELK_API int VELK_CALL calcVelkXLinSimilarity(const double* frequencies, size_t size, int a, int b,
                                              double* similarity);

#ifdef __cplusplus
}
#endif

#endif /* VELKX_H */

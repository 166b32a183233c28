/*
 * VelkX: taxonomy and similarity.
 *
 * The hypernym hierarchy as NLTK's WordNet reader measures it: hypernym
 * paths to a root, the least and greatest depth of a synset, the lowest
 * common hypernyms of two synsets, the shortest path between them through a
 * common hypernym, and the path, Wu-Palmer and Leacock-Chodorow
 * similarities. These declarations close VelkX.h and follow its
 * conventions: a VELKX_ result code from every call, results through the
 * host's pointers or through callbacks that carry the host's pointer, a
 * callback's nonzero result stops its enumeration, and any number of calls
 * may run at once on any threads.
 *
 * The hierarchy:
 *  - A synset's hypernyms are the targets of its Hypernym edges, which hold
 *    WordNet's instance hypernyms (@i) as well as its hypernyms (@). A root
 *    is a synset without a hypernym; its depth is 0.
 *  - Synsets are ordered as NLTK orders them, by their NLTK names
 *    ("dog.n.01": the first word lower-cased with underscores, the part of
 *    speech, the sense number of that word). NLTK lists a synset's
 *    hypernyms before its instance hypernyms, each kind in name order; the
 *    image keeps one code for both, so here a synset's hypernyms are in name
 *    order alone. Five synsets of WordNet 3.0 have both kinds, and for four
 *    of them (Enlightenment, Logrono, Alabama, Orion) that is another order:
 *    the hypernym paths through them come in another order than NLTK's.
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
#ifndef VELKX_TAXONOMY_H
#define VELKX_TAXONOMY_H

#include "Velk.h"

/* The section's identification string. */
static const char* const VELK_UNUSED sVelkXTaxonomyHeaderId =
    "@(#)$Workfile: VelkXTaxonomy.h $\n"
    "@(#)$Revision: 0.72.0 $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

#ifndef VELKX_OK
#define VELKX_OK 0
#define VELKX_NOT_FOUND 1
#define VELKX_BAD_ARGUMENT -1
#define VELKX_BUFFER_TOO_SMALL -2
#define VELKX_NO_MEMORY -3
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ======================================================================
 * Taxonomy and similarity
 * ====================================================================== */

/* The simulated root, where a synset number is reported. */
#define VELKX_SIMULATED_ROOT (-1)

/* Receives one hypernym path: length synsets, path[0] a root and
 * path[length - 1] the synset asked about. The array is the library's and
 * is valid only during the call. */
typedef int (*VelkXPathCallback)(void* host, const int* path, int length);

/* Receives one synset, or VELKX_SIMULATED_ROOT. */
typedef int (*VelkXSynsetCallback)(void* host, int synset);

/* The number of edges of the shortest hypernym path from the synset to a
 * root (NLTK's min_depth). VELKX_OK, VELKX_NOT_FOUND (the synset's
 * hypernyms form a cycle), VELKX_BAD_ARGUMENT, VELKX_NO_MEMORY. */
VELK_API int calcVelkXMinDepth(int synset, int* depth);

/* The number of edges of the longest hypernym path from the synset to a
 * root (NLTK's max_depth). Results as calcVelkXMinDepth. */
VELK_API int calcVelkXMaxDepth(int synset, int* depth);

/* Reports every hypernym path from the synset to a root (NLTK's
 * hypernym_paths), root first: the paths through the synset's first
 * hypernym (in name order) first, each hypernym's own paths in this same
 * order; a root has the one path of itself alone. A hypernym that is on the
 * path already (a cycle) is passed over. VELKX_OK, VELKX_BAD_ARGUMENT,
 * VELKX_NO_MEMORY. */
VELK_API int enumVelkXHypernymPaths(VelkXPathCallback callback, void* host, int synset);

/* Reports, in name order, the lowest common hypernyms of a and b (NLTK's
 * lowest_common_hypernyms): of the synsets that are hypernyms of both
 * (counting each synset as its own), with simulateRoot the simulated root
 * too, those of the greatest max depth, or with useMinDepth nonzero of the
 * greatest min depth. Either synset may be one. VELKX_OK, VELKX_NOT_FOUND
 * (no common hypernym), VELKX_BAD_ARGUMENT, VELKX_NO_MEMORY.
 *
 *     int noteSynset(void* host, int synset) { ... return 0; }
 *     enumVelkXLowestCommonHypernyms(noteSynset, &found, dog, cat, 0, 0);
 */
VELK_API int enumVelkXLowestCommonHypernyms(VelkXSynsetCallback callback, void* host, int a, int b,
                                            int simulateRoot, int useMinDepth);

/* The least number of edges of a path from a up to a common hypernym and
 * down to b (NLTK's shortest_path_distance), with simulateRoot through the
 * simulated root as well; 0 when a is b. VELKX_OK, VELKX_NOT_FOUND (no
 * common hypernym), VELKX_BAD_ARGUMENT, VELKX_NO_MEMORY. */
VELK_API int calcVelkXShortestPathDistance(int a, int b, int simulateRoot, int* distance);

/* The greatest max depth among the synsets of a part of speech, plus one
 * for the simulated root when pos is not PosNoun (NLTK's
 * _compute_max_depth, as Leacock-Chodorow uses it: 19 for the nouns of
 * WordNet 3.0, 13 for its verbs). VELKX_OK, VELKX_BAD_ARGUMENT,
 * VELKX_NO_MEMORY. */
VELK_API int getVelkXTaxonomyDepth(int pos, int* depth);

/* 1 / (distance + 1), the distance as calcVelkXShortestPathDistance
 * measures it, through the simulated root when simulateRoot is nonzero and
 * a or b is not a noun (NLTK's path_similarity). VELKX_OK, VELKX_NOT_FOUND
 * (no path), VELKX_BAD_ARGUMENT, VELKX_NO_MEMORY. */
VELK_API int calcVelkXPathSimilarity(int a, int b, int simulateRoot, double* similarity);

/* Wu-Palmer similarity as NLTK's wup_similarity computes it: the subsumer
 * is a when a is among the lowest common hypernyms by min depth, the first
 * of them otherwise (the simulated root joining them when simulateRoot is
 * nonzero and a or b is not a noun); with D its max depth + 1 (1 for the
 * simulated root) and da, db the distances of a and b up to it,
 * 2D / (da + db + 2D). VELKX_OK, VELKX_NOT_FOUND (no common hypernym),
 * VELKX_BAD_ARGUMENT, VELKX_NO_MEMORY. */
VELK_API int calcVelkXWupSimilarity(int a, int b, int simulateRoot, double* similarity);

/* Leacock-Chodorow similarity as NLTK's lch_similarity computes it:
 * -log((distance + 1) / (2 * depth)), the distance through the simulated
 * root when simulateRoot is nonzero and the synsets are not nouns, depth
 * getVelkXTaxonomyDepth of their part of speech. VELKX_OK, VELKX_NOT_FOUND
 * (no path, or a depth of 0), VELKX_BAD_ARGUMENT (also: a and b of
 * different parts of speech), VELKX_NO_MEMORY. */
VELK_API int calcVelkXLchSimilarity(int a, int b, int simulateRoot, double* similarity);

#ifdef __cplusplus
}
#endif

#endif /* VELKX_TAXONOMY_H */

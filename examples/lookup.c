/* lookup WORD...: the senses of each word, part of speech by part of speech,
 * with each sense's words and gloss, in the form of WordNet's `wn WORD -over`.
 *
 *   cc lookup.c $(pkg-config --cflags --libs velk) -o lookup && ./lookup dog
 *
 * Write a multiword lemma with spaces or underscores: "hot dog", hot_dog. */
#include <Velk.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char* const VELK_UNUSED sLookupId =
    "@(#)$Workfile: lookup.c $\n"
    "@(#)$Revision: 0.72.0 $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

static const char* const kPosNames[] = {"noun", "verb", "adj", "adv"};

/* The library's callbacks carry no user pointer, so the senses of one lookup
 * are collected here; no lemma entry has more than getVelkSenseFanout(). */
static int* gSenses;
static int gSenseCount;

static int keepSense(int synset) {
    gSenses[gSenseCount++] = synset;
    return 0;
}

static int gWordCount;

static int printWord(int pos, const char* word, int lexId) {
    printf("%s%s", gWordCount++ == 0 ? "" : ", ", word);
    (void)pos;
    (void)lexId;
    return 0;
}

/* The lemma filter goes first, in slot 0: the library then goes straight to
 * the entries of that lemma instead of scanning the whole index. */
static void findSenses(const char* lemma, int pos) {
    gSenseCount = 0;
    enumVelkLemmas(keepSense, NULL, 1, pos, 1, NULL, 1, lemma, 0, NULL, 0, 0, 2, NULL);
}

static void printSenses(const char* lemma, int pos) {
    int sense;
    printf("%s %s: %d sense%s\n", kPosNames[pos], lemma, gSenseCount, gSenseCount == 1 ? "" : "s");
    for (sense = 0; sense < gSenseCount; ++sense) {
        printf("%d. ", sense + 1);
        gWordCount = 0;
        enumVelkSynsetWords(printWord, gSenses[sense]);
        printf(" -- (%s)\n", getVelkSynsetGloss(gSenses[sense]));
    }
}

/* Returns the number of parts of speech the word has senses in. */
static int lookUpWord(char* lemma) {
    char* c;
    int pos;
    int found = 0;
    for (c = lemma; *c != '\0'; ++c) {
        if (*c == '_') *c = ' ';
    }
    for (pos = PosNoun; pos <= PosAdverb; ++pos) {
        findSenses(lemma, pos);
        if (gSenseCount == 0) continue;
        if (found++ > 0) printf("\n");
        printSenses(lemma, pos);
    }
    if (found == 0) fprintf(stderr, "lookup: no senses of '%s'\n", lemma);
    return found;
}

int main(int argc, char** argv) {
    int arg;
    int missing = 0;
    if (argc < 2) {
        fprintf(stderr, "usage: lookup WORD...\n");
        return 2;
    }
    gSenses = malloc(sizeof *gSenses * (size_t)getVelkSenseFanout());
    if (gSenses == NULL) return 1;
    for (arg = 1; arg < argc; ++arg) {
        if (arg > 1) printf("\n");
        if (lookUpWord(argv[arg]) == 0) missing = 1;
    }
    free(gSenses);
    return missing;
}

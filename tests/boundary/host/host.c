/* A small C host of the installed library: it asks for the version and the
 * counts, reads synset 0 and its edges, and fails unless every answer is
 * plausible. */
#include <Velk.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>

static int wordCount = 0;
static char firstWord[VELK_WORD_BUFFER_SIZE];
static int edgeCount = 0;

static int countWord(int pos, const char* word, int lexId) {
    if (wordCount++ == 0) strcpy(firstWord, word);
    (void)pos;
    (void)lexId;
    return 0;
}

static int countEdge(int target, int edge, int code) {
    ++edgeCount;
    (void)target;
    (void)edge;
    (void)code;
    return 0;
}

int main(void) {
    int major = -1;
    int minor = -1;
    int weights[VELK_RELATION_COUNT];
    int code;
    const char* gloss;
    for (code = 0; code < VELK_RELATION_COUNT; ++code) weights[code] = 1;
    if (getVelkVersion(&major, &minor) != 0 || major != 0 || minor != 72) {
        fprintf(stderr, "host: version %d.%d\n", major, minor);
        return 1;
    }
    enumVelkSynsetWords(countWord, 0);
    enumVelkSynsetChildren(countEdge, 0, NULL, weights);
    gloss = getVelkSynsetGloss(0);
    printf("velk %d.%d: %d synsets, sense fanout %d; synset 0 {%s}, %d word(s), %d edge(s): %s\n",
           major, minor, getVelkSynsetCount(), getVelkSenseFanout(), firstWord, wordCount,
           edgeCount, gloss);
    if (getVelkSynsetCount() <= 0 || wordCount == 0 || edgeCount == 0 || gloss[0] == '\0') {
        fprintf(stderr, "host: an answer is missing\n");
        return 1;
    }
    return 0;
}

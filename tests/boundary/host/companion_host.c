/* A small C host of the installed companion library: it asks for the
 * release, looks "dogs" up as a noun (by the rules of WordNet's morphology,
 * which every release has), spells the first sense's key and
 * reads the key back, and fails unless every answer is plausible. */
#include <VelkX.h>
#include <stdio.h>
#include <string.h>

static int firstSynset = -1;

static int noteSense(void* host, int pos, const char* form, int senseNumber, int synset) {
    if (firstSynset < 0) firstSynset = synset;
    (void)host;
    (void)pos;
    (void)form;
    (void)senseNumber;
    return 0;
}

int main(void) {
    char release[VELKX_TEXT_BUFFER_SIZE];
    char key[VELKX_TEXT_BUFFER_SIZE];
    int synset = -1;
    int word = -1;
    if (getVelkXRelease(release, sizeof release, NULL) != VELKX_OK ||
        enumVelkXSenses(noteSense, NULL, "dogs", PosNoun) != VELKX_OK ||
        getVelkXSenseKey(firstSynset, 0, key, sizeof key, NULL) != VELKX_OK ||
        getVelkXSenseOfKey(key, &synset, &word) != VELKX_OK) {
        fprintf(stderr, "companion host: a call failed\n");
        return 1;
    }
    printf("velkx: %s; dogs -> synset %d, key %s\n", release, firstSynset, key);
    if (synset != firstSynset || word != 0 || strncmp(key, "dog%", 4) != 0) {
        fprintf(stderr, "companion host: the key reads back as synset %d word %d\n", synset, word);
        return 1;
    }
    return 0;
}

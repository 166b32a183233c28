/* A small C host of the installed companion library: it asks for the
 * release, looks "dogs" up as a noun (by the rules of WordNet's morphology,
 * which every release has), spells the first sense's key and
 * reads the key back, and fails unless every answer is plausible. It calls
 * the ten exports of Velk.h too (the gloss of that sense, the senses of
 * "dog"), which the companion carries: a host of both headers links
 * libvelkx alone, and its process maps one library of ours, one image. */
#include <VelkX.h>
#include <stdio.h>
#include <string.h>

static int dogSenses = 0;

static int countSense(int synset) {
    (void)synset;
    ++dogSenses;
    return 0;
}

/* The files mapped into this process whose names hold "libvelk", counted
 * once each (Linux's /proc/self/maps), or -1 where that cannot be read. */
static int countOurLibraries(void) {
    char line[4096];
    char seen[8][4096];
    int count = 0;
    FILE* maps = fopen("/proc/self/maps", "r");
    if (maps == NULL) return -1;
    while (fgets(line, sizeof line, maps) != NULL) {
        const char* path = strchr(line, '/');
        int k;
        if (path == NULL || strstr(path, "libvelk") == NULL) continue;
        for (k = 0; k < count && strcmp(seen[k], path) != 0; ++k) {
        }
        if (k == count && count < 8) strcpy(seen[count++], path);
    }
    fclose(maps);
    return count;
}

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
    enumVelkLemmas(countSense, NULL, 1, PosNoun, 1, NULL, 1, "dog", 0, NULL, 0, 0, 2, NULL);
    if (dogSenses < 1 || getVelkSynsetGloss(firstSynset)[0] == '\0') {
        fprintf(stderr, "companion host: Velk.h's calls found %d senses of dog\n", dogSenses);
        return 1;
    }
    if (countOurLibraries() > 1) {
        fprintf(stderr, "companion host: %d libraries of Velk mapped\n", countOurLibraries());
        return 1;
    }
    printf("velkx: %s; dogs -> synset %d, key %s\n", release, firstSynset, key);
    if (synset != firstSynset || word != 0 || strncmp(key, "dog%", 4) != 0) {
        fprintf(stderr, "companion host: the key reads back as synset %d word %d\n", synset, word);
        return 1;
    }
    return 0;
}

/* A host that holds several releases' companion libraries in one process
 * and checks that each answers from its own release.
 *
 *     side_by_side_host local|global LIBRARY IDS [LIBRARY IDS]...
 *
 * Each LIBRARY is a libvelkx file; IDS is what tests/oracle/release_ids.py
 * read from that release's own files: its synset count, the synsets of one
 * word, and every synset id. A library the program was linked with (or that
 * LD_PRELOAD brought) is already loaded, and dlopen with RTLD_NOLOAD finds
 * it; any other is opened with RTLD_LOCAL or RTLD_GLOBAL as the first
 * argument says, in the order given. Every check goes through the
 * library's own handle (dlsym), so the answers are the library's, and:
 *  - getVelkSynsetCount is the release's count;
 *  - every id of the release is found by getVelkXSynsetOfId, as a synset
 *    that no other id names, whose getVelkXSynsetId is that id (so
 *    getVelkXSynsetOfId's lookup by offset answers from the same release);
 *  - enumVelkXLemmas (which runs enumVelkLemmas' walk) reports the word's
 *    synsets with the ids the release's files give them.
 * Built with VELK_HOST_LINKED, the program's own calls (bound when it was
 * linked) must answer as the first library does. Exit status 0 when every
 * check holds, 1 otherwise, with the first faults of each library on the
 * standard error stream. */
#include <VelkX.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef int(VELK_CALL* CountFunction)(void);
typedef int(VELK_CALL* IdFunction)(int synset, char* buffer, size_t size, size_t* needed);
typedef int(VELK_CALL* OfIdFunction)(const char* id, int* synset);
typedef int(VELK_CALL* LemmasFunction)(VelkXSynsetCallback, void*, const int*, int, int, int,
                                       VelkXLemmaGroupCallback, int, const char*, int,
                                       VelkXLemmaGroupCallback, int, int, int,
                                       VelkXLemmaGroupCallback);

/* One library's calls, found in it by dlsym. */
typedef struct {
    CountFunction count;
    IdFunction id;
    OfIdFunction ofId;
    LemmasFunction lemmas;
} Calls;

/* What the release's own files give (the oracle's file). */
typedef struct {
    int count;
    char word[64];
    char* wordIds; /* the word's ids, each followed by a space */
    char (*ids)[16];
} Release;

/* The synsets enumVelkXLemmas reports, as ids, each followed by a space. */
typedef struct {
    const Calls* calls;
    char text[4096];
} Reported;

#define ID_SIZE 16
#define MAX_FAULTS 5

static void* findCall(void* library, const char* path, const char* name) {
    void* call = dlsym(library, name);
    if (call == NULL) {
        fprintf(stderr, "%s: no %s: %s\n", path, name, dlerror());
        exit(1);
    }
    return call;
}

static void* openLibrary(const char* path, int mode) {
    void* library = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    const char* how = "loaded already";
    if (library == NULL) {
        library = dlopen(path, RTLD_NOW | mode);
        how = mode == RTLD_GLOBAL ? "opened with RTLD_GLOBAL" : "opened with RTLD_LOCAL";
    }
    if (library == NULL) {
        fprintf(stderr, "%s: %s\n", path, dlerror());
        exit(1);
    }
    printf("%s: %s\n", path, how);
    return library;
}

static void readRelease(const char* path, Release* release) {
    FILE* file = fopen(path, "r");
    char line[8192];
    int i;
    if (file == NULL || fscanf(file, "synsets %d\n", &release->count) != 1 || release->count <= 0 ||
        fgets(line, sizeof line, file) == NULL || sscanf(line, "%63s", release->word) != 1) {
        fprintf(stderr, "%s: not an oracle's file of ids\n", path);
        exit(1);
    }
    line[strcspn(line, "\n")] = '\0';
    release->wordIds = malloc(strlen(line) + 2);
    release->ids = malloc((size_t)release->count * sizeof *release->ids);
    if (release->wordIds == NULL || release->ids == NULL) {
        fprintf(stderr, "out of memory\n");
        exit(1);
    }
    sprintf(release->wordIds, "%s ", line + strlen(release->word) + 1);
    for (i = 0; i < release->count; ++i) {
        if (fscanf(file, "%15s", release->ids[i]) != 1) {
            fprintf(stderr, "%s: %d ids in place of %d\n", path, i, release->count);
            exit(1);
        }
    }
    fclose(file);
}

static int noteSynset(void* host, int synset) {
    Reported* reported = host;
    char id[ID_SIZE];
    size_t used = strlen(reported->text);
    if (reported->calls->id(synset, id, sizeof id, NULL) != VELKX_OK) strcpy(id, "?");
    if (used + strlen(id) + 2 < sizeof reported->text) sprintf(reported->text + used, "%s ", id);
    return 0;
}

/* Whether the two lists of ids, each id followed by a space, hold the same
 * ids in any order. */
static int sameIds(const char* a, const char* b) {
    char id[ID_SIZE + 1];
    int length = 0;
    size_t inA = 0;
    size_t inB = 0;
    while (sscanf(a, "%16s%n", id, &length) == 1) {
        if (strstr(b, id) == NULL) return 0;
        a += length;
        ++inA;
    }
    while (sscanf(b, "%16s%n", id, &length) == 1) {
        b += length;
        ++inB;
    }
    return inA == inB;
}

/* The checks of one library against its release; the number of faults. */
static int checkLibrary(const char* path, const Calls* calls, const Release* release) {
    int faults = 0;
    int i;
    int count = calls->count();
    char* seen;
    Reported reported;
    if (count != release->count) {
        fprintf(stderr, "%s: %d synsets, its release has %d\n", path, count, release->count);
        return 1;
    }
    seen = calloc((size_t)count, 1);
    if (seen == NULL) return 1;
    for (i = 0; i < release->count; ++i) {
        const char* wanted = release->ids[i];
        int synset = -1;
        char id[ID_SIZE] = "";
        int result = calls->ofId(wanted, &synset);
        if (result == VELKX_OK && synset >= 0 && synset < count && !seen[synset] &&
            calls->id(synset, id, sizeof id, NULL) == VELKX_OK && strcmp(id, wanted) == 0) {
            seen[synset] = 1;
            continue;
        }
        if (++faults <= MAX_FAULTS)
            fprintf(stderr, "%s: %s -> result %d, synset %d, whose id is '%s'\n", path, wanted,
                    result, synset, id);
    }
    free(seen);
    if (faults > 0) fprintf(stderr, "%s: %d of %d ids wrong\n", path, faults, release->count);
    reported.calls = calls;
    reported.text[0] = '\0';
    calls->lemmas(noteSynset, &reported, NULL, 0, 0, 1, NULL, 1, release->word, 0, NULL, 0, 0, 2,
                  NULL);
    if (!sameIds(reported.text, release->wordIds)) {
        fprintf(stderr, "%s: %s reported as %s, its release has %s\n", path, release->word,
                reported.text, release->wordIds);
        ++faults;
    }
    printf("%s: %d synsets, %d faults\n", path, release->count, faults);
    return faults;
}

#ifdef VELK_HOST_LINKED
/* The program's own calls, bound to the first library it was linked with:
 * they answer as that library does. */
static int checkLinkedCalls(const char* path, const Calls* first) {
    int faults = 0;
    int synset;
    int count = getVelkSynsetCount();
    if (count != first->count()) {
        fprintf(stderr, "%s: the program's getVelkSynsetCount is %d, the library's %d\n", path,
                count, first->count());
        return 1;
    }
    for (synset = 0; synset < count; ++synset) {
        char id[ID_SIZE];
        char own[ID_SIZE];
        int back = -1;
        if (getVelkXSynsetId(synset, id, sizeof id, NULL) != VELKX_OK ||
            first->id(synset, own, sizeof own, NULL) != VELKX_OK || strcmp(id, own) != 0 ||
            getVelkXSynsetOfId(id, &back) != VELKX_OK || back != synset) {
            if (++faults <= MAX_FAULTS)
                fprintf(stderr, "%s: the program's own call for synset %d differs\n", path, synset);
        }
    }
    printf("%s: the program's own calls, %d faults\n", path, faults);
    return faults;
}
#endif

int main(int argc, char** argv) {
    int mode;
    int i;
    int faults = 0;
    if (argc < 4 || argc % 2 != 0 ||
        (strcmp(argv[1], "local") != 0 && strcmp(argv[1], "global") != 0)) {
        fprintf(stderr, "usage: side_by_side_host local|global LIBRARY IDS [LIBRARY IDS]...\n");
        return 2;
    }
    mode = strcmp(argv[1], "global") == 0 ? RTLD_GLOBAL : RTLD_LOCAL;
    for (i = 2; i < argc; i += 2) {
        void* library = openLibrary(argv[i], mode);
        Calls calls;
        Release release;
        calls.count = (CountFunction)findCall(library, argv[i], "getVelkSynsetCount");
        calls.id = (IdFunction)findCall(library, argv[i], "getVelkXSynsetId");
        calls.ofId = (OfIdFunction)findCall(library, argv[i], "getVelkXSynsetOfId");
        calls.lemmas = (LemmasFunction)findCall(library, argv[i], "enumVelkXLemmas");
        readRelease(argv[i + 1], &release);
        faults += checkLibrary(argv[i], &calls, &release);
#ifdef VELK_HOST_LINKED
        if (i == 2) faults += checkLinkedCalls(argv[i], &calls);
#endif
        free(release.wordIds);
        free(release.ids);
    }
    return faults == 0 ? 0 : 1;
}

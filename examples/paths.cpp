// paths WORD1 WORD2: every shortest path between the first noun senses of two
// words over hypernym and hyponym edges, each synset named by its first word
// and each edge by WordNet's pointer symbol (@ up to a hypernym, ~ down to a
// hyponym).
//
//   c++ -std=c++17 paths.cpp $(pkg-config --cflags --libs velk) -o paths && ./paths dog cat
#include <Velk.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

static const char* const VELK_UNUSED sPathsId =
    "@(#)$Workfile: paths.cpp $\n"
    "@(#)$Revision: 0.72.0 $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

// The library's callbacks carry no user pointer, so what one call reports is
// kept here until it returns.
static int gFound;
static std::string gWord;
static int gWantedEdge;
static int gEdgeCode;

static int keepSynset(int synset) {
    gFound = synset;
    return 0;
}

// The first noun sense (WordNet's most frequent one): the lemma, part of
// speech and sense number filters each let one value through.
static int findFirstNounSense(const char* lemma) {
    gFound = -1;
    enumVelkLemmas(keepSynset, nullptr, 1, PosNoun, 1, nullptr, 1, lemma, 0, nullptr, 1, 0, 2,
                   nullptr);
    return gFound;
}

static int keepFirstWord(int, const char* word, int) {
    if (gWord.empty()) gWord = word;
    return 0;
}

static int keepWantedEdgeCode(int, int edge, int code) {
    if (edge == gWantedEdge) gEdgeCode = code;
    return 0;
}

static std::string findFirstWord(int synset) {
    gWord.clear();
    enumVelkSynsetWords(keepFirstWord, synset);
    return gWord;
}

static int findEdgeCode(int synset, int edge, const int* weights) {
    gWantedEdge = edge;
    gEdgeCode = -1;
    enumVelkSynsetChildren(keepWantedEdgeCode, synset, nullptr, weights);
    return gEdgeCode;
}

static void printPath(const std::vector<PathStep>& path, int length, const int* weights) {
    std::printf("  %s", findFirstWord(path[0].synset).c_str());
    for (int step = 0; step < length; ++step) {
        int code = findEdgeCode(path[step].synset, path[step].edge, weights);
        std::printf(" %c %s", code == Hypernym ? '@' : '~',
                    findFirstWord(path[step + 1].synset).c_str());
    }
    std::printf("\n");
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: paths WORD1 WORD2\n");
        return 2;
    }
    int start = findFirstNounSense(argv[1]);
    int goal = findFirstNounSense(argv[2]);
    if (start < 0 || goal < 0) {
        std::fprintf(stderr, "paths: no noun '%s'\n", start < 0 ? argv[1] : argv[2]);
        return 1;
    }

    // Only hypernym and hyponym edges are followed, each counting one step.
    RelationWeights weights;
    for (int& weight : weights) weight = INT_MAX;
    weights[Hypernym] = weights[Hyponym] = 1;
    std::vector<int> distances(getVelkSynsetCount());
    int depth = 0;
    if (calcVelkDistances(start, distances.data(), weights) != VELK_OK ||
        calcVelkDepth(start, distances.data(), weights, &depth) != VELK_OK) {
        std::fprintf(stderr, "paths: the search failed\n");
        return 1;
    }
    if (distances[goal] == INT_MAX) {
        std::printf("%s and %s are not connected\n", argv[1], argv[2]);
        return 0;
    }

    // The host keeps the enumeration's position: the last path and its length.
    std::vector<PathStep> path(depth + 1);
    path[0].synset = start;
    int length = 0;
    int count = 0;
    std::printf("%s to %s: distance %d\n", argv[1], argv[2], distances[goal]);
    for (int resume = 0;; resume = 1) {
        if (calcVelkSearchInfos(start, distances.data(), weights, path.data(), &length, goal, depth,
                                resume) != VELK_OK) {
            std::fprintf(stderr, "paths: the path search failed\n");
            return 1;
        }
        if (length < 0) break;
        printPath(path, length, weights);
        ++count;
    }
    std::printf("%d shortest path%s\n", count, count == 1 ? "" : "s");
    return 0;
}

// Drives the ten exports of Velk.h with arguments decoded from the input: a
// run of calls, each taking its arguments from the bytes that follow. Each
// answer is checked against what Velk.h promises, and the searches against a
// plain reference computed here from the edges that enumVelkSynsetChildren
// lists.
//
// Within the limits Velk.h sets, paths are built by walking real edges and
// the searches get weights of 1 or more whose sums cannot reach INT_MAX.
// Built with VELK_FUZZ_OUT_OF_RANGE (the default), calls outside those
// limits come in between: synsets outside the image, null pointers, any
// weight, any distances, any path length and maxDepth. The conditions that
// end the process by design stay out: a given path always follows the graph
// (it has no edges), and the distance search, whose walk for negative
// weights can end the process, is given only the weights of the run.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "Require.h"
#include "Velk.h"

VELK_IDENTIFY(sFuzzExportsId, "FuzzExports.cpp");

namespace {

#ifdef VELK_FUZZ_OUT_OF_RANGE
constexpr bool kOutOfRange = true;
#else
constexpr bool kOutOfRange = false;
#endif

// The host's path array; maxDepth stays below it.
constexpr int kPathSteps = 256;
// Calls of calcVelkSearchInfos after one search, at most.
constexpr int kPathCalls = 8;

// ===========================================================================
// Callbacks: each checks the values it receives
// ===========================================================================

// The callbacks are plain function pointers, so what they check against and
// what they collect lives here.
int gSynsetCount = 0;
int gSenseFanout = 0;
const int* gSkippedDistances = nullptr;
std::vector<int> gReportedSynsets;
std::vector<std::string> gWords;
int gWordPos = -1;
struct Child {
    int target, edge, code;
};
std::vector<Child> gChildren;

bool isSynset(int synset) {
    return synset >= 0 && synset < gSynsetCount;
}

bool isPos(int pos) {
    return pos >= PosNoun && pos <= PosAdverb;
}

bool fitsBuffer(const char* text, size_t size) {
    return text != nullptr && std::strlen(text) < size;
}

int onLemmaSynset(int synset) {
    require(isSynset(synset), "lemma sense synset within the image");
    require(gSkippedDistances == nullptr || gSkippedDistances[synset] != INT_MAX,
            "no sense of an unreachable synset");
    gReportedSynsets.push_back(synset);
    return 0;
}

int onLemmaGroup(int pos, const char* lemma, int senseNumber) {
    require(isPos(pos), "group part of speech");
    require(fitsBuffer(lemma, VELK_WORD_BUFFER_SIZE), "group lemma fits its buffer");
    require(senseNumber >= 0 && senseNumber < gSenseFanout, "group sense number");
    return 0;
}

int onLemmaTextGroup(int pos, const char* lemma, int senseNumber) {
    onLemmaGroup(pos, lemma, senseNumber);
    for (const char* c = lemma; *c != '\0'; ++c) require(*c < 'A' || *c > 'Z', "lemma lower-cased");
    return 0;
}

int onSynsetWord(int pos, const char* word, int lexId) {
    require(isPos(pos), "word part of speech");
    require(fitsBuffer(word, VELK_WORD_BUFFER_SIZE) && word[0] != '\0', "word fits its buffer");
    require(lexId >= 0 && lexId <= 15, "lex id");
    require(gWordPos == -1 || gWordPos == pos, "one part of speech per synset");
    gWordPos = pos;
    gWords.emplace_back(word);
    return 0;
}

int onChild(int target, int edge, int code) {
    require(isSynset(target), "edge target within the image");
    require(edge >= 0 && (gChildren.empty() || edge > gChildren.back().edge),
            "edges in stored order");
    require(code >= 0 && code < VELK_RELATION_COUNT, "relation code");
    gChildren.push_back({target, edge, code});
    return 0;
}

// The words of a synset, with its part of speech.
std::vector<std::string> listWords(int synset, int* pos) {
    gWords.clear();
    gWordPos = -1;
    enumVelkSynsetWords(onSynsetWord, synset);
    *pos = gWordPos;
    return gWords;
}

// The edges of a synset that enumVelkSynsetChildren reports.
std::vector<Child> listChildren(int synset, const int* distances, const int* weights) {
    gChildren.clear();
    enumVelkSynsetChildren(onChild, synset, distances, weights);
    return gChildren;
}

// Every edge of a synset: every code followed at weight 0.
std::vector<Child> listEdges(int synset) {
    RelationWeights all = {};
    return listChildren(synset, nullptr, all);
}

char lowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringLetterCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerLetter(a[i]) != lowerLetter(b[i])) return false;
    }
    return true;
}

// ===========================================================================
// Arguments decoded from the input
// ===========================================================================

struct Run {
    FuzzedDataProvider& input;
    RelationWeights weights;  // the search's weights
    std::vector<int> distances;
    int start = -1;  // the search's start; -1 before any search
    int depth = -1;  // from calcVelkDepth; -1 before it
    PathStep path[kPathSteps];
    int pathLength = 0;
};

int takeSynset(FuzzedDataProvider& input) {
    if (kOutOfRange && input.ConsumeBool()) {
        const int unusual[] = {-1,      gSynsetCount, gSynsetCount + 1,
                               INT_MIN, INT_MAX,      input.ConsumeIntegral<int>()};
        return unusual[input.ConsumeIntegralInRange<size_t>(0, std::size(unusual) - 1)];
    }
    return input.ConsumeIntegralInRange(0, gSynsetCount - 1);
}

int takeWeight(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 7)) {
        case 0:
            return INT_MAX;
        case 1:
            return 0;
        case 2:
            return input.ConsumeIntegralInRange(1, 10);
        case 3:
            return input.ConsumeIntegralInRange(0, INT_MAX);
        case 4:
            return INT_MAX - 1;
        case 5:
            return -1;
        case 6:
            return INT_MIN;
        default:
            return input.ConsumeIntegralInRange(INT_MIN, -1);
    }
}

void takeWeights(FuzzedDataProvider& input, int* weights) {
    for (int code = 0; code < VELK_RELATION_COUNT; ++code) weights[code] = takeWeight(input);
}

// Over the full image the depth-first relaxation of calcVelkDistances
// revisits synsets without measure once the followed codes reach most of the
// graph (over 30 s for one search with unit weights on a random set of
// codes), so that build's searches follow only the codes that lead up from
// a synset (hypernyms and holonyms), at weights of 1 to 16.
#ifdef VELK_FUZZ_UPWARD_SEARCHES
constexpr int kMostWeight = 16;
constexpr bool isSearchedCode(int code) {
    return code == Hypernym || code == MemberHolonym || code == PartHolonym ||
           code == SubstanceHolonym;
}
#else
constexpr int kMostWeight = INT_MAX;
constexpr bool isSearchedCode(int) {
    return true;
}
#endif

// Followed weights of 1 or more, small enough that no path of the image
// (fewer edges than synsets) sums to INT_MAX.
void fitWeightsToLimits(int* weights) {
    const int most = std::min(INT_MAX / (gSynsetCount + 1), kMostWeight);
    for (int code = 0; code < VELK_RELATION_COUNT; ++code) {
        if (weights[code] == INT_MAX || !isSearchedCode(code)) {
            weights[code] = INT_MAX;
            continue;
        }
        weights[code] = 1 + static_cast<int>(static_cast<unsigned>(weights[code]) %
                                             static_cast<unsigned>(most));
    }
}

// A Distances array: null, the search's, or arbitrary values.
const int* takeDistances(Run& run, std::vector<int>& arbitrary) {
    switch (run.input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return nullptr;
        case 1:
            if (run.start >= 0) return run.distances.data();
            [[fallthrough]];
        default:
            arbitrary.resize(static_cast<size_t>(gSynsetCount));
            for (int& d : arbitrary) d = run.input.ConsumeBool() ? INT_MAX : takeWeight(run.input);
            return arbitrary.data();
    }
}

// A lemma to look for: one of a synset's words in mixed letter case, or any
// text.
std::string takeLemma(FuzzedDataProvider& input) {
    if (input.ConsumeBool()) return input.ConsumeRandomLengthString(VELK_WORD_BUFFER_SIZE + 8);
    int pos;
    std::vector<std::string> words =
        listWords(input.ConsumeIntegralInRange(0, gSynsetCount - 1), &pos);
    std::string lemma = words[input.ConsumeIntegralInRange<size_t>(0, words.size() - 1)];
    for (char& c : lemma) {
        if (input.ConsumeBool()) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return lemma;
}

template <typename Callback>
Callback takeCallback(FuzzedDataProvider& input, Callback callback) {
    return input.ConsumeBool() ? callback : nullptr;
}

// ===========================================================================
// The plain exports
// ===========================================================================

void callFixedValues(Run& run) {
    int major = -1, minor = -1;
    require(getVelkVersion(&major, &minor) == 0 && major >= 0 && minor >= 0, "version stored");
    require(getVelkSynsetCount() == gSynsetCount, "synset count stays");
    require(getVelkSenseFanout() == gSenseFanout, "sense fanout stays");
    if (kOutOfRange && run.input.ConsumeBool()) getVelkVersion(nullptr, nullptr);
}

// The filters are in force only when their slots are 0, 1 and 2, each once;
// then every reported sense belongs to the part of speech and the lemma
// asked for.
void checkFilteredSenses(int pos, const std::string& lemma, bool posOn, bool lemmaOn) {
    for (int synset : gReportedSynsets) {
        int wordPos;
        std::vector<std::string> words = listWords(synset, &wordPos);
        if (posOn) require(wordPos == pos, "pos filter lets only its part of speech through");
        if (!lemmaOn) continue;
        bool held = false;
        for (const std::string& word : words) held = held || equalIgnoringLetterCase(word, lemma);
        require(held, "lemma filter lets only the lemma's senses through");
    }
}

void callLemmas(Run& run) {
    FuzzedDataProvider& in = run.input;
    std::vector<int> arbitrary;
    const int* distances = takeDistances(run, arbitrary);
    int posOn = in.ConsumeIntegral<int>() % 3;
    int pos = in.ConsumeBool() ? in.ConsumeIntegralInRange(0, 3) : in.ConsumeIntegral<int>();
    int lemmaOn = in.ConsumeIntegral<int>() % 3;
    std::string lemma = takeLemma(in);
    const char* lemmaText = lemma.c_str();
    if (lemmaOn == 0 && in.ConsumeBool()) lemmaText = nullptr;
    if (kOutOfRange && in.ConsumeBool()) lemmaText = nullptr;
    int senseOn = in.ConsumeIntegral<int>() % 3;
    int senseNumber = in.ConsumeIntegralInRange(-2, gSenseFanout + 1);
    int slots[3];
    for (int& slot : slots)
        slot = in.ConsumeBool() ? in.ConsumeIntegral<int>() : in.ConsumeIntegralInRange(0, 2);
    gReportedSynsets.clear();
    gSkippedDistances = distances;
    enumVelkLemmas(takeCallback(in, onLemmaSynset), distances, posOn, pos, slots[0],
                   takeCallback(in, onLemmaGroup), lemmaOn, lemmaText, slots[1],
                   takeCallback(in, onLemmaTextGroup), senseOn, senseNumber, slots[2],
                   takeCallback(in, onLemmaGroup));
    gSkippedDistances = nullptr;
    const int eachSlot[] = {0, 1, 2};
    bool chained = std::is_permutation(slots, slots + 3, eachSlot);
    if (chained) checkFilteredSenses(pos, lemma, posOn != 0, lemmaOn != 0);
}

void callSynsetWords(Run& run) {
    int pos;
    if (kOutOfRange && run.input.ConsumeBool()) {
        enumVelkSynsetWords(nullptr, takeSynset(run.input));
        return;
    }
    int synset = takeSynset(run.input);
    require(listWords(synset, &pos).empty() != isSynset(synset),
            "every synset has a word, and a number that names none has none");
}

void callGloss(Run& run) {
    int synset = takeSynset(run.input);
    const char* gloss = getVelkSynsetGloss(synset);
    require(fitsBuffer(gloss, VELK_GLOSS_BUFFER_SIZE), "gloss fits its buffer");
    require(isSynset(synset) || gloss[0] == '\0', "a number that names no synset has no gloss");
}

// With distances, the children are exactly those of the followed edges whose
// weight bridges the two distances.
void callChildren(Run& run) {
    FuzzedDataProvider& in = run.input;
    int synset = takeSynset(in);
    RelationWeights weights;
    takeWeights(in, weights);
    std::vector<int> arbitrary;
    const int* distances = takeDistances(run, arbitrary);
    if (kOutOfRange && in.ConsumeBool()) {
        gChildren.clear();
        enumVelkSynsetChildren(takeCallback(in, onChild), synset, distances,
                               in.ConsumeBool() ? weights : nullptr);
        return;
    }
    std::vector<Child> children = listChildren(synset, distances, weights);
    if (!isSynset(synset)) {
        require(children.empty(), "a number that names no synset has no children");
        return;
    }
    size_t next = 0;
    for (const Child& edge : listEdges(synset)) {
        int weight = weights[edge.code];
        bool bridges = distances == nullptr ||
                       static_cast<int>(static_cast<unsigned>(distances[synset]) +
                                        static_cast<unsigned>(weight)) == distances[edge.target];
        if (weight == INT_MAX || !bridges) continue;
        require(next < children.size() && children[next].edge == edge.edge,
                "children are the followed edges on the shortest-path graph");
        ++next;
    }
    require(next == children.size(), "no child beyond the followed edges");
}

// ===========================================================================
// The searches, against a reference computed from the listed edges
// ===========================================================================

// Dijkstra over the followed edges, in 64-bit sums.
std::vector<long long> findReferenceDistances(int start, const int* weights) {
    std::vector<long long> best(static_cast<size_t>(gSynsetCount), LLONG_MAX);
    using Item = std::pair<long long, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    best[static_cast<size_t>(start)] = 0;
    queue.push({0, start});
    while (!queue.empty()) {
        auto [d, s] = queue.top();
        queue.pop();
        if (d != best[static_cast<size_t>(s)]) continue;
        for (const Child& edge : listChildren(s, nullptr, weights)) {
            long long nd = d + weights[edge.code];
            if (nd < best[static_cast<size_t>(edge.target)]) {
                best[static_cast<size_t>(edge.target)] = nd;
                queue.push({nd, edge.target});
            }
        }
    }
    return best;
}

// The most edges on a shortest path: weights of 1 or more make every
// shortest-path edge climb in distance, so synsets in distance order are in
// topological order.
int findReferenceDepth(int start, const std::vector<int>& distances, const int* weights) {
    std::vector<int> order;
    for (int s = 0; s < gSynsetCount; ++s) {
        if (distances[static_cast<size_t>(s)] != INT_MAX) order.push_back(s);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return distances[static_cast<size_t>(a)] < distances[static_cast<size_t>(b)];
    });
    std::vector<int> level(static_cast<size_t>(gSynsetCount), -1);
    level[static_cast<size_t>(start)] = 0;
    int deepest = 0;
    for (int s : order) {
        if (level[static_cast<size_t>(s)] < 0) continue;
        for (const Child& edge : listChildren(s, distances.data(), weights)) {
            int& next = level[static_cast<size_t>(edge.target)];
            next = std::max(next, level[static_cast<size_t>(s)] + 1);
            deepest = std::max(deepest, next);
        }
    }
    return deepest;
}

void callDistances(Run& run) {
    FuzzedDataProvider& in = run.input;
    int start = takeSynset(in);
    takeWeights(in, run.weights);
    run.distances.assign(static_cast<size_t>(gSynsetCount), -7);
    // A negative weight runs the walk that ends the process on a cycle of
    // negative total weight, by design; the run's weights stay at 1 or more.
    fitWeightsToLimits(run.weights);
    if (kOutOfRange && in.ConsumeBool()) {
        calcVelkDistances(start, in.ConsumeBool() ? run.distances.data() : nullptr,
                          in.ConsumeBool() ? run.weights : nullptr);
        run.start = -1;
        run.depth = -1;
        return;
    }
    if (!isSynset(start)) {
        require(calcVelkDistances(start, run.distances.data(), run.weights) == VELK_SEARCH_FAILED,
                "a start that names no synset is refused");
        require(
            std::all_of(run.distances.begin(), run.distances.end(), [](int d) { return d == -7; }),
            "a refused search leaves the distances alone");
        run.start = -1;
        run.depth = -1;
        return;
    }
    require(calcVelkDistances(start, run.distances.data(), run.weights) == 0, "distances found");
    std::vector<long long> reference = findReferenceDistances(start, run.weights);
    for (size_t s = 0; s < reference.size(); ++s) {
        long long expected = reference[s] == LLONG_MAX ? INT_MAX : reference[s];
        require(run.distances[s] == expected, "distances equal the reference's");
    }
    run.start = start;
    run.depth = -1;
}

void callDepth(Run& run) {
    FuzzedDataProvider& in = run.input;
    int depth = -7;
    if (kOutOfRange && in.ConsumeBool()) {
        std::vector<int> arbitrary;
        RelationWeights weights;
        takeWeights(in, weights);
        calcVelkDepth(takeSynset(in), takeDistances(run, arbitrary),
                      in.ConsumeBool() ? weights : nullptr, in.ConsumeBool() ? &depth : nullptr);
        return;
    }
    if (run.start < 0) return;
    require(calcVelkDepth(run.start, run.distances.data(), run.weights, &depth) == 0,
            "depth found");
    require(depth == findReferenceDepth(run.start, run.distances, run.weights),
            "depth equals the reference's");
    run.depth = depth;
}

// A position on the shortest-path graph from the start: each step takes one
// of the edges that enumVelkSynsetChildren reports with the search's
// distances. A walk along any other edges would be no position the library
// handed out; it is continued as if it were one, and so yields paths that are
// not shortest.
int walkShortestPathEdges(Run& run, PathStep* path) {
    int length = run.input.ConsumeIntegralInRange(0, run.depth);
    path[0].synset = run.start;
    for (int i = 0; i < length; ++i) {
        std::vector<Child> edges = listChildren(path[i].synset, run.distances.data(), run.weights);
        if (edges.empty()) return i;
        const Child& edge = edges[run.input.ConsumeIntegralInRange<size_t>(0, edges.size() - 1)];
        path[i].edge = edge.edge;
        path[i + 1].synset = edge.target;
    }
    return length;
}

// A reported path starts at the start, ends at the goal, follows only
// shortest-path edges and so has the goal's distance as its weight.
void checkPath(const Run& run, const PathStep* path, int length, int goal) {
    require(length >= 0 && length <= run.depth, "path within the depth");
    require(path[0].synset == run.start, "path from the start");
    for (int i = 0; i < length; ++i) {
        bool found = false;
        for (const Child& edge : listChildren(path[i].synset, run.distances.data(), run.weights)) {
            found = found || (edge.edge == path[i].edge && edge.target == path[i + 1].synset);
        }
        require(found, "path steps along shortest-path edges");
    }
    require(path[length].synset == goal, "path ends at the goal");
}

// Paths from a fresh start come in increasing order of their edge positions.
bool precedes(const std::vector<int>& a, const std::vector<int>& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

std::vector<int> listEdgePositions(const PathStep* path, int length) {
    std::vector<int> edges;
    for (int i = 0; i < length; ++i) edges.push_back(path[i].edge);
    return edges;
}

void callSearchInfosOutOfRange(Run& run) {
    FuzzedDataProvider& in = run.input;
    std::vector<int> arbitrary;
    RelationWeights weights;
    takeWeights(in, weights);
    // A given path that does not follow the graph ends the process by
    // design, so the path handed in has no edges and starts at a synset.
    int length = in.ConsumeIntegralInRange(-2, 0);
    for (PathStep& step : run.path) step = {takeSynset(in), in.ConsumeIntegralInRange(-1, 8)};
    run.path[0].synset = in.ConsumeIntegralInRange(0, gSynsetCount - 1);
    calcVelkSearchInfos(takeSynset(in), takeDistances(run, arbitrary),
                        in.ConsumeBool() ? weights : nullptr, in.ConsumeBool() ? run.path : nullptr,
                        in.ConsumeBool() ? &length : nullptr, takeSynset(in),
                        in.ConsumeIntegralInRange(-2, kPathSteps - 1), in.ConsumeIntegral<int>());
}

void callSearchInfos(Run& run) {
    FuzzedDataProvider& in = run.input;
    if (kOutOfRange && in.ConsumeBool()) return callSearchInfosOutOfRange(run);
    if (run.depth < 0 || run.depth >= kPathSteps) return;
    int goal = takeSynset(in);
    int maxDepth = in.ConsumeIntegralInRange(run.depth, kPathSteps - 1);
    bool fresh = in.ConsumeBool();
    run.pathLength = fresh ? 0 : walkShortestPathEdges(run, run.path);
    run.path[0].synset = run.start;
    int resume = fresh ? 0 : in.ConsumeIntegral<int>();
    if (!isSynset(goal)) {
        int length = run.pathLength;
        require(calcVelkSearchInfos(run.start, run.distances.data(), run.weights, run.path, &length,
                                    goal, maxDepth, resume) == VELK_PATH_SEARCH_FAILED,
                "a goal that names no synset is refused");
        require(length == run.pathLength, "a refused path search leaves the length alone");
        return;
    }
    std::vector<int> last;
    for (int call = 0; call < kPathCalls; ++call) {
        require(calcVelkSearchInfos(run.start, run.distances.data(), run.weights, run.path,
                                    &run.pathLength, goal, maxDepth, resume) == 0,
                "paths listed");
        bool reachable = run.distances[static_cast<size_t>(goal)] != INT_MAX;
        if (fresh && call == 0) require(reachable == (run.pathLength >= 0), "a path iff reachable");
        if (run.pathLength < 0) return;
        checkPath(run, run.path, run.pathLength, goal);
        std::vector<int> edges = listEdgePositions(run.path, run.pathLength);
        if (fresh && call > 0) require(precedes(last, edges), "paths in increasing order");
        last = edges;
        resume = fresh ? 1 : in.ConsumeIntegral<int>();
        if (in.remaining_bytes() == 0) return;
    }
}

using Call = void (*)(Run&);
constexpr Call kCalls[] = {callFixedValues, callLemmas,    callSynsetWords, callGloss,
                           callChildren,    callDistances, callDepth,       callSearchInfos};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    gSynsetCount = getVelkSynsetCount();
    gSenseFanout = getVelkSenseFanout();
    Run run{input, {}, {}, -1, -1, {}, 0};
    while (input.remaining_bytes() > 0) {
        kCalls[input.ConsumeIntegralInRange<size_t>(0, std::size(kCalls) - 1)](run);
    }
    return 0;
}

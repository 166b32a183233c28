// The companion's host-pointer variants of Velk.h's three callback
// enumerations against Velk.h's own, on the full image: enumVelkXLemmas
// reports what enumVelkLemmas reports over a table of filter settings,
// enumVelkXSynsetWords what enumVelkSynsetWords reports for every synset
// (with each word's position), enumVelkXSynsetChildren what
// enumVelkSynsetChildren reports with and without distances; and each stops
// where the host's callback says so.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "LemmaRecorder.h"
#include "VelkX.h"

namespace lemmatest {
namespace {

// --- Lemma senses --------------------------------------------------------

// What enumVelkXLemmas reported, in the recorder's terms; stopAfter ends the
// enumeration after that many reports.
struct HostRecording {
    std::vector<TracedCall> trace;
    // The default is out of reach, so the enumeration runs to its end.
    size_t stopAfter = SIZE_MAX;
};

// Records the call before it tests the limit, so the report that stops the enumeration is in the
// trace too. With stopAfter 3 the answers are 0, 0, 1.
int answer(HostRecording* recording, TracedCall call) {
    recording->trace.push_back(call);
    return recording->trace.size() >= recording->stopAfter ? 1 : 0;
}

// Fills the fields a synset report has no value for with an empty text and 0, so that traces
// compare field by field.
int hostSynset(void* host, int synset) {
    return answer(static_cast<HostRecording*>(host), {kSynsetCallback, synset, {}, 0});
}

// The three group callbacks have the same signature and cannot tell from their arguments which
// group they report. The template parameter fixes the kind, giving each filter a function of its
// own.
template <CallbackKind kKind>
int hostGroup(void* host, int pos, const char* text, int senseNumber) {
    return answer(static_cast<HostRecording*>(host), {kKind, pos, text, senseNumber});
}

// A filter that does not report gets a null callback; its setting and slot are still passed on.
VelkXLemmaGroupCallback chooseHostCallback(const FilterSetting& filter,
                                           VelkXLemmaGroupCallback callback) {
    return filter.report ? callback : nullptr;
}

// Runs one query with the recording as the host pointer. VELKX_OK is expected also when the
// callback stops the enumeration early, as it does with a small stopAfter.
HostRecording enumerateWithHost(const Query& query, size_t stopAfter = SIZE_MAX) {
    HostRecording recording;
    recording.stopAfter = stopAfter;
    EXPECT_EQ(enumVelkXLemmas(query.reportSynsets ? hostSynset : nullptr, &recording,
                              query.distances, query.pos.on, query.posValue, query.pos.slot,
                              chooseHostCallback(query.pos, hostGroup<kPosGroupCallback>),
                              query.lemma.on, query.lemmaText, query.lemma.slot,
                              chooseHostCallback(query.lemma, hostGroup<kLemmaGroupCallback>),
                              query.sense.on, query.senseValue, query.sense.slot,
                              chooseHostCallback(query.sense, hostGroup<kSenseGroupCallback>)),
              VELKX_OK);
    return recording;
}

// Every order of the three slots, each with its group callback or none, over
// the whole index and over one lemma's entries (by index lookup or not),
// slots out of range, a null lemma and a distances filter.
std::vector<Query> makeQueries(const int* distances) {
    std::vector<Query> queries;
    const int orders[][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& slots : orders) {
        for (bool report : {false, true}) {
            // 0 turns all filters off, 1 turns all three on, and 2 leaves only the lemma filter
            // on. With six orders and groups reported or not, the loops make 36 queries.
            for (int on = 0; on < 3; ++on) {
                Query query;
                query.pos = {on == 1, slots[0], report};
                query.lemma = {on >= 1, slots[1], report};
                query.sense = {on == 1, slots[2], report};
                query.posValue = PosNoun;
                query.lemmaText = "Dog";
                query.senseValue = 2;
                queries.push_back(query);
            }
        }
    }
    Query outOfRange;
    // Slots 3 and -1 lie on either side of the valid 0 to 2; only the sense filter has a valid
    // slot.
    outOfRange.pos = {true, 3, true};
    outOfRange.lemma = {true, -1, true};
    outOfRange.sense = {true, 0, true};
    outOfRange.posValue = PosVerb;
    queries.push_back(outOfRange);
    Query nullLemma;
    nullLemma.lemma = {true, 0, true};
    nullLemma.lemmaText = nullptr;
    queries.push_back(nullLemma);
    Query reachable;
    // The query uses the caller's array, which must stay alive as long as the queries are run.
    reachable.distances = distances;
    reachable.lemma = {false, 1, true};
    queries.push_back(reachable);
    return queries;
}

std::vector<int> distancesFrom(int start, const int* weights) {
    // calcVelkDistances gets one entry for each synset to write to, so the array is sized by the
    // synset count.
    std::vector<int> distances(getVelkSynsetCount());
    EXPECT_EQ(calcVelkDistances(start, distances.data(), weights), VELK_OK);
    return distances;
}

// Hypernyms and hyponyms followed at weight 1.
std::vector<int> distancesInTheTaxonomy(int start) {
    RelationWeights weights;
    // INT_MAX shuts out every relation first; the next line opens the two that are wanted.
    for (int& weight : weights) weight = INT_MAX;
    weights[Hypernym] = weights[Hyponym] = 1;
    return distancesFrom(start, weights);
}

TEST(CompanionHostPointers, LemmasReportWhatVelkReports) {
    std::vector<int> distances = distancesInTheTaxonomy(0);
    for (const Query& query : makeQueries(distances.data())) {
        SCOPED_TRACE(std::to_string(query.pos.slot) + std::to_string(query.lemma.slot) +
                     std::to_string(query.sense.slot) + (query.lemma.on ? " lemma" : "") +
                     (query.pos.report ? " groups" : ""));
        std::vector<TracedCall> expected = enumerate(query).trace;
        std::vector<TracedCall> reported = enumerateWithHost(query).trace;
        // The sizes are checked on their own so that a failure shows both numbers; the comparison
        // after it covers the order and content of the calls.
        EXPECT_EQ(reported.size(), expected.size());
        EXPECT_TRUE(reported == expected);
    }
}

// The host stops after its third report, whichever callback made it.
TEST(CompanionHostPointers, LemmasStopWhenTheHostSays) {
    Query everything;
    everything.pos = {false, 0, true};
    everything.lemma = {false, 1, true};
    everything.sense = {false, 2, true};
    std::vector<TracedCall> all = enumerate(everything).trace;
    // More than three reports are needed: with fewer, begin() + 3 would pass the end, and with
    // exactly three a stop could not be told from a full run.
    ASSERT_GT(all.size(), 3u);
    std::vector<TracedCall> stopped = enumerateWithHost(everything, 3).trace;
    EXPECT_TRUE(stopped == std::vector<TracedCall>(all.begin(), all.begin() + 3));
}

// --- Synset words and edges ------------------------------------------------

struct Word {
    int pos;
    // A string, so that words compare by content and the record does not depend on the callback's
    // pointer staying valid.
    std::string text;
    int lexId;
    bool operator==(const Word&) const = default;
};

// Velk.h's callback takes no host pointer, so its words are collected in a global, which has to be
// cleared before each enumeration.
std::vector<Word> gWords;

int keepWord(int pos, const char* word, int lexId) {
    gWords.push_back({pos, word, lexId});
    return 0;
}

struct HostWords {
    std::vector<Word> words;
    int misplaced = 0;
    size_t stopAfter = SIZE_MAX;
};

int keepHostWord(void* host, int pos, const char* word, int lexId, int position) {
    auto* words = static_cast<HostWords*>(host);
    // The count of words recorded so far is the position expected next, so this must come before
    // the push_back. Each word out of place adds 1.
    words->misplaced += position != static_cast<int>(words->words.size());
    words->words.push_back({pos, word, lexId});
    return words->words.size() >= words->stopAfter ? 1 : 0;
}

TEST(CompanionHostPointers, SynsetWordsOfEverySynset) {
    int count = getVelkSynsetCount();
    size_t words = 0;
    for (int synset = 0; synset < count; ++synset) {
        gWords.clear();
        enumVelkSynsetWords(keepWord, synset);
        HostWords host;
        ASSERT_EQ(enumVelkXSynsetWords(keepHostWord, &host, synset), VELKX_OK);
        ASSERT_TRUE(host.words == gWords) << synset;
        ASSERT_EQ(host.misplaced, 0) << synset;
        // A stop after the first word shows only where a second would have followed.
        if (gWords.size() > 1) {
            HostWords first;
            first.stopAfter = 1;
            enumVelkXSynsetWords(keepHostWord, &first, synset);
            ASSERT_EQ(first.words.size(), 1u) << synset;
        }
        words += gWords.size();
    }
    // Ties the sum over all synsets to the library's own count, so words that both enumerations
    // missed would show up too.
    int expectedWords = 0;
    getVelkXCount(VelkXWords, &expectedWords);
    EXPECT_EQ(words, static_cast<size_t>(expectedWords));
}

struct Child {
    int target, edge, code;
    bool operator==(const Child&) const = default;
};

// Filled by keepChild for want of a host pointer; cleared before each enumeration like gWords.
std::vector<Child> gChildren;

int keepChild(int target, int edge, int code) {
    gChildren.push_back({target, edge, code});
    return 0;
}

struct HostChildren {
    std::vector<Child> children;
    size_t stopAfter = SIZE_MAX;
};

int keepHostChild(void* host, int target, int edge, int code) {
    auto* children = static_cast<HostChildren*>(host);
    children->children.push_back({target, edge, code});
    return children->children.size() >= children->stopAfter ? 1 : 0;
}

// Every synset with every code followed and with two codes followed, and
// the synsets near a start with its distances; stopped after one edge.
TEST(CompanionHostPointers, ChildrenWithAndWithoutDistances) {
    RelationWeights all, two;
    for (int code = 0; code < VELK_RELATION_COUNT; ++code) {
        all[code] = 1;
        two[code] = INT_MAX;
    }
    two[Hypernym] = 1;
    // Weight 0 still follows the relation, at no cost; only INT_MAX leaves one out.
    two[Antonym] = 0;
    // Made with the same weights as the enumerations that use them below.
    const std::vector<int> distances = distancesFrom(1740, two);
    int count = getVelkSynsetCount();
    size_t reported = 0;
    for (int synset = 0; synset < count; ++synset) {
        for (const int* weights : {static_cast<const int*>(all), static_cast<const int*>(two)}) {
            // The cast gives both elements the type const int*; with a bare nullptr the list's
            // type could not be deduced.
            for (const int* known : {static_cast<const int*>(nullptr), distances.data()}) {
                // The distances belong to the weights in two, so they are skipped with all, and
                // they are tried on every seventh synset only. Synset 14 gets three passes, synset
                // 15 two.
                if (known != nullptr && (weights != two || synset % 7 != 0)) continue;
                gChildren.clear();
                enumVelkSynsetChildren(keepChild, synset, known, weights);
                HostChildren host;
                ASSERT_EQ(enumVelkXSynsetChildren(keepHostChild, &host, synset, known, weights),
                          VELKX_OK);
                ASSERT_TRUE(host.children == gChildren) << synset;
                reported += gChildren.size();
                HostChildren first;
                first.stopAfter = 1;
                enumVelkXSynsetChildren(keepHostChild, &first, synset, known, weights);
                // A synset without children reports none, and any other exactly one before the
                // stop.
                ASSERT_EQ(first.children.size(), std::min<size_t>(1, gChildren.size()));
            }
        }
    }
    int edges = 0;
    getVelkXCount(VelkXEdges, &edges);
    // The sum takes in the passes with two as well as those with all, so it is expected to exceed
    // the number of edges rather than equal it.
    EXPECT_GT(reported, static_cast<size_t>(edges));
}

}  // namespace
}  // namespace lemmatest

// The lemma lookup by index against the reference pass over every entry
// (enumerateLemmasByFullPass), on the full image: the same callbacks with the
// same arguments in the same order, over a table of configurations and over
// every distinct lemma of the image, in random order and in upper case.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "LemmaRecorder.h"
#include "VelkPrivate.h"

VELK_IDENTIFY(sLemmaLookupTestId, "LemmaLookupTest.cpp");

namespace lemmatest {
namespace {

using ::testing::ElementsAreArray;

// The sanitizer build runs several times slower: it takes a sample of the
// configurations and the lemmas.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSampleStride = 8;
#else
constexpr int kSampleStride = 1;
#endif

std::string uppercase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// --- Inputs ------------------------------------------------------------------

std::string findLongestLemma() {
    char text[kWordBufferSize];
    std::string longest;
    for (int32_t e = 0; e < getEntryCount(&gLemmaIndex); ++e) {
        if (getLemmaText(&gLemmaIndex, e, text) > static_cast<int32_t>(longest.size())) {
            longest = text;
        }
    }
    return longest;
}

// Lemmas that match, in other letter cases, with hyphens and apostrophes and
// their folded forms, multiword; lemmas that match nothing before the first
// entry, after the last and between two; the empty text; the longest lemma
// and texts as long and longer.
std::vector<std::string> makeLookupLemmas() {
    std::string longest = findLongestLemma();
    return {"dog",
            "DoG",
            "co-op",
            "CO-OP",
            "coop",
            "c-o-o-p",
            "jack-o'-lantern",
            "Jack-O'-Lantern",
            "jackolantern",
            "jack-o-lantern",
            "Hercules'-club",
            "hercules'-CLUB",
            "herculesclub",
            "hot dog",
            "Hot Dog",
            "hot_dog",
            "o'clock",
            "Canis familiaris",
            "!",
            " ",
            "zzzzzzzz",
            "\xFF",
            "dogz",
            "do-g",
            "",
            longest,
            uppercase(longest),
            std::string(longest.size(), 'q'),
            longest + "s"};
}

const std::vector<std::string>& lookupLemmas() {
    static const std::vector<std::string> lemmas = makeLookupLemmas();
    return lemmas;
}

std::vector<int> calcHypernymHyponymDistances() {
    std::vector<int> weights(VELK_RELATION_COUNT, INT_MAX);
    weights[Hypernym] = 1;
    weights[Hyponym] = 1;
    std::vector<int> distances(getVelkSynsetCount());
    EXPECT_EQ(calcVelkDistances(0, distances.data(), weights.data()), 0);
    return distances;
}

std::vector<int> markEveryOtherSynsetUnreachable() {
    std::vector<int> distances(getVelkSynsetCount(), 1);
    for (size_t s = 1; s < distances.size(); s += 2) distances[s] = INT_MAX;
    return distances;
}

// No distances, a real search's, and every other synset unreachable.
constexpr int kDistanceCases = 3;

const int* pickDistances(int distanceCase) {
    static const std::vector<int> searched = calcHypernymHyponymDistances();
    static const std::vector<int> alternating = markEveryOtherSynsetUnreachable();
    const int* const arrays[kDistanceCases] = {nullptr, searched.data(), alternating.data()};
    return arrays[distanceCase];
}

// --- Configurations ------------------------------------------------------------

enum FilterKind { kPosFilter, kLemmaFilter, kSenseFilter };

struct Configuration {
    std::array<FilterKind, 3> slots;  // the filter in slot 0, 1, 2
    std::array<bool, 3> on;           // by FilterKind
    std::array<bool, 3> report;       // group callback, by FilterKind
    int distanceCase;
    std::string lemma;
};

int slotOf(const Configuration& c, FilterKind filter) {
    return static_cast<int>(std::find(c.slots.begin(), c.slots.end(), filter) - c.slots.begin());
}

Query makeQuery(const Configuration& c) {
    Query query;
    query.pos = {c.on[kPosFilter], slotOf(c, kPosFilter), c.report[kPosFilter]};
    query.lemma = {c.on[kLemmaFilter], slotOf(c, kLemmaFilter), c.report[kLemmaFilter]};
    query.sense = {c.on[kSenseFilter], slotOf(c, kSenseFilter), c.report[kSenseFilter]};
    query.posValue = PosNoun;
    query.lemmaText = c.lemma.c_str();
    query.senseValue = 1;
    query.distances = pickDistances(c.distanceCase);
    return query;
}

std::string describe(const Configuration& c) {
    static const char kNames[] = "PLS";
    std::string text = "slots ";
    for (FilterKind filter : c.slots) text += kNames[filter];
    text += ", on " + std::to_string(c.on[0]) + std::to_string(c.on[1]) + std::to_string(c.on[2]);
    text += ", reports " + std::to_string(c.report[0]) + std::to_string(c.report[1]) +
            std::to_string(c.report[2]);
    return text + ", distances " + std::to_string(c.distanceCase) + ", lemma \"" + c.lemma + "\"";
}

std::array<bool, 3> takeBits(int mask) {
    return {(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0};
}

// Whether the lookup by index may serve: the lemma filter is on, and no
// group callback comes at or before its slot.
bool mayBeLookedUp(const Configuration& c) {
    if (!c.on[kLemmaFilter]) return false;
    for (FilterKind filter : c.slots) {
        if (c.report[filter]) return false;
        if (filter == kLemmaFilter) return true;
    }
    return false;
}

// Every slot order, every choice of group callbacks, the lemma filter on and
// off. Where the lookup by index may serve, every lemma is tried; elsewhere,
// where the reference pass runs twice, one. The other two filters' switches,
// the distances and the lemmas take turns.
std::vector<Configuration> makeConfigurations() {
    const std::vector<std::string>& lemmas = lookupLemmas();
    std::vector<Configuration> configurations;
    std::array<FilterKind, 3> slots = {kPosFilter, kLemmaFilter, kSenseFilter};
    size_t turn = 0;
    do {
        for (int report = 0; report < 8; ++report) {
            for (bool lemmaOn : {false, true}) {
                Configuration c = {slots, {}, takeBits(report), 0, {}};
                c.on[kLemmaFilter] = lemmaOn;
                size_t tries = mayBeLookedUp(c) ? lemmas.size() : 1;
                for (size_t k = 0; k < tries; ++k, ++turn) {
                    c.on[kPosFilter] = turn % 4 == 1 || turn % 4 == 3;
                    c.on[kSenseFilter] = turn % 4 >= 2;
                    c.distanceCase = static_cast<int>(turn % kDistanceCases);
                    c.lemma = lemmas[turn % lemmas.size()];
                    configurations.push_back(c);
                }
            }
        }
    } while (std::next_permutation(slots.begin(), slots.end()));
    return configurations;
}

const std::vector<Configuration>& configurations() {
    static const std::vector<Configuration> all = makeConfigurations();
    return all;
}

// The first call where the traces part, rather than two traces of many
// thousand calls each.
void expectSameTrace(const Recording& lookup, const Recording& reference, const std::string& what) {
    const std::vector<TracedCall>& a = lookup.trace;
    const std::vector<TracedCall>& b = reference.trace;
    size_t common = std::min(a.size(), b.size());
    auto [ours, theirs] = std::mismatch(a.begin(), a.begin() + common, b.begin());
    size_t at = static_cast<size_t>(ours - a.begin());
    if (at < common) {
        ADD_FAILURE() << what << ": call " << at << " is " << *ours << ", the reference makes "
                      << *theirs;
    } else {
        EXPECT_EQ(a.size(), b.size()) << what << ": the traces part after call " << common;
    }
    EXPECT_EQ(lookup.result, reference.result) << what;
}

// The configurations are shared out over a few tests so that ctest runs them
// side by side: most run the reference pass over the whole index twice.
constexpr int kShards = 12;

class LemmaLookupAgainstReference : public ::testing::TestWithParam<int> {};

TEST_P(LemmaLookupAgainstReference, EveryConfigurationMakesTheSameCalls) {
    const std::vector<Configuration>& all = configurations();
    for (size_t k = GetParam() * kSampleStride; k < all.size(); k += kShards * kSampleStride) {
        Query query = makeQuery(all[k]);
        Recording lookup = enumerate(query);
        Recording reference = enumerate(query, enumerateLemmasByFullPass);
        expectSameTrace(lookup, reference, describe(all[k]));
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, LemmaLookupAgainstReference, ::testing::Range(0, kShards));

// --- Every lemma of the image ------------------------------------------------

struct LemmaSenses {
    std::string lemma;  // lower-cased
    std::vector<int> synsets;
};

// One reference pass with the lemma filter off and its group callback first:
// the senses of each lower-cased lemma in index order. Entries that differ
// only in the case of A-Z have one folded key and one placement of hyphens
// and apostrophes, so they are neighbours in the index and their senses make
// one run.
std::vector<LemmaSenses> collectSensesByLemma() {
    Query query;
    query.lemma = {false, 0, true};
    query.pos.slot = 1;
    query.sense.slot = 2;
    enumerate(query, enumerateLemmasByFullPass);
    std::vector<LemmaSenses> lemmas;
    for (const TracedCall& call : gRecording.trace) {
        if (call.kind == kSynsetCallback) {
            lemmas.back().synsets.push_back(call.value);
        } else if (lemmas.empty() || lemmas.back().lemma != call.text) {
            lemmas.push_back({call.text, {}});
        }
    }
    return lemmas;
}

TEST(LemmaLookupSweep, EveryLemmaInUpperCaseFindsTheSensesOfTheReferencePass) {
    std::vector<LemmaSenses> lemmas = collectSensesByLemma();
    ASSERT_FALSE(lemmas.empty());
    size_t senses = 0;
    for (const LemmaSenses& lemma : lemmas) senses += lemma.synsets.size();
    EXPECT_EQ(senses, static_cast<size_t>(gLemmaIndex.senseCount));
    // In random order (fixed seed), so that no lookup finds its run in the
    // cache lines the one before it read.
    std::vector<size_t> order(lemmas.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(19));
    for (size_t j = 0; j < order.size(); j += kSampleStride) {
        size_t k = order[j];
        std::string upper = uppercase(lemmas[k].lemma);
        EXPECT_THAT(lookUpLemma(upper.c_str()), ElementsAreArray(lemmas[k].synsets))
            << "lemma \"" << upper << "\"";
    }
}

}  // namespace
}  // namespace lemmatest

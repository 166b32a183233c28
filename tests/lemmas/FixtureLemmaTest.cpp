// The lemma enumeration over a small dictionary (fixture/): the order of
// entries and senses, the lemma test, the group callbacks, the distances test
// and every placement of the three filters in the chain.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "LemmaRecorder.h"
#include "VelkPrivate.h"

namespace lemmatest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The fixture's synsets by number (files noun, verb, adj, adv; lines in
// order): 0 {pawl, dog}, 1 {dog, domestic dog, Canis familiaris},
// 2 {andiron, dog}, 3 {frump, dog}, 4 {cad, dog}, 5 {dog}, 6 {frank, dog},
// 7 {Confederate, Reb}, 8 {accomplice, confederate}, 9 {confederate},
// 10 {American}, 11 {well}; verbs 12 {chase, dog}, 13 {ally, confederate},
// 14 {federate, confederate}; adjectives 15 {Confederate},
// 16 {allied, confederate}, 17 {American}; adverb 18 {well}.
constexpr int kSynsetCount = 19;

struct FixtureSense {
    int pos;
    const char* stored;  // the entry's stored spelling
    int senseNumber;
    int synset;
};

// Every sense in index order: lemmas by folded spelling, parts of speech from
// adverb down to noun, senses in the index files' order.
constexpr FixtureSense kSenses[] = {
    {0, "accomplice", 0, 8},   {2, "allied", 0, 16},
    {1, "ally", 0, 13},        {2, "American", 0, 17},
    {0, "American", 0, 10},    {0, "andiron", 0, 2},
    {0, "cad", 0, 4},          {0, "Canis familiaris", 0, 1},
    {1, "chase", 0, 12},       {2, "Confederate", 0, 15},
    {2, "Confederate", 1, 16}, {1, "confederate", 0, 13},
    {1, "confederate", 1, 14}, {0, "Confederate", 0, 7},
    {0, "Confederate", 1, 8},  {0, "Confederate", 2, 9},
    {1, "dog", 0, 12},         {0, "dog", 0, 1},
    {0, "dog", 1, 3},          {0, "dog", 2, 5},
    {0, "dog", 3, 4},          {0, "dog", 4, 6},
    {0, "dog", 5, 0},          {0, "dog", 6, 2},
    {0, "domestic dog", 0, 1}, {1, "federate", 0, 14},
    {0, "frank", 0, 6},        {0, "frump", 0, 3},
    {0, "pawl", 0, 0},         {0, "Reb", 0, 7},
    {3, "well", 0, 18},        {0, "well", 0, 11},
};

std::string lowercase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::vector<GroupCall> lowercase(std::vector<GroupCall> calls) {
    for (GroupCall& call : calls) call.text = lowercase(call.text);
    return calls;
}

Query reportEverything() {
    Query query;
    query.pos = {false, 0, true};
    query.lemma = {false, 1, true};
    query.sense = {false, 2, true};
    return query;
}

std::vector<int> allSynsetsOf(const std::vector<FixtureSense>& senses) {
    std::vector<int> synsets;
    for (const FixtureSense& sense : senses) synsets.push_back(sense.synset);
    return synsets;
}

TEST(FixtureLemmaEnumeration, EveryFilterOffReportsEverySenseInIndexOrder) {
    Recording recording = enumerate(reportEverything());
    EXPECT_EQ(recording.result, 0);
    EXPECT_THAT(recording.synsets,
                ElementsAreArray(allSynsetsOf({std::begin(kSenses), std::end(kSenses)})));
    // Slot 0: the part of speech sees each entry before the lemma filter has
    // lower-cased it.
    EXPECT_THAT(
        recording.posGroups,
        ElementsAre(GroupCall{0, "accomplice", 0}, GroupCall{2, "allied", 0},
                    GroupCall{1, "ally", 0}, GroupCall{2, "American", 0},
                    GroupCall{0, "American", 0}, GroupCall{1, "chase", 0},
                    GroupCall{2, "Confederate", 0}, GroupCall{1, "confederate", 0},
                    GroupCall{0, "Confederate", 0}, GroupCall{1, "dog", 0}, GroupCall{0, "dog", 0},
                    GroupCall{1, "federate", 0}, GroupCall{0, "frank", 0}, GroupCall{3, "well", 0},
                    GroupCall{0, "well", 0}));
    // One group per run of entries with one stored spelling: "American",
    // "dog" and "well" span two parts of speech, the three "confederate"
    // entries alternate between two spellings.
    EXPECT_THAT(
        recording.lemmaGroups,
        ElementsAre(
            GroupCall{0, "accomplice", 0}, GroupCall{2, "allied", 0}, GroupCall{1, "ally", 0},
            GroupCall{2, "american", 0}, GroupCall{0, "andiron", 0}, GroupCall{0, "cad", 0},
            GroupCall{0, "canis familiaris", 0}, GroupCall{1, "chase", 0},
            GroupCall{2, "confederate", 0}, GroupCall{1, "confederate", 0},
            GroupCall{0, "confederate", 0}, GroupCall{1, "dog", 0}, GroupCall{0, "domestic dog", 0},
            GroupCall{1, "federate", 0}, GroupCall{0, "frank", 0}, GroupCall{0, "frump", 0},
            GroupCall{0, "pawl", 0}, GroupCall{0, "reb", 0}, GroupCall{3, "well", 0}));
    // Slot 2, after the lemma filter: lower-cased text; a sense 0 after a
    // sense 0 starts no group.
    EXPECT_THAT(recording.senseGroups,
                ElementsAre(GroupCall{0, "accomplice", 0}, GroupCall{2, "confederate", 1},
                            GroupCall{1, "confederate", 0}, GroupCall{1, "confederate", 1},
                            GroupCall{0, "confederate", 0}, GroupCall{0, "confederate", 1},
                            GroupCall{0, "confederate", 2}, GroupCall{1, "dog", 0},
                            GroupCall{0, "dog", 1}, GroupCall{0, "dog", 2}, GroupCall{0, "dog", 3},
                            GroupCall{0, "dog", 4}, GroupCall{0, "dog", 5}, GroupCall{0, "dog", 6},
                            GroupCall{0, "domestic dog", 0}));
}

struct LookupCase {
    const char* lemma;
    std::vector<int> synsets;
};

TEST(FixtureLemmaEnumeration, LemmaFilterIgnoresTheCaseOfLettersOnly) {
    const std::vector<int> dog = {12, 1, 3, 5, 4, 6, 0, 2};
    const std::vector<int> confederate = {15, 16, 13, 14, 7, 8, 9};
    const LookupCase cases[] = {
        {"dog", dog},
        {"DOG", dog},
        {"dOg", dog},
        {"confederate", confederate},
        {"CONFEDERATE", confederate},
        {"Confederate", confederate},
        {"american", {17, 10}},
        {"Canis Familiaris", {1}},
        {"domestic dog", {1}},
        {"domestic_dog", {}},
        {"domestic  dog", {}},
        {"dog ", {}},
        {" dog", {}},
        {"do", {}},
        {"dogs", {}},
        {"", {}},
        {"cat", {}},
    };
    for (const LookupCase& c : cases) {
        EXPECT_THAT(lookUpLemma(c.lemma), ElementsAreArray(c.synsets))
            << "lemma \"" << c.lemma << "\"";
    }
}

TEST(FixtureLemmaEnumeration, SenseGroupsOfDogSkipTheNounsFirstSense) {
    Query query;
    query.lemma = {true, 0, false};
    query.sense = {false, 1, true};
    query.pos.slot = 2;
    query.lemmaText = "DOG";
    Recording recording = enumerate(query);
    EXPECT_THAT(recording.synsets, ElementsAre(12, 1, 3, 5, 4, 6, 0, 2));
    EXPECT_THAT(recording.senseGroups,
                ElementsAre(GroupCall{1, "dog", 0}, GroupCall{0, "dog", 1}, GroupCall{0, "dog", 2},
                            GroupCall{0, "dog", 3}, GroupCall{0, "dog", 4}, GroupCall{0, "dog", 5},
                            GroupCall{0, "dog", 6}));
}

// Lemma filter in slot 0, part of speech reported in slot 1.
Recording reportPartsOfSpeechOf(const char* lemma, bool reportLemmas) {
    Query query;
    query.lemma = {true, 0, reportLemmas};
    query.pos = {false, 1, true};
    query.sense.slot = 2;
    query.lemmaText = lemma;
    return enumerate(query);
}

TEST(FixtureLemmaEnumeration, TextIsLowercasedForEntriesThatStartALemmaGroup) {
    EXPECT_THAT(reportPartsOfSpeechOf("confederate", true).posGroups,
                ElementsAre(GroupCall{2, "confederate", 0}, GroupCall{1, "confederate", 0},
                            GroupCall{0, "confederate", 0}));
    // The noun "American" shares the adjective's spelling, starts no lemma
    // group and keeps its stored form.
    EXPECT_THAT(reportPartsOfSpeechOf("american", true).posGroups,
                ElementsAre(GroupCall{2, "american", 0}, GroupCall{0, "American", 0}));
}

TEST(FixtureLemmaEnumeration, TextKeepsItsStoredFormWithoutALemmaGroupCallback) {
    EXPECT_THAT(reportPartsOfSpeechOf("confederate", false).posGroups,
                ElementsAre(GroupCall{2, "Confederate", 0}, GroupCall{1, "confederate", 0},
                            GroupCall{0, "Confederate", 0}));
}

TEST(FixtureLemmaEnumeration, UnreachableSynsetsGiveNoCallbackOfAnyKind) {
    std::vector<int> distances(kSynsetCount, INT_MAX);
    Query query = reportEverything();
    query.distances = distances.data();
    Recording recording = enumerate(query);
    EXPECT_EQ(recording.result, 0);
    EXPECT_THAT(recording.synsets, IsEmpty());
    EXPECT_THAT(recording.posGroups, IsEmpty());
    EXPECT_THAT(recording.lemmaGroups, IsEmpty());
    EXPECT_THAT(recording.senseGroups, IsEmpty());

    // Reachable synsets pass whatever their distance, and an unreachable
    // sense is not seen by any filter: dog's verb sense and first noun sense
    // go, so the first sense group is the noun's sense 1.
    std::fill(distances.begin(), distances.end(), 7);
    distances[12] = INT_MAX;
    distances[1] = INT_MAX;
    distances[0] = INT_MAX - 1;
    query.lemma = {true, 0, true};
    query.pos.slot = 1;
    query.lemmaText = "dog";
    recording = enumerate(query);
    EXPECT_THAT(recording.synsets, ElementsAre(3, 5, 4, 6, 0, 2));
    EXPECT_THAT(recording.senseGroups, ElementsAre(GroupCall{0, "dog", 1}, GroupCall{0, "dog", 2},
                                                   GroupCall{0, "dog", 3}, GroupCall{0, "dog", 4},
                                                   GroupCall{0, "dog", 5}, GroupCall{0, "dog", 6}));
    EXPECT_THAT(recording.posGroups, ElementsAre(GroupCall{0, "dog", 1}));
}

// --- Every placement of the filters ------------------------------------------

enum FilterKind { kPosFilter, kLemmaFilter, kSenseFilter };

struct ChainCase {
    std::array<FilterKind, 3> slots;  // the filter in slot 0, 1, 2
    std::array<bool, 3> on;           // by FilterKind
    bool someUnreachable;
};

constexpr int kAcceptedPos = 0;
constexpr const char* kAcceptedLemma = "cOnfederate";
constexpr int kAcceptedSense = 1;
constexpr int kUnreachable[] = {1, 12, 16};

bool isUnreachable(const FixtureSense& sense) {
    return std::find(std::begin(kUnreachable), std::end(kUnreachable), sense.synset) !=
           std::end(kUnreachable);
}

bool acceptsSense(FilterKind filter, const FixtureSense& sense) {
    switch (filter) {
        case kPosFilter:
            return sense.pos == kAcceptedPos;
        case kLemmaFilter:
            return lowercase(sense.stored) == lowercase(kAcceptedLemma);
        case kSenseFilter:
            return sense.senseNumber == kAcceptedSense;
    }
    return false;
}

// The senses that reach slot `slot`: those the distances keep and that every
// switched-on filter in an earlier slot accepts.
std::vector<FixtureSense> sensesReaching(const ChainCase& c, int slot) {
    std::vector<FixtureSense> reaching;
    for (const FixtureSense& sense : kSenses) {
        if (c.someUnreachable && isUnreachable(sense)) continue;
        bool passed = true;
        for (int k = 0; k < slot; ++k) {
            FilterKind filter = c.slots[k];
            if (c.on[filter] && !acceptsSense(filter, sense)) passed = false;
        }
        if (passed) reaching.push_back(sense);
    }
    return reaching;
}

// A group starts at each sense whose key differs from the key of the sense
// before it among those that reach the filter.
std::vector<GroupCall> expectedGroups(FilterKind filter, const std::vector<FixtureSense>& senses) {
    std::vector<GroupCall> calls;
    const FixtureSense* previous = nullptr;
    for (const FixtureSense& sense : senses) {
        bool sameKey = previous != nullptr &&
                       (filter == kPosFilter     ? previous->pos == sense.pos
                        : filter == kLemmaFilter ? std::string(previous->stored) == sense.stored
                                                 : previous->senseNumber == sense.senseNumber);
        if (!sameKey) calls.push_back({sense.pos, lowercase(sense.stored), sense.senseNumber});
        previous = &sense;
    }
    return calls;
}

int slotOf(const ChainCase& c, FilterKind filter) {
    return static_cast<int>(std::find(c.slots.begin(), c.slots.end(), filter) - c.slots.begin());
}

Recording runChainCase(const ChainCase& c, const int* distances) {
    Query query = reportEverything();
    query.pos = {c.on[kPosFilter], slotOf(c, kPosFilter), true};
    query.lemma = {c.on[kLemmaFilter], slotOf(c, kLemmaFilter), true};
    query.sense = {c.on[kSenseFilter], slotOf(c, kSenseFilter), true};
    query.posValue = kAcceptedPos;
    query.lemmaText = kAcceptedLemma;
    query.senseValue = kAcceptedSense;
    query.distances = c.someUnreachable ? distances : nullptr;
    return enumerate(query);
}

std::vector<ChainCase> allChainCases() {
    std::vector<ChainCase> cases;
    std::array<FilterKind, 3> slots = {kPosFilter, kLemmaFilter, kSenseFilter};
    do {
        for (int mask = 0; mask < 8; ++mask) {
            for (bool someUnreachable : {false, true}) {
                cases.push_back(
                    {slots, {(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0}, someUnreachable});
            }
        }
    } while (std::next_permutation(slots.begin(), slots.end()));
    return cases;
}

TEST(FixtureLemmaEnumeration, EachGroupCallbackSeesWhatTheEarlierSlotsPassed) {
    std::vector<int> distances(kSynsetCount, 1);
    for (int synset : kUnreachable) distances[synset] = INT_MAX;
    std::vector<int> synsetsByFilters[8][2];
    for (const ChainCase& c : allChainCases()) {
        SCOPED_TRACE(::testing::Message()
                     << "slots " << c.slots[0] << c.slots[1] << c.slots[2] << ", on " << c.on[0]
                     << c.on[1] << c.on[2] << ", unreachable " << c.someUnreachable);
        Recording recording = runChainCase(c, distances.data());
        EXPECT_THAT(recording.synsets, ElementsAreArray(allSynsetsOf(sensesReaching(c, 3))));
        EXPECT_EQ(lowercase(recording.posGroups),
                  expectedGroups(kPosFilter, sensesReaching(c, slotOf(c, kPosFilter))));
        EXPECT_EQ(lowercase(recording.lemmaGroups),
                  expectedGroups(kLemmaFilter, sensesReaching(c, slotOf(c, kLemmaFilter))));
        EXPECT_EQ(lowercase(recording.senseGroups),
                  expectedGroups(kSenseFilter, sensesReaching(c, slotOf(c, kSenseFilter))));
        // Whatever the slots, the same synsets pass.
        int mask = c.on[0] + 2 * c.on[1] + 4 * c.on[2];
        std::vector<int>& first = synsetsByFilters[mask][c.someUnreachable];
        if (first.empty()) first = recording.synsets;
        EXPECT_EQ(recording.synsets, first);
    }
    EXPECT_THAT(synsetsByFilters[7][0], ElementsAre(8));
}

// Slots outside 0 to 2, or taken twice, must not write outside the chain;
// such a filter is left out and the others still apply in slot order.
TEST(FixtureLemmaEnumeration, FiltersWithoutASlotOfTheirOwnAreLeftOut) {
    struct Case {
        int posSlot, lemmaSlot, senseSlot;
        std::vector<int> synsets;
    } const cases[] = {
        {0, 0, 5, {12, 1, 3, 5, 4, 6, 0, 2}},  // only the lemma filter stands
        {-1, 0, 1, {3}},                       // lemma, then sense number
        {3, 0, 1, {3}},                        // slot 3 is the terminator's
        {0, 2, 2, {}},                         // slot 1 empty: adverb, then sense 1
        {5, 1, 2, {3}},                        // slot 0 empty: lemma, then sense 1
        {1, 5, 5, {18}},                       // only the part of speech, in slot 1
        // No filter at all.
        {INT_MIN, INT_MAX, 100000, allSynsetsOf({std::begin(kSenses), std::end(kSenses)})},
    };
    for (const Case& c : cases) {
        Query query = reportEverything();
        query.pos = {true, c.posSlot, true};
        query.lemma = {true, c.lemmaSlot, true};
        query.sense = {true, c.senseSlot, true};
        query.posValue = 3;
        query.lemmaText = "dog";
        query.senseValue = 1;
        Recording recording = enumerate(query);
        EXPECT_EQ(recording.result, 0);
        EXPECT_THAT(recording.synsets, ElementsAreArray(c.synsets))
            << "slots " << c.posSlot << ", " << c.lemmaSlot << ", " << c.senseSlot;
    }
}

// --- Callbacks ---------------------------------------------------------------

TEST(FixtureLemmaEnumeration, CallbackResultsChangeNothing) {
    gCallbackResult = 0;
    Recording expected = enumerate(reportEverything());
    for (int result : {1, -1, INT_MAX}) {
        gCallbackResult = result;
        Recording recording = enumerate(reportEverything());
        EXPECT_EQ(recording.result, 0);
        EXPECT_EQ(recording.synsets, expected.synsets) << "callbacks return " << result;
        EXPECT_EQ(recording.posGroups, expected.posGroups) << "callbacks return " << result;
        EXPECT_EQ(recording.lemmaGroups, expected.lemmaGroups) << "callbacks return " << result;
        EXPECT_EQ(recording.senseGroups, expected.senseGroups) << "callbacks return " << result;
    }
    gCallbackResult = 0;
}

TEST(FixtureLemmaEnumeration, NullCallbacksAreSkipped) {
    Recording all = enumerate(reportEverything());

    Query query = reportEverything();
    query.reportSynsets = false;
    query.lemma.report = false;
    Recording some = enumerate(query);
    EXPECT_THAT(some.synsets, IsEmpty());
    EXPECT_THAT(some.lemmaGroups, IsEmpty());
    // Without the lemma group callback the text is never lower-cased.
    EXPECT_EQ(some.posGroups, all.posGroups);
    EXPECT_EQ(lowercase(some.senseGroups), lowercase(all.senseGroups));

    query = Query{};
    Recording synsetsOnly = enumerate(query);
    EXPECT_EQ(synsetsOnly.synsets, all.synsets);
    EXPECT_THAT(synsetsOnly.posGroups, IsEmpty());

    query.reportSynsets = false;
    EXPECT_EQ(enumerate(query).result, 0);
}

// --- Internal operations -----------------------------------------------------

TEST(FixtureLemmaEnumeration, MemoriesHoldTheLastKeysAfterTheCall) {
    // No callback at all: the memories still follow every key.
    Query query;
    query.reportSynsets = false;
    enumerate(query);
    int32_t last = getEntryCount(&gLemmaIndex) - 1;
    EXPECT_EQ(gLastPos, 0);
    EXPECT_EQ(gLastLemma, getLemmaNode(&gLemmaIndex, last));
    EXPECT_EQ(gCurrentLemma, getLemmaNode(&gLemmaIndex, last));
    EXPECT_EQ(gLastSenseNumber, 0);

    // Only the adverb passes slot 0, and it fails the lemma test in slot 1:
    // the sense filter in slot 2 sees nothing, and its memory comes back
    // reset. That is the reference pass over every entry; a lookup by index
    // visits only the entries of "dog" and leaves other values behind, which
    // no host can see, since every call resets the memories first.
    query.pos = {true, 0, false};
    query.posValue = 3;
    query.lemma.slot = 1;
    query.sense.slot = 2;
    query.lemma.on = true;
    query.lemmaText = "dog";
    enumerate(query, enumerateLemmasByFullPass);
    EXPECT_EQ(gLastPos, 0);
    EXPECT_EQ(gLastLemma, getLemmaNode(&gLemmaIndex, last));  // "well", adverb and noun
    EXPECT_EQ(gLastSenseNumber, -1);
}

int reportNothing(int, const char*, int) {
    return 0;
}

TEST(FixtureLemmaEnumeration, LookupByIndexServesOnlyWhereNoSkippedSenseIsSeen) {
    const LemmaFilter posLemmaSense[] = {filterByPos, filterByLemma, filterBySenseNumber, nullptr};
    const LemmaFilter lemmaFirst[] = {filterByLemma, filterBySenseNumber, filterByPos, nullptr};
    const LemmaFilter withoutLemma[] = {filterByPos, nullptr, filterByLemma, nullptr};
    const LemmaGroupCallback r = reportNothing;
    struct Case {
        const LemmaFilter* chain;
        int lemmaFilterOn;
        LemmaGroupCallback pos, lemma, sense;  // group callbacks
        bool lookedUp;
    } const cases[] = {
        {posLemmaSense, 1, nullptr, nullptr, nullptr, true},
        {posLemmaSense, 1, nullptr, nullptr, r, true},  // the sense filter comes later
        {posLemmaSense, 1, r, nullptr, nullptr, false},
        {posLemmaSense, 1, nullptr, r, nullptr, false},
        {posLemmaSense, 0, nullptr, nullptr, nullptr, false},
        {lemmaFirst, 1, r, nullptr, r, true},
        {lemmaFirst, 1, nullptr, r, nullptr, false},
        {withoutLemma, 1, nullptr, nullptr, nullptr, false},  // the chain ends at slot 1
    };
    for (const Case& c : cases) {
        const LemmaFilterParams params = {0,       0, c.pos, c.lemmaFilterOn, "dog",
                                          c.lemma, 0, 0,     c.sense};
        EXPECT_EQ(canLookUpByIndex(c.chain, &params), c.lookedUp)
            << "case " << (&c - cases) << " of the table";
    }
}

TEST(FixtureLemmaEnumeration, LowercaseInPlaceMapsOnlyAToZ) {
    char text[] = "AZaz09 -'./_@[`{\xC0\xC9\xDE";
    EXPECT_EQ(lowercaseInPlace(text), text);
    EXPECT_STREQ(text, "azaz09 -'./_@[`{\xC0\xC9\xDE");
    char empty[] = "";
    EXPECT_STREQ(lowercaseInPlace(empty), "");
}

TEST(FixtureLemmaEnumeration, LemmaTestComparesBytesAfterFoldingAToZ) {
    struct Case {
        const char* text;
        const char* lemma;
        int passes;
    } const cases[] = {
        {"Dog", "dOG", 1},         {"dog", "dog", 1},     {"dog", "do", 0},
        {"do", "dog", 0},          {"\xC4g", "\xE4g", 0}, {"\xC4g", "\xC4G", 1},
        {"hot dog", "hot_dog", 0}, {"@", "`", 0},         {"[", "{", 0},
    };
    for (const Case& c : cases) {
        LemmaFilterParams params = {0, 0, nullptr, 1, c.lemma, nullptr, 0, 0, nullptr};
        std::string text = c.text;
        EXPECT_EQ(filterByLemma(&params, 0, text.data(), 0) != 0, c.passes != 0)
            << "\"" << c.text << "\" against \"" << c.lemma << "\"";
        EXPECT_EQ(text, c.text) << "the text changes only for a group callback";
    }
}

}  // namespace
}  // namespace lemmatest

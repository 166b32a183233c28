// The lemma enumeration over the full WordNet image, against what an
// independent reading of the WordNet files expects (written by
// tests/oracle/lemma_expectations.py before these tests run).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "LemmaRecorder.h"

namespace lemmatest {
namespace {

using ::testing::ElementsAreArray;
using ::testing::SizeIs;

// The synsets are in the order the lookup must report them. An empty list means that the lemma
// must match nothing.
struct Lookup {
    std::string lemma;
    std::vector<int> synsets;
};

struct Expectations {
    // The -1 stays until a record of that kind is read, so a missing file cannot pass for an image
    // with no senses.
    int senses = -1;
    int first = -1;
    int last = -1;
    std::vector<int> order;
    std::map<std::string, int> groups;  // by filter: pos, lemma, sense
    std::map<std::string, GroupCall> firstGroup;
    std::map<std::string, GroupCall> secondGroup;
    std::vector<Lookup> lookups;
    // A file that can't be opened leaves the defaults in place and so fails here. The three groups
    // are the pos, lemma and sense filters.
    bool complete() const { return senses > 0 && groups.size() == 3 && !lookups.empty(); }
};

std::vector<std::string> splitAtTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) fields.push_back(field);
    // getline gives no field after a closing tab. The line "lookup\tdog\t" would yield two fields,
    // and this adds the empty third.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

std::vector<int> parseSynsets(const std::string& text) {
    std::vector<int> synsets;
    std::istringstream in(text);
    for (int synset; in >> synset;) synsets.push_back(synset);
    return synsets;
}

// The first field selects the member to fill, so f must not be empty. Records of an unknown kind
// are ignored, and a number that doesn't parse makes std::stoi throw.
void readRecord(const std::vector<std::string>& f, Expectations& e) {
    const std::string& kind = f[0];
    if (kind == "senses") e.senses = std::stoi(f[1]);
    if (kind == "first") e.first = std::stoi(f[1]);
    if (kind == "last") e.last = std::stoi(f[1]);
    if (kind == "order") e.order = parseSynsets(f[1]);
    if (kind == "groups") e.groups[f[1]] = std::stoi(f[2]);
    // After the filter name come the part of speech, the text and the sense number, in the order
    // of GroupCall's members.
    if (kind == "firstGroup") e.firstGroup[f[1]] = {std::stoi(f[2]), f[3], std::stoi(f[4])};
    if (kind == "secondGroup") e.secondGroup[f[1]] = {std::stoi(f[2]), f[3], std::stoi(f[4])};
    if (kind == "lookup") e.lookups.push_back({f[1], parseSynsets(f.size() > 2 ? f[2] : "")});
}

Expectations readExpectations() {
    Expectations e;
    std::ifstream in(VELK_LEMMA_EXPECTATIONS);
    for (std::string line; std::getline(in, line);) readRecord(splitAtTabs(line), e);
    return e;
}

// The file is read once per process, on first use, and the reference stays valid for all later
// callers.
const Expectations& expectations() {
    static const Expectations e = readExpectations();
    return e;
}

// Changes A-Z only, whatever the locale; other bytes pass through as they are.
std::string lowercase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

GroupCall lowercase(GroupCall call) {
    call.text = lowercase(call.text);
    return call;
}

class FullImageLemmaEnumeration : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // positive sense count and at least one lookup.
        ASSERT_TRUE(expectations().complete()) << "no expectations in " << VELK_LEMMA_EXPECTATIONS
                                               << " (written by the oracle test lemmas_oracle)";
    }
};

// With the filters off nothing is restricted, while the three group callbacks and the synset
// callback all record.
Query reportEverything(int posSlot, int lemmaSlot, int senseSlot) {
    Query query;
    query.pos = {false, posSlot, true};
    query.lemma = {false, lemmaSlot, true};
    query.sense = {false, senseSlot, true};
    return query;
}

TEST_F(FullImageLemmaEnumeration, EveryFilterOffReportsEverySenseOnce) {
    const Expectations& e = expectations();
    Recording recording = enumerate(reportEverything(0, 1, 2));
    EXPECT_EQ(recording.result, 0);
    // Fatal, because front() and back() below need a non-empty list.
    ASSERT_THAT(recording.synsets, SizeIs(e.senses));
    EXPECT_EQ(recording.synsets.front(), e.first);
    EXPECT_EQ(recording.synsets.back(), e.last);
    // std::mismatch takes no end for its second range, so the lengths must agree before it runs.
    ASSERT_THAT(e.order, SizeIs(e.senses));
    auto [ours, theirs] =
        std::mismatch(recording.synsets.begin(), recording.synsets.end(), e.order.begin());
    // The message dereferences both iterators, but it is evaluated only on failure, when neither
    // is at its end.
    EXPECT_TRUE(ours == recording.synsets.end())
        << "sense " << (ours - recording.synsets.begin()) << " has synset " << *ours
        << ", the index files give " << *theirs;
    // These size checks are fatal because the groups are indexed below.
    ASSERT_THAT(recording.posGroups, SizeIs(e.groups.at("pos")));
    ASSERT_THAT(recording.lemmaGroups, SizeIs(e.groups.at("lemma")));
    ASSERT_THAT(recording.senseGroups, SizeIs(e.groups.at("sense")));
    // The part of speech comes before the lemma filter and sees the stored
    // text; the lemma and sense groups see it lower-cased.
    EXPECT_EQ(recording.posGroups[0], e.firstGroup.at("pos"));
    EXPECT_EQ(recording.posGroups[1], e.secondGroup.at("pos"));
    EXPECT_EQ(recording.lemmaGroups[0], lowercase(e.firstGroup.at("lemma")));
    EXPECT_EQ(recording.lemmaGroups[1], lowercase(e.secondGroup.at("lemma")));
    EXPECT_EQ(recording.senseGroups[0], lowercase(e.firstGroup.at("sense")));
    EXPECT_EQ(recording.senseGroups[1], lowercase(e.secondGroup.at("sense")));
}

TEST_F(FullImageLemmaEnumeration, GroupCountsDoNotDependOnTheSlotsWhenFiltersAreOff) {
    const Expectations& e = expectations();
    // Here the lemma filter comes first, then sense, then part of speech; the counts must equal
    // those of the order 0, 1, 2.
    Recording recording = enumerate(reportEverything(2, 0, 1));
    EXPECT_THAT(recording.synsets, SizeIs(e.senses));
    EXPECT_THAT(recording.posGroups, SizeIs(e.groups.at("pos")));
    EXPECT_THAT(recording.lemmaGroups, SizeIs(e.groups.at("lemma")));
    EXPECT_THAT(recording.senseGroups, SizeIs(e.groups.at("sense")));
}

// The lookups are shared out over a few tests so that ctest runs them side
// by side: each is one pass over the whole index.
constexpr int kLookupShards = 8;

class FullImageLemmaLookup : public FullImageLemmaEnumeration,
                             public ::testing::WithParamInterface<int> {};

TEST_P(FullImageLemmaLookup, SynsetsComeInNltksOrder) {
    const std::vector<Lookup>& lookups = expectations().lookups;
    // Shard 3 takes lookups 3, 11, 19 and so on, so the eight shards together cover each lookup
    // exactly once.
    for (size_t k = GetParam(); k < lookups.size(); k += kLookupShards) {
        EXPECT_THAT(lookUpLemma(lookups[k].lemma.c_str()), ElementsAreArray(lookups[k].synsets))
            << "lemma \"" << lookups[k].lemma << "\"";
    }
}

// Range leaves out its end, giving shards 0 to 7; the count must equal the stride in the loop
// above, or lookups would be skipped or repeated.
INSTANTIATE_TEST_SUITE_P(Shards, FullImageLemmaLookup, ::testing::Range(0, kLookupShards));

}  // namespace
}  // namespace lemmatest

// A table of calls of the ten exports over the full image, each with the
// answer an independent reading of the WordNet files gives
// (tests/oracle/call_table.py), run against the built library as a host
// loads it: libvelk.so with dlopen on Linux, VELK.DLL with LoadLibrary under
// Wine. Both builds are held to the same table.
//
// usage: calls_test LIBRARY TABLE [GoogleTest options]
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LoadExports.h"

// Holds the library to a table of expected answers read from a tab-separated file. main stores the
// two file names, the suite's set-up opens the library and reads the table once, and each test
// picks the rows whose first field names its kind of call. A row gives the arguments first and the
// expected answers after them. The callbacks take no context pointer, so they append to the global
// gReports, which has to be empty before a call whose reports are compared. Calls that need
// distances get them from calcVelkDistances first, made with the same weights.
VELK_IDENTIFY(sCallTableTestId, "CallTableTest.cpp");

namespace {

using testing::ElementsAreArray;

// Both names stay null until main sets them, which must happen before RUN_ALL_TESTS because
// SetUpTestSuite uses them.
const char* gLibraryFile = nullptr;
const char* gTableFile = nullptr;

// --- The library's exports, found by their plain names ---------------------

struct Exports {
    // decltype takes each pointer's type from the header's declaration, so a changed signature
    // carries over to the calls below. It does not evaluate the name, so the test needs no link to
    // the library for it.
    decltype(&getVelkVersion) version = nullptr;
    decltype(&getVelkSynsetCount) synsetCount = nullptr;
    decltype(&getVelkSenseFanout) senseFanout = nullptr;
    decltype(&enumVelkLemmas) lemmas = nullptr;
    decltype(&enumVelkSynsetWords) synsetWords = nullptr;
    decltype(&getVelkSynsetGloss) synsetGloss = nullptr;
    decltype(&enumVelkSynsetChildren) synsetChildren = nullptr;
    decltype(&calcVelkDistances) distances = nullptr;
    decltype(&calcVelkDepth) depth = nullptr;
    decltype(&calcVelkSearchInfos) searchInfos = nullptr;
};

// Function is deduced from the member passed in, and the cast is unchecked, so name and member
// must belong together. A missing export is a non-fatal failure that leaves the member null, so
// the search goes on and names the others that are missing too.
template <typename Function>
void findInto(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(findExport(library, name));
    EXPECT_NE(function, nullptr) << "no export " << name;
}

Exports loadExports() {
    Exports e;
    // The handle is not closed: the pointers in e are good only while the library stays loaded.
    void* library = openLibrary(gLibraryFile);
    EXPECT_NE(library, nullptr) << "cannot open " << gLibraryFile;
    // Every member is still null here, which the assertion in SetUp turns into a failed test.
    if (library == nullptr) return e;
    findInto(library, "getVelkVersion", e.version);
    findInto(library, "getVelkSynsetCount", e.synsetCount);
    findInto(library, "getVelkSenseFanout", e.senseFanout);
    findInto(library, "enumVelkLemmas", e.lemmas);
    findInto(library, "enumVelkSynsetWords", e.synsetWords);
    findInto(library, "getVelkSynsetGloss", e.synsetGloss);
    findInto(library, "enumVelkSynsetChildren", e.synsetChildren);
    findInto(library, "calcVelkDistances", e.distances);
    findInto(library, "calcVelkDepth", e.depth);
    findInto(library, "calcVelkSearchInfos", e.searchInfos);
    return e;
}

// --- The table ---------------------------------------------------------------

using Row = std::vector<std::string>;

// Gives the rows in the file's order. A file that cannot be opened gives no rows, which SetUp
// reports. Each line needs at least one field, because rowsOf reads row[0].
std::vector<Row> readTable() {
    std::vector<Row> rows;
    std::ifstream in(gTableFile, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        Row row;
        std::istringstream fields(line);
        // An empty field between two tabs is kept, but one after the last tab is not: "a", tab,
        // tab, "b" gives three fields, while "a", tab gives one.
        for (std::string field; std::getline(fields, field, '\t');) row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

// A field "code=weight,..." as a RelationWeights array.
std::vector<int> parseWeights(const std::string& field) {
    // A code the field does not name keeps INT_MAX: "1=1,3=2" sets elements 1 and 3 and leaves the
    // rest.
    std::vector<int> weights(VELK_RELATION_COUNT, INT_MAX);
    std::istringstream pairs(field);
    for (std::string pair; std::getline(pairs, pair, ',');) {
        size_t equals = pair.find('=');
        // A code outside the array makes at() throw, which fails the test instead of writing past
        // the end. The weight must be a number here; "max" is understood by toInt alone.
        weights.at(std::stoi(pair.substr(0, equals))) = std::stoi(pair.substr(equals + 1));
    }
    return weights;
}

// Text that does not start with a number makes stoi throw, so a malformed table fails the test.
int toInt(const std::string& field) {
    return field == "max" ? INT_MAX : std::stoi(field);
}

// The fields from position `from` on.
std::vector<std::string> tail(const Row& row, size_t from) {
    // The min keeps the start inside the row: a row of 3 fields asked for its tail from 4 gives an
    // empty list, which is the right expectation for a call that reports nothing.
    return std::vector<std::string>(row.begin() + std::min(from, row.size()), row.end());
}

// --- What the callbacks report, in the table's notation ---------------------

std::vector<std::string> gReports;

// The text goes last, after the lexId, though the parameters come in another order;
// WordsAndGlosses builds its expected lines the same way.
int reportWord(int pos, const char* text, int lexId) {
    gReports.push_back(std::to_string(pos) + " " + std::to_string(lexId) + " " + text);
    return 0;
}

int reportChild(int target, int edge, int code) {
    // One child becomes one field of the table: target 12, edge 3, code 1 is "12,3,1".
    gReports.push_back(std::to_string(target) + "," + std::to_string(edge) + "," +
                       std::to_string(code));
    return 0;
}

int reportSynset(int synset) {
    gReports.push_back(std::to_string(synset));
    return 0;
}

class CallTable : public testing::Test {
  protected:
    // GoogleTest makes a new fixture object for each test, so what is loaded once for the suite
    // has to be static.
    static void SetUpTestSuite() {
        exports_ = loadExports();
        rows_ = readTable();
    }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test's body from running, so a library that did not
        // open is not called through null pointers.
        ASSERT_NE(exports_.searchInfos, nullptr) << "the library's exports were not all found";
        ASSERT_FALSE(rows_.empty()) << "no table in " << gTableFile << "; run the oracle first";
        gReports.clear();
    }

    // The rows of one kind of call; a kind the table lacks fails the test.
    static std::vector<Row> rowsOf(const std::string& kind) {
        std::vector<Row> found;
        for (const Row& row : rows_)
            if (row[0] == kind) found.push_back(row);
        // Without this check a loop over no rows would pass having tested nothing.
        EXPECT_FALSE(found.empty()) << "the table has no " << kind << " calls";
        return found;
    }

    // Gives one distance for each synset. The fill of -7 marks elements the library did not write;
    // since -7 is not INT_MAX, they would upset the count in DistancesAndDepth.
    static std::vector<int> distancesFrom(int start, const std::vector<int>& weights) {
        std::vector<int> distances(exports_.synsetCount(), -7);
        EXPECT_EQ(exports_.distances(start, distances.data(), weights.data()), VELK_OK);
        return distances;
    }

    static Exports exports_;
    static std::vector<Row> rows_;
};

Exports CallTable::exports_;
std::vector<Row> CallTable::rows_;

TEST_F(CallTable, FixedValues) {
    int major = -1, minor = -1;
    EXPECT_EQ(exports_.version(&major, &minor), 0);
    // The built library is compared with the header this test was compiled with.
    EXPECT_EQ(major, VELK_VERSION_MAJOR);
    EXPECT_EQ(minor, VELK_VERSION_MINOR);
    for (const Row& row : rowsOf("count")) EXPECT_EQ(exports_.synsetCount(), toInt(row[1]));
    for (const Row& row : rowsOf("fanout")) EXPECT_EQ(exports_.senseFanout(), toInt(row[1]));
}

TEST_F(CallTable, WordsAndGlosses) {
    for (const Row& row : rowsOf("words")) {
        SCOPED_TRACE("words of " + row[1]);
        std::vector<std::string> expected;
        // From field 3 on come pairs of lexId and word, all sharing the part of speech in field 2.
        // The row "words 9 0 2 cat 0 dog" gives "0 2 cat" and "0 0 dog".
        for (size_t k = 3; k + 1 < row.size(); k += 2)
            expected.push_back(row[2] + " " + row[k] + " " + row[k + 1]);
        gReports.clear();
        EXPECT_EQ(exports_.synsetWords(reportWord, toInt(row[1])), 0);
        EXPECT_EQ(gReports, expected);
    }
    for (const Row& row : rowsOf("gloss")) {
        EXPECT_EQ(exports_.synsetGloss(toInt(row[1])), row.at(2)) << "gloss of " << row[1];
    }
}

TEST_F(CallTable, Children) {
    for (const Row& row : rowsOf("children")) {
        SCOPED_TRACE("children of " + row[1] + " with " + row[2]);
        gReports.clear();
        // Null distances leave the weights alone to choose the children. The temporary weights
        // live until the whole comparison has been evaluated, so the pointer holds during the
        // call.
        EXPECT_EQ(exports_.synsetChildren(reportChild, toInt(row[1]), nullptr,
                                          parseWeights(row[2]).data()),
                  0);
        EXPECT_THAT(gReports, ElementsAreArray(tail(row, 3)));
    }
}

TEST_F(CallTable, ChildrenOnTheShortestPathGraph) {
    for (const Row& row : rowsOf("pathChildren")) {
        SCOPED_TRACE("children of " + row[2] + " from " + row[1] + " with " + row[3]);
        std::vector<int> weights = parseWeights(row[3]);
        // The distances start from row[1], but the children asked for are those of row[2].
        std::vector<int> distances = distancesFrom(toInt(row[1]), weights);
        gReports.clear();
        EXPECT_EQ(
            exports_.synsetChildren(reportChild, toInt(row[2]), distances.data(), weights.data()),
            0);
        EXPECT_THAT(gReports, ElementsAreArray(tail(row, 4)));
    }
}

TEST_F(CallTable, LemmaEnumeration) {
    for (const Row& row : rowsOf("senses")) {
        // The flag of each filter is 0, so every sense is reported; the table keeps just their
        // number and the first and last synset.
        EXPECT_EQ(exports_.lemmas(reportSynset, nullptr, 0, 0, 0, nullptr, 0, "", 1, nullptr, 0, 0,
                                  2, nullptr),
                  0);
        // Fatal, so that front and back are not read from a list that came out empty.
        ASSERT_EQ(gReports.size(), static_cast<size_t>(toInt(row[1])));
        EXPECT_EQ(gReports.front(), row[2]);
        EXPECT_EQ(gReports.back(), row[3]);
    }
    for (const Row& row : rowsOf("lemma")) {
        SCOPED_TRACE("lemma '" + row[1] + "', pos " + row[2] + ", sense " + row[3]);
        // A negative number in the table switches that filter off: pos -1 with sense 0 passes the
        // flags 0 and 1.
        int pos = toInt(row[2]), sense = toInt(row[3]);
        gReports.clear();
        EXPECT_EQ(exports_.lemmas(reportSynset, nullptr, pos >= 0, pos, 1, nullptr, 1,
                                  row[1].c_str(), 0, nullptr, sense >= 0, sense, 2, nullptr),
                  0);
        EXPECT_EQ(gReports, tail(row, 4));
    }
}

TEST_F(CallTable, DistancesAndDepth) {
    for (const Row& row : rowsOf("distances")) {
        SCOPED_TRACE("distances from " + row[1] + " with " + row[2]);
        std::vector<int> distances = distancesFrom(toInt(row[1]), parseWeights(row[2]));
        EXPECT_EQ(
            std::count_if(distances.begin(), distances.end(), [](int d) { return d != INT_MAX; }),
            toInt(row[3]));
        // Samples are written "synset=distance": "17=max" expects element 17 to be INT_MAX.
        for (const std::string& sample : tail(row, 4)) {
            size_t equals = sample.find('=');
            EXPECT_EQ(distances.at(toInt(sample.substr(0, equals))),
                      toInt(sample.substr(equals + 1)))
                << "synset " << sample.substr(0, equals);
        }
    }
    for (const Row& row : rowsOf("depth")) {
        SCOPED_TRACE("depth from " + row[1] + " with " + row[2]);
        std::vector<int> weights = parseWeights(row[2]);
        std::vector<int> distances = distancesFrom(toInt(row[1]), weights);
        int depth = -1;
        EXPECT_EQ(exports_.depth(toInt(row[1]), distances.data(), weights.data(), &depth), VELK_OK);
        EXPECT_EQ(depth, toInt(row[3]));
    }
}

// Each path in the table's notation: "synset:edge ... goal".
std::vector<std::string> listPaths(const Exports& exports, int start, int goal,
                                   const std::vector<int>& weights,
                                   const std::vector<int>& distances) {
    int maxDepth = -1;
    EXPECT_EQ(exports.depth(start, distances.data(), weights.data(), &maxDepth), VELK_OK);
    // A path of maxDepth edges passes through maxDepth + 1 synsets, hence the extra step.
    std::vector<PathStep> path(maxDepth + 1, PathStep{-1, -1});
    path[0].synset = start;
    int length = 0;
    std::vector<std::string> paths;
    // The first call starts the search and later ones resume it with path and length as the last
    // call left them, so the loop must not change either. A negative length ends it, and the bound
    // of 1000 stops a search that would never end.
    for (int resume = 0; paths.size() < 1000; resume = 1) {
        EXPECT_EQ(exports.searchInfos(start, distances.data(), weights.data(), path.data(), &length,
                                      goal, maxDepth, resume),
                  VELK_OK);
        if (length < 0) break;
        std::string text;
        // The last synset has no edge after it, so it is added outside the loop. Length 2 over
        // synsets 5, 8 and 9 with edges 0 and 3 gives "5:0 8:3 9"; length 0 gives the start alone.
        for (int k = 0; k < length; ++k)
            text += std::to_string(path[k].synset) + ":" + std::to_string(path[k].edge) + " ";
        paths.push_back(text + std::to_string(path[length].synset));
    }
    return paths;
}

TEST_F(CallTable, ShortestPaths) {
    for (const Row& row : rowsOf("paths")) {
        SCOPED_TRACE("paths from " + row[1] + " to " + row[2] + " with " + row[3]);
        std::vector<int> weights = parseWeights(row[3]);
        int start = toInt(row[1]);
        EXPECT_EQ(listPaths(exports_, start, toInt(row[2]), weights, distancesFrom(start, weights)),
                  tail(row, 4));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // This takes GoogleTest's own options out of argv, so it has to come before the arguments are
    // counted.
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: calls_test LIBRARY TABLE [GoogleTest options]\n");
        return 2;
    }
    gLibraryFile = argv[1];
    gTableFile = argv[2];
    return RUN_ALL_TESTS();
}

// The image under AddressSanitizer: the data module is instrumented like the
// rest of the library, so its arrays carry redzones and a read past the end
// of one dies rather than returning whatever lies beyond. Built only with
// VELK_SANITIZE.
#include <gtest/gtest.h>

#include <functional>

#include "VelkPrivate.h"

VELK_IDENTIFY(sImageRedzoneTestId, "ImageRedzoneTest.cpp");

namespace {

// The internal accessors take the caller's index on trust: each case reads
// just past the end element of one array. The arrays' last elements are
// read first, so that the redzone, not some other fault, is what kills.
struct Case {
    const char* array;
    std::function<void()> readLast;
    std::function<void()> readPast;
};

TEST(ImageRedzoneDeathTest, ReadingPastAnImageArrayDies) {
    char buffer[kWordBufferSize];
    const SynsetStore* store = &gSynsetStore;
    const Case cases[] = {
        // wordTextStarts holds a start for each of the wordCount words and
        // the end element; a word's text reads its successor's start.
        {"wordTextStarts", [&] { getWordText(store, store->wordCount - 1, buffer); },
         [&] { getWordText(store, store->wordCount + 1, buffer); }},
        // synsets holds synsetCount entries and the end element; the count
        // of a synset reads its successor's entry.
        {"synsets", [&] { getSynsetWordCount(store, store->synsetCount - 1); },
         [&] { getSynsetWordCount(store, store->synsetCount); }},
        {"edgeStart", [&] { getSynsetEdgeCount(store, store->synsetCount - 1); },
         [&] { getSynsetEdgeCount(store, store->synsetCount); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.array);
        c.readLast();
        EXPECT_DEATH(c.readPast(), "ERROR: AddressSanitizer: global-buffer-overflow");
    }
}

}  // namespace

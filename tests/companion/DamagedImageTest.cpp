// The companion over an image the generator would not make: {dilation}'s
// edge to {dilate, distend} names word 9 of that synset (made by
// tests/support/damage_image.py). Every call that would read that word
// answers VELKX_BAD_IMAGE and reports nothing; the synset's other answers
// and every other synset's edges stay as they are.
#include <gtest/gtest.h>

#include "VelkX.h"

namespace {

constexpr int kDilation = 3;

int countEdge(void* host, int, int, int, int, int, int) {
    ++*static_cast<int*>(host);
    return 0;
}

TEST(DamagedImage, EdgesNamingAWordTheSynsetLacksAreAnError) {
    int reports = 0;
    EXPECT_EQ(enumVelkXSynsetEdges(countEdge, &reports, kDilation), VELKX_BAD_IMAGE);
    EXPECT_EQ(enumVelkXWordEdges(countEdge, &reports, kDilation, 0), VELKX_BAD_IMAGE);
    EXPECT_EQ(reports, 0);
    // A record with the edges: the same error, nothing written, no size
    // reported; without them the synset's record as any other's.
    int numbers[256] = {-99};
    char text[1024] = "untouched";
    size_t count = 7, bytes = 7;
    EXPECT_EQ(getVelkXSynsetRecord(kDilation, VELKX_ALL_RECORD_PARTS, numbers, 256, &count, text,
                                   sizeof text, &bytes),
              VELKX_BAD_IMAGE);
    EXPECT_EQ(numbers[0], -99);
    EXPECT_STREQ(text, "untouched");
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(bytes, 7u);
    EXPECT_EQ(getVelkXSynsetRecord(kDilation, VelkXRecordWords | VelkXRecordDefinition, numbers,
                                   256, &count, text, sizeof text, &bytes),
              VELKX_OK);
    EXPECT_STREQ(text, "dilation");
    EXPECT_STRNE(getVelkXResultText(VELKX_BAD_IMAGE), getVelkXResultText(VELKX_BAD_ARGUMENT));
}

TEST(DamagedImage, OtherSynsetsAnswerAsBefore) {
    for (int synset = 0; synset < getVelkSynsetCount(); ++synset) {
        if (synset == kDilation) continue;
        int reports = 0;
        EXPECT_EQ(enumVelkXSynsetEdges(countEdge, &reports, synset), VELKX_OK) << synset;
        int numbers[256];
        size_t count = 0;
        EXPECT_EQ(getVelkXSynsetRecord(synset, VelkXRecordEdges, numbers, 256, &count, nullptr, 0,
                                       nullptr),
                  VELKX_OK)
            << synset;
    }
    int offset = -1;
    EXPECT_EQ(getVelkXSynsetOffset(kDilation, &offset), VELKX_OK);
}

}  // namespace

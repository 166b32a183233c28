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
    EXPECT_STRNE(getVelkXResultText(VELKX_BAD_IMAGE), getVelkXResultText(VELKX_BAD_ARGUMENT));
}

TEST(DamagedImage, OtherSynsetsAnswerAsBefore) {
    for (int synset = 0; synset < getVelkSynsetCount(); ++synset) {
        if (synset == kDilation) continue;
        int reports = 0;
        EXPECT_EQ(enumVelkXSynsetEdges(countEdge, &reports, synset), VELKX_OK) << synset;
    }
    int offset = -1;
    EXPECT_EQ(getVelkXSynsetOffset(kDilation, &offset), VELKX_OK);
}

}  // namespace

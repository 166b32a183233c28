// The check counts of the generated image.
// Written by velkgen 0.72.0 (tools/) together with VelkAll.cpp, VelkLinks.cpp and VelkExtra.cpp;
// do not edit. Regenerate all four after a change to the generator:
//     build/tools/velkgen --input /usr/share/wordnet --output data
// Made from WordNet 3.0, as the licence lines of its data files name it.
#ifndef VELK_SUMMARY_H
#define VELK_SUMMARY_H

#include <cstdint>

#include "VelkIdentify.h"

VELK_IDENTIFY_GENERATED(sVelkSummaryId, "VelkSummary.h");

// A hash of the contents of this run's four files, their hash lines left
// out; the other three check that they carry the same.
constexpr uint64_t kImageContentHash = 0x708ECCA64FBC12F5ULL;

// Indexed by PosCode.
constexpr int32_t kImageSynsetsByPos[4] = {82115, 13767, 18156, 3621};
constexpr int32_t kImageEntriesByPos[4] = {117798, 11529, 21479, 4481};
constexpr int32_t kImageSensesByPos[4] = {146312, 25047, 30002, 5580};
// Indexed by RelationCode.
constexpr int32_t kImageEdgesByCode[25] = {3272, 7979, 1278, 220, 3222, 74717, 6654, 1360, 1376, 408, 97666, 97666, 12293, 12293, 6654, 1360, 1376, 9097, 9097, 73, 4801, 21386, 797, 797, 1750};
constexpr int32_t kImageSynsetCount = 117659;
constexpr int32_t kImageWordCount = 206978;
constexpr int32_t kImageGlossTokenCount = 1460922;
constexpr int32_t kImageEdgeCount = 377592;
constexpr int32_t kImageEntryCount = 155287;
constexpr int32_t kImageSenseCount = 206941;
constexpr int32_t kImageTrieNodeCount = 898851;
constexpr int32_t kImageTrieLeafCount = 173473;
constexpr int32_t kImageStringEndCount = 225219;
constexpr int32_t kImageLemmaStringCount = 147560;
constexpr int32_t kImageWordStringCount = 148730;
constexpr int32_t kImageGlossStringCount = 112812;
constexpr int32_t kImageMaxLemmaLength = 71;
constexpr int32_t kImageMaxWordLength = 71;
constexpr int32_t kImageMaxGlossLength = 505;
constexpr int32_t kImageSenseFanout = 59;
constexpr int32_t kImageMaxSynsetWords = 28;
constexpr int32_t kImageMaxSynsetEdges = 673;
constexpr int32_t kImageDroppedPointers = 0;

#endif  // VELK_SUMMARY_H

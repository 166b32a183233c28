// The runner each benchmark names after its work: velk over the main
// release's image, or velk_<id> in a program built over a further release's
// image (VELK_BENCH_RELEASE, from -DVELK_RELEASES), whose lines the report
// prints beside velk's. That program times Velk alone: its peers read
// WordNet 3.0.
#pragma once

#ifdef VELK_BENCH_RELEASE
#define VELK_BENCH_RUNNER "/velk_" VELK_BENCH_RELEASE
constexpr bool kWithPeers = false;
#else
#define VELK_BENCH_RUNNER "/velk"
constexpr bool kWithPeers = true;
#endif

// The main function of a benchmark program with Princeton's WordNet library
// (wordnet-dev) as a peer: its files are opened before anything is timed,
// so that no benchmark pays for wninit.
#ifndef VELK_BENCH_PRINCETON_MAIN_H
#define VELK_BENCH_PRINCETON_MAIN_H

#include <benchmark/benchmark.h>
#include <wn.h>

#include <cstdio>
#include <cstdlib>

#include "Velk.h"
#include "VelkIdentify.h"

VELK_IDENTIFY(sPrincetonMainId, "PrincetonMain.h");

// The WordNet 3.0 files both libraries read: Princeton's, from sources/
// (bench/CMakeLists.txt).
constexpr const char* kWordNetFolder = VELK_BENCH_WORDNET_DIR;

inline int runBesidePrinceton(int argc, char** argv) {
    setenv("WNSEARCHDIR", kWordNetFolder, 0);
    if (wninit() != 0) {
        std::fprintf(stderr, "cannot open the WordNet files in %s\n", kWordNetFolder);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#endif  // VELK_BENCH_PRINCETON_MAIN_H

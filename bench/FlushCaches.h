// The processor's caches flushed before a read, for the benchmarks of a
// reader's first look (the "_flushed" and "_first_read" lines).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <vector>

// Twice the processor's last-level cache, written over before each read.
constexpr size_t kFlushBytes = 64u << 20;

inline void flushCaches() {
    static std::vector<unsigned char> junk(kFlushBytes);
    for (size_t k = 0; k < junk.size(); k += 64) ++junk[k];
    benchmark::DoNotOptimize(junk.data());
    benchmark::ClobberMemory();
}

// One read timed alone after a flush, as the iteration's manual time (the
// benchmark says UseManualTime); returns what the read returns.
template <typename Read>
auto timeAfterFlush(benchmark::State& state, Read read) {
    flushCaches();
    auto begin = std::chrono::steady_clock::now();
    auto result = read();
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    return result;
}

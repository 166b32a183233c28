// The fuzz targets' check: a broken promise is a finding, so say which and
// abort for libFuzzer to keep the input.
#ifndef VELK_FUZZ_REQUIRE_H
#define VELK_FUZZ_REQUIRE_H

#include <cstdio>
#include <cstdlib>

#include "Velk.h"
#include "VelkIdentify.h"

VELK_IDENTIFY(sRequireId, "Require.h");

inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

#endif  // VELK_FUZZ_REQUIRE_H

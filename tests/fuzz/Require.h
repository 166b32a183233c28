// The fuzz targets' check: a broken promise is a finding, so say which and
// abort for libFuzzer to keep the input.
#ifndef VELK_FUZZ_REQUIRE_H
#define VELK_FUZZ_REQUIRE_H

#include <cstdio>
#include <cstdlib>

#include "Velk.h"

#ifndef VELK_VERSION_STRING
#define VELK_VERSION_STRING ""
#endif

static const char* const VELK_UNUSED sRequireId =
    "@(#)$Workfile: Require.h $\n"
    "@(#)$Revision: " VELK_VERSION_STRING
    " $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

#endif  // VELK_FUZZ_REQUIRE_H

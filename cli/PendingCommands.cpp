// Placeholders for the commands whose own files have not landed yet. Each
// owner deletes its function from here when adding its file.
#include <cstdio>

#include "Commands.h"

namespace velkcli {

namespace {
int reportNotAvailable(const char* name) {
    std::fprintf(stderr, "velk: the %s command is not available yet\n", name);
    return 1;
}
}  // namespace

int runPathCommand(Arguments) {
    return reportNotAvailable("path");
}

}  // namespace velkcli

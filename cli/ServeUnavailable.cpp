// velk serve where the program is built without its server (Windows: the
// server's sockets and child processes are POSIX's here).
#include "Commands.h"

VELK_IDENTIFY(sServeUnavailableId, "ServeUnavailable.cpp");

namespace velkcli {

int runServeCommand(Arguments, const Options&) {
    return reportUsageError("serve is not built into this program (POSIX systems only)");
}

}  // namespace velkcli

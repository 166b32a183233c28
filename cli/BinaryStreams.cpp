// On Windows, velk writes its output in binary mode: the C run-time's text
// mode would turn each "\n" into CR LF, and velk.exe prints the same bytes as
// velk does on Linux. Compiled into the Windows program only.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "Velk.h"
#include "VelkIdentify.h"

VELK_IDENTIFY(sBinaryStreamsId, "BinaryStreams.cpp");

namespace {

// Runs before main, so that no command has written anything yet.
const bool gStreamsBinary = [] {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return true;
}();

}  // namespace

// --release ID: the release a velk command reads. Each program is linked with
// one release's companion library: velk with the main release's, velk-ID with
// that of the further release ID (built with -DVELK_RELEASES). Given another
// release than its own, the program runs velk-ID from its own folder in its
// place, with the same arguments less the option.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "Commands.h"

VELK_IDENTIFY(sReleaseId, "Release.cpp");

namespace velkcli {

namespace {

// The folder of the running program, with its separator; empty when it
// cannot be told.
std::string findProgramFolder() {
#if defined(_WIN32)
    wchar_t path[4096];
    DWORD length = GetModuleFileNameW(nullptr, path, sizeof path / sizeof path[0]);
    if (length == 0 || length >= sizeof path / sizeof path[0]) return "";
    std::string text = convertToUtf8(std::wstring_view(path, length));
    size_t end = text.find_last_of("\\/");
#else
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof path) return "";
    std::string text(path, static_cast<size_t>(length));
    size_t end = text.find_last_of('/');
#endif
    return end == std::string::npos ? "" : text.substr(0, end + 1);
}

#if defined(_WIN32)
// A word as the program run reads it back from its command line, which
// _wspawnv makes by joining the words with spaces as they are: a word with
// a blank or a quote, or an empty one, is quoted, with a backslash before
// each quote in it and the backslashes before a quote doubled (the C
// run-time's rules for splitting a command line).
std::wstring quoteWindowsArgument(const std::wstring& text) {
    if (!text.empty() && text.find_first_of(L" \t\n\v\"") == std::wstring::npos) return text;
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L'"';
}
#endif

// Runs velk-ID beside this program with arguments; returns its exit status,
// or reports why it cannot be run.
int runReleaseProgram(std::string_view id, const std::vector<std::string>& arguments) {
#if defined(_WIN32)
    std::string program = findProgramFolder() + "velk-" + std::string(id) + ".exe";
#else
    std::string program = findProgramFolder() + "velk-" + std::string(id);
#endif
    std::fflush(stdout);
#if defined(_WIN32)
    // In UTF-16, which the program reads (wmain), as this one does, each
    // word quoted as it needs.
    std::wstring path = convertToUtf16(program);
    std::vector<std::wstring> texts = {quoteWindowsArgument(path)};
    for (const std::string& argument : arguments)
        texts.push_back(quoteWindowsArgument(convertToUtf16(argument)));
    std::vector<const wchar_t*> argv;
    for (const std::wstring& text : texts) argv.push_back(text.c_str());
    argv.push_back(nullptr);
    intptr_t status = _wspawnv(_P_WAIT, path.c_str(), argv.data());
    if (status != -1) return static_cast<int>(status);
#else
    std::vector<const char*> argv = {program.c_str()};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    execv(program.c_str(), const_cast<char* const*>(argv.data()));
#endif
    if (errno == ENOENT) {
        return reportUsageError("--release " + std::string(id) +
                                ": no such release beside this "
                                "program (" +
                                program + "; this one reads " VELK_CLI_RELEASE ")");
    }
    std::fprintf(stderr, "velk: cannot run %s: %s\n", program.c_str(), std::strerror(errno));
    return 2;
}

}  // namespace

int chooseRelease(std::vector<std::string_view>& words) {
    std::string_view id;
    bool given = false;
    for (size_t i = 0; i < words.size() && words[i] != "--";) {
        size_t taken = 1;
        if (words[i].starts_with("--release=")) {
            id = words[i].substr(10);
        } else if (words[i] == "--release") {
            if (i + 1 == words.size()) return reportUsageError("--release needs a release");
            id = words[i + 1];
            taken = 2;
        } else {
            ++i;
            continue;
        }
        if (given) return reportUsageError("--release is given once");
        given = true;
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(i),
                    words.begin() + static_cast<std::ptrdiff_t>(i + taken));
    }
    if (!given || id == VELK_CLI_RELEASE) return -1;
    if (id.empty()) return reportUsageError("--release needs a release");
    // The id becomes part of a program's path: no folder or other name.
    if (!std::all_of(id.begin(), id.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        })) {
        std::string message = "--release ";
        return reportUsageError(
            message.append(id).append(": a release's id is letters and digits (wn31, oewn2025)"));
    }
    return runReleaseProgram(id, std::vector<std::string>(words.begin(), words.end()));
}

}  // namespace velkcli

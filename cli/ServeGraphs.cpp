// velk serve's pictures: a Graphviz graph of velk --dot drawn by dot -Tsvg,
// run as a child process that gets two seconds and is killed after them
// (the server's one thread waits for it: a hypernym graph takes dot some
// 15 ms). The pictures drawn are kept, so that a page seen again needs no
// dot.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <unordered_map>

#include "Serve.h"

extern char** environ;

VELK_IDENTIFY(sServeGraphsId, "ServeGraphs.cpp");

namespace velkcli {

namespace {

constexpr auto kDrawingTime = std::chrono::seconds(2);
// Pictures kept at most; all are let go when the store is full.
constexpr size_t kKeptPictures = 1024;
constexpr size_t kMostSvg = 8 << 20;

// Writes the graph to dot's input and reads its output until it closes,
// the time is up or the output grows too large; false unless it closed.
bool exchangeWithChild(int& input, int output, const std::string& graph, std::string& svg) {
    auto deadline = std::chrono::steady_clock::now() + kDrawingTime;
    size_t written = 0;
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd fds[2] = {{output, POLLIN, 0}, {input, POLLOUT, 0}};
        nfds_t count = input >= 0 ? 2 : 1;
        int ready = poll(fds, count, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) return false;
        if (ready <= 0) continue;
        if (count == 2 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t sent = write(input, graph.data() + written, graph.size() - written);
            if (sent > 0) written += static_cast<size_t>(sent);
            if (sent < 0 || written == graph.size()) {
                close(input);
                input = -1;
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[65536];
            ssize_t got = read(output, buffer, sizeof buffer);
            if (got == 0) break;
            if (got < 0 && errno != EINTR) return false;
            if (got > 0) svg.append(buffer, static_cast<size_t>(got));
            if (svg.size() > kMostSvg) return false;
        }
    }
    return true;
}

std::string runDot(const std::string& dot) {
    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0) return "";
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return "";
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char program[] = "dot";
    char format[] = "-Tsvg";
    char* argv[] = {program, format, nullptr};
    pid_t child = 0;
    int spawned = posix_spawnp(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    std::string svg;
    bool finished = false;
    if (spawned == 0) {
        // A write to a dot that has ended fails with EPIPE, not a signal.
        struct sigaction ignore = {};
        struct sigaction before = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &before);
        finished = exchangeWithChild(toChild[1], fromChild[0], dot, svg);
        sigaction(SIGPIPE, &before, nullptr);
        if (!finished) kill(child, SIGKILL);
    }
    if (toChild[1] >= 0) close(toChild[1]);
    close(fromChild[0]);
    int status = 0;
    if (spawned == 0) waitpid(child, &status, 0);
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
    size_t start = svg.find("<svg");
    return start == std::string::npos ? "" : svg.substr(start);
}

}  // namespace

std::string drawSvg(const std::string& dot) {
    static std::unordered_map<std::string, std::string> kept;
    auto found = kept.find(dot);
    if (found != kept.end()) return found->second;
    std::string svg = runDot(dot);
    if (svg.empty()) return svg;  // dot may be installed or mended later
    if (kept.size() >= kKeptPictures) kept.clear();
    kept.emplace(dot, svg);
    return svg;
}

}  // namespace velkcli

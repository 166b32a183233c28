#!/usr/bin/python3
"""Whole processes, start to exit: `velk dog` beside Princeton's `wn dog -over`
(Debian's wordnet), the same over 200 nouns of the dictionary (every
`count / 200`th lemma of index.noun, one process per word), and `velk path dog
cat`. Each command runs many times, the
commands of one work taking turns so that the machine's noise falls on all of
them alike; every run's wall time and processor time come from its own wait4.

The peak resident memory comes from a few more runs, each held at its exit
under ptrace while its VmHWM is read: the rusage a parent gets (wait4,
getrusage(RUSAGE_CHILDREN)) folds in the memory of the process the command
was started from, here the Python interpreter, which is larger than wn.

Writes the medians as process_dog/velk, process_dog/wn, process_200_words/velk,
process_200_words/wn (the median of one word's process over all words and
rounds) and process_path_dog_cat/velk, with the median peak resident memory as
peak_rss_kib and the median count of minor page faults of a run as
minor_faults, in the JSON shape report.py reads. The faults tell the state of
the page cache a run met: velk maps its image, and how many faults the pages a
command touches cost depends on the sizes of the page-cache folios that hold
the library file (a file just linked or copied may sit in small ones and take
twice the faults), where wn reads its files.

    bench/process_peers.py --velk build-bench/cli/velk --output processes.json
"""
import argparse
import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import time

from benchjson import make_median, write_results


def pick_words(dict_dir, count=200):
    """Every len / count-th noun lemma of the index, underscores kept: both
    programs read them as one word."""
    with open(os.path.join(dict_dir, "index.noun")) as index:
        lemmas = [line.split(" ", 1)[0] for line in index if not line.startswith(" ")]
    step = len(lemmas) // count
    return lemmas[::step][:count]


def make_works(velk, wn, words):
    """Each work's runners and, per runner, the argument vectors it runs in
    turn; wn only when found."""
    dog = {"velk": [[velk, "dog"]]}
    many = {"velk": [[velk, word] for word in words]}
    if wn:
        dog["wn"] = [[wn, "dog", "-over"]]
        many["wn"] = [[wn, word, "-over"] for word in words]
    return {"process_dog": dog, "process_200_words": many,
            "process_path_dog_cat": {"velk": [[velk, "path", "dog", "cat"]]}}


def check_answers(argv):
    """A command that prints nothing would be timed for nothing: wn's exit
    status is its count of senses, so the output is what tells."""
    result = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if not result.stdout.strip():
        sys.exit("process_peers.py: %s printed nothing (exit %d): %s"
                 % (" ".join(argv), result.returncode, result.stderr.decode(errors="replace")))


def run_once(argv, null):
    """Wall seconds, processor seconds and minor page faults of one run."""
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if os.WIFSIGNALED(status):
        sys.exit("process_peers.py: %s ended by signal %d" % (" ".join(argv), os.WTERMSIG(status)))
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_minflt


PTRACE_TRACEME = 0
PTRACE_CONT = 7
PTRACE_SETOPTIONS = 0x4200
PTRACE_O_TRACEEXIT = 0x40
PTRACE_EVENT_EXIT = 6


def open_ptrace():
    ptrace = ctypes.CDLL(None, use_errno=True).ptrace
    ptrace.argtypes = [ctypes.c_long, ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p]
    ptrace.restype = ctypes.c_long
    return ptrace


def read_peak_resident(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    sys.exit("process_peers.py: no VmHWM in /proc/%d/status" % pid)


def measure_peak_resident(argv, null, ptrace):
    """The peak resident KiB of the command's own image, read at its exit:
    the tracer stops it after the exec and again as it exits."""
    pid = os.fork()
    if pid == 0:
        os.dup2(null, 1)
        ptrace(PTRACE_TRACEME, 0, None, None)
        os.execv(argv[0], argv)
    peak = None
    while True:
        _, status = os.waitpid(pid, 0)
        if not os.WIFSTOPPED(status):
            break
        signal = os.WSTOPSIG(status)
        if status >> 16 == PTRACE_EVENT_EXIT:
            peak = read_peak_resident(pid)
            signal = 0
        elif signal == 5 and peak is None:  # SIGTRAP: the stop after the exec
            ptrace(PTRACE_SETOPTIONS, pid, None, PTRACE_O_TRACEEXIT)
            signal = 0
        ptrace(PTRACE_CONT, pid, None, signal)
    if peak is None:
        sys.exit("process_peers.py: %s was not seen to exit" % " ".join(argv))
    return peak


def time_work(runners, runs, budget, warmups, null):
    """Runs the runners in turn, each warmups times untimed, then up to runs
    timed rounds, stopping after budget seconds once three rounds are in. A
    round runs each of a runner's commands once, the runners taking turns at
    every command."""
    for commands in runners.values():
        for argv in commands:
            check_answers(argv)
        for _ in range(warmups):
            run_once(commands[0], null)
    samples = {runner: [] for runner in runners}
    started = time.perf_counter()
    for round_number in range(runs):
        for step in range(max(len(commands) for commands in runners.values())):
            for runner, commands in runners.items():
                samples[runner].append(run_once(commands[step % len(commands)], null))
        if round_number >= 2 and time.perf_counter() - started > budget:
            break
    return samples


def make_entries(work, runners, samples, memory_runs, null, ptrace):
    entries = []
    for runner, runs in samples.items():
        wall = [run[0] for run in runs]
        cpu = [run[1] for run in runs]
        peaks = [measure_peak_resident(runners[runner][0], null, ptrace)
                 for _ in range(memory_runs)]
        faults = statistics.median(run[2] for run in runs)
        entries.append(make_median(work, runner, wall, cpu, peak_rss_kib=statistics.median(peaks),
                                   minor_faults=faults))
        print("%s/%s: %d timed runs, median %d minor page faults"
              % (work, runner, len(runs), faults), file=sys.stderr)
    return entries


# Princeton's WordNet 3.0 files, as the repository keeps them.
WORDNET30_DICT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                               "sources", "wordnet-3.0", "dict"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--velk", required=True, help="the built velk program")
    parser.add_argument("--wn", default=shutil.which("wn"), help="Princeton's wn program")
    parser.add_argument("--output", required=True, help="the JSON file to write")
    parser.add_argument("--dict", default=os.environ.get("WNSEARCHDIR", WORDNET30_DICT),
                        help="the dictionary the 200 words come from")
    parser.add_argument("--runs", type=int, default=500,
                        help="timed rounds of each work (a round runs each of its commands once)")
    parser.add_argument("--budget", type=float, default=30.0,
                        help="seconds of timed runs after which a work stops early")
    parser.add_argument("--warmups", type=int, default=3)
    parser.add_argument("--memory-runs", type=int, default=3,
                        help="runs of each command under ptrace for its peak memory")
    args = parser.parse_args()

    null = os.open(os.devnull, os.O_WRONLY)
    ptrace = open_ptrace()
    entries = []
    words = pick_words(args.dict)
    # wn reads the same release as the words come from (its own default is
    # Debian's files).
    os.environ["WNSEARCHDIR"] = os.path.abspath(args.dict)
    for work, runners in make_works(os.path.abspath(args.velk), args.wn, words).items():
        samples = time_work(runners, args.runs, args.budget, args.warmups, null)
        entries += make_entries(work, runners, samples, args.memory_runs, null, ptrace)
    write_results(args.output, sys.argv[0], entries)


if __name__ == "__main__":
    main()

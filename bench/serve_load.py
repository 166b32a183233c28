"""velk serve under load on 127.0.0.1, beside a static reference server in
the same run: Python's http.server (python3 -m http.server --protocol
HTTP/1.1, Debian's python3: a threading server that keeps connections
alive) serving the same JSON document as a file, the least any server does
for a request.

    bench/serve_load.py --velk build/cli/velk --output results/serve.json

Each line is named for what it measures:
 - serve_one_connection_100: 100 GET requests, one after another, on one
   kept connection (a Python client): the whole run's time, beside the
   limit of one second (a Nagle stall of 40 ms a request would take 4 s);
 - serve_16x200: 16 connections, each with 200 requests in its own thread,
   every answer compared with the first (all must be identical): the
   whole run's time;
 - serve_wrk_c1 and serve_wrk_c16: wrk (Debian's) with 1 and 16 kept
   connections for a few seconds: _request the time of a request at full
   load (one over requests/s, which the entry keeps too), _p50 and _p99
   the median and 99th percentile latency;
 - serve_wrk_c16_page: the same for a word's HTML page (velk alone).
Every request goes to 127.0.0.1; every loop is bounded in count and time.
"""
import argparse
import http.client
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import benchjson  # noqa: E402

LIMIT_SECONDS = 1.0
API_TARGET = "/api/lookup?word=dog"
PAGE_TARGET = "/word/dog"
WRK_SECONDS = 3


class Running:
    """A server process on 127.0.0.1 and its port."""

    def __init__(self, command, read_port):
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True)
        self.port = read_port(self.process.stdout.readline())

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def start_velk(velk):
    return Running([velk, "serve", "--port", "0"],
                   lambda line: int(line.strip().rstrip("/").rsplit(":", 1)[1]))


def start_static(folder):
    # -u: the line that names the port comes at once.
    return Running([sys.executable, "-u", "-m", "http.server", "--bind", "127.0.0.1",
                    "--protocol", "HTTP/1.1", "--directory", folder, "0"],
                   lambda line: int(re.search(r"port (\d+)", line).group(1)))


def fetch_all(port, target, count, answers=None):
    """count requests on one kept connection; the bodies kept in answers."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
    try:
        for _ in range(count):
            connection.request("GET", target)
            response = connection.getresponse()
            body = response.read()
            if response.status != 200:
                raise RuntimeError("%s answered %d" % (target, response.status))
            if answers is not None:
                answers.append(body)
    finally:
        connection.close()


def time_one_connection(port, target, repetitions):
    def run():
        fetch_all(port, target, 100)
        return 100
    return benchjson.time_median("serve_one_connection_100", runner_of(port), repetitions, run)


def time_parallel(port, target, repetitions):
    """16 threads of 200 requests; every answer must equal the first."""
    def run():
        answers = [[] for _ in range(16)]
        failures = []

        def client(k):
            try:
                fetch_all(port, target, 200, answers[k])
            except (OSError, RuntimeError, http.client.HTTPException) as error:
                failures.append(error)
        threads = [threading.Thread(target=client, args=(k,)) for k in range(16)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join(timeout=60)
        every = [body for bodies in answers for body in bodies]
        if failures or len(every) != 16 * 200 or len(set(every)) != 1:
            raise RuntimeError("16x200: %d answers, %d distinct, failures %s"
                               % (len(every), len(set(every)), failures[:3]))
        return len(every)
    return benchjson.time_median("serve_16x200", runner_of(port), repetitions, run)


def parse_latency(text):
    value, unit = re.match(r"([\d.]+)(us|ms|s)", text).groups()
    return float(value) / {"us": 1e6, "ms": 1e3, "s": 1.0}[unit]


def run_wrk(work, port, target, connections):
    """Three entries of one wrk run: the time a request takes at full load
    (one over requests/s: <work>_request), the median latency (_p50) and
    the 99th percentile (_p99)."""
    done = subprocess.run(["wrk", "-t", str(min(connections, 4)), "-c", str(connections),
                           "-d", "%ds" % WRK_SECONDS, "--latency",
                           "http://127.0.0.1:%d%s" % (port, target)],
                          capture_output=True, text=True, timeout=WRK_SECONDS + 30)
    rate = float(re.search(r"Requests/sec:\s+([\d.]+)", done.stdout).group(1))
    p50 = parse_latency(re.search(r"50%\s+(\S+)", done.stdout).group(1))
    p99 = parse_latency(re.search(r"99%\s+(\S+)", done.stdout).group(1))
    errors = re.search(r"Non-2xx or 3xx responses: (\d+)|Socket errors", done.stdout)
    if errors:
        raise RuntimeError("wrk %s: %s" % (work, errors.group(0)))
    runner = runner_of(port)
    print("%s/%s: %.0f requests/s, latency median %.3f ms, p99 %.3f ms"
          % (work, runner, rate, p50 * 1e3, p99 * 1e3), file=sys.stderr)
    return [benchjson.make_median(work + "_request", runner, [1 / rate], [1 / rate], unit="us",
                                  requests_per_second=rate),
            benchjson.make_median(work + "_p50", runner, [p50], [p50], unit="us"),
            benchjson.make_median(work + "_p99", runner, [p99], [p99], unit="us")]


RUNNERS = {}


def runner_of(port):
    return RUNNERS[port]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--velk", required=True, help="the velk program of a build")
    parser.add_argument("--output", required=True, help="the JSON file to write")
    parser.add_argument("--repetitions", type=int, default=5)
    arguments = parser.parse_args()
    velk = arguments.velk
    if shutil.which("wrk") is None:
        print("serve_load.py: needs wrk (Debian's package wrk)", file=sys.stderr)
        return 2
    folder = tempfile.mkdtemp(prefix="velk-serve-bench-")
    document = subprocess.run([velk, "--json", "lookup", "dog"], capture_output=True,
                              check=True).stdout
    with open(os.path.join(folder, "lookup-dog.json"), "wb") as out:
        out.write(document)
    servers = []
    entries = []
    try:
        served = start_velk(velk)
        servers.append(served)
        static = start_static(folder)
        servers.append(static)
        RUNNERS[served.port] = "velk"
        RUNNERS[static.port] = "http_server"
        targets = {served.port: API_TARGET, static.port: "/lookup-dog.json"}
        # The static server stalls 40 ms a request on a kept connection
        # (Nagle's delay meeting the client's delayed acknowledgement), so
        # that its runs take seconds: one run of each of its lines.
        rounds = {served.port: arguments.repetitions, static.port: 1}
        for port, target in targets.items():
            entries.append(time_one_connection(port, target, rounds[port]))
            seconds = entries[-1]["real_time"] / 1e3
            print("serve_one_connection_100/%s: %.1f ms, limit %.0f ms: %s"
                  % (runner_of(port), seconds * 1e3, LIMIT_SECONDS * 1e3,
                     "within" if seconds < LIMIT_SECONDS else "OVER"), file=sys.stderr)
        for port, target in targets.items():
            entries.append(time_parallel(port, target, rounds[port]))
        for connections in (1, 16):
            for port, target in targets.items():
                entries += run_wrk("serve_wrk_c%d" % connections, port, target, connections)
        entries += run_wrk("serve_wrk_c16_page", served.port, PAGE_TARGET, 16)
    finally:
        for server in servers:
            server.stop()
        shutil.rmtree(folder)
    benchjson.write_results(arguments.output, "serve_load.py", entries)
    over = [e for e in entries if e["name"].startswith("serve_one_connection_100/velk")
            and e["real_time"] / 1e3 >= LIMIT_SECONDS]
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())

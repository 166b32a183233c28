"""The velk serve process the tests talk to: one per test module, on a free
port of 127.0.0.1, ended with SIGTERM after the module (the end is checked
too). VELK names the program."""
import os
import signal
import subprocess
import time

import pytest

VELK = os.environ.get("VELK", "velk")


class Server:
    def __init__(self, *arguments, env=None):
        self.process = subprocess.Popen([VELK, "serve", "--port", "0", *arguments],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        text=True, env=env)
        self.url = self.process.stdout.readline().strip()
        assert self.url.startswith("http://"), self.process.stderr.read()
        address = self.url[len("http://"):].rstrip("/")
        self.host, port = address.rsplit(":", 1)
        self.port = int(port)

    def stop(self, signal_number=signal.SIGTERM):
        """Sends the signal; returns the exit status and the seconds it took."""
        start = time.monotonic()
        self.process.send_signal(signal_number)
        try:
            status = self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            status = self.process.wait()
        return status, time.monotonic() - start


def velk(*arguments):
    """The status and standard output of velk ARGUMENTS."""
    done = subprocess.run([VELK, *arguments], capture_output=True)
    return done.returncode, done.stdout


@pytest.fixture(scope="module")
def server():
    running = Server()
    yield running
    status, seconds = running.stop()
    assert status == 0 and seconds < 1.0, (status, seconds)

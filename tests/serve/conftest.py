"""The velk serve process the tests talk to: one per test module, on a free
port of 127.0.0.1, ended with SIGTERM after the module (the end is checked
too). VELK names the program."""
import os
import shutil
import signal
import subprocess
import sys
import time

import pytest

VELK = os.environ.get("VELK", "velk")

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "oracle"))
import wordnet_reader  # noqa: E402

# The release's files, which NLTK's reader reads for the figures expected.
DICT = os.environ.get("VELK_ORACLE_DICT", wordnet_reader.DEFAULT_DICT)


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


@pytest.fixture(scope="session")
def browser():
    """One headless Chromium for the whole session, through Debian's
    chromedriver. Its host resolver maps every name but 127.0.0.1 to nothing
    and its background services are off, so that it reaches this machine's
    loopback address alone."""
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = os.environ.get("VELK_CHROMIUM", "/usr/bin/chromium")
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                 "--window-size=1000,1400", "--no-first-run", "--no-default-browser-check",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-extensions", "--disable-default-apps",
                 "--disable-domain-reliability", "--disable-client-side-phishing-detection",
                 "--no-pings", "--no-proxy-server",
                 "--disable-features=Translate,OptimizationHints,MediaRouter",
                 "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service(executable_path=os.environ.get("VELK_CHROMEDRIVER",
                                                     "/usr/bin/chromedriver"))
    driver = webdriver.Chrome(service=service, options=options)
    driver.set_page_load_timeout(30)
    yield driver
    driver.quit()


@pytest.fixture(scope="session")
def nltk():
    """NLTK's reader of the release's files (a copy, removed after)."""
    reader, folder = wordnet_reader.open_reader(DICT)
    yield reader
    shutil.rmtree(folder)

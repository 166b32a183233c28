"""velk serve's JSON API and the limits of its HTTP server. Each /api/COMMAND
document must be byte for byte what velk --json COMMAND prints for the same
arguments, with a status that says what velk's exit status says; every
request here goes to 127.0.0.1."""
import http.client
import json
import re
import signal
import socket
import subprocess

import pytest

from conftest import VELK, Server, velk

# (query of /api/COMMAND, the same question on velk's command line): every
# command the API serves, words with base forms and with spaces, options.
API_CASES = [
    ("lookup?word=dog", ["lookup", "dog"]),
    ("lookup?word=dogs", ["lookup", "dogs"]),
    ("lookup?word=hot%20dog", ["lookup", "hot dog"]),
    ("lookup?word=hot+dog&word=cat", ["lookup", "hot dog", "cat"]),
    ("lookup?word=dog&pos=v", ["lookup", "--pos", "v", "dog"]),
    ("lookup?word=dogs&exact", ["lookup", "--exact", "dogs"]),
    ("lookup?word=qqqzzx", ["lookup", "qqqzzx"]),
    ("hypernyms?word=dog.n.01", ["hypernyms", "dog.n.01"]),
    ("hypernyms?word=dog&depth=2", ["hypernyms", "--depth", "2", "dog"]),
    ("hyponyms?word=dog%231&tree", ["hyponyms", "--tree", "dog#1"]),
    ("synonyms?word=run&groups&pos=v", ["synonyms", "--groups", "--pos", "v", "run"]),
    ("antonyms?word=good", ["antonyms", "good"]),
    ("coordinates?word=dog", ["coordinates", "dog"]),
    ("derived?word=run", ["derived", "run"]),
    ("domains?word=sumo", ["domains", "sumo"]),
    ("domain-terms?word=sport", ["domain-terms", "sport"]),
    ("meronyms?word=car&tree", ["meronyms", "--tree", "car"]),
    ("holonyms?word=wheel", ["holonyms", "wheel"]),
    ("pertainyms?word=quickly", ["pertainyms", "quickly"]),
    ("attributes?word=heavy", ["attributes", "heavy"]),
    ("entailments?word=snore", ["entailments", "snore"]),
    ("causes?word=kill", ["causes", "kill"]),
    ("frames?word=run", ["frames", "run"]),
    ("familiarity?word=dog", ["familiarity", "dog"]),
    ("grep?word=dog", ["grep", "dog"]),
    ("relation?word=car&relation=part_meronyms", ["relation", "part_meronyms", "car"]),
    ("relations", ["relations"]),
    ("path?word=dog&word=cat&max-paths=2", ["path", "--max-paths", "2", "dog", "cat"]),
    ("path?word=dog&word=cat&relations=Hypernym,Hyponym&weights=2",
     ["path", "--relations", "Hypernym,Hyponym", "--weights", "2", "dog", "cat"]),
    ("similarity?word=dog&word=cat", ["similarity", "dog", "cat"]),
    ("synset?synset=0", ["synset", "0"]),
    ("children?synset=0&relation=Hyponym", ["children", "0", "Hyponym"]),
    ("version", ["version"]),
    ("help?word=path", ["help", "path"]),
    ("lookup?word=-ness", ["lookup", "--", "-ness"]),
]


def get(server, target, method="GET", headers=None, body=None):
    connection = http.client.HTTPConnection(server.host, server.port, timeout=10)
    sent = {"Host": "%s:%d" % (server.host, server.port)}
    sent.update(headers or {})
    connection.request(method, target, body=body, headers=sent)
    answer = connection.getresponse()
    result = answer.status, dict(answer.getheaders()), answer.read()
    connection.close()
    return result


def send_raw(server, data):
    """Sends bytes as they are; returns the status of the answer."""
    with socket.create_connection((server.host, server.port), timeout=10) as raw:
        raw.sendall(data)
        head = b""
        while b"\r\n" not in head:
            chunk = raw.recv(4096)
            if not chunk:
                break
            head += chunk
    return int(head.split(b" ")[1]) if head else None


def test_every_command_is_served_as_velk_prints_it(server):
    served = {command["name"] for command in json.loads(velk("--json", "help")[1])["commands"]}
    asked = {query.split("?")[0] for query, _ in API_CASES}
    assert asked == served - {"serve"}, served - {"serve"} - asked
    for query, arguments in API_CASES:
        status, printed = velk("--json", *arguments)
        got, headers, body = get(server, "/api/" + query)
        assert body == printed, (query, body[:200], printed[:200])
        assert got == {0: 200, 1: 404}[status], (query, got, status)
        assert headers["Content-Type"] == "application/json"


# (target, status): what the server refuses and why.
STATUS_CASES = [
    ("/api/lookup?word=qqqzzx", 404),        # no such word
    ("/api/nosuchcommand?word=dog", 404),
    ("/api/serve", 404),                     # the server does not start servers
    ("/api/lookup", 400),                    # lookup takes a word
    ("/api/lookup?word=dog&bogus=1", 400),   # no such parameter
    ("/api/lookup?word=dog&batch", 400),     # nor one that reads standard input
    ("/api/lookup?word=dog&release=wn31", 400),
    ("/api/path?word=dog&word=cat&max-paths=x", 400),
    ("/api/lookup?word=%00", 400),           # a NUL
    ("/api/lookup?word=dog%0a", 400),        # a control character
    ("/api/lookup?word=%C3%28", 400),        # not UTF-8
    ("/api/lookup?word=%ED%A0%80", 400),     # a surrogate
    ("/api/lookup?word=%C0%AF", 400),        # an overlong form
    ("/api/lookup?word=%ZZ", 400),           # a broken escape
    ("/word/%00", 400),
    ("/word/dog%ZZ", 404),                   # a '%' of a path that is no escape stays
    ("/word/%", 404),
    ("/word/%FF", 400),
    ("/api/lookup?word=caf%C3%A9", 404),     # UTF-8 is read: no such word, not 400
    ("/api/lookup?word=" + "a" * 10240, 414),
    ("/word/dogs", 200),
    ("/nothing/here", 404),
]


def test_statuses(server):
    for target, expected in STATUS_CASES:
        status, headers, body = get(server, target)
        assert status == expected, (target[:80], status, body[:200])
        if target.startswith("/api/") and status in (400, 404):
            assert json.loads(body), target


def test_methods_other_than_get_and_head_are_refused(server):
    for method in ("POST", "PUT", "DELETE", "OPTIONS", "PATCH"):
        status, headers, _ = get(server, "/api/lookup?word=dog", method=method, body=b"x=1")
        assert status == 405 and headers["Allow"] == "GET, HEAD", (method, status)


def test_head_answers_the_length_of_get_without_the_body(server):
    for target in ("/api/lookup?word=dog", "/word/dog", "/api/lookup?word=qqqzzx"):
        got = get(server, target)
        head = get(server, target, method="HEAD")
        assert head[0] == got[0] and head[2] == b"", target
        assert int(head[1]["Content-Length"]) == len(got[2]) > 0, target


def test_the_host_header_must_name_this_server(server):
    port = server.port
    for host, expected in [("evil.example:%d" % port, 403), ("evil.example", 403),
                           ("127.0.0.1:%d" % (port + 1), 403), ("127.0.0.1", 403),
                           ("localhost:%d" % port, 200), ("LOCALHOST:%d" % port, 200),
                           ("127.0.0.1:%d" % port, 200)]:
        status, _, _ = get(server, "/api/version", headers={"Host": host})
        assert status == expected, (host, status)
    request = b"GET /api/version HTTP/1.1\r\n\r\n"  # no Host at all
    assert send_raw(server, request) in (400, 403)


def test_the_request_head_is_capped(server):
    host = ("Host: 127.0.0.1:%d\r\n" % server.port).encode()
    long_line = b"GET /word/" + b"a" * 10240 + b" HTTP/1.1\r\n" + host + b"\r\n"
    assert send_raw(server, long_line) == 414
    long_head = b"GET /word/dog HTTP/1.1\r\n" + host + b"Cookie: " + b"c" * 20000 + b"\r\n\r\n"
    assert send_raw(server, long_head) == 431
    assert send_raw(server, b"NOT HTTP AT ALL\r\n\r\n") == 400


def test_one_connection_answers_many_requests(server):
    connection = http.client.HTTPConnection(server.host, server.port, timeout=10)
    _, printed = velk("--json", "lookup", "dog")
    for _ in range(20):
        connection.request("GET", "/api/lookup?word=dog")
        answer = connection.getresponse()
        assert answer.status == 200 and answer.read() == printed
        assert answer.getheader("Connection") != "close"
    connection.close()


def test_word_page_escapes_the_request(server):
    status, _, body = get(server, "/word/%3Cscript%3Ealert(1)%3C%2Fscript%3E")
    page = body.decode()
    assert status == 404
    assert "&lt;script&gt;alert(1)&lt;/script&gt;" in page
    assert "<script>" not in page and "alert(1)</script>" not in page


def listening_sockets(port):
    """The local addresses listening on the port, from /proc/net/tcp and tcp6."""
    found = []
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            lines = open(table).read().splitlines()[1:]
        except FileNotFoundError:
            continue
        for line in lines:
            fields = line.split()
            address, hex_port = fields[1].rsplit(":", 1)
            if int(hex_port, 16) == port and fields[3] == "0A":  # LISTEN
                found.append(address)
    return found


def test_it_listens_on_the_loopback_address_only(server):
    assert server.host == "127.0.0.1"
    assert listening_sockets(server.port) == ["0100007F"]


@pytest.mark.parametrize("signal_number", [signal.SIGTERM, signal.SIGINT])
def test_it_ends_cleanly_on_a_signal(signal_number):
    running = Server()
    # An open kept connection does not hold the end back.
    connection = http.client.HTTPConnection(running.host, running.port, timeout=10)
    connection.request("GET", "/api/version")
    assert connection.getresponse().read()
    status, seconds = running.stop(signal_number)
    connection.close()
    assert status == 0 and seconds < 1.0, (status, seconds)


def test_another_loopback_address(tmp_path):
    running = Server("--host", "127.0.0.2")
    try:
        assert running.url == "http://127.0.0.2:%d/" % running.port
        assert get(running, "/api/version")[0] == 200
        assert listening_sockets(running.port) == ["0200007F"]
    finally:
        assert running.stop()[0] == 0


def test_a_port_in_use_is_an_error(server):
    done = subprocess.run([VELK, "serve", "--port", str(server.port)], capture_output=True,
                          text=True, timeout=10)
    assert done.returncode == 1 and done.stdout == ""
    assert "cannot listen on 127.0.0.1 port %d" % server.port in done.stderr


PAGES = ["/", "/word/dog", "/synset/dog.n.01", "/path?from=dog&to=cat",
         "/similarity?from=dog&to=cat", "/licence", "/word/qqqzzx", "/nothing"]


def test_every_page_names_the_release_and_its_licence(server):
    release = json.loads(velk("--json", "version")[1])["wordnet"]
    for path in PAGES:
        _, headers, body = get(server, path)
        page = body.decode()
        footer = page[page.index("<footer>"):]
        assert release in footer and 'href="/licence"' in footer and "Copyright" in footer, path
        assert '<meta name="viewport"' in page and headers["Content-Type"].startswith("text/html")


def test_an_ili_link_leads_back(server):
    """Where the release has ILI ids, a synset's /ili/ link opens it again."""
    first = json.loads(velk("--json", "lookup", "dog")[1])["words"][0]["senses"][0]
    name = first["synset"]["name"]
    _, _, body = get(server, "/synset/" + name)
    found = re.search(r'href="(/ili/[^"]+)"', body.decode())
    if found is None:
        pytest.skip("the release has no ILI ids")
    status, _, again = get(server, found.group(1))
    assert status == 200 and ("<h1>%s</h1>" % name) in again.decode()

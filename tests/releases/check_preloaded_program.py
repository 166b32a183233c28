"""A release's velk program with another release's libvelkx preloaded:

    python3 check_preloaded_program.py PROGRAM PRELOADED IDS

runs `PROGRAM --json lookup WORD` with LD_PRELOAD=PRELOADED, for the word of
IDS (tests/oracle/release_ids.py over the program's release), and checks
that the senses it lists are the word's synsets in the program's release,
their offsets and parts of speech as the release's files give them.
"""

import json
import os
import subprocess
import sys

# The program names both kinds of adjective "adjective"; so the ids compared
# write a satellite's letter s as a.
LETTERS = {"noun": "n", "verb": "v", "adjective": "a", "adverb": "r"}


def main():
    program, preloaded, ids = sys.argv[1:4]
    with open(ids, encoding="ascii") as stream:
        stream.readline()
        word, *wanted = stream.readline().replace("-s", "-a").split()
    environment = dict(os.environ, LD_PRELOAD=preloaded)
    run = subprocess.run([program, "--json", "lookup", word], env=environment,
                         capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        sys.exit("%s exited with %d: %s" % (program, run.returncode, run.stderr))
    senses = json.loads(run.stdout)["words"][0]["senses"]
    found = ["%08d-%s" % (s["synset"]["offset"], LETTERS.get(s["synset"]["pos"], "?"))
             for s in senses]
    print("%s with %s preloaded: %s -> %s" % (program, preloaded, word, " ".join(found)))
    if sorted(found) != sorted(wanted):
        sys.exit("the release's files give %s" % " ".join(wanted))


if __name__ == "__main__":
    main()

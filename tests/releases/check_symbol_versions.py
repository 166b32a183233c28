"""The dynamic symbols of each release's libraries, as readelf shows them.

    python3 check_symbol_versions.py READELF VELK_H VELKX_H FILE:NODE:KIND...

KIND is velk (the exports are the functions Velk.h declares) or velkx
(those of Velk.h and VelkX.h). For each library FILE:
  - it defines one version node, NODE, besides its base (the SONAME);
  - every function it exports is one the headers declare, under NODE as its
    default version (name@@NODE), and every such function is exported;
  - no dynamic relocation names one of its own exports: its calls of its own
    functions are bound to itself, never to another library's of the same
    name that the process loaded first;
  - it is not marked STATIC_TLS: such a library's thread-local storage must
    fit the small static TLS space the C library keeps for libraries
    opened later, which two releases' libraries can fill.
And no two libraries share a node. Exit status 0 when all holds."""

import re
import subprocess
import sys

DECLARED = re.compile(r"VELK_API[^;{}()]*VELK_CALL +([A-Za-z_][A-Za-z0-9_]*)\(")
# readelf -V: "  0x001c: Rev: 1  Flags: none  Index: 2  Cnt: 1  Name: VELK_0"
DEFINITION = re.compile(r"^\s*0x[0-9a-f]+: Rev: \d+\s+Flags: (\S+)\s+Index: \d+\s+"
                        r"Cnt: \d+\s+Name: (\S+)")


def declared(header):
    with open(header, encoding="utf-8") as stream:
        return DECLARED.findall(stream.read())


def readelf(tool, *arguments):
    return subprocess.run([tool, "-W", *arguments], check=True, capture_output=True,
                          text=True).stdout


def check(tool, path, node, exports):
    faults = []
    definitions = [m.groups() for m in map(DEFINITION.match, readelf(tool, "-V", path).splitlines())
                   if m]
    nodes = [name for flags, name in definitions if flags != "BASE"]
    if nodes != [node]:
        faults.append("version nodes %s, not [%s]" % (nodes, node))
    exported = {}
    for line in readelf(tool, "--dyn-syms", path).splitlines():
        fields = line.split()
        # Num: Value Size Type Bind Vis Ndx Name
        if len(fields) < 8 or fields[3] != "FUNC" or fields[4] != "GLOBAL" or fields[6] == "UND":
            continue
        name, _, version = fields[7].partition("@")
        exported[name] = version
    for name in sorted(set(exported) - set(exports)):
        faults.append("%s exported, declared in no header" % name)
    for name in exports:
        if name not in exported:
            faults.append("%s not exported" % name)
        elif exported[name] != "@" + node:
            faults.append("%s exported as %s@%s, not %s@@%s" % (name, name, exported[name], name,
                                                                node))
    for line in readelf(tool, "-r", path).splitlines():
        fields = line.split()
        if len(fields) >= 5 and fields[2].startswith("R_"):
            name = fields[4].partition("@")[0]
            if name in exports:
                faults.append("relocation %s against its own export %s" % (fields[2], fields[4]))
    for line in readelf(tool, "-d", path).splitlines():
        if "(FLAGS)" in line and "STATIC_TLS" in line:
            faults.append("marked STATIC_TLS (an initial-exec thread-local): %s" % line.strip())
    for fault in faults:
        print("%s: %s" % (path, fault))
    print("%s: %s, %d exports, %d faults" % (path, node, len(exports), len(faults)))
    return not faults


def main():
    tool, velk_h, velkx_h = sys.argv[1:4]
    exports = {"velk": declared(velk_h)}
    exports["velkx"] = exports["velk"] + declared(velkx_h)
    ok = True
    seen = {}
    for argument in sys.argv[4:]:
        path, node, kind = argument.rsplit(":", 2)
        ok &= check(tool, path, node, exports[kind])
        if node in seen:
            print("%s and %s share the node %s" % (seen[node], path, node))
            ok = False
        seen[node] = path
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()

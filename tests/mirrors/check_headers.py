"""What repeats a fact of Velk.h and VelkX.h for a reader that cannot include
them, checked against the headers; each fault names the file to change and
what to write there.

usage: check_headers.py SOURCE_DIR python     (the prototypes and constants
                                               of python/velk/_library.py)
       check_headers.py SOURCE_DIR relations  (the relation names and codes
                                               of python/velk/_synsets.py,
                                               cli/Relations.cpp and
                                               tests/oracle/image_figures.py)
The python check imports velk._library, which loads libvelkx (VELK_LIBRARY),
reads the functions the library exports (nm, or VELK_NM) and has the C++
compiler (g++, or VELK_CXX) compare each prototype and constant with the
headers' own. The relations check has the compiler read cli/Relations.cpp
(with VelkIdentify.h from VELK_IDENTIFY_DIR, the build's identify/).
"""

import ctypes
import importlib.util
import os
import re
import subprocess
import sys

CXX = os.environ.get("VELK_CXX", "g++")
NM = os.environ.get("VELK_NM", "nm")


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        return f.read()


def load_module(root, path, name):
    found = importlib.util.spec_from_file_location(name, os.path.join(root, path))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


# ---------------------------------------------------------------------------
# The Python package's prototypes and constants, read by the C++ compiler
# ---------------------------------------------------------------------------

# Each of _library.py's prototypes becomes a C++ function type, compared
# with the header's declaration by static_assert once const is taken off
# (ctypes cannot say const); each constant is compared with the header's
# macro or enumerator of its name. The compiler reads the headers, so no
# declaration it accepts is read wrong here.
PLAIN = """#include <cstddef>
#include <type_traits>
#include "VelkX.h"
template <class T> struct Plain { using type = T; };
template <class T> struct Plain<const T> { using type = typename Plain<T>::type; };
template <class T> struct Plain<T*> { using type = typename Plain<T>::type*; };
template <class R, class... A> struct Plain<R (*)(A...)> {
  using type = typename Plain<R>::type (*)(typename Plain<A>::type...);
};
template <class R, class... A> using Fn = R (*)(A...);
"""


def cpp_type(python_type, library):
    c = ctypes
    plain = {c.c_int: "int", c.c_char_p: "char*", c.c_void_p: "void*", c.c_size_t: "size_t",
             c.c_double: "double", library.PathStep: "PathStep"}
    if python_type in plain:
        return plain[python_type]
    if hasattr(python_type, "_argtypes_"):
        return "Fn<%s>" % ", ".join(cpp_type(t, library) for t in
                                    (python_type._restype_,) + tuple(python_type._argtypes_))
    if hasattr(python_type, "_type_") and issubclass(python_type, c._Pointer):
        return cpp_type(python_type._type_, library) + "*"
    return "no_ctypes_type_known_for_%s" % python_type.__name__


def header_name(constant, macros):
    """VELKX_EXCEPTION_STEP -> VelkXExceptionStep, the enumerator a
    constant names when no macro has its name."""
    if constant in macros:
        return constant
    head, _, rest = constant.partition("_")
    return ("VelkX" if head == "VELKX" else "Velk") + rest.title().replace("_", "")


def check_python(root):
    library = load_module(root, "python/velk/_library.py", "velk_library_checked")
    where = "python/velk/_library.py"
    faults = []
    exported = {line.split()[-1].split("@")[0] for line in subprocess.run(
        [NM, "-D", "--defined-only", os.environ["VELK_LIBRARY"]], capture_output=True,
        text=True, check=True).stdout.splitlines() if line.split()[1:2] == ["T"]}
    prototypes = library._PROTOTYPES
    for name in sorted(exported - set(prototypes)):
        faults.append("%s: _PROTOTYPES lacks %s, which the library exports; add it as the "
                      "header declares it" % (where, name))
    for name in sorted(set(prototypes) - exported):
        faults.append("%s: _PROTOTYPES declares %s, which the library does not export"
                      % (where, name))
    include = os.path.join(root, "include")
    macros = set(re.findall(r"#define (VELKX?_\w+)", subprocess.run(
        [CXX, "-E", "-dM", "-x", "c++", os.path.join(include, "VelkX.h")],
        capture_output=True, text=True, check=True).stdout))
    constants = {name: value for name, value in vars(library).items()
                 if re.fullmatch(r"VELKX?_[A-Z0-9_]+", name) and type(value) in (int, float)}
    for name in sorted(m for m in macros - set(constants) - {"VELKX_H"}
                       if m.startswith("VELKX_")):
        faults.append("%s: lacks VelkX.h's %s; add it with the header's value" % (where, name))
    lines = [PLAIN]
    for name, (result, parameters) in sorted(prototypes.items()):
        lines.append('static_assert(std::is_same_v<Plain<decltype(&%s)>::type, Fn<%s>>, '
                     '"%s: _PROTOTYPES[\\"%s\\"] differs from the header\'s declaration");'
                     % (name, ", ".join(cpp_type(t, library) for t in (result,) + parameters),
                        where, name))
    for name, value in sorted(constants.items()):
        lines.append('static_assert((%s) == %r, "%s: %s = %r differs from the header\'s %s");'
                     % (header_name(name, macros), value, where, name, value,
                        header_name(name, macros)))
    done = subprocess.run([CXX, "-std=c++17", "-fsyntax-only", "-I", include, "-x", "c++",
                           "-"], input="\n".join(lines) + "\n", capture_output=True, text=True)
    if done.returncode != 0:
        faults += [line for line in done.stderr.splitlines()
                   if "error" in line or "note:" in line] or [done.stderr]
    if len(prototypes) < 20:
        faults.append("only %d prototypes read from %s" % (len(prototypes), where))
    return faults


# ---------------------------------------------------------------------------
# The relation names and codes
# ---------------------------------------------------------------------------

def read_relation_codes(root):
    """Velk.h's RelationCode: [(name, code, WordNet's pointer symbols)]."""
    text = read(root, "include/Velk.h")
    body = re.search(r"enum RelationCode \{(.*?)\};", text, re.S).group(1)
    codes = []
    for name, code, comment in re.findall(r"(\w+) = (\d+),?\s*/\*(.*?)\*/", body):
        symbols = [comment.split()[0]] + re.findall(r"also (\S+),", comment)
        codes.append((name, int(code), symbols))
    return codes


# cli/Relations.cpp's tables, read by the C++ compiler: the Python reader's
# tables become static_asserts over kVelkNames (Velk.h's RelationCode names
# by code, which Relations.cpp spells from the enumerators) and kNltkNames.
CLI_TABLES = """#include "Relations.cpp"
namespace velkcli {
constexpr bool nltkNameIs(std::string_view name, int code, InstanceKind kind, int also) {
  for (const RelationName& known : kNltkNames)
    if (known.name == name)
      return known.instance == kind && ((known.code == code && known.alsoCode == also) ||
                                        (known.code == also && known.alsoCode == code));
  return false;
}
"""


def check_cli_tables(root, names, python_nltk):
    """The faults of cli/Relations.cpp against the Python reader's tables,
    as the compiler finds them."""
    where = "cli/Relations.cpp"
    lines = [CLI_TABLES, 'static_assert(std::size(kVelkNames) == %d, "%s: kVelkNames has not '
             'the %d names of python/velk/_synsets.py\'s RELATIONS");'
             % (len(names), where, len(names))]
    for code, name in enumerate(names):
        lines.append('static_assert(kVelkNames[%d].name == "%s", "python/velk/_synsets.py: '
                     'RELATIONS[%d] is %s, not Velk.h\'s RelationCode %d");'
                     % (code, name, code, name, code))
    lines.append('static_assert(std::size(kNltkNames) == %d, "%s: kNltkNames has not the %d '
                 'names of python/velk/_synsets.py\'s NLTK_RELATIONS");'
                 % (len(python_nltk), where, len(python_nltk)))
    kinds = {0: "Plain", 1: "Instance", None: "Either"}
    for name, (codes, kind) in sorted(python_nltk.items()):
        code, also = (sorted(codes) + [-1])[:2]
        lines.append('static_assert(nltkNameIs("%s", %d, %s, %d), "NLTK\'s %s: '
                     'python/velk/_synsets.py gives %s (%s edges), %s\'s kNltkNames differs: '
                     'make them equal");'
                     % (name, code, kinds[kind], also, name,
                        " and ".join(names[c] if c < len(names) else str(c) for c in sorted(codes)),
                        {0: "plain", 1: "instance", None: "all"}[kind], where))
    lines.append("}  // namespace velkcli")
    folders = [os.path.join(root, "cli"), os.path.join(root, "include"),
               os.environ["VELK_IDENTIFY_DIR"]]
    done = subprocess.run([CXX, "-std=c++20", "-fsyntax-only"] +
                          ["-I" + folder for folder in folders] + ["-x", "c++", "-"],
                          input="\n".join(lines) + "\n", capture_output=True, text=True)
    if done.returncode == 0:
        return []
    return [line for line in done.stderr.splitlines() if "error" in line] or [done.stderr]


def check_relations(root):
    codes = read_relation_codes(root)
    names = [name for name, _, _ in sorted(codes, key=lambda c: c[1])]
    code_of = {name: code for name, code, _ in codes}
    faults = []
    if [code for _, code, _ in sorted(codes, key=lambda c: c[1])] != list(range(len(codes))):
        faults.append("include/Velk.h: RelationCode does not number 0 to %d" % (len(codes) - 1))
    # The Python reader: its names by code, and NLTK's names over them.
    wordnet_text = read(root, "python/velk/_synsets.py")
    relations = re.search(r"\nRELATIONS = (\[.*?\])", wordnet_text, re.S)
    python_names = eval(relations.group(1)) if relations else None
    if python_names != names:
        faults.append("python/velk/_synsets.py: RELATIONS must be Velk.h's RelationCode names by "
                      "code:\nRELATIONS = %r" % names)
    nltk = re.search(r"\nNLTK_RELATIONS = (\{.*?\n\})", wordnet_text, re.S)
    python_nltk = eval(nltk.group(1), {"CODES": code_of}) if nltk else {}
    faults += check_cli_tables(root, python_names or [], python_nltk)
    if len(python_nltk) < 20:
        faults.append("python/velk/_synsets.py: only %d NLTK names read from NLTK_RELATIONS"
                      % len(python_nltk))
    # The oracle's pointer symbols.
    figures = load_module(root, "tests/oracle/image_figures.py", "image_figures_checked")
    symbols = {s: code for _, code, ss in codes for s in ss if s != "\\"}
    if figures.RELATION_CODES != symbols:
        faults.append("tests/oracle/image_figures.py: RELATION_CODES must be Velk.h's symbols:\n"
                      "RELATION_CODES = %r" % symbols)
    for constant, name in (("PERTAINYM", "Pertainym"),
                           ("DERIVED_FROM_ADJECTIVE", "DerivedFromAdjective")):
        if getattr(figures, constant) != code_of[name]:
            faults.append("tests/oracle/image_figures.py: %s = %d, Velk.h gives %d"
                          % (constant, getattr(figures, constant), code_of[name]))
    if figures.RELATION_COUNT != len(codes):
        faults.append("tests/oracle/image_figures.py: RELATION_COUNT = %d, Velk.h has %d codes"
                      % (figures.RELATION_COUNT, len(codes)))
    return faults


def main():
    root, what = sys.argv[1], sys.argv[2]
    faults = {"python": check_python, "relations": check_relations}[what](root)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

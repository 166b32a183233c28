"""What repeats a fact of Velk.h and VelkX.h for a reader that cannot include
them, checked against the headers; each fault names the file to change and
what to write there.

usage: check_headers.py SOURCE_DIR python     (the prototypes and constants
                                               of python/velk/_library.py)
       check_headers.py SOURCE_DIR relations  (the relation names and codes
                                               of python/velk/_synsets.py,
                                               cli/Relations.cpp and
                                               tests/oracle/image_figures.py)
The python check imports velk._library, which loads libvelkx (VELK_LIBRARY).
"""

import ctypes
import importlib.util
import os
import re
import sys

HEADERS = ("include/Velk.h", "include/VelkX.h")


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        return f.read()


def without_comments(text):
    return re.sub(r"/\*.*?\*/|//[^\n]*", " ", text, flags=re.S)


# ---------------------------------------------------------------------------
# The headers, read
# ---------------------------------------------------------------------------

def parameter_type(parameter):
    """A C parameter's type without const and without its name:
    "const char* lemma" -> "char*"."""
    words = re.findall(r"[A-Za-z_][A-Za-z0-9_]*|\*", parameter.replace("const", " "))
    if len(words) > 1 and words[-1] != "*":
        words = words[:-1]
    return "".join(w if w == "*" else " " + w for w in words).strip().replace(" *", "*")


def parameter_types(parameters):
    parameters = " ".join(parameters.split())
    if parameters in ("", "void"):
        return []
    return [parameter_type(p) for p in parameters.split(",")]


def read_headers(root):
    """(functions, callbacks, defines, enumerators) of both headers:
    name -> (result type, [parameter types]) for the first two, name ->
    integer for the others."""
    functions, callbacks, defines, enumerators = {}, {}, {}, {}
    for header in HEADERS:
        text = without_comments(read(root, header))
        for result, name, parameters in re.findall(
                r"VELK_API\s+([^;{}()]*?)\s*VELK_CALL\s+(\w+)\s*\(([^)]*)\)\s*;", text):
            functions[name] = (parameter_type(result + " x"), parameter_types(parameters))
        for result, name, parameters in re.findall(
                r"typedef\s+([^;{}()]*?)\s*\(\s*VELK_CALL\s*\*\s*(\w+)\s*\)\s*\(([^)]*)\)\s*;",
                text):
            callbacks[name] = (parameter_type(result + " x"), parameter_types(parameters))
        for name, value in re.findall(r"#define\s+(VELKX?_[A-Z_]+)\s+\(?(-?\w+)\)?\s*\n", text):
            if re.fullmatch(r"-?\d+", value):
                defines[name] = int(value)
            elif value in defines:
                defines[name] = defines[value]
        for body in re.findall(r"enum\s+\w+\s*\{([^}]*)\}", text):
            for name, value in re.findall(r"(\w+)\s*=\s*(-?\d+)", body):
                enumerators[name] = int(value)
    return functions, callbacks, defines, enumerators


# ---------------------------------------------------------------------------
# The Python package's prototypes and constants
# ---------------------------------------------------------------------------

def load_module(root, path, name):
    found = importlib.util.spec_from_file_location(name, os.path.join(root, path))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


class Ctypes:
    """C types as the package's ctypes types, and back to the names the
    package writes them with."""

    def __init__(self, library, callbacks):
        self.library = library
        self.callbacks = callbacks
        c = ctypes
        self.plain = {"int": c.c_int, "char*": c.c_char_p, "void*": c.c_void_p,
                      "size_t": c.c_size_t, "double": c.c_double, "int*": c.POINTER(c.c_int),
                      "size_t*": c.POINTER(c.c_size_t), "double*": c.POINTER(c.c_double),
                      "PathStep*": c.POINTER(library.PathStep)}
        self.names = [("c_int", c.c_int), ("c_char_p", c.c_char_p), ("c_void_p", c.c_void_p),
                      ("size_t", c.c_size_t), ("c_double", c.c_double),
                      ("int_p", c.POINTER(c.c_int)),
                      ("ctypes.POINTER(size_t)", c.POINTER(c.c_size_t)),
                      ("ctypes.POINTER(c_double)", c.POINTER(c.c_double)),
                      ("ctypes.POINTER(PathStep)", c.POINTER(library.PathStep))]

    def matches(self, c_type, python_type):
        if c_type in self.callbacks:
            result, parameters = self.callbacks[c_type]
            return (hasattr(python_type, "_argtypes_") and
                    self.matches(result, python_type._restype_) and
                    self.matches_all(parameters, python_type._argtypes_))
        return self.plain.get(c_type) is python_type

    def matches_all(self, c_types, python_types):
        return (len(c_types) == len(python_types) and
                all(self.matches(c, p) for c, p in zip(c_types, python_types)))

    def callback_name(self, c_type):
        """The package's name of a callback type: VelkX.h's without "VelkX",
        unless Velk.h has a type of that name."""
        short = c_type[len("VelkX"):] if c_type.startswith("VelkX") else c_type
        return c_type if short != c_type and short in self.callbacks else short

    def spell(self, c_type):
        for name, python_type in self.names:
            if self.plain.get(c_type) is python_type:
                return name
        if c_type not in self.callbacks:
            return "<no ctypes type for %s: teach tests/mirrors/check_headers.py>" % c_type
        name = self.callback_name(c_type)
        if self.matches(c_type, getattr(self.library, name, None)):
            return name
        result, parameters = self.callbacks[c_type]
        return "%s, defined as %s = ctypes.CFUNCTYPE(%s)" % (
            name, name, ", ".join(self.spell(t) for t in [result] + parameters))

    def prototype_line(self, name, result, parameters):
        arguments = ", ".join(self.spell(t) for t in parameters)
        if len(parameters) == 1:
            arguments += ","
        return '    "%s": (%s, (%s)),' % (name, self.spell(result), arguments)


def enumerator_constant(name):
    """VelkXExceptionStep -> VELKX_EXCEPTION_STEP, as the package names an
    enumerator it needs."""
    head = "VELKX_" if name.startswith("VelkX") else "VELK_"
    rest = name[len("VelkX"):] if name.startswith("VelkX") else name
    return head + re.sub(r"(?<!^)(?=[A-Z])", "_", rest).upper()


def check_python(root):
    functions, callbacks, defines, enumerators = read_headers(root)
    library = load_module(root, "python/velk/_library.py", "velk_library_checked")
    types = Ctypes(library, callbacks)
    where = "python/velk/_library.py"
    faults = []
    prototypes = library._PROTOTYPES
    for name, (result, parameters) in functions.items():
        if name not in prototypes:
            faults.append("%s: _PROTOTYPES lacks %s, which the headers declare; add\n%s"
                          % (where, name, types.prototype_line(name, result, parameters)))
            continue
        python_result, python_parameters = prototypes[name]
        if not (types.matches(result, python_result) and
                types.matches_all(parameters, python_parameters)):
            faults.append("%s: _PROTOTYPES[%r] differs from the header's declaration; write\n%s"
                          % (where, name, types.prototype_line(name, result, parameters)))
    for name in prototypes:
        if name not in functions:
            faults.append("%s: _PROTOTYPES declares %s, which no header declares" % (where, name))
    for name, value in defines.items():
        if name.startswith("VELKX_") and not hasattr(library, name):
            faults.append("%s: lacks VelkX.h's %s; add\n%s = %d" % (where, name, name, value))
    constants = dict(defines)
    constants.update({enumerator_constant(n): v for n, v in enumerators.items()})
    for name, value in constants.items():
        if hasattr(library, name) and getattr(library, name) != value:
            faults.append("%s: %s = %r, the header gives %d"
                          % (where, name, getattr(library, name), value))
    if len(functions) < 20 or len(callbacks) < 10:
        faults.append("only %d functions and %d callbacks read from the headers"
                      % (len(functions), len(callbacks)))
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


def cli_nltk_relations(root):
    """cli/Relations.cpp's kNltkNames: name -> (codes, instance kind)."""
    text = read(root, "cli/Relations.cpp")
    table = re.search(r"kNltkNames\[\] = \{(.*?)\};", text, re.S).group(1)
    kinds = {"Plain": 0, "Instance": 1, "Either": None}
    relations = {}
    for name, code, kind, also in re.findall(r'\{"(\w+)", (\w+), (\w+)(?:, (\w+))?\}', table):
        relations[name] = ({code, also} - {""}, kinds[kind])
    return relations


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
    cli_nltk = {name: ({code_of.get(c, c) for c in cs}, kind)
                for name, (cs, kind) in cli_nltk_relations(root).items()}
    for name in sorted(set(python_nltk) | set(cli_nltk)):
        if python_nltk.get(name) != cli_nltk.get(name):
            faults.append("NLTK's %r: python/velk/_synsets.py gives %r, cli/Relations.cpp %r "
                          "(codes, instance edges): make them equal"
                          % (name, python_nltk.get(name), cli_nltk.get(name)))
    if len(cli_nltk) < 20:
        faults.append("cli/Relations.cpp: only %d NLTK names read from kNltkNames" % len(cli_nltk))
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

"""Finding and loading the companion library, libvelkx, and declaring the
functions of Velk.h and VelkX.h that the reader calls.

The library is looked for, in this order:
 1. beside this module, where a wheel ships it (libvelkx.so.0, or
    VELKX.DLL on Windows);
 2. at the path the environment variable VELK_LIBRARY names;
 3. in the folder where cmake --install put the libraries, when the package
    was installed from that install's copy of its source
    (PREFIX/share/velk/python), which names it in velk/_installed.py;
 4. on the system's library path, by its file name and then through
    ctypes.util.find_library("velkx").

Each further release a build makes beside the main one (RELEASES) has its
own library, libvelkx-<id>.so.0 (VELKX-<ID>.DLL), looked for in the same
order with the variable VELK_LIBRARY_<ID> (VELK_LIBRARY_OEWN2025), and its
own reader module, whose reader reads that library (library_for_module).

Every function and callback of the library uses the C calling convention
(cdecl, also on 32-bit Windows), which is what ctypes.CDLL and
ctypes.CFUNCTYPE call.
"""
import ctypes
import os
import sys

_IDENTIFICATION = ("@(#)$Workfile: _library.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

# The one file name of the library per system: the SONAME on Linux, the
# DLL's name on Windows.
LIBRARY_NAME = "VELKX.DLL" if sys.platform == "win32" else "libvelkx.so.0"

# The reader modules: module name -> the short name of its release, whose
# library is libvelkx-<id> (None: the main release's libvelkx).
RELEASES = {"velk.wordnet": None, "velk.wordnet2025": "oewn2025", "velk.wordnet31": "wn31"}

# VelkX.h's result codes.
VELKX_OK = 0
VELKX_NOT_FOUND = 101
VELKX_NOT_IN_RELEASE = 102
VELKX_BAD_ARGUMENT = -101
VELKX_BUFFER_TOO_SMALL = -102
VELKX_NO_MEMORY = -103
VELKX_BAD_IMAGE = -104
VELKX_INFINITY = 1e300
VELKX_SIMULATED_ROOT = -1
VELKX_COUNT_KINDS = 8
VELKX_POS_NAME_SIZE = 10
# The languages' VelkXLanguageField and VelkXLanguageFigure counts.
VELKX_LANGUAGE_FIELDS = 10
VELKX_LANGUAGE_FIGURES = 9
# VelkXLookupStep bits.
VELKX_EXCEPTION_STEP = 1
VELKX_RULE_STEP = 2
VELKX_LAST_LINE_STEP = 8
VELKX_ALL_LOOKUP_STEPS = 7
VELKX_NLTK_LOOKUP_STEPS = 11
VELKX_TEXT_BUFFER_SIZE = 512
# getVelkXSynsetRecord's layout: VelkXRecordPart bits, the fixed fields
# (VelkXRecordField places) and the numbers of one edge.
VELKX_RECORD_WORDS = 1
VELKX_RECORD_EDGES = 2
VELKX_RECORD_DEFINITION = 4
VELKX_ALL_RECORD_PARTS = 7
VELKX_RECORD_POS = 0
VELKX_RECORD_SATELLITE = 1
VELKX_RECORD_OFFSET = 2
VELKX_RECORD_LEX_FILE = 3
VELKX_RECORD_SENSE_NUMBER = 4
VELKX_RECORD_WORD_COUNT = 5
VELKX_RECORD_EDGE_COUNT = 6
VELKX_RECORD_FIELDS = 7
VELKX_RECORD_EDGE_FIELDS = 5
VELK_WORD_BUFFER_SIZE = 72
VELK_RELATION_COUNT = 25
INT_MAX = 2**31 - 1
INT_MIN = -(2**31)


def library_file_name(release=None):
    """libvelkx.so.0, or libvelkx-<release>.so.0 (VELKX-<RELEASE>.DLL)."""
    if release is None:
        return LIBRARY_NAME
    if sys.platform == "win32":
        return "VELKX-%s.DLL" % release.upper()
    return "libvelkx-%s.so.0" % release


def _installed_folder():
    try:
        from velk._installed import LIBRARY_FOLDER
    except ImportError:
        return None
    return LIBRARY_FOLDER


def _candidate_paths(release=None):
    name = library_file_name(release)
    yield os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    configured = os.environ.get("VELK_LIBRARY" + ("_" + release.upper() if release else ""))
    if configured:
        yield configured
    installed = _installed_folder()
    if installed:
        yield os.path.join(installed, name)
    yield name
    # Imported here, as it is needed last: it brings in subprocess and more.
    import ctypes.util

    found = ctypes.util.find_library("velkx" + ("-" + release if release else ""))
    if found:
        yield found


def load_library(release=None):
    """The first library of the search order that loads; OSError naming
    every place tried when none does."""
    tried = []
    for path in _candidate_paths(release):
        # A bare file name goes to the system's loader; a path must exist.
        if os.path.dirname(path) and not os.path.exists(path):
            tried.append(path + " (no such file)")
            continue
        try:
            return ctypes.CDLL(path)
        except OSError as error:
            tried.append("%s (%s)" % (path, error))
    variable = "VELK_LIBRARY" + ("_" + release.upper() if release else "")
    raise OSError("velk: cannot load the companion library; tried %s. Set %s to its path "
                  "(%s in a build's companion/ folder)"
                  % ("; ".join(tried), variable, library_file_name(release)))


class PathStep(ctypes.Structure):
    _fields_ = [("synset", ctypes.c_int), ("edge", ctypes.c_int)]


c_int, c_char_p, c_void_p = ctypes.c_int, ctypes.c_char_p, ctypes.c_void_p
c_double = ctypes.c_double
int_p = ctypes.POINTER(c_int)
double_p = ctypes.POINTER(c_double)
size_t = ctypes.c_size_t

# Velk.h's callbacks.
LemmaSynsetCallback = ctypes.CFUNCTYPE(c_int, c_int)
LemmaGroupCallback = ctypes.CFUNCTYPE(c_int, c_int, c_char_p, c_int)
SynsetWordCallback = ctypes.CFUNCTYPE(c_int, c_int, c_char_p, c_int)
SynsetChildCallback = ctypes.CFUNCTYPE(c_int, c_int, c_int, c_int)
# VelkX.h's callbacks (tests/mirrors/check_headers.py checks every one
# against the header, and says what to add when the header gains one).
VelkXLemmaGroupCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int, c_char_p, c_int)
VelkXSynsetWordCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int, c_char_p, c_int, c_int)
ChildCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int, c_int, c_int)
LookupSenseCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int, c_char_p, c_int, c_int, c_int)
FormCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int, c_char_p)
SenseCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int, c_char_p, c_int, c_int)
EdgeCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int, c_int, c_int, c_int, c_int, c_int)
FrameCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int, c_int)
ExampleCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int, c_char_p)
PathCallback = ctypes.CFUNCTYPE(c_int, c_void_p, int_p, c_int)
SynsetCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int)
TextCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int, c_char_p)
PronunciationCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_int, c_char_p, c_char_p)
KindCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_char_p, c_int)
MorphosemanticCallback = ctypes.CFUNCTYPE(c_int, c_void_p, c_char_p, c_int, c_int, c_int, c_int)

# name: (result type, argument types), for every function of Velk.h and
# VelkX.h.
_PROTOTYPES = {
    "getVelkVersion": (c_int, (int_p, int_p)),
    "getVelkSynsetCount": (c_int, ()),
    "getVelkSenseFanout": (c_int, ()),
    "enumVelkLemmas": (c_int, (LemmaSynsetCallback, int_p, c_int, c_int, c_int, LemmaGroupCallback,
                               c_int, c_char_p, c_int, LemmaGroupCallback, c_int, c_int, c_int,
                               LemmaGroupCallback)),
    "enumVelkSynsetWords": (c_int, (SynsetWordCallback, c_int)),
    "getVelkSynsetGloss": (c_char_p, (c_int,)),
    "enumVelkSynsetChildren": (c_int, (SynsetChildCallback, c_int, int_p, int_p)),
    "calcVelkDistances": (c_int, (c_int, int_p, int_p)),
    "calcVelkDepth": (c_int, (c_int, int_p, int_p, int_p)),
    "calcVelkSearchInfos": (c_int, (c_int, int_p, int_p, ctypes.POINTER(PathStep), int_p, c_int,
                                    c_int, c_int)),
    "getVelkXResultText": (c_char_p, (c_int,)),
    "getVelkXRelease": (c_int, (c_char_p, size_t, ctypes.POINTER(size_t))),
    "getVelkXCount": (c_int, (c_int, int_p)),
    "getVelkXPosName": (c_int, (c_int, c_int, c_char_p, size_t, ctypes.POINTER(size_t))),
    "parseVelkXPosName": (c_int, (c_char_p, int_p)),
    "enumVelkXLemmas": (c_int, (SynsetCallback, c_void_p, int_p, c_int, c_int, c_int,
                                VelkXLemmaGroupCallback, c_int, c_char_p, c_int,
                                VelkXLemmaGroupCallback, c_int, c_int, c_int,
                                VelkXLemmaGroupCallback)),
    "enumVelkXSynsetWords": (c_int, (VelkXSynsetWordCallback, c_void_p, c_int)),
    "enumVelkXSynsetChildren": (c_int, (ChildCallback, c_void_p, c_int, int_p, int_p)),
    "enumVelkXBaseForms": (c_int, (FormCallback, c_void_p, c_char_p, c_int)),
    "enumVelkXLookupSenses": (c_int, (LookupSenseCallback, c_void_p, c_char_p, c_int, c_int)),
    "enumVelkXWordEdges": (c_int, (EdgeCallback, c_void_p, c_int, c_int)),
    "enumVelkXWordFrames": (c_int, (FrameCallback, c_void_p, c_int, c_int)),
    "getVelkXTaxonomyDepth": (c_int, (c_int, int_p)),
    "getVelkXSenseOfKey": (c_int, (c_char_p, int_p, int_p)),
    "enumVelkXExceptionBases": (c_int, (FormCallback, c_void_p, c_char_p, c_int)),
    "getVelkXShortestBaseForm": (c_int, (c_char_p, c_int, c_char_p, size_t,
                                         ctypes.POINTER(size_t))),
    "enumVelkXSenses": (c_int, (SenseCallback, c_void_p, c_char_p, c_int)),
    "getVelkXLookupSynsets": (c_int, (c_char_p, c_int, c_int, int_p, size_t,
                                      ctypes.POINTER(size_t))),
    "getVelkXLookupForms": (c_int, (c_char_p, c_int, c_int, c_char_p, size_t,
                                    ctypes.POINTER(size_t))),
    "getVelkXSynsetOffset": (c_int, (c_int, int_p)),
    "getVelkXSynsetAtOffset": (c_int, (c_int, c_int, int_p)),
    "getVelkXLexFileNumber": (c_int, (c_int, int_p)),
    "getVelkXLexFileName": (c_int, (c_int, c_char_p, size_t, ctypes.POINTER(size_t))),
    "getVelkXSatellite": (c_int, (c_int, int_p)),
    "getVelkXAdjectiveMarker": (c_int, (c_int, c_int, int_p)),
    "getVelkXSenseNumber": (c_int, (c_int, c_int, int_p)),
    "getVelkXSenseKey": (c_int, (c_int, c_int, c_char_p, size_t, ctypes.POINTER(size_t))),
    "getVelkXTagCount": (c_int, (c_int, c_int, int_p)),
    "enumVelkXSynsetEdges": (c_int, (EdgeCallback, c_void_p, c_int)),
    "enumVelkXSynsetFrames": (c_int, (FrameCallback, c_void_p, c_int)),
    "getVelkXFrameText": (c_int, (c_int, c_char_p, size_t, ctypes.POINTER(size_t))),
    "getVelkXDefinition": (c_int, (c_int, c_char_p, size_t, ctypes.POINTER(size_t))),
    "enumVelkXExamples": (c_int, (ExampleCallback, c_void_p, c_int)),
    "getVelkXGloss": (c_int, (c_int, c_char_p, size_t, ctypes.POINTER(size_t))),
    "getVelkXSynsetRecord": (c_int, (c_int, c_int, int_p, size_t, ctypes.POINTER(size_t), c_char_p,
                                     size_t, ctypes.POINTER(size_t))),
    "getVelkXSynsetId": (c_int, (c_int, c_char_p, size_t, ctypes.POINTER(size_t))),
    "getVelkXSynsetOfId": (c_int, (c_char_p, int_p)),
    "getVelkXIliId": (c_int, (c_int, c_char_p, size_t, ctypes.POINTER(size_t))),
    "enumVelkXWikidataIds": (c_int, (TextCallback, c_void_p, c_int)),
    "getVelkXSynsetSource": (c_int, (c_int, c_char_p, size_t, ctypes.POINTER(size_t))),
    "getVelkXExampleSource": (c_int, (c_int, c_int, c_char_p, size_t, ctypes.POINTER(size_t))),
    "enumVelkXPronunciations": (c_int, (PronunciationCallback, c_void_p, c_int, c_int)),
    "enumVelkXFrameSentences": (c_int, (TextCallback, c_void_p, c_int, c_int)),
    "enumVelkXDerivationKinds": (c_int, (KindCallback, c_void_p, c_int, c_int)),
    "enumVelkXMorphosemanticRelations": (c_int, (MorphosemanticCallback, c_void_p, c_int, c_int)),
    "getVelkXLanguageCount": (c_int, (int_p,)),
    "findVelkXLanguage": (c_int, (c_char_p, int_p)),
    "getVelkXLanguageText": (c_int, (c_int, c_int, c_char_p, size_t, ctypes.POINTER(size_t))),
    "getVelkXLanguageFigure": (c_int, (c_int, c_int, int_p)),
    "enumVelkXSynsetLanguageTexts": (c_int, (TextCallback, c_void_p, c_int, c_int, c_int)),
    "enumVelkXLanguageSynsets": (c_int, (SynsetCallback, c_void_p, c_char_p, c_int)),
    "calcVelkXMinDepth": (c_int, (c_int, int_p)),
    "calcVelkXMaxDepth": (c_int, (c_int, int_p)),
    "enumVelkXHypernymPaths": (c_int, (PathCallback, c_void_p, c_int)),
    "enumVelkXLowestCommonHypernyms": (c_int, (SynsetCallback, c_void_p, c_int, c_int, c_int,
                                               c_int)),
    "calcVelkXShortestPathDistance": (c_int, (c_int, c_int, c_int, int_p)),
    "calcVelkXPathSimilarity": (c_int, (c_int, c_int, c_int, ctypes.POINTER(c_double))),
    "calcVelkXWupSimilarity": (c_int, (c_int, c_int, c_int, ctypes.POINTER(c_double))),
    "calcVelkXLchSimilarity": (c_int, (c_int, c_int, c_int, ctypes.POINTER(c_double))),
    "getVelkXTagFrequencies": (c_int, (c_double, double_p, size_t)),
    "calcVelkXInformationContent": (c_int, (double_p, size_t, c_int, double_p)),
    "calcVelkXInformationContents": (c_int, (double_p, size_t, c_int, c_int, double_p, int_p)),
    "calcVelkXResSimilarity": (c_int, (double_p, size_t, c_int, c_int, double_p)),
    "calcVelkXJcnSimilarity": (c_int, (double_p, size_t, c_int, c_int, double_p)),
    "calcVelkXLinSimilarity": (c_int, (double_p, size_t, c_int, c_int, double_p)),
}


def declare_functions(library):
    for name, (result, arguments) in _PROTOTYPES.items():
        function = getattr(library, name)
        function.restype = result
        function.argtypes = arguments
    return library


lib = declare_functions(load_library())
_release_libraries = {None: lib}


def library_for_module(name):
    """The library of the reader module name (RELEASES): the main release's
    for velk.wordnet, that release's for the others, loaded once."""
    release = RELEASES[name]
    if release not in _release_libraries:
        _release_libraries[release] = declare_functions(load_library(release))
    return _release_libraries[release]


def find_releases():
    """The reader modules whose library this system has, in RELEASES' order."""
    found = []
    for name in RELEASES:
        try:
            library_for_module(name)
        except OSError:
            continue
        found.append(name)
    return found

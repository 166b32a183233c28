/* velk._core: the part of velk.wordnet that a program runs most, in C.
 *
 * A Synset's identity, words, definition and hypernyms (SynsetCore, in
 * _synset_core.c), synset_from_pos_and_offset and the one lookup call of
 * NLTK's morphology (Reader, here), as a reader's Python part has them
 * (velk._synsets.PythonSynsetCore and velk._reader.Reader, which serve a
 * Python this module was not built for). The module calls the companion
 * library through the addresses of the functions it needs, which each
 * velk._reader.Reader takes from the library it loaded with ctypes: it
 * links against no library, and each release's reader binds its own.
 *
 * It runs holding Python's lock, as the Python part does; where another
 * thread may run meanwhile (a call into Python code, the collector), what
 * it keeps is what either thread would keep: every answer of a synset is
 * the same whoever works it out, the first edge array kept is the one
 * every caller gets, and the one Synset of a number is the first that
 * dict.setdefault kept. */
#include "_core.h"

static const char CORE_KEPT sCoreId[] =
    "@(#)$Workfile: _core.c $\n"
    "@(#)$Revision: 0.72.0 $\n"
    "@(#)    $Date: $\n"
    "@(#)---------:";

/* The calls' types are the header's: a mismatch fails to compile. */
_Static_assert(_Generic(&getVelkXSynsetRecord, RecordCall : 1, default : 0),
               "RecordCall is getVelkXSynsetRecord's type");
_Static_assert(_Generic(&getVelkXSynsetAtOffset, OffsetCall : 1, default : 0),
               "OffsetCall is getVelkXSynsetAtOffset's type");
_Static_assert(_Generic(&getVelkXLookupForms, FormsCall : 1, default : 0),
               "FormsCall is getVelkXLookupForms's type");

/* ======================================================================
 * Reader's methods
 * ====================================================================== */

static PyObject* Reader_synset(Reader* self, PyObject* argument) {
    int number;
    if (readInt(argument, &number) < 0) return NULL;
    return findSynset(self, number);
}

/* The synset at an int offset in kept, pos's table of the synsets at their
 * offsets (a new reference): the one kept, else the library's, then kept
 * too. NULL with an error, or without one for the arguments the Python
 * function answers (an offset outside C's int, none of pos's lines there). */
static PyObject* findAtOffset(Reader* self, PyObject* kept, PyObject* pos, PyObject* offset) {
    PyObject* found = PyDict_GetItemWithError(kept, offset);
    if (found != NULL) {
        Py_INCREF(found);
        return found;
    }
    if (PyErr_Occurred()) return NULL;
    int overflow = 0;
    long value = PyLong_AsLongAndOverflow(offset, &overflow);
    if (overflow || value < INT_MIN || value > INT_MAX) return NULL;
    PyObject* code = PyDict_GetItemWithError(self->posCodes, pos);
    int posCode, number;
    if (code == NULL || readInt(code, &posCode) < 0) return NULL;
    if (self->findSynsetAt(posCode, (int)value, &number) != VELKX_OK) return NULL;
    PyObject* synset = findSynset(self, number);
    if (synset != NULL && PyDict_SetItem(kept, offset, synset) < 0) Py_CLEAR(synset);
    return synset;
}

/* The synset kept for (pos, offset), else the library's, else the answer
 * of velk.wordnet's Python function (its errors and warning) for any other
 * arguments. */
static PyObject* Reader_synset_from_pos_and_offset(Reader* self, PyObject* const* args,
                                                   size_t count, PyObject* keywords) {
    if (PyVectorcall_NARGS(count) == 2 && keywords == NULL && PyLong_CheckExact(args[1])) {
        PyObject* kept = PyDict_GetItemWithError(self->synsetsAtOffset, args[0]);
        if (kept != NULL) {
            /* Held: a pos of a str subclass may run Python code meanwhile. */
            Py_INCREF(kept);
            PyObject* found = findAtOffset(self, kept, args[0], args[1]);
            Py_DECREF(kept);
            if (found != NULL || PyErr_Occurred()) return found;
        } else if (PyErr_Occurred()) {
            /* An unhashable pos goes to the Python function, which refuses it. */
            if (!PyErr_ExceptionMatches(PyExc_TypeError)) return NULL;
            PyErr_Clear();
        }
    }
    return PyObject_Vectorcall(self->findFromPosAndOffset, args, count, keywords);
}

/* The base forms of a lookup fit this; more go to the Python part. */
enum { FORMS_TEXT = 4096 };

/* NLTK's morphology of an index word of ASCII letters that fits the word
 * buffer, in one library call: the first base form of PosCode code (or of
 * every part of speech in turn for -1), or with shortest the first of the
 * shortest, as NLTK spells it (underscores); False when there is none;
 * None for any other word or outcome, which the Python part answers. */
static PyObject* Reader_base_form(Reader* self, PyObject* const* args, Py_ssize_t count) {
    int code, shortest;
    if (count != 3 || readInt(args[1], &code) < 0 || readInt(args[2], &shortest) < 0) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_TypeError, "base_form takes 3 arguments");
        return NULL;
    }
    PyObject* word = args[0];
    if (self->lookUpForms == NULL || !PyUnicode_CheckExact(word) || !PyUnicode_IS_ASCII(word))
        Py_RETURN_NONE;
    Py_ssize_t size = PyUnicode_GET_LENGTH(word);
    const char* text = (const char*)PyUnicode_DATA(word);
    if (size < 1 || size >= VELK_WORD_BUFFER_SIZE) Py_RETURN_NONE;
    for (Py_ssize_t at = 0; at < size; ++at) {
        char c = text[at];
        if (c == ' ' || c == '\0' || (c >= 'A' && c <= 'Z')) Py_RETURN_NONE;
    }
    char forms[FORMS_TEXT];
    size_t needed = 0;
    int result =
        self->lookUpForms(text, code, VELKX_NLTK_LOOKUP_STEPS, forms, sizeof forms, &needed);
    if (result == VELKX_NOT_FOUND) Py_RETURN_FALSE;
    if (result != VELKX_OK || needed == 0) Py_RETURN_NONE;
    /* Each form: its PosCode's digit, its text, a NUL. */
    const char* best = NULL;
    size_t bestSize = 0;
    for (const char* at = forms; at < forms + needed;) {
        size_t formSize = strlen(at + 1);
        if (best == NULL || (shortest && formSize < bestSize)) {
            best = at + 1;
            bestSize = formSize;
        }
        if (!shortest) break;
        at += formSize + 2;
    }
    return decodeNltkSpelling(best, bestSize);
}

static PyMethodDef Reader_methods[] = {
    {"base_form", (PyCFunction)(void (*)(void))Reader_base_form, METH_FASTCALL,
     "base_form($self, word, code, shortest, /)\n--\n\n"
     "NLTK's morphology of an index word in one library call: its first (or first shortest) "
     "base form, False for none, None for a word the Python part answers."},
    {"synset", (PyCFunction)Reader_synset, METH_O,
     "synset($self, number, /)\n--\n\nThe one Synset of a synset number."},
    {"synset_from_pos_and_offset", (PyCFunction)(void (*)(void))Reader_synset_from_pos_and_offset,
     METH_FASTCALL | METH_KEYWORDS,
     "synset_from_pos_and_offset($self, pos, offset)\n--\n\n"
     "The synset whose line starts at offset in the data file of pos; None, with a "
     "warning, when no line starts there."},
    {NULL, NULL, 0, NULL}};

/* ======================================================================
 * Reader's life
 * ====================================================================== */

static void* readAddress(PyObject* address) {
    void* pointer = PyLong_AsVoidPtr(address);
    if (pointer == NULL && !PyErr_Occurred())
        PyErr_SetString(PyExc_ValueError, "velk: a null function address");
    return pointer;
}

static int requireCallable(PyObject* value, const char* what) {
    if (PyCallable_Check(value)) return 0;
    PyErr_Format(PyExc_TypeError, "velk: %s must be callable", what);
    return -1;
}

/* pos_letters and satellite_letter: texts of one ASCII character each, which
 * a name ends with. */
static int requireLetters(PyObject* letters, PyObject* satellite) {
    Py_ssize_t count = PyTuple_GET_SIZE(letters);
    for (Py_ssize_t k = 0; k <= count; ++k) {
        PyObject* letter = k < count ? PyTuple_GET_ITEM(letters, k) : satellite;
        if (!PyUnicode_Check(letter) || PyUnicode_GET_LENGTH(letter) != 1 ||
            PyUnicode_READ_CHAR(letter, 0) >= 0x80) {
            PyErr_SetString(PyExc_TypeError,
                            "velk: the part-of-speech letters must be texts of "
                            "one ASCII character");
            return -1;
        }
    }
    return 0;
}

static PyObject* Reader_new(PyTypeObject* type, PyObject* args, PyObject* keywords) {
    static char* names[] = {"read_record",   "find_synset_at",    "synset_type",
                            "synsets",       "synsets_at_offset", "pos_codes",
                            "pos_letters",   "satellite_letter",  "find_from_pos_and_offset",
                            "check",         "in_language",       "make_edge_array",
                            "hypernym_code", "look_up_forms",     NULL};
    PyObject *readRecordAddress, *findAddress, *synsetType, *synsets, *atOffset, *posCodes,
        *posLetters, *satellite, *fallback, *check, *inLanguage, *makeEdgeArray;
    PyObject* formsAddress = NULL;
    int hypernymCode;
    if (!PyArg_ParseTupleAndKeywords(args, keywords, "OOOO!O!O!O!UOOOOi|O:Reader", names,
                                     &readRecordAddress, &findAddress, &synsetType, &PyDict_Type,
                                     &synsets, &PyDict_Type, &atOffset, &PyDict_Type, &posCodes,
                                     &PyTuple_Type, &posLetters, &satellite, &fallback, &check,
                                     &inLanguage, &makeEdgeArray, &hypernymCode, &formsAddress))
        return NULL;
    if (!PyType_Check(synsetType) ||
        !PyType_IsSubtype((PyTypeObject*)synsetType, &SynsetCoreType)) {
        PyErr_SetString(PyExc_TypeError, "velk: synset_type must be a subclass of SynsetCore");
        return NULL;
    }
    if (requireLetters(posLetters, satellite) < 0) return NULL;
    if (requireCallable(fallback, "find_from_pos_and_offset") < 0 ||
        requireCallable(check, "check") < 0 || requireCallable(inLanguage, "in_language") < 0 ||
        requireCallable(makeEdgeArray, "make_edge_array") < 0)
        return NULL;
    void* readAt = readAddress(readRecordAddress);
    void* findAt = readAt ? readAddress(findAddress) : NULL;
    if (findAt == NULL) return NULL;
    void* formsAt = formsAddress != NULL ? readAddress(formsAddress) : NULL;
    if (formsAddress != NULL && formsAt == NULL) return NULL;
    Reader* self = (Reader*)type->tp_alloc(type, 0);
    if (self == NULL) return NULL;
    /* A function's address, as ctypes gives it, back into its type. */
    memcpy(&self->readRecord, &readAt, sizeof readAt);
    memcpy(&self->findSynsetAt, &findAt, sizeof findAt);
    memcpy(&self->lookUpForms, &formsAt, sizeof formsAt);
    PyObject** slots[] = {(PyObject**)&self->synsetType,
                          &self->synsets,
                          &self->synsetsAtOffset,
                          &self->posCodes,
                          &self->posLetters,
                          &self->satelliteLetter,
                          &self->findFromPosAndOffset,
                          &self->check,
                          &self->inLanguage,
                          &self->makeEdgeArray};
    PyObject* values[] = {synsetType, synsets,  atOffset, posCodes,   posLetters,
                          satellite,  fallback, check,    inLanguage, makeEdgeArray};
    for (size_t k = 0; k < sizeof slots / sizeof slots[0]; ++k) {
        Py_INCREF(values[k]);
        *slots[k] = values[k];
    }
    self->hypernymCode = hypernymCode;
    return (PyObject*)self;
}

static int Reader_traverse(Reader* self, visitproc visit, void* arg) {
    Py_VISIT(self->synsetType);
    Py_VISIT(self->synsets);
    Py_VISIT(self->synsetsAtOffset);
    Py_VISIT(self->posCodes);
    Py_VISIT(self->posLetters);
    Py_VISIT(self->satelliteLetter);
    Py_VISIT(self->findFromPosAndOffset);
    Py_VISIT(self->check);
    Py_VISIT(self->inLanguage);
    Py_VISIT(self->makeEdgeArray);
    return 0;
}

static int Reader_clear(Reader* self) {
    Py_CLEAR(self->synsetType);
    Py_CLEAR(self->synsets);
    Py_CLEAR(self->synsetsAtOffset);
    Py_CLEAR(self->posCodes);
    Py_CLEAR(self->posLetters);
    Py_CLEAR(self->satelliteLetter);
    Py_CLEAR(self->findFromPosAndOffset);
    Py_CLEAR(self->check);
    Py_CLEAR(self->inLanguage);
    Py_CLEAR(self->makeEdgeArray);
    return 0;
}

static void Reader_dealloc(Reader* self) {
    PyObject_GC_UnTrack(self);
    Reader_clear(self);
    Py_TYPE(self)->tp_free((PyObject*)self);
}

PyTypeObject ReaderType = {
    PyVarObject_HEAD_INIT(NULL, 0).tp_name = "velk._core.Reader",
    .tp_basicsize = sizeof(Reader),
    .tp_dealloc = (destructor)Reader_dealloc,
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC,
    .tp_doc = "One release's library and the tables its reader module keeps.",
    .tp_traverse = (traverseproc)Reader_traverse,
    .tp_clear = (inquiry)Reader_clear,
    .tp_methods = Reader_methods,
    .tp_new = Reader_new,
};

/* ======================================================================
 * The module
 * ====================================================================== */

static struct PyModuleDef coreModule = {
    PyModuleDef_HEAD_INIT,
    .m_name = "velk._core",
    .m_doc = "The part of velk.wordnet a program runs most, in C.",
    .m_size = -1,
};

PyMODINIT_FUNC PyInit__core(void) {
    if (PyType_Ready(&SynsetCoreType) < 0 || PyType_Ready(&ReaderType) < 0) return NULL;
    PyObject* module = PyModule_Create(&coreModule);
    if (module == NULL) return NULL;
    /* The records of fixed buffers' size, for the tests of bigger ones. */
    if (PyModule_AddIntConstant(module, "RECORD_NUMBERS", RECORD_NUMBERS) < 0 ||
        PyModule_AddIntConstant(module, "RECORD_TEXT", RECORD_TEXT) < 0) {
        Py_DECREF(module);
        return NULL;
    }
    Py_INCREF(&SynsetCoreType);
    if (PyModule_AddObject(module, "SynsetCore", (PyObject*)&SynsetCoreType) < 0) {
        Py_DECREF(&SynsetCoreType);
        Py_DECREF(module);
        return NULL;
    }
    Py_INCREF(&ReaderType);
    if (PyModule_AddObject(module, "Reader", (PyObject*)&ReaderType) < 0) {
        Py_DECREF(&ReaderType);
        Py_DECREF(module);
        return NULL;
    }
    return module;
}

"""NLTK's morphology over the library: morphy, its lemmatizer and the base
forms synsets() looks up, each in one call of the library's lookup for
nearly every word (getVelkXLookupForms, getVelkXLookupSynsets), and the
same rules applied here for the rest (MorphologyReader, a part of every
reader)."""
import ctypes

from velk._common import (POS_CODES, encode, decode, fits_buffer, is_index_text,
                          is_plain_question, refuse_pos, require_text)
from velk._library import (VELK_WORD_BUFFER_SIZE, VELKX_BUFFER_TOO_SMALL, VELKX_EXCEPTION_STEP,
                           VELKX_LAST_LINE_STEP, VELKX_NLTK_LOOKUP_STEPS, VELKX_NO_MEMORY,
                           VELKX_NOT_FOUND, VELKX_OK, VELKX_RULE_STEP)

_IDENTIFICATION = ("@(#)$Workfile: _morphology.py $\n"
                   "@(#)$Revision: 0.72.0 $\n"
                   "@(#)    $Date: $\n"
                   "@(#)---------:")

# The detachment rules of NLTK's reader, per PosCode, in the order it tries
# them (WordNet's, with -ves to -f for nouns).
_RULES = {
    0: [("s", ""), ("ses", "s"), ("ves", "f"), ("xes", "x"), ("zes", "z"), ("ches", "ch"),
        ("shes", "sh"), ("men", "man"), ("ies", "y")],
    1: [("s", ""), ("ies", "y"), ("es", "e"), ("es", ""), ("ed", "e"), ("ed", ""), ("ing", "e"),
        ("ing", "")],
    2: [("er", ""), ("est", ""), ("er", "e"), ("est", "e")],
    3: [],
}
_POS_DIGITS = {str(code): code for code in range(4)}
# The answers kept at most; emptied when it holds this many.
ANSWERS_KEPT = 1 << 16


def _detach(forms, code):
    made = []
    for form in forms:
        for ending, replacement in _RULES[code]:
            if form.endswith(ending):
                made.append(form[: len(form) - len(ending)] + replacement)
    return list(dict.fromkeys(made))


def is_index_form(form):
    """An index text that fits the library's word buffer."""
    return fits_buffer(form, VELK_WORD_BUFFER_SIZE) and is_index_text(form)


class MorphologyReader:
    """The lookups of NLTK's morphology. The reader keeps, per question,
    the answers a program repeats with the words of its text (_answers):
    the database never changes, so an answer never goes stale."""

    def _keep_answer(self, key, answer):
        answers = self._answers
        if len(answers) >= ANSWERS_KEPT:
            answers.clear()
        answers[key] = answer
        return answer

    def _lookup_synsets(self, form, code, steps):
        """The synset numbers of the library's lookup of an index form (of
        fewer bytes than its word buffer) in a PosCode, or in all four in
        turn for -1, with the VelkXLookupStep bits steps; None when a round
        of rules outgrew the library's memory."""
        buffers = self._buffers()
        text = encode(form)
        synsets = buffers.synsets
        look_up = self._look_up
        result = look_up(text, code, steps, synsets, len(synsets), buffers.needed_ref)
        if result < 0:
            if result == VELKX_BUFFER_TOO_SMALL:
                synsets = buffers.synsets = (ctypes.c_int * buffers.needed.value)()
                result = look_up(text, code, steps, synsets, len(synsets), buffers.needed_ref)
            if result == VELKX_NO_MEMORY:
                return None
            self._check(result)
        return synsets[: buffers.needed.value]

    def _lookup_forms(self, form, code, steps):
        """The base forms of the library's lookup of an index form that fits
        its word buffer, in a PosCode or in all four in turn for -1, with the
        VelkXLookupStep bits steps: [(PosCode, base form)] in NLTK's order;
        None when a round of rules outgrew the library's memory."""
        buffers = self._buffers()
        text = encode(form)
        look_up = self._look_up_forms
        result = look_up(text, code, steps, buffers.forms, buffers.forms_size, buffers.needed_ref)
        if result != VELKX_OK:
            if result == VELKX_NOT_FOUND:
                return []
            if result == VELKX_NO_MEMORY:
                return None
            if result == VELKX_BUFFER_TOO_SMALL:
                buffers.make_forms_buffer(buffers.needed.value)
                result = look_up(text, code, steps, buffers.forms, buffers.forms_size,
                                 buffers.needed_ref)
            self._check(result)
        spelled = decode(buffers.forms.raw[:buffers.needed.value - 1])
        return [(_POS_DIGITS[found[0]], found[1:].replace(" ", "_"))
                for found in spelled.split("\0")]

    def _senses_of(self, form, code):
        """The synsets of the lemma entry (form, PosCode) in sense order, a
        tuple; form is an index form with underscores. Only forms that are
        lemmas are kept, each naming one entry of the index."""
        key = (form, code)
        senses = self._entry_senses.get(key)
        if senses is None:
            senses = tuple(self._lookup_synsets(form, code, 0))
            if senses:
                senses = self._entry_senses.setdefault(key, senses)
        return senses

    def _exception_bases(self, form, code):
        """The exception list's bases of form as NLTK's reader keeps the
        lists (the last line of a form listed on more than one), with form
        itself when it is a lemma; None when it is not listed."""
        result, _ = self._collect(self.lib.enumVelkXExceptionBases, self._take_form, None,
                                  encode(form.replace("_", " ")), code)
        if self._check(result) == VELKX_NOT_FOUND:
            return None
        found = self._lookup_forms(form, code, VELKX_EXCEPTION_STEP | VELKX_LAST_LINE_STEP)
        return [base for _, base in found]

    def _base_forms(self, form, code, check_exceptions=True):
        """NLTK's morphology of form in a PosCode: [(base form, its
        synsets)]. A listed form gives itself and its exception bases; any
        other (or any form at all when check_exceptions is false), itself
        and the forms one round of rules makes, then round after round of
        rules until one round gives a lemma."""
        return [(base, list(self._senses_of(base, code)))
                for _, base in self._morphology(form, code, check_exceptions)]

    def _morphology(self, form, code, check_exceptions=True):
        """NLTK's morphology of form in a PosCode, or in all four in turn
        for -1: [(PosCode, base form)]."""
        return self._look_up_or_apply_rules(self._lookup_forms, form, code, check_exceptions,
                                            lambda c, base, senses: [(c, base)])

    def _synset_numbers(self, form, code, check_exceptions=True):
        """The synset numbers of NLTK's synsets() of a lower-cased form in a
        PosCode, or in all four in turn for -1."""
        return self._look_up_or_apply_rules(self._lookup_synsets, form, code, check_exceptions,
                                            lambda c, base, senses: senses)

    def _look_up_or_apply_rules(self, look_up, form, code, check_exceptions, from_rules):
        """A question of NLTK's morphology: the library's lookup, look_up,
        in one call for a form that fits its word buffer, else the rules
        applied here (a form longer than any lemma, which rules may shorten
        to one, or one whose rounds outgrow the library's memory),
        from_rules making the answer's items of each part of speech's base
        form and its synsets. Unlike WordNet's own morphology, NLTK's never
        takes a collocation apart word by word: the lookup leaves that step
        out."""
        if not is_index_text(form):
            return []
        if fits_buffer(form, VELK_WORD_BUFFER_SIZE):
            found = look_up(form, code, VELKX_NLTK_LOOKUP_STEPS if check_exceptions
                            else VELKX_RULE_STEP)
            if found is not None:
                return found
        return [item for c in (range(4) if code == -1 else (code,))
                for base, senses in self._base_forms_by_rules(form, c, check_exceptions)
                for item in from_rules(c, base, senses)]

    def _base_forms_by_rules(self, form, code, check_exceptions=True):
        """_base_forms with the rules applied here and the library asked
        only for the exception list and the lemmas."""

        def keep_lemmas(candidates):
            found = []
            for candidate in dict.fromkeys(candidates):
                if is_index_form(candidate):
                    senses = self._senses_of(candidate, code)
                    if senses:
                        found.append((candidate, list(senses)))
            return found

        listed = None
        if check_exceptions and is_index_form(form):
            listed = self._exception_bases(form, code)
        if listed is not None:
            return keep_lemmas([form] + listed)
        made = _detach([form], code)
        found = keep_lemmas([form] + made)
        while not found and made:
            made = _detach(made, code)
            found = keep_lemmas(made)
        return found

    def morphy(self, form, pos=None, check_exceptions=True):
        """The first base form of form that is a lemma (NLTK's morphy): in
        pos, or in noun, verb, adjective and adverb in turn; None when none
        is."""
        if is_plain_question(form, pos):
            key = ("morphy", form, pos, bool(check_exceptions))
            answers = self._answers
            found = answers.get(key, answers)
            if found is not answers:
                return found
            return self._keep_answer(key, self._find_morphy(form, pos, check_exceptions))
        return self._find_morphy(form, pos, check_exceptions)

    def _find_morphy(self, form, pos, check_exceptions):
        require_text(form, "form")
        if pos is None:
            # NLTK's morphy consults the exception lists of all four parts
            # of speech whatever check_exceptions says; -1 is the library's
            # order of the four, POS_LIST's.
            code, check_exceptions = -1, True
        elif require_text(pos, "pos") in POS_CODES:
            code = POS_CODES[pos]
        else:
            refuse_pos(pos)
        if check_exceptions and self._base_form is not None:
            found = self._base_form(form, code, 0)
            if found is not None:
                return found or None
        found = self._morphology(form, code, check_exceptions)
        return found[0][1] if found else None

    def _morphy(self, form, pos, check_exceptions=True):
        """Every base form of form in pos that is a lemma, in NLTK's order:
        the list of NLTK's reader's _morphy, which NLTK's WordNetLemmatizer
        asks for (velk.nltk.use() hands it this reader)."""
        require_text(form, "form")
        if require_text(pos, "pos") not in POS_CODES:
            refuse_pos(pos)
        return [base for _, base in self._morphology(form, POS_CODES[pos], check_exceptions)]

    def _lemmatize(self, word, pos):
        """NLTK's WordNetLemmatizer: the first shortest base form of NLTK's
        morphology of word in pos, else word; kept per (word, pos). Called
        for every word of a text, so its steps are few."""
        key = ("lemmatize", word, pos)
        lemma = self._answers.get(key)
        if lemma is not None:
            return lemma
        code = POS_CODES.get(pos) if type(pos) is str else None
        if code is None:
            require_text(pos, "pos")
            refuse_pos(pos)
        if type(word) is not str:
            require_text(word, "word")
        fast = self._base_form
        found = fast(word, code, 1) if fast is not None else None
        if found is None:
            bases = self._morphology(word, code)
            found = min((base for _, base in bases), key=len) if bases else word
        elif found is False:
            found = word
        return self._keep_answer(key, found)

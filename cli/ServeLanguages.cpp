// velk serve's other languages, those of the Open Multilingual Wordnet that
// the companion finds (libvelkl): the search box's language selector, a
// synset's lemmas, definitions and examples in each language, a lemma's
// synsets in one (/word/chien?lang=fra), and each language's notices
// (/licence/fra). Without libvelkl there are no languages: no selector, no
// section, and a page asked for a language says the build has none.
// Every text of a language is the file's, any script: HTML-escaped, and
// dir="auto" where it is shown, so that Arabic and Hebrew read right to
// left. Each shows its language's licence beside it, as CC BY and CC BY-SA
// ask.
#include <string>
#include <vector>

#include "Serve.h"

VELK_IDENTIFY(sServeLanguagesId, "ServeLanguages.cpp");

namespace velkcli {

namespace {

struct Language {
    std::string code;     // NLTK's: "fra", "ita_iwn"
    std::string name;     // its file's header: "WOLF (Wordnet Libre du Français)"
    std::string licence;  // its file's header: "CeCILL-C"
};

// The languages compiled in, read once: none without libvelkl.
const std::vector<Language>& listLanguages() {
    static const std::vector<Language> languages = [] {
        std::vector<Language> found;
        int count = 0;
        if (getVelkXLanguageCount(&count) != VELKX_OK) return found;
        for (int language = 0; language < count; ++language) {
            found.push_back({readLanguageText(language, VelkXLanguageCode),
                             readLanguageText(language, VelkXLanguageName),
                             readLanguageText(language, VelkXLanguageLicence)});
        }
        return found;
    }();
    return languages;
}

// A notice as UTF-8: a file that is not (fra's LICENSE says it is
// ISO-8859-1) read as Latin-1, each byte its code point.
std::string readNotice(int language, int field) {
    std::string text = readLanguageText(language, field);
    if (isUtf8(text, true)) return text;
    std::string converted;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            converted += c;
        } else {
            converted += static_cast<char>(0xc0 | byte >> 6);
            converted += static_cast<char>(0x80 | (byte & 0x3f));
        }
    }
    return converted;
}

std::string showCode(const Language& language) {
    return "<span class=\"code\">" + escapeHtml(language.code) + "</span>";
}

std::string showName(const Language& language) {
    return "<span class=\"language-name\" dir=\"auto\">" + escapeHtml(language.name) + "</span>";
}

// The licence's name, a link to the language's notices.
std::string linkLicence(const Language& language) {
    return "<a class=\"licence\" href=\"/licence/" + encodeUrlText(language.code) +
           "\" dir=\"auto\">" +
           escapeHtml(language.licence.empty() ? "licence" : language.licence) + "</a>";
}

std::string linkLemma(std::string_view lemma, const Language& language) {
    return "<a dir=\"auto\" href=\"/word/" + encodeUrlText(lemma) +
           "?lang=" + encodeUrlText(language.code) + "\">" + escapeHtml(lemma) + "</a>";
}

std::string linkLemmas(const std::vector<std::string>& lemmas, const Language& language) {
    std::string html;
    for (const std::string& lemma : lemmas)
        html += (html.empty() ? "" : ", ") + linkLemma(lemma, language);
    return html;
}

std::string showDefinitions(const std::vector<std::string>& definitions, std::string_view tag) {
    std::string html;
    for (const std::string& definition : definitions) {
        // Appends, which GCC 12's -Wrestrict does not misread.
        html.append("<").append(tag).append(" class=\"definition\" dir=\"auto\">");
        html.append(escapeHtml(definition)).append("</").append(tag).append(">");
    }
    return html;
}

// The examples folded away: some languages give a synset a dozen.
std::string showExamples(const std::vector<std::string>& examples) {
    if (examples.empty()) return "";
    std::string html = "<dd><details class=\"examples\"><summary>" +
                       std::to_string(examples.size()) +
                       (examples.size() == 1 ? " example" : " examples") + "</summary><ul>";
    for (const std::string& example : examples) {
        html += "<li class=\"example\" dir=\"auto\">\xe2\x80\x9c" + escapeHtml(example) +
                "\xe2\x80\x9d</li>";
    }
    return html + "</ul></details></dd>";
}

// A page about one language, or a lemma in it: where the request names
// none the build holds, 400 with the codes it does hold.
HttpAnswer answerUnknownLanguage(std::string_view code, std::string_view query) {
    std::string codes;
    for (const Language& language : listLanguages())
        codes += (codes.empty() ? "" : ", ") + escapeHtml(language.code);
    HttpAnswer answer =
        answerPage("Unknown language", query,
                   "<h1>Unknown language</h1><p class=\"none\">No language \xe2\x80\x9c" +
                       escapeHtml(code) + "\xe2\x80\x9d in this build" +
                       (codes.empty() ? std::string(": it holds English alone.")
                                      : "; its languages are eng (English), " + codes + ".") +
                       "</p>");
    answer.status = 400;
    return answer;
}

}  // namespace

bool findLanguage(std::string_view code, int& language) {
    const std::vector<Language>& languages = listLanguages();
    for (size_t k = 0; k < languages.size(); ++k) {
        if (languages[k].code == code) {
            language = static_cast<int>(k);
            return true;
        }
    }
    return false;
}

std::string showLanguageSelector(int language) {
    const std::vector<Language>& languages = listLanguages();
    if (languages.empty()) return "";
    std::string html =
        "<select id=\"lang\" name=\"lang\" aria-label=\"Language\"><option value=\"eng\">eng "
        "\xc2\xb7 English</option>";
    for (size_t k = 0; k < languages.size(); ++k) {
        html += "<option value=\"" + escapeHtml(languages[k].code) + "\"" +
                (static_cast<int>(k) == language ? " selected" : "") + ">" +
                escapeHtml(languages[k].code) + " \xc2\xb7 " + escapeHtml(languages[k].name) +
                "</option>";
    }
    return html + "</select>";
}

std::string showSynsetLanguages(int synset) {
    const std::vector<Language>& languages = listLanguages();
    std::string html;
    int shown = 0;
    for (size_t k = 0; k < languages.size(); ++k) {
        int language = static_cast<int>(k);
        LanguageTexts texts = readLanguageTexts(synset, language);
        if (texts.empty()) continue;
        ++shown;
        html += "<dt>" + showCode(languages[k]) + " " + showName(languages[k]) + " <small>" +
                linkLicence(languages[k]) + "</small></dt>" +
                (texts.lemmas.empty()
                     ? ""
                     : "<dd class=\"lemmas\">" + linkLemmas(texts.lemmas, languages[k]) + "</dd>") +
                showDefinitions(texts.definitions, "dd") + showExamples(texts.examples);
    }
    if (shown == 0) return "";
    return "<section id=\"languages\"><details open><summary><h2>In other languages <small>(" +
           std::to_string(shown) + ")</small></h2></summary><dl class=\"languages\">" + html +
           "</dl></details></section>";
}

std::string showLanguageList() {
    std::string html;
    for (const Language& language : listLanguages())
        html += "<li>" + showCode(language) + " " + showName(language) + " \xc2\xb7 " +
                linkLicence(language) + "</li>";
    if (html.empty()) return "";
    return "<section id=\"language-list\"><h2>Other languages</h2><p>Lemmas, definitions and "
           "examples of the Open Multilingual Wordnet on these synsets: pick a language beside "
           "the search box. Each language's texts are under its own licence.</p>"
           "<ul class=\"language-list\">" +
           html + "</ul></section>";
}

HttpAnswer showLanguageWordPage(const std::string& word, std::string_view code) {
    int language = 0;
    if (!findLanguage(code, language)) return answerUnknownLanguage(code, word);
    const Language& shown = listLanguages()[static_cast<size_t>(language)];
    std::vector<int> synsets = findLanguageSynsets(word, language, kAnyPartOfSpeech);
    std::string head = "<h1 dir=\"auto\">" + escapeHtml(word) + "</h1><p class=\"facts\">" +
                       showCode(shown) + " \xc2\xb7 " + showName(shown) + " \xc2\xb7 " +
                       linkLicence(shown) + "</p>";
    if (synsets.empty()) {
        HttpAnswer answer = answerPage(word, word,
                                       head + "<p class=\"none\">No " + escapeHtml(shown.code) +
                                           " lemma \xe2\x80\x9c<span dir=\"auto\">" +
                                           escapeHtml(word) + "</span>\xe2\x80\x9d.</p>",
                                       language);
        answer.status = 404;
        return answer;
    }
    // The synsets in the file's order, as NLTK's synsets(lemma, lang=).
    std::string html;
    for (int synset : synsets) {
        html +=
            "<li class=\"sense\"><p class=\"words\">" + linkSynsetWords(synset) +
            " <span class=\"name\">" + escapeHtml(nameSynset(synset)) + "</span> <small>" +
            namePartOfSpeech(findPartOfSpeech(synset)) + "</small></p><p class=\"lemmas\">" +
            showCode(shown) + " " +
            linkLemmas(listLanguageTexts(synset, language, VelkXLanguageLemmas), shown) + "</p>" +
            showDefinitions(listLanguageTexts(synset, language, VelkXLanguageDefinitions), "p") +
            "<p class=\"definition\">" + escapeHtml(readSynsetText(getVelkXDefinition, synset)) +
            "</p><p class=\"ids\">offset " + linkOffset(synset) + "</p></li>";
    }
    return answerPage(word + " (" + shown.code + ")", word,
                      head + "<section id=\"synsets\"><h2>" + std::to_string(synsets.size()) +
                          (synsets.size() == 1 ? " synset" : " synsets") +
                          "</h2><ol class=\"senses\">" + html + "</ol></section>",
                      language);
}

HttpAnswer showLanguageLicencePage(std::string_view code) {
    int language = 0;
    if (!findLanguage(code, language)) return answerUnknownLanguage(code, "");
    const Language& shown = listLanguages()[static_cast<size_t>(language)];
    std::string url = readLanguageText(language, VelkXLanguageUrl);
    // Only a web address becomes a link: a header could hold a script's.
    bool web = url.starts_with("http://") || url.starts_with("https://");
    std::string citation = readNotice(language, VelkXLanguageCitation);
    return answerPage(
        shown.code + ": licence", "",
        "<h1>" + showCode(shown) + ": " + showName(shown) + "</h1><p class=\"facts\">licence " +
            escapeHtml(shown.licence) + " \xc2\xb7 file " +
            escapeHtml(readLanguageText(language, VelkXLanguageFile)) +
            (url.empty() ? ""
             : web ? " \xc2\xb7 <a href=\"" + escapeHtml(url) + "\">" + escapeHtml(url) + "</a>"
                   : " \xc2\xb7 " + escapeHtml(url)) +
            "</p><h2>Licence</h2><pre class=\"licence\" dir=\"auto\">" +
            escapeHtml(readNotice(language, VelkXLanguageLicenceText)) + "</pre>" +
            (citation.empty()
                 ? ""
                 : "<h2>Citation</h2><pre class=\"citation\">" + escapeHtml(citation) + "</pre>"),
        language);
}

}  // namespace velkcli

#pragma once
// The start menu program's texts in its six languages. Texts are UTF-8 here; the Polish ones
// keep the question marks they were written with.

#include <string>
#include <string_view>

enum class KCLang { German, English, French, Dutch, Polish, Croatian };

// The language of a "Language" setting: 0 German, 2 French, 3 Dutch, 4 Polish, 6 Croatian,
// any other code English.
KCLang KCLangFromCode(int code);

// The nine texts of the start page.
struct KCPageTexts {
    const char* open_project;   // 1000
    const char* standard;       // 1013
    const char* spiral;         // 1002
    const char* measurement;    // 1003
    const char* manual;         // 1004
    const char* railing_guide;  // 1005
    const char* version_label;  // 1007
    const char* check_box;      // 1001
    const char* exit;           // 2
};
const KCPageTexts& KCPageTextsOf(KCLang lang);

// The start messages of errors 10, 20 and 30 (Croatian shows the English ones); empty for any
// other number.
std::string KCStartMessage(KCLang lang, int error);

// Title and filter (pipe-separated pairs of name and pattern) of the project file dialog;
// Croatian uses the English pair.
struct KCFileDialogTexts {
    const char* title;
    const char* filter;
};
const KCFileDialogTexts& KCFileDialogTextsOf(KCLang lang);
inline constexpr const char* KC_PROJECT_EXTENSION = "kc6";

// The update dialog's texts.
struct KCUpdateTexts {
    const char* caption;
    const char* download;     // button 3
    const char* install;      // button 1
    const char* later;        // button 2
    const char* description;  // 1009 when it opens
    const char* saved;        // 1009 after a download
};
const KCUpdateTexts& KCUpdateTextsOf(KCLang lang);
// The two labels of dialog 137 that stay German in every language.
inline constexpr const char* KC_UPDATE_INSTALLED_LABEL = "installierte Version:";
inline constexpr const char* KC_UPDATE_OFFERED_LABEL = "zu Verfügung steht Version:";

// The result of the update check on the start page.
std::string KCNewerVersionText(KCLang lang, std::string_view version);
std::string KCUpToDateText(KCLang lang);
std::string KCCheckErrorText(KCLang lang);

// Text from the update server: UTF-8 when it is valid UTF-8, else read in the code page of the
// language (1250 for Polish and Croatian, 1252 for the others). Cut to `max_chars` characters.
std::string KCServerText(std::string_view bytes, KCLang lang, std::size_t max_chars);

/*
 * Holds the launcher's translated texts in fixed six-row tables, one row per KCLang, and hands out
 * rows or strings built from them. Index turns the enum into the row number, so each table's row
 * order must follow the enumerator order. KCServerText is the one part that works on outside data:
 * it picks a decoding for the server's bytes, converts them to UTF-8 and then cuts the result on
 * character boundaries.
 */
#include "launcher/KCLauncherTexts.h"

#include "foundation/core/KCText.h"
#include "platform/KCUtf.h"

#include <cstdint>

namespace {

// Callers must pass one of the six enumerators; the value is used unchecked as a row index into
// every table below.
constexpr int Index(KCLang lang)
{
    return static_cast<int>(lang);
}

// In the order of KCLang: German, English, French, Dutch, Polish, Croatian.
const KCPageTexts kPage[6] = {
    {"Vorhandenes Projekt öffnen", "KALVORN starten", "KALVORN Spindeltreppe", "KALVORN Aufmass",
     "KALVORN Handbuch", "Kurzanleitung Geländermodul", "Installierte Version", "Beim Start auf Updates prüfen",
     "Beenden"},
    {"Open existing Project", "KALVORN Standard Stairs", "KALVORN Spiral Stairs", "KALVORN Measurements",
     "KALVORN Manual", "Short instructions for railing module (de)", "Installed version",
     "Look for updates when starting", "Exit"},
    {"Ouvrir un projet existant", "Escalier standard KALVORN", "Escalier hélicoïdal KALVORN", "Cotes KALVORN",
     "Manuel KALVORN", "Instructions résumées module garde-corps (de)", "Version installée",
     "Regardez pour mise à jour", "Quitter"},
    {"Bestaand project openen", "KALVORN standaardtrap", "KALVORN spiltrap", "KALVORN meetstaat",
     "KALVORN handboek", "Korte handleiding leuningmodule (de)", "Geïnstalleerde versie",
     "Kijk voor update bij start", "Afsluiten"},
    {"Otworzy? istniej?cy projekt", "KALVORN – schody standardowe", "KALVORN – schody kr?cone",
     "KALVORN – obmiar", "KALVORN – podr?cznik", "Skrócona instrukcja obs?ugi modu?u balustrad (de)",
     "Zainstalowana wersja", "Sprawdzać aktualizację przy strarcie programu", "Zakończ"},
    {"Otvoriti postojeći projekt", "KALVORN - Standardno stubište", "KALVORN - Vretenasto stubište",
     "KALVORN - Prevelika dimenzija", "KALVORN - Priručnik", "Kratke upute za modul za ogradu (de)",
     "Instalirana verzija", "Provjeriti ažuriranja pri pokretanju", "Završiti"},
};

// "%d" stands for the error number; Croatian has none of its own.
const char* const kStartMessage[6] = {
    "Info: Fehler %d bei Updateprüfung",
    "Info: Error %d during updatecheck",
    "Info: défaut %d lors du contrôle mise à jour",
    "Info: Fout %d bij updatecontrole",
    "Informacja: b??d %d przy sprawdzaniu aktualizacji",
    "Info: Error %d during updatecheck",
};

const KCFileDialogTexts kFileDialog[6] = {
    {"KALVORN-Projekt öffnen", "KALVORN-Projekte (*.kc6)|*.kc6"},
    {"Open KALVORN project", "KALVORN projects (*.kc6)|*.kc6"},
    {"Ouvrir le projet KALVORN", "Projets KALVORN (*.kc6)|*.kc6"},
    {"KALVORN-project openen", "KALVORN-projecten (*.kc6)|*.kc6"},
    {"Otworzy? projekt KALVORN", "Projekty KALVORN (*.kc6)|*.kc6"},
    {"Open KALVORN project", "KALVORN projects (*.kc6)|*.kc6"},
};

// The description and saved fields hold whole paragraphs; each "\\" in the saved texts is one
// backslash in the shown folder path.
const KCUpdateTexts kUpdate[6] = {
    {"Online-Aktualisierung", "Update herunterladen", "Update installieren", "Später erinnern",
     "Es steht eine neuere Version von KALVORN 6 zum Download bereit. Sie können diese jetzt herunterladen und "
     "sofort oder später installieren.",
     "Das Update wurde im Ordner ...\\KALVORN 6\\updates gespeichert und kann jetzt oder später installiert "
     "werden."},
    {"Online update", "Download update", "Install Update", "Remind me later",
     "A newer version of KALVORN 6 is available for download. You can download it now and install it "
     "immediately or later.",
     "The update has been saved in the ...\\KALVORN 6\\updates folder and can be installed now or later."},
    {"Mise à jour en ligne", "Télécharger la mise à jour", "Installer la mise à jour", "Rappeler ultérieurement",
     "Une nouvelle version de KALVORN 6 est disponible pour téléchargement. Vous pouvez la télécharger "
     "maintenant et l’installer de suite ou plus tard.",
     "La mise à jour a été enregistrée dans le dossier ...\\KALVORN 6\\updates et peut être installée "
     "maintenant ou plus tard."},
    {"Online update", "Update downloaden", "Update installeren", "Later herinneren",
     "Er is een recentere versie van KALVORN 6 klaar om te downloaden. U kan deze nu downloaden en "
     "onmiddellijk of later installeren.",
     "De update werd opgeslagen in de map ...\\KALVORN 6\\updates en kan nu of later worden geïnstalleerd."},
    {"Aktualizacja on-line", "Pobra? aktualizacj?", "Zainstalowa? aktualizacj?", "Przypomnij pó?niej",
     "Dost?pna jest nowsza wersja programu KALVORN 6. Mo?na j? pobra? teraz i zainstalowa? od razu lub "
     "pó?niej.",
     "Aktualizacja zosta?a zapisana w folderze ...\\KALVORN 6\\updates Mo?na j? zainstalowa? teraz lub "
     "pó?niej."},
    {"Ažuriranje na internetu", "Preuzeti ažuriranje", "Instalirati ažuriranje", "Podsjetiti kasnije",
     "Na raspolaganju je novija verzija softvera KALVORN 6 za preuzimanje. Možete je odmah preuzeti i odmah "
     "ili kasnije instalirati.",
     "Ažuriranje je spremljeno u mapu ...\\KALVORN 6\\updates i možete ga sada ili kasnije instalirati."},
};

// Pieces of the start page's update result: newer_before and newer_after wrap the offered version,
// current is what KCUpToDateText returns and error what KCCheckErrorText returns.
struct ResultTexts {
    const char* newer_before;
    const char* newer_after;
    const char* current;
    const char* error;
};

// The French "Info :" texts have a no-break space (U+00A0) before the colon.
const ResultTexts kResult[6] = {
    {"Info: Neuere Version ", " zum Download bereit", "Info: Installierte Version ist aktuell",
     "Info: Fehler bei Updateprüfung"},
    {"Info: Newer version ", " is available for download", "Info: Installed version is up to date",
     "Info: Error during updatecheck"},
    {"Info\u00A0: la nouvelle version ", " est disponible pour téléchargement",
     "Info\u00A0: la version installée est à jour", "Info: défaut lors du contrôle mise à jour"},
    {"Info: Recentere versie ", " klaar om te downloaden", "Info: Geïnstalleerde versie is actueel",
     "Info: Fout bij updatecontrole"},
    {"Informacja: nowsza wersja ", " jest gotowa do pobrania", "Informacja: zainstalowana wersja jest aktualna",
     "Informacja: b??d przy sprawdzaniu aktualizacji"},
    {"Informacije: Novija verzija ", " spremna za preuzimanje", "Informacije: Instalirana verzija je ažurirana",
     "Informacije: Pogreška pri provjeri ažuriranja"},
};

// Windows-1250 from 0x80 on; 0 marks a byte the code page leaves undefined.
constexpr char16_t kCp1250High[128] = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

// Walks the whole string with KCNextUtf8, which moves pos forward and fills cp; the first step it
// rejects makes the answer false. An empty string is accepted, so empty server text takes the
// UTF-8 branch of KCServerText.
bool IsUtf8(std::string_view s)
{
    std::size_t pos = 0;
    std::uint32_t cp = 0;
    while (pos < s.size())
        if (!KCNextUtf8(s, pos, cp))
            return false;
    return true;
}

}  // namespace

KCLang KCLangFromCode(int code)
{
    // Codes 1 and 5, like any negative or larger code, reach default and give English.
    switch (code) {
    case 0: return KCLang::German;
    case 2: return KCLang::French;
    case 3: return KCLang::Dutch;
    case 4: return KCLang::Polish;
    case 6: return KCLang::Croatian;
    default: return KCLang::English;
    }
}

const KCPageTexts& KCPageTextsOf(KCLang lang)
{
    return kPage[Index(lang)];
}

std::string KCStartMessage(KCLang lang, int error)
{
    if (error != 10 && error != 20 && error != 30)
        return {};
    std::string text = kStartMessage[Index(lang)];
    // Every template holds exactly one "%d", so find never returns npos here; German with error 20
    // gives "Info: Fehler 20 bei Updateprüfung".
    text.replace(text.find("%d"), 2, std::to_string(error));
    return text;
}

const KCFileDialogTexts& KCFileDialogTextsOf(KCLang lang)
{
    return kFileDialog[Index(lang)];
}

const KCUpdateTexts& KCUpdateTextsOf(KCLang lang)
{
    return kUpdate[Index(lang)];
}

std::string KCNewerVersionText(KCLang lang, std::string_view version)
{
    const ResultTexts& r = kResult[Index(lang)];
    // The version is inserted as given; English with "6.2" gives "Info: Newer version 6.2 is
    // available for download".
    return std::string(r.newer_before) + std::string(version) + r.newer_after;
}

std::string KCUpToDateText(KCLang lang)
{
    // The row's const char* is copied into a new std::string.
    return kResult[Index(lang)].current;
}

std::string KCCheckErrorText(KCLang lang)
{
    return kResult[Index(lang)].error;
}

std::string KCServerText(std::string_view bytes, KCLang lang, std::size_t max_chars)
{
    std::string text;
    // Validity is checked first, whatever the language: valid UTF-8 is kept byte for byte, and
    // only invalid text is read as a single-byte code page.
    if (IsUtf8(bytes)) {
        text.assign(bytes);
    } else if (lang == KCLang::Polish || lang == KCLang::Croatian) {
        for (char ch : bytes) {
            const auto c = static_cast<unsigned char>(ch);
            // Bytes below 0x80 pass through as themselves; higher bytes index the table at c -
            // 0x80 (byte 0x80 reads entry 0), and a zero entry becomes U+FFFD, the Unicode
            // replacement character, so undefined bytes stay visible instead of vanishing.
            const std::uint32_t cp = c < 0x80 ? c : (kCp1250High[c - 0x80] ? kCp1250High[c - 0x80] : 0xFFFD);
            KCAppendUtf8(text, cp);
        }
    } else {
        // Every other language, including English for unknown codes, goes through the 1252 reader
        // and then to UTF-8.
        text = KCToUtf8(KCFromCp1252(bytes));
    }
    // cut after max_chars characters
    std::size_t pos = 0;
    std::uint32_t cp = 0;
    // Each step moves pos past one character, so pos ends on a character boundary and resize never
    // splits a multi-byte sequence: "Grüße" with max_chars 3 keeps "Grü", four bytes. A max_chars
    // of 0 gives an empty string, and a shorter text is kept whole.
    for (std::size_t n = 0; n < max_chars && pos < text.size(); ++n)
        KCNextUtf8(text, pos, cp);
    text.resize(pos);
    return text;
}

/*
 * Tests the fixed launcher texts: the mapping from stored language codes to KCLang, and the nine
 * start page labels of each language. It also covers the start, result and file dialog messages.
 * Finally it checks KCServerText, which turns bytes sent by the update server into UTF-8 using the
 * language's code page and cuts the text to a length.
 */
#include "launcher/KCLauncherTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KCLauncherTexts, LanguageCodes)
{
    const struct {
        int code;
        KCLang lang;
    } cases[] = {{0, KCLang::German},  {1, KCLang::English}, {2, KCLang::French},   {3, KCLang::Dutch},
                 {4, KCLang::Polish},  {5, KCLang::English}, {6, KCLang::Croatian}, {7, KCLang::English},
                 {-1, KCLang::English}};
    // Codes 0 to 4 and 6 have a language of their own. Codes 5 and 7 and the negative code -1 all
    // fall back to English.
    for (const auto& c : cases)
        EXPECT_EQ(KCLangFromCode(c.code), c.lang) << c.code;
}

TEST(KCLauncherTexts, TheNinePageTextsOfEachLanguage)
{
    struct Case {
        KCLang lang;
        const char* texts[9];  // 1000, 1013, 1002, 1003, 1004, 1005, 1007, 1001, 2
    };
    const Case cases[] = {
        {KCLang::German,
         {"Vorhandenes Projekt öffnen", "KALVORN starten", "KALVORN Spindeltreppe", "KALVORN Aufmass",
          "KALVORN Handbuch", "Kurzanleitung Geländermodul", "Installierte Version", "Beim Start auf Updates prüfen",
          "Beenden"}},
        {KCLang::French,
         {"Ouvrir un projet existant", "Escalier standard KALVORN", "Escalier hélicoïdal KALVORN", "Cotes KALVORN",
          "Manuel KALVORN", "Instructions résumées module garde-corps (de)", "Version installée",
          "Regardez pour mise à jour", "Quitter"}},
        {KCLang::Dutch,
         {"Bestaand project openen", "KALVORN standaardtrap", "KALVORN spiltrap", "KALVORN meetstaat",
          "KALVORN handboek", "Korte handleiding leuningmodule (de)", "Geïnstalleerde versie",
          "Kijk voor update bij start", "Afsluiten"}},
        {KCLang::Polish,
         {"Otworzy? istniej?cy projekt", "KALVORN – schody standardowe", "KALVORN – schody kr?cone",
          "KALVORN – obmiar", "KALVORN – podr?cznik", "Skrócona instrukcja obs?ugi modu?u balustrad (de)",
          "Zainstalowana wersja", "Sprawdzać aktualizację przy strarcie programu", "Zakończ"}},
        {KCLang::Croatian,
         {"Otvoriti postojeći projekt", "KALVORN - Standardno stubište", "KALVORN - Vretenasto stubište",
          "KALVORN - Prevelika dimenzija", "KALVORN - Priručnik", "Kratke upute za modul za ogradu (de)",
          "Instalirana verzija", "Provjeriti ažuriranja pri pokretanju", "Završiti"}},
        {KCLang::English,
         {"Open existing Project", "KALVORN Standard Stairs", "KALVORN Spiral Stairs", "KALVORN Measurements",
          "KALVORN Manual", "Short instructions for railing module (de)", "Installed version",
          "Look for updates when starting", "Exit"}},
    };
    for (const Case& c : cases) {
        const KCPageTexts& t = KCPageTextsOf(c.lang);
        // Built in the same order as the expected texts, so index k compares the same field for
        // every language.
        const char* got[9] = {t.open_project, t.standard,      t.spiral,    t.measurement, t.manual,
                              t.railing_guide, t.version_label, t.check_box, t.exit};
        for (int k = 0; k < 9; ++k)
            EXPECT_STREQ(got[k], c.texts[k]) << static_cast<int>(c.lang) << " text " << k;
    }
}

TEST(KCLauncherTexts, StartMessagesResultsAndFileDialogs)
{
    // The number in these messages comes from the code passed in (10, 20 or 30). Croatian gets the
    // English message, and code 11 gives an empty text.
    EXPECT_EQ(KCStartMessage(KCLang::German, 10), "Info: Fehler 10 bei Updateprüfung");
    EXPECT_EQ(KCStartMessage(KCLang::French, 20), "Info: défaut 20 lors du contrôle mise à jour");
    EXPECT_EQ(KCStartMessage(KCLang::Polish, 30), "Informacja: b??d 30 przy sprawdzaniu aktualizacji");
    EXPECT_EQ(KCStartMessage(KCLang::Croatian, 10), "Info: Error 10 during updatecheck");
    EXPECT_EQ(KCStartMessage(KCLang::German, 11), "");

    EXPECT_EQ(KCNewerVersionText(KCLang::German, "6.2.10"), "Info: Neuere Version 6.2.10 zum Download bereit");
    // the French "Info :" texts keep their no-break space before the colon; the error text has none
    EXPECT_EQ(KCNewerVersionText(KCLang::French, "6.3"),
              "Info\u00A0: la nouvelle version 6.3 est disponible pour téléchargement");
    EXPECT_EQ(KCUpToDateText(KCLang::French), "Info\u00A0: la version installée est à jour");
    EXPECT_EQ(KCCheckErrorText(KCLang::French), "Info: défaut lors du contrôle mise à jour");
    EXPECT_EQ(KCUpToDateText(KCLang::Croatian), "Informacije: Instalirana verzija je ažurirana");

    EXPECT_STREQ(KCFileDialogTextsOf(KCLang::German).title, "KALVORN-Projekt öffnen");
    EXPECT_STREQ(KCFileDialogTextsOf(KCLang::German).filter, "KALVORN-Projekte (*.kc6)|*.kc6");
    // The Croatian file dialog uses the English title; Polish has one of its own.
    EXPECT_STREQ(KCFileDialogTextsOf(KCLang::Croatian).title, "Open KALVORN project");
    EXPECT_STREQ(KCFileDialogTextsOf(KCLang::Polish).title, "Otworzy? projekt KALVORN");

    EXPECT_STREQ(KCUpdateTextsOf(KCLang::German).later, "Später erinnern");
    EXPECT_STREQ(KCUpdateTextsOf(KCLang::English).install, "Install Update");
}

// Valid UTF-8 is kept whatever the language; other bytes are read in the language's code page. max
// counts characters, not bytes: "Geländer" cut to 4 gives "Gelä", which is five bytes. A
// 300-character text cut to 255 keeps 255.
TEST(KCLauncherTexts, ServerTextIsUtf8OrTheCodePageOfTheLanguage)
{
    const struct {
        std::string bytes;
        KCLang lang;
        std::size_t max;
        std::string text;
    } cases[] = {
        {"Geländer", KCLang::Polish, 128, "Geländer"},         // valid UTF-8 stays
        {"Gel\xE4nder", KCLang::German, 128, "Geländer"},      // 1252
        {"\xB3\xB9\x9C\xE6", KCLang::Polish, 128, "łąść"},     // 1250
        {"\xB3\xB9\x9C\xE6", KCLang::Croatian, 128, "łąść"},
        {"\xB3\x80", KCLang::French, 128, "³€"},               // the same bytes in 1252
        {"Geländer", KCLang::German, 4, "Gelä"},               // cut after four characters
        {std::string(300, 'x'), KCLang::German, 255, std::string(255, 'x')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KCServerText(c.bytes, c.lang, c.max), c.text) << c.bytes;
}

}  // namespace

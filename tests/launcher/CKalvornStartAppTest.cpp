/*
 * Tests for CKalvornStartApp: how it reads its settings into m_values and what InitInstance
 * starts, asks for or reports for each choice made on the start page. Each test first writes the
 * base settings with UsualValues, then changes some of them, builds the app with MakeApp and
 * checks m_values, the argument vectors recorded by m_starter and the file dialogs and notes
 * recorded by m_services. Cases that loop over a table clear or renew this shared fixture state
 * for each case, because m_starter and m_services live as long as the fixture.
 */
#include "launcher/CKalvornStartApp.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "tests/launcher/LauncherTestSupport.h"

namespace {

using namespace kctest;

class StartApp : public LauncherTest {};

TEST_F(StartApp, SettingsOfTheStart)
{
    struct Case {
        const char* name;
        std::function<void()> change;  // on top of German, check on, 6.0.4, a customer
        KCLang lang;
        int mode;
        int check;
        std::string version;
        std::string message;
    };
    // The deleting call must return 1, so a case can only drop a value that UsualValues has
    // written. An ASSERT inside a lambda ends only the lambda, not the test, but it still marks
    // the test as failed.
    const auto drop = [](std::u16string_view key, std::u16string_view name) {
        ASSERT_EQ(KCKeyDeleteValue(KCKeyArea::User, key, name), 1);
    };
    // The expected values show that a missing Language falls back to German. Codes 1 and 5 give
    // English, 2 French and 3 Dutch, and a Language stored as text is not read as a number.
    // Version errors (20) win over a missing UpdateCheck (10). A missing customer gives error 30
    // only while the check is on (mode 1). Mode 2 keeps the check at 2 without any message.
    const Case cases[] = {
        {"usual", [] {}, KCLang::German, 1, 1, "6.0.4", ""},
        {"no Language", [&] { drop(kSettings, u"Language"); }, KCLang::German, 1, 1, "6.0.4", ""},
        {"Language 1", [&] { SetInt(kSettings, u"Language", 1); }, KCLang::English, 1, 1, "6.0.4", ""},
        {"Language 5", [&] { SetInt(kSettings, u"Language", 5); }, KCLang::English, 1, 1, "6.0.4", ""},
        {"Language 2", [&] { SetInt(kSettings, u"Language", 2); }, KCLang::French, 1, 1, "6.0.4", ""},
        {"Language as text", [&] { SetText(kSettings, u"Language", u"2"); }, KCLang::German, 1, 1, "6.0.4", ""},
        {"no UpdateCheck", [&] { drop(KC_PRODUCT_KEY, u"UpdateCheck"); }, KCLang::German, 0, 0, "6.0.4",
         "Info: Fehler 10 bei Updateprüfung"},
        {"Croatian without UpdateCheck",
         [&] {
             SetInt(kSettings, u"Language", 6);
             drop(KC_PRODUCT_KEY, u"UpdateCheck");
         },
         KCLang::Croatian, 0, 0, "6.0.4", "Info: Error 10 during updatecheck"},
        {"Dutch without UpdateCheck",
         [&] {
             SetInt(kSettings, u"Language", 3);
             drop(KC_PRODUCT_KEY, u"UpdateCheck");
         },
         KCLang::Dutch, 0, 0, "6.0.4", "Info: Fout 10 bij updatecontrole"},
        {"no Version", [&] { drop(KC_PRODUCT_KEY, u"Version"); }, KCLang::German, 1, 0, "?",
         "Info: Fehler 20 bei Updateprüfung"},
        {"no Version nor UpdateCheck",
         [&] {
             drop(KC_PRODUCT_KEY, u"Version");
             drop(KC_PRODUCT_KEY, u"UpdateCheck");
         },
         KCLang::German, 0, 0, "?", "Info: Fehler 20 bei Updateprüfung"},
        {"French without Version",
         [&] {
             SetInt(kSettings, u"Language", 2);
             drop(KC_PRODUCT_KEY, u"Version");
         },
         KCLang::French, 1, 0, "?", "Info: défaut 20 lors du contrôle mise à jour"},
        {"no customer", [&] { drop(kSettings, KC_SETTING_CUSTOMER); }, KCLang::German, 1, 0, "6.0.4",
         "Info: Fehler 30 bei Updateprüfung"},
        {"Polish without customer",
         [&] {
             SetInt(kSettings, u"Language", 4);
             drop(kSettings, KC_SETTING_CUSTOMER);
         },
         KCLang::Polish, 1, 0, "6.0.4", "Informacja: b??d 30 przy sprawdzaniu aktualizacji"},
        {"no customer, check off",
         [&] {
             SetInt(KC_PRODUCT_KEY, u"UpdateCheck", 0);
             drop(kSettings, KC_SETTING_CUSTOMER);
         },
         KCLang::German, 0, 0, "6.0.4", ""},
        {"no customer, first start",
         [&] {
             SetInt(KC_PRODUCT_KEY, u"UpdateCheck", 2);
             drop(kSettings, KC_SETTING_CUSTOMER);
         },
         KCLang::German, 2, 2, "6.0.4", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own ConfigHome named after it. UsualValues must run before change(),
        // because change() edits or drops values UsualValues has just written.
        ConfigHome home(std::string("settings-") + c.name);
        UsualValues("");
        c.change();
        CKalvornStartApp app = MakeApp();
        app.ReadSettings();
        EXPECT_EQ(app.m_values.lang, c.lang);
        EXPECT_EQ(app.m_values.update_mode, c.mode);
        EXPECT_EQ(app.m_values.check, c.check);
        EXPECT_EQ(app.m_values.version, c.version);
        EXPECT_EQ(app.m_values.message, c.message);
        // The hardware id does not depend on any setting changed here, so every case expects the
        // same value.
        EXPECT_EQ(app.m_values.hardware_id, kHardwareIdOfA);
    }
}

// The stored value loses its trailing slash, but the started path is built from the folder as
// read. So the expected argument is dir + "/kalvorn", which has a double slash.
TEST_F(StartApp, InstallFolderWithASlashIsStoredWithoutItAndUsedAsRead)
{
    UsualValues("");
    const std::string dir = m_dir.string() + "/";
    SetText(kSettings, u"InstallDir", KCPathToUtf16(dir));
    m_services.choice = KC_CHOICE_STANDARD;
    CKalvornStartApp app = MakeApp();
    EXPECT_EQ(app.InitInstance(), 0);
    // The fallback u"?" would show up here if InitInstance had deleted the value instead of
    // rewriting it.
    EXPECT_EQ(KCKeyGetText(KCKeyArea::User, kSettings, u"InstallDir", u"?"), KCPathToUtf16(m_dir));
    ASSERT_EQ(m_starter.starts.size(), 1u);
    EXPECT_EQ(m_starter.starts[0], (std::vector<std::string>{dir + "/kalvorn"}));
}

TEST_F(StartApp, WithoutInstallFolderTheProgramsOwnFolderServesAndNothingIsWritten)
{
    UsualValues("");
    ASSERT_EQ(KCKeyDeleteValue(KCKeyArea::User, kSettings, u"InstallDir"), 1);
    m_services.choice = KC_CHOICE_STANDARD;
    CKalvornStartApp app = MakeApp();
    EXPECT_EQ(app.InitInstance(), 0);
    // Guards against an empty program folder, which would make the next comparisons pass on empty
    // paths.
    ASSERT_FALSE(KCProgramFolder().empty());
    EXPECT_EQ(app.m_values.install_dir, fs::path(KCProgramFolder()));
    ASSERT_EQ(m_starter.starts.size(), 1u);
    EXPECT_EQ(m_starter.starts[0], (std::vector<std::string>{KCProgramFolder() + "/kalvorn"}));
    KCKeyValue v;
    // With no InstallDir, InitInstance uses the program folder only in memory; the value stays
    // absent from the key store.
    EXPECT_FALSE(KCKeyRead(KCKeyArea::User, kSettings, u"InstallDir", v));
}

TEST_F(StartApp, ChoicesBecomeArgumentVectors)
{
    FakeTools tools("choices");
    const std::string dir = m_dir.string();
    // The quotes, spaces and $(x) in the project name must reach the started program as one
    // unchanged argument, with no shell quoting.
    const std::string project = dir + "/a \"b\" $(x).kc6";
    using Argv = std::vector<std::string>;
    struct Case {
        const char* name;
        int language;
        int choice;  // -1: the page is left by "Beenden"
        std::optional<std::string> file;
        std::string pdf_application;
        Argv started;  // empty: nothing
        bool asks_file;
        const char* missing = nullptr;  // a manual not installed: the line the page shows
    };
    // Language 2 (French) gets the English manual and 4 (Polish) the German railing guide. The
    // manual case with an empty PDF application starts nothing and shows no missing-manual note.
    // Only the project choice opens a file dialog, even when that dialog is cancelled.
    const Case cases[] = {
        {"project", 0, KC_CHOICE_OPEN_PROJECT, project, "", {dir + "/kalvorn", project}, true},
        {"project dialog cancelled", 0, KC_CHOICE_OPEN_PROJECT, std::nullopt, "", {}, true},
        {"standard stairs", 0, KC_CHOICE_STANDARD, std::nullopt, "", {dir + "/kalvorn"}, false},
        {"spiral stairs", 0, KC_CHOICE_SPIRAL, std::nullopt, "", {dir + "/kalvorns"}, false},
        {"measurement", 0, KC_CHOICE_MEASUREMENT, std::nullopt, "", {dir + "/kalvorna"}, false},
        {"manual in German", 0, KC_CHOICE_MANUAL, std::nullopt, "org.example.Pdf.desktop",
         {"xdg-open", dir + "/Handbuch_de.pdf"}, false},
        {"manual in French", 2, KC_CHOICE_MANUAL, std::nullopt, "org.example.Pdf.desktop",
         {"xdg-open", dir + "/Manual_en.pdf"}, false},
        {"manual without a PDF application", 0, KC_CHOICE_MANUAL, std::nullopt, "", {}, false},
        {"railing guide", 4, KC_CHOICE_RAILING_GUIDE, std::nullopt, "org.example.Pdf.desktop",
         {"xdg-open", dir + "/Kurzanleitung_Geländer_de.pdf"}, false},
        {"manual not installed", 0, KC_CHOICE_MANUAL, std::nullopt, "org.example.Pdf.desktop", {}, false,
         "Das Handbuch ist nicht installiert."},
        {"railing guide not installed", 0, KC_CHOICE_RAILING_GUIDE, std::nullopt, "org.example.Pdf.desktop", {},
         false, "Die Kurzanleitung Geländermodul ist nicht installiert."},
        {"Beenden", 0, KC_CHOICE_NONE, std::nullopt, "org.example.Pdf.desktop", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigHome home(std::string("choice-") + c.name);
        UsualValues("");
        SetInt(kSettings, u"Language", c.language);
        // The PDF application each case expects is handed to the fake tools. The empty string
        // stands for no application being set up.
        tools.XdgMime(c.pdf_application);
        // These recorders persist across loop iterations, so they are cleared before each case.
        m_starter.starts.clear();
        m_services.asked.clear();
        m_services.choice = c.choice;
        m_services.file = c.file;
        // All three manuals are removed together when a case expects a missing one, and written
        // with a PDF header otherwise. So one flag decides for the manual and the railing guide
        // alike.
        for (const char* manual : {KC_MANUAL_DE, KC_MANUAL_EN, KC_RAILING_GUIDE}) {
            if (c.missing)
                fs::remove(m_dir / manual);
            else
                std::ofstream(m_dir / manual) << "%PDF-1.4\n";
        }
        CKalvornStartApp app = MakeApp();
        EXPECT_EQ(app.InitInstance(), 0);
        if (c.missing)
            EXPECT_EQ(m_services.notes, c.missing);
        else
            EXPECT_EQ(m_services.notes.find("nicht installiert"), std::string::npos) << m_services.notes;
        if (c.started.empty())
            EXPECT_TRUE(m_starter.starts.empty());
        else
            EXPECT_EQ(m_starter.starts, std::vector<Argv>{c.started});
        // ASSERT rather than EXPECT, because asked[0] is read next.
        ASSERT_EQ(m_services.asked.size(), c.asks_file ? 1u : 0u);
        if (c.asks_file) {
            EXPECT_EQ(m_services.asked[0].title, "KALVORN-Projekt öffnen");
            EXPECT_EQ(m_services.asked[0].filter, "KALVORN-Projekte (*.kc6)|*.kc6");
            EXPECT_EQ(m_services.asked[0].extension, "kc6");
        }
    }
}

// Croatian has no file dialog texts of its own; the titles expected here are the English ones.
TEST_F(StartApp, CroatianAsksForTheProjectInEnglish)
{
    UsualValues("");
    SetInt(kSettings, u"Language", 6);
    m_services.choice = KC_CHOICE_OPEN_PROJECT;
    CKalvornStartApp app = MakeApp();
    EXPECT_EQ(app.InitInstance(), 0);
    ASSERT_EQ(m_services.asked.size(), 1u);
    EXPECT_EQ(m_services.asked[0].title, "Open KALVORN project");
    EXPECT_EQ(m_services.asked[0].filter, "KALVORN projects (*.kc6)|*.kc6");
}

// A key store that cannot be saved while the page is shown (the box switched while a check
// runs) is told on the page, not only on standard error.
TEST_F(StartApp, AKeyStoreThatCannotBeSavedWhileThePageIsShownIsToldOnIt)
{
    UsualValues("");
    std::string notes;
    // Fails the first save attempted after this call, so that StoreUpdateMode(false) returns -1
    // while the page is shown. Setting it back to 0 lets later saves work. Returning false leaves
    // the page without a choice, so InitInstance starts nothing.
    m_services.dialog = [&](KCStartPage& page) {
        KCKeyStoreFailNthSave(1);
        EXPECT_EQ(page.StoreUpdateMode(false), -1);
        KCKeyStoreFailNthSave(0);
        notes = page.Notes();
        return false;
    };
    CKalvornStartApp app = MakeApp();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app.InitInstance(), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The expected line names the user key store file. It must appear once in the page notes and
    // also on standard error, there with the "kalvorn-start: " prefix.
    const std::string line = "Schlüsselspeicher: " + KCKeyStoreFile(KCKeyArea::User).string();
    const std::size_t at = notes.find(line);
    EXPECT_NE(at, std::string::npos) << notes;
    EXPECT_EQ(notes.find(line, at + 1), std::string::npos) << notes;  // told once
    EXPECT_NE(err.find("kalvorn-start: " + line), std::string::npos) << err;
}

TEST_F(StartApp, AFailedStartIsToldOnStandardErrorWithExitCodeOne)
{
    UsualValues("");
    m_services.choice = KC_CHOICE_STANDARD;
    // The fake starter reports ENOENT, so InitInstance must return 1. Standard error must carry
    // the program path and the system text for that errno.
    m_starter.result = ENOENT;
    CKalvornStartApp app = MakeApp();
    ::testing::internal::CaptureStderr();
    const int code = app.InitInstance();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find(m_dir.string() + "/kalvorn"), std::string::npos) << err;
    EXPECT_NE(err.find("No such file"), std::string::npos) << err;
}

}  // namespace

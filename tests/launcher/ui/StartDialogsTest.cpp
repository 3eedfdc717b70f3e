#include "launcher/ui/CKalvornStartDlg.h"
#include "launcher/ui/UpdateDlg.h"

#include "foundation/core/KCText.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <fstream>
#include <iostream>

#include "launcher/KCSignature.h"
#include "launcher/KCUpdateMessages.h"

#include "tests/launcher/LauncherTestSupport.h"
#include "tests/launcher/server/KCPyHttpServer.h"
#include "tests/platform/ui/WxTestSupport.h"

namespace {

using namespace kctest;

const std::string kInfo = "/download/kunden/update6.ini";
const std::string kSetup = "/download/kunden/kc6v21.exe";
const std::string kSignature = "/download/kunden/kc6v21.exe.sig";
const std::string kNewer = "[KALVORN 5]\nVersion=6.2.10\nReadme1=Neue Geländerformen\nReadme2=Schnellere Zeichnungen\n";

// Whether the text of a control fits it: broken into lines only at blanks, as many lines as
// its height holds. `inset` is the room the control takes from its width (a box's indicator,
// a button's frame).
::testing::AssertionResult Fits(wxWindow* w, int inset)
{
    const wxString text = w->GetLabel();
    wxClientDC dc(w);
    dc.SetFont(w->GetFont());
    const int width = w->GetSize().x - inset;
    const std::vector<wxString> lines = KCWrapText(dc, text, width);
    wxString joined;
    for (const wxString& line : lines)
        joined += (joined.empty() ? "" : " ") + line;
    wxString plain = text;
    plain.Replace("\n", " ");
    const int height = static_cast<int>(lines.size()) * dc.GetCharHeight();
    if (joined != plain)
        return ::testing::AssertionFailure() << "a word of \"" << text.utf8_string() << "\" is wider than "
                                             << width << " px";
    if (height > w->GetSize().y)
        return ::testing::AssertionFailure() << "\"" << text.utf8_string() << "\" needs " << lines.size()
                                             << " lines, " << height << " px of " << w->GetSize().y;
    return ::testing::AssertionSuccess();
}

int Inset(wxWindow* w)
{
    if (dynamic_cast<wxCheckBox*>(w))
        return 17;
    if (dynamic_cast<wxButton*>(w))
        return 6;
    return 0;
}

void SaveShot(wxWindow* w, const std::string& name)
{
    Settle(200);
    static const std::string dir = TempDir("launcher-shots");
    Screenshot(w).SaveFile(wxString::FromUTF8(dir + "/" + name), wxBITMAP_TYPE_PNG);
    std::cout << "screenshot: " << dir << "/" << name << std::endl;
}

// Creates the dialog and shows it, not modal, at the screen's corner.
void ShowDialog(KCDialog& d)
{
    ASSERT_TRUE(d.CreateDialog());
    d.Move(0, 0);
    d.Show();
    ASSERT_TRUE(WaitFor([&] { return d.IsShownOnScreen(); }));
}

// Runs `act` once on the first update dialog shown (polling the top-level windows).
class WhenUpdateDialogShows {
public:
    explicit WhenUpdateDialogShows(std::function<void(UpdateDlg&)> act) : m_act(std::move(act))
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* d = dynamic_cast<UpdateDlg*>(w); d && d->IsShownOnScreen() && !m_done) {
                    m_done = true;
                    m_timer.Stop();
                    m_act(*d);
                    return;
                }
        });
        m_timer.Start(30);
    }
    bool Done() const { return m_done; }

private:
    std::function<void(UpdateDlg&)> m_act;
    wxTimer m_timer;
    bool m_done = false;
};

void Click(wxWindow* window)
{
    wxUIActionSimulator sim;
    const wxRect r = window->GetScreenRect();
    sim.MouseMove(r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
    Settle(50);
    sim.MouseClick();
    Settle(100);
}

void ClickAt(wxWindow* parent, const wxRect& client_rect)
{
    wxUIActionSimulator sim;
    sim.MouseMove(parent->ClientToScreen(client_rect.GetPosition() + wxPoint(client_rect.width / 2, client_rect.height / 2)));
    Settle(50);
    sim.MouseClick();
    Settle(100);
}

// Runs the dialog modally; `script` acts once the dialog is on the screen (not while an update
// dialog runs before it). A dialog still open after ten seconds ends with -1.
int RunWhenShown(KCDialog& d, std::function<void()> script)
{
    bool done = false;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (done || !d.IsShownOnScreen())
            return;
        done = true;
        poll.Stop();
        script();
    });
    poll.Start(30);
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { d.EndDialog(-1); });
    guard.StartOnce(10000);
    const int result = d.DoModal();
    poll.Stop();
    guard.Stop();
    return result;
}

class StartDialogs : public LauncherTest {
protected:
    // The page of a start against the test server (its values made by the application).
    std::unique_ptr<KCStartPage> Page(int language, const std::function<void()>& change = {})
    {
        UsualValues(m_server.Address());
        SetInt(kSettings, u"Language", language);
        if (change)
            change();
        CKalvornStartApp app = MakeApp();
        app.ReadSettings();
        return std::make_unique<KCStartPage>(app.m_values, m_starter);
    }

    TestHttpServer m_server;
};

// Dialog 102 in every language (all six checked for fit), with the result of a check that found
// a newer version: the page is on the screen first, the update dialog over it when the check has
// come back.
TEST_F(StartDialogs, ThePageInEachLanguageAndEveryTextFits)
{
    m_server.Serve(kInfo, kNewer);
    const struct {
        int code;
        const char* name;
    } languages[] = {{0, "de"}, {2, "fr"}, {4, "pl"}, {1, "en"}, {3, "nl"}, {6, "hr"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        auto page = Page(l.code);
        CKalvornStartDlg d(*page);
        // the page first, then the update dialog; "Später erinnern"
        WhenUpdateDialogShows later([&](UpdateDlg& u) {
            EXPECT_TRUE(d.IsShown());
            u.PressButton(KC_IDCANCEL);
        });
        ShowDialog(d);
        const std::string newer = KCNewerVersionText(page->Values().lang, "6.2.10");
        EXPECT_TRUE(WaitFor([&] { return later.Done() && KCToUtf8(d.GetItemText(CKalvornStartDlg::ID_MESSAGE)) == newer; }));
        EXPECT_EQ(d.GetClientSize(), wxSize(750, 502));
        EXPECT_EQ(d.GetItemRect(CKalvornStartDlg::ID_STANDARD), wxRect(266, 453, 90, 39));
        EXPECT_EQ(KCToUtf8(d.GetItemText(CKalvornStartDlg::ID_STANDARD)), page->Texts().standard);
        EXPECT_EQ(KCToUtf8(d.GetItemText(CKalvornStartDlg::ID_MESSAGE)), KCNewerVersionText(page->Values().lang, "6.2.10"));
        EXPECT_EQ(KCToUtf8(d.GetItemText(CKalvornStartDlg::ID_VERSION)), "6.0.4");
        EXPECT_EQ(d.GetCheck(CKalvornStartDlg::ID_CHECK_BOX), 1);
        for (int id : std::initializer_list<int>{CKalvornStartDlg::ID_SPIRAL, CKalvornStartDlg::ID_MEASUREMENT, CKalvornStartDlg::ID_RAILING_GUIDE,
                       int(CKalvornStartDlg::ID_SPIRAL_PICTURE), int(CKalvornStartDlg::ID_MEASUREMENT_PICTURE),
                       int(CKalvornStartDlg::ID_GUIDE_PICTURE)})
            EXPECT_FALSE(d.GetItem(id)->IsShown()) << id;
        EXPECT_FALSE(d.GetItem(CKalvornStartDlg::ID_OPEN_PROJECT)->IsEnabled());
        for (int id : std::initializer_list<int>{CKalvornStartDlg::ID_OPEN_PROJECT, CKalvornStartDlg::ID_STANDARD, CKalvornStartDlg::ID_MANUAL,
                       CKalvornStartDlg::ID_VERSION, CKalvornStartDlg::ID_VERSION_LABEL, CKalvornStartDlg::ID_MESSAGE,
                       CKalvornStartDlg::ID_NOTES, CKalvornStartDlg::ID_CHECK_BOX, int(KC_IDCANCEL)}) {
            wxWindow* w = d.GetItem(id);
            EXPECT_TRUE(Fits(w, Inset(w))) << id;
        }
        SaveShot(&d, std::string("start-page-") + l.name + ".png");
        d.PressButton(KC_IDCANCEL);
    }
}

TEST_F(StartDialogs, AClickOnTheStandardTextChoosesTwoAndTheHiddenSpiralTakesNone)
{
    auto page = Page(0, [&] { SetInt(KC_PRODUCT_KEY, u"UpdateCheck", 0); });
    CKalvornStartDlg d(*page);
    int choice_after_hidden = -2;
    const int result = RunWhenShown(d, [&] {
        ClickAt(&d, d.GetItemRect(CKalvornStartDlg::ID_SPIRAL));
        choice_after_hidden = page->Choice();
        EXPECT_TRUE(d.IsShown());
        Click(d.GetItem(CKalvornStartDlg::ID_STANDARD));
    });
    EXPECT_EQ(choice_after_hidden, 0);
    EXPECT_EQ(result, KC_IDOK);
    EXPECT_EQ(page->Choice(), KC_CHOICE_STANDARD);
}

TEST_F(StartDialogs, TheManualPictureAndTheCheckBox)
{
    m_server.Serve(kInfo, "[KALVORN 5]\nVersion=6.0.4\n");
    auto page = Page(0, [&] { SetInt(KC_PRODUCT_KEY, u"UpdateCheck", 1); });
    CKalvornStartDlg d(*page);
    const int result = RunWhenShown(d, [&] {
        EXPECT_TRUE(WaitFor([&] { return !page->Checking(); }));
        EXPECT_EQ(KCToUtf8(d.GetItemText(CKalvornStartDlg::ID_MESSAGE)), "Info: Installierte Version ist aktuell");
        Click(d.GetItem(CKalvornStartDlg::ID_CHECK_BOX));
        EXPECT_EQ(KCKeyGetInt(KCKeyArea::User, KC_PRODUCT_KEY, u"UpdateCheck", -1), 0);
        Click(d.GetItem(CKalvornStartDlg::ID_CHECK_BOX));
        EXPECT_EQ(KCKeyGetInt(KCKeyArea::User, KC_PRODUCT_KEY, u"UpdateCheck", -1), 1);
        EXPECT_TRUE(WaitFor([&] { return !page->Checking(); }));
        // not installed: one line on the page, which stays; installed: chosen
        fs::remove(m_dir / KC_MANUAL_DE);
        Click(d.GetItem(CKalvornStartDlg::ID_MANUAL));
        EXPECT_TRUE(d.IsShown());
        EXPECT_EQ(KCToUtf8(d.GetItemText(CKalvornStartDlg::ID_NOTES)), "Das Handbuch ist nicht installiert.");
        EXPECT_TRUE(Fits(d.GetItem(CKalvornStartDlg::ID_NOTES), 0));
        SaveShot(&d, "start-page-no-manual-de.png");
        std::ofstream(m_dir / KC_MANUAL_DE) << "%PDF-1.4\n";
        Click(d.GetItem(CKalvornStartDlg::ID_MANUAL_PICTURE));
    });
    EXPECT_EQ(result, KC_IDOK);
    EXPECT_EQ(page->Choice(), KC_CHOICE_MANUAL);
    // the first check and the one after ticking the box
    EXPECT_EQ(m_server.Targets(), (std::vector<std::string>{kInfo, kInfo}));
}

// The update dialog: 317 × 143 dialog units in the dialog colour; the download runs beside the
// window, fills the progress bar, checks the setup at once and enables the install, which
// starts only a verified setup. Without a key the check fails: the status line says so. A setup
// that cannot be started (the process starter fails, as under a temporary folder mounted
// noexec) is told there too, and the start page stays.
TEST_F(StartDialogs, TheUpdateDialogDownloadsAndInstalls)
{
    ASSERT_GE(sodium_init(), 0);
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    char key[sodium_base64_ENCODED_LEN(crypto_sign_PUBLICKEYBYTES, sodium_base64_VARIANT_ORIGINAL)];
    sodium_bin2base64(key, sizeof key, pk, sizeof pk, sodium_base64_VARIANT_ORIGINAL);
    const std::string setup = "#!/bin/sh\n" + std::string(20000, '#') + "\n";
    const std::string message = KCSetupSignedMessage("6.2.10", KC_SETUP_FILE_NAME, setup.data(), setup.size());
    std::string sig(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(message.data()), message.size(), sk);
    m_server.Serve(kInfo, kNewer);
    m_server.Serve(kSetup, setup);
    m_server.Serve(kSignature, sig);

    struct Case {
        bool good;        // the right key, and the answer has a length
        int start_error;  // what the process starter answers
    };
    for (const Case c : {Case{false, 0}, Case{true, EACCES}, Case{true, 0}}) {
        const bool good = c.good;
        const bool starts = good && c.start_error == 0;
        SCOPED_TRACE(std::to_string(good) + " " + std::to_string(c.start_error));
        m_starter.starts.clear();
        m_starter.result = c.start_error;
        m_server.Serve(kSetup, TestHttpServer::Response{200, setup, good});
        auto page = Page(0, [&] {
            SetText(kSettings, KC_SETTING_UPDATE_KEY, KCFromUtf8(good ? key : "AAAA"));
        });
        CKalvornStartDlg d(*page);
        WhenUpdateDialogShows act([&](UpdateDlg& u) {
            EXPECT_TRUE(d.IsShown());  // the page came first
            EXPECT_EQ(u.GetClientSize(), wxSize(476, 232));
            EXPECT_EQ(KCToUtf8(u.GetItemText(UpdateDlg::ID_OFFERED)), "6.2.10");
            EXPECT_EQ(KCToUtf8(u.GetItemText(UpdateDlg::ID_INSTALLED)), "6.0.4");
            EXPECT_EQ(KCToUtf8(u.GetItemText(UpdateDlg::ID_OFFERED_LABEL)), "zu Verfügung steht Version:");
            EXPECT_FALSE(u.GetItem(KC_IDOK)->IsEnabled());
            for (int id : std::initializer_list<int>{int(KC_IDOK), int(KC_IDCANCEL), int(UpdateDlg::ID_DOWNLOAD), int(UpdateDlg::ID_DESCRIPTION),
                           int(UpdateDlg::ID_INSTALLED_LABEL), int(UpdateDlg::ID_OFFERED_LABEL)}) {
                wxWindow* w = u.GetItem(id);
                EXPECT_TRUE(Fits(w, Inset(w))) << id;
            }
            if (!good)
                SaveShot(&u, "update-dialog-de.png");
            const wxRect bar = u.GetItemRect(UpdateDlg::ID_PROGRESS);
            Settle(100);
            const wxImage before = Screenshot(&u);
            EXPECT_EQ(Rgb(before, u.GetClientSize().x - 5, 45), 0xE7F1FEu);  // the dialog colour
            Click(u.GetItem(UpdateDlg::ID_DOWNLOAD));
            ASSERT_TRUE(WaitFor([&] { return u.DownloadEnded(); }));
            Settle(100);
            // with a length the bar's range is the length and it ends full; without, it stays empty
            EXPECT_EQ(u.GetProgressRange(UpdateDlg::ID_PROGRESS), good ? static_cast<int>(setup.size()) : 0);
            EXPECT_EQ(u.GetProgressPos(UpdateDlg::ID_PROGRESS), good ? static_cast<int>(setup.size()) : 0);
            const wxImage after = Screenshot(&u);
            bool filled_at_the_end = false;
            for (int y = bar.y; y < bar.GetBottom(); ++y)
                filled_at_the_end |= Rgb(before, bar.x + bar.width * 9 / 10, y) != Rgb(after, bar.x + bar.width * 9 / 10, y);
            EXPECT_EQ(filled_at_the_end, good);
            wxWindow* status = u.GetItem(UpdateDlg::ID_STATUS);
            EXPECT_TRUE(Fits(status, 0));
            if (good) {
                EXPECT_TRUE(u.GetItem(KC_IDOK)->IsEnabled());
                EXPECT_EQ(KCToUtf8(u.GetItemText(UpdateDlg::ID_DESCRIPTION)), KCUpdateTextsOf(KCLang::German).saved);
                EXPECT_EQ(KCToUtf8(u.GetItemText(UpdateDlg::ID_STATUS)), KC_MSG_VERIFIED);
                if (starts)
                    SaveShot(&u, "update-dialog-downloaded-de.png");
                Click(u.GetItem(KC_IDOK));
                if (!starts) {
                    // not started: the dialog stays and says so; the page behind it too
                    ASSERT_TRUE(WaitFor([&] { return m_starter.starts.size() == 1u; }));
                    Settle(100);
                    EXPECT_TRUE(u.IsShown());
                    EXPECT_EQ(KCToUtf8(u.GetItemText(UpdateDlg::ID_STATUS)), KC_MSG_NOT_STARTED);
                    EXPECT_TRUE(Fits(status, 0));
                    EXPECT_TRUE(u.GetItem(KC_IDOK)->IsEnabled());
                    SaveShot(&u, "update-dialog-not-started-de.png");
                    u.PressButton(KC_IDCANCEL);
                    Settle(100);
                    EXPECT_TRUE(d.IsShown());
                    EXPECT_FALSE(page->EndsLauncher());
                    d.CallAfter([&] { d.PressButton(KC_IDCANCEL); });
                }
            } else {
                // not verified: deleted at once, nothing to install, the dialog says why
                EXPECT_TRUE(u.IsShown());
                EXPECT_FALSE(u.GetItem(KC_IDOK)->IsEnabled());
                EXPECT_TRUE(u.GetItem(UpdateDlg::ID_DOWNLOAD)->IsEnabled());
                EXPECT_EQ(KCToUtf8(u.GetItemText(UpdateDlg::ID_STATUS)), KC_MSG_NO_KEY);
                EXPECT_EQ(KCToUtf8(u.GetItemText(UpdateDlg::ID_DESCRIPTION)), KCUpdateTextsOf(KCLang::German).description);
                std::error_code ec;
                EXPECT_TRUE(fs::is_empty(m_dir / "updates", ec));
                SaveShot(&u, "update-dialog-failed-de.png");
                u.PressButton(KC_IDCANCEL);
                d.CallAfter([&] { d.PressButton(KC_IDCANCEL); });
            }
        });
        const int result = RunWhenShown(d, [] {});
        EXPECT_TRUE(act.Done());
        EXPECT_EQ(result, KC_IDCANCEL);
        EXPECT_EQ(page->EndsLauncher(), starts);
        EXPECT_EQ(page->ExitCode(), 0);
        ASSERT_EQ(m_starter.starts.size(), good ? 1u : 0u);
        if (starts) {
            const std::vector<std::string> setup = SetupArgv(m_starter.starts[0]);
            ASSERT_EQ(setup.size(), 2u);
            EXPECT_EQ(setup[1], "/auto");
            fs::remove_all(fs::path(setup[0]).parent_path());
        }
    }
}

// Against a hostile server: the page is on the screen within 2 s while the server drips the
// update information, "Beenden" closes it at once; a setup that drips is cancelled by "Später
// erinnern"; an HTTP error of the setup is told in the dialog's status line.
class HostileStart : public StartDialogs {
protected:
    HostileStart() : m_hostile(TempDir(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-srv"))
    {
        EXPECT_TRUE(m_hostile.Running());
    }
    std::unique_ptr<KCStartPage> HostilePage()
    {
        UsualValues(m_hostile.Address());
        CKalvornStartApp app = MakeApp();
        app.ReadSettings();
        app.m_values.http = KCHttpSettings();  // the program's own limits: 15 s for the check
        return std::make_unique<KCStartPage>(app.m_values, m_starter);
    }
    PyHttpServer m_hostile;
};

TEST_F(HostileStart, ThePageAppearsAtOnceWhileTheServerDrips)
{
    PyHttpServer::Route drip;
    drip.body = kNewer;
    drip.drip_ms = 500;
    m_hostile.Serve(kInfo, drip);
    auto page = HostilePage();
    auto d = std::make_unique<CKalvornStartDlg>(*page);
    const auto start = std::chrono::steady_clock::now();
    long long shown_ms = -1;
    const int result = RunWhenShown(*d, [&] {
        shown_ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        EXPECT_TRUE(page->Checking());
        SaveShot(d.get(), "start-page-while-checking-de.png");
        d->PressButton(KC_IDCANCEL);
    });
    EXPECT_EQ(result, KC_IDCANCEL);
    EXPECT_GE(shown_ms, 0);
    EXPECT_LT(shown_ms, 2000);
    std::cout << "start page on the screen after " << shown_ms << " ms" << std::endl;
    // the check's thread ends with the page, long before the server has dripped its answer
    const auto closing = std::chrono::steady_clock::now();
    d.reset();
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - closing).count(),
              2000);
}

TEST_F(HostileStart, AFailedCheckIsToldOnThePage)
{
    PyHttpServer::Route error;
    error.status = 404;
    m_hostile.Serve(kInfo, error);
    auto page = HostilePage();
    CKalvornStartDlg d(*page);
    const int result = RunWhenShown(d, [&] {
        EXPECT_TRUE(WaitFor([&] { return !page->Checking(); }));
        Settle(100);
        EXPECT_EQ(KCToUtf8(d.GetItemText(CKalvornStartDlg::ID_MESSAGE)), "Info: Fehler bei Updateprüfung");
        EXPECT_EQ(KCToUtf8(d.GetItemText(CKalvornStartDlg::ID_NOTES)), "Fehler: Der Update-Server meldet HTTP\u00A0404.");
        EXPECT_TRUE(Fits(d.GetItem(CKalvornStartDlg::ID_NOTES), 0));
        SaveShot(&d, "start-page-check-failed-de.png");
        d.PressButton(KC_IDCANCEL);
    });
    EXPECT_EQ(result, KC_IDCANCEL);
}

TEST_F(HostileStart, TheUpdateDialogTellsAnHttpErrorAndCancelsADrippingDownload)
{
    m_hostile.Serve(kInfo, kNewer);
    PyHttpServer::Route error;
    error.status = 503;
    error.body = "busy";
    m_hostile.Serve(kSetup, error);
    auto page = HostilePage();
    CKalvornStartDlg d(*page);
    long long cancel_ms = -1;
    WhenUpdateDialogShows act([&](UpdateDlg& u) {
        Click(u.GetItem(UpdateDlg::ID_DOWNLOAD));
        ASSERT_TRUE(WaitFor([&] { return u.DownloadEnded(); }));
        Settle(100);
        EXPECT_EQ(KCToUtf8(u.GetItemText(UpdateDlg::ID_STATUS)), "Fehler: Der Update-Server meldet HTTP\u00A0503.");
        EXPECT_TRUE(Fits(u.GetItem(UpdateDlg::ID_STATUS), 0));
        EXPECT_FALSE(u.GetItem(KC_IDOK)->IsEnabled());
        SaveShot(&u, "update-dialog-http-error-de.png");

        // again, the server now dripping: "Später erinnern" ends the download and the dialog
        PyHttpServer::Route drip;
        drip.body = std::string(100000, 's');
        drip.drip_ms = 500;
        m_hostile.Serve(kSetup, drip);
        Click(u.GetItem(UpdateDlg::ID_DOWNLOAD));
        Settle(700);
        EXPECT_TRUE(u.Downloading());
        EXPECT_FALSE(u.GetItem(UpdateDlg::ID_DOWNLOAD)->IsEnabled());
        const auto start = std::chrono::steady_clock::now();
        u.PressButton(KC_IDCANCEL);
        EXPECT_TRUE(WaitFor([&] { return !u.IsShown(); }, 4000));
        cancel_ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        d.CallAfter([&] { d.PressButton(KC_IDCANCEL); });
    });
    const int result = RunWhenShown(d, [] {});
    EXPECT_TRUE(act.Done());
    EXPECT_EQ(result, KC_IDCANCEL);
    EXPECT_GE(cancel_ms, 0);
    EXPECT_LT(cancel_ms, 2500);
    EXPECT_EQ(KCToUtf8(d.GetItemText(CKalvornStartDlg::ID_MESSAGE)), "Info: Neuere Version 6.2.10 zum Download bereit");
    std::error_code ec;
    EXPECT_TRUE(fs::is_empty(m_dir / "updates", ec));
    EXPECT_TRUE(m_starter.starts.empty());
}

}  // namespace

// The update check and download against a hostile server (a Python process on 127.0.0.1): a
// server that drips, stalls, redirects in circles or away from HTTP, or replays an old setup,
// never holds the launcher longer than its limits and is told in one German line.

#include "foundation/core/KCText.h"
#include "launcher/KCHttp.h"
#include "launcher/KCSignature.h"
#include "launcher/KCStartPage.h"
#include "launcher/KCUpdateMessages.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <chrono>

#include "tests/launcher/LauncherTestSupport.h"
#include "tests/launcher/server/KCPyHttpServer.h"

namespace {

using namespace kctest;
using Clock = std::chrono::steady_clock;

// Server paths the launcher requests: the update information file, the setup and its detached
// signature.
const std::string kInfo = "/download/kunden/update6.ini";
const std::string kSetup = "/download/kunden/kc6v21.exe";
const std::string kSignature = "/download/kunden/kc6v21.exe.sig";
// An information file offering Version 6.2.10.
const std::string kNewer = "[KALVORN 5]\nVersion=6.2.10\nReadme1=neu\n";

long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

class Hostile : public LauncherTest {
protected:
    // The server runs from a temporary folder named after the current test. Each test makes a
    // fresh Ed25519 key pair; m_public holds the public key in standard base64.
    Hostile() : m_server(TempDir(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-srv"))
    {
        EXPECT_TRUE(m_server.Running());
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(m_pk, m_sk);
        // sodium_base64_ENCODED_LEN counts the terminating NUL, so the buffer fits, and m_public
        // stops at that NUL.
        char text[sodium_base64_ENCODED_LEN(crypto_sign_PUBLICKEYBYTES, sodium_base64_VARIANT_ORIGINAL)];
        sodium_bin2base64(text, sizeof text, m_pk, sizeof m_pk, sodium_base64_VARIANT_ORIGINAL);
        m_public = text;
    }
    // Signs the message KCSetupSignedMessage builds from the version, the setup file name and the
    // setup bytes. The signature therefore covers the version, not just the bytes. Returns the raw
    // crypto_sign_BYTES signature, not base64.
    std::string SignSetup(const std::string& version, const std::string& setup) const
    {
        const std::string m = KCSetupSignedMessage(version, KC_SETUP_FILE_NAME, setup.data(), setup.size());
        std::string sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(m.data()), m.size(), m_sk);
        return sig;
    }
    // A route that only sets a body; every other field keeps its default.
    static PyHttpServer::Route Route(const std::string& body)
    {
        PyHttpServer::Route r;
        r.body = body;
        return r;
    }
    // Short limits, so that the tests stay short: 1.5 s in all for the information file.
    KCHttpSettings Quick() const
    {
        KCHttpSettings s;
        s.connect_timeout_ms = 500;
        s.low_speed_seconds = 1;
        s.total_timeout_ms = 1500;
        return s;
    }

    PyHttpServer m_server;
    unsigned char m_pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char m_sk[crypto_sign_SECRETKEYBYTES];
    std::string m_public;
};

TEST_F(Hostile, EveryRequestEndsWithinItsTotalTimeAndSaysWhy)
{
    // The default total limit is 15 s, which Quick() cuts to 1.5 s.
    EXPECT_EQ(KCHttpSettings().total_timeout_ms, 15000);
    const std::string body = "[KALVORN 5]\nVersion=6.2.10\n";
    struct Case {
        const char* name;
        PyHttpServer::Route route;
        KCHttpFailure failure;
        std::string text;
    };
    PyHttpServer::Route drip = Route(body);
    drip.drip_ms = 500;  // 2 bytes a second: above any low-speed limit of 1 byte a second
    PyHttpServer::Route stall = Route(body);
    stall.stall = true;
    PyHttpServer::Route loop;
    loop.location = "/loop";
    PyHttpServer::Route to_file;
    // A redirect to a non-HTTP scheme must end as a transfer failure, without reading the file.
    to_file.location = "file:///etc/passwd";
    PyHttpServer::Route moved;
    moved.location = "/real";
    PyHttpServer::Route gone = Route("weg");
    // Status 410 with a body: the failure text carries the status after a no-break space.
    gone.status = 410;
    const Case cases[] = {
        {"dripping", drip, KCHttpFailure::Timeout, "Fehler: Der Update-Server antwortet nicht (Zeitlimit)."},
        {"stalled", stall, KCHttpFailure::Timeout, "Fehler: Der Update-Server antwortet nicht (Zeitlimit)."},
        {"redirected in a circle", loop, KCHttpFailure::Transfer, "Fehler: Die Übertragung vom Update-Server schlug fehl."},
        {"redirected to a file", to_file, KCHttpFailure::Transfer, "Fehler: Die Übertragung vom Update-Server schlug fehl."},
        {"410", gone, KCHttpFailure::HttpStatus, "Fehler: Der Update-Server meldet HTTP\u00A0410."},
        {"redirected once", moved, KCHttpFailure::None, ""},
    };
    // /real is the target of the single redirect and /loop redirects to itself. Both stay in place
    // while /x is replaced for each case.
    m_server.Serve("/real", body);
    m_server.Serve("/loop", loop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.Serve("/x", c.route);
        KCHttpRequest request;
        request.url = m_server.Address() + "/x";
        std::string got;
        request.sink = [&](const char* d, std::size_t n) {
            got.append(d, n);
            return true;
        };
        // Starts as Transfer rather than None, so the redirected-once case proves that KCHttpGet
        // writes None itself.
        KCHttpFailure failure = KCHttpFailure::Transfer;
        long status = 0;
        request.failure = &failure;
        request.http_status = &status;
        const auto start = Clock::now();
        const int rc = KCHttpGet(request, Quick());
        const long long ms = MsSince(start);
        // 3000 ms is twice the 1.5 s total limit; a drip or stall left to run would last far
        // longer.
        EXPECT_LT(ms, 3000);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(KCHttpFailureText(failure, status), c.text);
        if (c.failure == KCHttpFailure::None) {
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(got, body);
        } else {
            EXPECT_EQ(rc, -1);
            // A failed request may have delivered part of the body to the sink, but never all of
            // it.
            EXPECT_NE(got, body);
        }
    }
    // the circle was followed a few times only
    int loops = 0;
    for (const std::string& t : m_server.Targets())
        loops += t == "/loop";
    // The bool adds 0 or 1, so this counts requests to /loop; the redirect chain must stop after
    // at most 7.
    EXPECT_LE(loops, 7);
}

TEST_F(Hostile, ARequestIsCancelledFromAnotherThreadAtOnce)
{
    PyHttpServer::Route drip = Route(std::string(1000, 'x'));
    // At 100 ms a byte the transfer runs at 10 bytes a second, above the 1 byte a second low-speed
    // limit, and takes about 100 s in all. Only the cancel can end it within the test's time.
    drip.drip_ms = 100;
    m_server.Serve("/x", drip);
    KCHttpSettings s = Quick();
    s.total_timeout_ms = 0;  // no total limit: only the cancel ends it
    std::atomic<bool> stop{false};
    KCHttpRequest request;
    request.url = m_server.Address() + "/x";
    request.cancelled = [&] { return stop.load(); };
    // Starts as None, so Cancelled can only come from KCHttpGet.
    KCHttpFailure failure = KCHttpFailure::None;
    request.failure = &failure;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
    });
    const auto start = Clock::now();
    EXPECT_EQ(KCHttpGet(request, s), -1);
    canceller.join();
    // The cancel comes at 300 ms; under 2 s shows the request is ended soon after the flag is set,
    // not at a limit.
    EXPECT_LT(MsSince(start), 2000);
    EXPECT_EQ(failure, KCHttpFailure::Cancelled);
}

// The whole check of a start against a server that drips its information file: it ends at the
// total limit with the error text and the reason in the notes.
TEST_F(Hostile, ADrippingCheckEndsAtItsLimitAndIsTold)
{
    PyHttpServer::Route drip = Route(kNewer);
    // At 500 ms a byte the short information file would take many seconds, far past the 1.5 s
    // total.
    drip.drip_ms = 500;
    m_server.Serve(kInfo, drip);
    UsualValues(m_server.Address());
    CKalvornStartApp app = MakeApp();
    app.ReadSettings();
    // Set after ReadSettings so that the page uses the short limits.
    app.m_values.http = Quick();
    KCStartPage page(app.m_values, m_starter);
    const auto start = Clock::now();
    // The check runs within OnInitDialog, so timing that call times the whole check.
    page.OnInitDialog(m_services.host);
    EXPECT_LT(MsSince(start), 3000);
    EXPECT_EQ(page.Message(), "Info: Fehler bei Updateprüfung");
    EXPECT_EQ(page.Notes(), "Fehler: Der Update-Server antwortet nicht (Zeitlimit).");
    // After the failed check no update offer is shown.
    EXPECT_EQ(m_services.host.shown, 0);
}

// A server that replays an old, properly signed setup as a newer version, or drips the setup:
// nothing is installed, the update dialog says why, nothing is kept.
TEST_F(Hostile, AReplayedOrDrippedSetupIsNeverInstalled)
{
    // A setup that is only a shell script with filler, written to a file the server sends as the
    // body.
    const std::string old_setup = "#!/bin/sh\n# 6.2.9\n" + std::string(3000, 'o') + "\n";
    const std::string setup_file = (m_dir / "old-setup.bin").string();
    std::ofstream(setup_file, std::ios::binary) << old_setup;
    PyHttpServer::Route replayed;
    replayed.body_file = setup_file;
    PyHttpServer::Route dripped = replayed;
    // At 500 ms a byte the 3000-odd bytes could not arrive before any limit.
    dripped.drip_ms = 500;
    struct Case {
        const char* name;
        PyHttpServer::Route setup;
        std::string status;
    };
    const Case cases[] = {
        {"replayed as 6.2.10", replayed, "Fehler: Signatur ungültig – das Update wurde gelöscht."},
        {"dripped", dripped, "Fehler: Der Update-Server antwortet nicht (Zeitlimit)."},
    };
    UsualValues(m_server.Address());
    // The test's public key is stored as the update key, so that verification uses this key pair.
    SetText(kSettings, KC_SETTING_UPDATE_KEY, KCFromUtf8(m_public));
    m_server.Serve(kInfo, kNewer);
    // signed properly, but as the version it was released as
    std::string sig_base64(sodium_base64_ENCODED_LEN(crypto_sign_BYTES, sodium_base64_VARIANT_ORIGINAL), '\0');
    // The signature is genuine but covers version 6.2.9, while the information file offers 6.2.10.
    // So verification must fail for the replayed setup.
    const std::string sig = SignSetup("6.2.9", old_setup);
    sodium_bin2base64(sig_base64.data(), sig_base64.size(), reinterpret_cast<const unsigned char*>(sig.data()),
                      sig.size(), sodium_base64_VARIANT_ORIGINAL);
    // Drops the NUL that the encoded length counts, so that only the base64 text and a newline are
    // served.
    sig_base64.resize(sig_base64.size() - 1);
    m_server.Serve(kSignature, sig_base64 + "\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.Serve(kSetup, c.setup);
        std::string status;
        // The offer dialog script. The download must fail within 5 s, install must stay disabled
        // and OK must fail. Cancel then closes the dialog, so nothing is started.
        m_services.host.script = [&](KCUpdateOffer& offer) {
            const auto start = Clock::now();
            EXPECT_EQ(offer.OnDownload({}), -1);
            EXPECT_LT(MsSince(start), 5000);
            status = offer.Status();
            EXPECT_FALSE(offer.InstallEnabled());
            EXPECT_EQ(offer.OnOK(), -1);  // nothing there to install
            offer.OnCancel();
        };
        CKalvornStartApp app = MakeApp();
        EXPECT_EQ(app.InitInstance(), 0);
        EXPECT_EQ(status, c.status);
        EXPECT_TRUE(m_starter.starts.empty());
        std::error_code ec;
        // With an error_code, is_empty returns false for a missing path. So the updates folder
        // must exist and be empty after each case.
        EXPECT_TRUE(fs::is_empty(m_dir / "updates", ec));
    }
}

}  // namespace

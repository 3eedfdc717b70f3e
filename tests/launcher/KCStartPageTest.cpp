/*
 * Tests the start page's update check and the HTTP client's limits against a local test server.
 * UpdateCheck::Start writes the usual settings, applies a test's own changes and reads them into
 * an app. It then builds a KCStartPage whose OnInitDialog sends any ping and runs any check, so
 * the requests are already recorded when Start returns. The tests then compare the paths the
 * server saw, the UpdateCheck value in the key store, the page's message and notes, and how often
 * the host showed a dialog. FullQueue and the two KCHttp tests check the connection retries and
 * that only http URLs are fetched.
 */
#include "launcher/KCStartPage.h"

#include "launcher/KCVersion.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include "tests/launcher/LauncherTestSupport.h"

namespace {

using namespace kctest;

// A start against the test server (its private temporary folder shows what stays there).
class UpdateCheck : public LauncherTest {
protected:
    // The page of a start with the usual values (see LauncherTest) and `change` on top.
    std::unique_ptr<KCStartPage> Start(const std::function<void()>& change = {})
    {
        // The usual values come first so that `change` can override them; neither takes effect
        // until ReadSettings reads them below.
        UsualValues(m_server.Address());
        if (change)
            change();
        CKalvornStartApp app = MakeApp();
        app.ReadSettings();
        auto page = std::make_unique<KCStartPage>(app.m_values, m_starter);
        // The ping and the check run here, so every server request a test expects has already been
        // made when Start returns.
        page->OnInitDialog(m_services.host);
        return page;
    }
    // Builds the target a ping is expected to hit. hwid is always kHardwareIdOfA and `version`
    // defaults to the usual installed version, so Ping(1001, 500001) gives
    // "...prgid=1001&kdnum=500001&hwid=<kHardwareIdOfA>&ver=6.0.4".
    std::string Ping(int id, int customer, const std::string& version = "6.0.4") const
    {
        return "/updatecheck/index.php?prgid=" + std::to_string(id) + "&kdnum=" + std::to_string(customer) +
               "&hwid=" + std::to_string(kHardwareIdOfA) + "&ver=" + version;
    }
    // Nothing left in the temporary folder or the installation folder.
    void ExpectNoLeftovers() const
    {
        // rfind(prefix, 0) == 0 is a starts-with test: any entry not named "kalvorn-test-..." is
        // something the check left behind in the temporary folder.
        for (const auto& e : fs::directory_iterator(m_tmp.Dir()))  // the tests' own folders aside
            EXPECT_EQ(e.path().filename().string().rfind("kalvorn-test-", 0), 0u) << e.path();
        // The installation folder may hold nothing but machine-id.
        for (const auto& e : fs::directory_iterator(m_dir))
            EXPECT_EQ(e.path().filename(), "machine-id");
    }

    // The fixture's own server: Serve and Remove set the answer for a path, Targets lists the
    // requested paths in order, and ClearRequests forgets them.
    TestHttpServer m_server;
};

// The path of the update information; its Version entry is compared with the installed version.
const std::string kInfo = "/download/kunden/update6.ini";

// Mode 2 pings with prgid 1000 and stores mode 1, but it does not fetch kInfo. So although 9.0 is
// offered, the page shows no message and the host shows nothing.
TEST_F(UpdateCheck, FirstStartPingsOnceStoresTheModeAndDoesNotCheck)
{
    m_server.Serve(kInfo, "[KALVORN 5]\nVersion=9.0\n");
    auto page = Start([&] { SetInt(KC_PRODUCT_KEY, u"UpdateCheck", 2); });
    EXPECT_EQ(m_server.Targets(), (std::vector<std::string>{
                                      "/updatecheck/index.php?prgid=1000&kdnum=12345&hwid=1678518572&ver=6.0.4"}));
    EXPECT_EQ(KCKeyGetInt(KCKeyArea::User, KC_PRODUCT_KEY, u"UpdateCheck", -1), 1);
    EXPECT_EQ(page->UpdateMode(), 1);
    EXPECT_TRUE(page->CheckBoxTicked());
    EXPECT_EQ(page->Message(), "");
    EXPECT_EQ(m_services.host.shown, 0);
}

TEST_F(UpdateCheck, QueryValuesAreEscaped)
{
    auto page = Start([&] {
        SetInt(KC_PRODUCT_KEY, u"UpdateCheck", 2);
        SetText(KC_PRODUCT_KEY, u"Version", u"6.0 b&x");
    });
    EXPECT_EQ(m_server.Targets(), (std::vector<std::string>{Ping(1000, 12345, "6.0%20b%26x")}));
}

// The limit is strict. 500000 sends no ping, while 500001 pings with prgid 1001 before fetching
// kInfo. In both cases the offered 6.0.4 equals the installed version, so the page says the
// version is current.
TEST_F(UpdateCheck, CustomersAbove500000PingAtEveryStartAndWhenTheBoxIsTicked)
{
    m_server.Serve(kInfo, "[KALVORN 5]\nVersion=6.0.4\n");
    for (int customer : {500000, 500001}) {
        SCOPED_TRACE(customer);
        m_server.ClearRequests();
        auto page = Start([&] { SetInt(kSettings, KC_SETTING_CUSTOMER, customer); });
        std::vector<std::string> expected;
        if (customer > 500000)
            expected.push_back(Ping(1001, customer));
        expected.push_back(kInfo);
        EXPECT_EQ(m_server.Targets(), expected);
        EXPECT_EQ(page->Message(), "Info: Installierte Version ist aktuell");

        // Untick: stored, nothing sent. Tick: stored, the page refreshed.
        m_server.ClearRequests();
        // Unticking only stores 0 and sends nothing. Ticking stores 1 and repeats the start's
        // requests in the same order, ping included for 500001, so the targets equal `expected`
        // again.
        EXPECT_EQ(page->OnUpdateCheckBox(false, m_services.host), 0);
        EXPECT_EQ(KCKeyGetInt(KCKeyArea::User, KC_PRODUCT_KEY, u"UpdateCheck", -1), 0);
        EXPECT_TRUE(m_server.Targets().empty());
        EXPECT_EQ(page->OnUpdateCheckBox(true, m_services.host), 0);
        EXPECT_EQ(KCKeyGetInt(KCKeyArea::User, KC_PRODUCT_KEY, u"UpdateCheck", -1), 1);
        EXPECT_EQ(m_server.Targets(), expected);
    }
}

// With mode 0 the start checked nothing, and ticking the box here stores the value without sending
// a request or setting a message.
TEST_F(UpdateCheck, TickingTheBoxOnAStartThatDoesNotCheckShowsNoResult)
{
    m_server.Serve(kInfo, "[KALVORN 5]\nVersion=9.0\n");
    auto page = Start([&] { SetInt(KC_PRODUCT_KEY, u"UpdateCheck", 0); });
    EXPECT_FALSE(page->CheckBoxTicked());
    EXPECT_EQ(page->OnUpdateCheckBox(true, m_services.host), 0);
    EXPECT_TRUE(m_server.Targets().empty());
    EXPECT_EQ(page->Message(), "");
}

TEST_F(UpdateCheck, AWriteTheKeyStoreRefusesAnswersMinusOne)
{
    auto page = Start([&] { SetInt(KC_PRODUCT_KEY, u"UpdateCheck", 0); });
    // The next save of the key store fails. Reset to 0 below, so that the later WriteUpdateCheck
    // can save.
    KCKeyStoreFailNthSave(1);
    ::testing::internal::CaptureStderr();  // the key store tells its failure there
    // A failed save makes OnUpdateCheckBox return -1 and leaves the stored 0. WriteUpdateCheck
    // then saves 1, so the page kept the ticked state.
    EXPECT_EQ(page->OnUpdateCheckBox(true, m_services.host), -1);
    ::testing::internal::GetCapturedStderr();
    KCKeyStoreFailNthSave(0);
    // the page says why
    EXPECT_NE(page->Notes().find("lässt sich nicht speichern"), std::string::npos) << page->Notes();
    EXPECT_EQ(KCKeyGetInt(KCKeyArea::User, KC_PRODUCT_KEY, u"UpdateCheck", -1), 0);
    EXPECT_EQ(page->WriteUpdateCheck(), 0);
    EXPECT_EQ(KCKeyGetInt(KCKeyArea::User, KC_PRODUCT_KEY, u"UpdateCheck", -1), 1);
}

// A key store set aside as unreadable at start is told on the page (its note field), until a
// check's result takes the field.
TEST_F(UpdateCheck, AKeyStoreSetAsideAtStartIsToldOnThePage)
{
    const fs::path file = KCKeyStoreFile(KCKeyArea::User);
    fs::create_directories(file.parent_path());
    // Writes unreadable content into the user key store before the settings are read.
    std::ofstream(file, std::ios::binary) << "kaputt\n";
    ::testing::internal::CaptureStderr();
    CKalvornStartApp app = MakeApp();
    app.ReadSettings();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("ist nicht lesbar"), std::string::npos);
    KCStartPage page(app.m_values, m_starter);
    page.OnInitDialog(m_services.host);
    // The page's notes name the store's path and say that it was set aside.
    EXPECT_NE(page.Notes().find(file.string() + " ist nicht lesbar"), std::string::npos) << page.Notes();
    EXPECT_NE(page.Notes().find("beiseitegelegt"), std::string::npos) << page.Notes();
}

TEST_F(UpdateCheck, InstalledAndOfferedVersions)
{
    const std::string all_notes = "Readme1=R1\nReadme2=R2\nReadme3=R3\nReadme4=R4\nReadme5=R5\n"
                                  "Readme6=R6\nReadme7=R7\nReadme8=R8\nReadme9=R9\n";
    const std::string newer = "Info: Neuere Version 6.2.10 zum Download bereit";
    const std::string current = "Info: Installierte Version ist aktuell";
    const std::string error = "Info: Fehler bei Updateprüfung";
    // an error's notes tell why, in one line
    const std::string invalid = "Fehler: Die Update-Information ist ungültig.";
    const std::string too_long = "Fehler: Die Antwort des Update-Servers ist zu groß.";
    // A missing answer removes kInfo, so the server answers 404. With language 4 the page uses the
    // Polish message, as the case with the 1250 name shows.
    struct Case {
        const char* name;
        std::string installed;
        std::optional<TestHttpServer::Response> answer;  // none: 404
        std::string message;
        std::string notes;
        int language = 0;
    };
    const auto ini = [](const std::string& body) {
        return std::optional<TestHttpServer::Response>(TestHttpServer::Response{200, body});
    };
    // From the cases: the notes are nine Readme entries joined by CRLF, with an empty line after
    // the first, and each is cut to 128 characters. Absent entries stay empty, and section and key
    // names match in any case. Versions compare part by part as numbers, so 6.2.9 < 6.2.10 and
    // 6.2.0 == 6.2. A non-numeric or 40-character version on either side is invalid. A body over
    // 64 KiB is rejected with or without a length, and a body that stalls hits the time limit.
    const Case cases[] = {
        {"newer", "6.0.4", ini("[KALVORN 5]\r\nVersion=6.2.10\r\n" + all_notes), newer,
         "R1\r\n\r\nR2\r\nR3\r\nR4\r\nR5\r\nR6\r\nR7\r\nR8\r\nR9"},
        {"newer, notes missing", "6.0.4", ini("[KALVORN 5]\nVersion=6.2.10\nReadme1=R1\nReadme3=R3\n"), newer,
         "R1\r\n\r\n\r\nR3\r\n\r\n\r\n\r\n\r\n\r\n"},
        {"newer, names in other case", "6.0.4", ini("[kalvorn 5]\nVERSION=6.2.10\nREADME1=R1\n"), newer,
         "R1\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"},
        {"newer, no length", "6.0.4",
         TestHttpServer::Response{200, "[KALVORN 5]\nVersion=6.2.10\nReadme1=R1\n", false}, newer,
         "R1\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"},
        {"newer, Polish notes in 1250", "6.0.4", ini("[KALVORN 5]\nVersion=6.2.10\nReadme1=Pobra\xE6\n"),
         "Informacja: nowsza wersja 6.2.10 jest gotowa do pobrania", "Pobrać\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n", 4},
        {"newer, notes cut to 128", "6.0.4", ini("[KALVORN 5]\nVersion=6.2.10\nReadme1=" + std::string(200, 'n')),
         newer, std::string(128, 'n') + "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"},
        {"6.2.9 is older than 6.2.10", "6.2.10", ini("[KALVORN 5]\nVersion=6.2.9\n" + all_notes), current, ""},
        {"6.2.0 equals 6.2", "6.2", ini("[KALVORN 5]\nVersion=6.2.0\n" + all_notes), current, ""},
        {"no Version", "6.2.1", ini("[KALVORN 5]\nReadme1=R1\n"), error, invalid},
        {"Version ?", "6.2.1", ini("[KALVORN 5]\nVersion=?\n"), error, invalid},
        {"Version 6.2.x", "6.0.4", ini("[KALVORN 5]\nVersion=6.2.x\n"), error, invalid},
        {"Version ../../x", "6.0.4", ini("[KALVORN 5]\nVersion=../../x\n"), error, invalid},
        {"Version of 40 characters", "6.0.4", ini("[KALVORN 5]\nVersion=" + std::string(40, '7') + "\n"), error, invalid},
        {"installed version no version", "6.0 beta", ini("[KALVORN 5]\nVersion=6.2.10\n"), error, invalid},
        {"404", "6.0.4", std::nullopt, error, "Fehler: Der Update-Server meldet HTTP\u00A0404."},
        {"500", "6.0.4", TestHttpServer::Response{500, "[KALVORN 5]\nVersion=9\n"}, error, "Fehler: Der Update-Server meldet HTTP\u00A0500."},
        {"over 64 KiB", "6.0.4", ini("[KALVORN 5]\nVersion=6.2.10\n;" + std::string(64 * 1024, 'x')), error, too_long},
        {"over 64 KiB, no length", "6.0.4",
         TestHttpServer::Response{200, "[KALVORN 5]\nVersion=6.2.10\n;" + std::string(64 * 1024, 'x'), false},
         error, too_long},
        {"stalled after the headers", "6.0.4",
         TestHttpServer::Response{200, "[KALVORN 5]\nVersion=6.2.10\n", true, true}, error, "Fehler: Der Update-Server antwortet nicht (Zeitlimit)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs under its own configuration home, named after the case.
        ConfigHome home(std::string("versions-") + c.name);
        if (c.answer)
            m_server.Serve(kInfo, *c.answer);
        else
            m_server.Remove(kInfo);
        m_server.ClearRequests();
        m_services.host.shown = 0;
        auto page = Start([&] {
            SetText(KC_PRODUCT_KEY, u"Version", KCPathToUtf16(c.installed));
            SetInt(kSettings, u"Language", c.language);
        });
        EXPECT_EQ(page->Message(), c.message);
        EXPECT_EQ(page->Notes(), c.notes);
        // The host shows the offer dialog only when a newer version is found; for "current" and
        // for any error it shows nothing.
        EXPECT_EQ(m_services.host.shown, c.message == current || c.message == error ? 0 : 1);
        // Only kInfo is requested: the usual mode is not a first start, and customer 12345 is not
        // above 500000, so there is no ping.
        EXPECT_EQ(m_server.Targets(), std::vector<std::string>{kInfo});
        ASSERT_FALSE(m_server.Requests().empty());
        EXPECT_NE(m_server.Requests()[0].head.find("Cache-Control: no-cache"), std::string::npos);
        ExpectNoLeftovers();
    }
}

TEST_F(UpdateCheck, NoServerOrNoAnswerIsAFailedCheck)
{
    // An empty address means no server is set; RefusingAddress gives one where the connection is
    // refused.
    for (const std::string& address : {std::string(), TestHttpServer::RefusingAddress()}) {
        SCOPED_TRACE(address);
        // The pings of a first start fail silently.
        {
            ConfigHome home("no-server-first-start");
            auto page = Start([&] {
                SetText(kSettings, KC_SETTING_UPDATE_SERVER, KCPathToUtf16(address));
                SetInt(KC_PRODUCT_KEY, u"UpdateCheck", 2);
                SetInt(kSettings, KC_SETTING_CUSTOMER, 600000);
            });
            EXPECT_EQ(page->Message(), "");
            EXPECT_EQ(page->OnUpdateCheckBox(true, m_services.host), 0);
        }
        // With the check on, the page tells the failure.
        ConfigHome home("no-server");
        auto page = Start([&] { SetText(kSettings, KC_SETTING_UPDATE_SERVER, KCPathToUtf16(address)); });
        EXPECT_EQ(page->Message(), "Info: Fehler bei Updateprüfung");
        // The notes tell an empty setting apart from a server that cannot be reached.
        EXPECT_EQ(page->Notes(), address.empty() ? "Fehler: Es ist kein Update-Server eingestellt."
                                                 : "Fehler: Der Update-Server ist nicht erreichbar.");
        EXPECT_EQ(m_services.host.shown, 0);
        // The fixture's server is not the configured one here, so it sees no request.
        EXPECT_TRUE(m_server.Targets().empty());
        ExpectNoLeftovers();
    }
}

// A port on 127.0.0.1 whose queue of connections is full: a further connection is never taken.
class FullQueue {
public:
    // Binding to port 0 lets the system pick a free loopback port, which getsockname reads back.
    // The backlog is 0, and three non-blocking connects then take up the queue. The 50 ms sleep
    // gives those connects time to settle before a test connects.
    FullQueue()
    {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_listen, 0);
        socklen_t len = sizeof addr;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        // ntohs turns the port back into host byte order for Address().
        m_port = ntohs(addr.sin_port);
        for (int& fd : m_fill) {
            fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        }
        ::usleep(50000);
    }
    ~FullQueue()
    {
        for (int fd : m_fill)
            ::close(fd);
        ::close(m_listen);
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    int m_listen = -1;
    int m_port = 0;
    // The three connections that fill the queue; -1 until the constructor opens them.
    int m_fill[3] = {-1, -1, -1};
};

// With connect_timeout_ms at 200 and three attempts, the call takes at least 3 × 200 − 50 = 550 ms
// and must give up well under 3 s. The last line pins the default timeout at 1000 ms.
TEST(KCHttp, AConnectionThatIsNotTakenIsTriedThreeTimesThenGivenUp)
{
    FullQueue queue;
    KCHttpSettings settings;
    settings.connect_timeout_ms = 200;
    KCHttpRequest request;
    request.url = queue.Address() + "/x";
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(KCHttpGet(request, settings, &error), -1);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // three attempts of 200 ms each
    EXPECT_GE(ms, 3 * 200 - 50) << error;
    EXPECT_LT(ms, 3000) << error;
    EXPECT_EQ(settings.connect_attempts, 3);
    EXPECT_EQ(KCHttpSettings().connect_timeout_ms, 1000);
}

TEST(KCHttp, OnlyHttpIsSpoken)
{
    const std::string dir = TempDir("http-file");
    std::ofstream(dir + "/x") << "secret";
    std::string got;
    KCHttpRequest request;
    request.url = "file://" + dir + "/x";
    request.sink = [&](const char* d, std::size_t n) {
        got.append(d, n);
        return true;
    };
    EXPECT_EQ(KCHttpGet(request, KCHttpSettings()), -1);
    EXPECT_EQ(got, "");
}

}  // namespace

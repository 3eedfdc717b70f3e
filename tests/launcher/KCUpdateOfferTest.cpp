#include "launcher/KCUpdateOffer.h"

#include "launcher/KCSignature.h"

#include <gtest/gtest.h>

#include <sodium.h>
#include <sys/stat.h>

#include "tests/launcher/LauncherTestSupport.h"

namespace {

using namespace kctest;

std::string ReadAll(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// A signing key made for the test.
struct TestKey {
    TestKey()
    {
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(pk, sk);
        char text[sodium_base64_ENCODED_LEN(crypto_sign_PUBLICKEYBYTES, sodium_base64_VARIANT_ORIGINAL)];
        sodium_bin2base64(text, sizeof text, pk, sizeof pk, sodium_base64_VARIANT_ORIGINAL);
        public_base64 = text;
    }
    std::string Sign(const std::string& data) const
    {
        std::string sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(data.data()), data.size(), sk);
        return sig;
    }
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    std::string public_base64;
};

std::string Base64(const std::string& bytes)
{
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);
    return out;
}

TEST(KCSignature, DetachedSignatures)
{
    TestKey key;
    TestKey other;
    const std::string data = "#!/bin/sh\necho setup\n";
    const std::string sig = key.Sign(data);
    struct Case {
        const char* name;
        std::string data, signature, key;
        bool good;
    };
    const Case cases[] = {
        {"raw", data, sig, key.public_base64, true},
        {"base64 with line end", data, Base64(sig) + "\n", key.public_base64, true},
        {"data changed", data + " ", sig, key.public_base64, false},
        {"other key", data, sig, other.public_base64, false},
        {"signature of other data", data, key.Sign("x"), key.public_base64, false},
        {"empty key", data, sig, "", false},
        {"key not base64", data, sig, "not a key!", false},
        {"short key", data, sig, Base64(std::string(31, 'k')), false},
        {"empty signature", data, "", key.public_base64, false},
        {"short signature", data, sig.substr(0, 63), key.public_base64, false},
        {"long signature", data, sig + "x", key.public_base64, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KCVerifySignature(c.data.data(), c.data.size(), c.signature, c.key), c.good) << c.name;
}

const std::string kSetup = "/download/kunden/kc6v21.exe";
const std::string kSignature = "/download/kunden/kc6v21.exe.sig";

// An offer of 6.2.10 against the test server.
class Download : public LauncherTest {
protected:
    Download()
    {
        m_setup = "#!/bin/sh\n# setup\n" + std::string(5000, 's') + "\n";
        m_server.Serve(kSetup, m_setup);
        m_server.Serve(kSignature, m_key.Sign(m_setup));
        m_settings.low_speed_seconds = 1;
        m_remote = KCUpdateServer(m_server.Address(), m_settings);
        m_data.lang = KCLang::German;
        m_data.offered = "6.2.10";
        m_data.installed = "6.0.4";
        m_data.install_dir = m_dir;
        m_data.customer = 12345;
        m_data.hardware_id = 77;
        m_data.public_key = m_key.public_base64;
    }
    KCUpdateOffer::Progress Recorder()
    {
        return {[this](std::int64_t length) { m_ranges.push_back(length); },
                [this](std::uint64_t done) { m_done.push_back(done); }};
    }
    fs::path Target() const { return m_dir / "updates" / "kc6v_6.2.10.exe"; }
    // Files in the updates folder.
    std::vector<std::string> Updates() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(m_dir / "updates"))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    TestHttpServer m_server;
    TestKey m_key;
    std::string m_setup;
    KCHttpSettings m_settings;
    KCUpdateServer m_remote;
    KCUpdateOfferData m_data;
    std::vector<std::int64_t> m_ranges;
    std::vector<std::uint64_t> m_done;
};

const std::string kPing1002 = "/updatecheck/index.php?prgid=1002&kdnum=12345&hwid=77&ver=6.0.4";

TEST_F(Download, TheSetupGoesIntoTheUpdatesFolderWithProgress)
{
    for (bool with_length : {true, false}) {
        SCOPED_TRACE(with_length);
        m_server.Serve(kSetup, TestHttpServer::Response{200, m_setup, with_length});
        m_server.ClearRequests();
        m_ranges.clear();
        m_done.clear();
        fs::remove_all(m_dir / "updates");
        KCUpdateOffer offer(m_data, m_remote, m_starter);
        offer.OnInitDialog();
        EXPECT_FALSE(offer.InstallEnabled());
        EXPECT_EQ(offer.Description(), KCUpdateTextsOf(KCLang::German).description);
        ASSERT_EQ(offer.OnDownload(Recorder()), 0) << offer.LastError();
        EXPECT_EQ(offer.Target(), Target());
        EXPECT_EQ(ReadAll(Target()), m_setup);
        EXPECT_EQ(Updates(), (std::vector<std::string>{"kc6v_6.2.10.exe", "kc6v_6.2.10.exe.sig"}));
        EXPECT_EQ(m_ranges, std::vector<std::int64_t>{with_length ? std::int64_t(m_setup.size()) : -1});
        ASSERT_FALSE(m_done.empty());
        EXPECT_EQ(m_done.back(), m_setup.size());
        EXPECT_TRUE(std::is_sorted(m_done.begin(), m_done.end()));
        EXPECT_TRUE(offer.InstallEnabled());
        EXPECT_EQ(offer.CancelFlag(), 0);
        EXPECT_EQ(offer.Description(),
                  "Das Update wurde im Ordner ...\\KALVORN 6\\updates gespeichert und kann jetzt oder später "
                  "installiert werden.");
        EXPECT_EQ(m_server.Targets(), (std::vector<std::string>{kSetup, kSignature, kPing1002}));
        EXPECT_NE(m_server.Requests()[0].head.find("Cache-Control: no-cache"), std::string::npos);
    }
}

TEST_F(Download, AFailedDownloadClosesTheDialogPingsAndKeepsNoFile)
{
    const struct {
        const char* name;
        std::optional<TestHttpServer::Response> answer;
    } cases[] = {
        {"404", std::nullopt},
        {"stalled", TestHttpServer::Response{200, m_setup, true, true}},
        {"cut short", TestHttpServer::Response{200, m_setup.substr(0, 100), true, false, 5000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir / "updates");
        if (c.answer)
            m_server.Serve(kSetup, *c.answer);
        else
            m_server.Remove(kSetup);
        m_server.ClearRequests();
        KCUpdateOffer offer(m_data, m_remote, m_starter);
        offer.OnInitDialog();
        EXPECT_EQ(offer.OnDownload(Recorder()), -1);
        EXPECT_EQ(offer.CancelFlag(), 1);
        EXPECT_FALSE(offer.InstallEnabled());
        EXPECT_EQ(m_server.Targets(), (std::vector<std::string>{kSetup, kPing1002}));
        EXPECT_TRUE(Updates().empty());
    }
}

TEST_F(Download, AnOfferedVersionThatIsNoVersionReachesNoPath)
{
    m_data.offered = "../../x";
    KCUpdateOffer offer(m_data, m_remote, m_starter);
    EXPECT_EQ(offer.DownloadUpdate(Recorder()), -1);
    EXPECT_TRUE(m_server.Targets().empty());
    EXPECT_FALSE(fs::exists(m_dir / "updates"));
}

TEST_F(Download, OnlyAVerifiedSetupIsStartedFromAPrivateCopy)
{
    struct Case {
        const char* name;
        std::function<void()> before;  // before the download
        std::function<void()> after;   // between download and install
        bool good;
    };
    const Case cases[] = {
        {"good", [] {}, [] {}, true},
        {"base64 signature", [&] { m_server.Serve(kSignature, Base64(m_key.Sign(m_setup)) + "\n"); }, [] {}, true},
        {"bad signature", [&] { m_server.Serve(kSignature, m_key.Sign("other")); }, [] {}, false},
        {"missing signature", [&] { m_server.Remove(kSignature); }, [] {}, false},
        {"empty key", [&] { m_data.public_key.clear(); }, [] {}, false},
        {"file changed after the download", [] {}, [&] { std::ofstream(Target(), std::ios::app) << "x"; }, false},
        {"signature removed after the download", [] {},
         [&] { fs::remove(KCUpdateOffer::SignaturePath(Target())); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.Serve(kSignature, m_key.Sign(m_setup));
        m_data.public_key = m_key.public_base64;
        m_starter.starts.clear();
        fs::remove_all(m_dir / "updates");
        c.before();
        KCUpdateOffer offer(m_data, m_remote, m_starter);
        offer.OnInitDialog();
        ASSERT_EQ(offer.OnDownload(Recorder()), 0);
        c.after();
        const int result = offer.OnOK();
        if (c.good) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(offer.EndsLauncher());
            EXPECT_EQ(offer.ExitCode(), 0);
            ASSERT_EQ(m_starter.starts.size(), 1u);
            const std::vector<std::string>& argv = m_starter.starts[0];
            ASSERT_EQ(argv.size(), 2u);
            EXPECT_EQ(argv[1], "/auto");
            const fs::path copy = argv[0];
            EXPECT_EQ(copy.filename(), "kc6v_6.2.10.exe");
            EXPECT_NE(copy.parent_path(), m_dir / "updates");
            EXPECT_EQ(ReadAll(copy), m_setup);
            struct stat st{};
            ASSERT_EQ(::stat(copy.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0700u);
            ASSERT_EQ(::stat(copy.parent_path().c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0700u);
            fs::remove_all(copy.parent_path());
            EXPECT_TRUE(fs::exists(Target()));
        } else {
            EXPECT_EQ(result, -1);
            EXPECT_FALSE(offer.EndsLauncher());
            EXPECT_TRUE(m_starter.starts.empty());
            EXPECT_FALSE(offer.InstallEnabled());
            EXPECT_FALSE(fs::exists(Target()));
            EXPECT_TRUE(Updates().empty());
        }
    }
}

TEST_F(Download, ASetupThatCannotBeStartedEndsTheLauncherWithOne)
{
    KCUpdateOffer offer(m_data, m_remote, m_starter);
    ASSERT_EQ(offer.OnDownload(Recorder()), 0);
    m_starter.result = EACCES;
    EXPECT_EQ(offer.OnOK(), EACCES);
    EXPECT_TRUE(offer.EndsLauncher());
    EXPECT_EQ(offer.ExitCode(), 1);
    ASSERT_EQ(m_starter.starts.size(), 1u);
    EXPECT_FALSE(fs::exists(fs::path(m_starter.starts[0][0]).parent_path()));
}

// The whole start: a newer version opens the update dialog before the page; its install ends
// the launcher with 0, and a failed download returns to the page with the newer-version text.
TEST_F(Download, ThroughTheStart)
{
    UsualValues(m_server.Address());
    SetText(kSettings, KC_SETTING_UPDATE_KEY, KCPathToUtf16(m_key.public_base64));
    m_server.Serve("/download/kunden/update6.ini", "[KALVORN 5]\nVersion=6.2.10\nReadme1=neu\n");
    bool page_seen = false;
    m_services.dialog = [&](KCStartPage&) {
        page_seen = true;
        return false;
    };
    m_services.host.script = [&](KCUpdateOffer& offer) {
        EXPECT_FALSE(page_seen);
        EXPECT_EQ(offer.Data().offered, "6.2.10");
        ASSERT_EQ(offer.OnDownload({}), 0);
        EXPECT_EQ(offer.OnOK(), 0);
    };
    {
        CKalvornStartApp app = MakeApp();
        EXPECT_EQ(app.InitInstance(), 0);
    }
    EXPECT_FALSE(page_seen);
    ASSERT_EQ(m_starter.starts.size(), 1u);
    EXPECT_EQ(m_starter.starts[0][1], "/auto");
    fs::remove_all(fs::path(m_starter.starts[0][0]).parent_path());

    // A failed download closes the update dialog; the page shows the newer version.
    m_server.Remove(kSetup);
    m_starter.starts.clear();
    m_services.host.script = [&](KCUpdateOffer& offer) { EXPECT_EQ(offer.OnDownload({}), -1); };
    m_services.dialog = [&](KCStartPage& page) {
        page_seen = true;
        EXPECT_EQ(page.Message(), "Info: Neuere Version 6.2.10 zum Download bereit");
        EXPECT_EQ(page.Notes(), "neu\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
        page.Choose(KC_CHOICE_STANDARD);
        return true;
    };
    CKalvornStartApp app = MakeApp();
    EXPECT_EQ(app.InitInstance(), 0);
    EXPECT_TRUE(page_seen);
    EXPECT_EQ(m_starter.starts, (std::vector<std::vector<std::string>>{{m_dir.string() + "/kalvorn"}}));
}

}  // namespace

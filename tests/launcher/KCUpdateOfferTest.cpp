/*
 * Tests the signature checks of a downloaded setup, the developers' signing tool and the
 * KCUpdateOffer download dialog. TestKey makes a fresh libsodium key pair for each test and signs
 * either raw bytes or the message KCSetupSignedMessage builds from version, file name and SHA-256.
 * The Download fixture serves a setup and its signature for 6.2.10 from the test server and fills
 * KCUpdateOfferData with matching values. Each test then builds an offer, calls OnInitDialog,
 * calls OnDownload with a recording Progress, and may call OnOK, which checks again and starts
 * through m_starter. Updates() lists what is left below the updates folder, so the tests can check
 * that failures keep nothing.
 */
#include "launcher/KCUpdateOffer.h"

#include "launcher/KCSignature.h"

#include <gtest/gtest.h>

#include <memory>

#include <sodium.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "tests/launcher/LauncherTestSupport.h"

namespace {

using namespace kctest;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// A signing key made for the test.
struct TestKey {
    // sodium_init returns 0, or 1 when already done, and must succeed before keys are made. The
    // public key is kept as base64 with padding, in the form the checks take it.
    TestKey()
    {
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(pk, sk);
        // ENCODED_LEN counts the closing NUL, so the buffer fits and the assignment below stops at
        // that NUL.
        char text[sodium_base64_ENCODED_LEN(crypto_sign_PUBLICKEYBYTES, sodium_base64_VARIANT_ORIGINAL)];
        sodium_bin2base64(text, sizeof text, pk, sizeof pk, sodium_base64_VARIANT_ORIGINAL);
        public_base64 = text;
    }
    // The signature a release of `setup` as `version` under the server's file name carries.
    std::string SignSetup(const std::string& version, const std::string& setup,
                          const std::string& file = KC_SETUP_FILE_NAME) const
    {
        // Signs the message that binds version, file name and the setup's hash, not the bare setup
        // bytes; `file` defaults to KC_SETUP_FILE_NAME.
        return Sign(KCSetupSignedMessage(version, file, setup.data(), setup.size()));
    }
    std::string Sign(const std::string& data) const
    {
        // A detached signature is crypto_sign_BYTES (64) raw bytes, kept here without any
        // encoding.
        std::string sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(data.data()), data.size(), sk);
        return sig;
    }
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    std::string public_base64;
};

// Encodes with padding and no line breaks. A 64-byte signature needs 88 characters plus a NUL, so
// the buffer is 89 long, and the resize drops the NUL to leave 88.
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
    // The check takes the raw 64 bytes or their base64 with a line end. It rejects 63 or 65 bytes,
    // a key of 31 bytes, and a key that is not base64.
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

TEST(KCSignature, TheSetupMessageBindsVersionNameAndBytes)
{
    TestKey key;
    const std::string setup = "setup bytes";
    // The hex is lowercase and 64 characters long.
    EXPECT_EQ(KCSha256Hex("abc", 3), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The signed message is a header line followed by version=, file= and sha256= lines, each
    // ending with "\n".
    EXPECT_EQ(KCSetupSignedMessage("6.2.10", "kc6v21.exe", "abc", 3),
              "KALVORN SETUP 1\nversion=6.2.10\nfile=kc6v21.exe\n"
              "sha256=ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n");
    const std::string good = key.SignSetup("6.2.10", setup);
    struct Case {
        const char* name;
        std::string version, file, data, signature, key;
        KCSetupCheck result;
    };
    // Each check has its own result: NoSignature for an empty signature, NoKey for an empty or
    // non-base64 key, and BadSignature when the version, the name, the bytes or the signed message
    // differ.
    const Case cases[] = {
        {"as signed", "6.2.10", "kc6v21.exe", setup, good, key.public_base64, KCSetupCheck::Good},
        {"base64 signature", "6.2.10", "kc6v21.exe", setup, Base64(good) + "\n", key.public_base64, KCSetupCheck::Good},
        {"offered as another version", "6.3", "kc6v21.exe", setup, good, key.public_base64, KCSetupCheck::BadSignature},
        {"under another name", "6.2.10", "kc6v22.exe", setup, good, key.public_base64, KCSetupCheck::BadSignature},
        {"other bytes", "6.2.10", "kc6v21.exe", setup + " ", good, key.public_base64, KCSetupCheck::BadSignature},
        {"signature over the bare setup", "6.2.10", "kc6v21.exe", setup, key.Sign(setup), key.public_base64,
         KCSetupCheck::BadSignature},
        {"no signature", "6.2.10", "kc6v21.exe", setup, "", key.public_base64, KCSetupCheck::NoSignature},
        {"no key", "6.2.10", "kc6v21.exe", setup, good, "", KCSetupCheck::NoKey},
        {"key not base64", "6.2.10", "kc6v21.exe", setup, good, "kein Schlüssel", KCSetupCheck::NoKey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KCVerifySetup(c.data.data(), c.data.size(), c.version, c.file, c.signature, c.key), c.result)
            << c.name;
}

// A release signed with the developers' tool verifies as the launcher checks it, and only as the
// version and file name it was signed for.
TEST(KCSignature, TheSigningToolSignsWhatTheLauncherChecks)
{
    const std::string dir = kctest::TempDir("sign-tool");
    const std::string secret = dir + "/release.key";
    const std::string setup_file = dir + "/kc6v21.exe";
    const std::string setup = "#!/bin/sh\n# setup 6.2.10\n";
    std::ofstream(setup_file, std::ios::binary) << setup;
    auto run = [](const std::vector<std::string>& argv, std::string& out) {
        int status = -1;
        out.clear();
        // A run counts as success only when KCRunAndRead returns 0 and the tool exited normally
        // with status 0; `out` is cleared first, so it holds only this run's output.
        return KCRunAndRead(argv, out, 4096, 10000, &status) == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    std::string public_key;
    ASSERT_TRUE(run({KC_SIGN_TOOL, "keygen", secret}, public_key));
    // keygen prints the public key followed by a line end; stripping it leaves the bare base64
    // key.
    public_key.erase(public_key.find_last_not_of("\n") + 1);
    struct stat st{};
    ASSERT_EQ(::stat(secret.c_str(), &st), 0);
    // The private key file is readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    std::string out;
    EXPECT_FALSE(run({KC_SIGN_TOOL, "keygen", secret}, out));  // never over a key
    std::string signature;
    ASSERT_TRUE(run({KC_SIGN_TOOL, "sign", secret, "6.2.10", setup_file}, signature));
    EXPECT_EQ(KCVerifySetup(setup.data(), setup.size(), "6.2.10", "kc6v21.exe", signature, public_key),
              KCSetupCheck::Good);
    EXPECT_EQ(KCVerifySetup(setup.data(), setup.size(), "6.2.11", "kc6v21.exe", signature, public_key),
              KCSetupCheck::BadSignature);
    const std::string sig_file = dir + "/kc6v21.exe.sig";
    std::ofstream(sig_file) << signature;
    EXPECT_TRUE(run({KC_SIGN_TOOL, "verify", public_key, "6.2.10", setup_file, sig_file}, out));
    EXPECT_FALSE(run({KC_SIGN_TOOL, "verify", public_key, "6.3", setup_file, sig_file}, out));
    // a version the launcher would never take is not signed at all
    for (const char* version : {"6.2.10 ", "v6.3", "6..2", "6.2.", "1.2.3.4.5.6.7"}) {
        SCOPED_TRACE(version);
        out = "untouched";
        EXPECT_FALSE(run({KC_SIGN_TOOL, "sign", secret, version, setup_file}, out));
        EXPECT_EQ(out, "");
    }
}

// The server paths of the setup and of its signature, which sits beside it with ".sig".
const std::string kSetup = "/download/kunden/kc6v21.exe";
const std::string kSignature = "/download/kunden/kc6v21.exe.sig";

// An offer of 6.2.10 against the test server.
class Download : public LauncherTest {
protected:
    Download()
    {
        // A setup of a little over 5000 bytes; the tests compare the stored file and the progress
        // counts with it.
        m_setup = "#!/bin/sh\n# setup\n" + std::string(5000, 's') + "\n";
        m_server.Serve(kSetup, m_setup);
        m_server.Serve(kSignature, m_key.SignSetup("6.2.10", m_setup));
        // A one-second low-speed limit for the downloads below.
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
        // The first callback gets the announced length, or -1 without one; the second gets the
        // bytes received so far. The cancel callback stays empty.
        return {[this](std::int64_t length) { m_ranges.push_back(length); },
                [this](std::uint64_t done) { m_done.push_back(done); }, {}};
    }
    // Everything below the updates folder, as relative paths.
    std::vector<std::string> Updates() const
    {
        std::vector<std::string> out;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(m_dir / "updates", ec); it != fs::recursive_directory_iterator();
             ++it)
            out.push_back(fs::relative(it->path(), m_dir / "updates").string());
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

// The ping prgid 1002 sent after every download attempt, carrying the installed version.
const std::string kPing1002 = "/updatecheck/index.php?prgid=1002&kdnum=12345&hwid=77&ver=6.0.4";
const std::string kOfferText =
    "Es steht eine neuere Version von KALVORN 6 zum Download bereit. Sie können diese jetzt herunterladen und "
    "sofort oder später installieren.";

TEST_F(Download, TheSetupGoesIntoAPrivateFolderBelowUpdatesWithProgress)
{
    // The test runs once with a Content-Length and once without; only the reported length differs.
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
        // updates/kc6v_6.2.10-XXXXXX/ (mode 0700) holds the setup and its signature
        const fs::path folder = offer.Target().parent_path();
        EXPECT_EQ(folder.parent_path(), m_dir / "updates");
        // The folder name is "kc6v_6.2.10-" (12 characters) followed by 6 more, which makes 18.
        EXPECT_EQ(folder.filename().string().rfind("kc6v_6.2.10-", 0), 0u);
        EXPECT_EQ(folder.filename().string().size(), 18u);
        struct stat st{};
        ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_EQ(offer.Target().filename(), "kc6v_6.2.10.exe");
        EXPECT_EQ(ReadAll(offer.Target()), m_setup);
        const std::string f = folder.filename().string();
        EXPECT_EQ(Updates(), (std::vector<std::string>{f, f + "/kc6v_6.2.10.exe", f + "/kc6v_6.2.10.exe.sig"}));
        // The length callback runs once, with the setup's size or -1 when no length was sent.
        EXPECT_EQ(m_ranges, std::vector<std::int64_t>{with_length ? std::int64_t(m_setup.size()) : -1});
        ASSERT_FALSE(m_done.empty());
        EXPECT_EQ(m_done.back(), m_setup.size());
        // Progress only grows, and it ends at the setup's size.
        EXPECT_TRUE(std::is_sorted(m_done.begin(), m_done.end()));
        EXPECT_TRUE(offer.InstallEnabled());
        EXPECT_EQ(offer.CancelFlag(), 0);
        EXPECT_EQ(offer.Description(),
                  "Das Update wurde im Ordner ...\\KALVORN 6\\updates gespeichert und kann jetzt oder später "
                  "installiert werden.");
        EXPECT_EQ(offer.Status(), "Das Update ist geprüft und kann installiert werden.");
        // The setup is fetched first, then its signature, then ping 1002.
        EXPECT_EQ(m_server.Targets(), (std::vector<std::string>{kSetup, kSignature, kPing1002}));
        EXPECT_NE(m_server.Requests()[0].head.find("Cache-Control: no-cache"), std::string::npos);
    }
}

// Every failure of a download or of its check: the dialog stays open (no cancel), the install
// stays disabled, the status line says why in German, nothing is kept, ping 1002 is sent.
TEST_F(Download, AFailedDownloadOrCheckTellsWhyAndKeepsNoFile)
{
    const std::string old_setup = "#!/bin/sh\n# the old setup of 6.2.9\n";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string status;
        std::vector<std::string> requests;
    };
    const std::vector<std::string> all = {kSetup, kSignature, kPing1002};
    // Transfer failures stop before the signature is requested. Signature and key failures fetch
    // both files. A version that is not newer fetches nothing and only pings, with the installed
    // version as ver.
    const Case cases[] = {
        {"404", [&] { m_server.Remove(kSetup); }, "Fehler: Der Update-Server meldet HTTP\u00A0404.", {kSetup, kPing1002}},
        {"stalled", [&] { m_server.Serve(kSetup, TestHttpServer::Response{200, m_setup, true, true}); },
         "Fehler: Der Update-Server antwortet nicht (Zeitlimit).", {kSetup, kPing1002}},
        {"cut short",
         [&] { m_server.Serve(kSetup, TestHttpServer::Response{200, m_setup.substr(0, 100), true, false, 5000}); },
         "Fehler: Die Übertragung vom Update-Server schlug fehl.", {kSetup, kPing1002}},
        {"no signature", [&] { m_server.Remove(kSignature); }, "Fehler: Signatur fehlt – das Update wurde gelöscht.",
         all},
        {"bad signature", [&] { m_server.Serve(kSignature, m_key.Sign("other")); },
         "Fehler: Signatur ungültig – das Update wurde gelöscht.", all},
        {"signed by another key", [&] { m_server.Serve(kSignature, TestKey().SignSetup("6.2.10", m_setup)); },
         "Fehler: Signatur ungültig – das Update wurde gelöscht.", all},
        // an old setup, properly signed as 6.2.9, replayed as 6.2.10
        {"replayed under a new version",
         [&] {
             m_server.Serve(kSetup, old_setup);
             m_server.Serve(kSignature, m_key.SignSetup("6.2.9", old_setup));
         },
         "Fehler: Signatur ungültig – das Update wurde gelöscht.", all},
        {"signed for another file", [&] { m_server.Serve(kSignature, m_key.SignSetup("6.2.10", m_setup, "kc6v22.exe")); },
         "Fehler: Signatur ungültig – das Update wurde gelöscht.", all},
        {"no key set", [&] { m_data.public_key.clear(); }, "Fehler: Kein Prüfschlüssel eingestellt – keine Installation.",
         all},
        {"offered version equal to the installed", [&] { m_data.installed = "6.2.10"; },
         "Fehler: Version 6.2.10 ist nicht neuer als 6.2.10.", {"/updatecheck/index.php?prgid=1002&kdnum=12345&hwid=77&ver=6.2.10"}},
        {"offered version lower", [&] { m_data.installed = "6.3"; },
         "Fehler: Version 6.2.10 ist nicht neuer als 6.3.", {"/updatecheck/index.php?prgid=1002&kdnum=12345&hwid=77&ver=6.3"}},
        {"offered version no version", [&] { m_data.offered = "../../x"; },
         "Fehler: Version ../../x ist nicht neuer als 6.0.4.", {kPing1002}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir / "updates");
        m_server.Serve(kSetup, m_setup);
        m_server.Serve(kSignature, m_key.SignSetup("6.2.10", m_setup));
        // Resets all data each round, because `arrange` may change it. The fields are, in order:
        // language, offered, installed, folder, customer, hardware id and public key.
        m_data = KCUpdateOfferData{KCLang::German, "6.2.10", "6.0.4", m_dir, 12345, 77, m_key.public_base64};
        c.arrange();
        m_server.ClearRequests();
        KCUpdateOffer offer(m_data, m_remote, m_starter);
        offer.OnInitDialog();
        EXPECT_EQ(offer.OnDownload(Recorder()), -1);
        EXPECT_EQ(offer.Status(), c.status);
        EXPECT_EQ(offer.Description(), kOfferText);
        EXPECT_EQ(offer.CancelFlag(), 0);
        EXPECT_FALSE(offer.InstallEnabled());
        EXPECT_EQ(m_server.Targets(), c.requests);
        EXPECT_TRUE(Updates().empty()) << ::testing::PrintToString(Updates());
        EXPECT_TRUE(m_starter.starts.empty());
    }
}

TEST_F(Download, ACancelledDownloadEndsAtOnceAndKeepsNoFile)
{
    // 4 << 20 = 4194304 bytes. The cancel callback returns true once any progress has been seen,
    // so the download stops before its end.
    m_setup = std::string(4 << 20, 'x');
    m_server.Serve(kSetup, m_setup);
    KCUpdateOffer offer(m_data, m_remote, m_starter);
    offer.OnInitDialog();
    std::uint64_t seen = 0;
    KCUpdateOffer::Progress progress;
    progress.done = [&](std::uint64_t done) { seen = done; };
    progress.cancelled = [&] { return seen > 0; };
    EXPECT_EQ(offer.OnDownload(progress), -1);
    EXPECT_LT(seen, m_setup.size());
    EXPECT_EQ(offer.Status(), "Der Download wurde abgebrochen.");
    EXPECT_TRUE(Updates().empty());
}

// A link planted in the updates folder (or the folder itself a link) never makes the download
// write anywhere else.
TEST_F(Download, ALinkPlantedInTheUpdatesFolderIsNeverWrittenThrough)
{
    const fs::path victim = m_dir / "victim.txt";
    const fs::path elsewhere = TempDir("planted-elsewhere");
    for (bool folder_is_link : {false, true}) {
        SCOPED_TRACE(folder_is_link);
        fs::remove_all(m_dir / "updates");
        std::ofstream(victim, std::ios::trunc) << "keep me";
        if (folder_is_link) {
            // Either "updates" itself is a link to another folder, or the real folder holds links
            // with the setup's and the signature's names.
            fs::create_directory_symlink(elsewhere, m_dir / "updates");
        } else {
            fs::create_directory(m_dir / "updates");
            fs::create_symlink(victim, m_dir / "updates" / "kc6v_6.2.10.exe");
            fs::create_symlink(victim, m_dir / "updates" / "kc6v_6.2.10.exe.sig");
        }
        KCUpdateOffer offer(m_data, m_remote, m_starter);
        offer.OnInitDialog();
        const int result = offer.OnDownload(Recorder());
        EXPECT_EQ(ReadAll(victim), "keep me");
        EXPECT_TRUE(fs::is_empty(elsewhere));
        if (folder_is_link) {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(offer.Status(), "Fehler: Der Ordner für das Update fehlt.");
        } else {
            EXPECT_EQ(result, 0) << offer.LastError();
            // The download lands in its own new subfolder, so the planted links are never opened.
            EXPECT_NE(offer.Target().parent_path(), m_dir / "updates");
            EXPECT_EQ(ReadAll(offer.Target()), m_setup);
        }
    }
}

// A new download removes the folders of earlier ones, and nothing else in "updates"; the folder
// of a download whose dialog is still open (another launcher's) stays and still installs.
TEST_F(Download, ANewDownloadRemovesTheFoldersOfEarlierOnesOnly)
{
    // The first offer stays open while a second download runs; its folder survives and its OnOK
    // still installs.
    auto first = std::make_unique<KCUpdateOffer>(m_data, m_remote, m_starter);
    ASSERT_EQ(first->OnDownload(Recorder()), 0);
    const fs::path earlier = first->Target().parent_path();
    const fs::path mine = m_dir / "updates" / "kc6v_notes";
    fs::create_directory(mine);
    std::ofstream(m_dir / "updates" / "readme.txt") << "keep";
    const fs::path elsewhere = TempDir("earlier-elsewhere");
    std::ofstream(elsewhere / "keep.txt") << "keep";
    // Next to the first folder: an unrelated folder, a file, and a link named like an earlier
    // download that points outside "updates".
    fs::create_directory_symlink(elsewhere, m_dir / "updates" / "kc6v_6.2.9-AbCdEf");
    fs::path second_folder;
    {
        KCUpdateOffer second(m_data, m_remote, m_starter);
        ASSERT_EQ(second.OnDownload(Recorder()), 0);
        second_folder = second.Target().parent_path();
        EXPECT_NE(second_folder, earlier);
        EXPECT_EQ(ReadAll(first->Target()), m_setup);
        EXPECT_EQ(first->OnOK(), 0) << first->Status();
    }
    first.reset();
    KCUpdateOffer third(m_data, m_remote, m_starter);
    ASSERT_EQ(third.OnDownload(Recorder()), 0);
    // With the first offer gone, the third download removes the folders of the first and second
    // downloads. The folder, the file, and the files behind the link all stay.
    EXPECT_FALSE(fs::exists(earlier));
    EXPECT_FALSE(fs::exists(second_folder));
    EXPECT_TRUE(fs::exists(third.Target()));
    EXPECT_TRUE(fs::is_directory(mine));
    EXPECT_TRUE(fs::exists(m_dir / "updates" / "readme.txt"));
    EXPECT_EQ(ReadAll(elsewhere / "keep.txt"), "keep");
    // Removes the private copies OnOK made in the temporary folder.
    for (const auto& start : m_starter.starts)
        if (const std::vector<std::string> setup = SetupArgv(start); !setup.empty())
            fs::remove_all(fs::path(setup[0]).parent_path());
}

TEST_F(Download, OnlyAVerifiedSetupIsStartedFromAPrivateCopy)
{
    struct Case {
        const char* name;
        std::function<void(const fs::path& target)> after;  // between download and install
        std::string status;                                 // empty: it starts
    };
    // Between download and install the setup is appended to, its signature removed, or the setup
    // replaced by a link. OnOK checks again, and in each case it refuses and deletes the update.
    const Case cases[] = {
        {"good", [](const fs::path&) {}, ""},
        {"file changed after the download", [](const fs::path& t) { std::ofstream(t, std::ios::app) << "x"; },
         "Fehler: Signatur ungültig – das Update wurde gelöscht."},
        {"signature removed after the download",
         [](const fs::path& t) { fs::remove(KCUpdateOffer::SignaturePath(t)); },
         "Fehler: Signatur fehlt – das Update wurde gelöscht."},
        {"setup replaced by a link", [this](const fs::path& t) {
             fs::remove(t);
             fs::create_symlink(m_dir / "machine-id", t);
         },
         "Fehler: Das Update lässt sich nicht speichern."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_starter.starts.clear();
        fs::remove_all(m_dir / "updates");
        KCUpdateOffer offer(m_data, m_remote, m_starter);
        offer.OnInitDialog();
        ASSERT_EQ(offer.OnDownload(Recorder()), 0);
        const fs::path target = offer.Target();
        c.after(target);
        const int result = offer.OnOK();
        if (c.status.empty()) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(offer.EndsLauncher());
            EXPECT_EQ(offer.ExitCode(), 0);
            // the setup waiter (this program itself) is started with the folder and the setup
            ASSERT_EQ(m_starter.starts.size(), 1u);
            // The first start is the setup waiter; SetupArgv picks out the setup's path and its
            // arguments.
            EXPECT_EQ(m_starter.starts[0][0], KC_SETUP_WAITER_SELF);
            const std::vector<std::string> argv = SetupArgv(m_starter.starts[0]);
            ASSERT_EQ(argv.size(), 2u);
            EXPECT_EQ(argv[1], "/auto");
            const fs::path copy = argv[0];
            EXPECT_EQ(copy.filename(), "kc6v_6.2.10.exe");
            // The copy sits in the temporary folder, in a folder of its own whose name
            // KCIsSetupCopyName accepts. That folder and the copy are both mode 0700 and hold the
            // lock file.
            EXPECT_EQ(copy.parent_path().parent_path(), m_tmp.Dir());
            EXPECT_TRUE(KCIsSetupCopyName(copy.parent_path().filename().string()));
            EXPECT_EQ(ReadAll(copy), m_setup);
            struct stat st{};
            ASSERT_EQ(::stat(copy.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0700u);
            ASSERT_EQ(::stat(copy.parent_path().c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0700u);
            EXPECT_TRUE(fs::is_regular_file(copy.parent_path() / KC_SETUP_LOCK_NAME));
            // no waiter holds its lock here, and the launcher has let it go: a sweep removes it
            EXPECT_EQ(KCSweepSetupCopies(), 1);
            EXPECT_FALSE(fs::exists(copy.parent_path()));
            EXPECT_TRUE(fs::exists(target));
        } else {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(offer.Status(), c.status);
            // the description no longer says the update was saved
            EXPECT_EQ(offer.Description(), kOfferText);
            EXPECT_FALSE(offer.EndsLauncher());
            EXPECT_TRUE(m_starter.starts.empty());
            EXPECT_FALSE(offer.InstallEnabled());
            EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
            EXPECT_TRUE(Updates().empty()) << ::testing::PrintToString(Updates());
        }
    }
}

// A waiter that cannot be started or a setup that the waiter cannot start (a temporary folder
// mounted noexec) is told in the status line; the launcher stays, the install may be tried again,
// and no copy is left behind.
TEST_F(Download, ASetupThatCannotBeStartedIsToldAndTheLauncherStays)
{
    struct Case {
        const char* name;
        int waiter, setup;
    };
    // The waiter fails to start with EACCES, or the waiter starts but the setup fails with
    // ENOEXEC. The other value is 0, so OnOK returns the error that occurred.
    for (const Case& c : {Case{"waiter", EACCES, 0}, Case{"setup", 0, ENOEXEC}}) {
        SCOPED_TRACE(c.name);
        m_starter.starts.clear();
        m_starter.result = c.waiter;
        m_starter.setup_result = c.setup;
        KCUpdateOffer offer(m_data, m_remote, m_starter);
        ASSERT_EQ(offer.OnDownload(Recorder()), 0);
        EXPECT_EQ(offer.OnOK(), c.waiter + c.setup);
        EXPECT_FALSE(offer.EndsLauncher());
        EXPECT_EQ(offer.Status(), "Fehler: Das Update lässt sich nicht starten.");
        EXPECT_TRUE(offer.InstallEnabled());
        EXPECT_TRUE(fs::exists(offer.Target()));
        ASSERT_EQ(m_starter.starts.size(), 1u);
        const std::vector<std::string> argv = SetupArgv(m_starter.starts[0]);
        ASSERT_FALSE(argv.empty());
        // Even when the setup cannot start, the private copy's folder is removed.
        EXPECT_FALSE(fs::exists(fs::path(argv[0]).parent_path()));
    }
}

// The real waiter (kalvorn-start) with a stand-in setup: the setup runs from the private copy
// with "/auto" and the inherited lock (and nothing else of the launcher's); while it runs, no
// sweep touches its folder; after its end the folder is gone.
TEST_F(Download, TheCopyIsRemovedAfterTheSetupEnds)
{
    const std::string stand_in = ReadAll(KC_STAND_IN_SETUP);
    ASSERT_FALSE(stand_in.empty());
    m_server.Serve(kSetup, stand_in);
    m_server.Serve(kSignature, m_key.SignSetup("6.2.10", stand_in));
    const fs::path dir = TempDir("stand-in");
    const fs::path report = dir / "report";
    const fs::path go = dir / "go";
    ScopedEnv report_to("KC_STAND_IN_REPORT", report.c_str());
    ScopedEnv wait_for_go("KC_STAND_IN_GO", go.c_str());
    m_data.setup_waiter = KC_START_PROGRAM;
    KCDetachedStarter starter;
    KCUpdateOffer offer(m_data, m_remote, starter);
    ASSERT_EQ(offer.OnDownload(Recorder()), 0);
    ASSERT_EQ(offer.OnOK(), 0) << offer.LastError();
    EXPECT_EQ(offer.ExitCode(), 0);

    std::vector<fs::path> copies;
    for (const auto& e : fs::directory_iterator(m_tmp.Dir()))
        if (KCIsSetupCopyName(e.path().filename().string()))
            copies.push_back(e.path());
    ASSERT_EQ(copies.size(), 1u);
    const fs::path folder = copies[0];
    // Polls up to 1500 × 10 ms, about 15 s, and returns the last result.
    auto wait_for = [](const std::function<bool()>& done) {
        for (int k = 0; k < 1500 && !done(); ++k)
            ::usleep(10000);
        return done();
    };
    ASSERT_TRUE(wait_for([&] { return fs::exists(report); }));
    // The setup got "/auto", found the lock on fd 3 and still held it, and fd 4 was closed.
    EXPECT_EQ(ReadAll(report), "args=/auto\nfd3=lock\nlock=held\nfd4=closed\n");
    EXPECT_TRUE(fs::exists(folder / "kc6v_6.2.10.exe"));
    // While the setup holds the lock, a sweep removes nothing and a direct removal reports InUse.
    EXPECT_EQ(KCSweepSetupCopies(), 0);
    EXPECT_EQ(KCRemoveSetupCopy(folder), KCSetupCopyRemoval::InUse);
    EXPECT_TRUE(fs::exists(folder / "kc6v_6.2.10.exe"));

    std::ofstream(go) << "go";
    // Once the go file exists the setup ends, and the folder, link or not, disappears.
    EXPECT_TRUE(wait_for([&] { return !fs::exists(fs::symlink_status(folder)); }));
}

// The whole start: a newer version opens the update dialog before the page; its install ends
// the launcher with 0, and a failed download returns to the page with the newer-version text.
TEST_F(Download, ThroughTheStart)
{
    UsualValues(m_server.Address());
    // The update key comes from the settings here; the server offers 6.2.10 with one Readme entry.
    SetText(kSettings, KC_SETTING_UPDATE_KEY, KCPathToUtf16(m_key.public_base64));
    m_server.Serve("/download/kunden/update6.ini", "[KALVORN 5]\nVersion=6.2.10\nReadme1=neu\n");
    bool page_seen = false;
    // The page hook records whether the page was shown; returning false makes no choice.
    m_services.dialog = [&](KCStartPage&) {
        page_seen = true;
        return false;
    };
    m_services.host.script = [&](KCUpdateOffer& offer) {
        EXPECT_FALSE(page_seen);  // (headless, the check runs before the scripted page)
        EXPECT_EQ(offer.Data().offered, "6.2.10");
        ASSERT_EQ(offer.OnDownload({}), 0);
        EXPECT_EQ(offer.OnOK(), 0);
    };
    {
        CKalvornStartApp app = MakeApp();
        // The install through the offer ends the start with 0 before the page is shown.
        EXPECT_EQ(app.InitInstance(), 0);
    }
    EXPECT_FALSE(page_seen);
    ASSERT_EQ(m_starter.starts.size(), 1u);
    const std::vector<std::string> setup = SetupArgv(m_starter.starts[0]);
    ASSERT_EQ(setup.size(), 2u);
    EXPECT_EQ(setup[1], "/auto");
    // (no waiter ran: the copy stays until the next start sweeps it)
    const fs::path copy_folder = fs::path(setup[0]).parent_path();
    EXPECT_TRUE(fs::exists(copy_folder));

    // A failed download, then "Später erinnern": the page shows the newer version.
    m_server.Remove(kSetup);
    m_starter.starts.clear();
    m_services.host.script = [&](KCUpdateOffer& offer) {
        EXPECT_EQ(offer.OnDownload({}), -1);
        offer.OnCancel();
    };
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
    // The copy left by the first round is gone after this start.
    EXPECT_FALSE(fs::exists(copy_folder));
    // The only start is the program in the installation folder, from the standard choice.
    EXPECT_EQ(m_starter.starts, (std::vector<std::vector<std::string>>{{m_dir.string() + "/kalvorn"}}));
}

}  // namespace

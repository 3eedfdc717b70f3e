// kalvorn-sign-setup: the release key and the signatures of setup programs.
//
//   kalvorn-sign-setup keygen SECRET-FILE
//       makes a new Ed25519 key pair: the secret key goes into SECRET-FILE (a new file, mode
//       0600, base64), the public key (base64, the launcher's "UpdateKey" setting) to stdout.
//   kalvorn-sign-setup sign SECRET-FILE VERSION SETUP [NAME]
//       prints the base64 signature of SETUP released as VERSION under the server's file name
//       NAME (default kc6v21.exe); it goes on the server as kc6v21.exe.sig. A VERSION the start
//       menu program would not accept is refused with the reason.
//   kalvorn-sign-setup verify PUBLIC-KEY VERSION SETUP SIGNATURE-FILE [NAME]
//       checks a signature as the launcher does; exit code 0 when it holds.

#include "launcher/KCSignature.h"
#include "launcher/KCUpdateServer.h"
#include "launcher/KCVersion.h"

#include <sodium.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool ReadAll(const char* path, std::string& out, std::size_t max = KC_SETUP_MAX)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    out.assign(std::istreambuf_iterator<char>(f), {});
    return out.size() <= max;
}

std::string Base64(const unsigned char* data, std::size_t size)
{
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), data, size, sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);
    return out;
}

int Usage()
{
    std::fputs("usage: kalvorn-sign-setup keygen SECRET-FILE\n"
               "       kalvorn-sign-setup sign SECRET-FILE VERSION SETUP [NAME]\n"
               "       kalvorn-sign-setup verify PUBLIC-KEY VERSION SETUP SIGNATURE-FILE [NAME]\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (sodium_init() < 0 || argc < 3)
        return Usage();
    const std::string command = argv[1];
    if (command == "keygen" && argc == 3) {
        unsigned char pk[crypto_sign_PUBLICKEYBYTES];
        unsigned char sk[crypto_sign_SECRETKEYBYTES];
        crypto_sign_keypair(pk, sk);
        const std::string secret = Base64(sk, sizeof sk) + "\n";
        sodium_memzero(sk, sizeof sk);
        const int fd = ::open(argv[2], O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, secret.data(), secret.size()) != static_cast<ssize_t>(secret.size()) ||
            ::close(fd) != 0) {
            std::perror(argv[2]);
            return 1;
        }
        std::printf("%s\n", Base64(pk, sizeof pk).c_str());
        return 0;
    }
    if (command == "sign" && (argc == 5 || argc == 6)) {
        // A version the launcher would never accept is never signed.
        if (const char* problem = KCVersionProblem(argv[3])) {
            std::fprintf(stderr, "\"%s\" is not signed: %s (the start menu program accepts one to six groups of digits "
                                 "separated by dots, at most 32 characters)\n",
                         argv[3], problem);
            return 1;
        }
        std::string secret_text;
        std::string setup;
        unsigned char sk[crypto_sign_SECRETKEYBYTES];
        std::size_t got = 0;
        if (!ReadAll(argv[2], secret_text, 1024) ||
            sodium_base642bin(sk, sizeof sk, secret_text.data(), secret_text.size(), "\r\n ", &got, nullptr,
                              sodium_base64_VARIANT_ORIGINAL) != 0 ||
            got != sizeof sk) {
            std::fprintf(stderr, "%s: no secret key\n", argv[2]);
            return 1;
        }
        if (!ReadAll(argv[4], setup)) {
            std::fprintf(stderr, "%s: cannot be read\n", argv[4]);
            return 1;
        }
        const std::string message =
            KCSetupSignedMessage(argv[3], argc == 6 ? argv[5] : KC_SETUP_FILE_NAME, setup.data(), setup.size());
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(), sk);
        sodium_memzero(sk, sizeof sk);
        std::printf("%s\n", Base64(sig, sizeof sig).c_str());
        return 0;
    }
    if (command == "verify" && (argc == 6 || argc == 7)) {
        std::string setup;
        std::string signature;
        if (!ReadAll(argv[4], setup) || !ReadAll(argv[5], signature, KC_SIGNATURE_FILE_MAX)) {
            std::fputs("setup or signature cannot be read\n", stderr);
            return 1;
        }
        const KCSetupCheck r = KCVerifySetup(setup.data(), setup.size(), argv[3], argc == 7 ? argv[6] : KC_SETUP_FILE_NAME,
                                             signature, argv[2]);
        std::puts(r == KCSetupCheck::Good ? "good" : r == KCSetupCheck::NoKey ? "no key" : "bad signature");
        return r == KCSetupCheck::Good ? 0 : 1;
    }
    return Usage();
}

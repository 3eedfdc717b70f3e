// The start menu program: what "Update installieren" costs (the setup's signature checked over
// all its bytes) and reading the update information.

#include "launcher/KCIniFile.h"
#include "launcher/KCSignature.h"
#include "launcher/KCVersion.h"

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <string>

namespace {

void BM_VerifySetup(benchmark::State& state)
{
    if (sodium_init() < 0) {
        state.SkipWithError("libsodium");
        return;
    }
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    char key[sodium_base64_ENCODED_LEN(crypto_sign_PUBLICKEYBYTES, sodium_base64_VARIANT_ORIGINAL)];
    sodium_bin2base64(key, sizeof key, pk, sizeof pk, sodium_base64_VARIANT_ORIGINAL);
    // The argument is the setup's size in MiB: Arg(16) gives 16 << 20 = 16,777,216 bytes of 's'.
    const std::string setup(static_cast<std::size_t>(state.range(0)) << 20, 's');
    std::string sig(crypto_sign_BYTES, '\0');
    // The detached signature is made once, before the timed loop, so each iteration measures only
    // the check over every byte.
    crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(setup.data()), setup.size(), sk);
    for (auto _ : state)
        benchmark::DoNotOptimize(KCVerifySignature(setup.data(), setup.size(), sig, key));
    // The throughput figure counts the whole setup once per iteration.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(setup.size()));
}
BENCHMARK(BM_VerifySetup)->Arg(1)->Arg(16)->Arg(128)->Unit(benchmark::kMillisecond);

void BM_ReadUpdateInfo(benchmark::State& state)
{
    // The update text uses CRLF line ends, with nine 120-character Readme entries after the
    // version.
    std::string text = "[KALVORN 5]\r\nVersion=6.2.10\r\n";
    for (int k = 1; k <= 9; ++k)
        text += "Readme" + std::to_string(k) + "=" + std::string(120, 'r') + "\r\n";
    for (auto _ : state) {
        KCIniFile ini;
        ini.Parse(text);
        // "?" comes back when the key is missing, and KCIsVersion then stops the comparison. Here
        // "6.2.10" is compared against "6.0.4".
        const std::string offered = ini.Get("KALVORN 5", "Version", "?");
        benchmark::DoNotOptimize(KCIsVersion(offered) && KCCompareVersions(offered, "6.0.4") > 0);
    }
}
BENCHMARK(BM_ReadUpdateInfo);

}  // namespace

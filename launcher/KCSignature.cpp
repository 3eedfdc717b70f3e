/*
 * Checks detached Ed25519 signatures with libsodium. The public key always arrives as base64; a
 * signature arrives as either raw bytes or base64. For a setup program, KCVerifySetup decodes the
 * key and then builds the signed message from the version, the file name and the setup's SHA-256
 * via KCSetupSignedMessage and KCSha256Hex. It then hands that message to KCVerifySignature, which
 * decodes both inputs with DecodeExactly. Each entry point calls sodium_init itself, so no set-up
 * call is needed first.
 */
#include "launcher/KCSignature.h"

#include <sodium.h>

namespace {

// Decodes base64 (standard alphabet, padding optional, blanks and line ends around ignored)
// into exactly `size` bytes.
bool DecodeExactly(std::string_view text, unsigned char* out, std::size_t size)
{
    // Only spaces are dropped at the front, so text that starts with a line end fails to decode.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    std::size_t written = 0;
    const char* end = nullptr;
    // A 32-byte key is 44 characters with one "=" and 43 without it. A 64-byte signature is 88 or
    // 86 characters. The end and count checks refuse trailing text and any other length.
    if (sodium_base642bin(out, size, text.data(), text.size(), nullptr, &written, &end,
                          sodium_base64_VARIANT_ORIGINAL) == 0 &&
        end == text.data() + text.size() && written == size)
        return true;
    // This second try accepts the unpadded form, such as the 43-character key.
    return sodium_base642bin(out, size, text.data(), text.size(), nullptr, &written, &end,
                             sodium_base64_VARIANT_ORIGINAL_NO_PADDING) == 0 &&
           end == text.data() + text.size() && written == size;
}

}  // namespace

bool KCVerifySignature(const void* data, std::size_t size, std::string_view signature,
                       std::string_view public_key_base64)
{
    if (sodium_init() < 0)
        return false;
    unsigned char key[crypto_sign_PUBLICKEYBYTES];
    if (!DecodeExactly(public_key_base64, key, sizeof key))
        return false;
    unsigned char sig[crypto_sign_BYTES];
    // Exactly 64 bytes are taken as the raw signature. Base64 of 64 bytes is 86 or 88 characters,
    // so the two forms never collide.
    if (signature.size() == sizeof sig) {
        for (std::size_t k = 0; k < sizeof sig; ++k)
            sig[k] = static_cast<unsigned char>(signature[k]);
    } else if (signature.size() > KC_SIGNATURE_FILE_MAX || !DecodeExactly(signature, sig, sizeof sig)) {
        return false;
    }
    return crypto_sign_verify_detached(sig, static_cast<const unsigned char*>(data), size, key) == 0;
}

std::string KCSha256Hex(const void* data, std::size_t size)
{
    if (sodium_init() < 0)
        return {};
    unsigned char hash[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(hash, static_cast<const unsigned char*>(data), size);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    // The high nibble comes first, so the byte 0xA7 gives "a7".
    for (unsigned char b : hash) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

// The signer must produce these exact bytes, including the order of the lines and each final "\n";
// any difference fails verification.
std::string KCSetupSignedMessage(std::string_view version, std::string_view file_name, const void* data,
                                 std::size_t size)
{
    std::string m = "KALVORN SETUP 1\nversion=";
    m += version;
    m += "\nfile=";
    m += file_name;
    m += "\nsha256=";
    m += KCSha256Hex(data, size);
    m += '\n';
    return m;
}

KCSetupCheck KCVerifySetup(const void* data, std::size_t size, std::string_view version, std::string_view file_name,
                           std::string_view signature, std::string_view public_key_base64)
{
    unsigned char key[crypto_sign_PUBLICKEYBYTES];
    // NoKey takes priority: a missing key is reported even when the signature is empty too.
    if (sodium_init() < 0 || !DecodeExactly(public_key_base64, key, sizeof key))
        return KCSetupCheck::NoKey;
    if (signature.empty())
        return KCSetupCheck::NoSignature;
    const std::string message = KCSetupSignedMessage(version, file_name, data, size);
    // The key is decoded again inside. A malformed, non-empty signature counts as BadSignature.
    return KCVerifySignature(message.data(), message.size(), signature, public_key_base64) ? KCSetupCheck::Good
                                                                                            : KCSetupCheck::BadSignature;
}

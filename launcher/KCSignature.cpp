#include "launcher/KCSignature.h"

#include <sodium.h>

namespace {

// Decodes base64 (standard alphabet, padding optional, blanks and line ends around ignored)
// into exactly `size` bytes.
bool DecodeExactly(std::string_view text, unsigned char* out, std::size_t size)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    std::size_t written = 0;
    const char* end = nullptr;
    if (sodium_base642bin(out, size, text.data(), text.size(), nullptr, &written, &end,
                          sodium_base64_VARIANT_ORIGINAL) == 0 &&
        end == text.data() + text.size() && written == size)
        return true;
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
    if (signature.size() == sizeof sig) {
        for (std::size_t k = 0; k < sizeof sig; ++k)
            sig[k] = static_cast<unsigned char>(signature[k]);
    } else if (signature.size() > KC_SIGNATURE_FILE_MAX || !DecodeExactly(signature, sig, sizeof sig)) {
        return false;
    }
    return crypto_sign_verify_detached(sig, static_cast<const unsigned char*>(data), size, key) == 0;
}

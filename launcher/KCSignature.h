#pragma once
// Detached Ed25519 signatures of downloaded setup programs. The public key is a setting
// (base64 of its 32 bytes); a signature file holds the 64 bytes of the signature, raw or as
// base64 text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t KC_SIGNATURE_FILE_MAX = 256;

// Whether `signature` (the contents of a signature file) signs `data` under `public_key_base64`.
// False for an empty or malformed key or signature.
bool KCVerifySignature(const void* data, std::size_t size, std::string_view signature,
                       std::string_view public_key_base64);

#pragma once
// Detached Ed25519 signatures of downloaded setup programs. The public key is a setting
// (base64 of its 32 bytes); a signature file holds the 64 bytes of the signature, raw or as
// base64 text.
//
// A setup's signature is made over a short message that names what it may be installed as,
// not over the setup itself (see KCSetupSignedMessage): an old setup offered under a newer
// version number, or under another file name, does not verify.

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

// The message a release signs: four lines, each ended by "\n":
//   "KALVORN SETUP 1"
//   "version=" the offered version (as in the update information, e.g. "6.2.10")
//   "file=" the setup's file name on the server (e.g. "kc6v21.exe")
//   "sha256=" the SHA-256 of the setup's bytes, 64 lower-case hex digits
std::string KCSetupSignedMessage(std::string_view version, std::string_view file_name, const void* data,
                                 std::size_t size);

// The SHA-256 of `size` bytes as 64 lower-case hex digits.
std::string KCSha256Hex(const void* data, std::size_t size);

// What a setup's check found.
enum class KCSetupCheck { Good, NoKey, NoSignature, BadSignature };

// Whether `signature` signs the setup `data` as version `version` under the file name
// `file_name`.
KCSetupCheck KCVerifySetup(const void* data, std::size_t size, std::string_view version, std::string_view file_name,
                           std::string_view signature, std::string_view public_key_base64);

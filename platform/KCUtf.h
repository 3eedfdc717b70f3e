#pragma once
// Small UTF-8 / UTF-16 steps shared by the platform layer (which uses no other library of ours).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reads one UTF-8 sequence at `pos`; on success `cp` gets the code point and `pos` moves behind
// it. False (pos unchanged) for a malformed, over-long or surrogate sequence or one cut short.
bool KCNextUtf8(std::string_view s, std::size_t& pos, std::uint32_t& cp);

void KCAppendUtf8(std::string& out, std::uint32_t cp);
void KCAppendUtf16(std::u16string& out, std::uint32_t cp);

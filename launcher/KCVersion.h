#pragma once
// Version texts: one to six groups of digits separated by dots ("6", "6.2.10"), at most 32
// characters. Two versions compare group by group as numbers; a missing group counts as 0, so
// "6.2" equals "6.2.0" and "6.2.10" is newer than "6.2.9".

#include <cstddef>
#include <string_view>

inline constexpr std::size_t KC_VERSION_MAX_CHARS = 32;
inline constexpr int KC_VERSION_MAX_GROUPS = 6;

// Whether `text` is a version in that form; nothing else may reach a file name.
bool KCIsVersion(std::string_view text);

// Why `text` is no version in that form (one English line, for the release tools), or nullptr
// when it is one.
const char* KCVersionProblem(std::string_view text);

// -1, 0 or 1 as `a` is older than, equal to or newer than `b`; both must be versions.
int KCCompareVersions(std::string_view a, std::string_view b);

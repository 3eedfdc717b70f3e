#pragma once
// The recent-file list of the "Datei" menu: at most four project paths, the latest first, kept
// in the profile's section "Recent File List" as "File1" to "File4". A path opened or saved
// again moves to the top (paths compare as written); the oldest drops out.

#include <string>
#include <vector>

class KCProfile;

inline constexpr int KC_RECENT_FILES = 4;
inline constexpr std::u16string_view KC_RECENT_SECTION = u"Recent File List";

class KCRecentFiles {
public:
    void Add(const std::u16string& path);
    void Remove(std::size_t index);
    const std::vector<std::u16string>& Paths() const { return m_paths; }
    // Reads File1.. in order; empty values are skipped, at most four are taken.
    void Load(const KCProfile& profile);
    // Writes File1..File4 (an empty text where there is no path).
    void Save(KCProfile& profile) const;

private:
    std::vector<std::u16string> m_paths;
};

/*
 * Keeps the recent-file list as a vector with the latest path first. Add drops every equal entry
 * before inserting at the front and cuts the list to KC_RECENT_FILES. Load rebuilds the list from
 * the profile keys, skipping empty and repeated values, and Save writes every key back.
 */
#include "app/core/KCRecentFiles.h"

#include <algorithm>

#include "app/core/KCProfile.h"
#include "foundation/core/KCText.h"

namespace {
// Builds the profile key for slot i, counted from zero: i = 0 gives "File1" and i = 3 gives
// "File4".
std::u16string Entry(int i)
{
    return u"File" + KCFromUtf8(std::to_string(i + 1));
}
}  // namespace

void KCRecentFiles::Add(const std::u16string& path)
{
    if (path.empty())
        return;
    m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
    m_paths.insert(m_paths.begin(), path);
    if (m_paths.size() > KC_RECENT_FILES)
        m_paths.resize(KC_RECENT_FILES);
}

void KCRecentFiles::Remove(std::size_t index)
{
    if (index < m_paths.size())
        m_paths.erase(m_paths.begin() + static_cast<std::ptrdiff_t>(index));
}

void KCRecentFiles::Load(const KCProfile& profile)
{
    m_paths.clear();
    for (int i = 0; i < KC_RECENT_FILES; ++i) {
        std::u16string path = profile.GetString(KC_RECENT_SECTION, Entry(i), u"");
        if (!path.empty() && std::find(m_paths.begin(), m_paths.end(), path) == m_paths.end())
            m_paths.push_back(std::move(path));
    }
}

void KCRecentFiles::Save(KCProfile& profile) const
{
    for (int i = 0; i < KC_RECENT_FILES; ++i)
        profile.WriteString(KC_RECENT_SECTION, Entry(i),
                            i < static_cast<int>(m_paths.size()) ? m_paths[static_cast<std::size_t>(i)] : u"");
}

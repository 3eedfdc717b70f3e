#pragma once
// Catalogue files in a fresh folder for one test, and small readers of what a catalogue holds.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "dialogs/railing/profiles/KDProfileList.h"
#include "foundation/core/KCText.h"
#include "tests/common/TestData.h"

namespace kdtest {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void WriteBytes(const fs::path& p, std::string_view bytes)
{
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fixture of tests/data/profiles.
inline std::string Fixture(const std::string& name) { return ReadBytes(kctest::DataPath("profiles/" + name)); }

// The shipped data in the build tree, as the program finds it.
inline fs::path BuildDataDir() { return KC_BUILD_DATA_DIR; }

// A shipped and a user file in their own temporary folder.
struct CatalogueFiles {
    CatalogueFiles(const std::string& name, std::string_view shipped_text, std::string_view user_text)
        : dir(kctest::TempDir("profiles-" + name)), shipped(dir / "profile.xml"), user(dir / "profileuser.xml")
    {
        WriteBytes(shipped, shipped_text);
        WriteBytes(user, user_text);
    }
    void Attach(KDProfileList& list) const
    {
        list.m_path_shipped = shipped;
        list.m_path_user = user;
    }
    fs::path dir, shipped, user;
};

// A shipped file with one material and no lists, for tests about the user's file.
inline constexpr std::string_view kBareShipped =
    "<Catalogue><Materials><Material><Title>S235JR</Title><ID>0</ID><Rho>7.85</Rho></Material></Materials>"
    "<Lists/></Catalogue>";

inline std::u16string Text(const char16_t* field) { return std::u16string(field, KCTextLength(field, 32)); }
inline std::u16string S(const CatalogueEntry& e, int n) { return Text(e.m_text[n]); }

// Fills a new section of the user's file.
inline CatalogueEntry& AddSection(KDProfileList& list, int kind, std::u16string_view size, std::u16string_view title)
{
    list.AddUserEntry();
    CatalogueEntry& e = list.m_entries.back();
    e.m_kind = kind;
    KCCopyText(e.m_text[0], 32, size);
    KCCopyText(e.m_list_title, 32, title);
    return e;
}

// How often `part` occurs in `text`.
inline int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

}  // namespace kdtest

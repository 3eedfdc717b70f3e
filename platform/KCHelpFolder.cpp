/*
 * Finds the HTML help page for a context id below an installation folder and hands it to an
 * opener. KCHelpPage asks MappedPage for the page the map file names. It takes that page only when
 * IsPage finds a regular file of that name directly in the help folder, and otherwise falls back
 * to the start page. KCShowHelpPage turns the opener's 0 into 1.
 */
#include "platform/KCHelpFolder.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/KCProcess.h"

namespace {

bool IsPage(const std::filesystem::path& folder, const std::string& name)
{
    // Names with a slash, "." or ".." are refused, so a map line can only reach a file directly
    // inside the help folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / name, ec);
}

// The page the map names for `context_id`, or empty.
std::string MappedPage(const std::filesystem::path& folder, int context_id)
{
    std::error_code ec;
    const auto map = folder / KC_HELP_MAP;
    // ec is tested last because file_size gives the largest uintmax_t on error, which also fails
    // the size test.
    if (!std::filesystem::is_regular_file(map, ec) || std::filesystem::file_size(map, ec) > KC_HELP_MAP_MAX || ec)
        return {};
    std::ifstream in(map);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long id = 0;
        std::string page;
        // fields >> page stops at whitespace, so "12 a b.html" yields "a".
        if (line.empty() || line[0] == '#' || !(fields >> id >> page))
            continue;
        // The first matching line wins; later duplicates are ignored.
        if (id == context_id)
            return page;
    }
    return {};
}

}  // namespace

std::filesystem::path KCHelpPage(const std::filesystem::path& install_dir, int context_id)
{
    const auto folder = install_dir / KC_HELP_FOLDER;
    std::error_code ec;
    if (install_dir.empty() || !std::filesystem::is_directory(folder, ec))
        return {};
    // Context 0 skips the map.
    if (context_id != 0) {
        const std::string page = MappedPage(folder, context_id);
        if (IsPage(folder, page))
            return folder / page;
    }
    if (IsPage(folder, KC_HELP_START_PAGE))
        return folder / KC_HELP_START_PAGE;
    return {};
}

int KCDesktopOpener::Open(const std::filesystem::path& file)
{
    return KCStartDetached({"xdg-open", file.string()});
}

int KCShowHelpPage(KCOpener& opener, const std::filesystem::path& install_dir, int context_id)
{
    const auto page = KCHelpPage(install_dir, context_id);
    if (page.empty())
        return 0;
    return opener.Open(page) == 0 ? 1 : 0;
}

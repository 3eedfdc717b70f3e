#pragma once
// The program's help: HTML pages in the folder "help" below the installation folder, with a map
// file "kalvorn6_de.map" that names the page of each help context id, one line each:
//     <context id> <page file name>
// ("#" starts a comment line). Context 0 and every id without a page of its own show the start
// page "index.html". Pages are plain file names inside the folder: a name with a slash, or one
// that is not a regular file there, is not used. The page is handed to the desktop's opener.

#include <filesystem>
#include <string>
#include <vector>

inline constexpr const char* KC_HELP_FOLDER = "help";
inline constexpr const char* KC_HELP_MAP = "kalvorn6_de.map";
inline constexpr const char* KC_HELP_START_PAGE = "index.html";
// A map file longer than this is not read (only the start page is then shown).
inline constexpr std::size_t KC_HELP_MAP_MAX = 1 << 20;

// The page to show for `context_id` below `install_dir`; empty when there is no help folder or
// not even the start page exists.
std::filesystem::path KCHelpPage(const std::filesystem::path& install_dir, int context_id);

// Opens a file with the desktop's default program.
class KCOpener {
public:
    virtual ~KCOpener() = default;
    // 0, or the errno of the failure.
    virtual int Open(const std::filesystem::path& file) = 0;
};

// Starts "xdg-open <file>" as a detached process (argument vector, no shell).
class KCDesktopOpener : public KCOpener {
public:
    int Open(const std::filesystem::path& file) override;
};

// Keeps the files it is asked to open and answers `m_result`.
class KCRecordingOpener : public KCOpener {
public:
    int Open(const std::filesystem::path& file) override
    {
        m_opened.push_back(file);
        return m_result;
    }
    std::vector<std::filesystem::path> m_opened;
    int m_result = 0;
};

// Shows the help page of a context id: 1 when the opener started, 0 when there is no help
// folder, no page or the opener failed. Shows no message.
int KCShowHelpPage(KCOpener& opener, const std::filesystem::path& install_dir, int context_id);

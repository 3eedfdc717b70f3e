// The help pages: the page a context id shows, the start page for every other id, nothing
// without a help folder, and pages that the map cannot point outside the folder.

#include "platform/KCHelpFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/common/TestData.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& p, const std::string& text)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

}  // namespace

TEST(HelpFolder, PageOfAContextIdElseTheStartPage)
{
    const fs::path install = kctest::TempDir("help_pages");
    const fs::path help = install / KC_HELP_FOLDER;
    Write(help / KC_HELP_START_PAGE, "<html></html>");
    Write(help / "neues_projekt.html", "<html></html>");
    Write(install / "geheim.html", "<html></html>");
    Write(help / KC_HELP_MAP,
          "# Kommentar\n18 neues_projekt.html\n19 fehlt.html\n20 ../geheim.html\n21 /etc/passwd\nkaputt\n"
          "22\n");
    struct Case {
        int id;
        fs::path page;
    };
    const Case cases[] = {
        {18, help / "neues_projekt.html"},
        {0, help / KC_HELP_START_PAGE},
        {5, help / KC_HELP_START_PAGE},          // no entry
        {19, help / KC_HELP_START_PAGE},         // its page is missing
        {20, help / KC_HELP_START_PAGE},         // outside the folder
        {21, help / KC_HELP_START_PAGE},
        {22, help / KC_HELP_START_PAGE},         // no page named
        {-1, help / KC_HELP_START_PAGE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KCHelpPage(install, c.id), c.page) << c.id;
        KCRecordingOpener opener;
        EXPECT_EQ(KCShowHelpPage(opener, install, c.id), 1) << c.id;
        ASSERT_EQ(opener.m_opened.size(), 1u);
        EXPECT_EQ(opener.m_opened[0], c.page);
    }
    // The opener fails: 0.
    KCRecordingOpener failing;
    failing.m_result = 2;
    EXPECT_EQ(KCShowHelpPage(failing, install, 18), 0);
}

TEST(HelpFolder, NoFolderOrNoStartPageShowsNothing)
{
    const fs::path install = kctest::TempDir("help_missing");
    KCRecordingOpener opener;
    EXPECT_EQ(KCShowHelpPage(opener, install, 0), 0);
    EXPECT_EQ(KCShowHelpPage(opener, fs::path(), 18), 0);
    // A folder with a map but no start page: the mapped page only.
    Write(install / KC_HELP_FOLDER / "a.html", "x");
    Write(install / KC_HELP_FOLDER / KC_HELP_MAP, "7 a.html\n");
    EXPECT_EQ(KCShowHelpPage(opener, install, 8), 0);
    EXPECT_EQ(KCShowHelpPage(opener, install, 7), 1);
    EXPECT_EQ(opener.m_opened, std::vector<fs::path>{install / KC_HELP_FOLDER / "a.html"});
}

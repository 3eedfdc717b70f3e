// The rules of the application object that need no window: the command line, the view mode
// switch of the tabs, the stair kind switch, the version text and the help.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/KCCommandLine.h"
#include "document/CKalvornDoc.h"
#include "platform/KCHelpFolder.h"
#include "tests/app/core/AppTestSupport.h"
#include "tests/common/TestData.h"

namespace {
using apptest::RecordingApp;
using Events = std::vector<std::string>;
}  // namespace

TEST(CommandLine, ShellCommands)
{
    struct Case {
        std::vector<std::u16string> args;
        bool open;
        std::u16string file;
    };
    const Case cases[] = {
        {{}, false, u""},
        {{u"p.kc6"}, true, u"p.kc6"},
        {{u"/p", u"p.kc6"}, true, u"p.kc6"},
        {{u"/pt", u"p.kc6", u"drucker"}, true, u"p.kc6"},
        {{u"-PT", u"p.kc6", u"drucker", u"treiber", u"port"}, true, u"p.kc6"},
        {{u"/home/bau/p.kc6"}, true, u"/home/bau/p.kc6"},  // an absolute path is no switch
        {{u"/p"}, false, u""},
        {{u"/dde"}, false, u""},
        {{u"/dde", u"p.kc6"}, false, u""},
        {{u"/Register"}, false, u""},
        {{u"/unregserver", u"p.kc6"}, false, u""},
        {{u"a.kc6", u"b.kc6"}, true, u"a.kc6"},
    };
    for (const Case& c : cases) {
        const KCCommandLine line = KCParseCommandLine(c.args);
        // The label printed with a failing case is the first argument with each UTF-16 unit
        // narrowed to a char, or "none" for the empty list.
        const std::string what = c.args.empty() ? "none" : std::string(c.args[0].begin(), c.args[0].end());
        // The cases show that "/pt" and "-PT" are both taken as the print switch. An absolute path
        // such as "/home/bau/p.kc6" counts as a file. "/dde", "/Register" and "/unregserver" open
        // nothing, even with a file after them. Of two files only the first is kept.
        EXPECT_EQ(line.FileGiven(), c.open) << what;
        EXPECT_EQ(line.m_file, c.file) << what;
    }
    // After "/pt" the argument that follows the file is kept as the printer name.
    EXPECT_EQ(KCParseCommandLine({u"/pt", u"p.kc6", u"drucker"}).m_printer, u"drucker");
}

// --- The tabs ---

namespace {

// One tab switch: the view mode before and after, whether the document keeps its stair, what the
// print data rebuild returns, the events the app must record in their order and the modified flag
// expected afterwards.
struct Switch {
    const char* name;
    int from;
    int to;
    bool model;
    bool print_data;  // the rebuild of the print data succeeds
    Events events;
    int modified;
};

// Leaving mode 3 first records "views 8000". Entering mode 1 from another mode with a stair
// records a print data rebuild and "views 4", and sets the modified flag. Mode 2 rebuilds the
// print data but leaves the flag clear. The closing "views 0" appears only when the rebuild
// succeeds and a stair exists. Index 7 only records "views 0".
std::vector<Switch> Switches()
{
    return {
        {"design to print", 0, 1, true, true,
         {"print data", "properties", "views 4", "tree", "properties", "print data", "views 0"}, 1},
        {"print without a model", 0, 1, false, true, {"print data", "tree", "properties", "print data"}, 0},
        {"print, rebuild fails", 0, 1, true, false,
         {"print data", "properties", "views 4", "tree", "properties", "print data"}, 1},
        {"3D to print", 3, 1, true, true,
         {"views 8000", "print data", "properties", "views 4", "tree", "properties", "print data", "views 0"}, 1},
        {"design to export", 0, 2, true, true, {"tree", "properties", "print data", "views 0"}, 0},
        {"export, rebuild fails", 0, 2, true, false, {"tree", "properties", "print data"}, 0},
        {"export without a model", 0, 2, false, true, {"tree", "properties", "print data"}, 0},
        {"design to 3D", 0, 3, true, true, {"tree", "properties", "views 0"}, 0},
        {"3D to design", 3, 0, true, true, {"views 8000", "tree", "properties", "views 0"}, 0},
        {"3D again", 3, 3, true, true, {"views 8000", "tree", "properties", "views 0"}, 0},
        {"3D to export", 3, 2, true, true, {"views 8000", "tree", "properties", "print data", "views 0"}, 0},
        {"print to design", 1, 0, true, true, {"tree", "properties", "views 0"}, 0},
        {"design without a model", 0, 0, false, true, {"tree", "properties"}, 0},
        {"another tab index", 0, 7, true, true, {"views 0"}, 0},
    };
}

}  // namespace

TEST(ViewModes, TabSwitches)
{
    for (const Switch& c : Switches()) {
        SCOPED_TRACE(c.name);
        RecordingApp app;
        CKalvornDoc doc(&app);
        if (!c.model)
            doc.DeleteStair();
        app.m_view_mode = c.from;
        app.m_print_data_result = c.print_data;
        // The view request, the modified flag and the events are cleared after the document is
        // made, so only what OnActivateView does is compared.
        doc.m_view_request = 0;
        doc.SetModifiedFlag(0);
        app.m_events.clear();
        // A status text is set so it can be seen whether the switch clears it.
        app.m_status_text1 = u"Drehpunkt bei 1.0 / 2.0 / 3.0 mm";
        app.OnActivateView(c.to);
        EXPECT_EQ(app.m_events, c.events);
        // The status text of the view left goes with it.
        EXPECT_EQ(app.m_status_text1.empty(), app.m_view_mode != c.from);
        EXPECT_EQ(doc.IsModified(), c.modified);
        // Index 7 is no tab, so the mode stays where it was.
        EXPECT_EQ(app.m_view_mode, c.to == 7 ? c.from : c.to);
        // Only a switch to mode 1 leaves a view request of 1 on the document.
        EXPECT_EQ(doc.m_view_request, c.to == 1 ? 1 : 0);
    }
}

// RefreshViews records nothing while there is no main window. With one, in print mode, it records
// the given code and marks the document modified.
TEST(ViewModes, RefreshOnlyWithMainWindowAndModel)
{
    RecordingApp app;
    CKalvornDoc doc(&app);
    app.m_has_main_window = false;
    app.m_events.clear();
    app.RefreshViews(2);
    EXPECT_TRUE(app.m_events.empty());
    app.m_has_main_window = true;
    app.m_view_mode = KC_VIEW_MODE_PRINT;
    doc.SetModifiedFlag(0);
    app.RefreshViews(2);
    EXPECT_EQ(app.m_events, Events{"views 2"});
    EXPECT_EQ(doc.IsModified(), 1);
    // Without a document nothing happens.
    RecordingApp alone;
    alone.RefreshViews(0);
    // An app with no document attached, asked for the print mode it already has, still records the
    // tree and the properties but no print data and no views.
    alone.m_view_mode = KC_VIEW_MODE_PRINT;
    alone.SetViewMode(KC_VIEW_MODE_PRINT);
    EXPECT_EQ(alone.m_events, (Events{"tree", "properties"}));
}

TEST(StairKind, SetAppTypeCreatesTheNewKindFirst)
{
    RecordingApp app;
    CKalvornDoc doc(&app);
    // The first argument 2 reappears as the app's m_nflights1 after the switch, so the new stair
    // settings come from the stair that was there before.
    ASSERT_EQ(doc.m_stair->InitFromNewType(2, -1, 1, 0), 0);
    app.SetAppType(KC_KIND_SPIRAL_STAIR);
    EXPECT_EQ(app.m_app_type, KC_KIND_SPIRAL_STAIR);
    EXPECT_NE(doc.m_spiral_stair, nullptr);
    EXPECT_EQ(doc.m_stair, nullptr);
    EXPECT_EQ(doc.m_rect_stair, nullptr);
    EXPECT_EQ(app.m_new_stair.m_nflights1, 2);
    ACSpiralStair* spiral = doc.m_spiral_stair.get();
    // Asking again for the kind already set, or for 1500, keeps both the same spiral stair object
    // and the kind.
    app.SetAppType(KC_KIND_SPIRAL_STAIR);
    app.SetAppType(1500);
    EXPECT_EQ(doc.m_spiral_stair.get(), spiral);
    EXPECT_EQ(app.m_app_type, KC_KIND_SPIRAL_STAIR);
}

// --- The 3D print picture ---

// The page's picture is taken afresh when there is none, when the stair changed since (its change
// count) and when the kind changed; a picture that cannot be taken anew gives none, never the
// picture of the stair before.
TEST(ThreeDPicture, TakenAfreshForTheStairAsItIsNow)
{
    RecordingApp app;
    CKalvornDoc doc(&app);
    // A 4 by 4 picture of 3 bytes a pixel, hence 12 bytes a row, all zero.
    std::uint8_t pixels[3 * 4 * 4] = {};
    int takes = 0;
    bool works = true;
    // Each take is counted. A take that works stamps the picture with the current kind and stair
    // revision, the two things Picture3D compares before taking anew.
    app.m_take_3d_picture = [&] {
        ++takes;
        if (!works)
            return;  // the picture before stays where it was
        app.m_3d_picture = KCPicture{4, 4, 12, pixels};
        app.m_3d_picture_kind = app.m_app_type;
        app.m_3d_picture_revision = doc.StairRevision();
    };
    EXPECT_EQ(app.Picture3D(), &app.m_3d_picture) << "none yet";
    EXPECT_EQ(takes, 1);
    EXPECT_EQ(app.Picture3D(), &app.m_3d_picture);
    EXPECT_EQ(takes, 1) << "the stair as it was: the picture stays";
    doc.StairChanged();
    EXPECT_FALSE(app.Picture3DCurrent());
    EXPECT_EQ(app.Picture3D(), &app.m_3d_picture);
    EXPECT_EQ(takes, 2) << "a changed stair";
    app.SetAppType(KC_KIND_SPIRAL_STAIR);
    EXPECT_EQ(app.Picture3D(), &app.m_3d_picture);
    EXPECT_EQ(takes, 3) << "another kind";
    // From here every take fails, so after the next change Picture3D must give null rather than
    // the picture it still holds.
    works = false;
    doc.StairChanged();
    EXPECT_EQ(app.Picture3D(), nullptr) << "not the picture of the stair before";
    EXPECT_EQ(takes, 4);
}

// --- Version and help ---

TEST(VersionText, ExactFromItsSources)
{
    // The date, the time and the system query are functions, so each part of the text can be set
    // exactly.
    KCVersionSources s;
    s.m_build_date = [] { return std::string("Sep 18 2012"); };
    s.m_build_time = [] { return std::string("14:19:58"); };
    s.m_system = [](int& major, int& minor, std::u16string& text) {
        major = 6;
        minor = 1;
        text = u"Linux 6.1.0-18-amd64";
        return true;
    };
    EXPECT_EQ(KCFormatVersionText(s),
              u"DATE: Sep 18 2012, TIME: 14:19:58, SYSTEM: 6.1 (Linux 6.1.0-18-amd64), VERSION: KALVORN 6.0.4");
    // When the system query returns false its numbers and text are dropped: "0.0 ()" appears
    // though 9, 9 and "halb" were set.
    s.m_system = [](int& major, int& minor, std::u16string& text) {
        major = 9;
        minor = 9;
        text = u"halb";
        return false;
    };
    EXPECT_EQ(KCFormatVersionText(s), u"DATE: Sep 18 2012, TIME: 14:19:58, SYSTEM: 0.0 (), VERSION: KALVORN 6.0.4");

    RecordingApp app;
    app.m_version_sources = s;
    // GetVersionText returns the same text the app keeps in m_version_text.
    EXPECT_EQ(app.GetVersionText(), app.m_version_text);
    // The program's own sources: a build date like "Sep 18 2012" and the kernel's version.
    const std::u16string own = KCFormatVersionText(KCSystemVersionSources());
    // With the program's own sources the text must start with "DATE: " and the system query must
    // succeed, since "SYSTEM: 0.0 ()" is the form a failed query gives.
    EXPECT_EQ(own.rfind(u"DATE: ", 0), 0u);
    EXPECT_NE(own.find(u"SYSTEM: "), std::u16string::npos);
    EXPECT_EQ(own.find(u"SYSTEM: 0.0 ()"), std::u16string::npos);
}

TEST(Help, TopicsOpenPagesBelowTheInstallationFolder)
{
    namespace fs = std::filesystem;
    // The help folder holds the start page, one topic page and a map file whose only line maps
    // topic 18 to that page.
    const fs::path install = kctest::TempDir("app_help");
    fs::create_directories(install / "help");
    std::ofstream(install / "help" / "index.html") << "x";
    std::ofstream(install / "help" / "neues_projekt.html") << "x";
    std::ofstream(install / "help" / "kalvorn6_de.map") << "18 neues_projekt.html\n";
    RecordingApp app;
    // With no opener set nothing can be shown, so the result is 0.
    EXPECT_EQ(app.ShowHelpTopic(0), 0);  // no opener
    KCRecordingOpener opener;
    app.m_help_opener = &opener;
    app.m_install_dir = install.u16string();
    EXPECT_EQ(app.ShowHelpTopic(18), 1);
    // Topic 0 opens index.html, and each page opened is recorded in order.
    EXPECT_EQ(app.ShowHelpTopic(0), 1);
    EXPECT_EQ(opener.m_opened, (std::vector<fs::path>{install / "help" / "neues_projekt.html", install / "help" / "index.html"}));
    // With an installation folder that has no help, topic 0 fails and the opener gets no third
    // page.
    app.m_install_dir = (install / "fehlt").u16string();
    EXPECT_EQ(app.ShowHelpTopic(0), 0);
    EXPECT_EQ(opener.m_opened.size(), 2u);
}

// The export tab in the program: a click on "Exportansicht" shows the export drawing, the task
// tree's kinds and commands write their files through the save dialog, e-mail goes to a stand-in
// xdg-email, the hand-over starts a stand-in AutoCAD found through fixture machine keys, and the
// return to TENADO writes its files and ends the program.

#include <sys/stat.h>
#include <unistd.h>

#include <wx/dcclient.h>
#include <wx/notebook.h>
#include <wx/propgrid/manager.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/CKalvornView.h"
#include "app/CMainFrame.h"
#include "document/CKalvornDoc.h"
#include "document/DlgNewRecord.h"
#include "output/ui/ExportView.h"
#include "output/ui/PrintView.h"
#include "platform/KCKeyStore.h"
#include "tests/output/ui/TabClick.h"
#include "tests/app/TreeFixture.h"
#include "views/design/EditView.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A shell script that writes its arguments, one a line, into `record`.
void StandIn(const fs::path& script, const fs::path& record)
{
    fs::create_directories(script.parent_path());
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record.string()
                          << "'\nexit 0\n";
    ::chmod(script.c_str(), 0755);
}

class ExportTab : public apptest::TreeFixture {
protected:
    void SetUp() override
    {
        TreeFixture::SetUp();
        dir = kctest::TempDir("export-tab");
        // the user's data folder, a stand-in xdg-email first on PATH, a stand-in AutoCAD in the
        // machine keys
        if (const char* d = std::getenv("XDG_DATA_HOME"))
            old_data = d;
        if (const char* p = std::getenv("PATH"))
            old_path = p;
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        StandIn(dir / "bin" / "xdg-email", dir / "mail.txt");
        ::setenv("PATH", ((dir / "bin").string() + ":" + old_path).c_str(), 1);
        StandIn(dir / "acad" / "acad.exe", dir / "acad.txt");
        KCKeyTree keys;
        keys.SetValue(u"software\\autodesk\\autocad", u"acadlocation",
                      KCKeyValue::Text(KCFromUtf8((dir / "acad").string())));
        std::ofstream(dir / "machine.keys") << keys.Write();
        KCSetMachineKeyFile(dir / "machine.keys");
        notifier.m_answer = KC_IDYES;  // the stringer question, overwrite questions
    }
    void TearDown() override
    {
        TreeFixture::TearDown();
        KCSetMachineKeyFile({});
        ::setenv("PATH", old_path.c_str(), 1);
        if (old_data.empty())
            ::unsetenv("XDG_DATA_HOME");
        else
            ::setenv("XDG_DATA_HOME", old_data.c_str(), 1);
        for (int i = 0; i < 3; ++i)
            KCSetTabViewFactory(i, {});
    }
    bool StartWithViews(std::vector<std::u16string> args = {})
    {
        app = std::make_unique<CKalvornApp>(MakeSeams());
        KCRegisterDesignView(*app);
        KCRegisterPrintView(*app);
        KCRegisterExportView(*app);
        const bool ok = app->InitInstance(args);
        Frame().SetSize(0, 0, 1280, 900);
        kctest::Settle(150);
        return ok;
    }
    ExportView* View() { return dynamic_cast<ExportView*>(app->m_main_view->GetPage(2)); }
    CKalvornDoc& Doc() { return *app->m_doc; }

    // Clicks the tab "Exportansicht" with the pointer.
    void ClickExportTab() { tabtest::ClickTab(*app->m_main_view, 2); }
    // A click on the tree item of this text.
    void ClickItem(const char* text)
    {
        const wxTreeItemId item = Find(text);
        ASSERT_TRUE(item.IsOk()) << text;
        Click(item);
        kctest::Settle(200);
    }
    // "Exportieren" with the save dialog answering `name` in the test's folder.
    void ExportAs(const std::string& name, const char* item = "Exportieren")
    {
        files.m_answers.push_back(KCFromUtf8((dir / name).string()));
        ClickItem(item);
    }

    // The texts of the properties pane's description box.
    std::string DescriptionBox()
    {
        std::string text;
        for (wxWindow* w : Frame().m_wnd_properties->Manager()->GetChildren())
            if (auto* t = dynamic_cast<wxStaticText*>(w))
                text += t->GetLabel().utf8_string() + "|";
        return text;
    }
    // A real click of the pointer on the label of a grid row.
    void ClickRow(const char* label)
    {
        wxPGProperty* p = Row(label);
        ASSERT_NE(p, nullptr) << label;
        const wxRect r = Grid().GetPropertyRect(p, p);
        wxUIActionSimulator sim;
        sim.MouseMove(Grid().ClientToScreen(wxPoint(r.x + Grid().GetMarginWidth() + 30, r.y + r.height / 2)));
        kctest::Settle(50);
        sim.MouseClick();
        kctest::Settle(150);
    }

    fs::path dir;
    std::string old_data, old_path;
};

// The export save dialog opens in the project's folder (the documents folder while the project has
// none); the description box shows the export rows' own texts, none left from the print tab.
TEST_F(ExportTab, SaveDialogInTheProjectsFolderAndTheRowsOwnDescriptions)
{
    ASSERT_TRUE(StartWithViews());
    tabtest::ClickTab(*app->m_main_view, 1);
    ASSERT_EQ(app->m_view_mode, KC_VIEW_MODE_PRINT);
    ClickRow("Drucker wählen >");
    apptest::SaveShot(&Frame(), "print_tab_description.png");
    EXPECT_NE(DescriptionBox().find("Wählen Sie hier den Drucker"), std::string::npos) << DescriptionBox();
    ClickExportTab();
    ASSERT_EQ(app->m_view_mode, KC_VIEW_MODE_EXPORT);
    apptest::SaveShot(&Frame(), "export_tab_description.png");
    EXPECT_EQ(DescriptionBox().find("Drucker"), std::string::npos) << DescriptionBox();
    ClickRow("Stufen >");
    EXPECT_NE(DescriptionBox().find("Schaltet den Export der Stufen ein oder aus."), std::string::npos)
        << DescriptionBox();
    apptest::SaveShot(&Frame(), "export_tab_row_description.png");

    ClickItem("für Komet");
    ExportAs("ohne-projekt.dat");
    ASSERT_EQ(files.m_requests.size(), 1u);
    EXPECT_EQ(files.m_requests[0].m_initial_dir, u"") << "the documents folder";
    const fs::path project = dir / "projekt";
    fs::create_directories(project);
    Doc().SetPathName(KCFromUtf8((project / "haus.kc6").string()), false);
    ExportAs("mit-projekt.dat");
    ASSERT_EQ(files.m_requests.size(), 2u);
    EXPECT_EQ(fs::path(files.m_requests[1].m_initial_dir), project);
}

TEST_F(ExportTab, ClickShowsTheDrawingAndTheTreeWritesTheFiles)
{
    ASSERT_TRUE(StartWithViews());
    ASSERT_NE(View(), nullptr);
    ClickExportTab();
    ASSERT_EQ(app->m_view_mode, KC_VIEW_MODE_EXPORT);
    kctest::WaitFor([&] { return View()->DrawnPaints() > 0; }, 2000);
    EXPECT_GT(View()->DrawnPaints(), 0);
    apptest::SaveShot(View(), "export_view.png");
    apptest::SaveShot(&Frame(), "export_tab.png");
    const wxImage img = kctest::Screenshot(View());
    int drawn = 0;
    for (int y = 0; y < img.GetHeight(); y += 2)
        for (int x = 0; x < img.GetWidth(); x += 2)
            drawn += kctest::Rgb(img, x, y) != 0xFFFFFF;
    EXPECT_GT(drawn, 500);

    // the right button ends a drag but keeps the measure mode and the last measurement
    View()->Input().OnCommand(KC_ID_VIEW_MEAS);
    View()->Surface().m_measured_flag = 1;
    {
        wxUIActionSimulator sim;
        sim.MouseMove(View()->ClientToScreen(wxPoint(View()->GetClientSize().x / 2, View()->GetClientSize().y / 2)));
        kctest::Settle(50);
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        kctest::Settle(200);
    }
    EXPECT_TRUE(View()->Input().IsCommandChecked(KC_ID_VIEW_MEAS));
    EXPECT_EQ(View()->Surface().m_measured_flag, 1);
    View()->Input().OnCommand(KC_ID_VIEW_MEAS);
    View()->Surface().m_measured_flag = 0;

    // hint 5 repaints the export view while its tab is current, and only then
    int paints = View()->DrawnPaints();
    app->UpdateAllViews(KC_HINT_EXPORT_KIND);
    kctest::WaitFor([&] { return View()->DrawnPaints() > paints; }, 2000);
    EXPECT_GT(View()->DrawnPaints(), paints);
    app->m_view_mode = KC_VIEW_MODE_DESIGN;
    paints = View()->DrawnPaints();
    app->UpdateAllViews(KC_HINT_EXPORT_KIND);
    kctest::Settle(300);
    EXPECT_EQ(View()->DrawnPaints(), paints);
    app->m_view_mode = KC_VIEW_MODE_EXPORT;

    // the tree of the export tab, the hand-over to the stand-in AutoCAD offered
    EXPECT_TRUE(Find("für MegaCAD").IsOk());
    EXPECT_TRUE(Find("Direktübergabe an AutoCAD (2D)").IsOk());
    EXPECT_FALSE(Find("Direktübergabe an MegaCAD (2D)").IsOk());
    EXPECT_FALSE(Find("Zurück zu TENADO").IsOk());
    // the tree pane's first width shows the export tree's longest items whole
    for (const char* text : {"Standard (CAD, CNC, Laser)", "Direktübergabe an AutoCAD (2D)"})
        EXPECT_TRUE(ShowsWhole(text));
    {
        // and the hand-over to AutoCAD LT, one level alike, where that is found
        wxRect r;
        ASSERT_TRUE(Tree().GetBoundingRect(Find("Direktübergabe an AutoCAD (2D)"), r, true));
        wxClientDC dc(&Tree());
        dc.SetFont(Tree().GetFont());
        const int longer = dc.GetTextExtent(wxString::FromUTF8("Direktübergabe an AutoCAD LT (2D)")).x -
                           dc.GetTextExtent(wxString::FromUTF8("Direktübergabe an AutoCAD (2D)")).x;
        EXPECT_LE(r.GetRight() + longer, Tree().GetClientSize().x);
    }
    apptest::SaveShot(&Frame(), "export_tree_width.png");
    ASSERT_NE(Row("Grundriss >"), nullptr);

    // DXF for MegaCAD: one file, then one per group
    ClickItem("für MegaCAD");
    EXPECT_EQ(Doc().m_export_kind, 102);
    ExportAs("Haus.dxf");
    EXPECT_NE(ReadAll(dir / "Haus.dxf").find("AC1009"), std::string::npos);
    ASSERT_TRUE(Grid().ChangePropertyValue(Row("als einzelne Dateien >"), 1L));
    kctest::Settle(200);
    EXPECT_TRUE(Doc().m_export_flags & 0x40);
    notifier.m_messages.clear();
    ExportAs("Gruppe.dxf");
    for (const char* group : {"Grundriss", "Stufen", "Holme", "Gelaenderseiten", "Gelaenderteile"})
        EXPECT_TRUE(fs::exists(dir / (std::string("Gruppe_") + group + ".dxf"))) << group;
    EXPECT_FALSE(fs::exists(dir / "Gruppe.dxf"));
    EXPECT_TRUE(notifier.m_messages.empty()) << "nothing there to be replaced";
    // again: one question naming the five files; "Nein" and the dialog cancelled keep them
    {
        std::ofstream(dir / "Gruppe_Stufen.dxf") << "reworked";
        notifier.m_answer = KC_IDNO;
        files.m_answers.push_back(KCFromUtf8((dir / "Gruppe.dxf").string()));
        files.m_answers.push_back(std::nullopt);
        ClickItem("Exportieren");
        ASSERT_EQ(notifier.m_messages.size(), 1u);
        EXPECT_EQ(notifier.m_messages[0].type, KC_MB_YESNO);
        const std::string asked = KCToUtf8(notifier.m_messages[0].text);
        EXPECT_EQ(asked.rfind("Diese Dateien sind bereits vorhanden:", 0), 0u) << asked;
        for (const char* group : {"Grundriss", "Stufen", "Holme", "Gelaenderseiten", "Gelaenderteile"})
            EXPECT_NE(asked.find((dir / (std::string("Gruppe_") + group + ".dxf")).string()), std::string::npos)
                << group;
        EXPECT_EQ(ReadAll(dir / "Gruppe_Stufen.dxf"), "reworked");
        notifier.m_answer = KC_IDYES;
        ExportAs("Gruppe.dxf");
        EXPECT_NE(ReadAll(dir / "Gruppe_Stufen.dxf").find("AC1009"), std::string::npos);
        notifier.m_messages.clear();
    }

    // part list and ISO 10303-21
    ClickItem("für Komet");
    ExportAs("liste.dat");
    EXPECT_GT(fs::file_size(dir / "liste.dat"), 113u);
    ClickItem("PSS nach DSTV");
    ExportAs("stahl.stp");
    const std::string step = ReadAll(dir / "stahl.stp");
    EXPECT_EQ(step.rfind("ISO-10303-21;", 0), 0u);
    EXPECT_NE(step.find("END-ISO-10303-21;"), std::string::npos);

    // by e-mail: the stand-in gets the attachment
    ExportAs("mail.stp", "Exportieren + E-Mail");
    kctest::WaitFor([&] { return fs::exists(dir / "mail.txt"); }, 3000);
    EXPECT_EQ(ReadAll(dir / "mail.txt"), "--utf8\n--attach\n" + (dir / "mail.stp").string() + "\n");

    // the direct hand-over: the file, then the stand-in started with its path
    ClickItem("Direktübergabe an AutoCAD (2D)");
    const fs::path handed = dir / "data" / "kalvorn" / "inout" / "autocad" / "transfer_komplett.dxf";
    kctest::WaitFor([&] { return fs::exists(dir / "acad.txt"); }, 3000);
    EXPECT_NE(ReadAll(handed).find("AC1009"), std::string::npos);
    EXPECT_EQ(ReadAll(dir / "acad.txt"), handed.string() + "\n");

    // questions only (the stringer question, answered Yes): nothing failed
    for (const auto& m : notifier.m_messages)
        EXPECT_NE(m.text.find(u"Wangen"), std::u16string::npos) << KCToUtf8(m.text);
}

// An old text project sent by TENADO goes back to it: six files, then the program ends; a
// return folder that cannot be written keeps it open with the message.
TEST_F(ExportTab, ReturnToTenado)
{
    const fs::path kvx = dir / "Haus.kvx";
    {
        std::ofstream out(kvx, std::ios::binary);
        for (const char* line : {"[Programminfo]", "Programmname=KALVORN St 3", "[Dateiinfo]", "Client=3", "[Typen]",
                                 "Grundri\xDF" "Typ=21", "[Lauflinie]", "Laufrichtung=-1", "[Wandma\xDF" "e]", "bo=3000",
                                 "bl=2500", "br=2000", "[Geb\xE4" "udedaten]", "gh=2800", "[Stufen]", "sd=50", "sb=900"})
            out << line << "\r\n";
    }
    for (bool blocked : {true, false}) {
        SCOPED_TRACE(blocked ? "blocked" : "written");
        ASSERT_TRUE(StartWithViews({KCFromUtf8(kvx.string())}));
        ASSERT_EQ(Doc().m_old_project.m_client, 3);
        ClickExportTab();
        ASSERT_TRUE(Find("Zurück zu TENADO").IsOk());
        const fs::path out = dir / "data" / "Technobox" / "Tenado Metall nach Kalvorn" / "output";
        fs::remove_all(out);
        if (blocked) {
            fs::create_directories(out.parent_path());
            std::ofstream(out) << "a file where the folder should be";
        }
        Doc().SetModifiedFlag(0);
        notifier.m_messages.clear();
        ClickItem("Zurück zu TENADO");
        kctest::Settle(300);
        if (blocked) {
            ASSERT_NE(app->m_main_frame, nullptr) << "the program stays";
            ASSERT_FALSE(notifier.m_messages.empty());
            EXPECT_EQ(notifier.m_messages.back().text, u"Die Rückgabe ist fehlgeschlagen; das Programm bleibt geöffnet.");
            Close();
            fs::remove(out);
            continue;
        }
        EXPECT_EQ(app->m_main_frame, nullptr) << "the program ended";
        for (const char* group : {"Grundriss", "Stufen", "Holme", "Gelaenderseiten", "Gelaenderteile"})
            EXPECT_TRUE(fs::exists(out / (std::string("Haus.kvx_") + group + ".dxf"))) << group;
        EXPECT_NE(ReadAll(out / "tenado_dxf.inf").find("Anz=5\r\n"), std::string::npos);
    }
}

}  // namespace

namespace {

// The default spiral stair's export drawing (some 40 m wide with its railing parts) in the tab
// beside the panes: whole on opening and after "Zoom automatisch", where the 2D views' smallest
// zoom would cut the plan at the left and the handrail and bars at the right; a step out keeps
// the fitted zoom. The other kinds' drawings show whole as well.
TEST_F(ExportTab, DefaultSpiralDrawingShowsWhole)
{
    // "Neu" answers OK with this stair kind
    int new_kind = KC_KIND_SPIRAL_STAIR;
    dialogs.m_scripts["DlgNew"] = [&new_kind](KCDialogRecord& r) {
        static_cast<DlgNewRecord&>(r).m_stair_kind = new_kind;
        return static_cast<int>(KC_IDOK);
    };
    ASSERT_TRUE(StartWithViews());
    ASSERT_EQ(app->m_app_type, KC_KIND_SPIRAL_STAIR);
    ClickExportTab();
    ASSERT_EQ(app->m_view_mode, KC_VIEW_MODE_EXPORT);
    kctest::WaitFor([&] { return View()->DrawnPaints() > 0; }, 2000);
    // Whether the drawing shows whole: its box (the export drawing's extent) lies inside the
    // window, nothing drawn touches an edge, and it spreads over the window's tighter direction.
    auto shows_whole = [&](const std::string& shot) {
        SCOPED_TRACE(shot);
        apptest::SaveShot(View(), shot);
        const wxImage img = kctest::Screenshot(View());
        const int w = img.GetWidth(), h = img.GetHeight();
        int box[4] = {w, h, -1, -1};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (kctest::Rgb(img, x, y) != 0xFFFFFF) {
                    box[0] = std::min(box[0], x);
                    box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x);
                    box[3] = std::max(box[3], y);
                }
        const IDStairDataGeneral& data = app->m_app_type == KC_KIND_SPIRAL_STAIR
                                             ? static_cast<const IDStairDataGeneral&>(Doc().m_spiral_stair_data)
                                             : Doc().m_stair_data;
        const double* d = data.GetPage(0)->m_d;
        const BCGDIPrintView& s = View()->Core().m_surface;
        EXPECT_GE(s.ModelToDeviceX(d[0]), 0);
        EXPECT_LE(s.ModelToDeviceX(d[2]), w - 1);
        EXPECT_GE(s.ModelToDeviceY(d[3]), 0);
        EXPECT_LE(s.ModelToDeviceY(d[1]), h - 1);
        EXPECT_GT(box[0], 0) << "cut at the left";
        EXPECT_GT(box[1], 0) << "cut at the top";
        EXPECT_LT(box[2], w - 1) << "cut at the right";
        EXPECT_LT(box[3], h - 1) << "cut at the bottom";
        EXPECT_GT(std::max(double(box[2] - box[0]) / w, double(box[3] - box[1]) / h), 0.9);
    };
    shows_whole("export_spiral_opened.png");
    const float fitted = View()->Surface().m_zoom;
    EXPECT_LT(fitted, 0.1f) << "the window is too narrow for the drawing at the 2D views' smallest zoom";
    // zoomed in and out of place, then "Zoom automatisch"
    View()->Input().OnCommand(KC_ID_VIEW_ZOOM_IN);
    View()->Surface().m_centre_x += 500.0f;
    View()->Repaint();
    kctest::Settle(100);
    View()->Input().OnCommand(KC_ID_VIEW_ZOOM_AUTO);
    kctest::Settle(300);
    shows_whole("export_spiral_zoom_auto.png");
    EXPECT_FLOAT_EQ(View()->Surface().m_zoom, fitted);
    View()->Input().OnCommand(KC_ID_VIEW_ZOOM_OUT);
    EXPECT_FLOAT_EQ(View()->Surface().m_zoom, fitted) << "a zoom out never zooms in";

    for (int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR}) {
        new_kind = kind;
        Doc().SetModifiedFlag(0);
        app->OnFileNew();
        kctest::Settle(100);
        ASSERT_EQ(app->m_app_type, kind);
        ClickExportTab();
        View()->Input().OnCommand(KC_ID_VIEW_ZOOM_AUTO);
        kctest::Settle(300);
        shows_whole("export_" + std::to_string(kind) + "_zoom_auto.png");
    }
}

}  // namespace

// The program as a stair builder uses it every day, through the real widgets: the keys of the
// menus after a value was typed into the grid, the tree after undo and redo, the views fitted
// when first shown, the arrow keys in a view mode.

#include <wx/uiaction.h>

#include "app/CKalvornView.h"
#include "app/KCCommands.h"
#include "commands/DlgConstructionRecord.h"
#include "model/ProfileRecord.h"
#include "document/CKalvornDoc.h"
#include "platform/ui/KCPropertyGrid.h"
#include "platform/ui/KCWxText.h"
#include "tests/app/TreeFixture.h"

namespace {

class DailyUse : public apptest::TreeFixture {
protected:
    // Types `text` into the value cell of the row with this label, confirmed with Return or not.
    void TypeIntoRow(const char* label, const char* text, bool confirm = true)
    {
        wxPGProperty* p = Row(label);
        ASSERT_NE(p, nullptr) << label;
        Grid().SetFocus();
        Grid().SelectProperty(p, true);
        kctest::Settle(100);
        wxUIActionSimulator sim;
        sim.Char('a', wxMOD_CONTROL);
        sim.Text(text);
        if (confirm)
            sim.Char(WXK_RETURN);
        kctest::Settle(200);
    }
    void Key(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        kctest::Settle(200);
    }
};

// Ctrl+S, Ctrl+Z and Ctrl+Y reach the menu while the grid or the tree has the focus, right after
// a value was typed and confirmed with Return.
TEST_F(DailyUse, MenuKeysAfterATypedValue)
{
    ASSERT_TRUE(Start());
    Frame().Raise();
    kctest::Settle(200);
    app->m_doc->SetViewItem(257, 1);  // "Bauart und Maße": the measures can be edited
    kctest::Settle(100);
    TypeIntoRow("Geschosshöhe", "3000");
    ASSERT_TRUE(kctest::WaitFor([&] { return app->m_doc->m_stair->m_dim.m_storey_h == 3000.0; }, 2000));

    // Save: the untitled project asks for its name.
    Key('s', wxMOD_CONTROL);
    EXPECT_EQ(files.m_requests.size(), 1u);
    // Undo and redo.
    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(app->m_doc->m_stair->m_dim.m_storey_h, 2750.0);
    Key('y', wxMOD_CONTROL);
    EXPECT_EQ(app->m_doc->m_stair->m_dim.m_storey_h, 3000.0);

    // The same with the tree holding the focus.
    Tree().SetFocus();
    kctest::Settle(100);
    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(app->m_doc->m_stair->m_dim.m_storey_h, 2750.0);
    Key('s', wxMOD_CONTROL);
    EXPECT_EQ(files.m_requests.size(), 2u);

    // A value typed and not confirmed is applied before the project is saved.
    const std::string dir = kctest::TempDir("daily_use_keys");
    files.m_answers = {KCFromUtf8(dir + "/typed.kc6")};
    TypeIntoRow("Geschosshöhe", "3100", false);
    EXPECT_EQ(app->m_doc->m_stair->m_dim.m_storey_h, 2750.0);
    Key('s', wxMOD_CONTROL);
    ASSERT_TRUE(kctest::WaitFor([&] { return files.m_requests.size() == 3u; }, 2000));
    EXPECT_EQ(app->m_doc->m_stair->m_dim.m_storey_h, 3100.0);
    EXPECT_EQ(app->m_doc->IsModified(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir + "/typed.kc6"));
}

}  // namespace

namespace {

// Undo and redo of a change of construction fill the tree again: the groups are those of the
// stair given back, and a click on one opens that group.
TEST_F(DailyUse, TreeFollowsUndoAndRedo)
{
    dialogs.m_scripts["DlgConstruction"] = [](KCDialogRecord& r) {
        auto& rec = static_cast<DlgConstructionRecord&>(r);
        rec.m_constr.m_type = 2;
        SetDefaultConstrProfile(2, rec.m_constr.m_profile, 0);
        return static_cast<int>(KC_IDOK);
    };
    ASSERT_TRUE(Start());
    Frame().Raise();
    kctest::Settle(200);
    Tree().Expand(Find("1. Bauart und Maße"));
    kctest::Settle(50);
    Click(Find("Bauart wählen"));
    ASSERT_TRUE(kctest::WaitFor([&] { return Find("5. Innenwangen").IsOk(); }, 2000));

    Tree().SetFocus();
    Key('z', wxMOD_CONTROL);
    EXPECT_EQ(app->m_doc->m_stair->m_constr.m_type, 0);
    EXPECT_TRUE(Find("4. Holme").IsOk());
    for (const char* gone : {"4. Wangen (allgemein)", "5. Innenwangen", "6. Aussenwangen"})
        EXPECT_FALSE(Find(gone).IsOk()) << gone;
    apptest::SaveShot(&Frame(), "daily-tree-after-undo.png");

    Key('y', wxMOD_CONTROL);
    EXPECT_EQ(app->m_doc->m_stair->m_constr.m_type, 2);
    EXPECT_FALSE(Find("4. Holme").IsOk());
    const wxTreeItemId outer = Find("6. Aussenwangen");
    ASSERT_TRUE(outer.IsOk());
    // A click on a group of the stair given back opens that group.
    Click(outer);
    EXPECT_TRUE(Tree().IsExpanded(Find("6. Aussenwangen")));
}

}  // namespace

#include <clocale>

#include "app/core/KCProcessSetup.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCText.h"
#include "tests/common/ScopedEnv.h"

namespace {

// The program's process: the user's language for the toolkit's dialogs, numbers in the "C"
// form, the developers' error traces off unless asked for.
TEST(ProgramProcess, UserLocaleNumbersAndTraces)
{
    const int saved_switch = g_debug_switch;
    struct Case {
        const char* traces;
        int expected_switch;
    } cases[] = {{nullptr, 0}, {"0", 0}, {"1", 1}};
    for (const Case& c : cases) {
        kctest::ScopedEnv lang("LC_ALL", "de_DE.UTF-8");
        kctest::ScopedEnv traces("KALVORN_TRACES", c.traces);
        KCSetUpProgramProcess();
        EXPECT_EQ(g_debug_switch, c.expected_switch) << (c.traces ? c.traces : "unset");
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
        const std::string messages = std::setlocale(LC_MESSAGES, nullptr);
        EXPECT_EQ(messages.rfind("de_DE", 0), 0u) << messages;
        EXPECT_EQ(KCFormatString(u"%.1f", 12.5), u"12.5");
        EXPECT_EQ(std::strtod("12.5", nullptr), 12.5);
    }
    std::setlocale(LC_ALL, "C");
    g_debug_switch = saved_switch;
}

// Save as offers the project's folder.
TEST_F(DailyUse, SaveAsOpensInTheProjectsFolder)
{
    ASSERT_TRUE(Start({KCFromUtf8(kctest::DataPath("projects/1000_two_flights_measured.kc6"))}));
    files.m_answers = {std::nullopt};
    wxCommandEvent e(wxEVT_MENU, KCWxId(KC_ID_FILE_SAVE_AS));
    e.SetEventObject(&Frame());
    Frame().ProcessWindowEvent(e);
    ASSERT_EQ(files.m_requests.size(), 1u);
    EXPECT_EQ(std::filesystem::path(files.m_requests[0].m_initial_dir),
              std::filesystem::path(kctest::DataPath("projects/1000_two_flights_measured.kc6")).parent_path());
}

}  // namespace

#include "foundation/core/KCUnits.h"

namespace {

// In inch mode a refused value comes back with two decimals, as every inch figure.
TEST_F(DailyUse, RefusedInchValueComesBackWithTwoDecimals)
{
    ASSERT_TRUE(Start());
    SetMeasuringUnit(1);
    app->m_doc->SetViewItem(257, 1);
    ASSERT_NE(Row("Geschosshöhe"), nullptr);
    EXPECT_EQ(Row("Geschosshöhe")->GetValueAsString(), wxString::FromUTF8("108.27 \""));
    ASSERT_TRUE(Grid().ChangePropertyValue(Row("Geschosshöhe"), wxString("9999")));
    kctest::WaitFor([&] { return !notifier.m_messages.empty(); }, 2000);
    EXPECT_EQ(Row("Geschosshöhe")->GetValueAsString(), wxString::FromUTF8("108.27 \""));
    SetMeasuringUnit(0);
}

}  // namespace

namespace {

// The tree pane's first width shows its longest items whole.
TEST_F(DailyUse, TreePaneShowsItsLongestItemsWhole)
{
    ASSERT_TRUE(Start());
    Frame().SetSize(0, 0, 1200, 800);
    kctest::Settle(200);
    const wxTreeItemId winding = Find("3. Verziehung");
    ASSERT_TRUE(winding.IsOk());
    Tree().Expand(winding);
    kctest::Settle(100);
    for (const char* text : {"EN ISO 14122-3 (Juni 2002)", "in Aufmaßmodus schalten"})
        EXPECT_TRUE(ShowsWhole(text));
    apptest::SaveShot(&Frame(), "daily-tree-width.png");
}

}  // namespace

namespace {

// A program started with a project file (as a double-click starts it): the first "Neu" is a new
// project, asked for with the new-project dialog, not the file's stair under "Unbenannt".
TEST_F(DailyUse, NewAfterAStartWithAFileAsksForTheStairKind)
{
    ASSERT_TRUE(Start({KCFromUtf8(kctest::DataPath("projects/1000_two_flights_measured.kc6"))}));
    Frame().Raise();
    kctest::Settle(200);
    EXPECT_TRUE(dialogs.m_shown.empty());
    Tree().SetFocus();
    Key('n', wxMOD_CONTROL);
    EXPECT_EQ(dialogs.m_shown, std::vector<std::string>{"DlgNew"});
    EXPECT_EQ(app->m_doc->GetTitle(), u"Unbenannt");
}

}  // namespace

#include <gtk/gtk.h>

namespace {

// On a screen of 1024 × 700 the main view shows its four tabs without scroll arrows, and the
// grid shows the walkability figures without scrolling.
TEST_F(DailyUse, SmallScreenShowsAllTabsAndTheWalkability)
{
    ASSERT_TRUE(Start());
    Frame().SetSize(0, 0, 1024, 700);
    kctest::Settle(400);
    CKalvornView& tabs = *Frame().m_view;
    auto* notebook = GTK_NOTEBOOK(tabs.GetHandle());
    ASSERT_NE(notebook, nullptr);
    for (int i = 0; i < gtk_notebook_get_n_pages(notebook); ++i) {
        GtkWidget* label = gtk_notebook_get_tab_label(notebook, gtk_notebook_get_nth_page(notebook, i));
        ASSERT_NE(label, nullptr) << i;
        EXPECT_TRUE(gtk_widget_get_child_visible(label) && gtk_widget_get_mapped(label)) << tabs.GetPageText(i);
    }
    const wxPGProperty* angle = Row("Winkel");
    ASSERT_NE(angle, nullptr);
    ASSERT_TRUE(angle->GetParent() && angle->GetParent()->GetLabel().StartsWith(wxString::FromUTF8("Begehbarkeit")));
    const wxRect r = Grid().GetPropertyRect(angle, angle);
    EXPECT_EQ(Grid().GetScrollPos(wxVERTICAL), 0);
    EXPECT_LE(r.GetBottom(), Grid().GetClientSize().y);
    // The figures are read whole, also in the narrower pane a window opened on such a screen
    // gets: the value column keeps room for a length with its unit.
    Frame().m_wnd_properties->SetSize(232, Frame().m_wnd_properties->GetSize().y);
    Frame().m_wnd_properties->Rebuild();
    kctest::Settle(100);
    const wxPGProperty* going = Row("Auftritt");
    ASSERT_NE(going, nullptr);
    const int text = Grid().GetTextExtent(going->GetValueAsString()).x;
    EXPECT_GE(Grid().GetClientSize().x - Grid().GetSplitterPosition(), text + Grid().GetCharWidth())
        << going->GetValueAsString();
    apptest::SaveShot(&Frame(), "daily-small-screen.png");
}

}  // namespace

namespace {

// "Geländer anzeigen" is kept with the program's settings (the project file has no place for
// it): a project saved with the railing shown and opened after a restart shows it again.
TEST_F(DailyUse, ReopenedProjectShowsTheRailingAsItWasSaved)
{
    ASSERT_TRUE(Start());
    wxPGProperty* railing = Row("Geländer anzeigen");
    ASSERT_NE(railing, nullptr);
    ASSERT_TRUE(Grid().ChangePropertyValue(railing, 1L));  // "Ja"
    ASSERT_TRUE(kctest::WaitFor([&] { return (app->m_doc->m_stair_ref.m_view_sub_item & 0x2) != 0; }, 2000));
    const std::string path = kctest::TempDir("daily_use_railing") + "/railing.kc6";
    files.m_answers = {KCFromUtf8(path)};
    app->OnFileSave();
    ASSERT_TRUE(std::filesystem::exists(path));
    Close();

    ASSERT_TRUE(Start({KCFromUtf8(path)}));
    EXPECT_EQ(app->m_doc->m_stair_ref.m_view_sub_item & 0x2, 0x2);
    ASSERT_NE(Row("Geländer anzeigen"), nullptr);
    EXPECT_EQ(Row("Geländer anzeigen")->GetValueAsString(), wxString::FromUTF8("Ja"));
}

}  // namespace

namespace {

// Panes that gave way to a small window keep the widths they had: opened again in a large
// window, they have them back, though the program was closed while they were narrow.
TEST_F(DailyUse, PanesNarrowedOnASmallScreenAreWideAgainOnALargeOne)
{
    ASSERT_TRUE(Start());
    Frame().SetSize(0, 0, 1260, 1000);
    kctest::Settle(300);
    const int tree = Frame().m_wnd_tree->GetSize().x;
    const int properties = Frame().m_wnd_properties->GetSize().x;
    ASSERT_GT(tree, 250);
    ASSERT_GT(properties, 250);
    Frame().SetSize(0, 0, 800, 600);
    kctest::Settle(300);
    EXPECT_LT(Frame().m_wnd_tree->GetSize().x, tree - 50);
    EXPECT_LT(Frame().m_wnd_properties->GetSize().x, properties - 50);
    Close();

    ASSERT_TRUE(Start());
    Frame().SetSize(0, 0, 1260, 1000);
    kctest::Settle(300);
    EXPECT_NEAR(Frame().m_wnd_tree->GetSize().x, tree, 4);
    EXPECT_NEAR(Frame().m_wnd_properties->GetSize().x, properties, 4);
    apptest::SaveShot(&Frame(), "daily-panes-wide-again.png");
}

}  // namespace

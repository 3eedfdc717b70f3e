// The main window through its real widgets: menus, toolbar, status bar, panes, output, tree,
// properties, the tabs, the 3D view question, and its screenshot.

#include <wx/aui/aui.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <regex>

#include "app/CKalvornView.h"
#include "app/COutputWnd.h"
#include "app/CPropertiesWnd.h"
#include "app/DlgNew.h"
#include "app/KCCommands.h"
#include "app/TreeWnd.h"
#include "commands/DlgHiddenOptionsRecord.h"
#include "dialogs/stair/DlgHiddenOptions.h"
#include "dialogs/railing/DlgServices.h"
#include "foundation/core/KCOutput.h"
#include "foundation/core/KCUnits.h"
#include "platform/ui/KCPaneBuilders.h"
#include "platform/ui/KCPropertyGrid.h"
#include "platform/ui/KCTabView.h"
#include "tests/app/AppFixture.h"
#include "tests/platform/ui/DialogTestSupport.h"
#include "tests/document/PrintFakes.h"

namespace {

using apptest::AppFixture;

// The app, its frame and the recorders for dialogs, files, messages and opened pages come from
// AppFixture.
class MainFrame : public AppFixture {
protected:
    void SetUp() override
    {
        // Any DlgNew the app opens, at start or on File New, is answered OK by this script, so
        // neither waits for a user.
        dialogs.m_scripts["DlgNew"] = [](KCDialogRecord&) { return static_cast<int>(KC_IDOK); };
    }
    void TearDown() override
    {
        // Pane builders are registered per mode outside the frame; clearing every mode keeps one
        // test's tree or property builders out of the next start.
        for (int m = 0; m < KC_PANE_MODES; ++m)
            KCSetPaneBuilders(m, {});
        AppFixture::TearDown();
    }
    void Command(int id)
    {
        // The command goes in as a menu event from the frame, the same path a menu choice or
        // accelerator takes, so the frame's own handlers decide what happens.
        wxCommandEvent e(wxEVT_MENU, KCWxId(id));
        e.SetEventObject(&Frame());
        Frame().ProcessWindowEvent(e);
    }
    wxStatusBar* TheStatusBar() { return Frame().GetStatusBar(); }
};

struct MenuItem {
    const char* label;  // without mnemonic and accelerator
    int id;
    int flags;          // accelerator modifiers (-1: no accelerator)
    int key;
};

void ExpectMenu(wxMenuBar* bar, const char* title, const std::vector<MenuItem>& items)
{
    // The bar keeps titles with their mnemonic, so the title is looked up as given, "&" included.
    const int index = bar->FindMenu(wxString::FromUTF8(title));
    ASSERT_NE(index, wxNOT_FOUND) << title;
    EXPECT_EQ(bar->GetMenuLabel(static_cast<size_t>(index)), wxString::FromUTF8(title));
    wxMenu* menu = bar->GetMenu(static_cast<size_t>(index));
    std::vector<wxMenuItem*> real;
    // Separators are dropped, so counts and positions are compared over real entries only.
    for (wxMenuItem* item : menu->GetMenuItems())
        if (!item->IsSeparator())
            real.push_back(item);
    ASSERT_EQ(real.size(), items.size()) << title;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& want = items[i];
        wxMenuItem* item = real[i];
        EXPECT_EQ(item->GetId(), KCWxId(want.id)) << want.label;
        EXPECT_EQ(item->GetItemLabelText(), wxString::FromUTF8(want.label)) << want.label;
        // GetAccel hands back a newly allocated entry, or null without an accelerator; the
        // unique_ptr deletes it.
        std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        if (want.flags < 0) {
            EXPECT_EQ(accel, nullptr) << want.label;
        } else {
            ASSERT_NE(accel, nullptr) << want.label;
            EXPECT_EQ(accel->GetFlags(), want.flags) << want.label;
            EXPECT_EQ(accel->GetKeyCode(), want.key) << want.label;
        }
    }
}

}  // namespace

TEST_F(MainFrame, MenusAndAccelerators)
{
    ASSERT_TRUE(Start());
    wxMenuBar* bar = Frame().GetMenuBar();
    // Exactly four menus, in this order; ExpectMenu then checks each one's entries.
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    EXPECT_EQ(bar->GetMenuLabel(0), wxString::FromUTF8("&Datei"));
    EXPECT_EQ(bar->GetMenuLabel(1), wxString::FromUTF8("&Bearbeiten"));
    EXPECT_EQ(bar->GetMenuLabel(2), wxString::FromUTF8("&Ansicht"));
    EXPECT_EQ(bar->GetMenuLabel(3), wxString::FromUTF8("&Info/Hilfe"));
    // The recent-file entry is checked right after Start, before this test has opened or saved any
    // file.
    ExpectMenu(bar, "&Datei",
               {{"Neu", KC_ID_FILE_NEW, wxACCEL_CTRL, 'N'},
                {"Öffnen...", KC_ID_FILE_OPEN, wxACCEL_CTRL, 'O'},
                {"Speichern", KC_ID_FILE_SAVE, wxACCEL_CTRL, 'S'},
                {"Speichern unter...", KC_ID_FILE_SAVE_AS, -1, 0},
                {"Letzte Datei", KC_ID_FILE_MRU_FIRST, -1, 0},
                {"Beenden", KC_ID_APP_EXIT, -1, 0}});
    ExpectMenu(bar, "&Bearbeiten",
               {{"Rückgängig", KC_ID_EDIT_UNDO_CMD, wxACCEL_CTRL, 'Z'},
                {"Wiederherstellen", KC_ID_EDIT_REDO_CMD, wxACCEL_CTRL, 'Y'}});
    ExpectMenu(bar, "&Ansicht",
               {{"Symbolleiste", KC_ID_VIEW_TOOLBAR, -1, 0},
                {"Statusleiste", KC_ID_VIEW_STATUS_BAR, -1, 0},
                {"Ansichten", KC_ID_VIEW_TREE_PANE, -1, 0},
                {"Info", KC_ID_VIEW_OUTPUT_PANE, -1, 0},
                {"Eigenschaften", KC_ID_VIEW_PROPERTIES_PANE, -1, 0},
                {"3D-Ansicht wählen ...", KC_ID_CHOOSE_3D_VIEW, -1, 0}});
    ExpectMenu(bar, "&Info/Hilfe",
               {{"Hilfethemen", KC_ID_HELP_TOPICS, wxACCEL_NORMAL, WXK_F1},
                {"Info über Kalvorn 6...", KC_ID_APP_ABOUT, -1, 0}});
    // The commands without a menu item.
    const auto& hidden = Frame().HiddenAccelerators();
    // The order of the two hidden accelerators is part of what is checked: options first, then
    // clearing the output.
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_EQ(hidden[0].GetCommand(), KCWxId(KC_ID_HIDDEN_OPTIONS));
    EXPECT_EQ(hidden[0].GetFlags(), wxACCEL_CTRL | wxACCEL_SHIFT);
    EXPECT_EQ(hidden[0].GetKeyCode(), 'O');
    EXPECT_EQ(hidden[1].GetCommand(), KCWxId(KC_ID_CLEAR_OUTPUT));
    EXPECT_EQ(hidden[1].GetFlags(), wxACCEL_CTRL | wxACCEL_SHIFT);
    EXPECT_EQ(hidden[1].GetKeyCode(), WXK_BACK);

    // Undo and redo follow the document; open and save are always enabled.
    app->m_doc->TakeBackup();
    // The frame handles these update events as it would on idle, and GetEnabled reports what its
    // handlers decided after the backup made one undo step.
    wxUpdateUIEvent undo(KCWxId(KC_ID_EDIT_UNDO_CMD)), redo(KCWxId(KC_ID_EDIT_REDO_CMD)),
        save(KCWxId(KC_ID_FILE_SAVE));
    Frame().ProcessWindowEvent(undo);
    Frame().ProcessWindowEvent(redo);
    Frame().ProcessWindowEvent(save);
    EXPECT_TRUE(undo.GetEnabled());
    EXPECT_FALSE(redo.GetEnabled());
    EXPECT_TRUE(save.GetEnabled());
}

TEST_F(MainFrame, ToolbarStatusBarAndPanes)
{
    ASSERT_TRUE(Start());
    // 0 marks a separator; the tool count below includes separators.
    const int order[] = {KC_ID_FILE_NEW,        KC_ID_FILE_OPEN,      KC_ID_FILE_SAVE,        0,
                         KC_ID_EDIT_UNDO_CMD,   KC_ID_EDIT_REDO_CMD,  0,                      KC_ID_VIEW_PAN,
                         KC_ID_VIEW_ZOOM_IN,    KC_ID_VIEW_ZOOM_OUT,  KC_ID_VIEW_ZOOM_WINDOW, KC_ID_VIEW_ZOOM_AUTO,
                         0,                     KC_ID_VIEW_MEASURE,   0,                      KC_ID_HELP_TOPICS};
    wxAuiToolBar* tb = Frame().m_toolbar;
    ASSERT_EQ(static_cast<std::size_t>(tb->GetToolCount()), std::size(order));
    for (std::size_t i = 0; i < std::size(order); ++i) {
        wxAuiToolBarItem* item = tb->FindToolByIndex(static_cast<int>(i));
        if (order[i] == 0)
            EXPECT_EQ(item->GetKind(), wxITEM_SEPARATOR) << i;
        else
            EXPECT_EQ(item->GetId(), KCWxId(order[i])) << i;
    }
    // No view handles the view commands yet: they are disabled.
    wxUpdateUIEvent zoom(KCWxId(KC_ID_VIEW_ZOOM_IN));
    // Processed right after start, with no view of the active tab taking view commands.
    Frame().ProcessWindowEvent(zoom);
    EXPECT_FALSE(zoom.GetEnabled());

    // Status bar: the message pane and two panes as wide as 37 and 39 "X".
    wxStatusBar* bar = TheStatusBar();
    ASSERT_EQ(bar->GetFieldsCount(), 3);
    // The reference widths come from the status bar's own font; each field may exceed its width by
    // up to 12 pixels for its border and padding.
    const int w37 = bar->GetTextExtent(wxString('X', 37)).x;
    const int w39 = bar->GetTextExtent(wxString('X', 39)).x;
    wxRect r1, r2;
    bar->GetFieldRect(1, r1);
    bar->GetFieldRect(2, r2);
    EXPECT_GE(r1.width, w37);
    EXPECT_LE(r1.width, w37 + 12);
    EXPECT_GE(r2.width, w39);
    EXPECT_LE(r2.width, w39 + 12);
    // The app's status members are set, and the frame copies them into the bar later, so the test
    // polls for up to 2000 instead of reading at once.
    app->m_status_text1 = u"123.4 / 567.8 (1.0)";
    app->m_status_text2 = u"Maß";
    kctest::WaitFor([&] { return bar->GetStatusText(2) == wxString::FromUTF8("Maß"); }, 2000);
    EXPECT_EQ(bar->GetStatusText(1), wxString::FromUTF8("123.4 / 567.8 (1.0)"));
    EXPECT_EQ(bar->GetStatusText(2), wxString::FromUTF8("Maß"));
    // The 3D view's pivot and zoom are read to their end in a window of 1400 pixels; a short
    // text gives the room back.
    Frame().SetSize(0, 0, 1400, 900);
    // The long pivot text needs more than the 37-X base width; the short text afterwards must let
    // the field shrink back.
    const char* const texts[] = {"Drehpunkt bei 1234.5 / -2345.6 / 1400.0 mm, Zoom 12.5 (25.0 mm je Pixel)",
                                 "123.4 / 567.8 (1.0)"};
    for (const char* text : texts) {
        app->m_status_text1 = KCFromUtf8(text);
        kctest::WaitFor([&] { return bar->GetStatusText(1) == wxString::FromUTF8(text); }, 2000);
        kctest::Settle(100);
        bar->GetFieldRect(1, r1);
        // The field is at least the text width plus 8 or the base width, whichever is larger, and
        // at most the text plus 20 or the base plus 12. For the short text the base width wins
        // both bounds, so the field returns to its starting size.
        EXPECT_GE(r1.width, std::max(w37, bar->GetTextExtent(wxString::FromUTF8(text)).x + 8)) << text;
        EXPECT_LE(r1.width, std::max(w37 + 12, bar->GetTextExtent(wxString::FromUTF8(text)).x + 20)) << text;
        // A pointer comparison is enough here, since text is taken from texts itself.
        if (text == texts[0])
            apptest::SaveShot(bar, "mainframe-3d-status.png");
    }

    // The panes: each on its side only, all shown, with their captions.
    struct Pane {
        const char* name;
        const char* caption;
        int side;
        wxWindow* window;
    };
    // Each pane is expected under its name, with its caption, its window and the one side it docks
    // to.
    const Pane panes[] = {{KC_PANE_TREE, "Ansichten", wxAUI_DOCK_LEFT, Frame().m_wnd_tree},
                          {KC_PANE_OUTPUT, "Info", wxAUI_DOCK_BOTTOM, Frame().m_wnd_output},
                          {KC_PANE_PROPERTIES, "Eigenschaften", wxAUI_DOCK_RIGHT, Frame().m_wnd_properties}};
    for (const Pane& p : panes) {
        const wxAuiPaneInfo& info = Frame().m_aui.GetPane(p.name);
        ASSERT_TRUE(info.IsOk()) << p.name;
        EXPECT_EQ(info.window, p.window);
        EXPECT_EQ(info.caption, wxString::FromUTF8(p.caption));
        EXPECT_TRUE(info.IsShown()) << p.name;
        EXPECT_EQ(info.dock_direction, p.side) << p.name;
        // A pane may dock only on its own side, and none may dock at the top.
        EXPECT_EQ(info.IsLeftDockable(), p.side == wxAUI_DOCK_LEFT) << p.name;
        EXPECT_EQ(info.IsRightDockable(), p.side == wxAUI_DOCK_RIGHT) << p.name;
        EXPECT_EQ(info.IsTopDockable(), false) << p.name;
        EXPECT_EQ(info.IsBottomDockable(), p.side == wxAUI_DOCK_BOTTOM) << p.name;
        EXPECT_TRUE(p.window->IsShownOnScreen()) << p.name;
    }
    // A pane hidden now is shown again at the next start, where it belongs.
    Frame().m_aui.GetPane(KC_PANE_TREE).Hide();
    // The tree is hidden and the output floated before closing; after the restart the tree comes
    // back shown and docked on the left.
    Frame().m_aui.GetPane(KC_PANE_OUTPUT).Float();
    Frame().m_aui.Update();
    Close();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame().m_aui.GetPane(KC_PANE_TREE).IsShown());
    EXPECT_EQ(Frame().m_aui.GetPane(KC_PANE_TREE).dock_direction, wxAUI_DOCK_LEFT);
}

TEST_F(MainFrame, OutputPane)
{
    // With no sink and no frame, the message is dropped without failing, and "vorher" is never
    // found in the pane later.
    KCSetOutputSink(nullptr);
    OutputMessage(u"vorher");  // no frame yet: dropped, without failing
    ASSERT_TRUE(Start());
    COutputWnd& out = *Frame().m_wnd_output;
    wxNotebook* tabs = out.Tabs();
    ASSERT_EQ(tabs->GetPageCount(), 2u);
    EXPECT_EQ(tabs->GetPageText(0), wxString::FromUTF8("Informationsausgabe"));
    EXPECT_EQ(tabs->GetPageText(1), wxString::FromUTF8("Fehlermeldungen"));
    EXPECT_TRUE(tabs->HasFlag(wxNB_BOTTOM));
    // A fresh pane carries its headings (the start's new project has emptied this one).
    COutputWnd fresh(&Frame());
    // A second pane is built here because the frame's pane was emptied by the start's new project;
    // a fresh one shows just its two headings.
    EXPECT_EQ(fresh.List(KCOutputList::Info)->GetString(0), wxString::FromUTF8("Informationen:"));
    EXPECT_EQ(fresh.List(KCOutputList::Errors)->GetString(0), wxString::FromUTF8("Fehlermeldungen:"));
    // The info list holds the heading only, one line.
    EXPECT_EQ(fresh.List(KCOutputList::Info)->GetCount(), 1u);

    EXPECT_EQ(out.List(KCOutputList::Info)->FindString("vorher"), wxNOT_FOUND);
    // The text is formatted printf-style, so the pane receives "Stufe 3".
    OutputMessage(u"Stufe %d", 3);
    OutputErrorMessage(u"Fehler");
    ASSERT_GE(out.List(KCOutputList::Info)->GetCount(), 1u);
    EXPECT_NE(out.List(KCOutputList::Info)->FindString("Stufe 3"), wxNOT_FOUND);
    EXPECT_NE(out.List(KCOutputList::Errors)->FindString("Fehler"), wxNOT_FOUND);
    // The hidden accelerator's command empties both lists completely, headings included.
    Command(KC_ID_CLEAR_OUTPUT);
    EXPECT_EQ(out.List(KCOutputList::Info)->GetCount(), 0u);
    EXPECT_EQ(out.List(KCOutputList::Errors)->GetCount(), 0u);
}

TEST_F(MainFrame, TreeActsOnMouseSelectionOnly)
{
    std::vector<int> dispatched;
    KCPaneBuilders design;
    // A heading with code 0 and two entries with codes 257 and 258; the code is what m_tree_select
    // receives.
    design.m_fill_tree = [](wxTreeCtrl& tree) {
        const wxTreeItemId head = KCAppendTreeItem(tree, wxTreeItemId(), u"Entwurfsansichten", 0, 2);
        KCAppendTreeItem(tree, head, u"Grundriss", 257, 6);
        KCAppendTreeItem(tree, head, u"Seitenansicht", 258, 6);
        tree.ExpandAll();
    };
    // Records every code the tree runs, so both a missing run and a second run show up.
    design.m_tree_select = [&](int code, wxTreeCtrl&) { dispatched.push_back(code); };
    KCSetPaneBuilders(KC_VIEW_MODE_DESIGN, design);
    ASSERT_TRUE(Start());
    TreeWndCtrl& tree = *Frame().m_wnd_tree->Tree();
    ASSERT_EQ(tree.GetCount(), 3u);
    wxTreeItemIdValue cookie;
    const wxTreeItemId head = tree.GetFirstChild(tree.GetRootItem(), cookie);
    const wxTreeItemId plan = tree.GetFirstChild(head, cookie);
    const wxTreeItemId side = tree.GetNextChild(head, cookie);
    ACStair& stair = *app->m_doc->m_stair;

    // Sends down and up events straight to the tree, 4 pixels into the item's label at mid-height;
    // m_leftDown is set on the left press so the tree sees the button held.
    auto click = [&](const wxTreeItemId& item, bool right = false) {
        wxRect r;
        // textOnly true gives the label's rectangle; a failed ASSERT returns from the lambda only,
        // not from the test.
        ASSERT_TRUE(tree.GetBoundingRect(item, r, true));
        const wxPoint at = r.GetPosition() + wxPoint(4, r.height / 2);
        for (wxEventType t : right ? std::vector<wxEventType>{wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP}
                                   : std::vector<wxEventType>{wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent e(t);
            e.SetPosition(at);
            e.SetEventObject(&tree);
            if (t == wxEVT_LEFT_DOWN)
                e.m_leftDown = true;
            tree.ProcessWindowEvent(e);
        }
    };

    // The keyboard (or the program): nothing stays selected, nothing runs, and the selection
    // marks of the design view stay (the tree selects an item of its own whenever it is idle).
    stair.m_shapes.m_selected[0] = 4;
    // The 4 is set first so that a reset to -1 would show; a selection by the program must leave
    // it, run nothing, and not stay selected.
    tree.SelectItem(plan);
    EXPECT_FALSE(tree.GetSelection().IsOk());
    EXPECT_TRUE(dispatched.empty());
    EXPECT_EQ(stair.m_shapes.m_selected[0], 4);
    // The mouse on the same item runs it once.
    stair.m_shapes.m_selected[0] = 4;
    click(plan);
    EXPECT_EQ(dispatched, std::vector<int>{257});
    EXPECT_EQ(tree.GetSelection(), plan);
    // An entry run by the mouse clears the design view's selection mark to -1 and stays selected.
    EXPECT_EQ(stair.m_shapes.m_selected[0], -1);
    // A heading (code 0) selects and runs nothing.
    click(head);
    EXPECT_EQ(dispatched, std::vector<int>{257});
    click(side);
    EXPECT_EQ(dispatched, (std::vector<int>{257, 258}));
    // A right click clears the selection.
    click(side, true);
    // A right click clears the selection and runs nothing, so the dispatch count stays at 2.
    EXPECT_FALSE(tree.GetSelection().IsOk());
    EXPECT_EQ(dispatched.size(), 2u);
    // Another mode: its own builder (none here, the 3D view is not registered: an empty tree).
    Frame().m_view->SetActiveTab(KC_VIEW_MODE_3D);
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(MainFrame, PropertyEditsAreAppliedAfterTheGridsEvent)
{
    std::vector<std::pair<int, wxString>> applied;
    int fills = 0;
    KCPaneBuilders design;
    // Counts fills so the rebuild done by the apply function can be seen.
    design.m_fill_properties = [&](wxPropertyGrid& grid) {
        ++fills;
        wxPGProperty* group = grid.Append(new wxPropertyCategory(wxString::FromUTF8("Allgemein")));
        AddYesNoProperty(group, 1, 701, u"Wände", u"Die Treppe steht zwischen Wänden.");
        wxPGProperty* width = grid.AppendIn(group, new wxStringProperty(wxString::FromUTF8("Breite"), wxPG_LABEL, "15.0 mm"));
        // The width property is tagged 702 the same way the yes/no helper tags the walls property
        // with 701.
        KCSetPropertyItemId(width, 702);
    };
    // Records the item ID and the value as text, then rebuilds the grid, which destroys p; the app
    // must therefore apply outside the grid's own change event.
    design.m_apply_property = [&](wxPGProperty& p) {
        applied.emplace_back(KCPropertyItemId(&p), p.GetValueAsString());
        // The apply function may rebuild the grid (the property is gone afterwards).
        app->RefreshPropertiesPane();
    };
    KCSetPaneBuilders(KC_VIEW_MODE_DESIGN, design);
    ASSERT_TRUE(Start());
    wxPropertyGrid& grid = *Frame().m_wnd_properties->Grid();
    // Fills done so far, by the start; only the apply's rebuild may add to this.
    const int before = fills;
    wxPGProperty* walls = grid.GetPropertyByLabel(wxString::FromUTF8("Wände"));
    ASSERT_NE(walls, nullptr);
    // ChangePropertyValue raises the grid's change event as a user edit would.
    ASSERT_TRUE(grid.ChangePropertyValue(walls, 0L));  // the value of "Nein"
    EXPECT_TRUE(applied.empty());  // not inside the grid's event
    // The apply is queued by the app, so it arrives later; polled for up to 2000.
    kctest::WaitFor([&] { return !applied.empty(); }, 2000);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].first, 701);
    EXPECT_EQ(applied[0].second, wxString::FromUTF8("Nein"));
    // Exactly one more fill, the one from the apply function.
    EXPECT_EQ(fills, before + 1);
}

TEST_F(MainFrame, TabsAndTheirViewModes)
{
    std::vector<int> hints;
    // A tab view that records each hint it receives, so the updates of a mode switch can be
    // checked in order.
    struct Listener : wxPanel, KCTabView {
        Listener(wxWindow* parent, std::vector<int>& h) : wxPanel(parent), hints(h) {}
        void OnUpdate(int hint) override { hints.push_back(hint); }
        std::vector<int>& hints;
    };
    // Registered only for this start and removed right after, so later starts build tab 1 without
    // it.
    KCSetTabViewFactory(1, [&](wxWindow* parent) { return new Listener(parent, hints); });
    ASSERT_TRUE(Start());
    KCSetTabViewFactory(1, nullptr);
    CKalvornView& view = *Frame().m_view;
    ASSERT_EQ(view.GetPageCount(), 4u);
    const char* labels[] = {"Entwurfsansichten", "Druckansichten", "Exportansicht", "3D-Ansicht"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(view.GetPageText(i), wxString::FromUTF8(labels[i]));
    EXPECT_EQ(view.GetSelection(), 0);
    EXPECT_EQ(app->m_main_view, &view);
    // print contexts that bind, so that the print data is ready
    doctest::PrintFakes printing;
    printing.Install(*app->m_doc);
    hints.clear();
    // Tab 1 switches to print mode: the print contexts refresh twice, this view gets hints 4 then
    // 0, and the document ends up modified.
    view.SetActiveTab(1);
    EXPECT_EQ(app->m_view_mode, KC_VIEW_MODE_PRINT);
    EXPECT_EQ(printing.m_contexts.m_calls, (std::vector<std::string>{"kc refresh", "kc refresh"}));
    EXPECT_EQ(hints, (std::vector<int>{4, 0}));
    EXPECT_EQ(app->m_doc->IsModified(), 1);
    // A new project shows the design views again.
    app->m_doc->SetModifiedFlag(0);
    app->OnFileNew();
    EXPECT_EQ(view.GetSelection(), 0);
    EXPECT_EQ(app->m_view_mode, KC_VIEW_MODE_DESIGN);
}

TEST_F(MainFrame, ChoiceOfThe3DViewForTheNextStart)
{
    ASSERT_TRUE(Start());
    const std::u16string window = u"Beim nächsten Programmstart die 3D-Ansicht in einem eigenen Fenster anzeigen ?";
    const std::u16string tab = u"Beim nächsten Programmstart die 3D-Ansicht als Tab-Ansicht anzeigen ?";
    // With No the choice for the next start stays 1, and only the question is shown.
    notifier.m_answer = KC_IDNO;
    Command(KC_ID_CHOOSE_3D_VIEW);
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    EXPECT_EQ(notifier.m_messages[0].text, window);
    EXPECT_EQ(notifier.m_messages[0].type, KC_MB_YESNO);
    EXPECT_EQ(app->m_ogl_view_next, 1);
    // With Yes a second question comes before the restart notice, so three messages in all; the
    // next-start choice becomes 0 while the current m_ogl_view stays 1.
    notifier.m_answer = KC_IDYES;
    Command(KC_ID_CHOOSE_3D_VIEW);
    ASSERT_EQ(notifier.m_messages.size(), 3u);
    EXPECT_EQ(notifier.m_messages[2].text, u"Bitte beenden Sie KALVORN und starten Sie es neu.");
    EXPECT_EQ(app->m_ogl_view_next, 0);
    EXPECT_EQ(app->m_ogl_view, 1);
    // The answer is still Yes; the question now offers the tab form and sets the choice back to 1.
    Command(KC_ID_CHOOSE_3D_VIEW);
    EXPECT_EQ(notifier.m_messages[3].text, tab);
    EXPECT_EQ(app->m_ogl_view_next, 1);
}

TEST_F(MainFrame, DialogFactorsAndHelp)
{
    ASSERT_TRUE(Start());
    app->m_dlg_txt_mv = 999;
    // The expected 49 matches scaling by 999/1000 with the fraction cut off: 50 * 999 / 1000 =
    // 49.95.
    EXPECT_EQ(ApplyDlgTxtMv(50), 49);
    app->m_dlg_txt_scl = 1500;
    // Likewise 125 * 1500 / 1000 = 187.5, expected as 187.
    EXPECT_EQ(ApplyDlgTxtScl(125), 187);
    // The third factor was not set here and keeps 1000.
    EXPECT_EQ(DlgCurrentFactors().DlgPbdMv, 1000);
    // The help command opens the index page under the build's data directory through the opener.
    Command(KC_ID_HELP_TOPICS);
    ASSERT_EQ(opener.m_opened.size(), 1u);
    EXPECT_EQ(opener.m_opened[0], std::filesystem::path(KC_BUILD_DATA_DIR) / "help" / "index.html");
    // The dialogs' help buttons reach the same pages.
    EXPECT_EQ(KCShowHelpTopic(18), 1);
    // KCShowHelpTopic returns 1 when it opens a page; topic 18 is the one the new-project dialog's
    // help button asks for.
    EXPECT_EQ(opener.m_opened[1], std::filesystem::path(KC_BUILD_DATA_DIR) / "help" / "neues_projekt.html");
    EXPECT_EQ(KCShowHelpTopic(94), 1);  // the norm-check dialogs
    ASSERT_EQ(opener.m_opened.size(), 3u);
    EXPECT_EQ(opener.m_opened[2], std::filesystem::path(KC_BUILD_DATA_DIR) / "help" / "normpruefung.html");
    // None of the three openings produced a message.
    EXPECT_TRUE(notifier.m_messages.empty());
}

// Ctrl+Shift+O runs the advanced setup; what it answers is in force at once: the unit, and the
// correction factors at the next dialog.
TEST_F(MainFrame, AdvancedSetupFromItsKey)
{
    ASSERT_TRUE(Start());
    // Both dialogs are registered with the app at start.
    EXPECT_TRUE(app->m_dialog_registry.Has("DlgHiddenOptions"));
    EXPECT_TRUE(app->m_dialog_registry.Has("DlgRenderMaterial"));
    std::u16string opened_with;
    // Reads the text the dialog was opened with, then answers with new factors and the inch flag.
    dialogs.m_scripts["DlgHiddenOptions"] = [&](KCDialogRecord& record) {
        auto& r = dynamic_cast<DlgHiddenOptionsRecord&>(record);
        opened_with = r.m_correction_text;
        r.m_correction_text = u"1200,900,2000";
        r.m_use_inch = 1;
        return static_cast<int>(KC_IDOK);
    };
    Command(KC_ID_HIDDEN_OPTIONS);
    EXPECT_EQ(dialogs.m_shown.back(), "DlgHiddenOptions");
    // With no earlier setting, all three factors start at 1000.
    EXPECT_EQ(opened_with, u"1000,1000,1000");
    EXPECT_EQ(app->m_meas_unit, 1);
    // The unit reaches both the app and the global used by the measuring code.
    EXPECT_EQ(g_measuring_unit, 1);
    EXPECT_EQ(DlgCurrentFactors().DlgTxtMv, 1200);
    EXPECT_EQ(DlgCurrentFactors().DlgTxtScl, 900);
    EXPECT_EQ(DlgCurrentFactors().DlgPbdMv, 1000);
    // The global unit is put back to 0 so later tests start in the default unit.
    SetMeasuringUnit(0);
}

// The same through the program's own dialog: the registered window opens on the key's command,
// shows the version and the stair's text, and its answer is taken.
TEST_F(MainFrame, AdvancedSetupShowsItsWindow)
{
    // Every 50 ticks the timer answers the DlgNew of the start with OK and fills in
    // DlgHiddenOptions: it reads two texts, sets the correction and the mouse pad box, and presses
    // OK. IsClosing keeps a dialog that is already closing from being pressed twice.
    wxTimer timer;
    std::vector<std::string> seen;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows) {
            if (auto* n = dynamic_cast<DlgNew*>(w); n && n->IsShown() && !n->IsClosing())
                n->PressButton(KC_IDOK);
            auto* d = dynamic_cast<DlgHiddenOptions*>(w);
            if (!d || !d->IsShown() || d->IsClosing())
                continue;
            seen.push_back(KCToUtf8(d->GetItemText(DlgHiddenOptions::ID_VERSION)));
            seen.push_back(KCToUtf8(d->GetItemText(DlgHiddenOptions::ID_FILE_INFO)));
            kctest::SendFocus(d->GetItem(DlgHiddenOptions::ID_CORRECTION), wxEVT_SET_FOCUS);
            d->SetItemText(DlgHiddenOptions::ID_CORRECTION, u"1100,1000,1000");
            d->SetCheck(DlgHiddenOptions::ID_MOUSE_PAD, 1);
            d->PressButton(KC_IDOK);
        }
    });
    timer.Start(50);
    // With m_dialogs null the app shows its own registered dialogs instead of the fixture's
    // scripts, which is why the timer is needed.
    auto seams = MakeSeams();
    seams.m_dialogs = nullptr;
    // A fresh app, started with no arguments; its start opens DlgNew, which the timer answers.
    app = std::make_unique<CKalvornApp>(seams);
    ASSERT_TRUE(app->InitInstance({}));
    Command(KC_ID_HIDDEN_OPTIONS);
    // Command returns only after the modal dialog has closed, so the timer can stop here.
    timer.Stop();
    ASSERT_EQ(seen.size(), 2u);
    // the texts as stored, shown in German
    EXPECT_EQ(seen[0], KCToUtf8(KCShownSystemText(app->GetVersionText())));
    // The version text is shown as KCShownSystemText renders it, starting with the date.
    EXPECT_TRUE(seen[0].starts_with("Datum: ")) << seen[0];
    // the build date as the program writes dates
    EXPECT_TRUE(std::regex_search(seen[0], std::regex("^Datum: [0-3][0-9]\\.[01][0-9]\\.20[0-9]{2}, Uhrzeit: ")))
        << seen[0];
    ASSERT_NE(app->m_doc->GetStairDescription(), nullptr);
    // The stored description is shown in its German form, "nicht angegeben".
    EXPECT_EQ(KCToUtf8(app->m_doc->GetStairDescription()), "NOT SPECIFIED HERE");
    EXPECT_EQ(seen[1], "nicht angegeben");
    EXPECT_EQ(app->m_dlg_txt_mv, 1100);
    EXPECT_EQ(app->m_mpad_supp, 1);
    // The unit stays 0, since only the correction text and the mouse pad box were changed.
    EXPECT_EQ(app->m_meas_unit, 0);
}

TEST_F(MainFrame, FileCommands)
{
    // A directory of its own for this test's saved files.
    const std::string dir = kctest::TempDir("app_file_commands");
    ASSERT_TRUE(Start());
    // Open: the dialog's filter and flags, then the file.
    files.m_answers = {KCFromUtf8(kctest::DataPath("projects/1000_two_flights_measured.kc6"))};
    // The queued answer plays the user's choice in the file dialog; the request is recorded for
    // the checks below.
    Command(KC_ID_FILE_OPEN);
    ASSERT_EQ(files.m_requests.size(), 1u);
    EXPECT_FALSE(files.m_requests[0].m_save);
    EXPECT_EQ(files.m_requests[0].m_default_ext, u"kc6");
    EXPECT_EQ(files.m_requests[0].m_filter, u"KALVORN6-Datei (*.kc6)|*.kc6|KALVORN5-Datei (*.kc5)|*.kc5||");
    EXPECT_EQ(files.m_requests[0].m_flags, unsigned{KC_OFN_FILE_MUST_EXIST | KC_OFN_READ_ONLY});
    EXPECT_EQ(Frame().GetTitle(), wxString::FromUTF8("1000_two_flights_measured.kc6 - Kalvorn6"));
    // Save as: the new path heads the recent files (four at most).
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        files.m_answers = {KCFromUtf8(dir + "/" + name)};
        Command(KC_ID_FILE_SAVE_AS);
    }
    // Newest first: the last save heads the list.
    ASSERT_EQ(app->m_recent.Paths().size(), 4u);
    EXPECT_EQ(app->m_recent.Paths()[0], KCFromUtf8(dir + "/e.kc6"));
    wxMenu* file = Frame().GetMenuBar()->GetMenu(0);
    EXPECT_EQ(file->FindItem(KCWxId(KC_ID_FILE_MRU_FIRST))->GetItemLabelText(),
              wxString::FromUTF8("1 " + dir + "/e.kc6"));
    // The fourth entry has a menu item at MRU_FIRST + 3.
    EXPECT_NE(file->FindItem(KCWxId(KC_ID_FILE_MRU_FIRST) + 3), nullptr);
    // A recent file opens from its entry; one that is gone leaves the list with its message.
    Command(KC_ID_FILE_MRU_FIRST + 2);
    // Entry 3 of e, d, c, b is c; opening it moves it to the front: c, e, d, b.
    EXPECT_EQ(app->m_doc->GetPathName(), KCFromUtf8(dir + "/c.kc6"));
    EXPECT_EQ(app->m_recent.Paths()[0], KCFromUtf8(dir + "/c.kc6"));
    // d.kc6 is removed on disk, and entry 3 is now d.
    std::filesystem::remove(dir + "/d.kc6");
    // Opening the missing file shows the error and drops d from the list, leaving c, e, b.
    Command(KC_ID_FILE_MRU_FIRST + 2);
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    EXPECT_EQ(notifier.m_messages[0].text, u"Fehler beim Öffnen des Dokuments.");
    EXPECT_EQ(app->m_recent.Paths(), (std::vector<std::u16string>{KCFromUtf8(dir + "/c.kc6"), KCFromUtf8(dir + "/e.kc6"),
                                                                  KCFromUtf8(dir + "/b.kc6")}));
    // With three entries the fourth menu item is gone.
    EXPECT_EQ(file->FindItem(KCWxId(KC_ID_FILE_MRU_FIRST) + 3), nullptr);
    // Entry 2 is e, which becomes the open document.
    Command(KC_ID_FILE_MRU_FIRST + 1);
    EXPECT_EQ(Frame().GetTitle(), wxString::FromUTF8("e.kc6 - Kalvorn6"));
    notifier.m_messages.clear();
    // A modified project asks before new, open, drop and exit (the menu's, and the document's
    // after a return to a CAD program); Cancel stops each.
    notifier.m_answer = KC_IDCANCEL;
    // Five ways to leave the project: new, open, drop, closing the frame and closing the app. Each
    // asks once, Cancel stops each, and the stair kind of e.kc6 remains.
    for (int step = 0; step < 5; ++step) {
        app->m_doc->SetModifiedFlag(1);
        notifier.m_messages.clear();
        const std::size_t shown = dialogs.m_shown.size();
        switch (step) {
        case 0:
            Command(KC_ID_FILE_NEW);
            // New stops before its dialog is shown.
            EXPECT_EQ(dialogs.m_shown.size(), shown);
            break;
        case 1:
            files.m_answers = {KCFromUtf8(kctest::DataPath("projects/3000_stringers.kc6"))};
            Command(KC_ID_FILE_OPEN);
            break;
        case 2:
            app->OnDropFiles({KCFromUtf8(kctest::DataPath("projects/3000_stringers.kc6"))});
            break;
        case 3:
            // The veto makes Close return false, and the frame stays.
            EXPECT_FALSE(Frame().Close());
            EXPECT_NE(app->m_main_frame, nullptr);
            break;
        case 4:
            app->CloseApplication();
            EXPECT_NE(app->m_main_frame, nullptr);
            break;
        }
        ASSERT_EQ(notifier.m_messages.size(), 1u) << step;
        EXPECT_EQ(notifier.m_messages[0].text, u"Änderungen in e.kc6 speichern?") << step;
        EXPECT_EQ(app->m_app_type, KC_KIND_STAIR) << step;
    }
    // A dropped file opens when the changes may go.
    notifier.m_answer = KC_IDNO;
    // With No the changes are discarded and the dropped file opens, switching to a spiral stair.
    app->OnDropFiles({KCFromUtf8(kctest::DataPath("projects/3000_stringers.kc6"))});
    EXPECT_EQ(app->m_app_type, KC_KIND_SPIRAL_STAIR);
}

TEST_F(MainFrame, Screenshot)
{
    ASSERT_TRUE(Start());
    // One line in the output pane, so the screenshot shows it filled.
    OutputMessage(u"Treppe berechnet: 15 Steigungen à 183,3 mm");
    Frame().SetSize(0, 0, 1200, 800);
    kctest::Settle(200);
    apptest::SaveShot(&Frame(), "main-window.png");
    const wxImage shot = kctest::Screenshot(&Frame());
    // The screenshot covers the client area, as wide as the frame's client size.
    EXPECT_EQ(shot.GetWidth(), Frame().GetClientSize().x);
}

/*
 * Builds and runs the main window: a wxAui-managed frame with menus, a toolbar, a three-field
 * status bar, the tree, output and properties panes each held to one side, and the tabbed view in
 * the centre. CreateFrame must run once before the panes are used; it restores the stored layout
 * and binds the commands, which go to the application object or, for view commands, to the current
 * tab's page. FitDocksToScreen keeps docks within the screen and remembers per side the width a
 * pane gave up, which SaveLayout stores. OnCharHook matches keys against the hidden and menu
 * accelerators itself.
 */
#include "app/CMainFrame.h"

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/CKalvornApp.h"
#include "app/CKalvornView.h"
#include "app/COutputWnd.h"
#include "app/CPropertiesWnd.h"
#include "app/KCAppPictures.h"
#include "app/KCCommands.h"
#include "app/TreeWnd.h"
#include "app/core/KCProfile.h"
#include "app/core/KCRecentFiles.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCNotifier.h"
#include "platform/ui/KCWxText.h"

// The toolbar and menus use the _CMD ids; the assertion keeps them equal to KC_ID_EDIT_UNDO and
// KC_ID_EDIT_REDO, so both names denote one command.
static_assert(KC_ID_EDIT_UNDO_CMD == KC_ID_EDIT_UNDO && KC_ID_EDIT_REDO_CMD == KC_ID_EDIT_REDO);

namespace {

// The labels are UTF-8 literals with umlauts; a plain char* conversion would use the current
// locale instead.
wxString U8(const char* s)
{
    return wxString::FromUTF8(s);
}

// A stored perspective longer than this is not used.
constexpr std::size_t kPerspectiveMax = 16384;

// A toolbar entry; its help text serves both as the tool's label and as its tooltip.
struct Tool {
    int id;  // 0: a separator
    const char* help;
};
// The toolbar in order; CreateToolBar turns each entry with id 0 into a separator.
const Tool kTools[] = {
    {KC_ID_FILE_NEW, "Neu"},
    {KC_ID_FILE_OPEN, "Öffnen"},
    {KC_ID_FILE_SAVE, "Speichern"},
    {0, nullptr},
    {KC_ID_EDIT_UNDO_CMD, "Rückgängig"},
    {KC_ID_EDIT_REDO_CMD, "Wiederherstellen"},
    {0, nullptr},
    {KC_ID_VIEW_PAN, "Verschieben"},
    {KC_ID_VIEW_ZOOM_IN, "Vergrößern"},
    {KC_ID_VIEW_ZOOM_OUT, "Verkleinern"},
    {KC_ID_VIEW_ZOOM_WINDOW, "Fenster vergrößern"},
    {KC_ID_VIEW_ZOOM_AUTO, "Alles zeigen"},
    {0, nullptr},
    {KC_ID_VIEW_MEASURE, "Messen"},
    {0, nullptr},
    {KC_ID_HELP_TOPICS, "Hilfethemen"},
};

// The three panes, their side and the "Ansicht" menu's switch.
struct PaneOf {
    const char* name;
    int menu_id;
};
// Ties each AUI pane name to its check item in the "Ansicht" menu; BindCommands toggles and checks
// the panes through this table.
const PaneOf kPanes[] = {
    {KC_PANE_TOOLBAR, KC_ID_VIEW_TOOLBAR},
    {KC_PANE_TREE, KC_ID_VIEW_TREE_PANE},
    {KC_PANE_OUTPUT, KC_ID_VIEW_OUTPUT_PANE},
    {KC_PANE_PROPERTIES, KC_ID_VIEW_PROPERTIES_PANE},
};

// The side a pane docks on (and only there).
void DockOnly(wxAuiPaneInfo& info, int direction)
{
    // Exactly one of the four dockable flags ends up true, so dragging the pane can dock it only
    // on the given side.
    info.LeftDockable(direction == wxAUI_DOCK_LEFT)
        .RightDockable(direction == wxAUI_DOCK_RIGHT)
        .TopDockable(direction == wxAUI_DOCK_TOP)
        .BottomDockable(direction == wxAUI_DOCK_BOTTOM);
    // A pane docked elsewhere, for example by a stored perspective, is moved back to its side; a
    // floating pane stays floating.
    if (info.IsDocked() && info.dock_direction != direction)
        info.Direction(direction);
}

}  // namespace

// Only the bare frame; the menus, panes and view are made later in CreateFrame.
CMainFrame::CMainFrame(CKalvornApp& app)
    : wxFrame(nullptr, wxID_ANY, KCWx(KC_APP_TITLE), wxDefaultPosition, wxSize(1200, 800)), m_app(app)
{
    SetIcon(KCProgramIcon());
    // m_bg_color keeps red in the lowest byte, green in the next and blue in the third, so the
    // channels are taken apart in that order.
    SetBackgroundColour(wxColour(app.m_bg_color & 0xFF, (app.m_bg_color >> 8) & 0xFF, (app.m_bg_color >> 16) & 0xFF));
}

CMainFrame::~CMainFrame()
{
    // The output sink is cleared only while it still points at this frame's output pane; a sink
    // set elsewhere is left alone.
    if (KCGetOutputSink() == static_cast<KCOutputSink*>(m_wnd_output)) {
        KCSetOutputEnabled(0);
        KCSetOutputSink(nullptr);
    }
    // The AUI manager must let go of the frame before the frame is destroyed.
    m_aui.UnInit();
}

bool CMainFrame::CreateFrame(const KCProfile& layout)
{
    // The manager must know its frame before any pane is added.
    m_aui.SetManagedWindow(this);
    // Stops at the first part that fails; the caller then closes and destroys the half-built
    // frame.
    if (!CreateMenuBar() || !CreateToolBar() || !CreateStatusBar() || !CreateDockingWindows())
        return false;
    m_view = new CKalvornView(this, m_app);
    m_aui.AddPane(m_view, wxAuiPaneInfo().Name("view").CenterPane().PaneBorder(false));
    // Restored only after every pane exists, since the stored perspective refers to the panes by
    // name.
    RestoreLayout(layout);
    BindCommands();
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        FitDocksToScreen();
    });
    m_aui.Update();
    // FitDocksToScreen ignores size events until this flag is set, so sizes arriving while the
    // frame is built change nothing.
    m_panes_created = 1;
    FitDocksToScreen();
    // From now on the output reaches the pane.
    KCSetOutputSink(m_wnd_output);
    // Output reaches the pane only once the frame is complete; the destructor takes the sink back.
    KCSetOutputEnabled(1);
    return true;
}

bool CMainFrame::CreateMenuBar()
{
    auto* bar = new wxMenuBar;
    m_file_menu = new wxMenu;
    m_file_menu->Append(KCWxId(KC_ID_FILE_NEW), U8("&Neu\tCtrl+N"));
    m_file_menu->Append(KCWxId(KC_ID_FILE_OPEN), U8("Ö&ffnen...\tCtrl+O"));
    m_file_menu->Append(KCWxId(KC_ID_FILE_SAVE), U8("&Speichern\tCtrl+S"));
    m_file_menu->Append(KCWxId(KC_ID_FILE_SAVE_AS), U8("Speichern &unter..."));
    m_file_menu->AppendSeparator();
    // A disabled placeholder holds the place of the recent files until UpdateRecentFiles fills it;
    // m_recent_ids lists the items that call must replace.
    m_file_menu->Append(KCWxId(KC_ID_FILE_MRU_FIRST), U8("Letzte Datei"))->Enable(false);
    m_recent_ids = {KCWxId(KC_ID_FILE_MRU_FIRST)};
    m_file_menu->AppendSeparator();
    m_file_menu->Append(KCWxId(KC_ID_APP_EXIT), U8("&Beenden"));
    bar->Append(m_file_menu, U8("&Datei"));

    auto* edit = new wxMenu;
    edit->Append(KCWxId(KC_ID_EDIT_UNDO_CMD), U8("&Rückgängig\tCtrl+Z"), U8("Macht den letzten Vorgang rückgängig."));
    edit->Append(KCWxId(KC_ID_EDIT_REDO_CMD), U8("Wiederherstellen\tCtrl+Y"),
                 U8("Wiederholt den zuletzt rückgängig gemachten Vorgang."));
    bar->Append(edit, U8("&Bearbeiten"));

    auto* view = new wxMenu;
    view->AppendCheckItem(KCWxId(KC_ID_VIEW_TOOLBAR), U8("Symbolleiste"));
    view->AppendCheckItem(KCWxId(KC_ID_VIEW_STATUS_BAR), U8("Statusleiste"));
    view->AppendCheckItem(KCWxId(KC_ID_VIEW_TREE_PANE), U8("Ansichten"));
    view->AppendCheckItem(KCWxId(KC_ID_VIEW_OUTPUT_PANE), U8("Info"));
    view->AppendCheckItem(KCWxId(KC_ID_VIEW_PROPERTIES_PANE), U8("Eigenschaften"));
    view->AppendSeparator();
    view->Append(KCWxId(KC_ID_CHOOSE_3D_VIEW), U8("3D-Ansicht &wählen ..."));
    bar->Append(view, U8("&Ansicht"));

    auto* help = new wxMenu;
    help->Append(KCWxId(KC_ID_HELP_TOPICS), U8("&Hilfethemen\tF1"));
    help->Append(KCWxId(KC_ID_APP_ABOUT), U8("&Info über Kalvorn 6..."));
    bar->Append(help, U8("&Info/Hilfe"));
    SetMenuBar(bar);

    // The commands without a menu item.
    m_hidden_keys = {wxAcceleratorEntry(wxACCEL_CTRL | wxACCEL_SHIFT, 'O', KCWxId(KC_ID_HIDDEN_OPTIONS)),
                     wxAcceleratorEntry(wxACCEL_CTRL | wxACCEL_SHIFT, WXK_BACK, KCWxId(KC_ID_CLEAR_OUTPUT))};
    // The same entries stay in m_hidden_keys, because OnCharHook matches keys itself and looks
    // there before the menus.
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(m_hidden_keys.size()), m_hidden_keys.data()));
    return true;
}

bool CMainFrame::CreateToolBar()
{
    m_toolbar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER | wxAUI_TB_PLAIN_BACKGROUND);
    for (const Tool& t : kTools) {
        if (t.id == 0)
            m_toolbar->AddSeparator();
        else
            m_toolbar->AddTool(KCWxId(t.id), U8(t.help), KCDrawToolbarPicture(t.id), U8(t.help));
    }
    m_toolbar->Realize();
    // The toolbar is an AUI pane too, so its place and visibility are part of the stored
    // perspective.
    m_aui.AddPane(m_toolbar,
                  wxAuiPaneInfo().Name(KC_PANE_TOOLBAR).Caption(U8("Symbolleiste")).ToolbarPane().Top().Gripper());
    return true;
}

bool CMainFrame::CreateStatusBar()
{
    // The base class's function is called by name, since this class's own CreateStatusBar hides
    // it; field 0 is flexible, fields 1 and 2 are text panes.
    wxStatusBar* bar = wxFrame::CreateStatusBar(3);
    if (!bar)
        return false;
    // With an empty text the first text pane is sized by its X count alone.
    FitStatusWidths(*bar, wxString());
    return true;
}

// The two text panes are as wide as their "X" counts; the first grows for a longer text (the 3D
// view's pivot and zoom) so that it is read to its end, and gives the room back after.
void CMainFrame::FitStatusWidths(wxStatusBar& bar, const wxString& text1)
{
    // Example: if the X count measures 100 pixels and the text 150, the pane becomes max(108, 166)
    // = 166; once the text is short again it shrinks back to 108.
    const int w1 = std::max(bar.GetTextExtent(wxString('X', KC_STATUS_WIDTH1)).x + 8,
                            text1.empty() ? 0 : bar.GetTextExtent(text1).x + 16);
    const int w2 = bar.GetTextExtent(wxString('X', KC_STATUS_WIDTH2)).x + 8;
    // The second pane's width is only applied together with a change of the first.
    if (w1 == m_status_width1)
        return;
    m_status_width1 = w1;
    // A width of -1 makes field 0 take whatever room is left.
    const int widths[3] = {-1, w1, w2};
    bar.SetStatusWidths(3, widths);
}

namespace {

// Rewrites the size of each dock on one side of a perspective ("dock_size(direction,layer,row)=
// size|") with what `target` makes of it. True when one changed.
bool RewriteDockSizes(wxString& perspective, int direction, const std::function<long(long)>& target)
{
    bool changed = false;
    const wxString key = wxString::Format("dock_size(%d,", direction);
    // Each match of the key is one dock on this side, whatever its layer and row; the next search
    // starts one character past the match, so a rewritten number of another length skips nothing.
    for (std::size_t at = perspective.find(key); at != wxString::npos; at = perspective.find(key, at + 1)) {
        const std::size_t from = perspective.find(")=", at);
        const std::size_t to = from == wxString::npos ? wxString::npos : perspective.find('|', from);
        long size = 0;
        // A malformed entry ends the scan; sizes already rewritten before it stay rewritten.
        if (to == wxString::npos || !perspective.substr(from + 2, to - from - 2).ToLong(&size))
            break;
        const long want = target(size);
        if (want != size) {
            perspective.replace(from + 2, to - from - 2, wxString::Format("%ld", want));
            changed = true;
        }
    }
    return changed;
}

}  // namespace

void CMainFrame::FitDocksToScreen()
{
    // Nothing to fit before CreateFrame has finished.
    if (!m_view || !m_panes_created)
        return;
    const wxSize client = GetClientSize();
    // A client area under 100 pixels either way leaves the docks as they are.
    if (client.x < 100 || client.y < 100)
        return;
    // The tabs' labels with the room the theme gives each tab around its label, and the
    // sashes and borders beside the main view.
    constexpr int kTabRoom = 34;
    // 40 pixels of base room beside the tabs; each label then adds its text width plus kTabRoom.
    int tabs = 40;
    for (std::size_t i = 0; i < m_view->GetPageCount(); ++i)
        tabs += m_view->GetTextExtent(m_view->GetPageText(i)).x + kTabRoom;
    // The side panes leave the main view its tabs, the bottom pane leaves the side panes 520
    // pixels; a pane that gave way grows back to its width when there is room again.
    const int side_max = std::max(120, (client.x - tabs) / 2);
    // With a client 800 pixels high the bottom dock may take 280 pixels, never less than 100.
    const int bottom_max = std::max(100, client.y - 520);
    const std::pair<int, int> limits[] = {
        {wxAUI_DOCK_LEFT, side_max}, {wxAUI_DOCK_RIGHT, side_max}, {wxAUI_DOCK_BOTTOM, bottom_max}};
    wxString perspective = m_aui.SavePerspective();
    bool changed = false;
    for (const auto& [direction, limit] : limits) {
        // One remembered width per side, shared by every dock on that side.
        int& wanted = m_dock_wanted[direction];
        changed |= RewriteDockSizes(perspective, direction, [&](long size) {
            long target = size;
            if (size > limit) {
                // Only the first cut records a width, so a second, deeper cut does not overwrite
                // the width the pane originally had.
                if (wanted == 0)
                    wanted = static_cast<int>(size);
                target = limit;
            } else if (wanted > size) {
                // Grows back as far as the limit allows; the memory is dropped only once the full
                // width is reached again.
                target = std::min<long>(wanted, limit);
                if (target == wanted)
                    wanted = 0;
            }
            return target;
        });
    }
    if (changed)
        m_aui.LoadPerspective(perspective, true);
}

bool CMainFrame::CreateDockingWindows()
{
    m_wnd_tree = new TreeWnd(this, m_app);
    m_wnd_output = new COutputWnd(this);
    m_wnd_properties = new CPropertiesWnd(this, m_app);
    // The tree is wide enough for its longest items ("EN ISO 14122-3 (Juni 2002)", "in
    // Aufmaßmodus schalten" three levels deep; in the export tab "Standard (CAD, CNC, Laser)"
    // and "Direktübergabe an AutoCAD LT (2D)").
    wxAuiPaneInfo tree = wxAuiPaneInfo().Name(KC_PANE_TREE).Caption(U8("Ansichten")).Left().BestSize(320, 200);
    wxAuiPaneInfo output = wxAuiPaneInfo().Name(KC_PANE_OUTPUT).Caption(U8("Info")).Bottom().BestSize(100, 150);
    wxAuiPaneInfo properties =
        wxAuiPaneInfo().Name(KC_PANE_PROPERTIES).Caption(U8("Eigenschaften")).Right().BestSize(320, 200);
    // Each pane is held to its own side from the start, before any stored layout is applied.
    DockOnly(tree, wxAUI_DOCK_LEFT);
    DockOnly(output, wxAUI_DOCK_BOTTOM);
    DockOnly(properties, wxAUI_DOCK_RIGHT);
    // Stops at the first pane that cannot be added; the later panes are then not added.
    return m_aui.AddPane(m_wnd_tree, tree.MinSize(120, 100)) && m_aui.AddPane(m_wnd_output, output.MinSize(100, 120)) &&
           m_aui.AddPane(m_wnd_properties, properties.MinSize(120, 100));
}

void CMainFrame::RestoreLayout(const KCProfile& layout)
{
    const std::u16string perspective = layout.GetString(KC_LAYOUT_SECTION, u"Perspective", u"");
    // An empty or overlong stored perspective is ignored and the panes keep their places from
    // CreateDockingWindows; false defers the update to CreateFrame.
    if (!perspective.empty() && perspective.size() <= kPerspectiveMax)
        m_aui.LoadPerspective(KCWx(perspective), false);
    // Whatever was stored: each pane docks on its own side only, with its own caption, and the
    // three panes are shown at every start.
    struct Fixed {
        const char* name;
        const char* caption;
        int direction;
    };
    const Fixed fixed[] = {{KC_PANE_TREE, "Ansichten", wxAUI_DOCK_LEFT},
                           {KC_PANE_OUTPUT, "Info", wxAUI_DOCK_BOTTOM},
                           {KC_PANE_PROPERTIES, "Eigenschaften", wxAUI_DOCK_RIGHT}};
    for (const Fixed& f : fixed) {
        // Applies both to panes placed by the stored perspective and to panes it did not mention.
        wxAuiPaneInfo& info = m_aui.GetPane(f.name);
        DockOnly(info, f.direction);
        info.Caption(U8(f.caption)).Show();
    }
    // The toolbar keeps its stored place and visibility; only its caption is set again.
    m_aui.GetPane(KC_PANE_TOOLBAR).Caption(U8("Symbolleiste"));

    std::vector<std::uint8_t> rect;
    // Sixteen bytes: x, y, width and height as 32-bit little-endian integers, in the order
    // SaveLayout writes them; any other length is ignored.
    if (layout.GetBinary(KC_LAYOUT_SECTION, u"Frame", rect) && rect.size() == 16) {
        std::int32_t v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = static_cast<std::int32_t>(std::uint32_t{rect[4 * i]} | (std::uint32_t{rect[4 * i + 1]} << 8) |
                                             (std::uint32_t{rect[4 * i + 2]} << 16) |
                                             (std::uint32_t{rect[4 * i + 3]} << 24));
        // Width is kept between 400 and 20000 and height between 300 and 20000; the position is
        // checked against the displays below.
        const wxRect want(v[0], v[1], std::clamp(v[2], 400, 20000), std::clamp(v[3], 300, 20000));
        // Only a place that lies on a screen.
        if (wxDisplay::GetFromPoint(want.GetTopLeft() + wxPoint(20, 20)) != wxNOT_FOUND)
            SetSize(want);
        else
            SetSize(want.GetSize());
    }
    // The window fits the screen it opens on: on a small screen no part of it, the properties'
    // values least of all, lies out of sight.
    const int display = wxDisplay::GetFromWindow(this);
    // A window on no display is measured against display 0.
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    if (!area.IsEmpty()) {
        wxRect r = GetRect();
        r.width = std::min(r.width, area.width);
        r.height = std::min(r.height, area.height);
        // Because the size was first cut to the area, the clamp's upper bound is never below its
        // lower one; the window moves just far enough to lie inside.
        r.x = std::clamp(r.x, area.x, area.x + area.width - r.width);
        r.y = std::clamp(r.y, area.y, area.y + area.height - r.height);
        if (r != GetRect())
            SetSize(r);
    }
    // Maximising comes last, so the normal rectangle set above is what the window returns to.
    if (layout.GetInt(KC_LAYOUT_SECTION, u"Maximized", 0) != 0)
        Maximize(true);
}

void CMainFrame::SaveLayout(KCProfile& profile) const
{
    // A pane that gave way to a small screen is kept at the width it had before, so that it has
    // that width again where the screen has room for it.
    wxString perspective = const_cast<wxAuiManager&>(m_aui).SavePerspective();
    // Each side with a remembered width stores at least that width, however far the pane was cut
    // on this screen.
    for (const auto& [direction, wanted] : m_dock_wanted)
        if (wanted > 0)
            RewriteDockSizes(perspective, direction, [w = wanted](long size) { return std::max<long>(size, w); });
    profile.WriteString(KC_LAYOUT_SECTION, u"Perspective", KCFromWx(perspective));
    const wxRect r = GetRect();
    const std::int32_t v[4] = {r.x, r.y, r.width, r.height};
    std::uint8_t bytes[16];
    // Written byte by byte in little-endian order, the form RestoreLayout reads; negative
    // positions survive through the unsigned cast.
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            bytes[4 * i + k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v[i]) >> (8 * k));
    // The rectangle of a maximised or minimised window is not written.
    if (!IsMaximized() && !IsIconized())
        profile.WriteBinary(KC_LAYOUT_SECTION, u"Frame", bytes, sizeof bytes);
    profile.WriteInt(KC_LAYOUT_SECTION, u"Maximized", IsMaximized() ? 1 : 0);
}

void CMainFrame::UpdateRecentFiles(const std::vector<std::u16string>& paths)
{
    if (!m_file_menu)
        return;
    size_t pos = 5;  // after "Speichern unter..." and its separator
    if (!m_recent_ids.empty()) {
        // The recent items, or the placeholder, are replaced at the position of the first of them,
        // looked up afresh each time.
        m_file_menu->FindChildItem(m_recent_ids.front(), &pos);
        for (int id : m_recent_ids)
            m_file_menu->Destroy(id);
    }
    m_recent_ids.clear();
    // An empty list brings the disabled placeholder back, so the block keeps a position for the
    // next update.
    if (paths.empty()) {
        m_file_menu->Insert(pos, KCWxId(KC_ID_FILE_MRU_FIRST), U8("Letzte Datei"))->Enable(false);
        m_recent_ids.push_back(KCWxId(KC_ID_FILE_MRU_FIRST));
        return;
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // Ids run on from KC_ID_FILE_MRU_FIRST within the range bound in BindCommands, so a
        // click's id minus the first id is the list index.
        const int id = KCWxId(KC_ID_FILE_MRU_FIRST) + static_cast<int>(i);
        wxString path = KCWx(paths[i]);
        // A "&" in a path is doubled so it is shown rather than read as a mnemonic; the leading
        // "&1", "&2" and so on give the number keys.
        path.Replace("&", "&&");
        m_file_menu->Insert(pos + i, id, wxString::Format("&%d ", static_cast<int>(i) + 1) + path);
        m_recent_ids.push_back(id);
    }
}

void CMainFrame::UpdateStatusTexts()
{
    // Runs on every idle event; each text is set only when it differs, so an unchanged text costs
    // just the comparison.
    wxStatusBar* bar = GetStatusBar();
    if (!bar)
        return;
    const wxString t1 = KCWx(m_app.m_status_text1), t2 = KCWx(m_app.m_status_text2);
    if (bar->GetStatusText(1) != t1) {
        // The width is fitted before the text is set, so a longer text is shown whole at once.
        FitStatusWidths(*bar, t1);
        bar->SetStatusText(t1, 1);
    }
    if (bar->GetStatusText(2) != t2)
        bar->SetStatusText(t2, 2);
}

void CMainFrame::OnChoose3DView()
{
    // Any value other than 1 is switched to 1; the changed setting only takes effect at the next
    // start.
    const char16_t* question = m_app.m_ogl_view_next == 1
                                   ? u"Beim nächsten Programmstart die 3D-Ansicht in einem eigenen Fenster anzeigen ?"
                                   : u"Beim nächsten Programmstart die 3D-Ansicht als Tab-Ansicht anzeigen ?";
    // Only a Yes changes the setting.
    if (KCNotifyUser(question, u"", KC_MB_YESNO) != KC_IDYES)
        return;
    m_app.m_ogl_view_next = m_app.m_ogl_view_next == 1 ? 0 : 1;
    KCNotifyUser(u"Bitte beenden Sie KALVORN und starten Sie es neu.");
}

void CMainFrame::ForwardToView(wxCommandEvent& e)
{
    // Handled by the page's own handlers alone, without passing up to the frame, which would send
    // it here again.
    if (wxWindow* page = m_view ? m_view->GetCurrentPage() : nullptr)
        page->GetEventHandler()->ProcessEventLocally(e);
}

void CMainFrame::ForwardUpdateToView(wxUpdateUIEvent& e)
{
    wxWindow* page = m_view ? m_view->GetCurrentPage() : nullptr;
    // With no page, or a page that does not answer the update, the command is shown disabled.
    if (!page || !page->GetEventHandler()->ProcessEventLocally(e))
        e.Enable(false);
}

void CMainFrame::BindCommands()
{
    // Binds one menu id to a callable that takes no event.
    auto on = [this](int command, auto fn) { Bind(wxEVT_MENU, [fn](wxCommandEvent&) { fn(); }, KCWxId(command)); };
    on(KC_ID_FILE_NEW, [this] { m_app.OnFileNew(); });
    on(KC_ID_FILE_OPEN, [this] { m_app.OnFileOpen(); });
    on(KC_ID_FILE_SAVE, [this] { m_app.OnFileSave(); });
    on(KC_ID_FILE_SAVE_AS, [this] { m_app.OnFileSaveAs(); });
    // Exit closes the frame like the window's close button, so OnClose asks about a modified
    // project.
    on(KC_ID_APP_EXIT, [this] { Close(); });
    on(KC_ID_EDIT_UNDO_CMD, [this] {
        if (m_app.m_document)
            m_app.m_document->OnEditUndo();
    });
    on(KC_ID_EDIT_REDO_CMD, [this] {
        if (m_app.m_document)
            m_app.m_document->OnEditRedo();
    });
    on(KC_ID_HELP_TOPICS, [this] { m_app.OnHelp(); });
    on(KC_ID_APP_ABOUT, [this] { m_app.OnAppAbout(); });
    on(KC_ID_HIDDEN_OPTIONS, [this] { m_app.OnHiddenOptions(); });
    on(KC_ID_CLEAR_OUTPUT, [this] { m_app.OnClearOutput(); });
    on(KC_ID_CHOOSE_3D_VIEW, [this] { OnChoose3DView(); });
    // One handler for the whole range of KC_RECENT_FILES ids; OnOpenRecentFile checks the index
    // against the current list.
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) { m_app.OnOpenRecentFile(e.GetId() - KCWxId(KC_ID_FILE_MRU_FIRST)); },
         KCWxId(KC_ID_FILE_MRU_FIRST), KCWxId(KC_ID_FILE_MRU_FIRST) + KC_RECENT_FILES - 1);

    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_app.m_document && m_app.m_document->OnUpdateEditUndo()); },
         KCWxId(KC_ID_EDIT_UNDO_CMD));
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_app.m_document && m_app.m_document->OnUpdateEditRedo()); },
         KCWxId(KC_ID_EDIT_REDO_CMD));
    // Open and both save commands are always enabled.
    for (int command : {KC_ID_FILE_OPEN, KC_ID_FILE_SAVE, KC_ID_FILE_SAVE_AS})
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, KCWxId(command));

    // The view commands go to the view of the selected tab.
    Bind(wxEVT_MENU, &CMainFrame::ForwardToView, this, KCWxId(KC_ID_VIEW_ZOOM_IN), KCWxId(KC_ID_VIEW_ZOOM_AUTO));
    // The range covers every id numbered from zoom-in to zoom-auto.
    Bind(wxEVT_UPDATE_UI, &CMainFrame::ForwardUpdateToView, this, KCWxId(KC_ID_VIEW_ZOOM_IN),
         KCWxId(KC_ID_VIEW_ZOOM_AUTO));

    // The "Ansicht" menu: toolbar, status bar and panes shown or hidden.
    for (const PaneOf& p : kPanes) {
        // The name is copied into a wxString owned by each lambda.
        const wxString name = p.name;
        Bind(wxEVT_MENU, [this, name](wxCommandEvent&) {
            wxAuiPaneInfo& info = m_aui.GetPane(name);
            info.Show(!info.IsShown());
            // The manager applies the changed visibility only on Update.
            m_aui.Update();
        }, KCWxId(p.menu_id));
        Bind(wxEVT_UPDATE_UI, [this, name](wxUpdateUIEvent& e) { e.Check(m_aui.GetPane(name).IsShown()); },
             KCWxId(p.menu_id));
    }
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (wxStatusBar* bar = GetStatusBar()) {
            bar->Show(!bar->IsShown());
            // The client area changes, so a size event lays out the frame again, which also runs
            // FitDocksToScreen.
            SendSizeEvent();
        }
    }, KCWxId(KC_ID_VIEW_STATUS_BAR));
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Check(GetStatusBar() && GetStatusBar()->IsShown()); },
         KCWxId(KC_ID_VIEW_STATUS_BAR));

    // OnDropFiles opens only the first of the dropped files.
    DragAcceptFiles(true);
    Bind(wxEVT_DROP_FILES, [this](wxDropFilesEvent& e) {
        std::vector<std::u16string> files;
        for (int i = 0; i < e.GetNumberOfFiles(); ++i)
            files.push_back(KCFromWx(e.GetFiles()[i]));
        m_app.OnDropFiles(files);
    });
    // Skip lets other idle handlers run as well.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        UpdateStatusTexts();
        e.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
}

int CMainFrame::AcceleratorCommand(const wxKeyEvent& e) const
{
    // Only Alt, Ctrl and Shift count, so the flags compare directly with those of an accelerator
    // entry.
    const int flags = e.GetModifiers() & (wxMOD_ALT | wxMOD_CONTROL | wxMOD_SHIFT);
    int key = e.GetKeyCode();
    // Letter accelerators carry the upper-case code, so a lower-case key code is raised; Ctrl+s
    // then matches Ctrl+S.
    if (key >= 'a' && key <= 'z')
        key += 'A' - 'a';
    const auto matches = [flags, key](const wxAcceleratorEntry& a) {
        return a.IsOk() && a.GetFlags() == flags && a.GetKeyCode() == key;
    };
    // The hidden keys are tried before the menus.
    for (const wxAcceleratorEntry& a : m_hidden_keys)
        if (matches(a))
            return a.GetCommand();
    const wxMenuBar* bar = GetMenuBar();
    if (!bar)
        return wxID_NONE;
    std::vector<const wxMenu*> menus;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        menus.push_back(bar->GetMenu(i));
    // A stack walks every menu and submenu; the first item whose accelerator matches wins.
    while (!menus.empty()) {
        const wxMenu* menu = menus.back();
        menus.pop_back();
        for (const wxMenuItem* item : menu->GetMenuItems()) {
            if (item->IsSubMenu()) {
                menus.push_back(item->GetSubMenu());
                continue;
            }
            if (item->IsSeparator())
                continue;
            // GetAccel hands back a new entry that the caller owns, or null for an item without an
            // accelerator.
            const std::unique_ptr<wxAcceleratorEntry> a(item->GetAccel());
            if (a && matches(*a))
                return item->GetId();
        }
    }
    return wxID_NONE;
}

void CMainFrame::OnCharHook(wxKeyEvent& e)
{
    // The keys of the menus are the frame's, whichever pane has the focus: the grid and the tree
    // would keep some of them (the first key after the grid was rebuilt went nowhere). A value
    // typed into the grid and not confirmed yet is confirmed first and applied before the
    // command runs, so that Ctrl+S saves what is shown.
    const int id = AcceleratorCommand(e);
    // A key that matches no command goes on to the focused window as usual.
    if (id == wxID_NONE) {
        e.Skip();
        return;
    }
    const auto run = [this, id] {
        wxUpdateUIEvent update(id);
        update.SetEventObject(this);
        // The command is dropped only when an update handler ran and explicitly disabled it; an id
        // without an update handler runs.
        if (ProcessWindowEvent(update) && update.GetSetEnabled() && !update.GetEnabled())
            return;
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(this);
        // Sent through the frame's own handlers, where BindCommands bound the commands.
        ProcessWindowEvent(command);
    };
    // When the grid held an unconfirmed value, the command runs only after that value was applied.
    if (m_wnd_properties && m_wnd_properties->CommitTypedValue())
        m_wnd_properties->AfterApply(run);
    else
        run();
}

void CMainFrame::OnClose(wxCloseEvent& e)
{
    // A close that cannot be vetoed skips the save question.
    if (e.CanVeto() && !m_app.CanCloseFrame()) {
        e.Veto();
        return;
    }
    // OnCloseFrame saves the layout while the frame still exists and clears the application's
    // pointer to it; Destroy then removes the window.
    m_app.OnCloseFrame();
    Destroy();
}

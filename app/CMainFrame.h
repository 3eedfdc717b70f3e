#pragma once
// The main window: menu bar, toolbar, status bar, the three panes and the tabbed main view in
// its middle, laid out by wxAuiManager. The tree pane "Ansichten" docks only on the left, the
// output pane "Info" only at the bottom, the properties pane "Eigenschaften" only on the right;
// all three are shown at every start. The layout and the window's place are kept in the
// profile's section "Layout".
//
// The frame routes the menu's commands to the application and the document. The view commands
// of the toolbar (pan, zoom, measure) go to the window of the selected tab: a view that binds
// them (wxEVT_MENU, wxEVT_UPDATE_UI with the command ids of KCCommands.h) handles them, and they
// stay disabled where no view does.

#include <string>
#include <map>
#include <vector>

#include <wx/accel.h>
#include <wx/aui/aui.h>
#include <wx/frame.h>

class CKalvornApp;
class CKalvornView;
class COutputWnd;
class CPropertiesWnd;
class TreeWnd;
class KCProfile;
class wxMenu;
class wxStatusBar;

inline constexpr const char* KC_PANE_TREE = "tree";
inline constexpr const char* KC_PANE_OUTPUT = "output";
inline constexpr const char* KC_PANE_PROPERTIES = "properties";
inline constexpr const char* KC_PANE_TOOLBAR = "toolbar";
inline constexpr std::u16string_view KC_LAYOUT_SECTION = u"Layout";

// The status bar's two text panes are as wide as these many "X" (the first more for a longer
// text).
inline constexpr int KC_STATUS_WIDTH1 = 37;
inline constexpr int KC_STATUS_WIDTH2 = 39;

class CMainFrame : public wxFrame {
public:
    explicit CMainFrame(CKalvornApp& app);
    ~CMainFrame() override;

    // Creates bars, panes and the view, in this order; false when one of them fails (the
    // frame is then of no use). Afterwards output reaches the output pane.
    bool CreateFrame(const KCProfile& layout);
    // Keeps the layout and the window's place.
    void SaveLayout(KCProfile& profile) const;

    // The "Letzte Datei" entries of the "Datei" menu.
    void UpdateRecentFiles(const std::vector<std::u16string>& paths);
    // Command 126: the question about the 3D view's place at the next start.
    void OnChoose3DView();
    // The status panes take the application's texts (also run at every idle time).
    void UpdateStatusTexts();
    // The keys of the commands without a menu item (Ctrl+Shift+O, Ctrl+Shift+Backspace).
    const std::vector<wxAcceleratorEntry>& HiddenAccelerators() const { return m_hidden_keys; }

    TreeWnd* m_wnd_tree = nullptr;
    COutputWnd* m_wnd_output = nullptr;
    CPropertiesWnd* m_wnd_properties = nullptr;
    CKalvornView* m_view = nullptr;
    wxAuiToolBar* m_toolbar = nullptr;
    int m_panes_created = 0;
    int m_status_width1 = 0;
    wxAuiManager m_aui;

private:
    bool CreateMenuBar();
    bool CreateToolBar();
    bool CreateStatusBar();
    void FitStatusWidths(wxStatusBar& bar, const wxString& text1);
    bool CreateDockingWindows();
    void BindCommands();
    void RestoreLayout(const KCProfile& layout);
    // On a narrow or low screen the docked panes give way: the side panes leave the main view
    // the width of its four tabs, the bottom pane leaves the side panes their rows.
    void FitDocksToScreen();
    void OnClose(wxCloseEvent& e);
    void ForwardToView(wxCommandEvent& e);
    void ForwardUpdateToView(wxUpdateUIEvent& e);
    void OnCharHook(wxKeyEvent& e);
    int AcceleratorCommand(const wxKeyEvent& e) const;

    CKalvornApp& m_app;
    wxMenu* m_file_menu = nullptr;
    std::vector<int> m_recent_ids;
    std::vector<wxAcceleratorEntry> m_hidden_keys;
    std::map<int, int> m_dock_wanted;  // by dock side: the size a docked pane had before it gave way
};

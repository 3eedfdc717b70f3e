#pragma once
// What the document needs of the application shell: the application's state that the document
// reads and writes (the stair kind in force, the view mode, the new-stair settings, the 3D tables
// the project files exchange), and the refresh of the panes and views. The shell (app/)
// implements it over wx; the document holds a pointer to it, which stays null while there is no
// application object (then the document builds no model and refreshes nothing). The shell must
// outlive the document.

#include <string>
#include <string_view>

class CKalvornDoc;

// Stair kinds.
inline constexpr int KC_KIND_STAIR = 1000;        // ACStair, winding steps
inline constexpr int KC_KIND_RECT_STAIR = 2000;   // ACRectStair, rectangular steps only
inline constexpr int KC_KIND_SPIRAL_STAIR = 3000; // ACSpiralStair

// View modes: the tab of the main view.
inline constexpr int KC_VIEW_MODE_DESIGN = 0;
inline constexpr int KC_VIEW_MODE_PRINT = 1;
inline constexpr int KC_VIEW_MODE_EXPORT = 2;
inline constexpr int KC_VIEW_MODE_3D = 3;

inline constexpr int KC_3D_TABLE_SIZE = 20;   // colours and materials of the 3D parts
inline constexpr int KC_3D_INT_PARAMS = 20;   // the 3D parameters a project file carries

// The type of the last stair of each kind ("Settings" values of the same names). A new default
// stair is built from them, and a model hands its own back when it is deleted or the document
// closes. The start values are those a first start reads.
struct KCNewStairSettings {
    int m_nflights1 = 1;      // NFlights1
    int m_nflights2 = 1;      // NFlights2
    int m_nwlines2 = 1;       // NWLines2
    int m_constr_type1 = 0;   // ConstrType1
    int m_constr_type2 = 0;   // ConstrType2
    int m_constr_type3 = 4;   // ConstrType3: 3 stringers, 4 self-supporting spindle
    int m_walls1 = 0;         // Walls1
    int m_walls2 = 0;         // Walls2
    int m_walls3 = 0;         // Walls3
    int m_direction = 1;      // Direction, all kinds
    int m_landings3 = 0;      // Landings3: the spiral stair's top landing option
};

// The normal-position rectangle of a window, in screen pixels.
struct KCWindowRect {
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
};

class KCDocShell {
public:
    virtual ~KCDocShell() = default;

    // --- Application state ---
    int m_app_type = KC_KIND_STAIR;   // the stair kind in force
    int m_view_mode = KC_VIEW_MODE_DESIGN;
    CKalvornDoc* m_document = nullptr;  // set by the document's constructor
    KCNewStairSettings m_new_stair;
    int m_pl_params = 0;        // parts-list word: bit 0 length indication, bit 1 cut angle
    int m_dump_file_info = 0;   // "Dump File Info": a project file that is opened is dumped
    // The application's copies of the 3D view's part colours and materials, and the 3D view's
    // own tables once a 3D view has bound them (null before).
    int m_ogl_color[KC_3D_TABLE_SIZE] = {};
    int m_ogl_material[KC_3D_TABLE_SIZE] = {};
    int* m_ogl_colors_live = nullptr;
    int* m_ogl_materials_live = nullptr;
    int m_ogl_int_params[KC_3D_INT_PARAMS] = {};
    // Where the slider dialog was last closed, and whether that place is known: every slider
    // dialog reopens there (kept across runs as "DlgSlRect").
    KCWindowRect m_dlg_sl_placement;
    int m_dlg_sl_valid = 0;
    // The DIN 18065 check's last choice, which its dialog opens on (kept across runs as
    // "DinClass" and "DinRailingKind"): the building class 0..3 and the railing check kind,
    // 0 workplace, 1 residential building.
    int m_din_class = 0;
    int m_din_railing_kind = 1;
    // The design view's display flags ("Aussenmaße anzeigen", "Geländer anzeigen", "Würfel
    // anzeigen"), which the project file has no place for: the document starts with them and
    // hands every change back, kept across runs as "PlanFlags".
    int m_plan_flags = 0;

    // --- Panes and views ---
    // Rebuilds the construction tree, or the properties pane, for the current view mode.
    virtual void RefreshTreePane() = 0;
    virtual void RefreshPropertiesPane() = 0;
    // Tells every view of the document what changed (a KC_HINT_* value).
    virtual void UpdateAllViews(int hint) = 0;
    // Makes the first tab of the main view (the design views) the active one.
    virtual void ActivateDesignViews() = 0;
    // "DATE: %s, TIME: %s, SYSTEM: %d.%d (%s), VERSION: %s", stored with every saved stair.
    virtual std::u16string GetVersionText() const = 0;
    // A project was opened or saved under `path`: it goes to the top of the recent-file list.
    virtual void AddToRecentFileList(std::u16string_view path) { (void)path; }
    // The application's exit command: the main window closes as the user's exit does (a
    // modified project is offered for saving first, and a cancel keeps the program running).
    virtual void CloseApplication() {}
};

#pragma once
// The application object's state and the rules that need no window: the settings of the
// section "Settings" (read at start-up with their reading rules, written at exit in a fixed
// order), the stair kind switch, the view mode switch of the tabbed main view, the view refresh
// many commands share, the version text and the help. CKalvornApp (app/) derives from it and
// adds the windows; tests derive recording shells.
//
// Other parts of the program read and write the members directly, as they stand here. What the
// document reads of them (kind, view mode, new-stair settings, 3D tables) lies in KCDocShell.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/core/KCProfile.h"
#include "document/KCDocShell.h"
#include "foundation/draw2d/KCPicture.h"
#include "output/print/KCPrintSettings.h"
#include "output/print/PrintDevice.h"

class CKalvornView;
class KCOpener;

// The section of the settings.
inline constexpr std::u16string_view KC_SETTINGS = u"Settings";
// The program's version and the name the version text carries.
inline constexpr std::u16string_view KC_PROGRAM_VERSION = u"6.0.4";
inline constexpr const char16_t* KC_VERSION_NAME = u"KALVORN 6.0.4";
// The application's title (caption of the main window and of message boxes).
inline constexpr const char16_t* KC_APP_TITLE = u"Kalvorn6";

// The dialog correction factors, per mille: a stored value outside this range reads as 1000.
inline constexpr int KC_DLG_FACTOR_MIN = 501;
inline constexpr int KC_DLG_FACTOR_MAX = 1999;

inline constexpr int KC_PRINTER_SLOTS = 3;
inline constexpr int KC_PRINT_VIEWS = 10;

// A window placement record: its length field, flags, show state, minimised and maximised
// positions and the rectangle of the normal position (left, top, right, bottom).
struct KCWindowPlacement {
    std::uint32_t m_length = 44;
    std::uint32_t m_flags = 0;
    std::uint32_t m_show_cmd = 0;
    std::int32_t m_min_position[2] = {0, 0};
    std::int32_t m_max_position[2] = {0, 0};
    std::int32_t m_normal_position[4] = {0, 0, 0, 0};
};

// Where the version text takes the build's date and time and the system's version from.
struct KCVersionSources {
    std::function<std::string()> m_build_date;   // "Sep 18 2012"
    std::function<std::string()> m_build_time;   // "14:19:58"
    // The system's major and minor version and its descriptive text; false when unknown.
    std::function<bool(int& major, int& minor, std::u16string& text)> m_system;
};

// The build's own date and time and the kernel's version (uname).
KCVersionSources KCSystemVersionSources();

// "DATE: %s, TIME: %s, SYSTEM: %d.%d (%s), VERSION: %s" (at most 511 characters).
std::u16string KCFormatVersionText(const KCVersionSources& sources);

class KCAppState : public KCDocShell {
public:
    KCAppState();
    ~KCAppState() override;

    // --- Settings ---
    // Reads the section "Settings" with the reading rules, in their order. An empty
    // "InstallDir" becomes `program_folder` and is written back at once; a non-empty
    // "CurrentDirectory" becomes the process's current directory; "MeasUnit" is applied with
    // SetMeasuringUnit; each printer slot is completed by PrintDevice::Init. Also writes the
    // program's version as "Version" of the product key (the start menu program shows it).
    void ReadSettings(KCProfile& profile, std::u16string_view program_folder);
    // Writes the settings back, in the order of the start-up's table (see the source), then
    // flushes the profile: 1 when stored.
    int WriteSettings(KCProfile& profile) const;

    // --- The stair kind ---
    // Switches the document to `kind` (1000, 2000, 3000): the new kind's default stair is built
    // and the other kinds' models are deleted; the same kind or another value changes nothing.
    void SetAppType(int kind);

    // --- View modes (the tabs of the main view) ---
    // The tab `index` became active (0 design, 1 print, 2 export, 3 3D views).
    void OnActivateView(int index);
    // Takes the view mode: leaving (or choosing again) the 3D views first hands the 3D picture
    // to its print page (hint 8000); entering the print views rebuilds the print data, lets the
    // views fit, and with a main window and a model rebuilds the properties, marks the project
    // modified and sends hint 4; then both panes are rebuilt for the new mode.
    void SetViewMode(int mode);
    // The view refresh: only with a main window and a model; in the print views the project is
    // first marked modified; then every view gets `hint`.
    void RefreshViews(int hint);
    // The main window exists.
    virtual bool HasMainWindow() const = 0;
    // Rebuilds the print data of the current stair (the document's): 1 when it is ready.
    virtual int RecalcPrintData();

    // --- Version and help ---
    std::u16string GetVersionText() const override;
    // Opens the help page of a context id below the installation folder (KCHelpPage): 1 when
    // shown, 0 without help folder, page or opener. No message.
    int ShowHelpTopic(int context_id);

    // --- The application's dialog commands (run through the document's dialog runner) ---
    // The advanced setup (Ctrl+Shift+O): the dialog shows the version text, the current stair's
    // system text, the switches and the correction factors. Cancel changes nothing. OK stores
    // the switches (the 3D view's place only for the next start), applies the unit (a change
    // rebuilds the panes and updates the views with hint 1) and takes each correction factor
    // the text gives in 501..1999. Nothing without a document.
    void OnHiddenOptions();
    // The material of part slot 0..19 of the 3D view (only in the 3D views, and only once the
    // 3D view has bound its live tables): the dialog opens with the slot's material and colour
    // (glass offered for slots 4 and 12); OK stores both into the live tables and updates the
    // views (hint 0). OK or Cancel, the 20 live materials and colours are then copied into the
    // stored tables. 0 when the dialog ran, -1 when it could not (another view mode, a slot
    // outside 0..19, no live tables, no document).
    int EditRenderMaterial(int slot);

    // --- Members (start values as a first start has them) ---
    int m_dlg_txt_scl = 1000;  // DlgTxtScl: size correction of dialog controls, per mille
    int m_dlg_txt_mv = 1000;   // DlgTxtMv: position correction of dialog controls
    int m_dlg_pbd_mv = 1000;   // DlgPbdMv: position correction of dialog pictures
    CKalvornView* m_main_view = nullptr;  // set by the tabbed view at its first update
    int m_landings1 = 0;       // Landings1: landing option of a new stair of kind 1000
    int m_meas_unit = 0;       // MeasUnit: 0 millimetres, else inches
    int m_mpad_supp = 0;       // MPadSupp
    int m_sw_dbl_buf = 1;      // SWDblBuf: 2D views drawn through an off-screen picture
    int m_ogl_view = 1;        // 3D view placement of this run: 1 the fourth tab, 0 a window of its own
    int m_ogl_view_next = 1;   // the placement for the next start (OglView)
    int m_3d_mouse_mode = 0;
    int m_bg_color_3d = 0xFFFFFF;  // BgColor3D
    int m_light_brightness[2] = {255, 255};
    int m_texture_scale_x = 128;
    int m_texture_scale_y = 128;
    // The 3D view's device (BCOGL3D) holding the 3D print picture (m_print_header and the pixels
    // m_print_bitmap.hdib), set by the 3D view when it made the first picture; null before.
    void* m_3d_print_picture = nullptr;
    // The same picture as a plain record (size, stride, BGR rows bottom-up) for the 3D print
    // page; empty (no pixels) while there is none.
    KCPicture m_3d_picture;
    // The stair the picture shows: the stair kind and the document's stair change count
    // (CKalvornDoc::StairRevision) when it was taken.
    int m_3d_picture_kind = 0;
    unsigned m_3d_picture_revision = 0;
    // Repaints the separate 3D window when it is shown (set by the 3D view; null: none).
    std::function<void()> m_refresh_3d_window;
    // Takes the 3D print picture off-screen, the stair seen as the 3D tab will show it when it is
    // next chosen, for a 3D print page whose picture is missing or shows the stair as it was
    // before a change (set by the 3D view; null: none).
    std::function<void()> m_take_3d_picture;
    // Whether the 3D print picture shows the stair of the document as it is now.
    bool Picture3DCurrent() const;
    // The 3D print picture of the stair as it is now, taken afresh when there is none or the
    // stair changed since (in any view: an edit, "Neu", an opened project): null when none can
    // be had, never a picture of the stair before.
    const KCPicture* Picture3D();
    // The slider dialog's place (DlgSlRect) is KCDocShell::m_dlg_sl_placement, which the
    // slider commands hand to the dialog.
    int m_dlg_sl2_valid = 0;
    KCWindowPlacement m_dlg_sl2_placement;  // DlgSl2Rect: kept, used by no dialog
    PrintDevice m_printer[KC_PRINTER_SLOTS];
    std::array<int, KC_PRINT_VIEWS> m_pr_view_scale;  // PrViewScale, 20 each
    std::array<int, KC_PRINT_VIEWS> m_pr_view_flags;  // PrViewFlags, 24 each
    // PrViewPLParams is KCDocShell::m_pl_params.
    // The printer the print jobs go to, set by the slot of the view printed or shown.
    KCCurrentPrinter m_current_printer;
    // Owner1 .. Owner11 (the owner texts of the title block) and WebAddress (its footer), read
    // at start-up; empty by default.
    std::u16string m_owner[KC_OWNER_TEXTS];
    std::u16string m_web_address;
    // What printing reads and writes of these members.
    KCPrintSettings PrintSettings();
    std::u16string m_install_dir;   // InstallDir: the help and the profile catalogue lie below it
    int m_bg_color = 0xFEF1E7;      // window background
    std::u16string m_status_text1;  // status bar panes, taken at every idle update
    std::u16string m_status_text2;
    int m_3d_win_rect[4] = {50, 50, 800, 600};  // 3DWinWinX, Y, W, H: the separate 3D window
    mutable std::u16string m_version_text;

    // Seams: where the version text's date, time and system come from, and what opens help
    // pages (null: no help).
    KCVersionSources m_version_sources;
    KCOpener* m_help_opener = nullptr;
};

/*
 * Keeps the application's settings between runs and switches its view modes. ReadSettings loads
 * the settings from the profile with defaults and range checks, and WriteSettings stores them back
 * and returns the profile's flush result; binary entries hold little-endian 32-bit ints and are
 * read only when their size matches exactly. The view-mode methods tie the document, its print
 * data and the panes together: entering the print mode recomputes the print data before the panes
 * refill, and leaving the 3D mode first asks the views for a fresh 3D picture.
 */
#include "app/core/KCAppState.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "document/CKalvornDoc.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "platform/KCHelpFolder.h"
#include "platform/KCSafeSave.h"

namespace {

// All entries but the version go into this one section of the profile.
constexpr std::u16string_view S = KC_SETTINGS;
// Size, in char16_t units, of the buffer KCFormatVersionText formats into.
constexpr std::size_t kVersionTextCap = 512;

// Byte values hold little-endian 32-bit ints.
std::int32_t IntAt(const std::vector<std::uint8_t>& b, std::size_t i)
{
    // Example: bytes 0x10 0x00 0x00 0x80 at i = 0 give 0x80000010, which reads as a negative int.
    const std::uint32_t u = std::uint32_t{b[4 * i]} | (std::uint32_t{b[4 * i + 1]} << 8) |
                            (std::uint32_t{b[4 * i + 2]} << 16) | (std::uint32_t{b[4 * i + 3]} << 24);
    return static_cast<std::int32_t>(u);
}

template <std::size_t N>
std::array<std::uint8_t, 4 * N> IntBytes(const std::int32_t (&v)[N])
{
    // Each int is split into four bytes, lowest first, the reverse of IntAt; negative values go
    // through their unsigned bit pattern.
    std::array<std::uint8_t, 4 * N> b{};
    for (std::size_t i = 0; i < N; ++i) {
        const auto u = static_cast<std::uint32_t>(v[i]);
        for (int k = 0; k < 4; ++k)
            b[4 * i + k] = static_cast<std::uint8_t>(u >> (8 * k));
    }
    return b;
}

// A rectangle of exactly 16 bytes becomes the normal position of the placement.
void ReadPlacement(const KCProfile& p, std::u16string_view entry, KCWindowPlacement& placement, int& valid)
{
    std::vector<std::uint8_t> b;
    // A missing entry or one of another size leaves both the placement and the valid flag
    // untouched.
    if (!p.GetBinary(S, entry, b) || b.size() != 16)
        return;
    for (std::size_t i = 0; i < 4; ++i)
        placement.m_normal_position[i] = IntAt(b, i);
    valid = 1;
}

// Ten ints of exactly 40 bytes.
void ReadTen(const KCProfile& p, std::u16string_view entry, std::array<int, KC_PRINT_VIEWS>& out)
{
    std::vector<std::uint8_t> b;
    // Same rule: on a missing or wrongly sized entry the array keeps the values it had, so the
    // constructor's defaults survive a bad entry.
    if (!p.GetBinary(S, entry, b) || b.size() != 4 * KC_PRINT_VIEWS)
        return;
    for (std::size_t i = 0; i < KC_PRINT_VIEWS; ++i)
        out[i] = IntAt(b, i);
}

void WriteTen(KCProfile& p, std::u16string_view entry, const std::array<int, KC_PRINT_VIEWS>& v)
{
    std::int32_t ints[KC_PRINT_VIEWS];
    for (std::size_t i = 0; i < KC_PRINT_VIEWS; ++i)
        ints[i] = v[i];
    const auto b = IntBytes(ints);
    p.WriteBinary(S, entry, b.data(), b.size());
}

std::u16string Indexed(std::u16string_view name, int i)
{
    // Example: (u"Owner", 3) gives u"Owner3"; there is no padding, so 10 gives u"Owner10".
    return std::u16string(name) + KCFromUtf8(std::to_string(i));
}

// Example: Clamp(5, 1, 3) gives 3 and Clamp(0, 1, 3) gives 1.
int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

int DialogFactor(const KCProfile& p, std::u16string_view entry)
{
    const int v = p.GetInt(S, entry, 1000);
    // A stored value outside KC_DLG_FACTOR_MIN to KC_DLG_FACTOR_MAX falls back to 1000, the same
    // as a missing one.
    return v >= KC_DLG_FACTOR_MIN && v <= KC_DLG_FACTOR_MAX ? v : 1000;
}

// The printer slot values, in their order.
void ReadPrinter(const KCProfile& p, int i, PrintDevice& d)
{
    d.m_device_name = p.GetString(S, Indexed(u"PrDevName", i), u"");
    d.m_driver_name = p.GetString(S, Indexed(u"PrDrvName", i), u"");
    d.m_port_name = p.GetString(S, Indexed(u"PrPortName", i), u"");
    d.m_paper_size = p.GetInt(S, Indexed(u"PrPaperSize", i), 9);
    d.m_orientation = p.GetInt(S, Indexed(u"PrOrient", i), 0);
    d.m_dmin = p.GetInt(S, Indexed(u"PrDMin", i), 0);
    d.m_margin_left = p.GetInt(S, Indexed(u"PrDLeft", i), 0);
    d.m_margin_right = p.GetInt(S, Indexed(u"PrDRight", i), 0);
    d.m_margin_top = p.GetInt(S, Indexed(u"PrDTop", i), 0);
    d.m_margin_bottom = p.GetInt(S, Indexed(u"PrDBottom", i), 0);
    // Init runs after all fields are read, so it sees the stored values.
    d.Init();
}

void WritePrinter(KCProfile& p, int i, const PrintDevice& d)
{
    // A slot that IsStored rejects writes nothing, so its earlier entries stay in the profile.
    if (!d.IsStored())
        return;
    p.WriteString(S, Indexed(u"PrDevName", i), d.m_device_name);
    p.WriteString(S, Indexed(u"PrDrvName", i), d.m_driver_name);
    p.WriteString(S, Indexed(u"PrPortName", i), d.m_port_name);
    p.WriteInt(S, Indexed(u"PrPaperSize", i), d.m_paper_size);
    p.WriteInt(S, Indexed(u"PrOrient", i), d.m_orientation);
    p.WriteInt(S, Indexed(u"PrDMin", i), d.m_dmin);
    p.WriteInt(S, Indexed(u"PrDLeft", i), d.m_margin_left);
    p.WriteInt(S, Indexed(u"PrDRight", i), d.m_margin_right);
    p.WriteInt(S, Indexed(u"PrDTop", i), d.m_margin_top);
    p.WriteInt(S, Indexed(u"PrDBottom", i), d.m_margin_bottom);
}

void WritePlacement(KCProfile& p, std::u16string_view entry, const KCWindowPlacement& placement, int valid)
{
    if (!valid)
        return;
    // Writes the four ints in the order ReadPlacement reads them back.
    const auto b = IntBytes(placement.m_normal_position);
    p.WriteBinary(S, entry, b.data(), b.size());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Version text

KCVersionSources KCSystemVersionSources()
{
    KCVersionSources s;
    s.m_build_date = [] { return std::string(__DATE__); };
    s.m_build_time = [] { return std::string(__TIME__); };
    // Reads the major and minor numbers from uname's release string. Example: "5.15.0-91" gives 5
    // and 15, while a release without a dot right after the first number fails.
    s.m_system = [](int& major, int& minor, std::u16string& text) {
        struct utsname u {};
        if (::uname(&u) != 0)
            return false;
        const char* r = u.release;
        const char* end = r + std::strlen(r);
        auto a = std::from_chars(r, end, major);
        if (a.ec != std::errc() || a.ptr == end || *a.ptr != '.')
            return false;
        // Only the minor number's leading digits are parsed; whatever follows them is ignored.
        if (std::from_chars(a.ptr + 1, end, minor).ec != std::errc())
            return false;
        // The text is the system name and the full release, for example "Linux 5.15.0-91".
        text = KCFromUtf8(std::string(u.sysname) + " " + u.release);
        return true;
    };
    return s;
}

std::u16string KCFormatVersionText(const KCVersionSources& s)
{
    int major = 0, minor = 0;
    std::u16string system;
    // A missing or failing system source shows as 0.0 with an empty text instead of failing the
    // whole version text.
    if (!s.m_system || !s.m_system(major, minor, system)) {
        major = minor = 0;
        system.clear();
    }
    // A missing date or time source leaves its field empty.
    const std::u16string date = KCFromUtf8(s.m_build_date ? s.m_build_date() : std::string());
    const std::u16string time = KCFromUtf8(s.m_build_time ? s.m_build_time() : std::string());
    char16_t text[kVersionTextCap];
    FormatText(text, kVersionTextCap, u"DATE: %s, TIME: %s, SYSTEM: %d.%d (%s), VERSION: %s", date, time, major,
               minor, system, KC_VERSION_NAME);
    return text;
}

// ---------------------------------------------------------------------------------------------

KCAppState::KCAppState() : m_version_sources(KCSystemVersionSources())
{
    // Defaults for when the profile lacks these entries; ReadSettings reads over them.
    m_pr_view_scale.fill(20);
    m_pr_view_flags.fill(24);
    for (int& m : m_ogl_material)
        m = -1111;
}

KCAppState::~KCAppState() = default;

bool KCAppState::Picture3DCurrent() const
{
    // The cached picture counts only while it exists, belongs to the current stair kind and
    // matches the document's stair revision, so a new revision makes it stale.
    return m_3d_picture.m_bgr && m_document && m_3d_picture_kind == m_app_type &&
           m_3d_picture_revision == m_document->StairRevision();
}

const KCPicture* KCAppState::Picture3D()
{
    // A stale picture is taken at most once per call through the hook; the result is null when the
    // hook is missing or leaves the picture stale.
    if (!Picture3DCurrent() && m_take_3d_picture)
        m_take_3d_picture();
    return Picture3DCurrent() ? &m_3d_picture : nullptr;
}

KCPrintSettings KCAppState::PrintSettings()
{
    // Most fields point into this object's members, so they are valid only while this object lives
    // and they see its later changes.
    KCPrintSettings s;
    s.m_pr_view_scale = m_pr_view_scale.data();
    s.m_pr_view_flags = m_pr_view_flags.data();
    s.m_printer = m_printer;
    s.m_pl_params = &m_pl_params;
    s.m_current_printer = &m_current_printer;
    s.m_owner = m_owner;
    s.m_web_address = &m_web_address;
    return s;
}

void KCAppState::ReadSettings(KCProfile& p, std::u16string_view program_folder)
{
    m_install_dir = p.GetString(S, u"InstallDir", u"");
    // Without a stored install folder the program folder is used and, when it is not empty, stored
    // for the next run.
    if (m_install_dir.empty()) {
        m_install_dir = std::u16string(program_folder);
        if (!m_install_dir.empty())
            p.WriteString(S, u"InstallDir", m_install_dir);
    }
    const std::u16string cwd = p.GetString(S, u"CurrentDirectory", u"");
    std::filesystem::path dir;
    if (!cwd.empty() && KCPathFromUtf16(cwd, dir)) {
        std::error_code ec;
        std::filesystem::current_path(dir, ec);  // a folder that is gone leaves the current one
    }
    KCWindowPlacement slider;
    // The first slider's rectangle is kept as a rectangle, built from the four ints in left, top,
    // right, bottom order; the second slider keeps a placement.
    ReadPlacement(p, u"DlgSlRect", slider, m_dlg_sl_valid);
    if (m_dlg_sl_valid) {
        const std::int32_t* r = slider.m_normal_position;
        m_dlg_sl_placement = KCWindowRect{r[0], r[1], r[2], r[3]};
    }
    ReadPlacement(p, u"DlgSl2Rect", m_dlg_sl2_placement, m_dlg_sl2_valid);

    KCNewStairSettings& n = m_new_stair;
    const int kind = p.GetInt(S, u"AppType", KC_KIND_STAIR);
    // Any stored kind other than the rect or spiral stair falls back to the plain stair.
    m_app_type = kind == KC_KIND_RECT_STAIR || kind == KC_KIND_SPIRAL_STAIR ? kind : KC_KIND_STAIR;
    n.m_nflights1 = Clamp(p.GetInt(S, u"NFlights1", 1), 1, 3);
    n.m_nflights2 = Clamp(p.GetInt(S, u"NFlights2", 1), 1, 3);
    n.m_constr_type1 = Clamp(p.GetInt(S, u"ConstrType1", 0), 0, 3);
    n.m_constr_type2 = Clamp(p.GetInt(S, u"ConstrType2", 0), 0, 3);
    // Only 3 is kept; any other value, a missing entry included, gives 4.
    n.m_constr_type3 = p.GetInt(S, u"ConstrType3", 0) == 3 ? 3 : 4;
    n.m_walls1 = p.GetInt(S, u"Walls1", 0) != 0 ? 1 : 0;
    n.m_walls2 = p.GetInt(S, u"Walls2", 0) != 0 ? 1 : 0;
    n.m_walls3 = p.GetInt(S, u"Walls3", 0) != 0 ? 1 : 0;
    n.m_direction = p.GetInt(S, u"Direction", 1) == -1 ? -1 : 1;
    m_landings1 = p.GetInt(S, u"Landings1", 0) != 0 ? 1 : 0;
    const int nwlines = p.GetInt(S, u"NWLines2", 1);
    // Depends on the clamped flight count read above, so it must come after it. Example: one
    // flight with 3 stored gives 2; two flights always give 2; three flights keep 3 and turn any
    // other value into 2.
    switch (n.m_nflights2) {
    case 1:
        n.m_nwlines2 = nwlines == 1 ? 1 : 2;
        break;
    case 2:
        n.m_nwlines2 = 2;
        break;
    default:
        n.m_nwlines2 = nwlines == 3 ? 3 : 2;
        break;
    }
    for (int i = 0; i < KC_PRINTER_SLOTS; ++i)
        ReadPrinter(p, i, m_printer[i]);
    m_bg_color_3d = p.GetInt(S, u"BgColor3D", 0xFFFFFF);
    m_dlg_txt_mv = DialogFactor(p, u"DlgTxtMv");
    m_dlg_txt_scl = DialogFactor(p, u"DlgTxtScl");
    m_dlg_pbd_mv = DialogFactor(p, u"DlgPbdMv");
    ReadTen(p, u"PrViewScale", m_pr_view_scale);
    ReadTen(p, u"PrViewFlags", m_pr_view_flags);
    m_pl_params = p.GetInt(S, u"PrViewPLParams", 0);
    for (int i = 0; i < KC_OWNER_TEXTS; ++i)
        m_owner[i] = p.GetString(S, Indexed(u"Owner", i + 1), u"");
    m_web_address = p.GetString(S, u"WebAddress", u"");
    m_sw_dbl_buf = p.GetInt(S, u"SWDblBuf", 1);
    m_mpad_supp = p.GetInt(S, u"MPadSupp", 0);
    // m_ogl_view is set only here; WriteSettings stores m_ogl_view_next, which OnHiddenOptions
    // changes, so a new choice is saved without changing m_ogl_view during this run.
    m_ogl_view = m_ogl_view_next = p.GetInt(S, u"OglView", 1);
    m_meas_unit = p.GetInt(S, u"MeasUnit", 0);
    // The unit just read is put in force at once.
    SetMeasuringUnit(m_meas_unit);
    for (int i = 0; i < KC_3D_TABLE_SIZE; ++i) {
        m_ogl_material[i] = p.GetInt(S, Indexed(u"OglMaterial", i), -1111);
        m_ogl_color[i] = p.GetInt(S, Indexed(u"OglColor", i), 0);
    }
    m_3d_win_rect[0] = p.GetInt(S, u"3DWinWinX", 50);
    m_3d_win_rect[1] = p.GetInt(S, u"3DWinWinY", 50);
    m_3d_win_rect[2] = p.GetInt(S, u"3DWinWinW", 800);
    m_3d_win_rect[3] = p.GetInt(S, u"3DWinWinH", 600);
    // The DIN check's last choice; a value the dialog does not offer gives its default.
    const int din_class = p.GetInt(S, u"DinClass", 0);
    m_din_class = din_class >= 0 && din_class <= 3 ? din_class : 0;
    // Only a stored 0 gives 0; anything else gives 1.
    m_din_railing_kind = p.GetInt(S, u"DinRailingKind", 1) == 0 ? 0 : 1;
    // The display flags of the design view: outer dimensions, railing in the plan, test cubes.
    m_plan_flags = p.GetInt(S, u"PlanFlags", 0) & 0x7;

    // The start menu program shows the installed version.
    p.WriteString(u"", u"Version", KC_PROGRAM_VERSION);
    // Flushes so that the install folder and the version written during the read reach the
    // profile.
    p.Flush();
}

int KCAppState::WriteSettings(KCProfile& p) const
{
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    // When the current folder cannot be read, the stored one stays as it was.
    if (!ec)
        p.WriteString(S, u"CurrentDirectory", KCPathToUtf16(cwd));
    const KCNewStairSettings& n = m_new_stair;
    p.WriteInt(S, u"AppType", m_app_type);
    p.WriteInt(S, u"NFlights1", n.m_nflights1);
    p.WriteInt(S, u"NFlights2", n.m_nflights2);
    p.WriteInt(S, u"ConstrType1", n.m_constr_type1);
    p.WriteInt(S, u"ConstrType2", n.m_constr_type2);
    p.WriteInt(S, u"ConstrType3", n.m_constr_type3);
    p.WriteInt(S, u"Walls1", n.m_walls1);
    p.WriteInt(S, u"Walls2", n.m_walls2);
    p.WriteInt(S, u"Walls3", n.m_walls3);
    p.WriteInt(S, u"Direction", n.m_direction);
    p.WriteInt(S, u"Landings1", m_landings1);
    p.WriteInt(S, u"NWLines2", n.m_nwlines2);
    p.WriteInt(S, u"Landings3", n.m_landings3);
    p.WriteInt(S, u"BgColor3D", m_bg_color_3d);
    for (int i = 0; i < KC_PRINTER_SLOTS; ++i)
        WritePrinter(p, i, m_printer[i]);
    WriteTen(p, u"PrViewScale", m_pr_view_scale);
    WriteTen(p, u"PrViewFlags", m_pr_view_flags);
    p.WriteInt(S, u"PrViewPLParams", m_pl_params);
    p.WriteInt(S, u"SWDblBuf", m_sw_dbl_buf);
    p.WriteInt(S, u"MPadSupp", m_mpad_supp);
    p.WriteInt(S, u"OglView", m_ogl_view_next);
    p.WriteInt(S, u"MeasUnit", m_meas_unit);
    {
        // The rectangle goes back into a placement in the same left, top, right, bottom order that
        // ReadSettings unpacks; nothing is written while m_dlg_sl_valid is 0.
        const KCWindowRect& r = m_dlg_sl_placement;
        KCWindowPlacement slider;
        slider.m_normal_position[0] = r.m_left;
        slider.m_normal_position[1] = r.m_top;
        slider.m_normal_position[2] = r.m_right;
        slider.m_normal_position[3] = r.m_bottom;
        WritePlacement(p, u"DlgSlRect", slider, m_dlg_sl_valid);
    }
    WritePlacement(p, u"DlgSl2Rect", m_dlg_sl2_placement, m_dlg_sl2_valid);
    p.WriteInt(S, u"DlgTxtMv", m_dlg_txt_mv);
    p.WriteInt(S, u"DlgTxtScl", m_dlg_txt_scl);
    p.WriteInt(S, u"DlgPbdMv", m_dlg_pbd_mv);
    p.WriteInt(S, u"3DWinWinX", m_3d_win_rect[0]);
    p.WriteInt(S, u"3DWinWinY", m_3d_win_rect[1]);
    p.WriteInt(S, u"3DWinWinW", m_3d_win_rect[2]);
    p.WriteInt(S, u"3DWinWinH", m_3d_win_rect[3]);
    for (int i = 0; i < KC_3D_TABLE_SIZE; ++i) {
        p.WriteInt(S, Indexed(u"OglMaterial", i), m_ogl_material[i]);
        p.WriteInt(S, Indexed(u"OglColor", i), m_ogl_color[i]);
    }
    p.WriteInt(S, u"DinClass", m_din_class);
    p.WriteInt(S, u"DinRailingKind", m_din_railing_kind);
    // Only the three low flags are stored, as in ReadSettings.
    p.WriteInt(S, u"PlanFlags", m_plan_flags & 0x7);
    // The flush's result is the method's result.
    return p.Flush();
}

// ---------------------------------------------------------------------------------------------
// Stair kind and view modes

void KCAppState::SetAppType(int kind)
{
    if (m_document)
        m_document->SetAppType(kind);
}

int KCAppState::RecalcPrintData()
{
    // Without print views there is no print data to bind: nothing to compute and nothing to
    // report on the output pane.
    if (!m_document || !m_document->Services().m_print_contexts)
        return 0;
    // Otherwise the document's own result is returned; OnActivateView skips its view refresh when
    // it is 0.
    return m_document->RecalcPrintData();
}

void KCAppState::RefreshViews(int hint)
{
    // Nothing redraws before the main window exists or without a stair model.
    if (!HasMainWindow() || !m_document || !m_document->HasModel())
        return;
    // In the print mode every refresh also marks the document modified.
    if (m_view_mode == KC_VIEW_MODE_PRINT)
        m_document->SetModifiedFlag();
    UpdateAllViews(hint);
}

void KCAppState::SetViewMode(int mode)
{
    // Runs while m_view_mode still says 3D, so the views leaving the 3D mode get the picture hint.
    if (m_view_mode == KC_VIEW_MODE_3D)
        RefreshViews(KC_HINT_3D_PICTURE);
    // The status text belongs to the view left; the view shown writes its own.
    if (mode != m_view_mode)
        m_status_text1.clear();
    m_view_mode = mode;
    if (mode == KC_VIEW_MODE_PRINT && m_document) {
        // Entering the print mode recomputes the print data first, so the properties pane and the
        // page redraw below see it.
        RecalcPrintData();
        m_document->m_view_request = 1;
        if (HasMainWindow() && m_document->HasModel()) {
            RefreshPropertiesPane();
            m_document->SetModifiedFlag();
            UpdateAllViews(KC_HINT_PRINT_PAGE);
        }
    }
    // Both panes are rebuilt on every call, also when the mode stays the same.
    RefreshTreePane();
    RefreshPropertiesPane();
}

void KCAppState::OnActivateView(int index)
{
    // An index outside the four modes changes no mode but still refreshes the views.
    switch (index) {
    case KC_VIEW_MODE_DESIGN:
    case KC_VIEW_MODE_3D:
        SetViewMode(index);
        break;
    case KC_VIEW_MODE_PRINT:
    case KC_VIEW_MODE_EXPORT:
        SetViewMode(index);
        // The print and export modes skip the final refresh when there is no print data to bind.
        if (!RecalcPrintData())
            return;
        break;
    default:
        break;
    }
    RefreshViews(0);
}

// ---------------------------------------------------------------------------------------------

std::u16string KCAppState::GetVersionText() const
{
    // Formatted anew on every call from the current sources, and kept in m_version_text as well.
    m_version_text = KCFormatVersionText(m_version_sources);
    return m_version_text;
}

int KCAppState::ShowHelpTopic(int context_id)
{
    std::filesystem::path dir;
    // Gives 0 without a help opener or when the install folder does not convert to a path;
    // otherwise KCShowHelpPage's result.
    if (!m_help_opener || !KCPathFromUtf16(m_install_dir, dir))
        return 0;
    return KCShowHelpPage(*m_help_opener, dir, context_id);
}

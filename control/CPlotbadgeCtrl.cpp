/*
 * Implements the windowless graphic info control. Dispatch calls fill the colour, pen, brush, text
 * and object tables and append drawing commands to the display list. Each paint hands the tables,
 * display list, drawing state and regions to a PBDInterpreter over a device. Hot regions defined
 * through PBDMRegion are hit-tested on every mouse move: the region under the pointer gets an
 * outline drawn in the overlay and the control takes the mouse capture, and a matching left-button
 * release reports the region's id in the MouseUp event. Save and Load exchange only a version word
 * and the stock Font, and SetFont keeps font table entry 0 in step with that font.
 */
#include "control/CPlotbadgeCtrl.h"

#include "control/PBDCairoDevice.h"
#include "control/PlotbadgeTypeLib.h"
#include "foundation/core/KCText.h"

#include <algorithm>
#include <cstring>

namespace {

// Load accepts any stream whose upper 16 bits match, so only a change of the major half makes
// older streams unreadable.
constexpr std::uint32_t kPersistVersion = 0x00010000;  // major 1, minor 0
// DoInvoke answers this for ReadyState at all times, so the control never reports a loading state.
constexpr int kReadyStateComplete = 4;

// Bounds are inclusive: Clamp(12, 0, 10) gives 10.
int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

// Index in 0..size-1, anything else 0.
int Entry(int index, int size)
{
    // Entry(7, 4) and Entry(-1, 4) both give 0, so a bad index writes table entry 0 rather than
    // failing.
    return index < 0 || index >= size ? 0 : index;
}

// Packs the modifier keys as bit 0 for Shift and bit 1 for Control, so both held gives 3.
short ShiftState(unsigned keys)
{
    return static_cast<short>(((keys & KC_KEY_SHIFT) ? 1 : 0) | ((keys & KC_KEY_CONTROL) ? 2 : 0));
}

// Little-endian: Put16(0x1234) appends 0x34 then 0x12, and bits above 16 are dropped.
void Put16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Low half first, so kPersistVersion 0x00010000 is written as the bytes 00 00 01 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

// The font the control starts with before any SetFont or Load.
KCFontDesc PlotbadgeDefaultFont()
{
    KCFontDesc f;
    f.name = u"MS Sans Serif";
    f.size = 8.0;
    f.weight = 400;
    return f;
}

// Converts the UTF-16 face name to UTF-8 and copies the size in points, the weight and the three
// style flags unchanged.
PBDFontSpec PlotbadgeFontSpec(const KCFontDesc& font)
{
    PBDFontSpec s;
    s.face = KCToUtf8(font.name);
    s.points = font.size;
    s.weight = font.weight;
    s.italic = font.italic;
    s.underline = font.underline;
    s.strike = font.strike;
    return s;
}

CPlotbadgeCtrl::CPlotbadgeCtrl(KCModuleCount* module)
    : KCDispatchObject(module), m_font(PlotbadgeDefaultFont()), m_tables(std::make_unique<PBDTables>())
{
    // Table entry 0 is filled from the default font at once, so a paint before any SetFont still
    // has a font to select.
    m_tables->fonts[0] = PlotbadgeFontSpec(m_font);
}

CPlotbadgeCtrl::~CPlotbadgeCtrl()
{
    // Gives back the site's capture if the control still holds it.
    ReleaseCapture();
}

const KCInterfaceInfo& CPlotbadgeCtrl::DispatchInfo() const
{
    return PlotbadgeDispatchInfo();
}

const KCInterfaceInfo* CPlotbadgeCtrl::EventInfo() const
{
    return &PlotbadgeEventInfo();
}

void* CPlotbadgeCtrl::Query(const KCClassId& iid)
{
    // Answers the three interfaces the control adds, each cast so the pointer addresses the right
    // base; every other id goes to KCDispatchObject.
    if (iid == KC_IID_WINDOWLESS_CONTROL)
        return static_cast<KCWindowlessControl*>(this);
    if (iid == KC_IID_PERSIST_STREAM)
        return static_cast<KCPersistStream*>(this);
    if (iid == PLOTBADGE_IID_DISPATCH)
        return static_cast<KCDispatch*>(this);
    return KCDispatchObject::Query(iid);
}

// ---------------------------------------------------------------------------------------------
// Dispatch methods

void CPlotbadgeCtrl::PBDReset()
{
    // Clears the whole buffer, not just the used words, so every word past the list stays zero for
    // the interpreter. Tables, background and font survive a reset; only the list, drawing state,
    // regions, highlight and capture are dropped.
    std::fill(std::begin(m_display), std::end(m_display), PbdWord{0});
    m_display_length = 0;
    m_state.Reset();
    m_regions.Clear();
    RemoveHighlight();
    ReleaseCapture();
}

bool CPlotbadgeCtrl::PBDPen(short index, short linewidth, short style, short color)
{
    PBDPenEntry& e = m_tables->pens[Entry(index, PBD_PENS)];
    // Width is limited to 0..10, and ApplyPen later draws width 0 as 1.
    e.width = Clamp(linewidth, 0, 10);
    // Codes 1 to 6 pick a style; 0, negatives and anything above 6 give the null pen, which
    // strokes nothing.
    switch (style) {
    case 1: e.style = PBD_PS_SOLID; break;
    case 2: e.style = PBD_PS_DASH; break;
    case 3: e.style = PBD_PS_DOT; break;
    case 4: e.style = PBD_PS_DASHDOT; break;
    case 5: e.style = PBD_PS_GEOMETRIC_MITER; break;
    case 6: e.style = PBD_PS_GEOMETRIC; break;
    default: e.style = PBD_PS_NULL; break;
    }
    // A colour index outside the table gives colour 0.
    e.color = Entry(color, PBD_COLORS);
    return true;
}

bool CPlotbadgeCtrl::PBDBrush(short index, short style, short color)
{
    PBDBrushEntry& e = m_tables->brushes[Entry(index, PBD_BRUSHES)];
    // Hatched is set first, so every code from 2 up, and any negative code, makes a hatched brush;
    // codes 0 and 1 leave the previous hatch field untouched.
    e.kind = PBD_BRUSH_HATCHED;
    switch (style) {
    case 0: e.kind = PBD_BRUSH_HOLLOW; break;
    case 1: e.kind = PBD_BRUSH_SOLID; break;
    case 2: e.hatch = PBD_HS_BDIAGONAL; break;
    case 3: e.hatch = PBD_HS_CROSS; break;
    case 4: e.hatch = PBD_HS_DIAGCROSS; break;
    case 5: e.hatch = PBD_HS_FDIAGONAL; break;
    case 6: e.hatch = PBD_HS_HORIZONTAL; break;
    // Every code not listed, negatives included, gives vertical hatching.
    default: e.hatch = PBD_HS_VERTICAL; break;
    }
    e.color = Entry(color, PBD_COLORS);
    return true;
}

bool CPlotbadgeCtrl::PBDColor(short index, std::int32_t rgb)
{
    // Three cases by index: inside the table sets that colour; exactly PBD_COLORS sets the
    // background colour and turns the background fill on; any other index, negative included,
    // turns the fill off and keeps the colour. The fill starts off, so OnDraw fills nothing until
    // a PBDColor(PBD_COLORS, ...).
    if (index >= 0 && index < PBD_COLORS) {
        m_tables->colors[index] = static_cast<std::uint32_t>(rgb);
    } else if (index == PBD_COLORS) {
        m_background = static_cast<std::uint32_t>(rgb);
        m_background_off = 0;
    } else {
        m_background_off = 1;
    }
    return true;
}

bool CPlotbadgeCtrl::PBDText(short index, std::u16string_view text, short size, short color)
{
    PBDTextEntry& e = m_tables->texts[Entry(index, PBD_TEXTS)];
    // The text is stored as UTF-8 for the device; the size is kept as given, without a range
    // check.
    e.text = KCToUtf8(text);
    e.size = size;
    e.color = static_cast<std::int16_t>(Entry(color, PBD_COLORS));
    return true;
}

bool CPlotbadgeCtrl::PBDObject(short index, const std::int16_t* data1, std::size_t available1, short count1,
                               const std::int32_t*, short)
{
    // Reinterpreted as unsigned 16 bits, so a negative count such as -1 becomes 65535 and meets
    // the same limits as a large one.
    const unsigned count = static_cast<std::uint16_t>(count1);
    // A count beyond what the array holds (a missing array holds nothing) is refused like an
    // over-long one: reading on would run past the caller's array.
    if (count > PBD_OBJECT_MAX || count > available1 || (count > 0 && !data1))
        return false;
    PbdWord* obj = m_tables->objects[Entry(index, PBD_OBJECTS)];
    // The whole slot is zeroed first, so a shorter object leaves zeros after its data rather than
    // words of the previous object.
    std::fill(obj, obj + PBD_OBJECT_WORDS, PbdWord{0});
    if (count > 0)
        std::memcpy(obj, data1, count * sizeof(PbdWord));
    return true;
}

// Without a site nothing is invalidated; the next paint still shows the current tables and list.
void CPlotbadgeCtrl::PBDRefresh()
{
    if (m_site)
        m_site->InvalidateControl(true);
}

bool CPlotbadgeCtrl::PBDAdd(const std::int16_t* cmd_array, std::size_t available, short count)
{
    // Appends rather than replaces: a count under 1, or one that would take the list past
    // PBD_DISPLAY_MAX words, is refused and the list is left as it was.
    if (count < 1 || m_display_length + count > PBD_DISPLAY_MAX)
        return false;
    if (!cmd_array || static_cast<std::size_t>(count) > available)
        return false;
    std::memcpy(m_display + m_display_length, cmd_array, static_cast<std::size_t>(count) * sizeof(PbdWord));
    m_display_length += count;
    // Writes a zero word after the new end, keeping every word past the list zero for OnDraw's
    // interpreter run.
    m_display[m_display_length] = 0;
    return true;
}

bool CPlotbadgeCtrl::PBDRemove(short, short)
{
    return true;
}

std::int32_t CPlotbadgeCtrl::PBDMRegion(short reg_id, const std::int16_t* reg, std::size_t available, short count,
                                        std::int32_t opt)
{
    // Answers whatever the region table returns for the definition.
    return m_regions.Define(reg_id, reg, available, count, opt);
}

double CPlotbadgeCtrl::PBDGetVersion(std::u16string_view vstr, short len)
{
    // A length under 16 answers 0 whatever the text says.
    if (len < 16)
        return 0.0;
    // Compared as a terminated string over at most 15 characters: only "PBD 5.4" itself matches.
    std::u16string_view s = vstr.substr(0, 15);
    if (const auto nul = s.find(u'\0'); nul != std::u16string_view::npos)
        s = s.substr(0, nul);
    return s == u"PBD 5.4" ? 5.4 : 0.0;
}

void CPlotbadgeCtrl::Refresh()
{
    // Same effect as PBDRefresh, reached through the stock Refresh id.
    if (m_site)
        m_site->InvalidateControl(true);
}

void CPlotbadgeCtrl::SetFont(const KCFontDesc& font)
{
    m_font = font;
    // Keeps font table entry 0 in step with the stock Font, which OnDraw selects at the start of
    // every paint.
    m_tables->fonts[0] = PlotbadgeFontSpec(m_font);
}

KCResult CPlotbadgeCtrl::DoInvoke(int id, KCInvokeKind kind, std::span<const KCVariant> a, KCVariant& result)
{
    // Reads argument i's integer and truncates it to short, the width the PBD methods take.
    auto s = [&](int i) { return static_cast<short>(a[i].integer); };
    // Ids that carry no result leave `result` untouched; any id not listed answers member not
    // found.
    switch (id) {
    case PBD_ID_RESET:
        PBDReset();
        break;
    case PBD_ID_PEN:
        result = KCVariant::Bool(PBDPen(s(0), s(1), s(2), s(3)));
        break;
    case PBD_ID_BRUSH:
        result = KCVariant::Bool(PBDBrush(s(0), s(1), s(2)));
        break;
    case PBD_ID_COLOR:
        result = KCVariant::Bool(PBDColor(s(0), a[1].integer));
        break;
    case PBD_ID_TEXT:
        result = KCVariant::Bool(PBDText(s(0), a[1].text, s(2), s(3)));
        break;
    case PBD_ID_OBJECT:
        result = KCVariant::Bool(PBDObject(s(0), a[1].shorts, a[1].length, s(2), a[3].longs, s(4)));
        break;
    case PBD_ID_REFRESH:
        PBDRefresh();
        break;
    case PBD_ID_ADD:
        result = KCVariant::Bool(PBDAdd(a[0].shorts, a[0].length, s(1)));
        break;
    case PBD_ID_REMOVE:
        result = KCVariant::Bool(PBDRemove(s(0), s(1)));
        break;
    case PBD_ID_MREGION:
        result = KCVariant::Long(PBDMRegion(s(0), a[1].shorts, a[1].length, s(2), a[3].integer));
        break;
    case PBD_ID_GETVERSION:
        result = KCVariant::Double(PBDGetVersion(a[0].text, s(1)));
        break;
    case PBD_ID_STOCK_REFRESH:
        Refresh();
        break;
    case PBD_ID_DOCLICK:
        break;  // the event interface has no Click event
    case PBD_ID_FONT:
        // Any kind other than a property get is taken as a put of the font in the first argument.
        if (kind == KCInvokeKind::PropertyGet)
            result = KCVariant::Font(m_font);
        else
            SetFont(a[0].font);
        break;
    case PBD_ID_READYSTATE:
        result = KCVariant::Long(kReadyStateComplete);
        break;
    case PBD_ID_HWND:
        result = KCVariant::Long(0);  // windowless
        break;
    default:
        return KC_E_MEMBER_NOT_FOUND;
    }
    return KC_S_OK;
}

// ---------------------------------------------------------------------------------------------
// Paint

void CPlotbadgeCtrl::OnDraw(PBDDevice& device, const KCRect& bounds)
{
    // The highlight outline lies over the picture (the site composes it); a paint gives up the
    // mouse capture but keeps the highlight.
    ReleaseCapture();
    // Fills the whole bounds only while the background is on (see PBDColor).
    if (!m_background_off)
        device.FillSolidRect(bounds.left, bounds.top, bounds.right, bounds.bottom, m_background);
    // Each paint starts from the same device state, whatever the previous paint's commands left:
    // font entry 0, a one-pixel solid pen and a solid brush.
    device.SetFont(m_tables->fonts[0]);
    device.SetPen(PBDPenSpec{PBD_PS_SOLID, 1, 0x000000});
    device.SetBrush(PBDBrushSpec{PBD_BRUSH_SOLID, 0, 0xFFFFFF});
    // Runs over the full buffer rather than m_display_length words; the words past the list are
    // zero because PBDReset and PBDAdd keep them so.
    PBDInterpreter interpreter(*m_tables, m_state, m_regions, device);
    interpreter.Run(bounds.left, bounds.top, m_display, PBD_DISPLAY_WORDS);
    // Drops any clip the display list set, so later drawing on the same context is not clipped by
    // it.
    device.RemoveClip();
}

void CPlotbadgeCtrl::Draw(cairo_t* cr, const KCRect& bounds)
{
    // The device saves the context's state on construction and restores it when it goes out of
    // scope at the end of Draw.
    PBDCairoDevice device(cr);
    OnDraw(device, bounds);
}

void CPlotbadgeCtrl::DrawOverlay(cairo_t* cr, const KCRect&)
{
    // Nothing is drawn without a highlight or with an outline of fewer than two points.
    if (!m_highlight || m_highlight_count < 2)
        return;
    PBDPoint points[PBD_REGION_POINTS];
    for (int i = 0; i < m_highlight_count; ++i)
        points[i] = {m_highlight_x[i], m_highlight_y[i]};
    PBDCairoDevice device(cr);
    // A dotted one-pixel pen with a hollow brush draws only the outline, leaving the picture under
    // it visible.
    device.SetPen(PBDPenSpec{PBD_PS_DOT, 1, 0x0000FF});
    device.SetBrush(PBDBrushSpec{PBD_BRUSH_HOLLOW, 0, 0});
    device.Polygon(points, m_highlight_count);
}

int CPlotbadgeCtrl::HighlightOutline(const int*& xs, const int*& ys) const
{
    // The pointers are set even without a highlight, but the count is then 0, so callers read no
    // points.
    xs = m_highlight_x;
    ys = m_highlight_y;
    return m_highlight ? m_highlight_count : 0;
}

// ---------------------------------------------------------------------------------------------
// Mouse, keys and focus

void CPlotbadgeCtrl::SetSite(KCControlSite* site)
{
    // The capture is released before the site is dropped, because ReleaseCapture needs the old
    // site to give it back.
    if (!site)
        ReleaseCapture();
    m_site = site;
}

void CPlotbadgeCtrl::SetSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void CPlotbadgeCtrl::RemoveHighlight()
{
    const bool had = m_highlight != 0;
    m_highlight = 0;
    m_highlight_id = -1;
    m_highlight_count = 0;
    if (had && m_site)
        m_site->InvalidateControl(false);
}

void CPlotbadgeCtrl::ReleaseCapture()
{
    if (!m_capture)
        return;
    m_capture = 0;
    if (m_site && m_site->HasCapture())
        m_site->SetCapture(false);
}

void CPlotbadgeCtrl::FireMouse(int event, int button, unsigned keys, int x, int y)
{
    const KCVariant args[] = {KCVariant::Short(static_cast<std::int16_t>(button)), KCVariant::Short(ShiftState(keys)),
                              KCVariant::Long(x), KCVariant::Long(y)};
    Fire(event, args);
}

void CPlotbadgeCtrl::MouseMove(int x, int y, unsigned keys)
{
    // The modifier keys are passed on, so which region counts as hit can depend on Control and
    // Shift; a negative answer means no region.
    const int hit = m_regions.HitTest(x, y, (keys & KC_KEY_CONTROL) != 0, (keys & KC_KEY_SHIFT) != 0);
    // Leaving the highlighted region, for another one or for none, drops both the highlight and
    // the capture.
    if (m_highlight && hit != m_highlight_id) {
        RemoveHighlight();
        ReleaseCapture();
    }
    // A region not already highlighted gets its outline copied, the capture and an overlay redraw.
    // Example: moving from region 2 to region 5 first removes 2 above, then outlines 5 here;
    // staying inside region 5 does neither.
    if (hit >= 0 && hit != m_highlight_id) {
        m_highlight_count = m_regions.Outline(hit, m_highlight_x, m_highlight_y);
        m_highlight_id = hit;
        m_highlight = 1;
        if (m_site) {
            m_site->SetCapture(true);
            m_capture = 1;
            m_site->InvalidateControl(false);
        }
    }
    // Leaving the control's area gives up the capture; the highlight stays.
    if (x < 0 || x >= m_width || y < 0 || y > m_height)
        ReleaseCapture();
    // Every move is reported, with the buttons held down on the control as the button argument.
    FireMouse(PBD_EV_MOUSEMOVE, m_button_state, keys, x, y);
}

void CPlotbadgeCtrl::ButtonDown(int button, int x, int y, unsigned keys)
{
    // Only the first button down asks for the capture, and only when the site does not hold it
    // already; m_button_state collects the buttons as bits.
    if (m_button_state == 0 && m_site && !m_site->HasCapture())
        m_site->SetCapture(true);
    m_button_state |= button;
    FireMouse(PBD_EV_MOUSEDOWN, button, keys, x, y);
}

void CPlotbadgeCtrl::StockButtonUp(int button, unsigned keys, int x, int y)
{
    if (!(m_button_state & button))
        return;  // the button did not go down on the control
    // The capture is given back only when the last button that went down on the control comes up.
    m_button_state &= ~button;
    if (m_button_state == 0) {
        m_capture = 0;
        if (m_site && m_site->HasCapture())
            m_site->SetCapture(false);
    }
    FireMouse(PBD_EV_MOUSEUP, button, keys, x, y);
}

void CPlotbadgeCtrl::ButtonUp(int button, int x, int y, unsigned keys)
{
    // A left release over a highlighted region is a region click: the keys held must match the
    // region's option, or nothing is reported.
    if (button == KC_BUTTON_LEFT && m_highlight) {
        const bool ctrl = (keys & KC_KEY_CONTROL) != 0;
        const bool shift = (keys & KC_KEY_SHIFT) != 0;
        if (!PBDRegionTable::KeysMatch(m_regions[m_highlight_id].option, ctrl, shift))
            return;  // no event, and the highlight stays
        const int id = m_highlight_id;
        RemoveHighlight();
        // Reports the region id in place of x and -1 as y, so a click on region 7 fires
        // MouseUp(left, shift state, 7, -1). The event still needs the left button to have gone
        // down on the control.
        StockButtonUp(button, keys, id, -1);
        return;
    }
    StockButtonUp(button, keys, x, y);
}

void CPlotbadgeCtrl::KeyDown(int key, unsigned keys)
{
    const std::int16_t code = static_cast<std::int16_t>(key);
    // The key code goes out as a one-element short array, followed by the shift state.
    const KCVariant args[] = {KCVariant::ShortArray(&code, 1), KCVariant::Short(ShiftState(keys))};
    Fire(PBD_EV_KEYDOWN, args);
}

void CPlotbadgeCtrl::KeyUp(int key, unsigned keys)
{
    const std::int16_t code = static_cast<std::int16_t>(key);
    const KCVariant args[] = {KCVariant::ShortArray(&code, 1), KCVariant::Short(ShiftState(keys))};
    Fire(PBD_EV_KEYUP, args);
}

void CPlotbadgeCtrl::KeyChar(int ascii)
{
    const std::int16_t code = static_cast<std::int16_t>(ascii);
    // Key presses carry only the character code, without the shift state.
    const KCVariant args[] = {KCVariant::ShortArray(&code, 1)};
    Fire(PBD_EV_KEYPRESS, args);
}

void CPlotbadgeCtrl::FocusLost()
{
    // Losing the focus drops the highlight, with its overlay redraw, and the capture.
    RemoveHighlight();
    ReleaseCapture();
}

void CPlotbadgeCtrl::CaptureLost()
{
    // The site has already taken the capture away, so only the flags are cleared and SetCapture is
    // not called. Pressed buttons are forgotten, so their later releases fire no MouseUp.
    m_capture = 0;
    m_button_state = 0;
}

// ---------------------------------------------------------------------------------------------
// Persistence

KCResult CPlotbadgeCtrl::Save(std::vector<std::uint8_t>& out)
{
    // The stream holds only the version and the stock Font; tables, display list and regions are
    // not saved.
    out.clear();
    Put32(out, kPersistVersion);
    // The stock Font: block version, character set, style flags, weight, size in
    // 1/10000 point, face name (UTF-8, at most 255 bytes, not cut inside a character).
    out.push_back(1);
    Put16(out, static_cast<unsigned>(m_font.charset) & 0xFFFF);
    out.push_back(static_cast<std::uint8_t>((m_font.italic ? 2 : 0) | (m_font.underline ? 4 : 0) |
                                            (m_font.strike ? 8 : 0)));
    Put16(out, static_cast<unsigned>(Clamp(m_font.weight, 0, 1000)));
    // Size is kept in units of 1/10000 point, limited to 0..100000 points and rounded: 8 pt is
    // stored as 80000.
    Put32(out, static_cast<std::uint32_t>(std::clamp(m_font.size, 0.0, 100000.0) * 10000.0 + 0.5));
    std::string name = KCToUtf8(m_font.name);
    if (name.size() > 255) {
        std::size_t cut = 255;
        // Backs off past UTF-8 continuation bytes so the cut falls before a character's first
        // byte: a three-byte character in bytes 254..256 moves the cut to 254.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    out.push_back(static_cast<std::uint8_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    return KC_S_OK;
}

KCResult CPlotbadgeCtrl::Load(std::span<const std::uint8_t> d)
{
    std::size_t pos = 0;
    // True when n more bytes lie ahead; each read below comes after a need that covers it.
    auto need = [&](std::size_t n) { return pos + n <= d.size(); };
    auto get16 = [&] {
        const unsigned v = d[pos] | (d[pos + 1] << 8);
        pos += 2;
        return v;
    };
    auto get32 = [&] {
        const std::uint32_t lo = get16();
        return lo | (static_cast<std::uint32_t>(get16()) << 16);
    };
    if (!need(4))
        return KC_E_READ_FAULT;
    const std::uint32_t version = get32();
    // Only the major half must match; any minor is accepted. need(11) covers the rest of the fixed
    // block: block version 1, charset 2, flags 1, weight 2, size 4 and name length 1 byte.
    if ((version >> 16) != (kPersistVersion >> 16) || !need(11) || d[pos] != 1)
        return KC_E_READ_FAULT;
    ++pos;
    KCFontDesc f;
    f.charset = static_cast<int>(get16());
    const unsigned flags = d[pos++];
    f.italic = (flags & 2) != 0;
    f.underline = (flags & 4) != 0;
    f.strike = (flags & 8) != 0;
    f.weight = static_cast<int>(get16());
    // Undoes the 1/10000 point scaling: 80000 reads back as 8.0.
    f.size = get32() / 10000.0;
    const std::size_t len = d[pos++];
    // A name longer than what remains fails the whole load and leaves the current font unchanged,
    // since SetFont is reached only at the end.
    if (!need(len))
        return KC_E_READ_FAULT;
    f.name = KCFromUtf8(std::string_view(reinterpret_cast<const char*>(d.data() + pos), len));
    SetFont(f);
    return KC_S_OK;
}

/*
 * Builds the rows of the design mode's properties pane from the current stair model and hands them
 * to a grid sink. FillPropertyGrid picks the model by the application's kind and calls one of
 * three fill functions. The fills for kinds 1000 and 2000 choose their groups, rows and editable
 * states from the view item code: 257, the bits 0x400 and 0x200, and 260 and 261. Each editable
 * row carries the item id that the apply side reads back, so an id must keep meaning the same
 * value. Lengths are shown through the display factor with the unit format, and angles in degrees.
 */
#include "app/panes/KCDesignProperties.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/panes/KCPaneSinks.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"

namespace {

// Multiplies radians into degrees (about 57.2958 degrees per radian).
constexpr double kDeg = 180.0 / std::numbers::pi;
// Shown in place of a value that cannot be computed from the model.
constexpr const char16_t* kUnknown = u"???";
// Option n of the distribution strategy uses entry n-1. With six names, the pane offers at most
// six strategies.
constexpr const char16_t* kStrategyNames[6] = {u"Typ A", u"Typ B", u"Typ C", u"Typ D", u"Typ E", u"Typ F"};

std::u16string Count(int n)
{
    return KCFormatString(u"%d", n);
}

std::u16string Degrees(double degrees)
{
    return KCFormatString(u"%.2f°", degrees);
}

std::u16string Described(const char16_t* format, int line)
{
    return KCFormatString(format, line);
}

// Rows default to Editable. Rows built with id 0 are display-only, and applying them does nothing.
KCGridRow Row(std::u16string label, std::u16string value, std::u16string description, int id,
              KCRowState state = KCRowState::Editable)
{
    KCGridRow r;
    r.label = std::move(label);
    r.value = std::move(value);
    r.description = std::move(description);
    r.item_id = id;
    r.state = state;
    return r;
}

KCGridRow YesNo(std::u16string label, int value, int id, std::u16string description)
{
    // Any nonzero value reads "Ja", so callers can pass a masked flag such as word & 0x4 without
    // shifting it to 1.
    KCGridRow r = Row(std::move(label), value != 0 ? u"Ja" : u"Nein", std::move(description), id, KCRowState::YesNo);
    r.options = {u"Ja", u"Nein"};
    return r;
}

KCGridRow Direction(int direction)
{
    // A positive direction reads "1: rechts"; zero or a negative value reads "2: links".
    KCGridRow r = Row(u"Laufrichtung", direction > 0 ? u"1: rechts" : u"2: links",
                      u"Wählen Sie hier die Laufrichtung der Treppe.", 1);
    r.options = {u"1: rechts", u"2: links"};
    return r;
}

KCGridRow StartDirection(double radians, KCRowState state = KCRowState::Editable)
{
    return Row(u"Startrichtung", KCStartDirectionText(radians), u"Wählen Sie hier die Startrichtung der Treppe.", 2,
               state);
}

KCGridRow Walls(int walls)
{
    return YesNo(u"Bemaßung über Wände", walls, 3, u"Schaltet die Bemaßung über Wände im Grundriss ein oder aus.");
}

KCGridRow DimensionedBy(int mode)
{
    // Mode 0 reads "Aussenmaßen"; any other mode reads "Stufen".
    return Row(u"Bemaßung nach", mode == 0 ? u"Aussenmaßen" : u"Stufen",
               u"Zeigt an ob die Konstruktion nach Aussenmaßen oder Stufen gesetzt ist.", 0, KCRowState::Display);
}

// "Steigungen" with the options from the smallest to the largest allowed number.
KCGridRow Rises(int n, int lo, int hi, bool editable, int id)
{
    // The description asks for a choice when the row is editable or carries an id. A display row
    // with id 9 therefore keeps the asking text. The options run from lo to hi inclusive: lo 3 and
    // hi 5 give "3", "4", "5", and lo above hi gives no options.
    KCGridRow r = Row(u"Steigungen", Count(n),
                      editable || id != 0 ? u"Wählen Sie hier die Anzahl der Steigungen."
                                          : u"Zeigt die Anzahl der Steigungen an.",
                      id, editable ? KCRowState::Editable : KCRowState::Display);
    for (int k = lo; k <= hi; ++k)
        r.options.push_back(Count(k));
    return r;
}

KCGridRow ShowRailing(int flags)
{
    return YesNo(u"Geländer anzeigen", flags & KC_DISPLAY_RAILING, 20,
                 u"Schaltet die Anzeige des Geländers im Grundriss ein oder aus.");
}

KCGridRow ShowCubes(int flags)
{
    return YesNo(u"Würfel anzeigen", flags & KC_DISPLAY_CUBES, 21,
                 u"Schaltet die Anzeige der Geländerwürfel in den Seitenansichten ein oder aus.");
}

KCGridRow ShowOuterDims(int flags)
{
    return YesNo(u"Aussenmaße anzeigen", flags & KC_DISPLAY_OUTER_DIMS, 22,
                 u"Schaltet die Anzeige der Aussenmaße im Grundriss ein oder aus.");
}

// The values of the group "Maße".
struct Measures {
    // All lengths are in millimetres; KCLengthText converts them for display.
    double storey_h = 0.0;
    double ceiling = 0.0;
    double step_d = 0.0;
    double undercut = 0.0;
    // Only when this is set does the group get a fifth row, "Innenradius".
    bool inner_radius_row = false;
    double inner_r = 0.0;
};

// "Deckenstärke" stays editable even when `editable` is false. The other rows follow the flag in
// both their state and their description.
void AddMeasures(KCGridSink& g, const Measures& m, bool editable)
{
    const int group = g.AddGroup(u"Maße");
    const KCRowState state = editable ? KCRowState::Editable : KCRowState::Display;
    g.AddRow(group, Row(u"Geschosshöhe", KCLengthText(m.storey_h),
                        editable ? u"Ändern Sie hier die Geschosshöhe." : u"Zeigt die Geschosshöhe an.", 4, state));
    g.AddRow(group, Row(u"Deckenstärke", KCLengthText(m.ceiling), u"Ändern Sie hier die Deckenstärke.", 5));
    g.AddRow(group, Row(u"Stufenstärke", KCLengthText(m.step_d),
                        editable ? u"Ändern Sie hier die Stufenstärke." : u"Zeigt die Stufenstärke an.", 6, state));
    g.AddRow(group, Row(u"Unterschneidung", KCLengthText(m.undercut),
                        editable ? u"Ändern Sie hier die Unterschneidung." : u"Zeigt die Unterschneidung an.", 7,
                        state));
    if (m.inner_radius_row)
        g.AddRow(group, Row(u"Innenradius", KCLengthText(m.inner_r),
                            editable ? u"Ändern Sie hier den Innenradius." : u"Zeigt den Innenradius an.", 8, state));
}

// The four display rows of a walking line; "???" where the value is not known.
void AddWalkability(KCGridSink& g, int group, int line, const std::u16string& going, const std::u16string& rise,
                    const std::u16string& measure, const std::u16string& angle, bool numbered)
{
    // Numbered descriptions put the walking line number into the %d of the text; plain ones are
    // used as they are.
    const auto d = [&](const char16_t* numbered_text, const char16_t* plain) {
        return numbered ? Described(numbered_text, line) : std::u16string(plain);
    };
    g.AddRow(group, Row(u"Auftritt", going, d(u"Zeigt den Auftritt der %d. Lauflinie an.",
                                              u"Zeigt den Auftritt der Lauflinie an."),
                        0, KCRowState::Display));
    g.AddRow(group, Row(u"Steigung", rise, d(u"Zeigt die Steigung der %d. Lauflinie an.",
                                             u"Zeigt die Steigung der Lauflinie an."),
                        0, KCRowState::Display));
    g.AddRow(group, Row(u"Schrittmaß", measure, d(u"Zeigt das Schrittmaß der %d. Lauflinie an.",
                                                  u"Zeigt das Schrittmaß der Lauflinie an."),
                        0, KCRowState::Display));
    g.AddRow(group, Row(u"Winkel", angle, d(u"Zeigt den Steigungswinkel der %d. Lauflinie an.",
                                            u"Zeigt den Steigungswinkel der Lauflinie an."),
                        0, KCRowState::Display));
}

// --- Kind 1000 --------------------------------------------------------------------------------

Measures MeasuresOf(const ACStair& s)
{
    Measures m;
    const ACStairDim& d = s.m_dim;
    m.storey_h = d.m_storey_h;
    m.ceiling = d.m_dceiling;
    m.step_d = d.m_step_d;
    m.undercut = d.m_overlap;
    m.inner_r = d.m_inner_r;
    // The inner radius row appears only in calculation mode 1 and only when the largest allowed
    // inner radius exceeds 1.0; a maximum of 1.0 or less hides it.
    m.inner_radius_row = s.m_info.m_calc_mode == 1 && d.m_max_inner_r > 1.0;
    return m;
}

void AddStairWalkingLine(KCGridSink& g, const ACStair& s)
{
    // This stair has a single walking line, so the title always carries the number 1.
    const int group = g.AddGroup(KCFormatString(u"Begehbarkeit (%d. Lauflinie)", 1));
    // In calculation mode 1 the walking line holds all four values. The rise angle is stored in
    // radians and converted for display.
    if (s.m_info.m_calc_mode == 1) {
        const ACWLine& w = s.m_wline;
        AddWalkability(g, group, 1, KCLengthText(w.m_going), KCLengthText(w.m_rise), KCLengthText(w.m_step_rule),
                       Degrees(w.m_rise_angle * kDeg), true);
        return;
    }
    // Measured values: only the rise is known, from the storey height and the steps.
    const int steps = s.m_shapes.m_inner_steps.m_point_cnt;
    const int rises = steps + (s.m_dim.m_top_to_floor == 0 ? 1 : 0);
    const std::u16string rise = rises > 0 ? KCLengthText(s.m_dim.m_storey_h / rises) : std::u16string(kUnknown);
    AddWalkability(g, group, 1, kUnknown, rise, kUnknown, kUnknown, true);
}

// "Allgemein" with direction and start direction (display state in the stringer views).
int StairGeneral(KCGridSink& g, const ACStair& s, KCRowState start_state = KCRowState::Editable)
{
    // With start_state Display, the direction row is made display-only too, so the stringer views
    // show both values without offering them for edit.
    const int group = g.AddGroup(u"Allgemein");
    KCGridRow dir = Direction(s.m_info.m_direction);
    if (start_state == KCRowState::Display)
        dir.state = KCRowState::Display;
    g.AddRow(group, dir);
    g.AddRow(group, StartDirection(s.m_a0, start_state));
    return group;
}

void AddStairView(KCGridSink& g, bool railing, int flags, bool outer_dims)
{
    // Without railing rows and without the outer dimension row, no "Ansicht" group is added at
    // all.
    if (!railing && !outer_dims)
        return;
    const int group = g.AddGroup(u"Ansicht");
    if (railing)
        g.AddRow(group, ShowRailing(flags));
    if (outer_dims)
        g.AddRow(group, ShowOuterDims(flags));
}

// The cases are tried in order: exactly 257, then bit 0x400, then bit 0x200, then all others. A
// code with both bits set takes the 0x400 branch.
void FillStair(KCGridSink& g, const ACStair& s, int item, int flags)
{
    const bool railing = s.m_nbanisters > 0;
    const ACStairDim& d = s.m_dim;
    if (item == 257) {
        const int general = StairGeneral(g, s);
        g.AddRow(general, Walls(s.m_info.m_use_walls));
        AddMeasures(g, MeasuresOf(s), true);
        AddStairView(g, railing, flags, false);
        return;
    }
    if (item & 0x400) {
        StairGeneral(g, s, KCRowState::Display);
        AddMeasures(g, MeasuresOf(s), false);
        AddStairWalkingLine(g, s);
        // Only construction types 2 and 3 get stringer rows. Both rows read the first stringer's
        // edge word: bit 0x2 for rounding, bit 0x4 for the stair-shaped top.
        if (s.m_constr.m_type == 2 || s.m_constr.m_type == 3) {
            const int group = g.AddGroup(u"Wangen");
            const int word = s.m_strings[0].m_edge_options;
            g.AddRow(group, YesNo(u"Wangen runden", word & 0x2, 30, u"Schaltet das Abrunden der Wangen ein oder aus."));
            g.AddRow(group, YesNo(u"Oberseite treppenförmig", word & 0x4, 31,
                                  u"Schaltet die Treppenform der Oberseite der Wangen ein oder aus."));
        }
        return;
    }
    if (item & 0x200) {
        const int general = StairGeneral(g, s);
        // In this view the rise count is display-only but keeps id 9.
        g.AddRow(general, Rises(d.m_nrises, d.m_min_rises, d.m_max_rises, false, 9));
        AddMeasures(g, MeasuresOf(s), false);
        AddStairWalkingLine(g, s);
        const int view = g.AddGroup(u"Ansicht");
        g.AddRow(view, ShowCubes(flags));
        return;
    }
    const int general = StairGeneral(g, s);
    // The codes 260 and 261 leave out the rises row; every other code offers it as editable with
    // id 9.
    const bool division = item != 260 && item != 261;
    if (division)
        g.AddRow(general, Rises(d.m_nrises, d.m_min_rises, d.m_max_rises, true, 9));
    AddMeasures(g, MeasuresOf(s), false);
    AddStairWalkingLine(g, s);
    AddStairView(g, railing, flags, true);
}

// --- Kind 2000 --------------------------------------------------------------------------------

Measures MeasuresOf(const ACRectStair& s)
{
    // No inner radius row is requested for this kind. The ceiling thickness is read from the stair
    // itself, not from its dimensions.
    Measures m;
    m.storey_h = s.m_dim.m_storey_h;
    m.ceiling = s.m_dceiling;
    m.step_d = s.m_dim.m_step_d;
    m.undercut = s.m_dim.m_common_overlap;
    return m;
}

void AddRectWalkingLines(KCGridSink& g, const ACRectStair& s, bool step_counts)
{
    const ACRectStairDim& d = s.m_dim;
    // The walking line count is clamped, so 0 still gives one group and 5 gives three.
    const int lines = std::clamp(s.m_info.m_nwlines, 1, 3);
    for (int i = 1; i <= lines; ++i) {
        const int group = g.AddGroup(KCFormatString(u"Begehbarkeit (%d. Lauflinie)", i));
        if (step_counts)
            g.AddRow(group, Row(u"Anzahl Stufen", Count(d.GetNStepsOfWLine(i - 1)),
                                Described(u"Geben Sie hier die Anzahl der Stufen der %d. Lauflinie ein.", i), 9 + i));
        const double going = d.m_going_of_wline[i - 1];
        const double rise = d.m_rise[i - 1];
        // Schrittmaß is 2 × rise + going. Rise 180 and going 260 give 620, and the angle
        // atan2(180, 260) reads "34.70°".
        AddWalkability(g, group, i, KCLengthText(going), KCLengthText(rise), KCLengthText(2.0 * rise + going),
                       Degrees(std::atan2(rise, going) * kDeg), true);
    }
}

void FillRectStair(KCGridSink& g, const ACRectStair& s, int item, int flags)
{
    const bool railing = s.m_nbanisters > 0;
    const ACRectStairDim& d = s.m_dim;
    const int mode = d.m_mode;
    const int general = g.AddGroup(u"Allgemein");
    // Construction views (code 261 or bit 0x400) take precedence: a code with both 0x400 and 0x200
    // set is not a railing view.
    const bool construction = item == 261 || (item & 0x400);
    const bool railing_view = !construction && (item & 0x200) != 0;
    if (!construction)
        g.AddRow(general, DimensionedBy(mode));
    g.AddRow(general, Direction(s.m_info.m_direction));
    g.AddRow(general, StartDirection(s.m_a0));
    if (item == 257) {
        g.AddRow(general, Walls(s.m_info.m_use_walls));
        AddMeasures(g, MeasuresOf(s), true);
        AddStairView(g, railing, flags, false);
        return;
    }
    AddMeasures(g, MeasuresOf(s), false);
    if (!construction) {
        int hi = 0;
        // Answers the smallest allowed number of rises and writes the largest into hi.
        const int lo = d.GetNRisesRange(hi);
        // The rise count can be edited only in mode 0 outside the railing view. Otherwise the row
        // gets id 0, so applying it does nothing.
        const bool editable = mode == 0 && !railing_view;
        g.AddRow(general, Rises(d.m_nrises, lo, hi, editable, editable ? 9 : 0));
        if (mode == 0 && !railing_view) {
            g.AddRow(general, YesNo(u"gleiche Auftritte", d.m_equal_goings, 14,
                                    u"Schaltet die Verwendung gleicher Auftritte ein oder aus."));
            int offered = 1;
            // Returns the current strategy and writes the number of strategies offered. The row is
            // added only with more than one walking line and more than one strategy.
            const int strategy = d.GetDistributionStrategy(&offered);
            if (s.m_info.m_nwlines > 1 && offered > 1) {
                const auto text = [](int n) { return KCFormatString(u"%d: %s", n, kStrategyNames[n - 1]); };
                // The strategy is clamped to 0..5 before adding 1, so strategy 2 reads "3: Typ C"
                // and an out-of-range value cannot index past the names.
                KCGridRow r = Row(u"Verteilungsstrategie", text(std::clamp(strategy, 0, 5) + 1),
                                  u"Wählen Sie hier die Strategie für die Verteilung der Stufen auf die Lauflinien.", 13);
                for (int n = 1; n <= std::min(offered, 6); ++n)
                    r.options.push_back(text(n));
                g.AddRow(general, r);
            }
        }
    }
    // Step count rows appear only outside construction views and only in modes above 0.
    AddRectWalkingLines(g, s, !construction && mode > 0);
    if (railing_view) {
        const int view = g.AddGroup(u"Ansicht");
        g.AddRow(view, ShowCubes(flags));
        return;
    }
    AddStairView(g, railing, flags, true);
}

// --- Kind 3000 --------------------------------------------------------------------------------

void FillSpiralStair(KCGridSink& g, ACSpiralStair& s, int flags)
{
    // The view item code is not used for this kind. The pane has no ceiling thickness or undercut
    // rows, and the walking line rows carry no number.
    const int general = g.AddGroup(u"Allgemein");
    g.AddRow(general, Direction(s.m_info.m_direction));
    g.AddRow(general, Walls(s.m_info.m_use_walls));
    const int measures = g.AddGroup(u"Maße");
    g.AddRow(measures, Row(u"Geschosshöhe", KCLengthText(s.m_dim.m_storey_h), u"Ändern Sie hier die Geschosshöhe.", 4));
    g.AddRow(measures, Row(u"Stufenstärke", KCLengthText(s.m_dim.m_step_d), u"Ändern Sie hier die Stufenstärke.", 6));
    const int walk = g.AddGroup(u"Begehbarkeit");
    const double going = s.GetMinGoing();
    // The rise shown is the first entry of the rises list; the going is the smallest going the
    // stair reports.
    const double rise = s.m_steps.m_rises[0];
    AddWalkability(g, walk, 0, KCLengthText(going), KCLengthText(rise), KCLengthText(2.0 * rise + going),
                   Degrees(std::atan2(rise, going) * kDeg), false);
    const int info = g.AddGroup(u"Info");
    g.AddRow(info, Row(u"Drehwinkel", Degrees(s.m_dim.m_rotation), u"Zeigt den Drehwinkel der Treppe an.", 0,
                       KCRowState::Display));
    double headroom = 0.0;
    const bool known = s.SpiralCheckHeadroom(headroom, 0.0) == 1;
    g.AddRow(info, Row(u"lichte Durchgangshöhe", known ? KCLengthText(headroom) : std::u16string(kUnknown),
                       u"Zeigt die lichte Durchgangshöhe der Treppe an.", 0, KCRowState::Display));
    if (s.m_nbanisters > 0) {
        const int view = g.AddGroup(u"Ansicht");
        g.AddRow(view, ShowRailing(flags));
    }
}

}  // namespace

// Scales millimetres by the global display factor and formats them with the global unit format, so
// the displayed unit follows those two globals.
std::u16string KCLengthText(double millimetres)
{
    return KCFormatString(g_fmt_length_unit, millimetres * g_display_factor);
}

// Same scaling as KCLengthText, but formatted with g_fmt_one_decimal instead of the unit format.
std::u16string KCLengthTextNoUnit(double millimetres)
{
    return KCFormatString(g_fmt_one_decimal, millimetres * g_display_factor);
}

std::u16string KCStartDirectionText(double radians)
{
    // A direction that rounds to zero reads "0.0 °", never "-0.0 °".
    double degrees = radians * kDeg;
    // Under 0.05 degrees in either direction, %.1f would print 0.0 with the sign kept. For
    // example, -0.03 would read "-0.0 °" without this clamp.
    if (std::fabs(degrees) < 0.05)
        degrees = 0.0;
    return KCFormatString(u"%.1f °", degrees);
}

void FillPropertyGrid(KCGridSink& grid, CKalvornDoc* doc)
{
    // Without a document or an application the grid is left untouched, colours included.
    if (!doc || !doc->App())
        return;
    StairRef& ref = *doc->GetStairRef();
    const int kind = doc->App()->m_app_type;
    // The model pointer that belongs to the application's kind must be set. A mismatched kind or a
    // missing model returns before anything is added.
    const bool has_model = (kind == KC_KIND_STAIR && ref.m_stair) || (kind == KC_KIND_RECT_STAIR && ref.m_rect_stair) ||
                           (kind == KC_KIND_SPIRAL_STAIR && ref.m_spiral_stair);
    if (!has_model)
        return;
    grid.SetColours(KC_GRID_BACKGROUND, KC_GRID_BACKGROUND);
    // The display flags come from the view sub item; the stair kinds also choose their layout by
    // the view item.
    const int flags = ref.m_view_sub_item;
    if (kind == KC_KIND_SPIRAL_STAIR)
        FillSpiralStair(grid, *ref.m_spiral_stair, flags);
    else if (kind == KC_KIND_STAIR)
        FillStair(grid, *ref.m_stair, ref.m_view_item, flags);
    else
        FillRectStair(grid, *ref.m_rect_stair, ref.m_view_item, flags);
}

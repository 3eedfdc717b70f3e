// Measure commands of the plan of stairs with winding or rectangular steps (one value each in
// the one-value dialog), the walking-line distance and the dimension mode of a stair with
// rectangular steps.
//
// The dialog shows a measure as the user sees it in the plan: a stair dimensioned over its
// walls shows its lengths at the walls, and a stair with lateral beams or stringers shows them
// with the room the construction takes beside the steps (X: the section's width plus its distance
// from the steps). The value typed is written at that level and converted back.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <string_view>

#include "commands/Dlg1DoubleRecord.h"
#include "commands/KCEditFrame.h"
#include "commands/KCRailingFrame.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "model/ProfileRecord.h"

namespace {

constexpr std::u16string_view kAskOuterMeasures = u"In den Modus für die Konstruktion nach Aussenmaßen wechseln ?";
constexpr std::u16string_view kAskSteps = u"In den Modus für die Konstruktion nach Stufen wechseln ?";
constexpr std::u16string_view kTextNoRoomForLateral = u"Der Platzbedarf für seitliche Holme / Wangen ist zu groß.";

constexpr const char16_t* kCaptionMeasure = u"Treppenmaß bearbeiten";
constexpr const char16_t* kLength = u"Länge:";
constexpr const char16_t* kWidth = u"Breite:";
constexpr const char16_t* kAngle = u"Winkel:";
constexpr const char16_t* kDistance = u"Abstand:";
constexpr const char16_t* kGoing = u"Auftritt:";
constexpr const char16_t* kLandingExtension = u"Podestverlängerung:";
constexpr const char16_t* kLandingHeight = u"Podesthöhe:";
constexpr const char16_t* kAllWidths = u"alle Laufbreiten gleich";
constexpr const char16_t* kAllWalls = u"alle Wandabstände gleich";
constexpr const char16_t* kFirstGoing = u"Auftritt der 1. Stufe abweichend";
constexpr const char16_t* kOneGoing = u"ein Auftritt";
constexpr const char16_t* kFloatingLanding = u"keine feste Höhe (schwebendes Podest)";

constexpr double kEps = 0.000001;

bool Lateral(int type) { return type == 1 || type == 3; }

// The room a lateral construction takes beside the steps; 0 for the saddled ones.
double ConstructionOffset(const ACConstr& c) { return Lateral(c.m_type) ? GetProfileWidth(c.m_profile) + c.m_dstep_beam : 0.0; }

void SetRow(Dlg1DoubleRecord& rec, const char16_t* label, double min, double max, double value)
{
    rec.m_label = label;
    rec.m_min = min;
    rec.m_max = max;
    rec.m_value = value;
}

void SetCheck(Dlg1DoubleRecord& rec, const char16_t* text, int checked)
{
    rec.m_show_check = 1;
    rec.m_check_text = text;
    rec.m_check = checked;
}

// Beam or stringer distance `i` of the six (flight i / 2, side i % 2), clamped.
double& BeamDistance(ACConstr& c, int i)
{
    const int k = i < 0 ? 0 : (i > 5 ? 5 : i);
    double* side = k % 2 == 0 ? c.m_dinner_beam : c.m_douter_beam;
    return side[k / 2];
}

// The construction's value that codes 45 and 46 edit: the beam or stringer distance of the
// saddled types, the lateral distance of the lateral ones (45); the extension of the outer beam
// or of the outer lateral stringer at a turn (46). Null where the construction has none.
double* ConstructionMeasure(ACConstr& c, int code, int index, bool rect)
{
    if (code == 45)
        return Lateral(c.m_type) ? &c.m_dstep_beam : &BeamDistance(c, index);
    const int turn = std::clamp(index, 0, 1);
    if (c.m_type == 0 || c.m_type == 1)
        return &c.m_bm_outer_len[turn];
    if (rect && c.m_type == 3)
        return &c.m_olen[turn];
    return nullptr;
}

void FillConstructionRow(Dlg1DoubleRecord& rec, const ACConstr& c, int code, double value)
{
    SetRow(rec, kDistance, 0.0, (code == 45 && Lateral(c.m_type)) ? 50.0 : 1000.0, value);
}

// The rows both kinds share: flight lengths, widths, turn angles and wall distances (as they
// are, or less the construction's room X). False for any other code.
template <class Dim>
bool FillCommonRow(Dlg1DoubleRecord& rec, int code, const Dim& dim, double x, bool width_box)
{
    if (code >= 1 && code <= 3) {
        SetRow(rec, kLength, 250.0, 10000.0, dim.m_l[code - 1]);
    } else if (code >= 7 && code <= 9) {
        SetRow(rec, kWidth, 100.0, 5000.0, dim.m_w[code - 7]);
        if (width_box)
            SetCheck(rec, kAllWidths, 1);
    } else if (code == 20 || code == 21) {
        SetRow(rec, kAngle, 5.0, 135.0, dim.m_a[code - 20]);
        rec.m_is_angle = 1;
    } else if (code >= 10 && code <= 12) {
        SetRow(rec, kDistance, 0.0, 1000.0, dim.m_dwall[code - 10]);
        SetCheck(rec, kAllWalls, 1);
    } else if (code >= 13 && code <= 15) {
        SetRow(rec, kDistance, -x, 1000.0 - x, dim.m_dwall[code - 13] - x);
        SetCheck(rec, kAllWalls, 1);
    } else {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Kind 1000

bool IsStairMeasure(int code)
{
    return (code >= 1 && code <= 3) || (code >= 7 && code <= 15) || code == 20 || code == 21 ||
           (code >= 41 && code <= 46 && code != 42);
}

// The row of a code on the displayed copy of the dimensions.
void FillStairRow(Dlg1DoubleRecord& rec, int code, const ACStair& s, const ACStairDim& dim, double x,
                  double construction_value)
{
    const int last = std::clamp(s.m_info.m_nflights, 1, 3) - 1;
    if (FillCommonRow(rec, code, dim, x, true))
        return;
    if (code == 41) {
        const double lower = std::ceil(s.m_wline.m_going);
        const bool set = dim.m_gfirst[0] > 0.0;
        SetRow(rec, kGoing, lower, dim.m_l[0], set ? dim.m_gfirst[0] : lower);
        SetCheck(rec, kFirstGoing, set ? 1 : 0);
        rec.m_check_enables = 1;
    } else if (code == 43) {
        SetRow(rec, kLength, 0.0, dim.m_w[0], dim.m_dbtm);
    } else if (code == 44) {
        SetRow(rec, kLength, 0.0, dim.m_w[last], dim.m_dtop);
    } else {
        FillConstructionRow(rec, s.m_constr, code, construction_value);
    }
}

// The value typed into the displayed copy.
void WriteStairRow(const Dlg1DoubleRecord& rec, int code, const ACStair& s, ACStairDim& dim, double x)
{
    const double v = rec.m_value;
    const bool all = rec.m_check != 0;
    if (code >= 1 && code <= 3) {
        dim.m_l[code - 1] = v;
    } else if (code >= 7 && code <= 9) {
        if (all)
            dim.m_w[0] = dim.m_w[1] = dim.m_w[2] = v;
        else
            dim.m_w[code - 7] = v;
    } else if (code == 20 || code == 21) {
        dim.m_a[code - 20] = v;
    } else if (code >= 10 && code <= 15) {
        const double d = code >= 13 ? v + x : v;
        if (all)
            dim.m_dwall[0] = dim.m_dwall[1] = dim.m_dwall[2] = d;
        else
            dim.m_dwall[(code - 10) % 3] = d;
    } else if (code == 41) {
        dim.m_gfirst[0] = (all && v > rec.m_min + kEps) ? v : 0.0;
    } else if (code == 43) {
        dim.m_dbtm = v;
        dim.CalcDerivedDims(s.m_info.m_calc_mode, s.m_info.m_nflights);
    } else if (code == 44) {
        dim.m_dtop = v;
    }
}

// Stored dimensions into displayed ones and back.
void ShowStairDims(ACStairDim& dim, const ACStair& s, double x, bool to_displayed)
{
    if (s.m_info.m_use_walls) {
        if (to_displayed)
            dim.AddTurnOffsets(s.m_info);
        else
            dim.RemoveTurnOffsets(s.m_info);
    } else if (x != 0.0) {
        if (to_displayed)
            dim.AddTurnOffsetsForWidth(x, s.m_info);
        else
            dim.RemoveTurnOffsetsForWidth(x, s.m_info);
    }
}

// ---------------------------------------------------------------------------------------------
// Kind 2000

bool IsRectStairMeasure(int code)
{
    return (code >= 1 && code <= 3) || (code >= 7 && code <= 15) || code == 20 || code == 21 ||
           (code >= 24 && code <= 32) || code == 45 || code == 46;
}

// Lengths of the record as the plan shows them, and back.
void ShowRectLengths(const ACRectStairDim& d, bool walls, double x, double (&lengths)[3], bool to_displayed)
{
    if (walls) {
        if (to_displayed)
            ACRectStairDim::AddTurnOffsets(d.m_nflights, d, lengths, d.m_a);
        else
            ACRectStairDim::RemoveTurnOffsets(d.m_nflights, d, lengths, d.m_a);
    } else if (x != 0.0) {
        if (to_displayed)
            ACRectStairDim::AddTurnOffsetsForWidth(x, d.m_nflights, d.m_a, lengths);
        else
            ACRectStairDim::RemoveTurnOffsetsForWidth(x, d.m_nflights, d.m_a, lengths);
    }
}

void FillRectRow(Dlg1DoubleRecord& rec, int code, const ACRectStair& s, const ACRectStairDim& dim, double x,
                 double construction_value)
{
    // The middle width has the box only where every flight has its own walking line.
    if (FillCommonRow(rec, code, dim, x, code != 8 || dim.m_nflights == dim.m_nwlines))
        return;
    if (code == 24) {
        SetRow(rec, kLength, 0.0, 10000.0, dim.m_ld);
    } else if (code == 25) {
        SetRow(rec, kLength, 250.0, 10000.0, dim.m_lw);
    } else if (code == 26) {
        SetRow(rec, kLength, 0.0, 10000.0, dim.m_lw);
    } else if (code >= 27 && code <= 30) {
        const double stored = dim.m_dlnd[code - 27];
        SetRow(rec, kLandingExtension, 0.0, 10000.0, stored < 0.0 ? 0.0 : stored);
        SetCheck(rec, kOneGoing, stored < 0.0 ? 1 : 0);
        rec.m_check_disables = 1;
    } else if (code == 31 || code == 32) {
        const double h = dim.GetLandingHeight(code - 31);
        const double stored = dim.m_lnd_h[code - 31];
        SetRow(rec, kLandingHeight, std::max(h - 150.0, 150.0), std::min(h + 150.0, dim.m_storey_h - 150.0),
               stored < 0.0 ? h : stored);
        SetCheck(rec, kFloatingLanding, stored < 0.0 ? 1 : 0);
        rec.m_check_alt = 1;
        rec.m_alt_value = h;
    } else {
        FillConstructionRow(rec, s.m_constr, code, construction_value);
    }
}

// The value typed, through the setter of its row, into the copy (back at the stored level).
// 0, or -1 when the setter refuses it or the row needs the mode by outer measures.
int WriteRectRow(const Dlg1DoubleRecord& rec, int code, ACRectStairDim& dim, bool walls, double x)
{
    const double v = rec.m_value;
    const bool checked = rec.m_check != 0;
    const bool outer = dim.m_mode == 0;
    if (code >= 1 && code <= 3) {
        if (!outer)
            return -1;
        // The length at the level the plan shows it.
        ShowRectLengths(dim, walls, x, dim.m_l, true);
        dim.m_l[code - 1] = v;
        ShowRectLengths(dim, walls, x, dim.m_l, false);
        return dim.InternalRecalcNormalModeFloorplan();
    }
    if (code >= 7 && code <= 9) {
        if (code == 8 && !checked)
            return dim.SetFlightWidth(v, 1);
        if (!outer)
            return -1;
        if (checked)
            dim.m_w[0] = dim.m_w[1] = dim.m_w[2] = v;
        else
            dim.m_w[code - 7] = v;
        return dim.InternalRecalcNormalModeFloorplan();
    }
    if (code == 20 || code == 21)
        return dim.SetTurnAngle(code - 20, walls ? 1 : 0, v);
    if (code >= 10 && code <= 15)
        return dim.SetWallDistance(code >= 13 ? v + x : v, checked ? -1 : (code - 10) % 3);
    if (code == 24)
        return dim.SetLdLw(v, -1.0);
    if (code == 25)
        return dim.SetLdLw(-1.0, v);
    if (code == 26)
        return dim.SetLw(v);
    if (code >= 27 && code <= 30)
        return dim.SetDLnd(code - 27, checked ? -1.0 : v);
    if (code == 31 || code == 32) {
        dim.m_lnd_h[code - 31] = (checked || v < 0.0) ? -1.0 : v;
        return dim.UpdateRises(dim.m_nsteps);
    }
    return -1;
}

// Why the written widths are refused: a flight whose length, as the plan shows it, holds no
// room beside the widths of the flights that turn off it (its inner length is 0 or less). The
// message with the figures of the plan; empty when every flight keeps room.
std::u16string WidthsLeaveNoRoom(const ACRectStairDim& written, bool walls, double x)
{
    if (written.m_mode != 0)
        return {};
    ACRectStairDim d(written);
    d.CalcInnerLengths();
    double shown[3] = {d.m_l[0], d.m_l[1], d.m_l[2]};
    ShowRectLengths(d, walls, x, shown, true);
    const int nf = std::clamp(d.m_nflights, 1, 3);
    for (int i = 0; i < nf && nf > 1; ++i) {
        if (d.m_il[i] > 0.0)
            continue;
        if (i > 0 && i + 1 < nf) {
            const bool square = std::fabs(d.m_a[0] - 90.0) < kEps && std::fabs(d.m_a[1] - 90.0) < kEps;
            return KCFormatString(u"Die Länge des %d. Laufes%s von %.0f mm ist zu klein für die Breiten des %d. und "
                                  u"%d. Laufes von %.0f mm und %.0f mm. Die alten Maße werden beibehalten.",
                                  i + 1, square ? u" (die Gesamtbreite der Treppe)" : u"", shown[i], i, i + 2,
                                  d.m_w[i - 1], d.m_w[i + 1]);
        }
        const int other = i > 0 ? i - 1 : i + 1;
        return KCFormatString(u"Die Länge des %d. Laufes von %.0f mm ist zu klein für die Breite des %d. Laufes von "
                              u"%.0f mm. Die alten Maße werden beibehalten.",
                              i + 1, shown[i], other + 1, d.m_w[other]);
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Refusals that say why: the measure typed, and the value nearest to it the stair takes.

// What a measure of the plan is called in a refusal ("Die Länge des 2. Laufes").
std::u16string MeasureSubject(int code, bool all, int nflights, bool square)
{
    if (code >= 1 && code <= 3)
        return KCFormatString(u"Die Länge des %d. Laufes%s", code,
                              code == 2 && nflights == 3 && square ? u" (die Gesamtbreite der Treppe)" : u"");
    if (code >= 7 && code <= 9)
        return all ? std::u16string(u"Die Breite der Läufe") : KCFormatString(u"Die Breite des %d. Laufes", code - 6);
    if (code == 20 || code == 21)
        return KCFormatString(u"Der Winkel zwischen dem %d. und %d. Lauf", code - 19, code - 18);
    if (code >= 10 && code <= 15)
        return all ? std::u16string(u"Der Wandabstand der Läufe")
                   : KCFormatString(u"Der Wandabstand des %d. Laufes", (code - 10) % 3 + 1);
    return u"Das Maß";
}

bool SquareTurns(const double (&a)[2]) { return std::fabs(a[0] - 90.0) < kEps && std::fabs(a[1] - 90.0) < kEps; }

// The values a refusal probes: the measure's code and row, with the value changed.
Dlg1DoubleRecord WithValue(const Dlg1DoubleRecord& rec, double v)
{
    Dlg1DoubleRecord r = rec;
    r.m_value = v;
    return r;
}

// Winders whose edges meet on the inner side: the longest row of steps whose edges rise there
// steeper than 80 degrees (their going on the inner side shorter than the rise times cot 80),
// with the plan length they meet on and their least going there. No handrail and no inner
// stringer follows such a side, and no stair builder winds steps to one point.
struct WindersMeeting {
    int steps = 0;
    double span = 0.0;
    double least = 0.0;
};

constexpr int kCodeWindersMeet = -24;
constexpr double kSteepestEdges = 80.0;

WindersMeeting InnerWindersMeeting(const ACStair& s)
{
    WindersMeeting worst;
    const KCPointAL& side = s.m_shapes.m_inner_side;
    const int n = side.m_points ? std::clamp<int>(side.m_point_cnt, 0, side.m_point_cap) : 0;
    const double cot = 1.0 / std::tan(kSteepestEdges * 3.14159265358979323846 / 180.0);
    WindersMeeting run;
    for (int i = 1; i < n; ++i) {
        const BCArcLinePoint& a = side.m_points[i - 1];
        const BCArcLinePoint& b = side.m_points[i];
        const double going = std::hypot(b.x - a.x, b.y - a.y);
        const double rise = std::fabs(b.z - a.z);
        if (rise > 1.0 && going < rise * cot) {
            run.least = run.steps == 0 ? going : std::min(run.least, going);
            run.span += going;
            run.steps += 1;
            if (run.steps > worst.steps)
                worst = run;
        } else {
            run = {};
        }
    }
    // Steps meet where two edges or more follow each other that steeply: the row counts the
    // steps between them.
    if (worst.steps < 2)
        return {};
    worst.steps += 1;
    return worst;
}

// The stair of kind 1000 with the measure of the row written and recalculated; 0 or the
// recalculation's code (kCodeWindersMeet: computed, but with winders that meet on the inner side).
int ApplyStairMeasure(ACStair& s, int code, int index, const Dlg1DoubleRecord& rec)
{
    const double x = ConstructionOffset(s.m_constr);
    ACStairDim dim(s.m_dim);
    ShowStairDims(dim, s, x, true);
    if (code == 45 || code == 46)
        *ConstructionMeasure(s.m_constr, code, index, false) = rec.m_value;
    else
        WriteStairRow(rec, code, s, dim, x);
    ShowStairDims(dim, s, x, false);
    const double angle_before = s.m_dim.m_a[0];
    int result = s.RecalcFromNewDimensions(dim, 1, 1);
    if (result == 0 && code == 20 && s.m_dim.m_a[0] != angle_before) {
        // The railing keeps the control points laid on the new measures, and with them the
        // corners they leave open.
        const int opened = s.m_banister.m_open_joints;
        s.UpdateTurnAngle();
        result = s.RecalcKC4Stair(0, 0, 0);
        s.m_banister.m_open_joints |= opened;
    }
    if (result == 0 && code != 45 && code != 46 && InnerWindersMeeting(s).steps > 0)
        result = kCodeWindersMeet;
    return result;
}

// Only the outlines of that stair (the check that refuses most measures, and a cheap one).
bool OutlinesTakeMeasure(const ACStair& s, int code, const Dlg1DoubleRecord& rec)
{
    if (code == 45 || code == 46)
        return true;
    const double x = ConstructionOffset(s.m_constr);
    ACStairDim dim(s.m_dim);
    ShowStairDims(dim, s, x, true);
    WriteStairRow(rec, code, s, dim, x);
    ShowStairDims(dim, s, x, false);
    dim.CalcDerivedDims(s.m_info.m_calc_mode, s.m_info.m_nflights);
    ACStairShapes shapes(s.m_shapes);
    const double origin[4] = {s.m_x0, s.m_y0, s.m_z0, s.m_a0};
    return shapes.InitShapes(s.m_info, origin, dim) == 0;
}

// Why the stair (as it was) refuses the value of the row: code is the recalculation's.
std::u16string StairRefusal(const ACStair& before, int code, int index, const Dlg1DoubleRecord& rec, double shown,
                            int failure)
{
    const std::u16string subject =
        MeasureSubject(code, rec.m_show_check && rec.m_check, before.m_info.m_nflights, SquareTurns(before.m_dim.m_a));
    const bool angle = code == 20 || code == 21;
    // A length of a stair without walls and lateral construction that leaves no room beside
    // the widths of the flights turning off it says so.
    std::u16string reason;
    const int nf = std::clamp(before.m_info.m_nflights, 1, 3), i = code - 1;
    if (code >= 1 && code <= 3 && i < nf && nf > 1 && !before.m_info.m_use_walls &&
        ConstructionOffset(before.m_constr) == 0.0) {
        const double* w = before.m_dim.m_w;
        if (i > 0 && i + 1 < nf && rec.m_value <= w[i - 1] + w[i + 1])
            reason = KCFormatString(u" für die Breiten des %d. und %d. Laufes von %s und %s", i, i + 2,
                                    KCRefusalValue(w[i - 1], false), KCRefusalValue(w[i + 1], false));
        else if ((i == 0 || i + 1 == nf) && rec.m_value <= w[i > 0 ? i - 1 : i + 1])
            reason = KCFormatString(u" für die Breite des %d. Laufes von %s", i > 0 ? i : i + 2,
                                    KCRefusalValue(w[i > 0 ? i - 1 : i + 1], false));
    }
    const KCQuietOutput quiet;
    if (failure == kCodeWindersMeet) {
        ACStair probe(before);
        ApplyStairMeasure(probe, code, index, rec);
        const WindersMeeting m = InnerWindersMeeting(probe);
        reason = KCFormatString(u" für die Verziehung: innen träfen sich %d Stufen auf %s, ihre Kanten stiegen dort "
                                u"steiler als %.0f° an (kleinster Auftritt innen %s), so dass weder ein Handlauf "
                                u"noch eine Wange ihnen folgen kann",
                                m.steps, KCFormatString(u"%.1f mm", m.span), kSteepestEdges,
                                KCFormatString(u"%.1f mm", m.least));
    }
    // A value is taken when the whole stair is computed with it; the outlines, which refuse
    // most values, are looked at first (they are quickly computed).
    KCProbeStair<ACStair> probe(before);
    return KCRefusalText(subject, rec.m_value, shown, angle, KCPartOfCode(failure), reason, [&](double v) {
        const Dlg1DoubleRecord r = WithValue(rec, v);
        if (!OutlinesTakeMeasure(before, code, r))
            return false;
        return ApplyStairMeasure(probe.Fresh(), code, index, r) == 0;
    });
}

// A measure of a stair of kind 2000 as the command writes it: its code and index, the stair's
// walls and construction room X, and the dimensions as the dialog showed them.
struct RectMeasure {
    int code, index;
    bool walls;
    double x;
    ACRectStairDim shown;
};

enum class RectRefusal { None, Setter, NoRoom };

struct RectWritten {
    RectRefusal refusal = RectRefusal::None;
    std::u16string no_room;  // the widths' own refusal
    ACRectStairDim dim;
};

// The value of the row through its setter into a copy of the dimensions.
RectWritten WriteRectMeasure(const RectMeasure& m, const Dlg1DoubleRecord& rec)
{
    RectWritten w;
    w.dim = m.shown;
    ShowRectLengths(w.dim, m.walls, m.x, w.dim.m_l, false);
    const int written = WriteRectRow(rec, m.code, w.dim, m.walls, m.x);
    w.no_room = m.code >= 7 && m.code <= 9 ? WidthsLeaveNoRoom(w.dim, m.walls, m.x) : std::u16string();
    if (!w.no_room.empty())
        w.refusal = RectRefusal::NoRoom;
    else if (written != 0)
        w.refusal = RectRefusal::Setter;
    return w;
}

std::u16string RectSubject(const ACRectStair& s, const RectMeasure& m, const Dlg1DoubleRecord& rec)
{
    const bool all = rec.m_show_check && rec.m_check;
    switch (m.code) {
    case 24: return u"Die Länge bis zum Podest";
    case 25:
    case 26: return u"Die Podestlänge";
    case 27:
    case 28:
    case 29:
    case 30: return u"Die Podestverlängerung";
    default: return MeasureSubject(m.code, all, s.m_dim.m_nflights, SquareTurns(s.m_dim.m_a));
    }
}

// The setter's refusal: the widths' own text where they leave a flight no room; a length the
// mode by steps does not take; else the measure and the nearest value the setter takes.
std::u16string RectSetterRefusal(const ACRectStair& before, const RectMeasure& m, const Dlg1DoubleRecord& rec,
                                 double shown, const RectWritten& w)
{
    if (w.refusal == RectRefusal::NoRoom)
        return w.no_room;
    const std::u16string subject = RectSubject(before, m, rec);
    if (before.m_dim.m_mode != 0 && m.code >= 1 && m.code <= 9)
        return KCFormatString(u"%s folgt in der Konstruktion nach Stufen aus den Stufenmaßen und wird dort gesetzt. "
                              u"Die alten Maße werden beibehalten.",
                              subject);
    const KCQuietOutput quiet;
    const bool angle = m.code == 20 || m.code == 21;
    // A length that leaves a flight no room beside the widths turning off it says so.
    std::u16string reason;
    if (m.code >= 1 && m.code <= 3) {
        ACRectStairDim d(m.shown);
        d.m_l[m.code - 1] = rec.m_value;
        ShowRectLengths(d, m.walls, m.x, d.m_l, false);
        d.CalcInnerLengths();
        const int i = m.code - 1, nf = std::clamp(d.m_nflights, 1, 3);
        if (nf > 1 && d.m_il[i] <= 0.0) {
            if (i > 0 && i + 1 < nf)
                reason = KCFormatString(u" für die Breiten des %d. und %d. Laufes von %s und %s", i, i + 2,
                                        KCRefusalValue(d.m_w[i - 1], false), KCRefusalValue(d.m_w[i + 1], false));
            else
                reason = KCFormatString(u" für die Breite des %d. Laufes von %s", i > 0 ? i : i + 2,
                                        KCRefusalValue(d.m_w[i > 0 ? i - 1 : i + 1], false));
        }
    }
    return KCRefusalText(subject, rec.m_value, shown, angle, KCPartOfCode(0), reason, [&](double v) {
        return WriteRectMeasure(m, WithValue(rec, v)).refusal == RectRefusal::None;
    });
}

// The smallest going of a walking line whose steps climb steeper than 80 degrees (a turn or a
// width that leaves the flights between their walls a few centimetres): no railing follows such
// steps, nor does anyone climb them. False when every walking line's steps are flatter.
bool RectStepsTooSteep(const ACRectStairDim& d, double& going)
{
    const double limit = std::tan(80.0 * std::numbers::pi / 180.0);
    bool steep = false;
    for (int w = 0; w < std::clamp(d.m_nwlines, 1, 3); ++w) {
        if (d.m_nsteps[w] < 1 || d.m_rise[w] <= 0.0 || d.m_rise[w] <= std::max(d.m_going_of_wline[w], 0.0) * limit)
            continue;
        going = steep ? std::min(going, d.m_going_of_wline[w]) : d.m_going_of_wline[w];
        steep = true;
    }
    return steep;
}

// The stair of kind 2000 computed with the value of the row into `probe` (0, or the setter's or
// the recalculation's failure).
int ApplyRectMeasure(const ACRectStair& before, const RectMeasure& m, const Dlg1DoubleRecord& rec, ACRectStair& probe)
{
    probe = before;
    if (m.code == 45 || m.code == 46) {
        *ConstructionMeasure(probe.m_constr, m.code, m.index, true) = rec.m_value;
    } else {
        const RectWritten w = WriteRectMeasure(m, rec);
        if (w.refusal != RectRefusal::None)
            return -1;
        probe.m_dim = w.dim;
        if (m.code != 31 && m.code != 32)
            probe.m_dim.ResetFixedLandingHeights();
    }
    if (m.code == 20 && probe.m_dim.m_a[0] != before.m_dim.m_a[0])
        probe.UpdateTurnAngle();
    return probe.RecalcRectStair(1, 1);
}

// The refusal of a value the stair does not compute with, or (steep) of one whose stair computes
// with steps steeper than 80 degrees: the measure, the going it leaves and the nearest value taken.
std::u16string RectRefusal(const ACRectStair& before, const RectMeasure& m, const Dlg1DoubleRecord& rec, double shown,
                           bool steep = false, double going = 0.0)
{
    const bool angle = m.code == 20 || m.code == 21;
    // One copy of the stair for every value tried: each try copies the stair back over it.
    ACRectStair probe(before);
    return KCRefusalText(
        RectSubject(before, m, rec), rec.m_value, shown, angle, KCPartOfCode(0),
        steep ? KCFormatString(u": die Stufen hätten einen Auftritt von %s", KCRefusalValue(going, false))
              : std::u16string(),
        [&](double v) {
            double g = 0.0;
            return ApplyRectMeasure(before, m, WithValue(rec, v), probe) == 0 &&
                   (!steep || !RectStepsTooSteep(probe.m_dim, g));
        });
}

}  // namespace

// ---------------------------------------------------------------------------------------------

int CKalvornDoc::EditStairMeasure(int code, int index)
{
    if (!IsActiveKind(KC_KIND_STAIR) || !IsStairMeasure(code))
        return KC_CMD_NOT_DONE;
    ACStair& s = *m_stair;
    double* construction = nullptr;
    if (code == 45 || code == 46) {
        construction = ConstructionMeasure(s.m_constr, code, index, false);
        if (!construction)
            return KC_CMD_NOT_DONE;
    }
    const double x = ConstructionOffset(s.m_constr);
    ACStairDim dim(s.m_dim);
    ShowStairDims(dim, s, x, true);

    Dlg1DoubleRecord rec;
    rec.m_caption = kCaptionMeasure;
    FillStairRow(rec, code, s, dim, x, construction ? *construction : 0.0);
    const double shown = rec.m_value;
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;

    TakeBackup();
    const HandrailCornerGaps corners = MeasureHandrailCorners(s.m_banister);
    int result = 0;
    {
        KCWaitCursorScope wait(Services().m_wait);
        result = ApplyStairMeasure(s, code, index, rec);
    }
    if (result == 0) {
        WarnOpenConnections(OpenPartedHandrailCorners(m_stair->m_banister, corners));
        return FinishEdit(*this, result, KCFailPolicy::ByCode);
    }
    // The refusal names the measure, and the value nearest to the one typed that the stair takes.
    RestoreBackup();
    std::u16string why;
    {
        KCWaitCursorScope wait(Services().m_wait);
        why = StairRefusal(*m_stair, code, index, rec, shown, result);
    }
    KCNotifyUser(why);
    return KC_CMD_FAILED;
}

int CKalvornDoc::EditRectStairMeasure(int code, int index)
{
    if (!IsActiveKind(KC_KIND_RECT_STAIR) || !IsRectStairMeasure(code))
        return KC_CMD_NOT_DONE;
    ACRectStair& s = *m_rect_stair;
    if (s.m_dim.m_mode != 0 && code >= 7 && code <= 9) {
        // In the mode by steps the widths follow from the step data of the walking lines.
        const bool per_flight = s.m_dim.m_nflights == s.m_dim.m_nwlines;
        if (code == 7)
            return EditStepsData(0);
        if (code == 9)
            return EditStepsData(per_flight ? 2 : 1);
        if (per_flight)
            return EditStepsData(1);
    }
    double* construction = nullptr;
    if (code == 45 || code == 46) {
        construction = ConstructionMeasure(s.m_constr, code, index, true);
        if (!construction)
            return KC_CMD_NOT_DONE;
    }
    ACRectStairDim dim(s.m_dim);
    const double x = ConstructionOffset(s.m_constr);
    if (Lateral(s.m_constr.m_type) && dim.SetDimCheckConstrDelta(x) != 0) {
        KCNotifyUser(kTextNoRoomForLateral);
        return KC_CMD_NOT_DONE;
    }
    const bool walls = s.m_info.m_use_walls != 0;
    ShowRectLengths(dim, walls, x, dim.m_l, true);

    Dlg1DoubleRecord rec;
    rec.m_caption = kCaptionMeasure;
    FillRectRow(rec, code, s, dim, x, construction ? *construction : 0.0);
    const double shown = rec.m_value;
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;

    TakeBackup();
    // The stair as it was: the backup, untouched until a refusal puts it back.
    const ACRectStair& before = *m_rect_stair_backup;
    const HandrailCornerGaps corners = MeasureHandrailCorners(s.m_banister);
    const RectMeasure m{code, index, walls, x, dim};
    if (construction) {
        *construction = rec.m_value;
    } else {
        const RectWritten w = WriteRectMeasure(m, rec);
        if (w.refusal != RectRefusal::None) {
            KCNotifyUser(RectSetterRefusal(before, m, rec, shown, w));
            return KC_CMD_NOT_DONE;
        }
        s.m_dim = w.dim;
        // The new dimensions move the landings: fixed heights of landings go (their own codes
        // set them).
        if (code != 31 && code != 32)
            ResetFixedLandingHeights();
    }
    if (code == 20 && s.m_dim.m_a[0] != before.m_dim.m_a[0])
        s.UpdateTurnAngle();
    const int result = s.RecalcRectStair(1, 1);
    double going = 0.0;
    if (result == 0 && !construction && RectStepsTooSteep(s.m_dim, going) && !RectStepsTooSteep(before.m_dim, going)) {
        // Steps the stair as it was did not have: refused, with the nearest value that keeps
        // them flatter than 80 degrees.
        RectStepsTooSteep(s.m_dim, going);
        std::u16string why;
        {
            KCWaitCursorScope wait(Services().m_wait);
            const KCQuietOutput quiet;
            why = RectRefusal(before, m, rec, shown, true, going);
        }
        KCNotifyUser(why);
        RestoreBackup();
        return KC_CMD_FAILED;
    }
    if (result == 0) {
        // A corner the new plan leaves no joint for is left open by the recalculation itself.
        WarnOpenConnections(OpenPartedHandrailCorners(s.m_banister, corners) |
                            HandrailCornersLeftOpen(before.m_banister, s.m_banister));
        return FinishEdit(*this, result, KCFailPolicy::FixedText);
    }
    // The setter took the value but the stair cannot be computed with it: the refusal names the
    // measure and the value nearest to the one typed that the stair takes.
    std::u16string why;
    {
        KCWaitCursorScope wait(Services().m_wait);
        const KCQuietOutput quiet;
        why = RectRefusal(before, m, rec, shown);
    }
    KCNotifyUser(why);
    RestoreBackup();
    return KC_CMD_FAILED;
}

int CKalvornDoc::EditWalkingLineDistance()
{
    if (!IsActiveKind(KC_KIND_STAIR) || m_stair->m_info.m_calc_mode != 1)
        return KC_CMD_NOT_DONE;
    ACStair& s = *m_stair;
    Dlg1DoubleRecord rec;
    rec.m_caption = u"Lauflinienabstand setzen";
    rec.m_label = u"Lauflinienabstand:";
    rec.m_value = s.m_dim.m_dwline[0];
    s.GetWLineDistanceLimits(rec.m_min, rec.m_max);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    s.m_dim.m_dwline[0] = rec.m_value;
    return FinishEdit(*this, s.RecalcFromNewWLineDistance(), KCFailPolicy::WalkingLine);
}

int CKalvornDoc::SwitchRectStairDimensionMode()
{
    if (!IsActiveKind(KC_KIND_RECT_STAIR))
        return KC_CMD_NOT_DONE;
    ACRectStairDim& dim = m_rect_stair->m_dim;
    const bool to_steps = dim.m_mode == 0;
    if (KCNotifyUser(to_steps ? kAskSteps : kAskOuterMeasures, u"", KC_MB_YESNO) != KC_IDYES)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    if (to_steps) {
        // The landings the step description holds become the step mode's landing values; the
        // description itself stays as the outer measures divided it.
        dim.TakeLandingsFromStepData();
        dim.m_mode = 1;
    } else {
        dim.m_mode = 0;
    }
    // The plan as the new mode computes it, as an opened project computes it: in step mode the
    // lengths follow from the steps (lengths of flights and landings the stair does not have are
    // cleared), with the outer measures the steps from the lengths.
    if (dim.RecalcFloorplan() != 0)
        return FinishEdit(*this, -1, KCFailPolicy::FixedText);
    return FinishEdit(*this, m_rect_stair->RecalcRectStair(0, 0), KCFailPolicy::FixedText);
}

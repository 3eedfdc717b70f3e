/*
 * Works out the state of the railing type dialog and the notch dialog as plain functions over
 * their records. BanConstrUpdate first unchecks every choice and hides all joint fields, then
 * shows and checks by m_nbooms and the bits of m_fill. It also rewrites m_fill and m_dboompost1
 * where the arrangement excludes them. The click helpers only change the record; the controls
 * follow from the next BanConstrUpdate. For notches, Whole and BanNotchesScale turn both sections
 * into integer picture coordinates. NotchDetailList and DrawNotchDetail each compute those
 * coordinates, so the dimension lines and the outlines share one space.
 */
#include "dialogs/railing/rules/BanConstrRules.h"

#include "dialogs/stair/pictures/ACSymbol.h"
#include "dialogs/stair/pictures/CPlotbadge.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The bits of m_fill: kNone, kAlong and kVertical pick the fill. kArea together with kNone marks
// the area fill (1 | 0x100 = 0x101). kContinuous is the continuity box and survives a change of
// fill.
constexpr int kAlong = 2, kVertical = 4, kNone = 1, kArea = 0x100, kContinuous = 0x80;

}  // namespace

bool BanBoomProfilesDiffer(const ProfileRecord& a, const ProfileRecord& b)
{
    // The measures are compared exactly, so sections that differ by any fraction count as
    // different.
    return a.m_kind != b.m_kind || a.m_b != b.m_b || a.m_h != b.m_h;
}

DlgStateView BanConstrUpdate(DlgBanConstrRecord& r)
{
    DlgStateView v;
    // Any nonzero m_fb_valid checks the used box; only the value 2 also checks the contour box.
    v.Check(BAN_CONSTR_FB_USED, r.m_fb_valid != 0 ? 1 : 0).Check(BAN_CONSTR_FB_CONTOUR, r.m_fb_valid == 2 ? 1 : 0);
    for (int id : {BAN_CONSTR_NO_BOOM, BAN_CONSTR_LOWER_BOOM, BAN_CONSTR_TWO_BOOMS, BAN_CONSTR_FILL_NONE,
                   BAN_CONSTR_FILL_AREA, BAN_CONSTR_FILL_VERTICAL, BAN_CONSTR_FILL_ALONG, BAN_CONSTR_CONTINUOUS})
        v.Check(id, 0);
    for (int id : {BAN_CONSTR_FILL_NONE, BAN_CONSTR_FILL_AREA, BAN_CONSTR_FILL_VERTICAL, BAN_CONSTR_FILL_ALONG})
        v.Enable(id);
    // 1065 to 1073 are the area, gap, joint and count fields, and 1480 to 1483 their notch
    // buttons. All start hidden, so only what the chosen case shows stays visible.
    for (int id = 1065; id <= 1073; ++id)
        v.Hide(id);
    for (int id = 1480; id <= 1483; ++id)
        v.Hide(id);
    v.Hide(BAN_CONSTR_CONTINUOUS).Hide(BAN_CONSTR_MAX_LABEL).Hide(BAN_CONSTR_NOTCH_LABEL).Hide(BAN_CONSTR_COUNT_LABEL);

    auto field = [&](int id, double value) { v.Show(id).Text(id, DlgLengthText(value)); };
    // fx, fy place the first bar-to-boom field and bx, by its notch button. One boom uses 390/30
    // and two booms use 400/50.
    auto vertical = [&](int fx, int fy, int bx, int by) {
        v.Check(BAN_CONSTR_FILL_VERTICAL, 1);
        field(BAN_CONSTR_BAR_GAP, r.m_fill_dmax);
        field(BAN_CONSTR_BAR_BOOM0, r.m_dbeamboom0);
        field(BAN_CONSTR_BAR_BOOM1, r.m_dbeamboom1);
        v.Show(BAN_CONSTR_NOTCH_LABEL).Show(BAN_CONSTR_MAX_LABEL);
        v.Place(BAN_CONSTR_BAR_BOOM0, fx, fy, 60, 18).Place(BAN_CONSTR_NOTCH_BAR_BOOM0, bx, by, 17, 17);
        v.Show(BAN_CONSTR_NOTCH_BAR_BOOM0).Show(BAN_CONSTR_NOTCH_BAR_BOOM1);
    };
    // With continuous booms only the box is checked, and the post joint field and its notch button
    // stay hidden.
    auto posts = [&] {
        if (r.m_fill & kContinuous) {
            v.Check(BAN_CONSTR_CONTINUOUS, 1);
        } else {
            field(BAN_CONSTR_BOOM0_POST, r.m_dboompost0);
            v.Show(BAN_CONSTR_NOTCH_BOOM0_POST);
        }
    };

    switch (r.m_nbooms) {
    case 0:
        v.Text(BAN_CONSTR_CONTINUOUS, u"durchgehende Gurte");
        v.Check(BAN_CONSTR_NO_BOOM, 1).Enable(BAN_CONSTR_FILL_VERTICAL, false).Enable(BAN_CONSTR_FILL_ALONG, false);
        if (r.m_fill & kArea) {
            v.Check(BAN_CONSTR_FILL_AREA, 1);
            // Keeps kArea and kContinuous (0x180) and forces kNone, so 0x184 becomes 0x181. The
            // other branch keeps only kContinuous: 0x86 becomes 0x81.
            r.m_fill = (r.m_fill & 0x180) | 1;
            field(BAN_CONSTR_AREA_POSTS, r.m_fill_delta);
        } else {
            v.Check(BAN_CONSTR_FILL_NONE, 1);
            r.m_fill = (r.m_fill & kContinuous) | 1;
        }
        break;
    case 1:
        v.Text(BAN_CONSTR_CONTINUOUS, u"durchgehende Gurte").Show(BAN_CONSTR_CONTINUOUS);
        v.Check(BAN_CONSTR_LOWER_BOOM, 1).Enable(BAN_CONSTR_FILL_ALONG, false);
        // One boom excludes the along fill. It becomes 0x101 when kArea was set, otherwise plain
        // 1, which also drops kContinuous: 0x82 becomes 1.
        if (r.m_fill & kAlong)
            r.m_fill = (r.m_fill & kArea) ? 0x101 : 1;
        // kVertical is tested before the area bits, so a fill with both shows as vertical.
        if (r.m_fill & kVertical) {
            vertical(390, 30, 375, 30);
        } else if ((r.m_fill & kNone) && (r.m_fill & kArea)) {
            v.Check(BAN_CONSTR_FILL_AREA, 1);
            field(BAN_CONSTR_AREA_POSTS, r.m_fill_delta);
            field(BAN_CONSTR_AREA_LOWER, r.m_fill_dlower);
        } else if (r.m_fill & kNone) {
            v.Check(BAN_CONSTR_FILL_NONE, 1);
        }
        posts();
        break;
    case 2:
        // The continuity box names the bars for the along fill and the booms otherwise.
        v.Text(BAN_CONSTR_CONTINUOUS, (r.m_fill & kAlong) ? u"durchgehende Stäbe" : u"durchgehende Gurte");
        v.Show(BAN_CONSTR_CONTINUOUS).Check(BAN_CONSTR_TWO_BOOMS, 1);
        if (r.m_fill & kAlong) {
            v.Check(BAN_CONSTR_FILL_ALONG, 1);
            v.Show(BAN_CONSTR_COUNT).Text(BAN_CONSTR_COUNT, BanConstrCountText(r.m_fill_nbeams));
            v.Show(BAN_CONSTR_COUNT_LABEL);
        } else if (r.m_fill & kVertical) {
            vertical(400, 50, 382, 50);
        } else if ((r.m_fill & kNone) && (r.m_fill & kArea)) {
            v.Check(BAN_CONSTR_FILL_AREA, 1);
            field(BAN_CONSTR_AREA_POSTS, r.m_fill_delta);
            field(BAN_CONSTR_AREA_UPPER, r.m_fill_dupper);
            field(BAN_CONSTR_AREA_LOWER, r.m_fill_dlower);
        } else if (r.m_fill & kNone) {
            v.Check(BAN_CONSTR_FILL_NONE, 1);
        }
        posts();
        break;
    default:
        break;
    }
    // The upper boom keeps its own post joint only with two booms, neither the along fill nor
    // continuity, and boom sections that differ. In every other case it is overwritten with the
    // lower boom's value.
    if (r.m_nbooms == 2 && !(r.m_fill & kAlong) && !(r.m_fill & kContinuous) &&
        BanBoomProfilesDiffer(r.m_profile_lower_boom, r.m_profile_upper_boom)) {
        field(BAN_CONSTR_BOOM1_POST, r.m_dboompost1);
        v.Show(BAN_CONSTR_NOTCH_BOOM1_POST);
    } else {
        r.m_dboompost1 = r.m_dboompost0;
    }
    // Runs after the switch, so the max label's visibility depends only on kVertical.
    v.Show(BAN_CONSTR_MAX_LABEL, (r.m_fill & kVertical) != 0);
    return v;
}

// Out-of-range arrangements are pulled in: 3 becomes 2 and −1 becomes 0.
void BanConstrChooseBooms(DlgBanConstrRecord& r, int nbooms) { r.m_nbooms = std::clamp(nbooms, 0, 2); }

// Only kContinuous survives from the old fill, so choosing 4 on 0x181 gives 0x84 and drops kArea.
void BanConstrChooseFill(DlgBanConstrRecord& r, int fill) { r.m_fill = (r.m_fill & kContinuous) | fill; }

void BanConstrToggleContinuous(DlgBanConstrRecord& r) { r.m_fill ^= kContinuous; }

int BanConstrCountOf(std::u16string_view text)
{
    // The field shows the bar count plus 2. A leading 7 gives 5, and results below 0 or above 50
    // end at 0 or 50.
    return std::clamp(DlgLeadingInt(text, 52) - 2, 0, 50);
}

std::u16string BanConstrCountText(int fill_nbeams)
{
    // The inverse of BanConstrCountOf: 5 bars show as "7".
    return KCFormatString(u"%d", fill_nbeams + 2);
}

std::u16string BanConstrPostCheck(const DlgBanConstrRecord& r, const ProfileRecord& s)
{
    // Spiral railings accept every section. With round posts only, kinds 5 and 7 and sections with
    // b of 0 pass. With corner posts, any section with b equal to h passes.
    if (r.m_spiral)
        return {};
    if (r.m_round_posts_only) {
        if (s.m_kind == 5 || s.m_kind == 7 || s.m_b == 0.0)
            return {};
        return u"Wenn Eckpfosten verwendet werden, sind hier für Pfosten nur runde Profile erlaubt.";
    }
    if (r.m_corner_posts && s.m_b != s.m_h)
        return u"Wenn Eckpfosten verwendet werden, sind für Pfosten nur runde oder quadratische Profile erlaubt.";
    return {};
}

// ---- Notches

namespace {

// The two label texts of one mode, the connecting part and the notched part.
struct NotchLabels {
    const char16_t* connecting;
    const char16_t* notched;
};

constexpr NotchLabels kNotchLabels[] = {
    {u"Anschlußprofil:", u"Auszuklinkendes Profil:"}, {u"Handlauf:", u"Pfosten:"},
    {u"Handlauf:", u"senkrechter Stab:"},             {u"Untergurt:", u"senkrechter Stab:"},
    {u"Obergurt:", u"senkrechter Stab:"},             {u"Pfosten:", u"Obergurt:"},
    {u"Pfosten:", u"Untergurt:"},                     {u"Pfosten:", u"mitlaufender Stab:"},
    {u"Pfosten:", u"Fußleiste / Zusatzgurt:"},
};

// Nine entries; a mode outside 0..8 falls back to entry 0.
const NotchLabels& LabelsOf(int mode) { return kNotchLabels[mode >= 0 && mode <= 8 ? mode : 0]; }

// A section measure as a whole number (cut toward zero), kept within what a picture can hold.
int Whole(double v)
{
    // NaN and infinities give 0. Other values are clamped to ±10000 and then cut: 12.7 gives 12,
    // −3.9 gives −3.
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(v, -10000.0, 10000.0));
}

// The dimension text: the number in the display unit without its unit name.
std::u16string DimText(double value)
{
    return KCFormatString(g_fmt_one_decimal, value * g_display_factor);
}

}  // namespace

std::u16string BanNotchesConnectingLabel(int mode) { return LabelsOf(mode).connecting; }
std::u16string BanNotchesNotchedLabel(int mode) { return LabelsOf(mode).notched; }

bool BanNotchesFlushValue(const ProfileRecord& connecting, const ProfileRecord& notched, double& value)
{
    // Example: connecting b 60, h 60 and notched b 40 give half widths 30 and 20. The root is 900
    // − 400 = 500, so the value is 30 − 22.36 = 7.64. When the notched section is wider, the root
    // is negative and false is returned; the negated test also catches NaN.
    const double b = connecting.m_b / 2.0;
    const double n = notched.m_b / 2.0;
    const double root = b * b - n * n;
    if (!(root >= 0.0))
        return false;
    const double v = connecting.m_h / 2.0 - std::sqrt(root);
    if (!std::isfinite(v))
        return false;
    value = v;
    return true;
}

int BanNotchesScale(const DlgBanNotchesRecord& r)
{
    // Each measure is floored at 1 to rule out division by zero. Measures 80, 80, 60 give min(2,
    // 2, 3) = 2. A measure of 150 gives 1, and one of 250 gives 0, which is raised to 1.
    const int h1 = std::max(Whole(r.m_connecting_profile.m_h), 1);
    const int b1 = std::max(Whole(r.m_connecting_profile.m_b), 1);
    const int b2 = std::max(Whole(r.m_notched_profile.m_b), 1);
    return std::clamp(std::min({200 / h1, 200 / b1, 200 / b2}), 1, 2);
}

int BanNotchesChord(const DlgBanNotchesRecord& r)
{
    const int b1 = Whole(r.m_connecting_profile.m_b);
    const int r1 = b1 / 2;
    const int r2 = Whole(r.m_notched_profile.m_b) / 2;
    // d is r1 minus the joint value. For an even b1, (r1 · b1) / 2 equals r1², so q = r1² − d².
    // Example: b1 60, b2 40, value 7.64 gives d 22.36 and q 900 − 500 = 400, so c = 20. That is
    // not above r2 = 20, so 20 is returned. A value of 0 gives q 0 and chord 0.
    const double d = r1 - r.m_value;
    const double q = static_cast<double>((r1 * b1) / 2) - d * d;
    if (!(q >= 0.0))
        return 0;
    const int c = Whole(std::sqrt(q));
    return c > r2 ? 0 : c;
}

PbdCommandList NotchDetailList(const DlgBanNotchesRecord& r)
{
    const ProfileRecord& cp = r.m_connecting_profile;
    const ProfileRecord& np = r.m_notched_profile;
    const int b1 = Whole(cp.m_b), h1 = Whole(cp.m_h), t1 = Whole(cp.m_t);
    const int b2 = Whole(np.m_b), t2 = Whole(np.m_t);
    const int v = Whole(r.m_value);
    const int s = BanNotchesScale(r);
    // x is the centre of the connecting section on both axes: 50 at scale 2 and 100 at scale 1.
    // The notched part runs from y_end, v short of the section's edge at x + hh1, to 50 beyond it.
    // d is the overhang of the axis lines (2 or 5).
    const int x = 100 / s;
    const int r1 = b1 / 2, hh1 = h1 / 2, r2 = b2 / 2;
    const int y_end = x + hh1 - v;
    const int y_far = x + hh1 + 50;
    const int d = 5 / s;

    PbdCommandList list;
    list.Scale(s, 1);
    auto connecting = [&] {
        list.Pen(1).Brush(13);
        // Kinds 2 and 5 are drawn as two circles with radii r1 and r1 − t1 (not below 0). Other
        // kinds are drawn as a rectangle with its inner rectangle t1 in from each side.
        if (cp.m_kind == 2 || cp.m_kind == 5) {
            list.Op(PbdOp::Circle, {x, x, r1}).Brush(19).Op(PbdOp::Circle, {x, x, std::max(r1 - t1, 0)});
        } else {
            list.Rectangle(x - r1, x - hh1, x + r1, x + hh1)
                .Brush(19)
                .Rectangle(x - r1 + t1, x - hh1 + t1, x + r1 - t1, x + hh1 - t1);
        }
    };
    auto notched = [&] {
        // The notched section's inside between its walls, its end line at y_end, then both walls,
        // t2 thick, at x − r2 and x + r2 − t2.
        list.Pen(0).Brush(11).Rectangle(x - r2 + t2, y_end, x + r2 - t2, y_far);
        list.Pen(1).Line(x - r2 + t2, y_end, x + r2 - t2, y_end);
        for (int left : {x - r2, x + r2 - t2}) {
            list.Pen(0).Brush(3).Rectangle(left, y_end, left + t2, y_far);
            list.Pen(1).Line(left, y_far, left, y_end).Line(left, y_end, left + t2, y_end).Line(left + t2, y_end,
                                                                                              left + t2, y_far);
        }
    };
    // The section drawn later covers the earlier one. With a chord of 0 the notched section lies
    // over the connecting one; otherwise the connecting one covers it.
    if (BanNotchesChord(r) == 0) {
        connecting();
        notched();
    } else {
        notched();
        connecting();
    }
    list.Pen(9).Line(x, y_far + d, x, x - hh1 - d).Line(x - r1 - d, x, x + r1 + d, x);
    // Places objects 20 to 22, which DrawNotchDetail fills with the dimension lines and texts.
    list.Object(20, 0, 0).Object(21, 0, 0).Object(22, 0, 0);
    return list;
}

void DrawNotchDetail(CPlotbadge* ctrl, const DlgBanNotchesRecord& r)
{
    if (!ctrl)
        return;
    CPlotbadge& c = *ctrl;
    // The coordinates repeat those in NotchDetailList; the dimension lines stay on the outlines
    // only while both compute them alike.
    InitDetailSymbol(ctrl);
    const int b1 = Whole(r.m_connecting_profile.m_b), h1 = Whole(r.m_connecting_profile.m_h);
    const int b2 = Whole(r.m_notched_profile.m_b);
    const int s = BanNotchesScale(r);
    const int x = 100 / s;
    const int r1 = b1 / 2, hh1 = h1 / 2, r2 = b2 / 2;
    const int y_end = x + hh1 - Whole(r.m_value);
    const int y_far = x + hh1 + 50;
    c.PBDText(20, DimText(r.m_connecting_profile.m_b), 1, 0);
    c.PBDText(21, DimText(r.m_notched_profile.m_b), 1, 0);
    c.PBDText(22, DimText(r.m_value), 1, 0);
    // Dimension 20 spans the connecting width along its top edge x − hh1. Dimension 21 spans the
    // notched width at y_far. Dimension 22 runs vertically at x + r1 from y_end down by the joint
    // value.
    DrawSymbolDimLineHorz(ctrl, 20, x - r1, x - hh1, x + r1, x - hh1, -10, 20, 0, 1.0, 0);
    DrawSymbolDimLineHorz(ctrl, 21, x - r2, y_far, x + r2, y_far, 10, 21, 0, 1.0, 0);
    DrawSymbolDimLineVert(ctrl, 22, x + r1, y_end, x + r1, y_end + Whole(r.m_value), 10, 22, 0, 1.0, 0);
    // The display list is added after the dimension objects are defined, because it refers to
    // objects 20 to 22.
    const PbdCommandList list = NotchDetailList(r);
    c.PBDAdd(list.data(), static_cast<short>(list.size()));
    c.PBDRefresh();
}

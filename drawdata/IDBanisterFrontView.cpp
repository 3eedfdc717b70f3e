// The railing cross-sections of stairs with winding or rectangular steps: one block per flight
// ("Banister_front_%d") showing, for the outer side (left) and the inner side (mirrored, right),
// stubs of the tread and the stringer, the post with its fixing (side plate, web or mitred arm),
// the handrail, the booms, the foot bracket and the filling booms in their profiles, the filling
// bars from their side, with their centre lines, and on request the measures that set the
// railing's position and heights. Every size comes from the railing model, none from the parts
// model.
//
// Frame: y = 0 the top of the tread, the stair edge of the drawn side at x = -450; the inner
// side is drawn mirrored (x -> -x), so the two sides stand left and right of x = -250 ... 250.

#include <algorithm>
#include <cmath>
#include <memory>

#include "drawdata/IDBarSection.h"
#include "drawdata/IDStairData.h"
#include "drawdata/IDTextBoxes.h"
#include "foundation/core/KCText.h"
#include "geometry/KIBanister.h"
#include "geometry/KIStairAccess.h"
#include "model/railing/ACBanister.h"

namespace {

constexpr std::int32_t kStair = 23, kDim = 24, kPlate = 32, kFix = 33, kPost = 21;
constexpr std::int32_t kHandrail = 17, kUpperBoom = 18, kLowerBoom = 19, kFilling = 20, kFootBracket = 22;

bool Round(const ProfileRecord& p) { return p.m_kind == 5 || p.m_kind == 7; }
bool Hollow(int kind) { return kind == 0 || kind == 1 || kind == 5; }

// Draws into a block, mirrored at x = 0 when asked.
struct Pen {
    BCDrawBlock* block;
    bool mirror;
    double X(double x) const { return mirror ? -x : x; }
    void Path(std::initializer_list<std::pair<double, double>> pts, std::int32_t layer, BCDrawStyle* style) const
    {
        BCArcLine p;
        p.AllocElements(static_cast<int>(pts.size()) * 2 + 2);
        bool first = true;
        for (const auto& [x, y] : pts) {
            if (first)
                p.SetStart(X(x), y, 0.0);
            else
                p.LineTo(X(x), y);
            first = false;
        }
        block->AddArcLine(&p, layer, style);
    }
    void Line(double x1, double y1, double x2, double y2, std::int32_t layer, BCDrawStyle* style) const
    {
        BCLine l;
        l.SetFromPoints(X(x1), y1, X(x2), y2);
        block->AddLine(&l, layer, style);
    }
    void Circle(double x, double y, double r, std::int32_t layer, BCDrawStyle* style) const
    {
        block->AddCircle(layer, X(x), y, r, style);
    }
    // A length dimension of the line (x1, y1) -> (x2, y2); on the mirrored side the line is
    // mirrored and turned round, so the dimension stays on its side of the drawing. Lines of no
    // length are not dimensioned.
    void Dim(double x1, double y1, double x2, double y2, int side, double offset, BCDrawStyle* style) const
    {
        if (std::hypot(x2 - x1, y2 - y1) < 1e-6)
            return;
        BCLine l;
        l.SetFromPoints(x1, y1, x2, y2);
        if (mirror) {
            l.MirrorX();
            l.Reverse();
        }
        block->AddDimLen(kDim, side, 0.0f, static_cast<float>(offset), nullptr, style, &l);
    }
};

// How far an end of width w, set g deep into a round of radius R, is cut back at each corner:
// the end's part outside the round (0 when the round is at least as wide there).
double CornerPiece(double w, double R, double g)
{
    const double chord = R * R - (R - g) * (R - g);
    return std::max(0.0, w / 2.0 - (chord > 0.0 ? std::sqrt(chord) : 0.0));
}

// The ends of a filling bar in the section: x from xa to xb, y from yb to yt; a cut end is drawn
// only as the two pieces of length c at its corners (its middle lies inside the round neighbour).
struct BarEnds {
    double xa, xb, yb, yt;
    bool cut_b, cut_t;
    double c_b, c_t;
};

void DrawBarOutline(const Pen& pen, const BarEnds& e, std::int32_t layer, BCDrawStyle* style)
{
    const double xa = e.xa, xb = e.xb, yb = e.yb, yt = e.yt;
    if (!e.cut_b && !e.cut_t)
        pen.Path({{xa, yb}, {xa, yt}, {xb, yt}, {xb, yb}, {xa, yb}}, layer, style);
    else if (e.cut_b && !e.cut_t)
        pen.Path({{xa + e.c_b, yb}, {xa, yb}, {xa, yt}, {xb, yt}, {xb, yb}, {xb - e.c_b, yb}}, layer, style);
    else if (!e.cut_b)
        pen.Path({{xb - e.c_t, yt}, {xb, yt}, {xb, yb}, {xa, yb}, {xa, yt}, {xa + e.c_t, yt}}, layer, style);
    else {
        pen.Path({{xa + e.c_b, yb}, {xa, yb}, {xa, yt}, {xa + e.c_t, yt}}, layer, style);
        pen.Path({{xb - e.c_b, yb}, {xb, yb}, {xb, yt}, {xb - e.c_t, yt}}, layer, style);
    }
}

}  // namespace

int IDStairData::AddBanisterFrontDrawings(const KIStairAccess& access, double page_w, double page_h, int n, int dims,
                                          int pack)
{
    if (!StylesReady() || !access.Valid())
        return 0;
    int v = 0;
    for (int f = 0; f < std::clamp(access.m_nflights, 0, 3); ++f) {
        BCDrawBlock* block = NewViewBlock("Banister_front_%d", f);
        if (!block)
            return 0;
        for (int i = 0; i < 2; ++i) {  // 0 outer, 1 inner
            auto ban = std::make_unique<KIBanister>();
            if (!access.InitBanister(ban.get(), i) || ban->m_flight_mask == 0 || !ban->m_banister)
                continue;
            ++v;
            const ACBanister& rail = *ban->m_banister;
            const int k = i == 1 ? 0 : 1;  // per-side railing values: 0 inner, 1 outer
            const ACBanisterSidePart& sp = rail.m_side_parts[(i == 1 ? 0 : 3) + f];
            const Pen pen{block, i == 1};
            const ProfileRecord& post = rail.m_prof_post[k];
            const ProfileRecord& handrail = rail.m_prof_handrail[k];
            const double t = sp.m_step_d, DHR = sp.m_dhr, DHP = sp.m_dhr_post, HHR = sp.m_hhr_lnd;
            double half = 0.0, angle = 0.0, q = 0.0, depth = 0.0, mount_angle = 0.0;
            sp.GetPostMountOffsets(half, angle, q, depth, mount_angle);
            const double b_stringer = access.m_profile ? access.m_profile->m_b : 0.0;
            const double x0 = post.m_b / 2.0 - (DHR + 450.0 + DHP) + q, y0 = -t - sp.m_post_step_ds0;
            pen.Path({{x0, y0 - 200.0}, {x0, y0 + 200.0}, {x0 + b_stringer, y0 + 200.0}, {x0 + b_stringer, y0 - 200.0},
                      {x0, y0 - 200.0}},
                     kStair, m_pen_c9_filled);
            pen.Path({{-250.0, 0.0}, {-450.0, 0.0}, {-450.0, -t}, {-250.0, -t}, {-250.0, 0.0}}, kStair,
                     m_pen_c9_filled);
            char16_t number[16];
            FormatText(number, 16, u"%d", v);
            block->AddTextCenter(kDim, i == 1 ? 250.0 : -250.0, -20.0 * n, m_text_scaled_70, number);

            const int mount = rail.m_mount_type[k];
            const ProfileRecord& plate = rail.m_prof_base_plate[k];
            const bool side_plate = (mount & 0x30) == 0x30;
            if (side_plate) {
                const double h = plate.m_h, b = plate.m_b;
                pen.Path({{x0, y0}, {x0, y0 + h / 2.0}, {x0 - b, y0 + h / 2.0}, {x0 - b, y0 - h / 2.0},
                          {x0, y0 - h / 2.0}, {x0, y0}},
                         kPlate, m_pen_layer_w035);
                const double e = plate.m_extra_b;  // the holes' edge distance
                const double xa = x0 - b - n, xb = x0 + b_stringer + n;
                if (plate.m_hole_pattern < 2) {
                    pen.Line(xa, y0, xb, y0, kFix, m_pen_c7_dashdot);
                } else {
                    pen.Line(xa, y0 + h / 2.0 - e, xb, y0 + h / 2.0 - e, kFix, m_pen_c7_dashdot);
                    pen.Line(xa, y0 - h / 2.0 + e, xb, y0 - h / 2.0 + e, kFix, m_pen_c7_dashdot);
                }
            }
            const double less = (mount == 55 || mount == 53) ? plate.m_b : 0.0;
            const double X1 = x0 - less, q1 = q - less;
            if (mount == 55 || mount == 38) {
                const ProfileRecord& web = rail.m_prof_footbridge[k];
                const double h = web.m_h, s = web.m_t;
                pen.Path({{X1, y0}, {X1, y0 + h / 2.0}, {X1 - q1, y0 + h / 2.0}, {X1 - q1, y0 - h / 2.0},
                          {X1, y0 - h / 2.0}, {X1, y0}},
                         kFix, m_pen_layer_w035);
                if (Hollow(web.m_kind)) {
                    pen.Line(X1, y0 + h / 2.0 - s, X1 - q1, y0 + h / 2.0 - s, kFix, m_pen_layer_dashed);
                    pen.Line(X1, y0 - h / 2.0 + s, X1 - q1, y0 - h / 2.0 + s, kFix, m_pen_layer_dashed);
                }
            }
            const bool arm = mount == 53 || mount == 36;
            if (arm) {
                const double b = post.m_b, s = post.m_t;
                pen.Path({{X1, y0}, {X1, y0 + b / 2.0}, {X1 - q1, y0 + b / 2.0}, {X1 - q1 - b, y0 - b / 2.0},
                          {X1, y0 - b / 2.0}, {X1, y0}},
                         kFix, m_pen_layer_w035);
                if (Hollow(post.m_kind)) {
                    pen.Line(X1, y0 + b / 2.0 - s, X1 - q1, y0 + b / 2.0 - s, kFix, m_pen_layer_dashed);
                    pen.Line(X1, y0 - b / 2.0 + s, X1 - q1 - b, y0 - b / 2.0 + s, kFix, m_pen_layer_dashed);
                }
            }
            // The post.
            const double b = post.m_b, s = post.m_t;
            const double PL = -450.0 - DHR - DHP - b / 2.0, PR = PL + b;
            const double PB = -t - sp.m_post_step_ds0 - sp.m_post_step_dl;
            const double PT = HHR - handrail.m_h - sp.m_post_hr_dz;
            const double hh = handrail.m_h;
            const double Hx = PL + b / 2.0 + DHP, Hy = HHR - hh / 2.0;
            // A post set into a round handrail: the top between the points where it meets the
            // handrail's circle lies inside the handrail and is not drawn. The joint is judged
            // with the first flight's gap; where the drawn flight's gap leaves the post below
            // the circle, or the circle misses the top, the top is drawn straight.
            double top_l = PR, top_r = PL;  // visible top: PL..top_l and top_r..PR
            double w_cut = 0.0, d_cut = 0.0;
            if (Round(handrail) && ban->CalcMemberEndCut(KIBAN_MEMBER_POST, KIBAN_MEMBER_HANDRAIL, w_cut, d_cut) == 1) {
                const double r = hh / 2.0, dz = sp.m_post_hr_dz;
                const double root = r * r - (r + dz) * (r + dz);
                if (root > 0.0) {
                    top_l = std::clamp(Hx - std::sqrt(root), PL, PR);
                    top_r = std::clamp(Hx + std::sqrt(root), PL, PR);
                }
            }
            const double foot_r = arm ? PB + b : PB;
            if (top_l < top_r)
                pen.Path({{top_l, PT}, {PL, PT}, {PL, PB}, {PR, foot_r}, {PR, PT}, {top_r, PT}}, kPost,
                         m_pen_layer_w035);
            else
                pen.Path({{PL, PT}, {PL, PB}, {PR, foot_r}, {PR, PT}, {PL, PT}}, kPost, m_pen_layer_w035);
            if (Hollow(post.m_kind)) {
                pen.Line(PL + s, PB, PL + s, PT, kPost, m_pen_layer_dashed);
                pen.Line(PR - s, PB, PR - s, PT, kPost, m_pen_layer_dashed);
            }
            pen.Line(PL - n, PB + sp.m_post_step_dl, PR + q + n, PB + sp.m_post_step_dl, kPost, m_pen_c7_dashdot);
            pen.Line(PL + b / 2.0, PB - 3.0 * n, PL + b / 2.0, PT + 3.0 * n, kPost, m_pen_c7_dashdot);

            // A profile in section with its centre lines.
            auto section = [&](const ProfileRecord& p, double cx, double cy, std::int32_t layer) {
                const double h = p.m_h, w = p.m_b > 0.0 ? p.m_b : p.m_h;
                if (Round(p)) {
                    pen.Circle(cx, cy, h / 2.0, layer, m_pen_layer_w035);
                    if (p.m_kind == 5 && p.m_t > 0.0)
                        pen.Circle(cx, cy, h / 2.0 - p.m_t, layer, m_pen_layer_w035);
                } else {
                    pen.Path({{cx - w / 2.0, cy - h / 2.0}, {cx + w / 2.0, cy - h / 2.0}, {cx + w / 2.0, cy + h / 2.0},
                              {cx - w / 2.0, cy + h / 2.0}, {cx - w / 2.0, cy - h / 2.0}},
                             layer, m_pen_layer_w035);
                    if ((p.m_kind == 1 || p.m_kind == 2) && p.m_t > 0.0 && p.m_t * 2.0 < std::min(w, h)) {
                        const double r = p.m_t;
                        pen.Path({{cx - w / 2.0 + r, cy - h / 2.0 + r}, {cx + w / 2.0 - r, cy - h / 2.0 + r},
                                  {cx + w / 2.0 - r, cy + h / 2.0 - r}, {cx - w / 2.0 + r, cy + h / 2.0 - r},
                                  {cx - w / 2.0 + r, cy - h / 2.0 + r}},
                                 layer, m_pen_layer_w035);
                    }
                }
                pen.Line(cx - w / 2.0 - n, cy, cx + w / 2.0 + n, cy, layer, m_pen_c7_dashdot);
                pen.Line(cx, cy - h / 2.0 - n, cx, cy + h / 2.0 + n, layer, m_pen_c7_dashdot);
            };
            section(handrail, Hx, Hy, kHandrail);
            const bool filling_booms = (rail.m_fill[k] & 0x2) != 0;
            const ProfileRecord& upper = filling_booms ? rail.m_prof_bar[k] : rail.m_prof_upper_boom[k];
            const ProfileRecord& lower = filling_booms ? rail.m_prof_bar[k] : rail.m_prof_lower_boom[k];
            const double fx = PL + b / 2.0 - sp.m_post_fill_d;
            // A boom lacking its neighbour is placed as if the neighbour were there.
            const double yU = HHR - handrail.m_h - sp.m_upper_boom_dhandrail - upper.m_h / 2.0;
            const double yL = sp.m_lower_boom_dlnd + lower.m_h / 2.0;
            if (rail.m_nbooms[k] >= 2)
                section(upper, fx, yU, kUpperBoom);
            if (rail.m_nbooms[k] >= 1)
                section(lower, fx, yL, kLowerBoom);
            if (rail.m_fb_valid[k])
                section(rail.m_prof_fb[k], PL + b / 2.0 - sp.m_post_fb_d, sp.m_fb_dlnd + rail.m_prof_fb[k].m_h / 2.0,
                        kFootBracket);
            if (filling_booms)
                for (int j = 1; j <= sp.m_fill_nbeams && j <= 100; ++j)
                    section(rail.m_prof_bar[k], fx, yL + j * (yU - yL) / (sp.m_fill_nbeams + 1), kFilling);

            // The filling bars, seen from their side between the lower boom and the member above.
            double g_t = 0.0, g_b = 0.0;
            double yb = 0.0, yt = 0.0;
            const bool bars = (rail.m_fill[k] & 0x4) != 0;
            if (bars) {
                const ProfileRecord& bar = rail.m_prof_bar[k];
                const double w = IDBarSectionWidth(bar);
                IDBarSectionInput in;
                in.bar = &bar;
                in.lower = &lower;
                in.upper = &upper;
                in.handrail = &handrail;
                in.two_booms = rail.m_nbooms[k] >= 2;
                in.filling_booms = filling_booms;
                in.upper_gap = rail.m_dbeamboom0[k];
                in.lower_centre = yL;
                in.upper_centre = yU;
                in.handrail_bottom = HHR - hh;
                IDBarEnd eb, et;
                IDBarSectionEnds(*ban, in, eb, et);
                g_b = eb.g;
                g_t = et.g;
                const double R_t = in.two_booms ? upper.m_h / 2.0 : hh / 2.0;
                BarEnds e{fx - w / 2.0, fx + w / 2.0, eb.y, et.y, eb.coped, et.coped,
                          Round(lower) ? CornerPiece(w, lower.m_h / 2.0, g_b) : 0.0, CornerPiece(w, R_t, g_t)};
                yb = e.yb;
                yt = e.yt;
                DrawBarOutline(pen, e, kFilling, m_pen_layer_w035);
                if (Hollow(bar.m_kind) && bar.m_t > 0.0) {
                    pen.Line(e.xa + bar.m_t, yb, e.xa + bar.m_t, yt, kFilling, m_pen_layer_dashed);
                    pen.Line(e.xb - bar.m_t, yb, e.xb - bar.m_t, yt, kFilling, m_pen_layer_dashed);
                }
                if (std::fabs(sp.m_post_fill_d) > 0.0)
                    pen.Line(fx, yb - 3.0 * n, fx, yt + 3.0 * n, kFilling, m_pen_c7_dashdot);
            }

            if (!dims)
                continue;
            // The measures that set the railing's position and heights: the horizontal ones over
            // the handrail and under the post's foot, the vertical ones left of the post, whichever
            // way a measure runs (a post set into the handrail, a bar set into its neighbour).
            BCDrawStyle* ds = m_text_25_extra;
            const double axis = PL + b / 2.0, ds0 = sp.m_post_step_ds0;
            auto over = [&](double xa, double xb, double y, double offset) {
                pen.Dim(std::min(xa, xb), y, std::max(xa, xb), y, 1, offset, ds);
            };
            auto under = [&](double xa, double xb, double offset) {
                pen.Dim(std::min(xa, xb), PB, std::max(xa, xb), PB, -1, offset, ds);
            };
            auto left = [&](double ya, double yb_, double offset) {
                pen.Dim(PL, std::min(ya, yb_), PL, std::max(ya, yb_), 1, offset, ds);
            };
            over(axis, Hx, Hy + hh / 2.0, 8.0);
            over(Hx, Hx + DHR, Hy + hh / 2.0, 13.0);
            left(PT, Hy - hh / 2.0, 8.0);
            // The bars' gaps one row further out: the top one may lie at the handrail, beside DZ.
            if (bars && g_t != 0.0)
                left(yt, yt - g_t, 13.0);
            if (bars && g_b != 0.0)
                left(yb, yb + g_b, 13.0);
            left(-t - ds0, -t, 13.0);
            left(PB, -t - ds0, 8.0);
            // Under the foot, one row after the other.
            double running = 8.0;
            if (PR < -450.0 - 1e-6) {
                under(PR, -450.0, running);
                running += 5.0;
            }
            if (q > 1e-6) {
                under(PR, PR + q, running);
                running += 5.0;
            }
            if (rail.m_fb_valid[k]) {
                if (std::fabs(sp.m_post_fb_d) >= 1e-6) {
                    under(axis - sp.m_post_fb_d, axis, running);
                    running += 5.0;
                }
                if (std::fabs(sp.m_post_fill_d) >= 1e-6)
                    under(axis - sp.m_post_fill_d, axis, running);
            }
            pen.Dim(-250.0, Hy + hh / 2.0, -250.0, 0.0, 1, 8.0, ds);
        }
        // The two sides stand over each other where the handrail is set far off the stair edge:
        // a dimension whose text would stand on another text, or whose line on another line,
        // takes the next row out (each side keeps every one of its measures).
        if (dims)
            IDSpreadDimensions(block, n, 0, 5.0f, 3, 0, 1);
        CalcBlockExtents(block, n, -1, 0.0, 0.0, 0.0);
        if (block->m_d[0] > block->m_d[2])
            continue;  // no side drawn: nothing to place
        PlaceFinished(block, n, pack ? ID_PLACE_ROWS : ID_PLACE_PAGE, page_w, page_h, 8);
    }
    return 0;
}

/*
 * Builds a stair beam of one side and flight as a list of box pieces. Each piece is stored as four
 * quadrilateral faces (top, two sides, bottom) together with kind and cut flags. Init copies the
 * beam's construction data and must come first. CalcSegmentParts, CalcSegmentOutline and
 * CalcSegment3D each pick the flight's two edge lines through Begin, build the flight pieces from
 * the edges' point pairs in BuildFlightPieces and add landing pieces: on the edges as they lie, on
 * edges unrolled into a plane, or in the 3D builder's corner order. CalcCutAngles derives the end
 * cuts from the difference in edge lengths, and GetStartCutAngle and GetEndCutAngle hand them out
 * per piece from the shared m_faces, m_piece_flags and m_npieces that each segment call rebuilds.
 */
#include "geometry/KIBeam.h"

#include <cmath>
#include <utility>

#include "foundation/geometry/BCGeom.h"
#include "model/ACConstr.h"

namespace {

struct P2 {
    double x;
    double y;
};

// A plan point with its height; four of them make a face.
struct Corner {
    P2 p;
    double z;
};

using Face = Corner[4];

P2 Start(const BCLine& l) { return {l.m_x1, l.m_y1}; }
P2 End(const BCLine& l) { return {l.m_x2, l.m_y2}; }
P2 At(const BCLine& l, int k) { return {l.m_points[k].x, l.m_points[k].y}; }
double Z(const BCLine& l, int k) { return l.m_points[k].z; }
double Dist(P2 a, P2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Cut angle of a difference in length across a beam of width b, in degrees.
double CutAlpha(double delta, double b) { return std::atan2(std::fabs(delta), b) * 180.0 / BC_PI; }

// The signed cut for a difference: sign_if_longer * alpha when delta > 0.01, the opposite sign
// when delta < -0.01, else 0.
double SignedCut(double delta, double b, int sign_if_longer)
{
    // For delta = 30 and b = 30, the angle is atan2(30, 30) = 45 degrees, returned as 45 *
    // sign_if_longer; delta = -30 gives the opposite sign.
    if (delta > 0.01)
        return sign_if_longer * CutAlpha(delta, b);
    if (delta < -0.01)
        return -sign_if_longer * CutAlpha(delta, b);
    return 0.0;
}

// Corner orders of the 3D builder: position p takes the export corner kOrder[row][face][p].
constexpr int kOrder[4][4][4] = {
    // kinds 0, 2, 6
    {{0, 1, 2, 3}, {0, 1, 2, 3}, {3, 2, 1, 0}, {1, 0, 3, 2}},
    // kind 4
    {{1, 2, 3, 0}, {0, 1, 2, 3}, {0, 3, 2, 1}, {1, 0, 3, 2}},
    // kinds 3, 5, 7
    {{0, 3, 2, 1}, {1, 2, 3, 0}, {1, 2, 3, 0}, {0, 3, 2, 1}},
    // landing beams
    {{0, 3, 2, 1}, {1, 2, 3, 0}, {1, 2, 3, 0}, {2, 1, 0, 3}},
};

// Landing flags outrank the kind, so every landing piece takes row 3.
int OrderRow(int flags)
{
    if (flags & (BEAM_LANDING1 | BEAM_LANDING2))
        return 3;
    switch (flags & KIBEAM_KIND_MASK) {
    case KIBEAM_KIND_START_LEVEL:
        return 1;
    case KIBEAM_KIND_END_RISE:
    case KIBEAM_KIND_START_RISE:
    case KIBEAM_KIND_RISE:
        return 2;
    default:
        return 0;
    }
}

}  // namespace

KIBeam::KIBeam() = default;

// Copies the construction data and returns 1. m_bound is cleared first and set only at the end,
// and every calculation checks it. m_lateral is 1 only for construction type 1.
int KIBeam::Init(const double (&turn_angles)[2], const ACConstr& constr, int dir, int nflights)
{
    m_turn_angles = turn_angles;
    m_nflights = nflights;
    m_bound = 0;
    m_npieces = 0;
    m_lateral = constr.m_type == 1 ? 1 : 0;
    m_dir = dir;
    m_profile = constr.m_profile;
    m_floor_buildup = constr.m_dfloor;
    m_start_code = constr.m_btmtread;
    m_start_drop1 = constr.m_bm_btm_delta;
    m_flight_edges[0] = constr.m_beam_a;
    m_flight_edges[1] = constr.m_beam_b;
    m_flight_edges[2] = constr.m_beam_c;
    m_flight_edges[3] = constr.m_beam_d;
    m_landing_edges[0] = constr.m_ext_c;
    m_landing_edges[1] = constr.m_ext_d;
    m_landing_segment = constr.m_ext_owner;
    for (int i = 0; i < 4; ++i) {
        // Four plan points, two per side, which CalcCutAngles reads for a middle flight.
        m_mid_start_points[i][0] = constr.m_second_start[2 * i];
        m_mid_start_points[i][1] = constr.m_second_start[2 * i + 1];
    }
    m_bound = 1;
    return 1;
}

// Returns 0 when unbound, when n is out of range, or when the piece lacks bit. A landing piece
// takes its landing's cut; any other piece takes segment_cut.
double KIBeam::CutAngleOf(int n, int bit, double segment_cut) const
{
    if (!m_bound || n < 0 || n >= m_npieces || !(m_piece_flags[n] & bit))
        return 0.0;
    if (m_piece_flags[n] & BEAM_LANDING1)
        return m_cut_landing1;
    if (m_piece_flags[n] & BEAM_LANDING2)
        return m_cut_landing2;
    return segment_cut;
}

double KIBeam::GetStartCutAngle(int n) const { return CutAngleOf(n, BEAM_CUT_START, m_cut_start); }

double KIBeam::GetEndCutAngle(int n) const { return CutAngleOf(n, BEAM_CUT_END, m_cut_end); }

// Sets the current segment's cuts from the difference in its edges' lengths across the profile
// width. All four cuts are cleared first, so a single flight or a missing edge gives none. Only
// side 0 passes a cut to a landing the segment owns. For a first flight, b = 60, delta = 60 and
// m_dir = 1 give m_cut_end = -45.
void KIBeam::CalcCutAngles()
{
    m_cut_start = m_cut_end = m_cut_landing1 = m_cut_landing2 = 0.0;
    if (m_nflights < 2 || !m_edge1 || !m_edge2)
        return;
    const double b = m_profile.m_b;
    const double delta = m_edge2->m_length - m_edge1->m_length;
    const bool side0 = m_side == 0;
    const int dir = m_dir;
    if (m_segment == 0) {
        m_cut_end = SignedCut(delta, b, -dir);
        if (side0 && m_landing_segment[0] == 0)
            m_cut_landing1 = m_cut_end;
    } else if (m_segment == 1 && m_nflights == 2) {
        m_cut_start = SignedCut(delta, b, dir);
        if (side0 && m_landing_segment[0] == 1)
            m_cut_landing1 = m_cut_start;
    } else if (m_segment == 1) {
        // Three flights: the middle flight's ends from its start points as recorded before the
        // lines were joined at the turns.
        const double* a = m_mid_start_points[side0 ? 2 : 0];
        const double* bb = m_mid_start_points[side0 ? 3 : 1];
        // ds is how far the middle flight's start on edge 1 lies beyond that on edge 2; de
        // compares the lengths left from those points to the edges' ends.
        const double ds = m_edge1->GetStationOfXY(a[0], a[1]) - m_edge2->GetStationOfXY(bb[0], bb[1]);
        m_cut_start = SignedCut(ds, b, -dir);
        const double de = Dist({bb[0], bb[1]}, End(*m_edge2)) - Dist({a[0], a[1]}, End(*m_edge1));
        m_cut_end = SignedCut(de, b, -dir);
        if (side0) {
            if (m_landing_segment[0] == 1)
                m_cut_landing1 = m_cut_start;
            if (m_landing_segment[1] == 1)
                m_cut_landing2 = m_cut_end;
        }
    } else if (m_segment == 2) {
        m_cut_start = SignedCut(delta, b, dir);
        if (side0 && m_landing_segment[1] == 2)
            m_cut_landing2 = m_cut_start;
    }
}

// Clears the pieces and picks the edges of side and segment: side 0 takes edges 2 and 3, any other
// side 0 and 1. Fails for a segment outside the flights or beyond the third.
bool KIBeam::Begin(int side, int segment, const BCLine*& e, const BCLine*& f)
{
    m_npieces = 0;
    if (!m_bound || segment < 0 || segment >= m_nflights || segment >= 3)
        return false;
    const int g = side != 0 ? 0 : 2;
    e = &m_flight_edges[g][segment];
    f = &m_flight_edges[g + 1][segment];
    return true;
}

// Only side 0 has landings. Landing k counts when its first edge has length and its owner is
// segment.
bool KIBeam::HasLanding(int side, int segment, int k) const
{
    return side == 0 && m_landing_edges[0][k].m_length > 0.0 && m_landing_segment[k] == segment;
}

// Stores piece n's faces at m_faces[4n] to [4n + 3] and its flags at m_piece_flags[n]. A piece
// beyond KIBEAM_PIECES is dropped without notice.
void KIBeam::AddPiece(int flags, const double (&c)[4][4][3])
{
    if (m_npieces >= KIBEAM_PIECES)
        return;
    for (int face = 0; face < 4; ++face) {
        BC3DFace& out = m_faces[4 * m_npieces + face];
        for (int k = 0; k < 4; ++k) {
            out.x[k] = c[face][k][0];
            out.y[k] = c[face][k][1];
            out.z[k] = c[face][k][2];
        }
    }
    m_piece_flags[m_npieces++] = flags;
}

namespace {

// Collects the corners of one piece face by face.
struct PieceCorners {
    // Corners as c[face][corner][x, y, z], the layout AddPiece reads.
    double c[4][4][3];
    void Set(int face, const Corner (&q)[4])
    {
        for (int k = 0; k < 4; ++k) {
            c[face][k][0] = q[k].p.x;
            c[face][k][1] = q[k].p.y;
            c[face][k][2] = q[k].z;
        }
    }
};

}  // namespace

// Builds a landing piece between edge lines l and m, each at its own height m_user_d1, reaching h
// above it. Both cuts are marked when turn angles are set and turn k is not exactly 90 degrees.
void KIBeam::AddLandingPiece(int k, const BCLine& l, const BCLine& m)
{
    const double h = m_profile.m_h;
    const double lz = l.m_user_d1, mz = m.m_user_d1;
    const P2 ls = Start(l), le = End(l), ms = Start(m), me = End(m);
    PieceCorners pc;
    pc.Set(KIBEAM_FACE_TOP, {{ls, mz + h}, {ms, mz + h}, {me, mz + h}, {le, lz + h}});
    pc.Set(KIBEAM_FACE_SIDE1, {{ls, lz + h}, {ls, lz}, {le, lz}, {le, lz + h}});
    pc.Set(KIBEAM_FACE_BOTTOM, {{ls, mz}, {ms, mz}, {me, mz}, {le, lz}});
    pc.Set(KIBEAM_FACE_SIDE2, {{ms, mz + h}, {ms, mz}, {me, mz}, {me, mz + h}});
    int flags = KIBEAM_KIND_STRAIGHT | (k == 0 ? BEAM_LANDING1 : BEAM_LANDING2);
    if (m_turn_angles && m_turn_angles[k] != 90.0)
        flags |= BEAM_CUT_START | BEAM_CUT_END;
    AddPiece(flags, pc.c);
}

// Builds a flight's pieces from edge lines E and F. It returns 0 unless both have the same even
// point count d. A rise stands on each pair i, i + 1 with even i, and a level piece on each even i
// between rises: d / 2 rises and d / 2 - 1 levels. A start piece is added when a line's start lies
// off its first point, and an end piece when its end lies off its last. d = 6 with both gaps gives
// 7 pieces.
int KIBeam::BuildFlightPieces(const BCLine& E, const BCLine& F, int segment)
{
    m_npieces = 0;
    const int d = E.m_npoints;
    if (d != F.m_npoints || d % 2 != 0 || d < 0)
        return 0;
    const double h = m_profile.m_h;
    const int cut_start = m_cut_start != 0.0 ? BEAM_CUT_START : 0;
    const int cut_end = m_cut_end != 0.0 ? BEAM_CUT_END : 0;
    PieceCorners pc;

    // Edges without points give one straight piece between the line ends, with its top at E's
    // m_user_d1 and h deep.
    if (d == 0) {
        const double z = E.m_user_d1;
        const P2 es = Start(E), ee = End(E), fs = Start(F), fe = End(F);
        pc.Set(KIBEAM_FACE_TOP, {{es, z}, {ee, z}, {fe, z}, {fs, z}});
        pc.Set(KIBEAM_FACE_SIDE1, {{es, z - h}, {ee, z - h}, {ee, z}, {es, z}});
        pc.Set(KIBEAM_FACE_BOTTOM, {{es, z - h}, {ee, z - h}, {fe, z - h}, {fs, z - h}});
        pc.Set(KIBEAM_FACE_SIDE2, {{fs, z - h}, {fe, z - h}, {fe, z}, {fs, z}});
        AddPiece(KIBEAM_KIND_STRAIGHT | cut_start | cut_end, pc.c);
        return 1;
    }

    // A gap means 0.5 or more in plan between either line's start and its first point.
    const bool start_gap = !(Dist(Start(E), At(E, 0)) < 0.5 && Dist(Start(F), At(F, 0)) < 0.5);
    const bool end_gap = !(Dist(End(E), At(E, d - 1)) < 0.5 && Dist(End(F), At(F, d - 1)) < 0.5);
    double H = 0.0;
    // Only the first flight drops its start: by nothing for code 3, by m_start_drop1 for code 1,
    // and by the floor buildup otherwise.
    if (segment == 0)
        H = m_start_code == 3 ? 0.0 : m_start_code == 1 ? m_start_drop1 : m_floor_buildup;

    // A rise piece at pair i from the heights a (on E) and a2 (on F) below it; dh is h for a
    // rise that meets a level piece above it (kind 7) and 0 for one that reaches the end
    // height (kind 3).
    auto rise = [&](int kind, int i, double a, double a2, double dh) {
        const P2 ei = At(E, i), ei1 = At(E, i + 1), fi = At(F, i), fi1 = At(F, i + 1);
        const double ze1 = Z(E, i + 1), zf1 = Z(F, i + 1);
        pc.Set(KIBEAM_FACE_TOP, {{ei, a2 + h}, {fi, a2 + h}, {fi, zf1}, {ei, ze1}});
        pc.Set(KIBEAM_FACE_SIDE1, {{ei, a + h}, {ei1, a}, {ei1, ze1 - dh}, {ei, ze1}});
        pc.Set(KIBEAM_FACE_BOTTOM, {{ei1, a2}, {fi1, a2}, {fi1, zf1 - dh}, {ei1, ze1 - dh}});
        pc.Set(KIBEAM_FACE_SIDE2, {{fi, a2 + h}, {fi1, a2}, {fi1, zf1 - dh}, {fi, zf1}});
        AddPiece(kind, pc.c);
    };
    // The first rise standing on the start height (kind 5); dh as for rise.
    auto first_rise = [&](int kind, double e0, double f0, double dh) {
        const P2 ep0 = At(E, 0), ep1 = At(E, 1), fp0 = At(F, 0), fp1 = At(F, 1);
        const double ze1 = Z(E, 1), zf1 = Z(F, 1);
        pc.Set(KIBEAM_FACE_TOP, {{ep0, f0}, {fp0, f0}, {fp0, zf1}, {ep0, ze1}});
        pc.Set(KIBEAM_FACE_SIDE1, {{ep0, e0}, {ep1, e0}, {ep1, ze1 - dh}, {ep0, ze1}});
        pc.Set(KIBEAM_FACE_BOTTOM, {{ep1, f0}, {fp1, f0}, {fp1, zf1 - dh}, {ep1, ze1 - dh}});
        pc.Set(KIBEAM_FACE_SIDE2, {{fp0, f0}, {fp1, f0}, {fp1, zf1 - dh}, {fp0, zf1}});
        AddPiece(kind, pc.c);
    };
    auto level = [&](int i) {
        const P2 em2 = At(E, i - 2), em1 = At(E, i - 1), ei = At(E, i), ep1 = At(E, i + 1);
        const P2 fm2 = At(F, i - 2), fm1 = At(F, i - 1), fi = At(F, i), fp1 = At(F, i + 1);
        const double ze = Z(E, i), zf = Z(F, i);
        pc.Set(KIBEAM_FACE_TOP, {{em2, zf + h}, {ei, ze + h}, {fi, zf + h}, {fm2, zf + h}});
        pc.Set(KIBEAM_FACE_SIDE1, {{em1, ze}, {ep1, ze}, {ei, ze + h}, {em2, ze + h}});
        pc.Set(KIBEAM_FACE_BOTTOM, {{em1, zf}, {ep1, ze}, {fp1, zf}, {fm1, zf}});
        pc.Set(KIBEAM_FACE_SIDE2, {{fm1, zf}, {fp1, zf}, {fi, zf + h}, {fm2, zf + h}});
        AddPiece(KIBEAM_KIND_LEVEL, pc.c);
    };
    auto end_level = [&]() {
        const int j = d - 1;
        const P2 ej = At(E, j), ej1 = At(E, j - 1), fj = At(F, j), fj1 = At(F, j - 1), ee = End(E), fe = End(F);
        const double ze = Z(E, j), zf = Z(F, j);
        pc.Set(KIBEAM_FACE_TOP, {{ej1, zf}, {ee, ze}, {fe, zf}, {fj1, zf}});
        pc.Set(KIBEAM_FACE_SIDE1, {{ej, ze - h}, {ee, ze - h}, {ee, ze}, {ej1, ze}});
        pc.Set(KIBEAM_FACE_BOTTOM, {{ej, zf - h}, {ee, ze - h}, {fe, zf - h}, {fj, zf - h}});
        pc.Set(KIBEAM_FACE_SIDE2, {{fj, zf - h}, {fe, zf - h}, {fe, zf}, {fj1, zf}});
        AddPiece(KIBEAM_KIND_END_LEVEL | cut_end, pc.c);
    };

    // Start: the pair-0 heights lowered by the start drop.
    double e0 = Z(E, 0) - H, f0 = Z(F, 0) - H;
    if (start_gap) {
        const P2 es = Start(E), fs = Start(F), ep0 = At(E, 0), ep1 = At(E, 1), fp0 = At(F, 0), fp1 = At(F, 1);
        pc.Set(KIBEAM_FACE_TOP, {{fs, f0 + h}, {es, f0 + h}, {ep0, e0 + h}, {fp0, f0 + h}});
        pc.Set(KIBEAM_FACE_SIDE1, {{es, e0}, {ep1, e0}, {ep0, e0 + h}, {es, e0 + h}});
        pc.Set(KIBEAM_FACE_BOTTOM, {{fs, f0}, {es, f0}, {ep1, e0}, {fp1, f0}});
        pc.Set(KIBEAM_FACE_SIDE2, {{fs, f0}, {fp1, f0}, {fp0, f0 + h}, {fs, f0 + h}});
        AddPiece(KIBEAM_KIND_START_LEVEL | cut_start, pc.c);
    } else if (m_lateral == 1 && E.m_points[0].flag == -1) {
        // A raised start: the first rise begins one profile height higher.
        H = -h;
        e0 = Z(E, 0) - H;
        f0 = Z(F, 0) - H;
    }

    if (d == 2) {
        // A single rise: the start rule's rise is the only one; the end rule adds its level piece
        // (end gap) or the rise itself reaches the end height.
        if (end_gap) {
            if (start_gap)
                rise(KIBEAM_KIND_RISE, 0, e0, f0, h);
            else
                first_rise(KIBEAM_KIND_START_RISE, e0, f0, h);
            end_level();
        } else if (start_gap) {
            rise(KIBEAM_KIND_END_RISE, 0, e0, f0, 0.0);
        } else {
            first_rise(KIBEAM_KIND_END_RISE, e0, f0, 0.0);
        }
        return 1;
    }

    if (start_gap)
        rise(KIBEAM_KIND_RISE, 0, e0, f0, h);
    else
        first_rise(KIBEAM_KIND_START_RISE, e0, f0, h);
    // For d = 6 this runs once, with i = 2; level 4 and the last rise at 4 follow below.
    for (int i = 2; i <= d - 4; i += 2) {
        level(i);
        rise(KIBEAM_KIND_RISE, i, Z(E, i), Z(F, i), h);
    }
    level(d - 2);
    if (end_gap) {
        rise(KIBEAM_KIND_RISE, d - 2, Z(E, d - 2), Z(F, d - 2), h);
        end_level();
    } else {
        rise(KIBEAM_KIND_END_RISE, d - 2, Z(E, d - 2), Z(F, d - 2), 0.0);
    }
    return 1;
}

// Builds the pieces on the edge lines as they lie. Cut angles come first because BuildFlightPieces
// reads them. Returns 0 when Begin or BuildFlightPieces fails.
int KIBeam::CalcSegmentParts(int side, int segment)
{
    const BCLine* e = nullptr;
    const BCLine* f = nullptr;
    if (!Begin(side, segment, e, f))
        return 0;
    m_segment = segment;
    m_side = side;
    m_edge1 = e;
    m_edge2 = f;
    CalcCutAngles();
    if (!BuildFlightPieces(*e, *f, segment))
        return 0;
    // Edge lines without points give the one straight piece only.
    for (int k = 0; k < 2 && e->m_npoints > 0; ++k)
        if (HasLanding(side, segment, k))
            AddLandingPiece(k, m_landing_edges[0][k], m_landing_edges[1][k]);
    return 1;
}

// Builds the same pieces on the edges unrolled into a plane. Cut angles still come from the edges
// as they lie, which are set as m_edge1 and m_edge2 before CalcCutAngles.
int KIBeam::CalcSegmentOutline(int side, int segment)
{
    const BCLine* e = nullptr;
    const BCLine* f = nullptr;
    if (!Begin(side, segment, e, f))
        return 0;
    const double b = m_profile.m_b;
    // The edge lines unrolled along +x: q from (0, 0), p from (0, b), each point at its plan
    // distance from its line's start with its height and type.
    BCLine q, p;
    auto develop = [](const BCLine& src, double y, BCLine& dst) {
        dst.SetFromPointAngleLength(0.0, y, BC_PI / 2.0, src.m_length);
        dst.m_user_d1 = src.m_user_d1;
        dst.AllocPoints();
        // Points beyond BC_LINE_MAX_POINTS are left out.
        const int n = src.m_npoints < BC_LINE_MAX_POINTS ? src.m_npoints : BC_LINE_MAX_POINTS;
        for (int k = 0; k < n; ++k) {
            const BCLinePoint& s = src.m_points[k];
            BCLinePoint& t = dst.m_points[k];
            // A point at (3, 4) from the line's start lands at x = 5. Only plan distance counts,
            // so the unrolled line keeps heights but not turns.
            t.station = std::hypot(s.x - src.m_x1, s.y - src.m_y1);
            t.x = t.station;
            t.y = y;
            t.z = s.z;
            t.type = s.type;
            t.flag = 0;
        }
        dst.m_npoints = n;
    };
    develop(*e, 0.0, q);
    develop(*f, b, p);
    m_edge1 = e;
    m_edge2 = f;
    m_segment = segment;
    m_side = side;
    CalcCutAngles();
    if (!BuildFlightPieces(q, p, segment))
        return 0;
    for (int k = 0; k < 2 && e->m_npoints > 0; ++k) {
        if (!HasLanding(side, segment, k))
            continue;
        const BCLine& l = m_landing_edges[0][k];
        const BCLine& m = m_landing_edges[1][k];
        double x0 = std::hypot(e->m_x1 - l.m_x1, e->m_y1 - l.m_y1);
        // Landing 0 of the second flight and landing 1 of the third lie at negative x, before the
        // unrolled start.
        if ((k == 0 && segment == 1) || (k == 1 && segment == 2))
            x0 = -x0;
        q.SetFromPointAngleLength(x0, 0.0, BC_PI / 2.0, l.m_length);
        q.m_user_d1 = l.m_user_d1;
        p.SetFromPointAngleLength(x0, b, BC_PI / 2.0, m.m_length);
        p.m_user_d1 = m.m_user_d1;
        AddLandingPiece(k, q, p);
    }
    return 1;
}

// Builds the pieces for the 3D builder. For m_dir < 0, the two edges and the landing edges swap
// roles, and afterwards each face's corners are put in kOrder's order. BuildFlightPieces reads the
// cut angles left by the last CalcCutAngles.
int KIBeam::CalcSegment3D(int side, int segment)
{
    const BCLine* e = nullptr;
    const BCLine* f = nullptr;
    if (!Begin(side, segment, e, f))
        return 0;
    const bool swap = m_dir < 0;
    if (swap)
        std::swap(e, f);
    if (!BuildFlightPieces(*e, *f, segment))
        return 0;
    for (int k = 0; k < 2 && e->m_npoints > 0; ++k) {
        if (!HasLanding(side, segment, k))
            continue;
        const BCLine& l = m_landing_edges[swap ? 1 : 0][k];
        const BCLine& m = m_landing_edges[swap ? 0 : 1][k];
        AddLandingPiece(k, l, m);
    }
    Reorder3D();
    return 1;
}

// Permutes each face's four corners by the row OrderRow gives for the piece's flags.
void KIBeam::Reorder3D()
{
    for (int n = 0; n < m_npieces; ++n) {
        const int row = OrderRow(m_piece_flags[n]);
        for (int face = 0; face < 4; ++face) {
            BC3DFace& f = m_faces[4 * n + face];
            // The copy lets every corner read its source from the face as it was, not from a
            // corner already moved.
            const BC3DFace src = f;
            for (int k = 0; k < 4; ++k) {
                const int from = kOrder[row][face][k];
                f.x[k] = src.x[from];
                f.y[k] = src.y[from];
                f.z[k] = src.z[from];
            }
        }
    }
}

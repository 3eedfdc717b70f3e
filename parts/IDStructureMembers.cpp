// Builders of the stair's structure: step plates and step mounts, beams, and the post marks and
// fixing holes on the stringers. The stringers and the spindle are in
// parts/IDStringerMembers.cpp and parts/IDChannelStringerMembers.cpp.
//
// Each runs inside a build (IDExportMetaData::BuildFromStair / BuildFromSpiralStair) and
// appends its records through the model's operations; it returns 0, or -1 when an append
// failed. A part whose geometry cannot be computed is skipped.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "foundation/core/KCText.h"
#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "model/ACSpiralStair.h"
#include "parts/IDExportMetaData.h"
#include "parts/IDMemberGeometry.h"
#include "parts/IDStructureShared.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The plan point at distance d from (x, y) in the path direction a.
BC3DPoint Along(const BC3DPoint& p, double a, double d)
{
    return BC3DPoint(p.x + d * std::sin(a), p.y + d * std::cos(a), p.z);
}

// The plan point q turned about p by the angle (path convention: positive clockwise).
BC3DPoint TurnedAbout(const BC3DPoint& p, const BC3DPoint& q, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = q.x - p.x, dy = q.y - p.y;
    return BC3DPoint(p.x + c * dx + s * dy, p.y + c * dy - s * dx, q.z);
}

// The first member of a cross section, or -1.
int MemberOfSection(const IDExportMetaData& m, int section)
{
    for (int i = 0; i < m.m_member_count; ++i)
        if (m.GetMember(i)->m_cross_section == section)
            return i;
    return -1;
}

// The plate member of a step outline (laid in its own frame): the first cross section whose
// outline matches within the tolerances and its first member, or a new cross section ("BL" and
// the thickness) and a new member (usage step, "Stufe_i", position i, length the outline's
// width). The member's id (added set when it is new), or -1 when an append failed.
int StepPlateMember(IDExportMetaData& m, const BCArcLine& work, double tol_r, double tol_a, double thickness,
                    int material, int i, bool& added)
{
    added = false;
    int section = MatchingPlate(m, work, tol_r, tol_a);
    int member = section >= 0 ? MemberOfSection(m, section) : -1;
    double xmin, ymin, xmax, ymax;
    work.GetBoundingBox(xmin, ymin, xmax, ymax);
    const double width = std::fabs(xmax - xmin), depth = std::fabs(ymax - ymin);
    if (section < 0) {
        section = m.AddCrossSection();
        if (section < 0)
            return -1;
        IDCrossSection& cs = *m.GetCrossSection(section);
        cs.m_kind = ID_SECTION_PLATE;
        CopyOutline(work, cs.m_outline);
        FormatText(cs.m_designation, ID_NAME_CAP, u"BL%.0f", thickness);
        cs.m_size_b = width;
        cs.m_size_a = depth;
    }
    if (member < 0) {
        member = m.AddMember();
        if (member < 0)
            return -1;
        IDMember& r = *m.GetMember(member);
        r.m_cross_section = section;
        r.m_material = material;
        r.m_length = width;
        r.m_usage = ID_USAGE_STEP;
        FormatText(r.m_block_name, ID_TEXT_CAP, u"Stufe_%d", i);
        FormatText(r.m_position, ID_POSITION_CAP, u"%d", i);
        added = true;
    }
    return member;
}

// A step's location: member, usage, running number and label.
IDMemberLocation* StepLocation(IDExportMetaData& m, int member, int i)
{
    const int loc = m.AddMemberLocation();
    if (loc < 0)
        return nullptr;
    IDMemberLocation& l = *m.GetLocation(loc);
    l.m_member = member;
    l.m_usage = ID_USAGE_STEP;
    l.m_position_index = i + 1;
    FormatText(l.m_label, ID_LABEL_CAP, u"Stufe %d", i + 1);
    return &l;
}

// Index of the flight whose side line lies nearest to a plan point, -1 without side lines.
int NearestSideLine(const BCLine* lines, int nflights, double x, double y)
{
    int best = -1;
    double best_d = 0.0;
    for (int f = 0; lines && f < std::min(nflights, 3); ++f) {
        const BCLine& l = lines[f];
        double t = (x - l.m_x1) * l.m_sin + (y - l.m_y1) * l.m_cos;
        t = std::clamp(t, 0.0, l.m_length);
        const double d = std::hypot(x - l.XAtStation(t), y - l.YAtStation(t));
        if (best < 0 || d < best_d - 1e-9) {
            best = f;
            best_d = d;
        }
    }
    return best;
}

}  // namespace

int MatchingPlate(const IDExportMetaData& m, const BCArcLine& outline, double tol_r, double tol_a)
{
    for (int i = 0; i < m.m_cross_section_count; ++i) {
        const IDCrossSection* cs = m.GetCrossSection(i);
        if (cs && cs->m_kind == ID_SECTION_PLATE && cs->m_outline.GetCount() == outline.GetCount() &&
            cs->m_outline.ElementsEqual(tol_r, tol_a, outline))
            return i;
    }
    return -1;
}

void CopyOutline(const BCArcLine& source, BCArcLine& target)
{
    target.AllocElements(std::max(1, source.GetCount()));
    target.Clear();
    target.SetStart(source.m_start_x, source.m_start_y, source.m_start_angle);
    for (int i = 0; i < source.GetCount(); ++i) {
        const BCArcLineElement& e = *source.GetElement(i);
        target.AppendElement(e.r, e.a, e.extra, e.type);
    }
}

int NewMaterial(IDExportMetaData& m, const char16_t* name)
{
    const int id = m.AddMaterial();
    if (id >= 0)
        IDSetText(m.GetMaterial(id)->m_name, name);
    return id;
}

int ProfileSection(IDExportMetaData& m, const ProfileRecord& profile, bool exchange_sizes, int& material)
{
    material = NewMaterial(m, profile.m_material_name);
    if (material < 0)
        return -1;
    const int section = m.AddCrossSection();
    if (section < 0)
        return -1;
    IDCrossSection& cs = *m.GetCrossSection(section);
    cs.SetFromProfile(profile);
    cs.m_size_a = exchange_sizes ? profile.m_b : profile.m_h;
    cs.m_size_b = exchange_sizes ? profile.m_h : profile.m_b;
    return section;
}


// ---------------------------------------------------------------------------------------------
// Step plates

int IDExportMetaData::AddStepMembers(const KIStairAccess& access)
{
    if (!access.Valid() || !access.m_steps.m_valid)
        return 0;
    const int wood = NewMaterial(*this, u"Holz");
    if (wood < 0)
        return -1;
    const KIStep& steps = access.m_steps;
    const double thickness = steps.m_step_d;
    BCArcLine work;
    for (int i = 0; i < steps.m_nsteps; ++i) {
        work.AllocElements(64);
        work.Clear();
        double height = 0.0;
        int rear = 0;
        if (!steps.GetStepOutline(i, work, height, rear) || work.GetCount() < 2)
            continue;
        // Closed at its start (an outline that ends there already stays as it is).
        work.LineTo(work.m_start_x, work.m_start_y);
        const BC3DPoint start(work.m_start_x, work.m_start_y, 0.0);
        const BCArcLineElement second = *work.GetElement(1);
        work.MoveTo(0.0, 0.0);
        work.RotateAbout(0.0, 0.0, m_direction * kPi / 2.0 - work.m_start_angle);

        bool added = false;
        const int member = StepPlateMember(*this, work, 0.8, 0.2, thickness, wood, i, added);
        IDMemberLocation* lp = member >= 0 ? StepLocation(*this, member, i) : nullptr;
        if (!lp)
            return -1;
        IDMemberLocation& l = *lp;
        const double z = height - thickness / 2.0;
        l.m_origin.Set(start.x, start.y, z);
        BC3DPoint x(second.ex, second.ey, z);
        if (m_direction == -1)
            x = TurnedAbout(l.m_origin, x, kPi);
        l.m_x_point = x;
        l.m_y_point = TurnedAbout(l.m_origin, x, -kPi / 2.0);
    }
    return 0;
}

int IDExportMetaData::AddSpiralStepMembers(const KISpiralStairAccess& access)
{
    if (!access.Valid() || !access.m_stair)
        return 0;
    KISpiralStep steps = access.m_steps;
    if (!steps.m_valid && !steps.Init(access.m_stair))
        return 0;
    const int wood = NewMaterial(*this, u"Holz");
    if (wood < 0)
        return -1;
    const int nsteps = std::clamp(access.m_stair->m_steps.m_nsteps, 0, ACSPIRAL_MAX_STEPS);
    BCArcLine work;
    for (int i = 0; i < nsteps; ++i) {
        work.AllocElements(64);
        work.Clear();
        double height = 0.0;
        int rear = 0;
        if (!steps.CalcSpiralStep(i, &work, &height, &rear) || work.GetCount() < 2)
            continue;
        work.LineTo(work.m_start_x, work.m_start_y);
        const double ref_x = steps.m_wl_x, ref_y = steps.m_wl_y, dir_angle = steps.m_wl_dir;
        work.RotateAbout(ref_x, ref_y, -(m_direction * kPi / 2.0 + dir_angle));

        bool added = false;
        const int member = StepPlateMember(*this, work, 0.1, 0.005, steps.m_step_d, wood, i, added);
        if (member < 0)
            return -1;
        if (added) {
            IDMember& r = *GetMember(member);
            r.m_edge1 = steps.m_front;
            r.m_edge2 = steps.m_rear;
            r.m_step_radii[0] = steps.m_front_outer;
            r.m_step_radii[1] = steps.m_front_mode >= 2 ? steps.m_front_inner : steps.m_front_outer;
            r.m_step_radii[2] = steps.m_rear_outer;
            r.m_step_radii[3] = steps.m_rear_mode >= 2 ? steps.m_rear_inner : steps.m_rear_outer;
        }
        IDMemberLocation* lp = StepLocation(*this, member, i);
        if (!lp)
            return -1;
        IDMemberLocation& l = *lp;
        l.m_origin.Set(ref_x, ref_y, height - steps.m_step_d);
        l.m_x_point = Along(l.m_origin, dir_angle, 100.0);
        l.m_y_point = l.m_x_point;
        l.m_y_point.z += 100.0;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Step mounts

int IDExportMetaData::AddStepMountMembers(const KIStairAccess& access)
{
    const KIStep& bound = access.m_steps;
    if (!access.Valid() || !bound.m_valid || bound.m_use_step_mount != 1 || !bound.m_mount_profile)
        return 0;
    const ProfileRecord profile = *bound.m_mount_profile;
    int material = -1;
    const int section = ProfileSection(*this, profile, false, material);
    if (section < 0)
        return -1;
    const bool flat = profile.m_rotated == 1;
    // The mounts are numbered after the stringer pieces this build will number.
    int number = CountStringerPieces(access);

    KIStep steps = bound;
    BCArcLine first, second;
    first.AllocElements(64);
    second.AllocElements(64);
    for (int side = 0; side < 2; ++side) {
        const BCLine* side_lines = side == 0 ? access.m_floor_plan.m_outer_fl : access.m_floor_plan.m_inner_fl;
        if (access.m_rect_stair)
            side_lines = side == 0 ? access.m_rect_floor_plan.m_outer_fl : access.m_rect_floor_plan.m_inner_fl;
        int runs = 0;
        double run_x = 0.0, run_y = 0.0;
        for (int i = 0; i < steps.m_nsteps; ++i) {
            double height = 0.0;
            int arc = 0;
            if (!steps.CalcIStep(second, first, i, height, arc))
                continue;
            const int pieces = side == 1 ? steps.CalcMountLinesA(second, i, first)
                                         : steps.CalcMountLinesB(first, i, second);
            if (pieces < 1 || !steps.WorkLines())
                continue;
            const BCLine* L = steps.WorkLines();
            if (runs == 0 || std::hypot(L[0].m_x1 - run_x, L[0].m_y1 - run_y) >= 1e-6) {
                ++runs;
                run_x = L[0].m_x1;
                run_y = L[0].m_y1;
            }
            const double z = height - steps.m_step_d - profile.m_h / 2.0;
            for (int j = 1; j <= std::min(pieces, 3); ++j) {
                const BCLine& a = L[2 * (j - 1)];
                const BCLine& b = L[2 * (j - 1) + 1];
                const int loc = AddMemberLocation();
                if (loc < 0)
                    return -1;
                IDMemberLocation& l = *GetLocation(loc);
                l.m_usage = ID_USAGE_STEP_MOUNT;
                l.m_origin.Set((a.m_x1 + b.m_x1) / 2.0, (a.m_y1 + b.m_y1) / 2.0, z);
                l.m_x_point.Set((a.m_x2 + b.m_x2) / 2.0, (a.m_y2 + b.m_y2) / 2.0, z);
                if (flat) {
                    const double len = std::hypot(l.m_x_point.x - l.m_origin.x, l.m_x_point.y - l.m_origin.y);
                    const double dir = std::atan2(l.m_x_point.x - l.m_origin.x, l.m_x_point.y - l.m_origin.y);
                    l.m_y_point = len > 0.0 ? Along(l.m_origin, dir - kPi / 2.0, 100.0) : l.m_origin;
                } else {
                    l.m_y_point = l.m_origin;
                    l.m_y_point.z += 100.0;
                }
                // Key 1 is the flight (the stringer piece) the mount lies in: the side line
                // nearest to the piece's middle; the stations are measured from its start.
                const int flight = NearestSideLine(side_lines, access.m_nflights, (a.m_x1 + a.m_x2) / 2.0,
                                                   (a.m_y1 + a.m_y2) / 2.0);
                l.m_keys[0] = j + runs - 1;
                l.m_keys[1] = flight;
                l.m_keys[2] = side;
                if (flight >= 0) {
                    const BCLine& sl = side_lines[flight];
                    l.m_stations[0] = std::hypot(a.m_x1 - sl.m_x1, a.m_y1 - sl.m_y1);
                    l.m_stations[1] = std::hypot(a.m_x2 - sl.m_x1, a.m_y2 - sl.m_y1);
                }

                IDMember probe;
                const BC3DPoint as(a.m_x1, a.m_y1, z), bs(b.m_x1, b.m_y1, z);
                const BC3DPoint ae(a.m_x2, a.m_y2, z), be(b.m_x2, b.m_y2, z);
                const BC3DPoint o = l.m_origin, x = l.m_x_point;
                probe.m_axes.m_first = BC3DLine(o, Distance(as, x) <= Distance(bs, x) ? as : bs);
                probe.m_axes.m_second = BC3DLine(x, Distance(ae, o) <= Distance(be, o) ? ae : be);
                TransformLinePairToLocal(probe.m_axes, 0);
                if (flat) {
                    for (BC3DLine* line : {&probe.m_axes.m_first, &probe.m_axes.m_second})
                        for (BC3DPoint* p : {&line->m_start, &line->m_end}) {
                            // -90 degrees about x: (y, z) -> (-z, y)... seen from +x, clockwise.
                            const double y = p->y, pz = p->z;
                            p->y = pz;
                            p->z = -y;
                        }
                    probe.m_size_choice = 1;
                }
                probe.m_usage = ID_USAGE_STEP_MOUNT;
                probe.m_count = 1;
                probe.m_cross_section = section;
                probe.m_material = material;
                FormatText(probe.m_position, ID_POSITION_CAP, u"%i", ++number);
                SetStraightMemberValues(probe, profile.m_mass);
                if (PlaceMember(loc, probe, -1) < 0)
                    return -1;
            }
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Beams

namespace {

struct FaceEnds {
    BC3DPoint start[4];  // side 1 start pair, side 2 start pair (bottom/top in face order)
    BC3DPoint end[4];
};

BC3DPoint Corner(const BC3DFace& f, int k) { return BC3DPoint(f.x[k], f.y[k], f.z[k]); }

// The two corner pairs of a side face that end it: (0, 3) and (1, 2), or for faces laid the
// other way round (0, 1) and (3, 2); the pairing whose ends lie further apart.
void SideEnds(const BC3DFace& f, BC3DPoint (&s)[2], BC3DPoint (&e)[2])
{
    const BC3DPoint c0 = Corner(f, 0), c1 = Corner(f, 1), c2 = Corner(f, 2), c3 = Corner(f, 3);
    const double along_a = Distance((c0 + c3) * 0.5, (c1 + c2) * 0.5);
    const double along_b = Distance((c0 + c1) * 0.5, (c3 + c2) * 0.5);
    if (along_a >= along_b) {
        s[0] = c0, s[1] = c3, e[0] = c1, e[1] = c2;
    } else {
        s[0] = c0, s[1] = c1, e[0] = c3, e[1] = c2;
    }
}

bool PlanEqual(const BC3DPoint& a, const BC3DPoint& b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-3; }

// Cut angle and turn of a beam end from its face and the geometry's cut angle.
void BeamCut(bool plumb, bool cut_bit, double a, double& angle, double& turn)
{
    angle = 90.0;
    turn = 0.0;
    if (!plumb) {
        angle = 45.0;
        turn = 180.0;
    } else if (cut_bit && a > 0.0) {
        angle = 90.0 - a;
        turn = 90.0;
    } else if (cut_bit && a < 0.0) {
        angle = 90.0 - std::fabs(a);
        turn = 270.0;
    }
}

}  // namespace

double BeamEndExtension(double cut_angle, double cut_turn, double a, double b)
{
    if (cut_angle == 90.0)
        return 0.0;
    const double t = std::tan((90.0 - cut_angle) * kPi / 180.0);
    return t * 0.5 * ((cut_turn == 0.0 || cut_turn == 180.0) ? a : b);
}

int IDExportMetaData::AddBeamMembers(const KIStairAccess& access)
{
    if (!access.Valid() || !access.m_beams_valid)
        return 0;
    const auto beams = std::make_unique<KIBeam>(access.m_beams);
    const ProfileRecord profile = beams->m_profile;
    const bool flat = profile.m_rotated == 1;
    int material = -1;
    const int section = ProfileSection(*this, profile, flat, material);
    if (section < 0)
        return -1;
    // A and B of the end extensions: the section's sizes, exchanged again for a profile laid
    // flat (whose record holds the turned sizes already).
    const double size_a = profile.m_h;
    const double size_b = profile.m_b;
    const int nflights = std::clamp(access.m_nflights, 0, 3);
    int running = 0;
    for (int n = 0; n < 2 * nflights; ++n) {
        const int side = n < nflights ? 0 : 1;
        const int flight = side == 0 ? n : n - nflights;
        if (!beams->CalcSegmentParts(side, flight))
            continue;
        for (int k = 0; k < beams->GetPieceCount(); ++k) {
            const int flags = beams->m_piece_flags[k];
            BC3DPoint s1[2], e1[2], s2[2], e2[2];
            SideEnds(beams->GetFace(k, KIBEAM_FACE_SIDE1), s1, e1);
            SideEnds(beams->GetFace(k, KIBEAM_FACE_SIDE2), s2, e2);
            const BC3DPoint start = (s1[0] + s1[1] + s2[0] + s2[1]) * 0.25;
            const BC3DPoint end = (e1[0] + e1[1] + e2[0] + e2[1]) * 0.25;
            const bool start_plumb = PlanEqual(s1[0], s1[1]) && PlanEqual(s2[0], s2[1]);
            const bool end_plumb = PlanEqual(e1[0], e1[1]) && PlanEqual(e2[0], e2[1]);

            IDMember probe;
            BeamCut(start_plumb, (flags & BEAM_CUT_START) != 0, beams->GetStartCutAngle(k), probe.m_start_cut_angle,
                    probe.m_start_cut_turn);
            BeamCut(end_plumb, (flags & BEAM_CUT_END) != 0, beams->GetEndCutAngle(k), probe.m_end_cut_angle,
                    probe.m_end_cut_turn);
            // Each axis line runs from the face's centre to the middle of its first side's edge.
            probe.m_axes.m_first = BC3DLine(start, (s1[0] + s1[1]) * 0.5);
            probe.m_axes.m_second = BC3DLine(end, (e1[0] + e1[1]) * 0.5);
            TransformLinePairToLocal(probe.m_axes, 0);
            const double d = probe.m_axes.m_second.m_start.x;
            probe.m_length = d + BeamEndExtension(probe.m_start_cut_angle, probe.m_start_cut_turn, size_a, size_b) +
                             BeamEndExtension(probe.m_end_cut_angle, probe.m_end_cut_turn, size_a, size_b);
            probe.m_step_length = d;
            probe.m_length2 = probe.m_length;
            if (probe.m_start_cut_angle == probe.m_end_cut_angle &&
                std::fabs(std::fabs(probe.m_start_cut_turn - probe.m_end_cut_turn) - 180.0) == 0.0)
                probe.m_length2 = d;
            probe.m_weight = probe.m_length * profile.m_mass / 1000.0;
            probe.m_usage = ID_USAGE_BEAM;
            probe.m_cross_section = section;
            probe.m_material = material;
            probe.m_count = 1;

            const int loc = AddMemberLocation();
            if (loc < 0)
                return -1;
            {
                IDMemberLocation& l = *GetLocation(loc);
                l.m_usage = ID_USAGE_BEAM;
                l.m_keys[1] = flight;
                l.m_keys[2] = side;
                char block[ID_DRAWING_BLOCK_CAP];
                std::snprintf(block, sizeof block, "BEAM_F%dS%d", flight, side);
                IDSetText(l.m_drawing_block, block);
                l.m_origin = start;
                const BC3DPoint along = end - start;
                const double len = along.Length();
                l.m_x_point = len > 0.0 ? start + along * (100.0 / len) : start;
                // Across: from the first side face towards the second, level.
                BC3DPoint across = (s2[0] + s2[1]) * 0.5 - (s1[0] + s1[1]) * 0.5;
                across.z = 0.0;
                const double w = across.Length();
                l.m_y_point = w > 0.0 ? start + across * (100.0 / w) : start;
            }
            // A new member takes the next beam number; an equal one is counted.
            FormatText(probe.m_position, ID_POSITION_CAP, u"%d", running + 1);
            int added = 0;
            if (PlaceMember(loc, probe, -1, &added) < 0)
                return -1;
            running += added;
        }
    }
    return 0;
}

/*
 * Builds export metadata for a straight or spiral stair. It clears the record lists, then runs a
 * fixed sequence of builder methods, each reading the stair through its access object and
 * appending locations, members, cross sections, materials, cutouts, holes and contours. Each
 * record gets a sequential id from its own counter. Straight members are measured in local axes
 * and merged with an equal member where one exists; a merged member's count goes up instead of
 * adding a new record. Only a newly added member gets cutouts for its slanted end cuts. Any
 * failure, including running out of memory, resets all lists so no partial result remains.
 */
#include "parts/IDExportMetaData.h"

#include <cmath>
#include <new>
#include <numbers>

#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "model/ACSpiralStair.h"
#include "parts/IDMemberGeometry.h"

namespace {

// Cut angle in degrees that counts as square: an end at this angle gets no cutout and a turn of
// zero.
constexpr double kSquareCut = 90.0;
constexpr double kEqualTolerance = 1e-6;

// Case folding of the letters the names hold: ASCII and Latin-1 (umlauts).
char16_t Fold(char16_t c)
{
    // ASCII capitals fold by adding 32, e.g. 'A' (0x41) becomes 'a' (0x61).
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c + 32);
    // Latin-1 capitals 0xC0 to 0xDE also fold by adding 32, e.g. 0xC4 becomes 0xE4; 0xD7 is the
    // multiplication sign and has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<char16_t>(c + 32);
    return c;
}

// Two terminated texts of a fixed buffer equal without regard to case.
template <std::size_t N>
bool SameText(const char16_t (&a)[N], const char16_t (&b)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (Fold(a[i]) != Fold(b[i]))
            return false;
        // A match on the terminator ends the text; only 0 folds to 0, so both texts end here.
        if (a[i] == 0)
            return true;
    }
    // No terminator within N characters and all of them matched counts as equal.
    return true;
}

bool Near(double a, double b) { return std::fabs(a - b) < kEqualTolerance; }

// Turns a cut plane's frame point about y by a and then about x by b (degrees).
void TurnCutPoint(BC3DPoint& p, double a_deg, double b_deg)
{
    const double a = a_deg * std::numbers::pi / 180.0;
    const double b = b_deg * std::numbers::pi / 180.0;
    // Rotation about y: x' = x·cos a + z·sin a and z' = z·cos a − x·sin a. With a = 90, the point
    // (0, 0, 100) becomes (100, 0, 0).
    const double x = p.x * std::cos(a) + p.z * std::sin(a);
    const double z = p.z * std::cos(a) - p.x * std::sin(a);
    p.x = x;
    p.z = z;
    // The turn about x uses z after the first turn, so swapping the two turns gives a different
    // point.
    const double y = p.y * std::cos(b) + p.z * std::sin(b);
    const double z2 = p.z * std::cos(b) - p.y * std::sin(b);
    p.y = y;
    p.z = z2;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Builds

template <class Access, std::size_t N>
int IDExportMetaData::Build(int direction, const Builder<Access> (&builders)[N], const Access& access)
{
    // Reset does not touch the per-group counts, so they are zeroed here for all six groups.
    for (int k = 0; k < 6; ++k)
        m_group_location_counts[k] = m_group_member_counts[k] = 0;
    if (Reset() != 0)
        return -1;
    // Any negative direction becomes -1 and anything else, including 0, becomes 1.
    m_direction = direction < 0 ? -1 : 1;
    int result = 0;
    try {
        // Builders run in array order, and the first one to return a negative value stops the
        // rest.
        for (Builder<Access> b : builders)
            if ((this->*b)(access) < 0) {
                result = -1;
                break;
            }
    } catch (const std::bad_alloc&) {
        result = -1;
    }
    if (result < 0) {
        // Failure of this reset is not reported separately; the build returns -1 either way.
        Reset();
        return -1;
    }
    return 0;
}

int IDExportMetaData::BuildFromStair(const KIStairAccess& access)
{
    static constexpr Builder<KIStairAccess> kBuilders[] = {
        &IDExportMetaData::AddStepMembers,         &IDExportMetaData::AddStepMountMembers,
        &IDExportMetaData::AddBeamMembers,         &IDExportMetaData::AddStringerMembers,
        &IDExportMetaData::AddLateralStringerMembers, &IDExportMetaData::AddChannelStringerMembers,
        &IDExportMetaData::AddHandrailMembers,     &IDExportMetaData::AddBoomPathMembers,
        &IDExportMetaData::AddFieldBoomMembers,    &IDExportMetaData::AddFieldFBMembers,
        &IDExportMetaData::AddFillingBarMembers,   &IDExportMetaData::AddPostMembers,
        &IDExportMetaData::AddBasePlateMembers,    &IDExportMetaData::AddBridgeMembers,
        &IDExportMetaData::AddFillingMembers,      &IDExportMetaData::AddStepLineFeatures,
    };
    return Build(access.m_dir, kBuilders, access);
}

int IDExportMetaData::BuildFromSpiralStair(const KISpiralStairAccess& access)
{
    static constexpr Builder<KISpiralStairAccess> kBuilders[] = {
        &IDExportMetaData::AddSpiralStepMembers,       &IDExportMetaData::AddSpiralStringerMembers,
        &IDExportMetaData::AddSpindleMembers,          &IDExportMetaData::AddSpiralHandrailMembers,
        &IDExportMetaData::AddSpiralBoomPathMembers,   &IDExportMetaData::AddSpiralFieldBoomMembers,
        &IDExportMetaData::AddSpiralFieldFBMembers,    &IDExportMetaData::AddSpiralFillingBarMembers,
        &IDExportMetaData::AddSpiralPostMembers,       &IDExportMetaData::AddSpiralBasePlateMembers,
        &IDExportMetaData::AddSpiralBridgeMembers,     &IDExportMetaData::AddSpiralFillingMembers,
        &IDExportMetaData::AddSpiralStepLineFeatures,
    };
    // A missing info block falls back to direction 1.
    return Build(access.m_info ? access.m_info->m_direction : 1, kBuilders, access);
}

int IDExportMetaData::Reset()
{
    // The lists keep their storage: a rebuild assigns its records over those of the build before
    // instead of freeing and allocating them anew.
    const int ok = m_locations.Clear() & m_members.Clear() & m_cross_sections.Clear() & m_materials.Clear() &
                   m_cutouts.Clear() & m_holes.Clear() & m_contours.Clear();
    // Zeroed counters make ids start again at 0, so an id matches its list index.
    m_location_count = m_member_count = m_cross_section_count = m_material_count = 0;
    m_cutout_count = m_hole_count = m_contour_count = 0;
    return ok ? 0 : -1;
}

// ---------------------------------------------------------------------------------------------
// Appends

template <class T>
int IDExportMetaData::Append(IDList<T>& list, std::int32_t& counter)
{
    // The default record is made once; copying it over the slot leaves the slot's buffers
    // (outlines, feature lists) with it for the builders to fill again.
    static const T fresh{};
    return AppendCopy(list, counter, fresh);
}

template <class T>
int IDExportMetaData::AppendCopy(IDList<T>& list, std::int32_t& counter, const T& record)
{
    // On failure the counter is not advanced.
    if (!list.Add(record))
        return -1;
    list.GetAt(list.GetCount() - 1)->m_id = counter;
    // Returns the counter's value before the increment, so the third record added after a reset
    // gets id 2.
    return counter++;
}

int IDExportMetaData::AddMemberLocation() { return Append(m_locations, m_location_count); }
int IDExportMetaData::AddMember() { return Append(m_members, m_member_count); }
int IDExportMetaData::AddCrossSection() { return Append(m_cross_sections, m_cross_section_count); }
int IDExportMetaData::AddMaterial() { return Append(m_materials, m_material_count); }
int IDExportMetaData::AddCutout() { return Append(m_cutouts, m_cutout_count); }
int IDExportMetaData::AddHole() { return Append(m_holes, m_hole_count); }
int IDExportMetaData::AddContour() { return Append(m_contours, m_contour_count); }

// ---------------------------------------------------------------------------------------------
// Look-ups

int IDExportMetaData::FindMaterial(const IDMaterial& probe) const
{
    // Returns the index of the first material whose name matches without regard to case.
    for (int i = 0; i < m_materials.GetCount(); ++i)
        if (SameText(GetMaterial(i)->m_name, probe.m_name))
            return i;
    return -1;
}

int IDExportMetaData::FindCrossSection(const IDCrossSection& probe) const { return FindCrossSectionOf(probe, false); }

int IDExportMetaData::FindCrossSectionSized(const IDCrossSection& probe) const { return FindCrossSectionOf(probe, true); }

int IDExportMetaData::FindCrossSectionOf(const IDCrossSection& probe, bool sized) const
{
    for (int i = 0; i < m_cross_sections.GetCount(); ++i) {
        const IDCrossSection* c = GetCrossSection(i);
        if (SameText(c->m_designation, probe.m_designation) && SameText(c->m_standard, probe.m_standard) &&
            (!sized || (c->m_size_a == probe.m_size_a && c->m_size_b == probe.m_size_b)))
            return i;
    }
    return -1;
}

int IDExportMetaData::FindEqualMember(int group_key, const IDMember& probe, int skip_location)
{
    const int n = m_locations.GetCount();
    for (int i = 0; i < n; ++i) {
        // Skipping the caller's own location keeps it from matching the member it already points
        // to.
        if (i == skip_location)
            continue;
        const IDMemberLocation& loc = *m_locations.GetAt(i);
        // A group key of -1 matches every location; any other value must equal the location's
        // fourth key.
        if (group_key != -1 && loc.m_keys[3] != group_key)
            continue;
        // A location without a valid member is passed over.
        IDMember* m = GetMember(loc.m_member);
        if (!m || m->m_usage != probe.m_usage || m->m_cross_section != probe.m_cross_section ||
            m->m_material != probe.m_material)
            continue;
        if (Near(m->m_length, probe.m_length) && Near(m->m_start_cut_angle, probe.m_start_cut_angle) &&
            Near(m->m_end_cut_angle, probe.m_end_cut_angle) && Near(m->m_start_cut_turn, probe.m_start_cut_turn) &&
            Near(m->m_end_cut_turn, probe.m_end_cut_turn)) {
            // The search changes the model: a match adds one to that member's count.
            ++m->m_count;
            return m->m_id;
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Straight members

void IDExportMetaData::SetStraightMemberValues(IDMember& probe, double mass_per_metre)
{
    const BC3DLinePair& axes = probe.m_axes;
    probe.m_length = probe.m_length2 = CalcMemberLength(0.0, 0.0, 0.0, axes);
    // The step length is the distance between the start points of the two axis lines; the weight
    // uses it, not m_length.
    probe.m_step_length = Distance(axes.m_first.m_start, axes.m_second.m_start);

    probe.m_start_cut_angle = RadiansToDegreesSnapped(axes.GetStartAngle());
    // Snapping a near-square angle to exactly 90 is needed because AddEndCutCutouts compares with
    // != and would otherwise add a cutout for a square end.
    if (std::fabs(probe.m_start_cut_angle - kSquareCut) < 1e-6) {
        probe.m_start_cut_angle = kSquareCut;
        probe.m_start_cut_turn = 0.0;
    } else {
        probe.m_start_cut_turn = RadiansToDegreesSnapped(CalcStartLineRoll(axes));
    }
    probe.m_end_cut_angle = RadiansToDegreesSnapped(axes.GetEndAngle());
    if (std::fabs(probe.m_end_cut_angle - kSquareCut) < 1e-6) {
        probe.m_end_cut_angle = kSquareCut;
        probe.m_end_cut_turn = 0.0;
    } else {
        probe.m_end_cut_turn = RadiansToDegreesSnapped(CalcEndLineRoll(axes));
    }
    // Weight is mass_per_metre × step length / 1000, e.g. 5.0 and 2400 give 12.0.
    probe.m_weight = mass_per_metre * probe.m_step_length / 1000.0;
}

int IDExportMetaData::PlaceMember(int location, const IDMember& probe, int group_key, int* added)
{
    if (added)
        *added = 0;
    // The member's own location is excluded from the search for an equal member.
    int id = FindEqualMember(group_key, probe, location);
    if (id < 0) {
        id = AppendCopy(m_members, m_member_count, probe);
        if (id < 0)
            return -1;
        // The id doubles as the index, which holds because ids and the list restart together.
        IDMember& m = *GetMember(id);
        // The model keeps no reference into a geometry object that a builder releases.
        m.m_side_part.m_line_a = nullptr;
        m.m_side_part.m_line_b = nullptr;
        // Only a new member gets cutouts; a merged one keeps the cutouts it was created with.
        if (AddEndCutCutouts(id) < 0)
            return -1;
        if (added)
            *added = 1;
    }
    // An invalid location is not linked, but the member id is still returned.
    if (IDMemberLocation* loc = GetLocation(location))
        loc->m_member = id;
    return id;
}

int IDExportMetaData::AddStraightMember(int location, IDMember& probe, double mass_per_metre, int group_key,
                                        int turn_flag)
{
    // The axes must be local before the values are computed, because the lengths and angles are
    // read from them; the caller's probe is changed in place.
    TransformLinePairToLocal(probe.m_axes, turn_flag);
    SetStraightMemberValues(probe, mass_per_metre);
    return PlaceMember(location, probe, group_key);
}

int IDExportMetaData::AddEndCutCutouts(int member)
{
    const IDMember* m = GetMember(member);
    if (!m)
        return -1;
    const double start_angle = m->m_start_cut_angle, start_turn = m->m_start_cut_turn;
    const double end_angle = m->m_end_cut_angle, end_turn = m->m_end_cut_turn;
    const double step_length = m->m_step_length;

    // Relies on square angles having been snapped to exactly kSquareCut.
    if (start_angle != kSquareCut) {
        const int id = AddCutout();
        if (id < 0)
            return -1;
        IDCutout& c = *GetCutout(id);
        // The start cut plane sits at the local origin with its frame points 100 along −y and +z.
        // For a start angle of 60 and a turn of 0, the y point turns by 30 about y to (50, 0,
        // 86.6), and the x point stays put.
        c.m_origin.Set(0.0, 0.0, 0.0);
        c.m_x_point.Set(0.0, -100.0, 0.0);
        c.m_y_point.Set(0.0, 0.0, 100.0);
        TurnCutPoint(c.m_x_point, kSquareCut - start_angle, -start_turn);
        TurnCutPoint(c.m_y_point, kSquareCut - start_angle, -start_turn);
        GetMember(member)->m_cutouts.push_back(id);
    }
    if (end_angle != kSquareCut) {
        const int id = AddCutout();
        if (id < 0)
            return -1;
        IDCutout& c = *GetCutout(id);
        c.m_origin.Set(0.0, 0.0, 0.0);
        // The end frame mirrors the start: the x point lies along +y and the turn about y is
        // negated.
        c.m_x_point.Set(0.0, 100.0, 0.0);
        c.m_y_point.Set(0.0, 0.0, 100.0);
        TurnCutPoint(c.m_x_point, -(kSquareCut - end_angle), -end_turn);
        TurnCutPoint(c.m_y_point, -(kSquareCut - end_angle), -end_turn);
        // The whole frame, origin included, is moved along x by the step length, so the plane lies
        // at the member's far end.
        for (BC3DPoint* p : {&c.m_origin, &c.m_x_point, &c.m_y_point})
            p->x += step_length;
        GetMember(member)->m_cutouts.push_back(id);
    }
    return 0;
}

#pragma once
// What the drawings read of a member that the records hold under the builders' own names:
// the step number of a placed step, a spiral step's edge lines and its four edge offsets, the
// shapes and extensions of a member's two ends (how it meets the member at each end), the
// shape family and sizes of its cross section, and the rail a post hole belongs to. Views read
// these through the functions here and never through the placement keys.

#include <cstdint>

#include "parts/IDRecords.h"

// Step number (1 ..) of a placed step.
inline std::int32_t IDStepNumber(const IDMemberLocation& l) { return l.m_position_index; }

// The two edge lines of a spiral step (the location lines of the steps view).
inline const BCLine& IDStepLine(const IDMember& m, int k) { return k == 0 ? m.m_edge1 : m.m_edge2; }
// Edge offset k of a spiral step: 0, 1 at the start and end of the first edge line, 2, 3 of the
// second.
inline double IDStepEdgeOffset(const IDMember& m, int k) { return k >= 0 && k < 4 ? m.m_step_radii[k] : 0.0; }

// Shape of an end: the joint type (1 coped onto a round profile, -1 set in, 0 not set in,
// 2 and 3 with a lateral offset; -1 unset). Extension: how deep the end reaches into the
// member met (0 when not set).
inline std::int32_t IDStartShape(const IDMember& m) { return m.m_start_joint.m_type; }
inline std::int32_t IDEndShape(const IDMember& m) { return m.m_end_joint.m_type; }
inline double IDStartExtension(const IDMember& m) { return m.m_start_joint.m_depth > 0.0 ? m.m_start_joint.m_depth : 0.0; }
inline double IDEndExtension(const IDMember& m) { return m.m_end_joint.m_depth > 0.0 ? m.m_end_joint.m_depth : 0.0; }

// Tilt of a railing member about its axis (degrees) and the offset it turns about (0 = not
// tilted). The builders lay no member tilted yet.
inline double IDTiltAngle(const IDMember&) { return 0.0; }
inline double IDTiltOffset(const IDMember&) { return 0.0; }

// Length of a plate as drawn: the distance between the starts of its axis lines.
inline double IDNetLength(const IDMember& m) { return m.m_step_length; }

// 1 when the member lies turned: its section's two sizes swap.
inline bool IDTurned(const IDMember& m) { return m.m_size_choice == 1; }
// Shape family of a cross section (ID_SECTION_*; round: 4 and 5), -1 for none.
inline std::int32_t IDSectionFamily(const IDCrossSection* cs) { return cs ? cs->m_kind : -1; }
inline bool IDIsRound(const IDCrossSection* cs)
{
    return cs && (cs->m_kind == ID_SECTION_ROUND_BAR || cs->m_kind == ID_SECTION_ROUND_TUBE);
}
// Section height of a member's first view and of its second (the first view's across).
inline double IDViewHeight(const IDMember& m, const IDCrossSection* cs, int view)
{
    if (!cs)
        return 0.0;
    const bool first = (view == 0) != IDTurned(m);
    return first ? cs->m_size_a : cs->m_size_b;
}
// Rail a hole of a post belongs to (its usage: 8 foot bracket, 4 lower boom, 3 upper boom,
// 6 filling boom).
inline std::int32_t IDHoleType(const IDHole& h) { return h.m_usage; }

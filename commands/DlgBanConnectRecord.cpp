/*
 * Moves one joint's connection settings between a stair railing and the profile connections dialog
 * record. The element picks which of a side part's three field sets is used (handrail, fill or
 * foot bracket), and which through bit in the side's corner measurement word belongs to the joint.
 * Fill reads the lower flight's end value and the railing's joint gaps. Apply writes the value to
 * both ends of the joint. Where a profile runs through, it also pushes the join lengths through
 * the railing and restores the other joint's offsets.
 */
#include "commands/DlgBanConnectRecord.h"

#include "model/railing/ACBanister.h"

#include <algorithm>

namespace {

// The element bit a side part must carry, and the side's through bit of a joint.
int ElementBit(int element)
{
    // Any element other than handrail or fill maps to the foot bracket bit.
    return element == BAN_CONNECT_HANDRAIL ? BAN_ELEM_HANDRAIL
           : element == BAN_CONNECT_FILL   ? BAN_ELEM_FILL
                                           : BAN_ELEM_FOOT_BRACKET;
}

int ThroughBit(int element, int joint)
{
    // Handrail through bits are 1 and 2 for joints 0 and 1, fill bits 4 and 8, foot bracket bits
    // 16 and 32. For example, the fill at joint 1 gives 2 * 4 = 8.
    const int bit = joint + 1;
    return element == BAN_CONNECT_HANDRAIL ? bit : element == BAN_CONNECT_FILL ? bit * 4 : bit * 16;
}

// The connection value at the end of the lower and at the start of the upper side part, and
// the offsets of the element's ends, by element.
template <class SidePart>
auto& EndValue(SidePart& sp, int element)
{
    // These helpers return references, so callers both read and assign the chosen member through
    // them.
    return element == BAN_CONNECT_HANDRAIL ? sp.m_r1 : element == BAN_CONNECT_FILL ? sp.m_r1b : sp.m_r1fb;
}

template <class SidePart>
auto& StartValue(SidePart& sp, int element)
{
    return element == BAN_CONNECT_HANDRAIL ? sp.m_r0 : element == BAN_CONNECT_FILL ? sp.m_r0b : sp.m_r0fb;
}

template <class SidePart>
auto& EndOffset(SidePart& sp, int element)
{
    return element == BAN_CONNECT_HANDRAIL ? sp.m_d1 : element == BAN_CONNECT_FILL ? sp.m_d1b : sp.m_d1fb;
}

template <class SidePart>
auto& StartOffset(SidePart& sp, int element)
{
    return element == BAN_CONNECT_HANDRAIL ? sp.m_d0 : element == BAN_CONNECT_FILL ? sp.m_d0b : sp.m_d0fb;
}

// The joint gap calls take the side inverted: side 0 gives 1, and any other side gives 0.
int SideFlag(int side) { return side == 0 ? 1 : 0; }

}  // namespace

int DlgBanConnectJoint(const ACBanister& ban, int joint)
{
    // With three flights the joints run 0..1. With one or two flights the upper bound is 0, so
    // every joint maps to 0.
    return std::clamp(joint, 0, std::max(ban.m_nflights - 2, 0));
}

int FillDlgBanConnect(const ACBanister& ban, int side, int joint, int element, DlgBanConnectRecord& rec)
{
    if (ban.m_nflights < 2)
        return 0;
    const int s = side == 0 ? 0 : 1;
    const int j = DlgBanConnectJoint(ban, joint);
    // Side parts are stored three per side, inner side first. For example, side 1, joint 1 reads
    // parts 4 and 5.
    const ACBanisterSidePart& lower = ban.m_side_parts[3 * s + j];
    const ACBanisterSidePart& upper = ban.m_side_parts[3 * s + j + 1];
    const int bit = ElementBit(element);
    if (!(lower.m_valid_mask & bit) || !(upper.m_valid_mask & bit))
        return -1;
    rec.m_is_handrail = element == BAN_CONNECT_HANDRAIL ? 1 : 0;
    rec.m_is_foot_bracket = element == BAN_CONNECT_FOOT_BRACKET ? 1 : 0;
    rec.m_upper_through = (ban.m_corner_measurement[s] & ThroughBit(element, j)) ? 1 : 0;
    rec.m_direction = ban.m_dir;
    rec.m_first_joint = j == 0 ? 1 : 0;
    rec.m_no_mitre = ban.m_type != 0 ? 1 : 0;
    rec.m_connection = EndValue(lower, element);
    // CalcJointGaps gives two lengths per joint, lower then upper. Joint 1 reads gaps[2] and
    // gaps[3].
    double gaps[4];
    ban.CalcJointGaps(gaps, SideFlag(side), element);
    rec.m_lower_join = gaps[2 * j];
    rec.m_upper_join = gaps[2 * j + 1];
    return 1;
}

void ApplyDlgBanConnect(const DlgBanConnectRecord& rec, ACBanister& ban, int side, int joint, int element)
{
    if (ban.m_nflights < 2)
        return;
    const int s = side == 0 ? 0 : 1;
    const int j = DlgBanConnectJoint(ban, joint);
    const int bit = ThroughBit(element, j);
    ACBanisterSidePart* sp = &ban.m_side_parts[3 * s];
    if (rec.m_upper_through)
        ban.m_corner_measurement[s] |= bit;
    else
        ban.m_corner_measurement[s] &= ~bit;
    EndValue(ban.m_side_parts[3 * s + j], element) = rec.m_connection;
    StartValue(ban.m_side_parts[3 * s + j + 1], element) = rec.m_connection;
    // A mitre (0) or an arc (positive) leaves the offsets untouched; only a profile that runs
    // through carries join lengths.
    if (rec.m_connection >= 0.0)
        return;
    // The railing writes the join lengths of every joint of the side at once: the other joint's
    // end offsets are kept as they are.
    double start[3], end[3];
    // The offsets of all three flights are saved because ApplyJointGaps writes every joint of the
    // side, with zeros for the joint not being edited.
    for (int f = 0; f < 3; ++f) {
        start[f] = StartOffset(sp[f], element);
        end[f] = EndOffset(sp[f], element);
    }
    double gaps[4] = {0.0, 0.0, 0.0, 0.0};
    gaps[2 * j] = rec.m_lower_join;
    gaps[2 * j + 1] = rec.m_upper_join;
    ban.ApplyJointGaps(gaps, SideFlag(side), element);
    // Every offset is put back except the lower flight j's end and the upper flight j + 1's start,
    // which now hold the new join lengths.
    for (int f = 0; f < 3; ++f) {
        if (f != j)
            EndOffset(sp[f], element) = end[f];
        if (f != j + 1)
            StartOffset(sp[f], element) = start[f];
    }
}

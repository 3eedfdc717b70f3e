#pragma once
// The stairwell connections dialog ("Verbindungen innen im Treppenauge") of a three-flight
// stair: which elements the middle flight carries on its inner side, whether the handrail runs
// round the stairwell as a wreath, and, for one stair layout, how far the handrail is lengthened
// towards the stairwell and the posts are moved towards it.

#include "commands/DlgBanRecalcMasks.h"
#include "document/KCDocServices.h"

class ACBanister;

// The stair layout whose stairwell lengths can be edited.
inline constexpr int BAN_STAIRWELL_LENGTHS_LAYOUT = 5;
// The stairwell value from which the handrail is a wreath, and its range.
inline constexpr double BAN_WREATH = 1000.0;
inline constexpr double BAN_STAIRWELL_MIN = 1.0;

struct DlgBanInnerConnectRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgBanInnerConnect"; }

    int m_lengths_enabled = 0;          // in
    double m_handrail_extension = 0.0;  // in, out: mm
    double m_post_offset = 0.0;         // in, out: mm
    double m_wreath = 0.0;              // in, out: the stairwell value
    int m_no_handrail = 0;              // in, out
    int m_no_fill = 0;                  // in, out
    int m_no_foot_bracket = 0;          // in, out
};

// 0 with the record filled; -1 (no dialog) unless the railing has exactly three flights.
int FillDlgBanInnerConnect(const ACBanister& ban, DlgBanInnerConnectRecord& rec);
// The stairwell value clamped into 1..1000, the lengths where they were offered, the middle
// inner flight's elements (those it holds while it is too short); returns the masks for the
// recalculation, which leave the flights as they are while an inner flight is held back.
DlgBanRecalcMasks ApplyDlgBanInnerConnect(const DlgBanInnerConnectRecord& rec, ACBanister& ban);

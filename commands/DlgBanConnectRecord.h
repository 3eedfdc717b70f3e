#pragma once
// The profile connections dialog as its openers see it: how the handrail, the fill (rails and
// bars) or the foot bracket of two neighbouring flights meet at one joint of one railing side,
// and the join lengths of the two profiles there.
//
// The connection value of the joint: negative when one profile runs through (the side's
// through bit of the joint tells which: set, the upper one), 0 mitred, positive the radius of
// an arc. Joint j lies between flights j + 1 and j + 2; the lower profile is flight j + 1's.

#include "document/KCDocServices.h"

class ACBanister;

// The element whose connection is edited.
enum DlgBanConnectElement : int { BAN_CONNECT_HANDRAIL = 0, BAN_CONNECT_FILL = 1, BAN_CONNECT_FOOT_BRACKET = 2 };

struct DlgBanConnectRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgBanConnect"; }

    double m_upper_join = 0.0;  // in, out: join length of the upper profile
    double m_lower_join = 0.0;  // in, out: join length of the lower profile
    int m_upper_through = 0;    // in, out
    int m_direction = 1;        // in: the stair's turning direction as the railing keeps it
    double m_connection = 0.0;  // in, out
    int m_is_handrail = 1;      // in: mode handrail
    int m_is_foot_bracket = 0;  // in: mode foot bracket (both 0: rails and bars)
    int m_first_joint = 1;      // in: the joint is the side's first
    int m_no_mitre = 0;         // in: "auf Gehrung" is not offered (the railing follows control points)
};

// What the opener puts in for the joint `joint` (clamped into the railing's joints) of `side`
// (0 inner, 1 outer): 1 when the dialog runs; 0 when the railing has fewer than two flights
// (no dialog, nothing to do); -1 when one of the two flights lacks the element.
int FillDlgBanConnect(const ACBanister& ban, int side, int joint, int element, DlgBanConnectRecord& rec);
// After OK: the through bit and the connection value at both ends of the joint, and, where a
// profile runs through, the two join lengths, all before the railing is recalculated (its
// recalculation then builds the joint with them).
void ApplyDlgBanConnect(const DlgBanConnectRecord& rec, ACBanister& ban, int side, int joint, int element);
// The joint index the opener uses (clamped into 0 .. flights - 2).
int DlgBanConnectJoint(const ACBanister& ban, int joint);

#pragma once
// What the profile connections dialog shows and does, without its window: the connection kind
// from the joint's connection value, the exchange of the two join lengths between the two kinds
// in which a profile runs through, OK, where the join length fields stand beside the preview,
// and the pictograms and the preview (command lists sent to picture controls).
//
// The kinds: 1 "unterer läuft durch", 2 "oberer läuft durch", 3 "auf Gehrung", 4 "Bogen mit
// Radius:". The model keeps the join length of the profile that runs through with the sign
// opposite to what the dialog shows.

#include "commands/DlgBanConnectRecord.h"

#include <string>

class CPlotbadge;

enum ConnectionKind : int {
    CONNECT_LOWER_THROUGH = 1,
    CONNECT_UPPER_THROUGH = 2,
    CONNECT_MITRE = 3,
    CONNECT_ARC = 4,
};

inline constexpr double CONNECT_RADIUS_MIN = 10.0;
inline constexpr double CONNECT_RADIUS_MAX = 300.0;
// The radius the field offers while the joint has none.
inline constexpr double CONNECT_RADIUS_OFFERED = 100.0;
inline constexpr double CONNECT_JOIN_MIN = -5000.0;
inline constexpr double CONNECT_JOIN_MAX = 1500.0;

class DlgBanConnectRules {
public:
    int m_connection_kind = 0;
    int m_join_swapped = 0;

    // At opening: the kind from the connection value, the join lengths as the dialog shows them.
    void Open(DlgBanConnectRecord& r);
    // A click on a kind (or its pictogram); "auf Gehrung" does nothing while it is not offered.
    void Choose(DlgBanConnectRecord& r, int kind);
    // The radius field's reset value: the radius, or the offered radius while there is none.
    double RadiusReset(const DlgBanConnectRecord& r) const;
    // OK after the radius field was checked (for kind 4): the connection value and the join
    // lengths as the model keeps them.
    void Ok(DlgBanConnectRecord& r) const;

    // The picture flags of the record.
    static bool SecondJoint(const DlgBanConnectRecord& r) { return !r.m_first_joint; }
    static bool Mirrored(const DlgBanConnectRecord& r)
    {
        return r.m_direction == 1 ? SecondJoint(r) : r.m_first_joint != 0;
    }
};

// The caption of the dialog's mode.
std::u16string ConnectCaption(const DlgBanConnectRecord& r);

// Where the join length fields stand (dialog pixels before the correction) for kinds 1 and 2:
// the lower length's field 1066 and the upper one's 1067. False for the other kinds.
bool ConnectFieldPositions(bool second_joint, bool mirrored, int kind, int (&lower)[2], int (&upper)[2]);

// The joint in plan, small (a 40 × 40 pictogram, one hot region) or large (the preview, with
// its dimension marks), for kind value kind - 3 (-2 lower through, -1 upper through, 0 mitre,
// 1 arc), drawn into object 2 and placed at (x, y) with the mirroring. The large form's display
// list is added only when `place` is set (the placements stay, later draws only replace the
// objects they show).
void DrawConnectionSymbol(bool second_joint, bool mirrored, CPlotbadge* ctrl, bool large, bool handrail, int x, int y,
                          int kind_value, bool place = true);

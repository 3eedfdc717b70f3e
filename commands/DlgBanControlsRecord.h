#pragma once
// The control points dialog ("Kontrollpunkte initialisieren"): the control points of the side
// parts are set back to one of two arrangements, on one side of the stair or on both.

#include "document/KCDocServices.h"

class ACBanister;

struct DlgBanControlsRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgBanControls"; }

    // 0 one control point at the start and one at the end of every flight, 1 one on every step
    // nosing, -1 none chosen
    int m_ctrl_point_layout = -1;  // in, out
    int m_both_sides = 0;          // in, out
};

// The opener's values: the first arrangement, both sides.
void FillDlgBanControls(DlgBanControlsRecord& rec);
// Resets the control points of the three side parts of `side` (0 inner, 1 outer), or of both
// sides when the record says so.
void ApplyDlgBanControls(const DlgBanControlsRecord& rec, ACBanister& ban, int side);

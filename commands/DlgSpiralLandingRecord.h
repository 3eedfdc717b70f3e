#pragma once
// The spiral stair's exit landing dialog as its opener sees it: the kind of landing at the
// exit, its angle and its length.
//
// The dialog numbers the kinds 1 "kein Podest", 2 "symmetrisch", 3 "rechteckig", 4 "wie Stufe";
// the stair stores them as its landing kind 0 none, 1 like a step, 2 symmetric, 3 rectangular.

#include "document/KCDocServices.h"
#include "model/ACSpiralStair.h"

enum SpiralLandingType : int {
    SPIRAL_LANDING_NONE = 1,
    SPIRAL_LANDING_SYMMETRIC = 2,
    SPIRAL_LANDING_RECTANGULAR = 3,
    SPIRAL_LANDING_LIKE_STEP = 4,
};

struct DlgSpiralLandingRecord : public KCDialogRecord {
    std::string_view DialogName() const override { return "DlgSpiralLanding"; }

    int m_landing_type = SPIRAL_LANDING_NONE;  // in, out
    double m_landing_angle = 90.0;             // in, out: degrees
    double m_landing_length = 1000.0;          // in, out: mm
};

// The dialog's type of a stored landing kind (an unknown kind gives 0, which opens as no
// landing), and the kind of a type (an unknown type keeps `kind`).
int SpiralLandingTypeOfKind(int kind);
int SpiralLandingKindOfType(int type, int kind);

void FillDlgSpiralLanding(const ACSpiralStairDim& dim, DlgSpiralLandingRecord& record);
// After OK: a copy of the dimensions with the landing kind, angle and length (angle and length
// whatever the kind).
ACSpiralStairDim ApplyDlgSpiralLanding(const DlgSpiralLandingRecord& record, const ACSpiralStairDim& dim);

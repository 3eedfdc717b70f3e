#pragma once
// The spiral stair's exit construction dialog as its opener sees it: whether the last step lies
// a rise below the ceiling or at finished-floor level, the width of the last step, and for the
// stringer construction the exit with or without a mitre, the offset of the exit fixing and
// whether that fixing is made like the steps'.

#include "document/KCDocServices.h"
#include "model/ACSpiralStair.h"

struct DlgSpiralTopTreadRecord : public KCDialogRecord {
    std::string_view DialogName() const override { return "DlgSpiralTopTread"; }

    const ACSpiralConstr* m_constr = nullptr;  // in: the stair's construction, read only
    // in, out: exit option + 10 × m_top_to_floor + 100 × construction type (301, 312, 411 ...)
    int m_tread_code = 301;
    double m_last_step_width = 0.0;  // in, out: mm
    int m_top_to_floor = 0;          // in, out: 0 a rise below the ceiling, 1 at floor level
    double m_tread_offset = 0.0;     // in, out: offset of the exit fixing, mm
    double m_min_width = 50.0;       // in: the narrowest last step
    int m_like_steps = 0;            // in, out: the exit is fixed like the steps
};

// The picture code of an exit option.
int SpiralTopTreadCode(int option, int top_to_floor, int constr_type);

void FillDlgSpiralTopTread(const ACSpiralStair& stair, DlgSpiralTopTreadRecord& record);
// After OK: writes the exit option (the code's last digit), the offset and the fixing bit into
// `constr` (the model's construction; its other option bits are kept) and answers a copy of
// `dim` with the last step's width and level, for the recalculation.
ACSpiralStairDim ApplyDlgSpiralTopTread(const DlgSpiralTopTreadRecord& record, ACSpiralConstr& constr,
                                        const ACSpiralStairDim& dim);

#pragma once
// The exit construction dialog's members: how the construction of a stair with winding or
// rectangular steps ends at the floor slab.

#include "document/KCDocServices.h"
#include "model/ACConstr.h"
#include "model/ACRectStair.h"
#include "model/ACStair.h"

struct DlgTopTreadRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgTopTread"; }

    const ACConstr* m_constr = nullptr;   // the stair's construction: exit option, type, sheet height
    int m_landing_fittings = 0;           // 1: "Besteck wie Podeste", 0: "Besteck wie Stufen"
    int m_exit_code = 0;                  // type × 100 + exit level × 10 + exit option, in and out
    int m_constr_type = 0;                // construction type (3 lateral stringers)
    int m_exit_option = 0;                // the option last chosen with the radio buttons (1 or 2)
    int m_ff_level = 0;                   // 1: the last step lies at finished-floor level
    double m_exit_measure = 20.0;         // the measure beside the exit picture, mm
    double m_exit_stringer_height = 200.0;  // the stringer height at the exit, mm
    int m_fittings_like = 0;              // bit 0 of the exit flags
    int m_one_rise = 0;                   // bit 1 of the exit flags
};

// A stair with winding steps fits its exit like the steps; one with rectangular steps like its
// landings when it has one.
void FillDlgTopTread(const ACStair& stair, DlgTopTreadRecord& rec);
void FillDlgTopTread(const ACRectStair& stair, DlgTopTreadRecord& rec);
// The exit option (the code's last digit), both measures and the two flag bits (the other bits
// of the flag word stay).
void ApplyDlgTopTread(const DlgTopTreadRecord& rec, ACConstr& constr);

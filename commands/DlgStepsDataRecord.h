#pragma once
// The step data dialog's members: the steps of one walking line of a stair with rectangular
// steps, made to measure or a grating step from the catalogue.

#include "document/KCDocServices.h"
#include "model/ACRectStair.h"

struct DlgStepsDataRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgStepsData"; }

    int m_all_lines_equal = 1;    // the choice applies to all walking lines
    int m_equal_undercuts = 1;    // (hidden; not read by the opener)
    int m_grating_step = 0;       // 1: a grating step from the catalogue, 0: made to measure
    ProfileRecord m_grating_profile;  // the grating step's catalogue entry
    double m_step_length = 1000.0;    // mm
    double m_step_width = 300.0;      // mm
    double m_undercut = 30.0;         // shown only, mm
};

// The step data of walking line `line`, clamped to the stair's walking lines; returns the line
// used.
int FillDlgStepsData(const ACRectStair& stair, int line, DlgStepsDataRecord& rec);
// The step data into the dimensions of line `line` (or all lines); the floor plan is computed
// again in the step mode. 0, or −1 when the dimensions refuse it.
int ApplyDlgStepsData(const DlgStepsDataRecord& rec, int line, ACRectStair& stair);

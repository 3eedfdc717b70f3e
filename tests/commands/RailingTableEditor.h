#pragma once
// The edits of the railing table as the dialogs and the panes give them: the handrail dialog's
// two top fields and the plan measure dialog, answered as a user would.

#include "commands/Dlg1DoubleRecord.h"
#include "commands/DlgBanHandrailRecord.h"
#include "tests/commands/CommandFixture.h"
#include "tests/commands/RailingTableRows.h"

namespace railing_table {

struct Editor {
    cmdtest::CommandDoc& c;
    void SetDistances(const Distances& d)
    {
        c.m_runner.On<DlgBanHandrailRecord>([d](DlgBanHandrailRecord& r) {
            r.m_dhr = d.edge;
            r.m_dhr_post = d.post;
            return KC_IDOK;
        });
        c.Doc().EditBanisterHandrail(0, 0);
    }
    void Measure(int code, double value)
    {
        c.m_runner.On<Dlg1DoubleRecord>([value](Dlg1DoubleRecord& r) {
            r.m_value = value;  // "alle Laufbreiten gleich" stays checked as the dialog shows it
            return KC_IDOK;
        });
        if (c.Doc().App()->m_app_type == KC_KIND_STAIR)
            c.Doc().EditStairMeasure(code, 0);
        else
            c.Doc().EditRectStairMeasure(code, 0);
    }
};

// The new stair of a table type made as `made` says, with no stringer construction and as many
// winding lines as flights (set to the left afterwards by the run direction for
// Made::RightThenLeft).
inline cmdtest::StairSetup TableSetup(const Type& type, Made made)
{
    cmdtest::StairSetup setup;
    setup.kind = type.kind;
    setup.nflights = type.nf;
    setup.nwlines = type.nf;
    setup.constr_type = 0;
    setup.direction = made == Made::Left ? -1 : 1;
    return setup;
}

}  // namespace railing_table

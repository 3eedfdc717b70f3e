#pragma once
// "Bauart Holm / Wange" (data): the dimensions of the chosen construction over its detail
// picture, the fixed stringer height of stairs with winding steps, the position of the steps in
// a lateral profile and, for lateral stringers of stairs with rectangular steps, a summary of
// how the landing steps sit, which opens DlgConstr1. The members are the record's
// (commands/DlgConstructionDataRecord.h).

#include "commands/DlgConstructionDataRecord.h"
#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/stair/DlgConstr1.h"
#include "dialogs/stair/pictures/ACSymbol.h"

#include <functional>

// The shifts of the layout: x by a (−270 for a stair with rectangular steps whose profile is
// not a sheet, else −160), y by r (0 for lateral stringers with landings, else 60).
struct DlgConstructionDataShift {
    int a, r;
};
DlgConstructionDataShift DlgConstructionDataLayout(int stair_rect, int profile_kind, int constr_type, int landings);
// The summary of the landing steps (mode, dimension, thickness), lines broken by "\r\n".
std::u16string DlgConstructionDataSummary(int mode, double dimension, double thickness);

class DlgConstructionData : public DlgParamBase, public DlgConstructionDataRecord {
public:
    explicit DlgConstructionData(const DlgConstructionDataRecord& record = {});

    const DlgConstructionDataRecord& Record() const { return *this; }

    // How the landing-step dialog runs (a test may run it its own way); DoModal when empty.
    std::function<int(DlgConstr1&)> m_constr1_runner;

    static constexpr int ID_TOP = 1065, ID_BOTTOM = 1066, ID_HEIGHT = 1067, ID_FIXED = 1256;
    static constexpr int ID_MIDDLE = 1431, ID_UPPER = 1432, ID_LOWER = 1433;
    static constexpr int ID_DETAIL = 1250, ID_SUMMARY = 1423, ID_SUMMARY_TEXT = 1424, ID_HELP = 3;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ArrangeFields();
    void LandingSummary();
    // Shows the distance fields of a position of the steps: 0 middle, 1 top, 2 bottom.
    void FollowPosition(int position);
    void ToggleFixedHeight();
    void EditLandingSteps();
    bool Sheet() const { return m_constr.m_profile.m_kind == 10; }

    ACSymbol m_symbol_detail;
    ACSymbol m_symbol_summary;
};

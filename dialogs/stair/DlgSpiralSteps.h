#pragma once
// The step measures dialog of the spiral stair: how the standard step's front and back edges run
// (parallel, tangential, freely chosen), the undercuts at their inner and outer ends, the step
// thickness and the standard step angle. A plan of the step carries the undercut and angle
// fields; a section through two steps shows the undercut sum and carries the thickness field.
// A parallel edge takes its outer undercut at the inner end too (its inner field is hidden).

#include "commands/DlgSpiralStepsRecord.h"
#include "dialogs/railing/DlgParamBase.h"

#include <cstdint>

class DlgSpiralSteps : public DlgParamBase, public DlgSpiralStepsRecord {
public:
    enum : int {
        IDD = 431,
        ID_HELP = 1479,
        ID_FRONT_LABEL = 1291,
        ID_BACK_LABEL = 1292,
        ID_FRONT_PARALLEL = 1122,
        ID_FRONT_TANGENTIAL = 1123,
        ID_FRONT_FREE = 1124,
        ID_BACK_PARALLEL = 1221,
        ID_BACK_TANGENTIAL = 1410,
        ID_BACK_FREE = 1125,
        ID_FRONT_OUTER = 1066,
        ID_FRONT_INNER = 1079,
        ID_BACK_OUTER = 1067,
        ID_BACK_INNER = 1065,
        ID_THICKNESS = 1068,
        ID_ANGLE = 1069,
        ID_PLAN = 1285,
        ID_SECTION = 1003,
        HELP_CONTEXT = 18,
    };

    explicit DlgSpiralSteps(const DlgSpiralStepsRecord& record = {});

    const DlgSpiralStepsRecord& Record() const { return *this; }

    std::uint32_t m_dlg_colour = 0;  // the dialogs' background, taken when the dialog opens

    // The edit that m_focus_field names (0..5).
    static int FocusFieldId(int focus_field);

    void SetFrontMode(int mode);
    void SetBackMode(int mode);
    // After every accepted measure and every edge mode: the measures kept consistent, the
    // pictures drawn again.
    void SyncMeasures();
    void DrawPictures();

protected:
    bool OnInitDialog() override;
};

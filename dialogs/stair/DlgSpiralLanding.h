#pragma once
// The exit landing dialog of the spiral stair: no landing, a symmetric landing, a rectangular
// landing, or a landing like a step, with its angle and (symmetric and rectangular) its length.
// Four small pictures show the shapes and choose one when clicked; the large picture shows the
// chosen shape with the value fields placed on it.

#include "commands/DlgSpiralLandingRecord.h"
#include "dialogs/railing/DlgParamBase.h"

#include <cstdint>

class DlgSpiralLanding : public DlgParamBase, public DlgSpiralLandingRecord {
public:
    enum : int {
        IDD = 424,
        ID_HELP = 1479,
        ID_TYPE_GROUP = 1291,
        ID_MEASURES_GROUP = 1292,
        ID_NONE = 1256,
        ID_SYMMETRIC = 1257,
        ID_RECTANGULAR = 1255,
        ID_LIKE_STEP = 1254,
        ID_ANGLE = 1065,
        ID_LENGTH = 1066,
        ID_PICTURE_NONE = 1003,
        ID_PICTURE_SYMMETRIC = 1006,
        ID_PICTURE_RECTANGULAR = 1030,
        ID_PICTURE_LIKE_STEP = 1031,
        ID_PICTURE_LARGE = 1032,
        HELP_CONTEXT = 18,
    };

    explicit DlgSpiralLanding(const DlgSpiralLandingRecord& record = {});

    const DlgSpiralLandingRecord& Record() const { return *this; }

    std::uint32_t m_dlg_colour = 0;  // the dialogs' background, taken when the dialog opens

    // Chooses a landing type (1..4): marks, the large picture, the fields.
    void ChooseType(int type);

protected:
    bool OnInitDialog() override;
};

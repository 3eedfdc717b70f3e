#pragma once
// The walking width limit dialog: one limit of the usable walking width, on the inner or the
// outer side of the flights, from −200 mm up to the opener's largest value. Its members are the
// record's (commands/DlgFlightLimitsRecord.h); the result after KC_IDOK is m_limit.
//
// The field opens with the limit in whole millimetres ("%.0f mm", whatever the unit), so
// that its text reads as millimetres also in inch mode. While it still shows that opening text
// the limit keeps its exact value: confirming without typing changes nothing.

#include "commands/DlgFlightLimitsRecord.h"
#include "dialogs/railing/DlgParamBase.h"

class DlgFlightLimits : public DlgParamBase, public DlgFlightLimitsRecord {
public:
    enum : int { IDD = 377, ID_LABEL = 1436, ID_LIMIT = 1065, ID_HELP = 3, HELP_CONTEXT = 18 };

    explicit DlgFlightLimits(const DlgFlightLimitsRecord& record = {});

    const DlgFlightLimitsRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
};

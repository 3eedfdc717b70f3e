#pragma once
// The DIN EN ISO 14122-3 check dialog: a confirmation with an explanatory text. Its member is
// the record's (normcheck/DlgNormCheck3Record.h), which it does not use. Help shows topic 94.

#include "normcheck/DlgNormCheck3Record.h"
#include "platform/ui/KCDialog.h"

class DlgNormCheck3 : public KCDialog, public DlgNormCheck3Record {
public:
    enum : int { IDD = 312, ID_TITLE = 1303, ID_HELP = 1126, HELP_TOPIC = 94 };

    explicit DlgNormCheck3(const DlgNormCheck3Record& record = {});
    const DlgNormCheck3Record& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
};

#pragma once
// The DIN 18065 check dialog: the building class (four radios, with the limits of every class
// in a read-only table), and the railing check kind (workplace or residential building), which
// is hidden for a stair without a railing. Its members are the record's
// (normcheck/DlgNormCheck1Record.h): the radios show them when the dialog opens and OK reads
// them back; Cancel and the close box change none. Help shows topic 94.

#include "normcheck/DlgNormCheck1Record.h"
#include "platform/ui/KCDialog.h"

class DlgNormCheck1 : public KCDialog, public DlgNormCheck1Record {
public:
    enum : int {
        IDD = 495,
        ID_TITLE = 1303,
        ID_RESIDENTIAL = 1304,
        ID_GENERAL = 1305,
        ID_CLASS_0 = 1223,
        ID_CLASS_1 = 1222,
        ID_CLASS_2 = 1298,
        ID_CLASS_3 = 1299,
        ID_RISE = 1309,
        ID_GOING = 1310,
        ID_WIDTH = 1311,
        ID_RAILING_LABEL = 1555,
        ID_WORKPLACE = 1553,
        ID_RESIDENTIAL_RAILING = 1554,
        ID_HELP = 1126,
        HELP_TOPIC = 94,
    };
    // The read-only fields of the limit table by class (row) and column (rise min, rise max,
    // going min, going max, usable width min).
    static const int kLimitIds[4][5];

    explicit DlgNormCheck1(const DlgNormCheck1Record& record = {});
    const DlgNormCheck1Record& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

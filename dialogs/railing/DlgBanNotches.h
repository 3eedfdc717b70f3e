#pragma once
// The notches dialog ("Aussparungen / Durchdringungen"), opened from the railing type, foot
// bracket and handrail dialogs: how far a notched profile's end reaches past the face of the
// profile it meets, typed ("verlängert um") or flush with a round connecting profile ("bündig
// anliegend"), with the section detail. The field is checked also while the dialog closes, so
// an entry confirmed with Enter arrives.

#include "dialogs/railing/DlgParamBase.h"
#include "dialogs/railing/rules/BanConstrRules.h"

#include <functional>

class DlgBanNotches : public DlgParamBase, public DlgBanNotchesRecord {
public:
    enum : int { IDD = 406, ID_HELP = 1479, HELP_CONTEXT = 18 };
    explicit DlgBanNotches(const DlgBanNotchesRecord& record = {});
    const DlgBanNotchesRecord& Record() const { return *this; }

    void ChooseFlush();
    void ChooseExtended();
    void Redraw();

protected:
    bool OnInitDialog() override;
};

// How a parent dialog runs the notches dialog: a replacement for tests, else the dialog
// modally over `parent`. KC_IDOK when `record` holds the accepted value.
using DlgBanNotchesRun = std::function<int(DlgBanNotchesRecord& record)>;
int RunBanNotches(wxWindow* parent, DlgBanNotchesRecord& record, const DlgBanNotchesRun& run);

#pragma once
// The one-value dialog: one length or one angle with a caption, a label, an optional check box
// and a range, for the single measures of the editing commands. Its members are the record's
// (commands/Dlg1DoubleRecord.h): the opener sets them before DoModal and reads m_value and
// m_check after KC_IDOK.
//
// The field is checked when it loses the focus (and when OK or Enter closes the dialog); a
// toggle of the check box writes only the field's text, never m_value. No pictures, no
// placement, no help.

#include "commands/Dlg1DoubleRecord.h"
#include "dialogs/railing/DlgParamBase.h"

class Dlg1Double : public DlgParamBase, public Dlg1DoubleRecord {
public:
    enum : int { IDD = 410, ID_LABEL = 1540, ID_VALUE = 1065, ID_CHECK = 1256 };

    explicit Dlg1Double(const Dlg1DoubleRecord& record = {});
    // The record's caption (the dialog base has a member of that name too).
    using Dlg1DoubleRecord::m_caption;

    const Dlg1DoubleRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;

private:
    void ToggleCheck();
    // The field's text for a value shown by a toggle, in the field's own format.
    void ShowValue(double value);
};

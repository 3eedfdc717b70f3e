/*
 * Runs the editor window for one catalogue entry on top of DlgProfilelistEditModel. The
 * constructor lays out eleven label and field pairs and attaches a leave-field check to each.
 * OnInitDialog shows only the first ShownFields pairs and titles them from m_columns. Each
 * accepted number refills every field from the model, so the texts the model derives from the
 * numbers stay current. OnOK checks every used field again with PROFILE_EDITOR_OK_MIN in place of
 * PROFILE_EDITOR_MIN before it closes with KC_IDOK.
 */
#include "dialogs/railing/profiles/ui/DlgProfilelistEdit.h"

#include "dialogs/railing/rules/DlgUnits.h"

namespace {

using D = DlgProfilelistEdit;

// Template 275 × 156 dialog units, places in client pixels: five rows of two columns of numbers,
// the two text rows across the width below them, help, Cancel and OK in the bottom row.
constexpr int kRowY[5] = {12, 40, 68, 96, 124};
constexpr int kTextY[2] = {160, 188};

// One column pair. The label sits 3 px below the field's top. The right-aligned field starts 4 px
// after the label: at x 10 with lw 96, the field spans 110 to 194.
#define KC_EDIT_ROW(i, x, y, lw, ew)                                                                  \
    {D::kLabelIds[i], KCDlgKind::Label, u"", x, (y) + 3, lw, 18, KC_DS_PIXELS},                        \
    {                                                                                                  \
        D::kEditIds[i], KCDlgKind::Edit, u"", (x) + (lw) + 4, y, ew, 22, KC_DS_PIXELS | KC_DS_RIGHT \
    }

// Indices 2 to 5 form the left column at x 10, and 6 to 10 the right one at x 212, with index 10
// alone in the fifth row. The wide fields of indices 0 and 1 run from 110 for 292 px and end at
// 402, the right edge of OK (322 + 80).
const KCDlgItem kRows[] = {
    KC_EDIT_ROW(2, 10, kRowY[0], 96, 84),   KC_EDIT_ROW(3, 10, kRowY[1], 96, 84),
    KC_EDIT_ROW(4, 10, kRowY[2], 96, 84),   KC_EDIT_ROW(5, 10, kRowY[3], 96, 84),
    KC_EDIT_ROW(6, 212, kRowY[0], 96, 84),  KC_EDIT_ROW(7, 212, kRowY[1], 96, 84),
    KC_EDIT_ROW(8, 212, kRowY[2], 96, 84),  KC_EDIT_ROW(9, 212, kRowY[3], 96, 84),
    KC_EDIT_ROW(10, 212, kRowY[4], 96, 84),
    {D::kLabelIds[0], KCDlgKind::Label, u"", 10, kTextY[0] + 3, 96, 18, KC_DS_PIXELS},
    {D::kEditIds[0], KCDlgKind::Edit, u"", 110, kTextY[0], 292, 22, KC_DS_PIXELS},
    {D::kLabelIds[1], KCDlgKind::Label, u"", 10, kTextY[1] + 3, 96, 18, KC_DS_PIXELS},
    {D::kEditIds[1], KCDlgKind::Edit, u"", 110, kTextY[1], 292, 22, KC_DS_PIXELS},
    {D::ID_HELP, KCDlgKind::Button, u"", 10, 222, 80, 26, KC_DS_PIXELS},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 236, 222, 80, 26, KC_DS_PIXELS},
    {KC_IDOK, KCDlgKind::Button, u"", 322, 222, 80, 26, KC_DS_PIXELS | KC_DS_DEFAULT},
};

#undef KC_EDIT_ROW

}  // namespace

// Each kill-focus handler captures its own index i by value. Leaving a field checks it against
// PROFILE_EDITOR_MIN, not the OK minimum.
DlgProfilelistEdit::DlgProfilelistEdit() : DlgParamBase(DlgFamily::Railing, u"", 275, 156, kRows)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    for (int i = 0; i < PROFILE_EDITOR_FIELDS; ++i)
        BindKillFocus(kEditIds[i], [this, i] { CheckEditField(i, PROFILE_EDITOR_MIN); });
}

bool DlgProfilelistEdit::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Profil bearbeiten");
    // Fields from ShownFields up to PROFILE_EDITOR_FIELDS are hidden, and only the visible labels
    // get a column title.
    const int shown = ShownFields();
    for (int i = 0; i < PROFILE_EDITOR_FIELDS; ++i) {
        ShowItem(kLabelIds[i], i < shown);
        ShowItem(kEditIds[i], i < shown);
        if (i < shown)
            SetItemText(kLabelIds[i], m_columns[i].m_title);
    }
    FillFields();
    return true;
}

void DlgProfilelistEdit::FillFields()
{
    // hidden fields of the set too: OK reads them
    const int used = UsedFields();
    // Fields at or beyond UsedFields get empty text. The fields below it take the model's text
    // even when they are hidden.
    for (int i = 0; i < PROFILE_EDITOR_FIELDS; ++i)
        SetItemText(kEditIds[i], i < used ? DlgProfilelistEditModel::FieldText(i) : std::u16string());
}

// Fields past UsedFields are accepted without reading, so their kill-focus handlers do nothing.
// When ReadField accepts (0), all fields are refilled. When it refuses, the field shows the text
// ReadField gave back and the range message is queued with ReportLater, not shown at once.
int DlgProfilelistEdit::CheckEditField(int i, double minimum)
{
    if (i >= UsedFields())
        return 0;
    std::u16string shown;
    const int rc = ReadField(i, GetItemText(kEditIds[i]), minimum, PROFILE_EDITOR_MAX, shown);
    if (rc == 0) {
        FillFields();
        return 0;
    }
    SetItemText(kEditIds[i], shown);
    ReportLater(kEditIds[i], DlgMillimetreRangeMessage(minimum, PROFILE_EDITOR_MAX));
    return rc;
}

// The loop stops at the first refused field. FlushReports then shows the queued message and the
// dialog stays open. Fields that pass before it have already been stored and refilled.
void DlgProfilelistEdit::OnOK()
{
    for (int i = 0; i < UsedFields(); ++i) {
        if (CheckEditField(i, PROFILE_EDITOR_OK_MIN) != 0) {
            FlushReports();
            return;
        }
    }
    EndDialog(KC_IDOK);
}

/*
 * Shows and edits which railings a spiral stair has and whether its inner and outer sides differ,
 * drawing the stair's plan from the record's members. The members live in the inherited
 * DlgSpiralBanDescrRecord, copied in by the constructor and read back through Record().
 * OnInitDialog puts the record onto the three check boxes and draws the plan. Each inner or outer
 * click rereads all three boxes into the members and redraws the plan, and OK reads them once more
 * before the base class ends the dialog.
 */
#include "dialogs/railing/DlgSpiralBanDescr.h"

#include "dialogs/railing/rules/RailingOptionRules.h"

namespace {

using D = DlgSpiralBanDescr;

// Template 436 × 260 dialog units, places in client pixels: the plan at the top, the three
// boxes below it, OK, Cancel and help in the last row.
const KCDlgItem kRows[] = {
    {D::ID_PICTURE, KCDlgKind::Picture, nullptr, 130, 10, 300, 256, KC_DS_PIXELS},
    {D::ID_IO_DIFFERENT, KCDlgKind::CheckBox, u"", 130, 280, 420, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {D::ID_INNER, KCDlgKind::CheckBox, u"", 130, 306, 200, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {D::ID_OUTER, KCDlgKind::CheckBox, u"", 130, 332, 200, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {KC_IDOK, KCDlgKind::Button, u"", 392, 390, 80, 26, KC_DS_PIXELS | KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 478, 390, 80, 26, KC_DS_PIXELS},
    {D::ID_HELP, KCDlgKind::Button, u"", 564, 390, 80, 26, KC_DS_PIXELS},
};

}  // namespace

DlgSpiralBanDescr::DlgSpiralBanDescr(const DlgSpiralBanDescrRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"", 436, 260, kRows), DlgSpiralBanDescrRecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    // Only the inner and outer boxes redraw the plan; the "different" box is read here and at OK
    // but has no handler of its own.
    for (const int id : {int(ID_INNER), int(ID_OUTER)})
        BindClick(id, [this] {
            ReadBoxes();
            DrawSpiralLayoutPicture(&Plotbadge(ID_PICTURE), *this, false);
        });
    // a click on the plan does nothing
    BindPictureClick(ID_PICTURE, DlgClickForm::WholePicture, [](int) {});
}

// The base call comes first so the factors, picture wrappers and standard texts exist before the
// picture is placed and drawn; returning true leaves the focus to the platform.
bool DlgSpiralBanDescr::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Lage und Verbindungen von Geländern");
    SetItemText(ID_IO_DIFFERENT, u"Innen und aussen verschiedene Maße und Profile");
    SetItemText(ID_INNER, u"innen:");
    SetItemText(ID_OUTER, u"aussen:");
    SetCheck(ID_IO_DIFFERENT, m_io_different ? 1 : 0);
    SetCheck(ID_INNER, m_inner_railing ? 1 : 0);
    SetCheck(ID_OUTER, m_outer_railing ? 1 : 0);
    PlacePicture(ID_PICTURE, 130, 10, 300, 256);
    CPlotbadge& picture = Plotbadge(ID_PICTURE);
    m_symbol.InitLayoutSymbol(&picture);
    DrawSpiralLayoutPicture(&picture, *this, true);
    return true;
}

// Also runs on each inner or outer click, so the members follow the boxes while the dialog is
// open, not only at OK.
void DlgSpiralBanDescr::ReadBoxes()
{
    m_io_different = GetCheck(ID_IO_DIFFERENT);
    m_inner_railing = GetCheck(ID_INNER);
    m_outer_railing = GetCheck(ID_OUTER);
}

// The boxes are read before the base OnOK so the record holds the shown states when the dialog
// ends with KC_IDOK; the base class still checks the focused field first.
void DlgSpiralBanDescr::OnOK()
{
    ReadBoxes();
    DlgParamBase::OnOK();
}

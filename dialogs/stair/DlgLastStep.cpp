/*
 * Edits the exit level and the width of the last step. The constructor binds the width field, the
 * rejection flag and the clicks of the check boxes, pictures and radio buttons. OnInitDialog sets
 * the texts, draws both tread pictures and replays the record through the same Choose methods that
 * the clicks use. m_ff_level and m_last_width carry the choices: the sign of the width picks the
 * radio button (positive for entry, zero for one going, negative for going plus undercut).
 * UpdateLimits follows each change of level because the lower width limit depends on it.
 */
#include "dialogs/stair/DlgLastStep.h"

#include "foundation/core/KCNotifier.h"

namespace {

using D = DlgLastStep;

constexpr KCDlgItem kRows[] = {
    {D::ID_CEILING, KCDlgKind::CheckBox, u"", 14, 32, 83, 24, KC_DS_MULTILINE},
    {D::ID_CEILING_PICTURE, KCDlgKind::Picture, nullptr, 152, 30, 70, 70, KC_DS_PIXELS},
    {D::ID_FLOOR, KCDlgKind::CheckBox, u"", 14, 96, 83, 24, KC_DS_MULTILINE},
    {D::ID_FLOOR_PICTURE, KCDlgKind::Picture, nullptr, 152, 140, 70, 70, KC_DS_PIXELS},
    {D::ID_HELP, KCDlgKind::Button, u"", 198, 7, 119, 17},
    {D::ID_WIDTH_LABEL, KCDlgKind::Label, u"", 198, 34, 111, 9},
    {D::ID_ENTRY, KCDlgKind::Radio, u"", 203, 46, 56, 11, KC_DS_GROUP},
    {D::ID_WIDTH, KCDlgKind::Edit, u"", 267, 45, 43, 12, KC_DS_RIGHT},
    {D::ID_GOING, KCDlgKind::Radio, u"", 203, 63, 114, 11},
    {D::ID_GOING_UNDERCUT, KCDlgKind::Radio, u"", 203, 79, 114, 11},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 75, 162, 84, 17},
    {KC_IDOK, KCDlgKind::Button, u"", 165, 162, 84, 17},
};

}  // namespace

DlgLastStep::DlgLastStep(const DlgLastStepRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"", 324, 186, kRows), DlgLastStepRecord(record)
{
    // The lower bound of 50 given here is replaced by UpdateLimits during OnInitDialog.
    AddLengthField(ID_WIDTH, m_last_width, 50.0, 5000.0).MillimetreMessage(DLG_VALUE_RANGE_MM_MESSAGE);
    SetRejectionFlag(&m_width_rejected);
    SetHelp(ID_HELP, 51);
    BindClick(ID_CEILING, [this] { ChooseCeiling(); });
    BindClick(ID_FLOOR, [this] { ChooseFloor(); });
    // Each picture acts as a second check box. Region 1 of the ceiling picture and region 2 of the
    // floor picture, defined in OnInitDialog, run the same choice as their check boxes.
    BindPictureClick(ID_CEILING_PICTURE, DlgClickForm::Region, [this](int) { ChooseCeiling(); }, 1, true);
    BindPictureClick(ID_FLOOR_PICTURE, DlgClickForm::Region, [this](int) { ChooseFloor(); }, 2, true);
    BindClick(ID_ENTRY, [this] { ChooseEntry(); });
    BindClick(ID_GOING, [this] { ChooseGoing(1, 0.0); });
    BindClick(ID_GOING_UNDERCUT, [this] { ChooseGoing(2, -1.0); });
}

bool DlgLastStep::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    // The flag is cleared on each opening, so a rejection left from an earlier showing does not
    // carry over.
    m_width_rejected = 0;
    SetCaption(u"Austrittsniveau und Größe der letzten Stufe");
    SetDefaultButton(KC_IDOK);
    FocusItem(KC_IDOK);
    SetItemText(ID_WIDTH_LABEL, u"Breite der letzten Stufe:");
    SetItemText(ID_CEILING, u"letzte Stufe eine Steigung vor Decke");
    SetItemText(ID_FLOOR, u"letzte Stufe auf FF-Niveau");
    SetItemText(ID_ENTRY, u"Eingabe");
    SetItemText(ID_GOING, u"ein Auftritt");
    SetItemText(ID_GOING_UNDERCUT, u"Auftritt + Unterschneidung");

    PlacePicture(ID_CEILING_PICTURE, 152, 30, 70, 70);
    PlacePicture(ID_FLOOR_PICTURE, 152, 140, 70, 70);
    m_symbol_ceiling.InitTreadSymbol(&Plotbadge(ID_CEILING_PICTURE));
    m_symbol_floor.InitTreadSymbol(&Plotbadge(ID_FLOOR_PICTURE));
    // Only construction types 0 to 4 get tread pictures. For type 2 the codes are 201 for the
    // ceiling picture and 211 for the floor picture.
    if (m_constr_type >= 0 && m_constr_type <= 4) {
        m_symbol_ceiling.DrawTopTread(100 * m_constr_type + 1, 0, 1, 10);
        m_symbol_floor.DrawTopTread(100 * m_constr_type + 11, 0, 1, 10);
    }
    DefineClickRegion(ID_CEILING_PICTURE, 1);
    DefineClickRegion(ID_FLOOR_PICTURE, 2);

    // Level 1 is set directly, without ChooseCeiling, so no width is raised. Any other level goes
    // through ChooseCeiling, which also stores 0 in m_ff_level.
    if (m_ff_level == 1) {
        SetCheck(ID_CEILING, 0);
        SetCheck(ID_FLOOR, 1);
        UpdateLimits();
    } else {
        ChooseCeiling();
    }
    // The width's sign picks the radio button: for example, -1 selects going plus undercut and 0
    // selects one going.
    if (m_last_width > 0.0)
        ChooseEntry();
    else if (m_last_width < 0.0)
        ChooseGoing(2, -1.0);
    else
        ChooseGoing(1, 0.0);
    if (m_hide_width == 1)
        for (const int id : {ID_WIDTH, ID_ENTRY, ID_GOING, ID_GOING_UNDERCUT, ID_WIDTH_LABEL})
            ShowItem(id, false);
    return false;
}

void DlgLastStep::UpdateLimits()
{
    // At finished-floor level the lower limit drops to 20; otherwise it is the record's
    // m_min_width. The upper limit stays at 5000 in both cases.
    Field(ID_WIDTH)->Limits(m_ff_level == 1 ? 20.0 : m_min_width, 5000.0);
}

void DlgLastStep::ChooseCeiling()
{
    // Only an entered width below the minimum is raised, and the user is told. For example, with a
    // minimum of 800 a width of 700 becomes 800. Zero and negative widths stand for the going
    // choices and are left alone.
    if (m_last_width > 0.0 && m_last_width < m_min_width) {
        m_last_width = m_min_width;
        KCNotifyUser(u"Die Breite der letzten Stufe wurde geändert", u"", KC_MB_OK);
        ShowField(ID_WIDTH);
        FocusItem(ID_WIDTH);
    }
    SetCheck(ID_CEILING, 1);
    SetCheck(ID_FLOOR, 0);
    m_ff_level = 0;
    UpdateLimits();
}

void DlgLastStep::ChooseFloor()
{
    SetCheck(ID_CEILING, 0);
    SetCheck(ID_FLOOR, 1);
    m_ff_level = 1;
    UpdateLimits();
}

void DlgLastStep::ChooseEntry()
{
    SetRadioGroup(ID_ENTRY, 0);
    // When switching to entry from a going choice (width 0 or -1), the field starts from
    // m_min_width so that it opens with a valid value.
    if (m_last_width <= 0.0)
        m_last_width = m_min_width;
    ShowField(ID_WIDTH);
    FocusItem(ID_WIDTH);
}

void DlgLastStep::ChooseGoing(int radio, double width)
{
    // radio is the index within the group that starts at ID_ENTRY: 1 is one going, 2 is going plus
    // undercut. The width 0 or -1 records that choice in m_last_width.
    SetRadioGroup(ID_ENTRY, radio);
    m_last_width = width;
    ShowFieldNotApplicable(ID_WIDTH);
}

/*
 * Drives the spiral stair's exit construction dialog. The level check boxes and their small
 * pictures, and for construction type 3 the mitre radios, all end in UpdateOption. UpdateOption
 * recomputes m_tread_code as option + 10 × level + 100 × type and looks the code up in kCodes.
 * That row decides where the offset field and the like-steps box go and whether a radio is marked;
 * the large picture is then redrawn. OnInitDialog must set up m_constr_type and the three symbols
 * before the first UpdateOption draws.
 */
#include "dialogs/stair/DlgSpiralTopTread.h"

#include "foundation/core/KCNotifier.h"

namespace {

using D = DlgSpiralTopTread;

// Template 436 × 260 dialog units, places in client pixels: the two levels at the left, each a
// small picture with its check box, the exit construction at the right with the fixing beside
// it and the mitre radios below. Pictures come first, so that the fields placed on them lie
// above them.
const KCDlgItem kRows[] = {
    {D::ID_PICTURE_BELOW_CEILING, KCDlgKind::Picture, u"txt_pbd1", 152, 30, 70, 70, KC_DS_PIXELS},
    {D::ID_PICTURE_FLOOR_LEVEL, KCDlgKind::Picture, u"txt_pbd2", 152, 140, 70, 70, KC_DS_PIXELS},
    {D::ID_PICTURE, KCDlgKind::Picture, u"txt_pbd3", 310, 45, 128, 128, KC_DS_PIXELS},
    {D::ID_BELOW_CEILING, KCDlgKind::CheckBox, u"Check1", 12, 104, 230, 20, KC_DS_PIXELS},
    {D::ID_FLOOR_LEVEL, KCDlgKind::CheckBox, u"Check2", 12, 214, 230, 20, KC_DS_PIXELS},
    {D::ID_NO_MITER, KCDlgKind::Radio, u"Radio1", 248, 190, 220, 20, KC_DS_PIXELS | KC_DS_GROUP},
    {D::ID_MITER, KCDlgKind::Radio, u"Radio2", 248, 214, 220, 20, KC_DS_PIXELS},
    {D::ID_LIKE_STEPS, KCDlgKind::CheckBox, u"Check3", 248, 77, 130, 18, KC_DS_PIXELS | KC_DS_AUTO},
    {D::ID_OFFSET, KCDlgKind::Edit, u"", 248, 97, 60, 18, KC_DS_PIXELS},
    {D::ID_HELP, KCDlgKind::Button, u"IDC_DLG_HELP", 12, 386, 76, 26, KC_DS_PIXELS},
    {KC_IDOK, KCDlgKind::Button, u"OK", 494, 386, 72, 26, KC_DS_PIXELS},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 572, 386, 74, 26, KC_DS_PIXELS},
};

// Where the field and the check box go by picture code (a row whose x is -1: hidden; a missing
// row: unchanged), and whether a radio takes the option's mark.
struct CodeRow {
    // The m_tread_code this row applies to; codes are unique in the table, so at most one row
    // matches.
    int code;
    // Where the offset field goes; -1 hides it.
    int field_x, field_y;
    // Whether the like-steps box moves, to x 248 and y box_y.
    bool box_moves;
    int box_y;
    // Whether the no-mitre/mitre group gets marked from the option.
    bool radio;
};
// E.g. 312 (mitre, floor level, type 3) puts the field at 248, 45, the box at y 25 and marks the
// mitre radio; 12 puts the field at 355, 20; a code with no row, such as 102, leaves both where
// they were.
const CodeRow kCodes[] = {
    {301, 248, 97, true, 77, true},   {302, 248, 97, true, 77, true},   {311, 248, 45, true, 25, true},
    {312, 248, 45, true, 25, true},   {401, -1, 0, true, 77, true},     {402, -1, 0, true, 77, true},
    {411, -1, 0, true, 25, true},     {412, -1, 0, true, 25, true},     {1, -1, 0, false, 0, false},
    {11, -1, 0, false, 0, false},     {101, -1, 0, false, 0, false},    {111, -1, 0, false, 0, false},
    {201, -1, 0, false, 0, false},    {211, -1, 0, false, 0, false},    {12, 355, 20, false, 0, false},
};

}  // namespace

DlgSpiralTopTread::DlgSpiralTopTread(const DlgSpiralTopTreadRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"Dialog", 436, 260, kRows), DlgSpiralTopTreadRecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    // The exit offset accepts -200 to 300 and reports out-of-range values with the millimetre
    // message.
    AddLengthField(ID_OFFSET, m_tread_offset, -200.0, 300.0).MillimetreMessage(DLG_VALUE_RANGE_MM_MESSAGE);
    BindClick(ID_BELOW_CEILING, [this] { ChooseBelowCeiling(); });
    BindClick(ID_FLOOR_LEVEL, [this] { ChooseFloorLevel(); });
    // Region 1 and region 2 of the small pictures lead to the same choosers as the check boxes;
    // the ids match DefineClickRegion in OnInitDialog.
    BindPictureClick(ID_PICTURE_BELOW_CEILING, DlgClickForm::Region, [this](int) { ChooseBelowCeiling(); }, 1, true);
    BindPictureClick(ID_PICTURE_FLOOR_LEVEL, DlgClickForm::Region, [this](int) { ChooseFloorLevel(); }, 2, true);
    BindClick(ID_NO_MITER, [this] {
        // The radios act only for construction type 3, the only type for which OnInitDialog shows
        // them.
        if (m_constr_type == 3)
            UpdateOption(1);
    });
    BindClick(ID_MITER, [this] {
        if (m_constr_type == 3)
            UpdateOption(2);
    });
    BindClick(ID_LIKE_STEPS, [this] { ToggleLikeSteps(); });
}

bool DlgSpiralTopTread::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    // Without m_constr the type is the hundreds of the stored code, e.g. 312 gives 3.
    m_constr_type = m_constr ? m_constr->m_type : m_tread_code / 100;
    SetCaption(u"Konstruktion im Austritt");
    SetDefaultButton(KC_IDOK);
    FocusItem(KC_IDOK);

    SetItemText(ID_LIKE_STEPS, u"Besteck wie Stufen");
    SetCheck(ID_LIKE_STEPS, m_like_steps);
    // For type 3 the box's stored state is applied at once (field shown or fixed at "0 mm"); other
    // types hide the box.
    if (m_constr_type == 3)
        ToggleLikeSteps();
    else
        ShowItem(ID_LIKE_STEPS, false);

    SetItemText(ID_BELOW_CEILING, u"letzte Stufe eine Steigung vor Decke");
    SetItemText(ID_FLOOR_LEVEL, u"letzte Stufe auf FF-Niveau");
    PlacePicture(ID_PICTURE_BELOW_CEILING, 152, 30, 70, 70);
    PlacePicture(ID_PICTURE_FLOOR_LEVEL, 152, 140, 70, 70);
    // The large picture sits further left (x 270) for types other than 3.
    PlacePicture(ID_PICTURE, m_constr_type == 3 ? 310 : 270, 45, 128, 128);
    // All three symbols are set up here, before any DrawTopTread call below or in UpdateOption.
    m_symbol.InitTreadSymbol(&Plotbadge(ID_PICTURE));
    m_symbol_below_ceiling.InitTreadSymbol(&Plotbadge(ID_PICTURE_BELOW_CEILING));
    m_symbol_floor_level.InitTreadSymbol(&Plotbadge(ID_PICTURE_FLOOR_LEVEL));

    ShowItem(ID_NO_MITER, false);
    ShowItem(ID_MITER, false);
    if (m_constr_type == 3) {
        SetItemText(ID_NO_MITER, u"ohne Gehrung (falls möglich)");
        SetItemText(ID_MITER, u"mit Gehrung");
        ShowItem(ID_NO_MITER, true);
        ShowItem(ID_MITER, true);
    }
    if (m_constr_type >= 0 && m_constr_type <= 4) {
        // E.g. type 3 draws 301 below the ceiling and 311 at floor level; types outside 0..4 leave
        // the small pictures undrawn.
        m_symbol_below_ceiling.DrawTopTread(100 * m_constr_type + 1, 0, 1, 10);
        m_symbol_floor_level.DrawTopTread(100 * m_constr_type + 11, 0, 1, 10);
    }
    DefineClickRegion(ID_PICTURE_BELOW_CEILING, 1);
    DefineClickRegion(ID_PICTURE_FLOOR_LEVEL, 2);

    // The chooser sets the check boxes and m_top_to_floor and runs UpdateOption(1); the stored
    // option then replaces that 1.
    if (m_top_to_floor)
        ChooseFloorLevel();
    else
        ChooseBelowCeiling();
    // The stored exit option; a stair that has none yet (0) shows the exit without a mitre.
    const int option = m_constr ? m_constr->m_toptread : m_tread_code % 10;
    UpdateOption(option == 2 ? 2 : 1);
    return false;
}

void DlgSpiralTopTread::ChooseBelowCeiling()
{
    // A width of 0 or less is left as it is; a positive width below m_min_width is raised to it,
    // and the user is told.
    if (m_last_step_width > 0.0 && m_last_step_width < m_min_width) {
        m_last_step_width = m_min_width;
        KCNotifyUser(u"Die Breite der letzten Stufe wurde geändert", u"", KC_MB_OK);
    }
    SetCheck(ID_BELOW_CEILING, 1);
    SetCheck(ID_FLOOR_LEVEL, 0);
    m_top_to_floor = 0;
    // Changing the level always resets the option to 1, without a mitre.
    UpdateOption(1);
}

void DlgSpiralTopTread::ChooseFloorLevel()
{
    SetCheck(ID_FLOOR_LEVEL, 1);
    SetCheck(ID_BELOW_CEILING, 0);
    m_top_to_floor = 1;
    UpdateOption(1);
}

void DlgSpiralTopTread::ToggleLikeSteps()
{
    // Checked: the field shows "0 mm" and is disabled while m_tread_offset keeps its value.
    // Unchecked: ShowField puts the offset back and takes the focus.
    m_like_steps = GetCheck(ID_LIKE_STEPS);
    if (m_like_steps) {
        SetItemText(ID_OFFSET, u"0 mm");
        EnableItem(ID_OFFSET, false);
    } else {
        ShowField(ID_OFFSET);
        FocusItem(ID_OFFSET);
    }
}

void DlgSpiralTopTread::UpdateOption(int option)
{
    // Cleared first, so a code whose row does not mark a radio, or has no row, leaves no radio
    // marked.
    SetRadioGroup(ID_NO_MITER, -1);
    // E.g. option 1, floor level 1, type 3 gives 1 + 10 + 300 = 311: field at 248, 45, box at y
    // 25, the no-mitre radio marked.
    m_tread_code = option + 10 * m_top_to_floor + 100 * m_constr_type;
    // The field shows the offset, or "0 mm" while the exit is fixed like the steps (the offset
    // is kept for when it is not).
    if (m_like_steps && m_constr_type == 3)
        SetItemText(ID_OFFSET, u"0 mm");
    else
        SetItemText(ID_OFFSET, FormatField(DlgFieldKind::Length, m_tread_offset));
    for (const CodeRow& r : kCodes) {
        if (r.code != m_tread_code)
            continue;
        if (r.field_x >= 0)
            PlaceControl(ID_OFFSET, r.field_x, r.field_y, 60, 18);
        ShowItem(ID_OFFSET, r.field_x >= 0);
        if (r.box_moves)
            PlaceControl(ID_LIKE_STEPS, 248, r.box_y, 130, 18);
        if (r.radio)
            SetRadioGroup(ID_NO_MITER, option == 2 ? 1 : 0);
    }
    // The second argument is 1 for codes up to 400 and 0 above, e.g. 312 gives 1 and 401 gives 0.
    m_symbol.DrawTopTread(m_tread_code, m_tread_code <= 400 ? 1 : 0, 2, 0);
}

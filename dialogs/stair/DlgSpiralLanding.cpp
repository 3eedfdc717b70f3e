/*
 * Runs the exit landing dialog for the spiral stair. A table of four rows links each landing type
 * (1 to 4) to its check box, small picture, drawn shape, and the places of the angle and length
 * fields on the large picture. The constructor binds each box and each small picture to
 * ChooseType. OnInitDialog draws the four small pictures and selects the record's type. ChooseType
 * is the single place where the boxes, the large picture, m_landing_type and the field visibility
 * are changed, so they always agree.
 */
#include "dialogs/stair/DlgSpiralLanding.h"

#include "dialogs/stair/pictures/ACSymbolSets.h"
#include "dialogs/stair/pictures/SpiralPictures.h"

namespace {

using D = DlgSpiralLanding;

// Template 436 × 260 dialog units, places in client pixels: the shape choice at the left (the
// small pictures 2 × 2, a check box under each), the large picture at the right, help at the
// top right, OK and Cancel at the bottom. The fields come last, above the large picture.
const KCDlgItem kRows[] = {
    {D::ID_TYPE_GROUP, KCDlgKind::GroupBox, u"Statisch", 8, 34, 300, 340, KC_DS_PIXELS},
    {D::ID_MEASURES_GROUP, KCDlgKind::GroupBox, u"Statisch", 318, 34, 328, 340, KC_DS_PIXELS},
    {D::ID_PICTURE_NONE, KCDlgKind::Picture, u"txt_pbd1", 20, 56, 125, 125, KC_DS_PIXELS},
    {D::ID_PICTURE_SYMMETRIC, KCDlgKind::Picture, u"txt_pbd2", 165, 56, 125, 125, KC_DS_PIXELS},
    {D::ID_PICTURE_RECTANGULAR, KCDlgKind::Picture, u"txt_pbd3", 20, 214, 125, 125, KC_DS_PIXELS},
    {D::ID_PICTURE_LIKE_STEP, KCDlgKind::Picture, u"txt_pbd4", 165, 214, 125, 125, KC_DS_PIXELS},
    {D::ID_PICTURE_LARGE, KCDlgKind::Picture, u"txt_pbd5", 330, 56, 310, 300, KC_DS_PIXELS},
    {D::ID_NONE, KCDlgKind::CheckBox, u"Check1", 20, 184, 125, 20, KC_DS_PIXELS},
    {D::ID_SYMMETRIC, KCDlgKind::CheckBox, u"Check2", 165, 184, 125, 20, KC_DS_PIXELS},
    {D::ID_RECTANGULAR, KCDlgKind::CheckBox, u"Check3", 20, 342, 125, 20, KC_DS_PIXELS},
    {D::ID_LIKE_STEP, KCDlgKind::CheckBox, u"Check4", 165, 342, 125, 20, KC_DS_PIXELS},
    {D::ID_ANGLE, KCDlgKind::Edit, u"", 440, 250, 64, 18, KC_DS_PIXELS | KC_DS_HIDDEN},
    {D::ID_LENGTH, KCDlgKind::Edit, u"", 581, 190, 64, 18, KC_DS_PIXELS | KC_DS_HIDDEN},
    {D::ID_HELP, KCDlgKind::Button, u"IDC_DLG_HELP", 576, 4, 70, 24, KC_DS_PIXELS},
    {KC_IDOK, KCDlgKind::Button, u"OK", 496, 386, 72, 26, KC_DS_PIXELS},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 574, 386, 72, 26, KC_DS_PIXELS},
};

// By type 1..4: its check box, its small picture, its shape, where the shape stands in the
// small and the large picture, and where the fields go (x < 0: hidden).
struct TypeRow {
    // The small and large offsets are passed as the first two arguments to
    // DrawSpiralLandingPicture. A negative field coordinate hides that field.
    int box, picture, shape;
    int small_x, small_y, large_x, large_y;
    int angle_x, angle_y, length_x, length_y;
};
const TypeRow kTypes[] = {
    {D::ID_NONE, D::ID_PICTURE_NONE, SPIRAL_SHAPE_NONE, 5, 5, 15, 0, -1, -1, -1, -1},
    {D::ID_SYMMETRIC, D::ID_PICTURE_SYMMETRIC, SPIRAL_SHAPE_SYMMETRIC, 10, 7, 0, 7, 420, 270, 420, 140},
    {D::ID_RECTANGULAR, D::ID_PICTURE_RECTANGULAR, SPIRAL_SHAPE_RECTANGULAR, 5, 5, 0, 0, 440, 250, 581, 190},
    {D::ID_LIKE_STEP, D::ID_PICTURE_LIKE_STEP, SPIRAL_SHAPE_LIKE_STEP, 13, 2, 0, 0, 440, 250, -1, -1},
};

// Any type outside 1 to 4 falls back to the first row, so the tables are never read out of range.
const TypeRow& Row(int type)
{
    return kTypes[type >= 1 && type <= 4 ? type - 1 : 0];
}

}  // namespace

DlgSpiralLanding::DlgSpiralLanding(const DlgSpiralLandingRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"Dialog", 436, 260, kRows), DlgSpiralLandingRecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    AddAngleField(ID_ANGLE, m_landing_angle, 1.0, 270.0);
    AddLengthField(ID_LENGTH, m_landing_length, 0.0, 5000.0);
    for (int type = 1; type <= 4; ++type) {
        const TypeRow& r = Row(type);
        BindClick(r.box, [this, type] { ChooseType(type); });
        // Clicks are only taken in the region numbered one above the row's shape; the callback
        // ignores the region number it receives.
        BindPictureClick(r.picture, DlgClickForm::Region, [this, type](int) { ChooseType(type); }, r.shape + 1);
    }
}

bool DlgSpiralLanding::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    m_dlg_colour = AC_DIALOG_BACKGROUND;
    SetItemText(ID_TYPE_GROUP, u"Podesttyp");
    SetItemText(ID_MEASURES_GROUP, u"Maße");
    // An out-of-range stored value is replaced with a default before ShowFields. For example, an
    // angle of 0 is shown as 90, and a length of -5 is shown as 1000.
    if (m_landing_angle < 1.0 || m_landing_angle > 270.0)
        m_landing_angle = 90.0;
    if (m_landing_length < 0.0 || m_landing_length > 5000.0)
        m_landing_length = 1000.0;
    ShowFields();

    SetToolTip(KC_IDOK, u"Übernehmen der Maße");
    SetToolTip(KC_IDCANCEL, u"Abbrechen und die alten Maße beibehalten");
    SetToolTip(ID_HELP, u"Hier rufen sie die Online-Hilfe zu diesem Dialogfenster auf");
    SetToolTip(ID_NONE, u"Kein Podest auswählen");
    SetToolTip(ID_SYMMETRIC, u"Symmetrisches Podest auswählen");
    SetToolTip(ID_RECTANGULAR, u"Rechteckiges Podest auswählen");
    SetToolTip(ID_LIKE_STEP, u"Podest wie Stufe auswählen");
    SetToolTip(ID_ANGLE, u"Hier bitte den Winkel eingeben");
    SetToolTip(ID_LENGTH, u"Geben sie hier die Länge ein");
    SetCaption(u"Podest im Austritt");
    SetDefaultButton(KC_IDOK);
    SetItemText(ID_NONE, u"kein Podest");
    SetItemText(ID_SYMMETRIC, u"symmetrisch");
    SetItemText(ID_RECTANGULAR, u"rechteckig");
    SetItemText(ID_LIKE_STEP, u"wie Stufe");

    for (int type = 1; type <= 4; ++type) {
        const TypeRow& r = Row(type);
        // Each small picture is drawn once here; later type changes only redraw the large picture.
        DrawSpiralLandingPicture(r.small_x, r.small_y, &Plotbadge(r.picture), r.shape, 2, 1, 1, m_dlg_colour);
    }
    // Only types 2 to 4 from the record are kept; any other value opens with no landing selected.
    ChooseType(m_landing_type >= 2 && m_landing_type <= 4 ? m_landing_type : SPIRAL_LANDING_NONE);
    return true;
}

void DlgSpiralLanding::ChooseType(int type)
{
    // An invalid type, or a click while the dialog is closing, changes nothing, so the old
    // selection and fields remain.
    if (type < 1 || type > 4 || IsClosing())
        return;
    // The boxes are set by hand so that exactly one is checked, like radio buttons.
    for (int t = 1; t <= 4; ++t)
        SetCheck(Row(t).box, t == type ? 1 : 0);
    const TypeRow& r = Row(type);
    DrawSpiralLandingPicture(r.large_x, r.large_y, &Plotbadge(ID_PICTURE_LARGE), r.shape, 25, 5, 0, m_dlg_colour);
    m_landing_type = type;
    // Each field's place comes from the chosen row. Type 4 (like step), for example, puts the
    // angle at 440,250 and hides the length.
    const std::pair<int, std::pair<int, int>> fields[] = {{ID_ANGLE, {r.angle_x, r.angle_y}},
                                                          {ID_LENGTH, {r.length_x, r.length_y}}};
    for (const auto& [id, at] : fields) {
        if (at.first >= 0)
            PlaceControl(id, at.first, at.second, 64, 18);
        ShowItem(id, at.first >= 0);
    }
    // With no landing there is no shown field to focus.
    if (type != SPIRAL_LANDING_NONE)
        FocusItem(ID_ANGLE);
}

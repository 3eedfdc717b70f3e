/*
 * Builds the spiral stair's step measures dialog from a template placed in client pixels. Each
 * undercut field, the thickness field and each edge radio is tied to a record member, and any
 * accepted value or mode change runs SyncMeasures. SyncMeasures hands the whole dialog to
 * SyncSpiralStepMeasures and then redraws the plan and the section. OnInitDialog adds the angle
 * field only when m_from_steps is set, places the plan's edits, clamps m_focus_field and applies
 * both stored edge modes through their setters. DrawPictures shows the inner-end fields only for
 * freely chosen edges and places the thickness field on the section again.
 */
#include "dialogs/stair/DlgSpiralSteps.h"

#include "dialogs/stair/pictures/ACSymbolSets.h"
#include "dialogs/stair/pictures/SpiralPictures.h"

namespace {

using D = DlgSpiralSteps;

// Template 436 × 260 dialog units; places in client pixels. The plan fills the upper left, the
// section the right; the edge radios stand below the plan. Pictures come first, so that the
// fields placed on them lie above them.
const KCDlgItem kRows[] = {
    {D::ID_PLAN, KCDlgKind::Picture, u"txt_pbd1", 0, 0, 500, 350, KC_DS_PIXELS},
    {D::ID_SECTION, KCDlgKind::Picture, u"txt_pbd2", 502, 150, 150, 150, KC_DS_PIXELS},
    {D::ID_FRONT_LABEL, KCDlgKind::Label, u"Static", 10, 360, 88, 18, KC_DS_PIXELS},
    {D::ID_FRONT_PARALLEL, KCDlgKind::Radio, u"Radio1", 100, 358, 100, 20, KC_DS_PIXELS | KC_DS_GROUP},
    {D::ID_FRONT_TANGENTIAL, KCDlgKind::Radio, u"Radio2", 205, 358, 100, 20, KC_DS_PIXELS},
    {D::ID_FRONT_FREE, KCDlgKind::Radio, u"Radio3", 310, 358, 110, 20, KC_DS_PIXELS},
    {D::ID_BACK_LABEL, KCDlgKind::Label, u"Static", 10, 388, 88, 18, KC_DS_PIXELS},
    {D::ID_BACK_PARALLEL, KCDlgKind::Radio, u"Radio4", 100, 386, 100, 20, KC_DS_PIXELS | KC_DS_GROUP},
    {D::ID_BACK_TANGENTIAL, KCDlgKind::Radio, u"Radio5", 205, 386, 100, 20, KC_DS_PIXELS},
    {D::ID_BACK_FREE, KCDlgKind::Radio, u"Radio6", 310, 386, 110, 20, KC_DS_PIXELS},
    {D::ID_BACK_INNER, KCDlgKind::Edit, u"", 90, 160, 60, 18, KC_DS_PIXELS},
    {D::ID_FRONT_INNER, KCDlgKind::Edit, u"", 90, 265, 60, 18, KC_DS_PIXELS},
    {D::ID_BACK_OUTER, KCDlgKind::Edit, u"", 385, 135, 60, 18, KC_DS_PIXELS},
    {D::ID_FRONT_OUTER, KCDlgKind::Edit, u"", 385, 290, 60, 18, KC_DS_PIXELS},
    {D::ID_ANGLE, KCDlgKind::Edit, u"", 385, 210, 60, 18, KC_DS_PIXELS},
    {D::ID_THICKNESS, KCDlgKind::Edit, u"", 510, 278, 58, 20, KC_DS_PIXELS},
    {D::ID_HELP, KCDlgKind::Button, u"IDC_DLG_HELP", 578, 10, 70, 26, KC_DS_PIXELS},
    {KC_IDOK, KCDlgKind::Button, u"OK", 502, 386, 70, 26, KC_DS_PIXELS},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 578, 386, 70, 26, KC_DS_PIXELS},
};

// The edits in focus-field order, and where they stand before the column and row offsets.
struct Place {
    // The edit's id and its place on the plan before the offsets; ID_THICKNESS has 0, 0 because
    // its place comes from DrawPictures.
    int id, x, y;
};
// The index into this table is m_focus_field: 0 front inner, 1 back inner, 2 front outer, 3 back
// outer, 4 thickness, 5 angle, so the order must not change.
const Place kEdits[] = {
    {D::ID_FRONT_INNER, 190, 265}, {D::ID_BACK_INNER, 190, 160}, {D::ID_FRONT_OUTER, 485, 290},
    {D::ID_BACK_OUTER, 485, 135},  {D::ID_THICKNESS, 0, 0},       {D::ID_ANGLE, 485, 210},
};

// One tip serves both the outer and the inner field of the front edge; kTipBack does the same for
// the back edge.
constexpr char16_t kTipFront[] =
    u"Maß zwischen Stufe und Unterschneidung, gemessen im rechten Winkel auf der Unterschneidung am Anfang der Stufe";
constexpr char16_t kTipBack[] =
    u"Maß zwischen Stufe und Unterschneidung, gemessen im rechten Winkel auf der Unterschneidung am Ende der Stufe";

}  // namespace

// Undercuts accept 0 to 100 and the thickness 5 to 150. The angle field is added in OnInitDialog,
// where m_from_steps decides whether it is checked at all.
DlgSpiralSteps::DlgSpiralSteps(const DlgSpiralStepsRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"Dialog", 436, 260, kRows), DlgSpiralStepsRecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    // The accepted value is ignored; SyncMeasures works on the members the field has already
    // written.
    const auto sync = [this](double) { SyncMeasures(); };
    AddLengthField(ID_FRONT_OUTER, m_front_outer, 0.0, 100.0).OnAccepted(sync);
    AddLengthField(ID_FRONT_INNER, m_front_inner, 0.0, 100.0).OnAccepted(sync);
    AddLengthField(ID_BACK_OUTER, m_back_outer, 0.0, 100.0).OnAccepted(sync);
    AddLengthField(ID_BACK_INNER, m_back_inner, 0.0, 100.0).OnAccepted(sync);
    AddLengthField(ID_THICKNESS, m_step_thickness, 5.0, 150.0).OnAccepted(sync);
    // Each radio stores its mode, marks the group and syncs, the same path OnInitDialog uses for
    // the stored modes.
    BindClick(ID_FRONT_PARALLEL, [this] { SetFrontMode(SPIRAL_EDGE_PARALLEL); });
    BindClick(ID_FRONT_TANGENTIAL, [this] { SetFrontMode(SPIRAL_EDGE_TANGENTIAL); });
    BindClick(ID_FRONT_FREE, [this] { SetFrontMode(SPIRAL_EDGE_FREE); });
    BindClick(ID_BACK_PARALLEL, [this] { SetBackMode(SPIRAL_EDGE_PARALLEL); });
    BindClick(ID_BACK_TANGENTIAL, [this] { SetBackMode(SPIRAL_EDGE_TANGENTIAL); });
    BindClick(ID_BACK_FREE, [this] { SetBackMode(SPIRAL_EDGE_FREE); });
}

// An index outside 0..5, e.g. -1 or 6, falls back to 5, the angle edit; 2 gives ID_FRONT_OUTER.
int DlgSpiralSteps::FocusFieldId(int focus_field)
{
    if (focus_field < 0 || focus_field > 5)
        focus_field = 5;
    return kEdits[focus_field].id;
}

bool DlgSpiralSteps::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    // The colour is taken before anything is drawn, because every DrawPictures call passes it.
    m_dlg_colour = AC_DIALOG_BACKGROUND;
    // The angle is checked only while the standard step angle is given; otherwise it follows
    // from the stair's angle and its field is read-only.
    if (m_from_steps)
        AddAngleField(ID_ANGLE, m_std_angle, m_min_angle, m_max_angle);
    ShowFields();
    // The angle text is set whether or not its field was added, so the read-only field still shows
    // m_std_angle formatted as an angle.
    SetItemText(ID_ANGLE, FormatField(DlgFieldKind::Angle, m_std_angle));

    PlacePicture(ID_PLAN, 0, 0, 500, 350);
    // The thickness edit is skipped here; it lies on the section, not the plan. E.g. the front
    // inner edit goes to 190 + SPIRAL_STEP_COLUMN_OFFSET, 265 + SPIRAL_STEP_ROW_OFFSET.
    for (const Place& p : kEdits)
        if (p.id != ID_THICKNESS)
            PlaceControl(p.id, p.x + SPIRAL_STEP_COLUMN_OFFSET, p.y + SPIRAL_STEP_ROW_OFFSET, 60, 18);
    SetCaption(u"Stufenmaße");
    SetDefaultButton(KC_IDOK);
    SetItemText(ID_FRONT_LABEL, u"Vorderkante:");
    SetItemText(ID_BACK_LABEL, u"Hinterkante:");
    const std::pair<int, const char16_t*> radios[] = {
        {ID_FRONT_PARALLEL, u"parallel"}, {ID_FRONT_TANGENTIAL, u"tangential"}, {ID_FRONT_FREE, u"frei wählbar"},
        {ID_BACK_PARALLEL, u"parallel"},  {ID_BACK_TANGENTIAL, u"tangential"},  {ID_BACK_FREE, u"frei wählbar"},
    };
    for (const auto& [id, text] : radios)
        SetItemText(id, text);
    SetToolTip(KC_IDOK, u"Übernehmen der Maße");
    SetToolTip(KC_IDCANCEL, u"Abbrechen und die alten Maße beibehalten");
    SetToolTip(ID_HELP, u"Hier rufen sie die Online-Hilfe zu diesem Dialogfenster auf");
    SetToolTip(ID_FRONT_PARALLEL, u"Vorderkante parallel");
    SetToolTip(ID_FRONT_TANGENTIAL, u"Vorderkante tangential");
    SetToolTip(ID_FRONT_FREE, u"Vorderkante frei wählbar");
    SetToolTip(ID_BACK_PARALLEL, u"Hinterkante parallel");
    SetToolTip(ID_BACK_TANGENTIAL, u"Hinterkante tangential");
    SetToolTip(ID_BACK_FREE, u"Hinterkante frei wählbar");
    SetToolTip(ID_FRONT_OUTER, kTipFront);
    SetToolTip(ID_FRONT_INNER, kTipFront);
    SetToolTip(ID_BACK_OUTER, kTipBack);
    SetToolTip(ID_BACK_INNER, kTipBack);

    // The stored index is clamped like FocusFieldId does, so the test below sees 0..5.
    if (m_focus_field < 0 || m_focus_field > 5)
        m_focus_field = 5;
    if (!m_from_steps) {
        // Without m_from_steps the angle field is read-only, so a focus on it (5) moves to the
        // back outer undercut (3).
        if (m_focus_field == 5)
            m_focus_field = 3;
        SetReadOnly(ID_ANGLE, true);
    }
    DrawPictures();
    // The stored modes go through the same setters as the radios, so the radios are marked and the
    // measures synced before the first focus.
    SetFrontMode(m_front_mode);
    SetBackMode(m_back_mode);
    FocusItem(FocusFieldId(m_focus_field));
    return false;
}

void DlgSpiralSteps::SetFrontMode(int mode)
{
    m_front_mode = mode;
    // The mode is used directly as the index in the group starting at ID_FRONT_PARALLEL. A mode
    // outside 0..2 leaves no radio marked, but it is still stored and synced.
    SetRadioGroup(ID_FRONT_PARALLEL, mode >= 0 && mode <= 2 ? mode : -1);
    SyncMeasures();
}

void DlgSpiralSteps::SetBackMode(int mode)
{
    m_back_mode = mode;
    SetRadioGroup(ID_BACK_PARALLEL, mode >= 0 && mode <= 2 ? mode : -1);
    SyncMeasures();
}

void DlgSpiralSteps::SyncMeasures()
{
    // The whole dialog goes in as the record, so members other than the one just changed may be
    // adjusted before the redraw.
    SyncSpiralStepMeasures(*this);
    DrawPictures();
}

void DlgSpiralSteps::DrawPictures()
{
    DrawSpiralStepPlan(&Plotbadge(ID_PLAN), m_dlg_colour, m_front_mode, m_back_mode, m_post_variant, m_walk_width);
    // The inner-end fields of freely chosen edges, with their members.
    const std::pair<int, bool> inner[] = {{ID_FRONT_INNER, m_front_mode == SPIRAL_EDGE_FREE},
                                          {ID_BACK_INNER, m_back_mode == SPIRAL_EDGE_FREE}};
    // A field that turns visible first gets its member's value through ShowField; a field that
    // stays visible keeps its text.
    for (const auto& [id, shown] : inner) {
        if (shown && !GetItem(id)->IsShown())
            ShowField(id);
        ShowItem(id, shown);
    }
    DrawSpiralStepSection(&Plotbadge(ID_SECTION), m_dlg_colour, m_undercut_sum);
    // Placed again after every section redraw, at the same place as in kRows.
    PlaceControl(ID_THICKNESS, 510, 278, 58, 20);
}

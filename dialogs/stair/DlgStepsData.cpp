/*
 * Builds the step data dialog, where radios choose a step made to measure (m_grating_step 0) or a
 * grating step (1). Width, length and undercut apply only while the step is made to measure. The
 * picture shows the dimensioned profile sketch labelled with the grating profile's measures, and a
 * click on it chooses a grating only in grating mode. UpdateState applies checks, radios, enabled
 * states and the picture after each mode change and at open.
 */
#include "dialogs/stair/DlgStepsData.h"

#include "dialogs/stair/pictures/ProfilePictures.h"
#include "foundation/core/KCText.h"

namespace {

using D = DlgStepsData;

// Template 344 × 166 dialog units; the undercut edit starts disabled and the equal-undercuts box
// hidden.
constexpr KCDlgItem kRows[] = {
    {D::ID_MEASURED, KCDlgKind::Radio, u"", 16, 15, 131, 15, KC_DS_GROUP},
    {D::ID_GRATING, KCDlgKind::Radio, u"", 197, 15, 126, 15},
    {D::ID_WIDTH_LABEL, KCDlgKind::Label, u"", 17, 43, 63, 10},
    {D::ID_WIDTH, KCDlgKind::Edit, u"", 84, 40, 55, 13},
    {D::ID_LENGTH_LABEL, KCDlgKind::Label, u"", 17, 67, 63, 10},
    {D::ID_LENGTH, KCDlgKind::Edit, u"", 84, 64, 55, 13},
    {D::ID_ALL_LINES, KCDlgKind::CheckBox, u"", 16, 100, 163, 16},
    {D::ID_UNDERCUT_LABEL, KCDlgKind::Label, u"", 17, 122, 63, 10},
    {D::ID_UNDERCUT, KCDlgKind::Edit, u"", 84, 120, 55, 13, KC_DS_DISABLED},
    {D::ID_EQUAL_UNDERCUTS, KCDlgKind::CheckBox, u"", 165, 118, 163, 16, KC_DS_HIDDEN},
    {D::ID_PICTURE, KCDlgKind::Picture, nullptr, 197, 36, 132, 71},
    {D::ID_HELP, KCDlgKind::Button, u"", 7, 142, 82, 17},
    {KC_IDOK, KCDlgKind::Button, u"", 130, 142, 82, 17, KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 255, 142, 82, 17},
};

// The object number the sketch is stored under and that the display list places.
constexpr int kSketchObject = 10;

}  // namespace

DlgStepsData::DlgStepsData(const DlgStepsDataRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"", 344, 166, kRows), DlgStepsDataRecord(record)
{
    // All three fields get the same condition, which is true only while m_grating_step is 0.
    auto made_to_measure = [this] { return m_grating_step == 0; };
    AddLengthField(ID_WIDTH, m_step_width, 100.0, 5000.0).ReadLimit(254).When(made_to_measure);
    AddLengthField(ID_LENGTH, m_step_length, 10.0, 5000.0).ReadLimit(254).When(made_to_measure);
    AddLengthField(ID_UNDERCUT, m_undercut, 0.0, 300.0).ReadLimit(254).When(made_to_measure);
    SetHelp(ID_HELP, 18);
    BindClick(ID_GRATING, [this] {
        m_grating_step = 1;
        UpdateState();
    });
    BindClick(ID_MEASURED, [this] {
        m_grating_step = 0;
        UpdateState();
    });
    BindClick(ID_ALL_LINES, [this] {
        // Flips the member and its check box together, without going through UpdateState.
        m_all_lines_equal = m_all_lines_equal ? 0 : 1;
        SetCheck(ID_ALL_LINES, m_all_lines_equal);
    });
    BindClick(ID_EQUAL_UNDERCUTS, [this] {
        m_equal_undercuts = m_equal_undercuts ? 0 : 1;
        SetCheck(ID_EQUAL_UNDERCUTS, m_equal_undercuts);
    });
    BindPictureClick(ID_PICTURE, DlgClickForm::WholePicture, [this](int) { ChooseGrating(); });
}

bool DlgStepsData::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Stufendaten wählen");
    SetItemText(ID_MEASURED, u"Stufe nach Maß:");
    SetItemText(ID_GRATING, u"Gitterroststufe:");
    SetItemText(ID_WIDTH_LABEL, u"Stufenbreite:");
    SetItemText(ID_LENGTH_LABEL, u"Stufenlänge:");
    SetItemText(ID_ALL_LINES, u"alle Lauflinien mit gleichen Stufen");
    SetItemText(ID_UNDERCUT_LABEL, u"Unterschneidung:");
    SetItemText(ID_EQUAL_UNDERCUTS, u"gleiche Unterschneidungen");
    ShowItem(ID_EQUAL_UNDERCUTS, false);
    m_symbol.InitProfileSymbol(&Plotbadge(ID_PICTURE));
    UpdateState();
    return true;
}

void DlgStepsData::UpdateState()
{
    ShowField(ID_WIDTH);
    ShowField(ID_LENGTH);
    ShowField(ID_UNDERCUT);
    // The undercut is shown but never editable here, whichever mode is chosen.
    EnableItem(ID_UNDERCUT, false);
    SetCheck(ID_ALL_LINES, m_all_lines_equal);
    SetCheck(ID_EQUAL_UNDERCUTS, m_equal_undercuts);
    // Index 1 of the group marks the grating radio.
    SetRadioGroup(ID_MEASURED, m_grating_step ? 1 : 0);
    const bool measured = m_grating_step == 0;
    for (const int id : {ID_WIDTH_LABEL, ID_LENGTH_LABEL, ID_WIDTH, ID_LENGTH})
        EnableItem(id, measured);
    DrawPicture(m_grating_step ? 1 : 0);
}

void DlgStepsData::DrawPicture(int grating)
{
    CPlotbadge& c = Plotbadge(ID_PICTURE);
    // The sketch is fetched, the symbol set up again and the picture reset, then the sketch is
    // stored as object kSketchObject.
    const PbdCommandList sketch = GetDimensionedProfileSketch();
    m_symbol.InitProfileSymbol(&c);
    c.PBDReset();
    StoreObject(c, kSketchObject, sketch);
    // the step's own dimensions, in millimetres whatever the unit shown
    const short color = grating ? 0 : 2;
    // b comes from m_h and l1 from m_t, rounded to whole millimetres, e.g. 34.6 shows as "b = 35".
    c.PBDText(20, KCFormatString(u"b = %.0f", m_grating_profile.m_h), 1, color);
    c.PBDText(21, KCFormatString(u"l1 = %.0f", m_grating_profile.m_t), 1, color);
    // At most 32 characters of m_size, as many as KCTextLength counts.
    const std::u16string size(m_grating_profile.m_size, KCTextLength(m_grating_profile.m_size, 32));
    c.PBDText(22, KCFormatString(u"Bezeichnung: %s", size), 1, color);
    PbdCommandList display;
    // Places the sketch at 55, 40 and the three texts 20, 21, 22 at their positions.
    display.Scale(1, 1).Object(kSketchObject, 55, 40).Op(PbdOp::Sizes, {0, 0}).Scale(1, 1);
    display.Text(20, 100, 30).Text(21, 5, 95).Text(22, 5, 4);
    c.PBDAdd(display.data(), static_cast<short>(display.size()));
    if (grating) {
        // In grating mode the rectangle 0, 0 to 194, 114 becomes click region 10; otherwise the
        // regions are cleared.
        const std::int16_t whole[] = {0, 0, 194, 114};
        c.PBDMRegion(10, whole, 2);
    } else {
        c.PBDMRegion(0, nullptr, 0);
    }
    c.PBDRefresh();
}

void DlgStepsData::ChooseGrating()
{
    // Only in grating mode; clicks on a made-to-measure picture are ignored.
    if (m_grating_step != 1)
        return;
    DlgProfileBrowserRun run;
    run.m_mode = 51;
    run.m_profile = m_grating_profile;
    // The browser gets mode 51, and the profile's kind is set to 51 before browsing.
    run.m_profile.m_kind = 51;
    if (!BrowseProfile(run))
        return;
    m_grating_profile = run.m_profile;
    // The chosen profile replaces the old one only when the browser reports a choice, and the
    // picture is redrawn in grating mode.
    DrawPicture(1);
}

/*
 * Builds the step supports dialog. The two distance fields are bound to values inside
 * m_support_profile through the StepMount accessors. The check box clicks flip m_use_supports or
 * the square-ends flag and go through UpdateState, which sets the checks, field texts, cut icon
 * and enabled states. Clicking the profile picture opens the profile browser and carries the
 * support settings over to the chosen profile before redrawing.
 */
#include "dialogs/stair/DlgStepMount.h"

#include "dialogs/stair/pictures/ProfilePictures.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <utility>

namespace {

using D = DlgStepMount;

// Template 385 × 202 dialog units; the texts are empty here and set in OnInitDialog.
constexpr KCDlgItem kRows[] = {
    {D::ID_USE, KCDlgKind::CheckBox, u"", 19, 14, 230, 14, KC_DS_AUTO},
    {D::ID_CUT, KCDlgKind::CheckBox, u"", 36, 29, 199, 14, KC_DS_AUTO},
    {D::ID_ICON, KCDlgKind::StaticPicture, nullptr, 245, 17, 21, 20},
    {D::ID_BACK_LABEL, KCDlgKind::Label, u"", 36, 58, 158, 11},
    {D::ID_BACK, KCDlgKind::Edit, u"", 198, 57, 44, 12},
    {D::ID_FRONT_LABEL, KCDlgKind::Label, u"", 36, 109, 156, 11},
    {D::ID_FRONT, KCDlgKind::Edit, u"", 198, 109, 44, 12},
    {D::ID_PROFILE_LABEL, KCDlgKind::Label, u"", 36, 128, 84, 8},
    {D::ID_PROFILE, KCDlgKind::Picture, nullptr, 36, 138, 84, 36},
    {D::ID_HELP, KCDlgKind::Button, u"", 7, 179, 119, 17},
    {KC_IDOK, KCDlgKind::Button, u"", 133, 179, 119, 17},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 259, 179, 119, 17},
};

// The icon of the cut option, drawn to the size of its frame: a step seen from above (its front
// edge at the bottom, slanted as a winder's) with a support across it, cut along the step's
// front and back edges (534) or square (535).
wxBitmap CutIcon(int icon, const wxSize& size)
{
    // A 24-bit bitmap the size of the icon's frame, filled with the background colour before
    // drawing.
    wxBitmap b(size.x, size.y, 24);
    wxMemoryDC dc(b);
    dc.SetBackground(wxBrush(wxColour(231, 241, 254)));
    dc.Clear();
    // The icon is drawn on a 32 × 32 grid scaled to the frame; for a 21 × 20 frame, P(29, 2) lands
    // at (19, 1).
    const double sx = size.x / 32.0, sy = size.y / 32.0;
    auto P = [&](double x, double y) { return wxPoint(static_cast<int>(x * sx), static_cast<int>(y * sy)); };
    const wxPoint step[] = {P(3, 6), P(29, 2), P(29, 30), P(3, 26)};
    dc.SetPen(wxPen(wxColour(0x40, 0x40, 0x40)));
    dc.SetBrush(wxBrush(wxColour(0xC0, 0xC0, 0xC0)));
    dc.DrawPolygon(4, step);
    dc.SetBrush(wxBrush(wxColour(0x66, 0x99, 0xCC)));
    if (icon == DLG_ICON_CUT_PARALLEL) {
        // The bar's ends lie on the step's slanted edges, e.g. the front edge from (3, 6) to (29,
        // 2) passes y 4.46 at x 13. The square bar below runs from 1 to 31, past both edges.
        const wxPoint bar[] = {P(13, 4.5), P(19, 3.6), P(19, 28.4), P(13, 27.5)};
        dc.DrawPolygon(4, bar);
    } else {
        const wxPoint bar[] = {P(13, 1), P(19, 1), P(19, 31), P(13, 31)};
        dc.DrawPolygon(4, bar);
    }
    // Deselected from the memory DC before the bitmap is returned.
    dc.SelectObject(wxNullBitmap);
    return b;
}

}  // namespace

DlgStepMount::DlgStepMount(const DlgStepMountRecord& record)
    : DlgParamBase(DlgFamily::Stair, u"", 385, 202, kRows), DlgStepMountRecord(record)
{
    // out of range: the message, and the field shows the member's value again
    AddLengthField(ID_FRONT, StepMountFrontDistance(m_support_profile), 0.0, 100.0).ReadLimit(254);
    AddLengthField(ID_BACK, StepMountRearDistance(m_support_profile), 0.0, 100.0).ReadLimit(254);
    SetHelp(ID_HELP, 18);
    BindClick(ID_USE, [this] {
        // Any nonzero value becomes 0, so the member is 0 or 1 after a click.
        m_use_supports = m_use_supports ? 0 : 1;
        UpdateState();
    });
    BindClick(ID_CUT, [this] {
        std::int32_t& square = StepMountSquareEnds(m_support_profile);
        // The flag is 0 for a cut parallel to the edges (box checked) and 1 for square ends, so a
        // click flips the check.
        square = square == 0 ? 1 : 0;
        UpdateState();
    });
    BindPictureClick(ID_PROFILE, DlgClickForm::WholePicture, [this](int) { ChooseProfile(); });
}

bool DlgStepMount::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetToolTip(ID_PROFILE, u"Profil für Stufenauflagen setzen");
    SetCaption(u"Stufenauflagen");
    SetItemText(ID_USE, u"Stufenauflagen verwenden");
    SetItemText(ID_CUT, u"parallel zur Stufenvorder- und -hinterkante abschneiden");
    SetItemText(ID_BACK_LABEL, u"Abstand senkrecht zur Stufenhinterkante");
    SetItemText(ID_FRONT_LABEL, u"Abstand senkrecht zur Stufenvorderkante");
    SetItemText(ID_PROFILE_LABEL, u"Profil");
    CPlotbadge& picture = Plotbadge(ID_PROFILE);
    m_symbol.InitProfileSymbol(&picture);
    DrawProfilePicker(&picture, m_support_profile);
    UpdateState();
    return true;
}

void DlgStepMount::UpdateState()
{
    SetCheck(ID_USE, m_use_supports);
    // Read through the const overload; 0 means cut parallel.
    const bool parallel = StepMountSquareEnds(std::as_const(m_support_profile)) == 0;
    SetCheck(ID_CUT, parallel ? 1 : 0);
    ShowField(ID_FRONT);
    ShowField(ID_BACK);
    m_icon = parallel ? DLG_ICON_CUT_PARALLEL : DLG_ICON_NOT_CUT;
    // The icon is drawn only if its control exists, at the control's client size.
    if (wxWindow* w = GetItem(ID_ICON))
        SetItemBitmap(ID_ICON, CutIcon(m_icon, w->GetClientSize()));
    // Only the value 1 enables the cut option and both distances.
    const bool use = m_use_supports == 1;
    for (const int id : {ID_CUT, ID_FRONT, ID_BACK})
        EnableItem(id, use);
}

void DlgStepMount::ChooseProfile()
{
    DlgProfileBrowserRun run;
    run.m_mode = 8;
    run.m_profile = m_support_profile;
    if (!BrowseProfile(run))
        return;
    // the support settings stay with the new profile
    ProfileRecord chosen = run.m_profile;
    // The old profile's support settings go into the chosen one before it replaces
    // m_support_profile; copying after the replacement would take them from the new profile
    // itself.
    CopyStepMountSettings(m_support_profile, chosen);
    m_support_profile = chosen;
    DrawProfilePicker(&Plotbadge(ID_PROFILE), m_support_profile);
    // The fields show the distances now stored in the new profile.
    UpdateState();
}

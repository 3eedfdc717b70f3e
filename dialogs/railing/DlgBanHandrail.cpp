/*
 * Runs the handrail dialog: five length fields bound to the record, all within ±
 * BAN_HR_SPIRAL_LIMIT or ± BAN_HR_LIMIT, and a button that opens the notches dialog on the gap
 * above the post. OnInitDialog places the controls from BanHandrailPlaces, draws the section and
 * applies BanHandrailFieldUpdate, which Notch applies again after each run. OnOK stores the top
 * box unless ConsumeRejection returns true.
 */
#include "dialogs/railing/DlgBanHandrail.h"

#include "dialogs/railing/DlgStateApply.h"

namespace {

using D = DlgBanHandrail;

// Template 436 × 260 dialog units: the side label, the section picture in the left half with
// the five fields around it (placed by the side), the box at the top right.
const KCDlgItem kRows[] = {
    {BAN_HR_SIDE_LABEL, KCDlgKind::Label, u"", 20, 20, 80, 18, KC_DS_PIXELS},
    {BAN_HR_SECTION_PIC, KCDlgKind::Picture, nullptr, 150, 50, 140, 290, KC_DS_PIXELS},
    {BAN_HR_DHR, KCDlgKind::Edit, u"", 204, 36, 62, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_HR_DHR_POST, KCDlgKind::Edit, u"", 142, 36, 62, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_HR_POST_HR_DZ, KCDlgKind::Edit, u"", 110, 92, 62, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_HR_NOTCH, KCDlgKind::Button, u">", 93, 92, 17, 17, KC_DS_PIXELS},
    {BAN_HR_POST_FILL, KCDlgKind::Edit, u"", 156, 332, 62, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_HR_POST_FB, KCDlgKind::Edit, u"", 110, 300, 62, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_HR_POST_TOP, KCDlgKind::CheckBox, u"", 440, 20, 200, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {D::ID_HELP, KCDlgKind::Button, u"", 10, 392, 80, 26, KC_DS_PIXELS},
    {KC_IDOK, KCDlgKind::Button, u"", 478, 392, 80, 26, KC_DS_PIXELS | KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 564, 392, 80, 26, KC_DS_PIXELS},
};

}  // namespace

DlgBanHandrail::DlgBanHandrail(const DlgBanHandrailRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"", 436, 260, kRows), DlgBanHandrailRecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    const double limit = m_spiral ? BAN_HR_SPIRAL_LIMIT : BAN_HR_LIMIT;
    AddLengthField(BAN_HR_DHR, m_dhr, -limit, limit);
    // After an accepted entry, when BanHandrailDhrPostStored returns true, the fill field is shown
    // and then disabled. The comma joins both calls under the if.
    AddLengthField(BAN_HR_DHR_POST, m_dhr_post, -limit, limit).OnAccepted([this](double) {
        if (BanHandrailDhrPostStored(*this))
            ShowField(BAN_HR_POST_FILL), EnableItem(BAN_HR_POST_FILL, false);
    });
    AddLengthField(BAN_HR_POST_HR_DZ, m_post_hr_dz, -limit, limit);
    AddLengthField(BAN_HR_POST_FILL, m_post_fill_d, -limit, limit);
    AddLengthField(BAN_HR_POST_FB, m_post_fb_offset, -limit, limit);
    BindClick(BAN_HR_NOTCH, [this] { Notch(); });
}

bool DlgBanHandrail::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Handlauf");
    SetItemText(BAN_HR_POST_TOP, u"Pfosten oben gerade");
    SetCheck(BAN_HR_POST_TOP, m_post_top_straight);
    DlgStateView places = BanHandrailPlaces(*this);
    // the spiral twin places its picture like an ordinary control
    if (!m_spiral) {
        // For the ordinary railing the section picture's entry is taken out of the view and the
        // picture is placed at its template rectangle instead.
        places.places.erase(BAN_HR_SECTION_PIC);
        PlacePicture(BAN_HR_SECTION_PIC, 150, 50, 140, 290);
    }
    DlgApplyState(*this, places);
    DrawHandrailSection(&Plotbadge(BAN_HR_SECTION_PIC), *this);
    DlgApplyState(*this, BanHandrailFieldUpdate(*this));
    // A nonzero focus id from the rules gets the focus and the method returns false; with 0 it
    // returns true.
    if (const int focus = BanHandrailFocusField(*this)) {
        FocusItem(focus);
        return false;
    }
    return true;
}

void DlgBanHandrail::Notch()
{
    if (IsClosing())
        return;
    // The notches dialog works on the negated gap: an m_post_hr_dz of 5 goes in as −5, and an
    // accepted −8 comes back as 8. Mode 1 and the fixed limits of ±100 apply whatever the handrail
    // limit is.
    DlgBanNotchesRecord n;
    n.m_notched_profile = m_post_profile;
    n.m_connecting_profile = m_handrail_profile;
    n.m_mode = 1;
    n.m_value = -m_post_hr_dz;
    n.m_min = -100.0;
    n.m_max = 100.0;
    // Only KC_IDOK writes the value back, but the field update runs after either answer.
    if (RunBanNotches(this, n, m_notches_run) == KC_IDOK)
        m_post_hr_dz = -n.m_value;
    DlgApplyState(*this, BanHandrailFieldUpdate(*this));
}

void DlgBanHandrail::OnOK()
{
    if (ConsumeRejection())
        return;
    m_post_top_straight = GetCheck(BAN_HR_POST_TOP) != 0 ? 1 : 0;
    EndDialog(KC_IDOK);
}

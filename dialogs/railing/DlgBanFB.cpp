/*
 * Builds the foot bracket dialog from a fixed control table and binds three length fields, four
 * boxes, a notch button and the profile picker to the record members it inherits. Each box goes
 * through a rule function and then through Update. Update applies the state BanFBUpdate computes,
 * sets the picker's region and redraws the type and distance pictures. The picker opens the
 * profile browser and the notch button opens the notches dialog; each changes the record only when
 * confirmed.
 */
#include "dialogs/railing/DlgBanFB.h"

#include "dialogs/railing/DlgStateApply.h"
#include "dialogs/stair/pictures/ProfilePictures.h"

namespace {

using D = DlgBanFB;

// Template 436 × 260 dialog units: the two use boxes and the section at the top left, the type
// picture at the top middle, the distance picture over the right two thirds with its fields.
const KCDlgItem kRows[] = {
    {BAN_FB_USE, KCDlgKind::CheckBox, u"", 20, 20, 140, 18, KC_DS_PIXELS | KC_DS_AUTO | KC_DS_MULTILINE},
    {BAN_FB_CONTINUOUS, KCDlgKind::CheckBox, u"", 20, 40, 100, 18, KC_DS_PIXELS | KC_DS_AUTO | KC_DS_MULTILINE},
    {BAN_FB_PROFILE_LABEL, KCDlgKind::Label, u"", 30, 100, 90, 18, KC_DS_PIXELS},
    {BAN_FB_PICKER, KCDlgKind::Picture, nullptr, 30, 120, 110, 54, KC_DS_PIXELS},
    {BAN_FB_DIST_PIC, KCDlgKind::Picture, nullptr, 255, 30, 410, 330, KC_DS_PIXELS},
    {BAN_FB_TYPE_PIC, KCDlgKind::Picture, nullptr, 300, 0, 150, 180, KC_DS_PIXELS},
    {BAN_FB_POST_DIST, KCDlgKind::Edit, u"", 430, 130, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_FB_NOTCH, KCDlgKind::Button, u"", 490, 130, 17, 17, KC_DS_PIXELS},
    {BAN_FB_DIST_STEPS, KCDlgKind::Edit, u"", 560, 192, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_FB_DIST_LANDING, KCDlgKind::Edit, u"", 200, 320, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_FB_OVER_STEP, KCDlgKind::CheckBox, u"", 500, 295, 140, 35, KC_DS_PIXELS | KC_DS_AUTO | KC_DS_MULTILINE},
    {BAN_FB_PERPENDICULAR_BOX, KCDlgKind::CheckBox, u"", 500, 330, 100, 35,
     KC_DS_PIXELS | KC_DS_AUTO | KC_DS_MULTILINE},
    {D::ID_HELP, KCDlgKind::Button, u"", 10, 392, 80, 26, KC_DS_PIXELS},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 478, 392, 80, 26, KC_DS_PIXELS},
    {KC_IDOK, KCDlgKind::Button, u"", 564, 392, 80, 26, KC_DS_PIXELS | KC_DS_DEFAULT},
};

}  // namespace

DlgBanFB::DlgBanFB(const DlgBanFBRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"", 436, 260, kRows), DlgBanFBRecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    // An accepted distance only redraws the distance picture from the mask and the use flag; the
    // control state is not recomputed.
    auto redraw = [this](double) { DrawFBDistanceSymbol(&Plotbadge(BAN_FB_DIST_PIC), m_fb_mask, m_fb_use); };
    AddLengthField(BAN_FB_POST_DIST, m_post_distance, BAN_FB_POST_MIN, BAN_FB_POST_MAX).OnAccepted(redraw);
    AddLengthField(BAN_FB_DIST_STEPS, m_fb_dist_steps, BAN_FB_DIST_MIN, BAN_FB_DIST_MAX).OnAccepted(redraw);
    AddLengthField(BAN_FB_DIST_LANDING, m_fb_dist_landing, BAN_FB_DIST_MIN, BAN_FB_DIST_MAX).OnAccepted(redraw);
    BindClick(BAN_FB_USE, [this] {
        if (IsClosing())
            return;
        // The box's check state is handed to the rule function, and Update then applies the state
        // that follows from it.
        BanFBSetUse(*this, GetCheck(BAN_FB_USE) != 0);
        Update();
    });
    BindClick(BAN_FB_CONTINUOUS, [this] {
        if (IsClosing())
            return;
        BanFBSetContinuous(*this, GetCheck(BAN_FB_CONTINUOUS) != 0);
        Update();
    });
    BindClick(BAN_FB_OVER_STEP, [this] {
        // The two measuring boxes each set or clear one bit of the foot bracket mask through
        // BanFBSetMaskBit.
        BanFBSetMaskBit(*this, BAN_FB_OVER_STEP_END, GetCheck(BAN_FB_OVER_STEP) != 0);
        Update();
    });
    BindClick(BAN_FB_PERPENDICULAR_BOX, [this] {
        BanFBSetMaskBit(*this, BAN_FB_PERPENDICULAR, GetCheck(BAN_FB_PERPENDICULAR_BOX) != 0);
        Update();
    });
    BindClick(BAN_FB_NOTCH, [this] { Notch(); });
    // the picker reacts only while the foot bracket is used
    BindPictureClick(BAN_FB_PICKER, DlgClickForm::WholePicture, [this](int) {
        if (m_fb_use == 0)
            return;
        DlgProfileBrowserRun run;
        run.m_mode = 4;
        run.m_profile = m_fb_profile;
        // A cancelled browser leaves the profile and the picture as they were.
        if (!BrowseProfile(run))
            return;
        m_fb_profile = run.m_profile;
        DrawProfilePicker(&Plotbadge(BAN_FB_PICKER), m_fb_profile);
    });
}

bool DlgBanFB::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"optionale Fußleiste");
    SetToolTip(BAN_FB_DIST_PIC, u"Abstände und Ausrichtung");
    SetItemText(BAN_FB_USE, u"Fußleiste verwenden");
    SetItemText(BAN_FB_CONTINUOUS, u"durchgehend");
    SetItemText(BAN_FB_PROFILE_LABEL, u"Profil:");
    SetItemText(BAN_FB_OVER_STEP, u"über Stufen-\nende messen");
    SetItemText(BAN_FB_PERPENDICULAR_BOX, u"Maß senkrecht\nauf Gurt");
    SetItemText(BAN_FB_NOTCH, u">");
    PlacePicture(BAN_FB_PICKER, 30, 120, 110, 54);
    PlacePicture(BAN_FB_DIST_PIC, 255, 30, 410, 330);
    PlacePicture(BAN_FB_TYPE_PIC, 300, 0, 150, 180);
    DrawProfilePicker(&Plotbadge(BAN_FB_PICKER), m_fb_profile);
    Update();
    return true;
}

void DlgBanFB::Update()
{
    DlgApplyState(*this, BanFBUpdate(*this));
    // the picker's hover outline only while the foot bracket is used
    if (m_fb_use != 0) {
        // Corners 0,0 and 109,53 span the whole 110 × 54 picker picture.
        const std::int16_t corners[] = {0, 0, 109, 53};
        Plotbadge(BAN_FB_PICKER).PBDMRegion(0, corners, 2);
    } else {
        Plotbadge(BAN_FB_PICKER).PBDMRegion(0, nullptr, 0);
    }
    DrawFBTypePicture(&Plotbadge(BAN_FB_TYPE_PIC), m_fb_use);
    DrawFBDistanceSymbol(&Plotbadge(BAN_FB_DIST_PIC), m_fb_mask, m_fb_use);
}

void DlgBanFB::Notch()
{
    if (IsClosing())
        return;
    DlgBanNotchesRecord n;
    n.m_notched_profile = m_fb_profile;
    n.m_connecting_profile = m_post_profile;
    n.m_mode = 7;
    n.m_value = m_post_distance;
    // The notch range is fixed at -60 to 150 here, not the post distance field's own limits.
    n.m_min = -60.0;
    n.m_max = 150.0;
    // Only an OK answer writes the new post distance; the control state is applied again either
    // way.
    if (RunBanNotches(this, n, m_notches_run) == KC_IDOK)
        m_post_distance = n.m_value;
    DlgApplyState(*this, BanFBUpdate(*this));
}

/*
 * Builds the spacing dialog from a fixed control table and binds five length fields and four boxes
 * to the record members it inherits. The side view is kept in step by redrawing it after each
 * accepted distance, alignment choice or box change. The field limits come from BanDistLimitsOf
 * once, at construction. The spiral dialog differs in two ways: it has no compute button, and its
 * baseline box sets the lower member's measuring from the top instead of m_baseline.
 */
#include "dialogs/railing/DlgBanDist.h"

#include "dialogs/railing/DlgStateApply.h"

namespace {

using D = DlgBanDist;

// Template 436 × 260 dialog units: the side view in the middle with the boxes and two fields
// along its right edge, the height picture with the landing height at the left, the landing
// distance below the view, the standard buttons in the last row.
const KCDlgItem kRows[] = {
    {BAN_DIST_SIDE_PIC, KCDlgKind::Picture, nullptr, 175, 30, 310, 330, KC_DS_PIXELS},
    {BAN_DIST_HEIGHT_PIC, KCDlgKind::Picture, nullptr, 90, 170, 90, 190, KC_DS_PIXELS},
    {BAN_DIST_ALIGN_LABEL, KCDlgKind::Label, u"", 20, 30, 90, 20, KC_DS_PIXELS},
    {BAN_DIST_SYMMETRY, KCDlgKind::Radio, u"", 20, 50, 90, 20, KC_DS_PIXELS | KC_DS_GROUP},
    {BAN_DIST_KINKS_TOP, KCDlgKind::Radio, u"", 20, 70, 90, 20, KC_DS_PIXELS},
    {BAN_DIST_FROM_TOP, KCDlgKind::CheckBox, u"", 480, 40, 140, 35, KC_DS_PIXELS | KC_DS_AUTO | KC_DS_MULTILINE},
    {BAN_DIST_UPPER, KCDlgKind::Edit, u"", 480, 82, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_DIST_UPPER_PERP, KCDlgKind::CheckBox, u"", 480, 120, 100, 35, KC_DS_PIXELS | KC_DS_AUTO | KC_DS_MULTILINE},
    {BAN_DIST_LOWER, KCDlgKind::Edit, u"", 480, 192, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_DIST_LOWER_PERP, KCDlgKind::CheckBox, u"", 480, 225, 140, 35, KC_DS_PIXELS | KC_DS_AUTO | KC_DS_MULTILINE},
    {BAN_DIST_BASELINE, KCDlgKind::CheckBox, u"", 480, 260, 100, 35, KC_DS_PIXELS | KC_DS_AUTO | KC_DS_MULTILINE},
    {BAN_DIST_LANDING, KCDlgKind::Edit, u"", 132, 320, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_DIST_COMPUTE, KCDlgKind::Button, u"|", 200, 320, 18, 18, KC_DS_PIXELS},
    {BAN_DIST_HHR_LND, KCDlgKind::Edit, u"", 33, 256, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {BAN_DIST_HHR_STEP, KCDlgKind::Edit, u"", 295, 108, 60, 18, KC_DS_PIXELS | KC_DS_RIGHT},
    {D::ID_HELP, KCDlgKind::Button, u"", 10, 392, 80, 26, KC_DS_PIXELS},
    {KC_IDOK, KCDlgKind::Button, u"", 478, 392, 80, 26, KC_DS_PIXELS | KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 564, 392, 80, 26, KC_DS_PIXELS},
};

}  // namespace

DlgBanDist::DlgBanDist(const DlgBanDistRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"", 436, 260, kRows), DlgBanDistRecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    // The limits are taken from the record as it stands when the dialog is built; later changes to
    // the record do not move them.
    const BanDistLimits l = BanDistLimitsOf(*this);
    auto redraw = [this](double) { Redraw(); };
    AddLengthField(BAN_DIST_UPPER, m_upper_boom_dhandrail, l.upper_min, l.upper_max).OnAccepted(redraw);
    AddLengthField(BAN_DIST_LOWER, m_lower_boom_dstep, l.lower_min, l.lower_max).OnAccepted(redraw);
    // An accepted landing distance is passed to the rules before the view is redrawn, so the
    // drawing uses whatever they store.
    AddLengthField(BAN_DIST_LANDING, m_lower_boom_dlnd, l.landing_min, l.landing_max).OnAccepted([this](double) {
        BanDistLandingStored(*this);
        Redraw();
    });
    // The two handrail heights do not redraw the side view when accepted.
    AddLengthField(BAN_DIST_HHR_LND, m_hhr_lnd, l.height_min, l.height_max);
    AddLengthField(BAN_DIST_HHR_STEP, m_hhr_step, l.height_min, l.height_max);
    for (int id : {BAN_DIST_UPPER_PERP, BAN_DIST_BASELINE, BAN_DIST_FROM_TOP, BAN_DIST_LOWER_PERP})
        BindClick(id, [this, id] { Box(id); });
    // Each alignment radio sets the kinks through the rules and selects itself: 0 for symmetry, 1
    // for kinks at the top.
    BindClick(BAN_DIST_SYMMETRY, [this] {
        BanDistSetKinks(*this, 0);
        SetRadioGroup(BAN_DIST_SYMMETRY, 0);
        Redraw();
    });
    BindClick(BAN_DIST_KINKS_TOP, [this] {
        BanDistSetKinks(*this, 1);
        SetRadioGroup(BAN_DIST_SYMMETRY, 1);
        Redraw();
    });
    if (!m_spiral)
        BindClick(BAN_DIST_COMPUTE, [this] {
            if (IsClosing())
                return;
            m_lower_boom_dlnd = BanDistLandingDistance(*this);
            ShowField(BAN_DIST_LANDING);
        });
    // the side view answers the pointer's moves with nothing
    BindPictureMouseMove(BAN_DIST_SIDE_PIC, [](int, int, int, int) {});
}

bool DlgBanDist::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Abstände / Stäbe");
    SetToolTip(BAN_DIST_SIDE_PIC, u"Abstände und Ausrichtung");
    PlacePicture(BAN_DIST_SIDE_PIC, 175, 30, 310, 330);
    PlacePicture(BAN_DIST_HEIGHT_PIC, 90, 170, 90, 190);
    const std::array<int, 4> places[] = {
        {BAN_DIST_FROM_TOP, 480, 40, 140}, {BAN_DIST_UPPER_PERP, 480, 120, 100},
        {BAN_DIST_LOWER_PERP, 480, 225, 140}, {BAN_DIST_BASELINE, 480, 260, 100}};
    for (const auto& p : places)
        PlaceControl(p[0], p[1], p[2], p[3], 35);
    PlaceControl(BAN_DIST_UPPER, 480, 82, 60, 18);
    PlaceControl(BAN_DIST_LOWER, 480, 192, 60, 18);
    PlaceControl(BAN_DIST_LANDING, 132, 320, 60, 18);
    PlaceControl(BAN_DIST_HHR_LND, 33, 256, 60, 18);
    PlaceControl(BAN_DIST_HHR_STEP, 295, 108, 60, 18);
    if (!m_spiral)
        PlaceControl(BAN_DIST_COMPUTE, 200, 320, 18, 18);
    const DlgStateView v = BanDistOpen(*this);
    DlgApplyState(*this, v);
    // The alignment radio is taken from m_align_handrail: any nonzero value selects the second
    // radio.
    SetRadioGroup(BAN_DIST_SYMMETRY, m_align_handrail != 0 ? 1 : 0);
    DrawDistHeightPicture(&Plotbadge(BAN_DIST_HEIGHT_PIC), *this);
    Redraw();
    return true;
}

void DlgBanDist::Box(int id)
{
    if (IsClosing())
        return;
    const bool checked = GetCheck(id) != 0;
    switch (id) {
    case BAN_DIST_UPPER_PERP:
        m_upper_perpendicular = checked;
        break;
    case BAN_DIST_FROM_TOP:
        m_from_handrail_top = checked;
        break;
    case BAN_DIST_LOWER_PERP:
        BanDistSetLowerBox(*this, checked);
        break;
    case BAN_DIST_BASELINE:
        // In the spiral dialog the baseline box goes to BanDistSetLowerFromTop. The height picture
        // and the landing field are refreshed as well, and the landing field gets the focus. The
        // method returns before the shared redraw below.
        if (m_spiral) {
            BanDistSetLowerFromTop(*this, checked);
            Redraw();
            LowerUpdate();
            DrawDistHeightPicture(&Plotbadge(BAN_DIST_HEIGHT_PIC), *this);
            ShowField(BAN_DIST_LANDING);
            FocusItem(BAN_DIST_LANDING);
            return;
        }
        m_baseline = checked;
        break;
    default:
        break;
    }
    Redraw();
    LowerUpdate();
}

void DlgBanDist::LowerUpdate()
{
    DlgStateView v;
    // Both rule updates write into one state view, which is applied once.
    BanDistControlPointUpdate(*this, v);
    BanDistLowerFromTopUpdate(*this, v);
    DlgApplyState(*this, v);
}

void DlgBanDist::Redraw() { DrawDistSideView(&Plotbadge(BAN_DIST_SIDE_PIC), *this); }

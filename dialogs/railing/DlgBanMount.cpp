/*
 * Runs the base plate and web dialog. The two pickers open the profile browser and redraw their
 * picker. The pattern pictures and radios call ChoosePattern, which stores m_hole_pattern and
 * calls LayOutPattern. LayOutPattern rebuilds everything that depends on the pattern: the radio,
 * the diameter, the three small pictures, the large plate drawing, and the distance fields placed
 * and filled from kPlaces. The three distance fields are bound to m_spare and pass each accepted
 * value on to the hole distance that MountHoleDistance returns for their index.
 */
#include "dialogs/railing/DlgBanMount.h"

#include "dialogs/railing/rules/MountRules.h"
#include "dialogs/stair/pictures/BanisterPictures.h"
#include "dialogs/stair/pictures/ProfilePictures.h"

namespace {

using D = DlgBanMount;

// Template 436 × 260 dialog units, places in client pixels: the pickers with their labels at
// the top left, the hole diameter at the right, the pattern pictures with their radios in a
// column at the left, the plate picture at the bottom right with the distance fields around
// it, the buttons in the bottom row.
const KCDlgItem kRows[] = {
    {D::ID_PLATE_LABEL, KCDlgKind::Label, u"", 42, 47, 145, 15, KC_DS_PIXELS},
    {D::ID_WEB_LABEL, KCDlgKind::Label, u"", 203, 47, 145, 15, KC_DS_PIXELS},
    {D::ID_PLATE_PICKER, KCDlgKind::Picture, nullptr, 42, 65, 145, 54, KC_DS_PIXELS},
    {D::ID_WEB_PICKER, KCDlgKind::Picture, nullptr, 203, 65, 145, 54, KC_DS_PIXELS},
    {D::ID_DIAMETER_LABEL, KCDlgKind::Label, u"", 400, 152, 176, 18, KC_DS_PIXELS | KC_DS_HIDDEN},
    {D::ID_DIAMETER, KCDlgKind::Edit, u"", 580, 150, 64, 22, KC_DS_PIXELS | KC_DS_RIGHT | KC_DS_HIDDEN},
    {D::ID_PICTURE_FOUR, KCDlgKind::Picture, nullptr, 42, 150, 64, 64, KC_DS_PIXELS},
    {D::ID_PICTURE_VERTICAL, KCDlgKind::Picture, nullptr, 42, 224, 64, 64, KC_DS_PIXELS},
    {D::ID_PICTURE_HORIZONTAL, KCDlgKind::Picture, nullptr, 42, 298, 64, 64, KC_DS_PIXELS},
    {D::ID_FOUR, KCDlgKind::Radio, u"", 114, 171, 176, 22, KC_DS_PIXELS | KC_DS_AUTO | KC_DS_GROUP},
    {D::ID_VERTICAL, KCDlgKind::Radio, u"", 114, 245, 176, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {D::ID_HORIZONTAL, KCDlgKind::Radio, u"", 114, 319, 176, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {D::ID_PLATE_PICTURE, KCDlgKind::Picture, nullptr, 300, 176, 250, 210, KC_DS_PIXELS},
    {D::ID_DISTANCE_1, KCDlgKind::Edit, u"", 420, 210, 64, 22, KC_DS_PIXELS | KC_DS_RIGHT | KC_DS_HIDDEN},
    {D::ID_DISTANCE_2, KCDlgKind::Edit, u"", 545, 280, 64, 22, KC_DS_PIXELS | KC_DS_RIGHT | KC_DS_HIDDEN},
    {D::ID_DISTANCE_3, KCDlgKind::Edit, u"", 420, 362, 64, 22, KC_DS_PIXELS | KC_DS_RIGHT | KC_DS_HIDDEN},
    {D::ID_HELP, KCDlgKind::Button, u"", 10, 392, 80, 26, KC_DS_PIXELS},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 478, 392, 80, 26, KC_DS_PIXELS},
    {KC_IDOK, KCDlgKind::Button, u"", 564, 392, 80, 26, KC_DS_PIXELS | KC_DS_DEFAULT},
};

// The plate drawing's scale and place in the large picture (its units are 62 × 62).
constexpr int kPlateScale = 3;
constexpr int kPlateX = 20, kPlateY = 8;

// Where the distance fields stand by pattern (client pixels before the correction; x < 0:
// hidden): beside the edge whose distance each holds (a along the top edge, or the left edge
// for two holes one above the other; b along the bottom; c along the right edge).
struct FieldPlace {
    int x, y;
};
// The row is pattern − 1 and the column is the field index f, the same index that
// MountHoleDistance gets. Example: pattern 2 puts field 0 at (506, 290) and field 1 at (330, 290)
// and leaves field 2 hidden.
const FieldPlace kPlaces[3][3] = {
    {{420, 232}, {420, 352}, {-1, -1}},    // 1: a top, b bottom
    {{506, 290}, {330, 290}, {-1, -1}},    // 2: c right, a left
    {{420, 210}, {545, 280}, {420, 362}},  // 3: a top, c right, b bottom
};
// Field index f maps to its control id; the constructor and LayOutPattern both use this order.
constexpr int kDistanceIds[3] = {D::ID_DISTANCE_1, D::ID_DISTANCE_2, D::ID_DISTANCE_3};

}  // namespace

DlgBanMount::DlgBanMount(const DlgBanMountRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"", 436, 260, kRows), DlgBanMountRecord(record)
{
    SetHelp(ID_HELP, HELP_CONTEXT);
    // The hole diameter is stored straight into the plate profile and resets to MOUNT_FIELD_RESET,
    // as the distance fields do.
    AddLengthField(ID_DIAMETER, m_plate_profile.m_hole_d, MOUNT_FIELD_MIN, MOUNT_FIELD_MAX).ResetTo(MOUNT_FIELD_RESET);
    // the distance fields store into the hole distance their pattern gives them
    for (int f = 0; f < 3; ++f)
        AddLengthField(kDistanceIds[f], m_spare, MOUNT_FIELD_MIN, MOUNT_FIELD_MAX)
            .ResetTo(MOUNT_FIELD_RESET)
            .OnAccepted([this, f](double value) {
                // When MountHoleDistance returns no member for field f, the accepted value stays
                // only in m_spare.
                if (double* target = MountHoleDistance(m_plate_profile, f))
                    *target = value;
            });
    // Pattern numbers: 3 is four holes, 2 is two holes one above the other, 1 is two holes side by
    // side. Each picture and its radio give the same number.
    const std::pair<int, int> patterns[] = {{ID_PICTURE_FOUR, 3}, {ID_PICTURE_VERTICAL, 2}, {ID_PICTURE_HORIZONTAL, 1},
                                            {ID_FOUR, 3},         {ID_VERTICAL, 2},         {ID_HORIZONTAL, 1}};
    for (const auto& [id, pattern] : patterns) {
        // Radios are bound as clicks and pictures as whole-picture clicks; both end in
        // ChoosePattern.
        if (id == ID_FOUR || id == ID_VERTICAL || id == ID_HORIZONTAL)
            BindClick(id, [this, p = pattern] { ChoosePattern(p); });
        else
            BindPictureClick(id, DlgClickForm::WholePicture, [this, p = pattern](int) { ChoosePattern(p); });
    }
    BindPictureClick(ID_PLATE_PICKER, DlgClickForm::WholePicture, [this](int) { PickPlate(); });
    BindPictureClick(ID_WEB_PICKER, DlgClickForm::WholePicture, [this](int) { PickWebs(); });
}

bool DlgBanMount::OnInitDialog()
{
    DlgParamBase::OnInitDialog();
    SetCaption(u"Fußplatten/Stege wählen");
    SetToolTip(ID_PLATE_PICKER, u"Profil für Fußplatte setzen");
    SetToolTip(ID_WEB_PICKER, u"Profil für Stege setzen");
    SetItemText(ID_PLATE_LABEL, u"Fußplatten-Profil:");
    SetItemText(ID_WEB_LABEL, u"Steg-Profil:");
    // The profile symbols are set up on the pickers before the pickers are placed and drawn.
    m_plate_symbol.InitProfileSymbol(&Plotbadge(ID_PLATE_PICKER));
    m_web_symbol.InitProfileSymbol(&Plotbadge(ID_WEB_PICKER));
    PlacePicture(ID_PLATE_PICKER, 42, 65, 145, 54);
    PlacePicture(ID_WEB_PICKER, 203, 65, 145, 54);
    PlaceControl(ID_PLATE_LABEL, 42, 47, 145, 15);
    PlaceControl(ID_WEB_LABEL, 203, 47, 145, 15);
    DrawProfilePicker(&Plotbadge(ID_PLATE_PICKER), m_plate_profile);
    DrawProfilePicker(&Plotbadge(ID_WEB_PICKER), m_web_profile);
    LayOutPattern();
    return true;
}

void DlgBanMount::ChoosePattern(int pattern)
{
    // A click while the dialog closes leaves the pattern as it is.
    if (IsClosing())
        return;
    m_plate_profile.m_hole_pattern = pattern;
    LayOutPattern();
}

void DlgBanMount::LayOutPattern()
{
    SetItemText(ID_FOUR, u"4 Bohrungen");
    SetItemText(ID_VERTICAL, u"2 Bohrungen Senkrecht");
    SetItemText(ID_HORIZONTAL, u"2 Bohrungen Waagerecht");
    SetItemText(ID_DIAMETER_LABEL, u"Bohrungdurchmesser:");
    const int pattern = m_plate_profile.m_hole_pattern;
    // Radio index 0 is four holes, 1 vertical and 2 horizontal. Any other pattern passes −1.
    // Example: pattern 2 gives 1.
    const int radio = pattern == 3 ? 0 : pattern == 2 ? 1 : pattern == 1 ? 2 : -1;
    SetRadioGroup(ID_FOUR, radio);

    // The diameter label and field start hidden in the template and are shown on every layout,
    // whatever the pattern.
    PlaceControl(ID_DIAMETER_LABEL, 400, 152, 176, 18);
    PlaceControl(ID_DIAMETER, 580, 150, 64, 22);
    ShowItem(ID_DIAMETER_LABEL, true);
    ShowItem(ID_DIAMETER, true);
    ShowField(ID_DIAMETER);

    // The small pictures are redrawn with the current plate height on every layout. Each is paired
    // with its own drawing number and given a region of 0..62 on both axes.
    const double height = m_plate_profile.m_h;
    const std::pair<int, int> small[] = {{ID_PICTURE_FOUR, 5}, {ID_PICTURE_VERTICAL, 6}, {ID_PICTURE_HORIZONTAL, 7}};
    for (const auto& [id, drawing] : small) {
        DrawBanisterMountSymbol(&Plotbadge(id), drawing, 1, 1, height, 0, 0);
        const std::int16_t corners[] = {0, 0, 62, 62};
        Plotbadge(id).PBDMRegion(0, corners, 2);
    }

    // All distance fields are hidden first, so only those of the current pattern show again below.
    for (int f = 0; f < 3; ++f)
        ShowItem(kDistanceIds[f], false);
    const int drawing = MountPlateDrawing(pattern);
    CPlotbadge& large = Plotbadge(ID_PLATE_PICTURE);
    // When MountPlateDrawing gives 0, the large picture is cleared and the distance fields stay
    // hidden.
    if (drawing == 0) {
        large.PBDReset();
        large.PBDRefresh();
        return;
    }
    DrawBanisterMountSymbol(&large, drawing, kPlateScale, 1, height, kPlateX, kPlateY);
    // A field is shown only when its place has x ≥ 0 and its pattern gives it a member. Its text
    // is set from that member because the field itself is bound to m_spare.
    for (int f = 0; f < 3; ++f) {
        const FieldPlace& at = kPlaces[pattern - 1][f];
        double* member = MountHoleDistance(m_plate_profile, f);
        if (at.x < 0 || !member)
            continue;
        PlaceControl(kDistanceIds[f], at.x, at.y, 64, 22);
        ShowItem(kDistanceIds[f], true);
        SetItemText(kDistanceIds[f], FormatField(DlgFieldKind::Length, *member));
        EnableItem(kDistanceIds[f], true);
    }
}

void DlgBanMount::PickPlate()
{
    // The browser starts in mode 8 from the current plate. A cancelled browse changes nothing;
    // otherwise MountTakePlate applies the result and the layout is rebuilt, since the plate
    // height feeds the drawings.
    DlgProfileBrowserRun run;
    run.m_mode = 8;
    run.m_profile = m_plate_profile;
    if (!BrowseProfile(run))
        return;
    MountTakePlate(m_plate_profile, run.m_profile);
    DrawProfilePicker(&Plotbadge(ID_PLATE_PICKER), m_plate_profile);
    LayOutPattern();
}

void DlgBanMount::PickWebs()
{
    // The browser starts in mode 7 and its result replaces the whole web profile. The layout is
    // rebuilt here as well.
    DlgProfileBrowserRun run;
    run.m_mode = 7;
    run.m_profile = m_web_profile;
    if (!BrowseProfile(run))
        return;
    m_web_profile = run.m_profile;
    DrawProfilePicker(&Plotbadge(ID_WEB_PICKER), m_web_profile);
    LayOutPattern();
}

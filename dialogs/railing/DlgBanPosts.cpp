/*
 * Builds the posts dialog from a fixed item table and binds its length fields, check boxes and
 * radio buttons to the record members it derives from. In the distances mode only the raster field
 * and the two check boxes are shown, and their clicks write the members directly. In the alignment
 * mode each radio or box click is passed to m_rules, and Refresh then applies the view that
 * m_rules returns to the controls and the picture. OnInitDialog must call the base first, and must
 * open the rules before the first Refresh. ChooseMount changes the two profiles only when the
 * mounting dialog ends with OK.
 */
#include "dialogs/railing/DlgBanPosts.h"

#include "dialogs/railing/DlgBanMount.h"
#include "dialogs/railing/PostsIcons.h"

namespace {

using D = DlgBanPosts;

// Template 483 × 261 dialog units, places in client pixels: the groups at the left (reference,
// base plate, lateral elements; in the distances mode the two boxes), the picture at the right
// with the fields beside it, the buttons at the bottom.
const KCDlgItem kRows[] = {
    {D::ID_REFERENCE_LABEL, KCDlgKind::Label, u"", 10, 12, 260, 18, KC_DS_PIXELS},
    {D::ID_AT_STEP, KCDlgKind::Radio, u"", 20, 32, 250, 22, KC_DS_PIXELS | KC_DS_GROUP},
    {D::ID_AT_BEAM, KCDlgKind::Radio, u"", 20, 56, 250, 22, KC_DS_PIXELS},
    {D::ID_VERTICAL, KCDlgKind::CheckBox, u"", 36, 82, 234, 22, KC_DS_PIXELS},
    {D::ID_FIT, KCDlgKind::CheckBox, u"", 36, 106, 234, 22, KC_DS_PIXELS},
    {D::ID_PLATE_LABEL, KCDlgKind::Label, u"", 10, 140, 260, 18, KC_DS_PIXELS},
    {D::ID_PLATE_NONE, KCDlgKind::Radio, u"", 20, 160, 250, 22, KC_DS_PIXELS | KC_DS_GROUP},
    {D::ID_PLATE_ABOVE, KCDlgKind::Radio, u"", 20, 184, 250, 22, KC_DS_PIXELS},
    {D::ID_PLATE_SIDE, KCDlgKind::Radio, u"", 20, 208, 250, 22, KC_DS_PIXELS},
    {D::ID_LATERAL_LABEL, KCDlgKind::Label, u"", 10, 242, 260, 18, KC_DS_PIXELS},
    {D::ID_MITRE, KCDlgKind::Radio, u"", 20, 262, 250, 22, KC_DS_PIXELS | KC_DS_GROUP},
    {D::ID_WEB, KCDlgKind::Radio, u"", 20, 286, 250, 22, KC_DS_PIXELS},
    {D::ID_LATERAL_NONE, KCDlgKind::Radio, u"", 20, 310, 250, 22, KC_DS_PIXELS},
    {D::ID_EVENLY, KCDlgKind::CheckBox, u"", 20, 32, 250, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {D::ID_USE_RASTER, KCDlgKind::CheckBox, u"", 20, 56, 250, 22, KC_DS_PIXELS | KC_DS_AUTO},
    {D::ID_PICTURE, KCDlgKind::StaticPicture, nullptr, 290, 12, D::kPictureSize, D::kPictureSize, KC_DS_PIXELS},
    {D::ID_RASTER, KCDlgKind::Edit, u"", 600, 70, 110, 22, KC_DS_PIXELS | KC_DS_RIGHT},
    {D::ID_DEPTH, KCDlgKind::Edit, u"", 600, 122, 110, 22, KC_DS_PIXELS | KC_DS_RIGHT},
    {D::ID_SHIFT, KCDlgKind::Edit, u"", 600, 160, 110, 22, KC_DS_PIXELS | KC_DS_RIGHT},
    {D::ID_EXTENSION, KCDlgKind::Edit, u"", 600, 220, 110, 22, KC_DS_PIXELS | KC_DS_RIGHT},
    {D::ID_FIT_OFFSET, KCDlgKind::Edit, u"", 600, 260, 110, 22, KC_DS_PIXELS | KC_DS_RIGHT | KC_DS_HIDDEN},
    {D::ID_HELP, KCDlgKind::Button, u"", 10, 386, 80, 26, KC_DS_PIXELS},
    {D::ID_MOUNT, KCDlgKind::Button, u"", 290, 386, 190, 26, KC_DS_PIXELS},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 548, 386, 80, 26, KC_DS_PIXELS},
    {KC_IDOK, KCDlgKind::Button, u"", 634, 386, 80, 26, KC_DS_PIXELS | KC_DS_DEFAULT},
};

// These are the controls hidden in the distances mode. The raster field and the two distance boxes
// are not in this list, and neither is the picture, so the picture shows in both modes.
constexpr int kAlignmentIds[] = {D::ID_REFERENCE_LABEL, D::ID_AT_STEP,     D::ID_AT_BEAM,   D::ID_VERTICAL,
                                 D::ID_FIT,             D::ID_PLATE_LABEL, D::ID_PLATE_NONE, D::ID_PLATE_ABOVE,
                                 D::ID_PLATE_SIDE,      D::ID_LATERAL_LABEL, D::ID_MITRE,    D::ID_WEB,
                                 D::ID_LATERAL_NONE,    D::ID_MOUNT,       D::ID_DEPTH,     D::ID_EXTENSION,
                                 D::ID_SHIFT,           D::ID_FIT_OFFSET};

}  // namespace

DlgBanPosts::DlgBanPosts(const DlgBanPostsRecord& record)
    : DlgParamBase(DlgFamily::Railing, u"", 483, 261, kRows), DlgBanPostsRecord(record)
{
    // This first choice of help topic follows the mode the record arrived with; OnInitDialog makes
    // the same choice again.
    SetHelp(ID_HELP, m_mode == BAN_POSTS_DISTANCES ? HELP_DISTANCES : HELP_ALIGNMENT);
    // Each field keeps the address of a member of the record base, so the address stays valid for
    // the dialog's lifetime. The limits are millimetres: typing 400 into the depth field is
    // rejected on focus loss, because its range is −300 to 300.
    AddLengthField(ID_RASTER, m_raster, 0.0, 200.0).Millimetres();
    AddLengthField(ID_DEPTH, m_post_depth, -300.0, 300.0).Millimetres();
    AddLengthField(ID_EXTENSION, m_post_extension, -300.0, 1000.0).Millimetres();
    AddLengthField(ID_SHIFT, m_ref_shift, -300.0, 300.0).Millimetres();
    AddLengthField(ID_FIT_OFFSET, m_fit_offset, -300.0, 1000.0).Millimetres();

    // The distance boxes store 1 or 0 at once and ignore the mode. They need no Refresh, because
    // nothing else depends on them while they are visible.
    BindClick(ID_EVENLY, [this] { m_distribute_evenly = GetCheck(ID_EVENLY) ? 1 : 0; });
    BindClick(ID_USE_RASTER, [this] { m_use_raster = GetCheck(ID_USE_RASTER) ? 1 : 0; });
    // Wraps an alignment handler so that a click does nothing in the distances mode. Otherwise the
    // handler changes the rules' state, and Refresh makes the radios, enables and picture follow
    // it.
    auto on = [this](int id, std::function<void()> act) {
        BindClick(id, [this, act = std::move(act)] {
            if (m_mode != BAN_POSTS_ALIGNMENT)
                return;
            act();
            Refresh();
        });
    };
    on(ID_AT_STEP, [this] { m_rules.MeasureAtStep(*this); });
    on(ID_AT_BEAM, [this] { m_rules.MeasureAtBeam(*this); });
    on(ID_VERTICAL, [this] { m_rules.ToggleVertical(*this); });
    on(ID_FIT, [this] { m_rules.ToggleFit(*this); });
    on(ID_PLATE_NONE, [this] { m_rules.ChoosePlate(*this, POSTS_PLATE_NONE); });
    on(ID_PLATE_ABOVE, [this] { m_rules.ChoosePlate(*this, POSTS_PLATE_ABOVE); });
    on(ID_PLATE_SIDE, [this] { m_rules.ChoosePlate(*this, POSTS_PLATE_SIDE); });
    on(ID_MITRE, [this] { m_rules.ChooseLateral(*this, POSTS_LATERAL_MITRE); });
    on(ID_WEB, [this] { m_rules.ChooseLateral(*this, POSTS_LATERAL_WEB); });
    on(ID_LATERAL_NONE, [this] { m_rules.ChooseLateral(*this, POSTS_LATERAL_NONE); });
    // The mount button is not gated by the mode; it is hidden in the distances mode through
    // kAlignmentIds.
    BindClick(ID_MOUNT, [this] { ChooseMount(); });
}

bool DlgBanPosts::OnInitDialog()
{
    // the mode may have been set after construction
    SetHelp(ID_HELP, m_mode == BAN_POSTS_DISTANCES ? HELP_DISTANCES : HELP_ALIGNMENT);
    DlgParamBase::OnInitDialog();
    SetItemText(ID_EVENLY, u"Pfosten gleichmäßig verteilen");
    SetItemText(ID_USE_RASTER, u"Raster verwenden");
    SetItemText(ID_VERTICAL, u"Bemaßung lotrecht");
    SetItemText(ID_FIT, u"Pfosten unten an Wange anpassen");
    SetItemText(ID_AT_STEP, u"Messen an Stufe");
    SetItemText(ID_AT_BEAM, u"Messen an Holm / Wange");
    // This writes the raster text in both modes; the alignment branch hides the field again below.
    ShowField(ID_RASTER);

    // The distances branch returns before m_rules.Open, so the alignment rules never run in this
    // mode.
    if (m_mode == BAN_POSTS_DISTANCES) {
        for (const int id : kAlignmentIds)
            ShowItem(id, false);
        ShowItem(ID_RASTER, true);
        ShowItem(ID_EVENLY, true);
        ShowItem(ID_USE_RASTER, true);
        SetCheck(ID_EVENLY, m_distribute_evenly ? 1 : 0);
        SetCheck(ID_USE_RASTER, m_use_raster ? 1 : 0);
        SetCaption(u"Pfostenabstände");
        ShowIcon(PostsDistancesIcon(m_constr_type));
        return true;
    }
    for (const int id : {int(ID_RASTER), int(ID_EVENLY), int(ID_USE_RASTER)})
        ShowItem(id, false);
    ShowItem(ID_FIT_OFFSET, false);
    SetCaption(u"Pfosten ausrichten");
    SetItemText(ID_REFERENCE_LABEL, u"Maßbezug für Pfosten:");
    SetItemText(ID_PLATE_LABEL, u"Fußplatte:");
    SetItemText(ID_LATERAL_LABEL, u"seitliche Verbindungselemente:");
    SetItemText(ID_PLATE_NONE, u"keine");
    SetItemText(ID_PLATE_ABOVE, u"von oben auf Stufe / Profil");
    SetItemText(ID_PLATE_SIDE, u"seitlich");
    SetItemText(ID_MITRE, u"auf Gehrung");
    SetItemText(ID_WEB, u"mit Steg");
    SetItemText(ID_LATERAL_NONE, u"keine");
    SetItemText(ID_MOUNT, u"Fußplatten/Stege wählen");
    // The reference boxes appear only for construction type 3. Refresh updates them only when the
    // view says they are shown.
    ShowItem(ID_VERTICAL, m_constr_type == 3);
    ShowItem(ID_FIT, m_constr_type == 3);
    // Refresh reads its state from m_rules, so the rules must be opened first.
    m_rules.Open(*this);
    Refresh();
    return true;
}

void DlgBanPosts::Refresh()
{
    const DlgBanPostsView v = m_rules.Refresh(*this);
    // SetRadioGroup takes an index counted from the group's first id. For example, measure_step
    // false gives index 1, which selects ID_AT_BEAM; plate and lateral index the none/above/side
    // and mitre/web/none groups the same way.
    SetRadioGroup(ID_AT_STEP, v.measure_step ? 0 : 1);
    SetRadioGroup(ID_PLATE_NONE, v.plate);
    SetRadioGroup(ID_MITRE, v.lateral);
    EnableItem(ID_PLATE_ABOVE, v.above_enabled);
    EnableItem(ID_MITRE, v.mitre_enabled);
    EnableItem(ID_WEB, v.web_enabled);
    EnableItem(ID_PLATE_SIDE, v.side_enabled);
    ShowItem(ID_SHIFT, v.shift_shown);
    if (v.boxes_shown) {
        SetCheck(ID_VERTICAL, v.vertical_checked);
        SetCheck(ID_FIT, v.fit_checked);
        // The enable state of the boxes comes from a member of the rules, not from the view.
        EnableItem(ID_VERTICAL, m_rules.m_boxes_enabled);
        EnableItem(ID_FIT, m_rules.m_boxes_enabled);
    }
    // ShowField enables each field and rewrites its text from the member. The ShowItem and
    // EnableItem calls after it must therefore follow it, or a field the view disables would end
    // up enabled.
    ShowField(ID_DEPTH);
    ShowField(ID_EXTENSION);
    ShowField(ID_SHIFT);
    ShowField(ID_FIT_OFFSET);
    ShowItem(ID_DEPTH, v.depth_shown);
    EnableItem(ID_DEPTH, v.depth_enabled);
    ShowItem(ID_EXTENSION, v.extension_shown);
    EnableItem(ID_EXTENSION, v.extension_enabled);
    ShowItem(ID_FIT_OFFSET, false);
    ShowIcon(v.icon);
}

void DlgBanPosts::ShowIcon(int icon)
{
    // The icon is stored so that ShownIcon can report what is drawn.
    m_icon = icon;
    SetItemBitmap(ID_PICTURE, DrawPostsIcon(icon, kPictureSize));
}

void DlgBanPosts::ChooseMount()
{
    // Only the two profiles go into the mounting record, and only they come back from it.
    DlgBanMountRecord mount;
    mount.m_web_profile = m_web_profile;
    mount.m_plate_profile = m_plate_profile;
    int answer = KC_IDCANCEL;
    // A replacement runner edits the record in place. The real dialog's record is copied back only
    // on OK.
    if (m_mount_run) {
        answer = m_mount_run(mount);
    } else {
        DlgBanMount d(mount);
        answer = d.DoModal(this);
        if (answer == KC_IDOK)
            mount = d.Record();
    }
    // On any answer other than OK the members stay unchanged. On OK, Refresh redraws with the new
    // profiles.
    if (answer != KC_IDOK)
        return;
    m_web_profile = mount.m_web_profile;
    m_plate_profile = mount.m_plate_profile;
    Refresh();
}

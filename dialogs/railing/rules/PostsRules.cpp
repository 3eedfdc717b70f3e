/*
 * Turns a posts record into what the alignment mode shows, and turns each click back into changes
 * to the record. The fixing code carries both radio groups: 17 and 18 mean a plate from above,
 * codes with both 0x30 bits set mean a side plate, and 36/53 and 38/55 carry the mitre and web
 * elements. PostsOffsetStateOf and PostsIcon only read the record, while Refresh also writes into
 * it. So the click methods only change the record and leave the derived view to the Refresh that
 * follows. PostsIconStateOf walks the icon tables backwards.
 */
#include "dialogs/railing/rules/PostsRules.h"

namespace {

// Icons by construction type and reference (rows) and by the checked base plate and lateral
// groups (columns: none/none, none/mitre, none/web, side/none, side/mitre, side/web, from above).
constexpr int kIcons[9][7] = {
    {547, 550, 552, 555, 553, 554, 549},  // 0, step
    {545, 543, 551, 544, 542, 539, 546},  // 0, beam
    {562, 565, 567, 570, 568, 569, 564},  // 1, step
    {560, 591, 566, 559, 576, 540, 561},  // 1, beam
    {523, 526, 528, 531, 529, 530, 525},  // 2, step
    {521, 519, 527, 520, 518, 517, 522},  // 2, stringer
    {582, 585, 586, 590, 589, 588, 584},  // 3, step
    {596, 594, 597, 595, 593, 592, 601},  // 3, stringer, dimensioned vertically
    {581, 579, 587, 580, 578, 541, 601},  // 3, stringer, not vertically
};
// Shown for construction type 3 at the stringer when the bottoms are fitted and the plate is not
// from above. It has no cell in kIcons, so PostsIconStateOf tests it on its own.
constexpr int kFittedIcon = 602;
constexpr int kDistanceIcons[4] = {604, 605, 603, 606};  // construction types 0, 1, 2, other

// Example: a side plate with a web element gives 3 + 2 = 5. A plate from above takes column 6
// whatever the lateral group is.
int Column(int plate, int lateral)
{
    if (plate == POSTS_PLATE_ABOVE)
        return 6;
    const int l = lateral == POSTS_LATERAL_MITRE ? 1 : lateral == POSTS_LATERAL_WEB ? 2 : 0;
    return (plate == POSTS_PLATE_SIDE ? 3 : 0) + l;
}

bool AtStep(const DlgBanPostsRecord& r) { return r.m_measure_ref == BAN_MEASURE_STEP; }
bool Fitted(const DlgBanPostsRecord& r) { return (r.m_post_options & BAN_POST_FIT_STRINGER) != 0; }

}  // namespace

int PostsPlateOf(int fixing)
{
    if (fixing == 17 || fixing == 18)
        return POSTS_PLATE_ABOVE;
    // Example: 51, 53 and 55 have both bits set and give a side plate. 36 and 38 have only 0x20
    // set and give none.
    return (fixing & 0x30) == 0x30 ? POSTS_PLATE_SIDE : POSTS_PLATE_NONE;
}

int PostsLateralOf(int fixing)
{
    if (fixing == 36 || fixing == 53)
        return POSTS_LATERAL_MITRE;
    if (fixing == 38 || fixing == 55)
        return POSTS_LATERAL_WEB;
    return POSTS_LATERAL_NONE;
}

PostsOffsetState PostsOffsetStateOf(const DlgBanPostsRecord& r)
{
    const bool fit = Fitted(r);
    switch (r.m_fixing) {
    case 17: return fit ? PostsOffsetState::Fitted : PostsOffsetState::FromAbove;
    case 18: return fit ? PostsOffsetState::FittedFromAbove : PostsOffsetState::FromAbove;
    case 36:
    case 53: return PostsOffsetState::Mitred;
    case 0: return fit ? PostsOffsetState::Fitted : PostsOffsetState::Free;
    default: return PostsOffsetState::Free;  // 38, 51, 55, and codes the dialog does not know
    }
}

int PostsIcon(const DlgBanPostsRecord& r)
{
    const int type = r.m_constr_type;
    if (type < 0 || type > 3)
        return POSTS_ICON_DEFAULT;
    const int plate = PostsPlateOf(r.m_fixing);
    const int column = Column(plate, PostsLateralOf(r.m_fixing));
    // Rows pair up per construction type: row 2 × type is at the step and the next row at the beam
    // or stringer. Type 3 at the stringer splits into rows 7 and 8. Example: type 1 at the beam
    // with fixing 55 gives row 3, column 5, icon 540.
    if (AtStep(r))
        return kIcons[2 * type][column];
    if (type < 3)
        return kIcons[2 * type + 1][column];
    if (r.m_measure_ref == BAN_MEASURE_VERTICAL)
        return kIcons[7][column];
    // at the stringer, not dimensioned vertically: from above first, then the fitted bottoms
    if (plate == POSTS_PLATE_ABOVE)
        return kIcons[8][6];
    if (Fitted(r))
        return kFittedIcon;
    return kIcons[8][column];
}

int PostsDistancesIcon(int constr_type)
{
    return constr_type >= 0 && constr_type <= 2 ? kDistanceIcons[constr_type] : kDistanceIcons[3];
}

bool PostsIconStateOf(int icon, PostsIconState& s)
{
    s = PostsIconState{};
    // Distance icons are tested first and the table is then walked row by row, so the first hit
    // decides. 601 sits in rows 7 and 8 and reads as row 7.
    for (int t = 0; t < 4; ++t)
        if (kDistanceIcons[t] == icon) {
            s.constr_type = t < 3 ? t : 3;
            s.distances = true;
            return true;
        }
    if (icon == kFittedIcon) {
        s.constr_type = 3;
        s.reference = 1;
        s.fitted = true;
        return true;
    }
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 7; ++col) {
            if (kIcons[row][col] != icon)
                continue;
            // Rows 0 to 7 give type row / 2 and row 8 gives type 3. Even rows below 7 are the
            // step, row 7 is the stringer dimensioned vertically, and odd rows and row 8 are the
            // beam or stringer.
            s.constr_type = row < 8 ? row / 2 : 3;
            s.reference = row % 2 == 0 && row < 7 ? 0 : row == 7 ? 2 : 1;
            s.plate = col == 6 ? POSTS_PLATE_ABOVE : col >= 3 ? POSTS_PLATE_SIDE : POSTS_PLATE_NONE;
            const int l = col == 6 ? 0 : col % 3;
            s.lateral = l == 1 ? POSTS_LATERAL_MITRE : l == 2 ? POSTS_LATERAL_WEB : POSTS_LATERAL_NONE;
            return true;
        }
    return false;
}

DlgBanPostsView DlgBanPostsRules::Open(DlgBanPostsRecord& r)
{
    // m_boxes_enabled changes only here and in the two measure clicks; Refresh leaves it alone.
    m_boxes_enabled = !AtStep(r);
    return Refresh(r);
}

DlgBanPostsView DlgBanPostsRules::Refresh(DlgBanPostsRecord& r)
{
    DlgBanPostsView v;
    const int type = r.m_constr_type;
    v.measure_step = AtStep(r) ? 1 : 0;
    v.shift_shown = !AtStep(r) && type < 3;
    v.above_enabled = type == 1 || type == 3 || AtStep(r);

    // normalise the fixing
    if (type == 3 && r.m_fixing == 18 && !(r.m_measure_ref == BAN_MEASURE_BEAM && r.m_post_options == 4))
        r.m_fixing = 0;
    if (r.m_fixing == 17 && !AtStep(r))
        r.m_fixing = 0;

    v.plate = PostsPlateOf(r.m_fixing);
    v.lateral = PostsLateralOf(r.m_fixing);
    v.boxes_shown = type == 3;
    if (type == 3) {
        v.vertical_checked = r.m_measure_ref == BAN_MEASURE_VERTICAL ? 1 : 0;
        v.fit_checked = Fitted(r) ? 1 : 0;
    }

    // the offsets of the state
    const double t = r.m_plate_profile.m_b;
    // t is the base plate profile's m_b. Example: 10 gives a depth of −10 and a fit offset of 10.
    // m_auto_values marks these values as automatic, so a later Free state resets the extension
    // once.
    const auto automatic = [&] {
        r.m_post_depth = -t;
        r.m_fit_offset = t;
        r.m_post_extension = 0.0;
        m_auto_values = 1;
    };
    switch (PostsOffsetStateOf(r)) {
    case PostsOffsetState::Free:
        // The extension is reset to 100 only when an automatic state is left. Otherwise, in Free,
        // the user's value stays across refreshes.
        if (m_auto_values) {
            r.m_post_extension = POSTS_FREE_EXTENSION;
            m_auto_values = 0;
        }
        break;
    case PostsOffsetState::FromAbove:
        automatic();
        v.depth_shown = v.depth_enabled = false;
        v.extension_shown = v.extension_enabled = false;
        v.mitre_enabled = v.web_enabled = false;
        break;
    case PostsOffsetState::Mitred:
        // Example: a post profile with m_b 60 gives an extension of 30. The field stays shown but
        // takes no input.
        r.m_post_extension = r.m_post_profile.m_b / 2.0;
        m_auto_values = 1;
        v.extension_enabled = false;
        break;
    case PostsOffsetState::FittedFromAbove:
        automatic();
        v.depth_shown = v.depth_enabled = false;
        v.extension_shown = v.extension_enabled = false;
        v.mitre_enabled = v.web_enabled = v.side_enabled = false;
        break;
    case PostsOffsetState::Fitted:
        automatic();
        v.extension_shown = v.extension_enabled = false;
        v.mitre_enabled = v.web_enabled = v.side_enabled = false;
        break;
    }
    v.icon = PostsIcon(r);
    return v;
}

void DlgBanPostsRules::MeasureAtStep(DlgBanPostsRecord& r)
{
    if (AtStep(r))
        return;
    r.m_post_options &= ~BAN_POST_FIT_STRINGER;
    r.m_measure_ref = BAN_MEASURE_STEP;
    if (r.m_constr_type == 3)
        m_boxes_enabled = false;
}

void DlgBanPostsRules::MeasureAtBeam(DlgBanPostsRecord& r)
{
    if (!AtStep(r))
        return;
    r.m_post_options &= ~BAN_POST_FIT_STRINGER;
    if (r.m_constr_type == 3) {
        // Type 3 enters the stringer reference dimensioned vertically. The fit bit was cleared
        // above, because ToggleVertical also keeps vertical dimensioning and fitting apart.
        r.m_measure_ref = BAN_MEASURE_VERTICAL;
        m_boxes_enabled = true;
    } else {
        r.m_measure_ref = BAN_MEASURE_BEAM;
    }
}

void DlgBanPostsRules::ToggleVertical(DlgBanPostsRecord& r)
{
    if (r.m_mode != BAN_POSTS_ALIGNMENT)
        return;
    r.m_measure_ref = r.m_measure_ref == BAN_MEASURE_VERTICAL ? BAN_MEASURE_BEAM : BAN_MEASURE_VERTICAL;
    if (r.m_measure_ref == BAN_MEASURE_VERTICAL)
        r.m_post_options &= ~BAN_POST_FIT_STRINGER;
}

void DlgBanPostsRules::ToggleFit(DlgBanPostsRecord& r)
{
    r.m_post_options ^= BAN_POST_FIT_STRINGER;
    if (Fitted(r))
        r.m_measure_ref = BAN_MEASURE_BEAM;
}

void DlgBanPostsRules::ChoosePlate(DlgBanPostsRecord& r, int plate)
{
    int& f = r.m_fixing;
    switch (plate) {
    case POSTS_PLATE_NONE:
        // Removing the plate keeps the lateral element: 53 turns into 36 and 55 into 38, 36 and 38
        // stay, and any other code becomes 0.
        f = f == 53 ? 36 : f == 55 ? 38 : (f == 36 || f == 38) ? f : 0;
        break;
    case POSTS_PLATE_ABOVE:
        if (AtStep(r)) {
            f = 17;
        } else {
            f = 18;
            if (r.m_constr_type == 3) {
                r.m_post_options |= BAN_POST_FIT_STRINGER;
                r.m_measure_ref = BAN_MEASURE_BEAM;
            }
        }
        break;
    case POSTS_PLATE_SIDE:
        // A side plate keeps the lateral element: 36 becomes 53 and 38 becomes 55. Anything else,
        // including 17 and 18, becomes 51.
        f = f == 36 ? 53 : f == 38 ? 55 : 51;
        break;
    default:
        break;
    }
}

void DlgBanPostsRules::ChooseLateral(DlgBanPostsRecord& r, int lateral)
{
    int& f = r.m_fixing;
    switch (lateral) {
    // Bit 0x10 marks the side-plate codes, but 17 and 18 carry it too, so choosing mitre or web
    // from them gives 53 or 55.
    case POSTS_LATERAL_MITRE: f = (f & 0x10) ? 53 : 36; break;
    case POSTS_LATERAL_WEB: f = (f & 0x10) ? 55 : 38; break;
    case POSTS_LATERAL_NONE: f = (f == 51 || f == 53 || f == 55) ? 51 : (f == 17 || f == 18) ? f : 0; break;
    default: break;
    }
}

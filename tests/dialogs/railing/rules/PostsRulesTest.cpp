// The posts dialog's state rules: click sequences of the alignment mode, the offsets each state
// writes, the radio buttons and fields offered, and the pictures.
#include "dialogs/railing/rules/PostsRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Click = std::function<void(DlgBanPostsRules&, DlgBanPostsRecord&)>;

// Each factory wraps one rules call in a Click, so a case table can hold a sequence of clicks.
// Plate and Lateral capture their argument by value.
Click Step() { return [](DlgBanPostsRules& p, DlgBanPostsRecord& r) { p.MeasureAtStep(r); }; }
Click Beam() { return [](DlgBanPostsRules& p, DlgBanPostsRecord& r) { p.MeasureAtBeam(r); }; }
Click Vertical() { return [](DlgBanPostsRules& p, DlgBanPostsRecord& r) { p.ToggleVertical(r); }; }
Click Fit() { return [](DlgBanPostsRules& p, DlgBanPostsRecord& r) { p.ToggleFit(r); }; }
Click Plate(int plate) { return [plate](DlgBanPostsRules& p, DlgBanPostsRecord& r) { p.ChoosePlate(r, plate); }; }
Click Lateral(int l) { return [l](DlgBanPostsRules& p, DlgBanPostsRecord& r) { p.ChooseLateral(r, l); }; }

// Builds a record with fixed offsets: depth 20, extension 60 and fit 40. OffsetsFollowTheState
// expects these numbers back in the "free" case and derives the others from the two default
// profiles.
DlgBanPostsRecord Opened(int type, int ref, int fixing, int options = 0)
{
    DlgBanPostsRecord r;
    r.m_constr_type = type;
    r.m_measure_ref = ref;
    r.m_fixing = fixing;
    r.m_post_options = options;
    SetDefaultBanisterProfile(PROFILE_PART_BASE_PLATE, r.m_plate_profile);  // b 8
    SetDefaultBanisterProfile(PROFILE_PART_POSTS, r.m_post_profile);        // b 42.4
    r.m_post_depth = 20.0;
    r.m_post_extension = 60.0;
    r.m_fit_offset = 40.0;
    return r;
}

// Opens the rules on the record and clicks, deriving the state after each click.
DlgBanPostsView Clicked(DlgBanPostsRecord& r, const std::vector<Click>& clicks)
{
    DlgBanPostsRules p;
    DlgBanPostsView v = p.Open(r);
    for (const Click& click : clicks) {
        click(p, r);
        // The view is derived again after every click, as the dialog does, but only the last view
        // is returned. A case with no clicks therefore checks what Open alone does to the record.
        v = p.Refresh(r);
    }
    return v;
}

// A start state of the record, the clicks, and the fixing code, reference, option bits and picture
// expected at the end.
struct Sequence {
    std::string name;
    int type, ref, fixing, options;
    std::vector<Click> clicks;
    int fixing_after, ref_after, options_after;
    int icon;
};

TEST(PostsRules, ClickSequencesGiveCodeReferenceFitBitAndPicture)
{
    const int S = BAN_MEASURE_STEP, B = BAN_MEASURE_BEAM, V = BAN_MEASURE_VERTICAL;
    // Some cases have no clicks, so Open must correct the record by itself. For example, type 3 at
    // the vertical reference with fixing 18 opens with fixing 0. Fixing 18 with options 4|1 opens
    // as 0, while the options stay 5. In "the step clears the fit bit", options 4|1 become 1, so
    // bit 4 is the one cleared.
    const Sequence cases[] = {
        {"beam, nothing clicked", 0, B, 0, 0, {}, 0, B, 0, 545},
        {"to the step, from above", 0, B, 0, 0, {Step(), Plate(POSTS_PLATE_ABOVE)}, 17, S, 0, 549},
        {"from above at the step, back to the beam", 0, B, 0, 0, {Step(), Plate(POSTS_PLATE_ABOVE), Beam()}, 0, B, 0,
         545},
        {"side, mitre", 0, S, 0, 0, {Plate(POSTS_PLATE_SIDE), Lateral(POSTS_LATERAL_MITRE)}, 53, S, 0, 553},
        {"side, mitre, plate none", 0, S, 0, 0,
         {Plate(POSTS_PLATE_SIDE), Lateral(POSTS_LATERAL_MITRE), Plate(POSTS_PLATE_NONE)}, 36, S, 0, 550},
        {"side, mitre, plate none, lateral none", 0, S, 0, 0,
         {Plate(POSTS_PLATE_SIDE), Lateral(POSTS_LATERAL_MITRE), Plate(POSTS_PLATE_NONE), Lateral(POSTS_LATERAL_NONE)},
         0, S, 0, 547},
        {"the checked plate none keeps a web", 1, B, 38, 0, {Plate(POSTS_PLATE_NONE)}, 38, B, 0, 566},
        {"lateral none keeps from above", 1, B, 18, 0, {Lateral(POSTS_LATERAL_NONE)}, 18, B, 0, 561},
        {"side with web", 2, B, 38, 0, {Plate(POSTS_PLATE_SIDE)}, 55, B, 0, 517},
        {"from above at a stringer of type 2 (the button is not offered there)", 2, B, 0, 0, {Plate(POSTS_PLATE_ABOVE)}, 18, B, 0,
         522},
        {"type 3 stringer, not vertical: from above", 3, B, 0, 0, {Plate(POSTS_PLATE_ABOVE)}, 18, B, 4, 601},
        {"type 3: fitted", 3, B, 0, 0, {Fit()}, 0, B, 4, 602},
        {"type 3: fitted, then vertical", 3, B, 0, 0, {Fit(), Vertical()}, 0, V, 0, 596},
        {"type 3: vertical from above loses its plate", 3, V, 18, 0, {}, 0, V, 0, 596},
        {"type 3: at the beam dimensioned vertically", 3, S, 51, 0, {Beam()}, 51, V, 0, 595},
        {"type 3: the step clears the fit bit", 3, B, 0, 4 | 1, {Step()}, 0, S, 1, 582},
        {"type 3: 18 needs exactly the fit bit", 3, B, 18, 4 | 1, {}, 0, B, 5, 602},
    };
    for (const Sequence& c : cases) {
        SCOPED_TRACE(c.name);
        DlgBanPostsRecord r = Opened(c.type, c.ref, c.fixing, c.options);
        const DlgBanPostsView v = Clicked(r, c.clicks);
        EXPECT_EQ(r.m_fixing, c.fixing_after);
        EXPECT_EQ(r.m_measure_ref, c.ref_after);
        EXPECT_EQ(r.m_post_options, c.options_after);
        EXPECT_EQ(v.icon, c.icon);
        // The view's plate and lateral choices must match what PostsPlateOf and PostsLateralOf
        // decode from the final fixing code. This keeps the radio buttons and the record in step.
        EXPECT_EQ(v.plate, PostsPlateOf(r.m_fixing));
        EXPECT_EQ(v.lateral, PostsLateralOf(r.m_fixing));
    }
}

// At the beam, "from above" is enabled only for types 1 and 3. After MeasureAtStep it is enabled
// for every type from 0 to 3.
TEST(PostsRules, FromAboveIsOfferedAtTheBeamOnlyForTypes1And3)
{
    for (int type = 0; type <= 3; ++type) {
        DlgBanPostsRecord r = Opened(type, BAN_MEASURE_BEAM, 0);
        DlgBanPostsRules p;
        EXPECT_EQ(p.Open(r).above_enabled, type == 1 || type == 3) << type;
        p.MeasureAtStep(r);
        EXPECT_TRUE(p.Refresh(r).above_enabled) << type;
    }
    // the reference shift is shown at the beam of types 0 to 2, the two boxes with type 3
    DlgBanPostsRecord r = Opened(1, BAN_MEASURE_BEAM, 0);
    DlgBanPostsRules p;
    DlgBanPostsView v = p.Open(r);
    EXPECT_TRUE(v.shift_shown);
    EXPECT_FALSE(v.boxes_shown);
    p.MeasureAtStep(r);
    EXPECT_FALSE(p.Refresh(r).shift_shown);
    // A type 3 record at the vertical reference with options 4 opens with the boxes shown and
    // enabled. Its vertical box is checked.
    DlgBanPostsRecord s = Opened(3, BAN_MEASURE_VERTICAL, 0, 4);
    DlgBanPostsRules q;
    v = q.Open(s);
    EXPECT_FALSE(v.shift_shown);
    EXPECT_TRUE(v.boxes_shown);
    EXPECT_TRUE(q.m_boxes_enabled);
    EXPECT_EQ(v.vertical_checked, 1);
    // m_boxes_enabled follows the reference: it is off at the step and on again at the beam. Back
    // at the beam, the vertical dimensioning comes back too.
    q.MeasureAtStep(s);
    EXPECT_FALSE(q.m_boxes_enabled);
    q.MeasureAtBeam(s);
    EXPECT_TRUE(q.m_boxes_enabled);
    EXPECT_EQ(q.Refresh(s).vertical_checked, 1) << "back at the stringer, dimensioned vertically";
}

TEST(PostsRules, OffsetsFollowTheState)
{
    struct Case {
        std::string name;
        int type, ref, fixing, options;
        std::vector<Click> clicks;
        double depth, fit, extension;
        bool depth_shown, depth_enabled, extension_shown, extension_enabled;
        bool mitre, web, side;
    };
    const int S = BAN_MEASURE_STEP, B = BAN_MEASURE_BEAM;
    // From above, the depth becomes minus the plate thickness and the fit becomes the thickness: 8
    // from the default plate gives -8 and 8, with the extension 0. A mitre sets the extension to
    // half the 42.4 post, which is 21.2. Choosing none after from-above, or a web after the mitre,
    // sets the extension to 100 and keeps the depth at -8 or 20.
    const Case cases[] = {
        {"free: as they were", 0, S, 0, 0, {}, 20, 40, 60, true, true, true, true, true, true, true},
        {"from above: the plate's thickness", 0, S, 0, 0, {Plate(POSTS_PLATE_ABOVE)}, -8, 8, 0, false, false, false,
         false, false, false, true},
        {"from above, then none: the extension 100", 0, S, 0, 0,
         {Plate(POSTS_PLATE_ABOVE), Plate(POSTS_PLATE_NONE)}, -8, 8, 100, true, true, true, true, true, true, true},
        {"mitred: half the post", 0, S, 0, 0, {Lateral(POSTS_LATERAL_MITRE)}, 20, 40, 21.2, true, true, true, false,
         true, true, true},
        {"mitred, then a web: the extension 100", 0, S, 0, 0,
         {Lateral(POSTS_LATERAL_MITRE), Lateral(POSTS_LATERAL_WEB)}, 20, 40, 100, true, true, true, true, true, true,
         true},
        {"fitted from above", 3, B, 0, 0, {Plate(POSTS_PLATE_ABOVE)}, -8, 8, 0, false, false, false, false, false,
         false, false},
        {"fitted", 3, B, 0, 0, {Fit()}, -8, 8, 0, true, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgBanPostsRecord r = Opened(c.type, c.ref, c.fixing, c.options);
        const DlgBanPostsView v = Clicked(r, c.clicks);
        // EXPECT_DOUBLE_EQ allows a few ulps of rounding, for example on the halved post width.
        EXPECT_DOUBLE_EQ(r.m_post_depth, c.depth);
        EXPECT_DOUBLE_EQ(r.m_fit_offset, c.fit);
        EXPECT_DOUBLE_EQ(r.m_post_extension, c.extension);
        EXPECT_EQ(v.depth_shown, c.depth_shown);
        EXPECT_EQ(v.depth_enabled, c.depth_enabled);
        EXPECT_EQ(v.extension_shown, c.extension_shown);
        EXPECT_EQ(v.extension_enabled, c.extension_enabled);
        EXPECT_EQ(v.mitre_enabled, c.mitre);
        EXPECT_EQ(v.web_enabled, c.web);
        EXPECT_EQ(v.side_enabled, c.side);
    }
}

TEST(PostsRules, PicturesOfBothModes)
{
    // The distances picture depends only on the construction type, and the four types give four
    // different numbers.
    EXPECT_EQ(PostsDistancesIcon(0), 604);
    EXPECT_EQ(PostsDistancesIcon(1), 605);
    EXPECT_EQ(PostsDistancesIcon(2), 603);
    EXPECT_EQ(PostsDistancesIcon(3), 606);
    // every picture of the tables names a state, and the state's picture is the number again
    for (int icon = 517; icon <= 606; ++icon) {
        PostsIconState s;
        if (!PostsIconStateOf(icon, s))
            continue;
        if (s.distances) {
            EXPECT_EQ(PostsDistancesIcon(s.constr_type), icon);
            continue;
        }
        DlgBanPostsRecord r;
        r.m_constr_type = s.constr_type;
        // Reference 0 maps to the step, 2 to vertical, and any other value to the beam.
        r.m_measure_ref = s.reference == 0 ? BAN_MEASURE_STEP : s.reference == 2 ? BAN_MEASURE_VERTICAL : BAN_MEASURE_BEAM;
        r.m_post_options = s.fitted ? BAN_POST_FIT_STRINGER : 0;
        const int lateral = s.lateral == POSTS_LATERAL_MITRE ? 0x04 : s.lateral == POSTS_LATERAL_WEB ? 0x06 : 0;
        // From above gives 17 at the step and 18 elsewhere. At the side the code is 0x33 with no
        // lateral, 0x35 (53) with a mitre and 0x37 (55) with a web. With no plate it is 0x24 (36)
        // with a mitre, 0x26 (38) with a web, and otherwise 0. These match the codes in the click
        // sequences.
        r.m_fixing = s.plate == POSTS_PLATE_ABOVE ? (s.reference == 0 ? 17 : 18)
                     : s.plate == POSTS_PLATE_SIDE ? 0x33 + lateral - (lateral ? 2 : 0)
                                                   : (lateral ? 0x20 + lateral : 0);
        EXPECT_EQ(PostsIcon(r), icon) << icon;
    }
    DlgBanPostsRecord other;
    other.m_constr_type = 4;
    // Construction type 4 has no picture of its own and falls back to POSTS_ICON_DEFAULT.
    EXPECT_EQ(PostsIcon(other), POSTS_ICON_DEFAULT);
}

}  // namespace

// The mounting dialog's hole fields and plate take-over; the connections dialog's kinds, join
// lengths, OK, field places and pictures; the small option dialogs' rules.
#include "dialogs/railing/rules/ConnectRules.h"
#include "dialogs/railing/rules/MountRules.h"
#include "dialogs/railing/rules/RailingOptionRules.h"

#include <gtest/gtest.h>

#include <vector>

#include "dialogs/stair/pictures/BanisterPictures.h"
#include "dialogs/stair/pictures/CPlotbadge.h"
#include "tests/dialogs/stair/pictures/ListReader.h"
#include "tests/dialogs/stair/pictures/RecordingControl.h"

namespace {

using pictest::RecordedCall;
using pictest::RecordingControl;

// Each case sets a hole pattern and reads the three hole fields through MountHoleDistance. A null
// pointer counts as 0, which marks a hidden field. The case also checks the plate drawing for that
// pattern. Patterns 0 and 4 lie on either side of the handled ones, and both give no fields and
// drawing 0.
TEST(MountRules, HoleFieldsByPattern)
{
    ProfileRecord p;
    // The three extras hold different values, so a shown value tells which member a field edits.
    // For pattern 3 the fields read {1, 3, 2}, so its second field points at m_extra_c.
    p.m_extra_a = 1;
    p.m_extra_b = 2;
    p.m_extra_c = 3;
    struct Case {
        int pattern;
        std::vector<double> shown;  // fields 1066, 1067, 1068; 0 hidden
        int drawing;
    };
    const Case cases[] = {{1, {1, 2, 0}, 13}, {2, {3, 1, 0}, 12}, {3, {1, 3, 2}, 11}, {0, {0, 0, 0}, 0}, {4, {0, 0, 0}, 0}};
    for (const Case& c : cases) {
        p.m_hole_pattern = c.pattern;
        for (int f = 0; f < 3; ++f) {
            // Reading a null result as 0 only works because none of the extras is 0 here.
            // Otherwise a field showing 0 and a hidden field would look the same.
            const double* m = MountHoleDistance(p, f);
            EXPECT_EQ(m ? *m : 0.0, c.shown[static_cast<std::size_t>(f)]) << c.pattern << "/" << f;
        }
        EXPECT_EQ(MountPlateDrawing(c.pattern), c.drawing);
    }
}

// MountTakePlate takes h and b from the chosen plate and keeps the old plate's hole pattern,
// extra_b, extra_c and hole diameter. It sets m_extra_a to 180, which is neither the chosen
// plate's 0 nor any value given here.
TEST(MountRules, ANewPlateKeepsTheHolesButItsTopDistance)
{
    ProfileRecord plate;
    SetDefaultBanisterProfile(PROFILE_PART_BASE_PLATE, plate);
    plate.m_hole_pattern = 3;
    plate.m_extra_b = 25;
    plate.m_extra_c = 30;
    plate.m_hole_d = 17;
    ProfileRecord chosen;
    SetDefaultBanisterProfile(PROFILE_PART_BASE_PLATE, chosen);
    chosen.m_h = 150;
    chosen.m_b = 12;
    chosen.m_hole_pattern = 0;
    // The chosen plate's hole data is set to zero, so any non-zero hole value after the take-over
    // must come from the old plate or from MountTakePlate itself.
    chosen.m_extra_a = chosen.m_extra_b = chosen.m_extra_c = chosen.m_hole_d = 0;
    MountTakePlate(plate, chosen);
    EXPECT_EQ(plate.m_h, 150.0);
    EXPECT_EQ(plate.m_b, 12.0);
    EXPECT_EQ(plate.m_extra_a, 180.0);
    EXPECT_EQ(plate.m_extra_b, 25.0);
    EXPECT_EQ(plate.m_extra_c, 30.0);
    EXPECT_EQ(plate.m_hole_d, 17.0);
    EXPECT_EQ(plate.m_hole_pattern, 3);
}

// Builds a joint record from the values the connection rules read: the connection value, the
// upper-through flag and the two join lengths.
DlgBanConnectRecord Joint(double connection, int upper_through, double lower, double upper)
{
    DlgBanConnectRecord r;
    r.m_connection = connection;
    r.m_upper_through = upper_through;
    r.m_lower_join = lower;
    r.m_upper_join = upper;
    return r;
}

TEST(ConnectRules, KindsAndJoinLengths)
{
    // lower runs through, -60 / 20 in the model: shown 60 / 20; upper through: 20 / 60; OK
    // gives -1 with the upper -60 and the lower 20
    DlgBanConnectRecord r = Joint(-1.0, 0, -60, 20);
    DlgBanConnectRules k;
    // Open shows both join lengths without their sign: -60 becomes 60, while 20 stays 20.
    k.Open(r);
    EXPECT_EQ(k.m_connection_kind, CONNECT_LOWER_THROUGH);
    EXPECT_EQ(r.m_lower_join, 60.0);
    EXPECT_EQ(r.m_upper_join, 20.0);
    // Choosing the other through kind swaps the two lengths and sets m_upper_through to 1.
    k.Choose(r, CONNECT_UPPER_THROUGH);
    EXPECT_EQ(r.m_lower_join, 20.0);
    EXPECT_EQ(r.m_upper_join, 60.0);
    EXPECT_EQ(r.m_upper_through, 1);
    k.Choose(r, CONNECT_UPPER_THROUGH);  // the marked kind again: nothing exchanged
    EXPECT_EQ(r.m_lower_join, 20.0);
    // Ok writes the connection back as -1 and puts the minus sign on the upper length, which
    // belongs to the profile that now runs through. The lower 20 stays positive.
    k.Ok(r);
    EXPECT_EQ(r.m_connection, -1.0);
    EXPECT_EQ(r.m_upper_join, -60.0);
    EXPECT_EQ(r.m_lower_join, 20.0);

    // upper runs through at opening; lower chosen: exchanged the same way
    DlgBanConnectRecord u = Joint(-2.0, 1, 15, -45);
    DlgBanConnectRules ku;
    // Opening with upper_through 1 gives the upper-through kind. It shows the upper -45 as 45.
    ku.Open(u);
    EXPECT_EQ(ku.m_connection_kind, CONNECT_UPPER_THROUGH);
    EXPECT_EQ(u.m_upper_join, 45.0);
    ku.Choose(u, CONNECT_LOWER_THROUGH);
    EXPECT_EQ(u.m_lower_join, 45.0);
    EXPECT_EQ(u.m_upper_join, 15.0);
    EXPECT_EQ(u.m_upper_through, 0);
    // After switching to the lower kind, Ok puts the minus sign on the lower length: 45 becomes
    // -45.
    ku.Ok(u);
    EXPECT_EQ(u.m_lower_join, -45.0);

    // an arc of 80: kind 4, the lengths shown as 0; mitre: 0.0
    DlgBanConnectRecord a = Joint(80.0, 0, -60, 20);
    DlgBanConnectRules ka;
    // A positive connection value of 80 opens as the arc kind. Both lengths are shown as 0 rather
    // than -60 and 20.
    ka.Open(a);
    EXPECT_EQ(ka.m_connection_kind, CONNECT_ARC);
    EXPECT_EQ(a.m_lower_join, 0.0);
    EXPECT_EQ(a.m_upper_join, 0.0);
    EXPECT_EQ(ka.RadiusReset(a), 80.0);
    ka.Choose(a, CONNECT_MITRE);
    // Choosing mitre and confirming writes the connection as 0.0.
    ka.Ok(a);
    EXPECT_EQ(a.m_connection, 0.0);

    // "auf Gehrung" not offered: nothing changes
    DlgBanConnectRecord n = Joint(-1.0, 0, 0, 0);
    n.m_no_mitre = 1;
    DlgBanConnectRules kn;
    kn.Open(n);
    // With m_no_mitre set, Choose ignores the mitre, and the kind stays lower-through.
    kn.Choose(n, CONNECT_MITRE);
    EXPECT_EQ(kn.m_connection_kind, CONNECT_LOWER_THROUGH);
    EXPECT_EQ(kn.RadiusReset(n), CONNECT_RADIUS_OFFERED) << "a joint without radius offers 100";
    kn.Choose(n, CONNECT_ARC);
    n.m_connection = 400.0;
    kn.Ok(n);
    // With the arc chosen, a radius of 400 entered in the record comes back from Ok as 300.
    EXPECT_EQ(n.m_connection, 300.0);
}

// The caption depends on the handrail flag and then on the foot-bracket flag, which is set here
// only after the handrail flag is cleared. Each place case gives the expected positions of both
// length fields for both through kinds.
TEST(ConnectRules, CaptionsFlagsAndFieldPlaces)
{
    DlgBanConnectRecord r;
    EXPECT_EQ(ConnectCaption(r), u"Handlaufverbindung setzen");
    r.m_is_handrail = 0;
    EXPECT_EQ(ConnectCaption(r), u"Gurt-/Stabverbindung setzen");
    r.m_is_foot_bracket = 1;
    EXPECT_EQ(ConnectCaption(r), u"Fußleistenverbindung setzen");

    struct Case {
        int first_joint, direction;
        bool second, mirrored;
        int k1_lower[2], k1_upper[2], k2_lower[2], k2_upper[2];
    };
    // In these four cases SecondJoint is true when m_first_joint is 0. Mirrored is true when
    // exactly one of "first_joint is 1" and "direction is 1" holds.
    const Case cases[] = {
        {1, 1, false, false, {400, 44}, {480, 12}, {400, 70}, {456, 12}},
        {0, 1, true, true, {504, 12}, {560, 70}, {486, 12}, {560, 44}},
        {1, -1, false, true, {560, 44}, {480, 12}, {560, 70}, {504, 12}},
        {0, -1, true, false, {455, 12}, {400, 70}, {480, 12}, {400, 44}},
    };
    for (const Case& c : cases) {
        DlgBanConnectRecord j;
        j.m_first_joint = c.first_joint;
        j.m_direction = c.direction;
        EXPECT_EQ(DlgBanConnectRules::SecondJoint(j), c.second);
        EXPECT_EQ(DlgBanConnectRules::Mirrored(j), c.mirrored);
        int lo[2], up[2];
        // ConnectFieldPositions fills two ints each for the lower and the upper length field. For
        // the arc it returns false, because that kind has no length fields to place.
        ASSERT_TRUE(ConnectFieldPositions(c.second, c.mirrored, CONNECT_LOWER_THROUGH, lo, up));
        EXPECT_EQ(std::vector<int>(lo, lo + 2), std::vector<int>(c.k1_lower, c.k1_lower + 2));
        EXPECT_EQ(std::vector<int>(up, up + 2), std::vector<int>(c.k1_upper, c.k1_upper + 2));
        ASSERT_TRUE(ConnectFieldPositions(c.second, c.mirrored, CONNECT_UPPER_THROUGH, lo, up));
        EXPECT_EQ(std::vector<int>(lo, lo + 2), std::vector<int>(c.k2_lower, c.k2_lower + 2));
        EXPECT_EQ(std::vector<int>(up, up + 2), std::vector<int>(c.k2_upper, c.k2_upper + 2));
        EXPECT_FALSE(ConnectFieldPositions(c.second, c.mirrored, CONNECT_ARC, lo, up));
    }
}

// Keeps each read record whose first word is 721 and returns its next four words. This lets a test
// compare those records without the rest of the object.
std::vector<std::vector<int>> Rectangles(const std::vector<std::int16_t>& words)
{
    std::vector<std::vector<int>> out;
    for (const auto& c : pictest::Read(words).other)
        if (c[0] == 721)
            out.push_back({c[1], c[2], c[3], c[4]});
    return out;
}

TEST(ConnectSymbol, PictogramsAndPreview)
{
    // the small form: colours, the hot region, the frame and the joint placed (mirrored at -39)
    RecordingControl rec;
    CPlotbadge ctrl(&rec);
    DrawConnectionSymbol(false, true, &ctrl, false, true, 0, 0, -2);
    for (const RecordedCall& c : rec.calls)
        EXPECT_EQ(c.check, KC_S_OK) << c.id;
    EXPECT_EQ(rec.colors.at(10), 0x247FFFu);
    EXPECT_EQ(rec.colors.at(12), 0xCD7418u);
    EXPECT_EQ(rec.pens.at(12), (std::array<int, 3>{1, 1, 12}));
    EXPECT_EQ(rec.brushes.at(10), (std::array<int, 2>{1, 10}));
    // Object 2 holds two records. Their order and coordinates give the joint's layout for the
    // first joint.
    EXPECT_EQ(Rectangles(rec.objects.at(2)), (std::vector<std::vector<int>>{{21, 5, 39, 16}, {5, 10, 16, 39}}))
        << "the lower profile runs through at the first joint";
    EXPECT_EQ(rec.objects.at(2)[3], 10) << "handrail mode: brush 10";
    EXPECT_EQ(rec.display, (std::vector<std::int16_t>{320, 0, 721, 0, 0, 39, 39, 17, -1, 1, 18, 1, 1, 576, 2, -39, 0,
                                                      16, 1, 1}));
    // Exactly one call with id 10 should carry the square 0, 0, 39, 39. It matches the 0..39
    // record at the start of the display list.
    bool region = false;
    for (const RecordedCall& c : rec.calls)
        if (c.id == 10)
            region = RecordingControl::Words(c, 1) == std::vector<std::int16_t>{0, 0, 39, 39};
    EXPECT_TRUE(region);

    // the second joint swaps the two rectangles; the fill's brush 12
    RecordingControl second;
    CPlotbadge c2(&second);
    // The second call changes the first, second and fifth arguments. The two records swap their
    // places, and the word after the first record becomes 12.
    DrawConnectionSymbol(true, false, &c2, false, false, 0, 0, -2);
    EXPECT_EQ(Rectangles(second.objects.at(2)), (std::vector<std::vector<int>>{{10, 5, 39, 16}, {5, 21, 16, 39}}));
    EXPECT_EQ(second.objects.at(2)[3], 12);

    // the preview of an arc: the radius mark below the joint, the joint at twice its size
    RecordingControl large;
    CPlotbadge c3(&large);
    // The preview call draws at 10, 10 with a last argument of 1 instead of -2. Its display list
    // differs from the small form from the second word on.
    DrawConnectionSymbol(false, false, &c3, true, true, 10, 10, 1);
    EXPECT_EQ(large.display, (std::vector<std::int16_t>{16, 1, 1, 576, 20, 0, 0, 576, 21, 0, 0, 576, 22, 0, 0, 16, 2, 1,
                                                        18, 2, 1, 576, 2, 10, 10, 16, 1, 1}));
    // The first text read from object 22 goes to slot 20, and object 20 holds exactly the words
    // 652, 0, 0.
    const auto arc = pictest::Read(large.objects.at(22));
    ASSERT_FALSE(arc.texts.empty());
    EXPECT_EQ(arc.texts[0].slot, 20);
    EXPECT_EQ(large.objects.at(20), (std::vector<std::int16_t>{652, 0, 0}));
    // Any word 680 anywhere in object 2 counts; its position is not checked.
    bool bezier = false;
    for (std::size_t i = 0; i < large.objects.at(2).size(); ++i)
        bezier = bezier || large.objects.at(2)[i] == 680;
    EXPECT_TRUE(bezier);
    // a redraw without placing replaces the objects only
    const std::size_t placed = large.display.size();
    // With the trailing false the display list keeps its length, so nothing is placed again.
    // Object 22 is rewritten with the same words.
    DrawConnectionSymbol(false, false, &c3, true, true, 10, 10, 0, false);
    EXPECT_EQ(large.display.size(), placed);
    EXPECT_EQ(large.objects.at(22), (std::vector<std::int16_t>{652, 0, 0}));
}

TEST(RailingOptionRules, SameTypeWreathAndTheSpiralLayout)
{
    DlgBanSidePartsRecord s;
    // A default side-parts record offers the same-type option. Clearing m_outer_railing withdraws
    // it.
    EXPECT_TRUE(SidePartsSameTypeOffered(s));
    s.m_outer_railing = 0;
    EXPECT_FALSE(SidePartsSameTypeOffered(s));

    // These cases only show that 500 is not marked and that 1000 and 1200 are. The value a checked
    // box writes back is 1000, and an unchecked one writes 0.
    EXPECT_FALSE(InnerConnectWreathMarked(500.0));
    EXPECT_TRUE(InnerConnectWreathMarked(1000.0));
    EXPECT_TRUE(InnerConnectWreathMarked(1200.0));
    EXPECT_EQ(InnerConnectWreathOf(1), 1000.0);
    EXPECT_EQ(InnerConnectWreathOf(0), 0.0);

    RecordingControl rec;
    CPlotbadge ctrl(&rec);
    DlgSpiralBanDescrRecord d;
    d.m_inner_railing = 1;
    // With only the inner railing set, object 17 holds layout shape 1. The display list places it
    // once.
    DrawSpiralLayoutPicture(&ctrl, d, true);
    const PbdCommandList inner = GetBanisterLayoutShape(1);
    EXPECT_EQ(rec.objects.at(17), std::vector<std::int16_t>(inner.words().begin(), inner.words().end()));
    EXPECT_EQ(rec.display, (std::vector<std::int16_t>{16, 4, 3, 32, 5, 5, 576, 17, 12, 12}));
    d.m_outer_railing = 1;
    // With the outer railing also set, object 17 is replaced by shape 3. The display list keeps
    // its 10 words, and each of the two draws counts one refresh.
    DrawSpiralLayoutPicture(&ctrl, d, false);
    const PbdCommandList both = GetBanisterLayoutShape(3);
    EXPECT_EQ(rec.objects.at(17), std::vector<std::int16_t>(both.words().begin(), both.words().end()));
    EXPECT_EQ(rec.display.size(), 10u) << "one plan in the same place";
    EXPECT_EQ(rec.refreshes, 2);
}

}  // namespace

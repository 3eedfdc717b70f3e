/*
 * Checks how straight members are built and shared in IDExportMetaData. The cut angles, turns,
 * lengths and weight come from a member's two axis lines, and end cuts become cutouts. Equal
 * members are shared between locations, and materials and cross sections are looked up. The Model
 * fixture resets a store and adds one material and one rectangular tube. Probe builds a member
 * that refers to both, and Place adds a location before handing the probe over. Most tests end
 * with CheckConsistency, whose empty problem list means the store's counts and references agree.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "parts/IDExportMetaData.h"
#include "parts/IDMemberGeometry.h"
#include "tests/parts/PartsByHand.h"
#include "tests/parts/PartsCheck.h"
#include "tests/parts/PartsCompare.h"

using namespace partstest;

namespace {

constexpr double kPi = std::numbers::pi;

// A model with room in its lists, one material and one rectangular tube.
struct Model {
    // Ids start at -1 and are set by the constructor, so Probe is only meaningful after
    // construction.
    IDExportMetaData m;
    int material = -1;
    int section = -1;

    Model()
    {
        // Reset comes first: the Add calls below rely on the lists it prepares, and its 0 return
        // means success.
        EXPECT_EQ(m.Reset(), 0);
        material = m.AddMaterial();
        IDSetText(m.GetMaterial(material)->m_name, u"S235JR");
        section = m.AddCrossSection();
        IDCrossSection& cs = *m.GetCrossSection(section);
        cs.m_kind = ID_SECTION_RECT_TUBE;
        IDSetText(cs.m_designation, u"RR 40x40x3");
        IDSetText(cs.m_standard, u"EN 10219");
        // Both sides are 40 to match the "40x40" designation.
        cs.m_size_a = cs.m_size_b = 40.0;
    }

    // A single-count member of the model's section and material; the caller's axes are copied
    // unchanged.
    IDMember Probe(const BC3DLinePair& axes, int usage = ID_USAGE_POST)
    {
        IDMember p;
        p.m_usage = usage;
        p.m_count = 1;
        p.m_cross_section = section;
        p.m_material = material;
        p.m_axes = axes;
        return p;
    }

    // Places a probe through the whole procedure at a new location with key 3 = group.
    int Place(IDMember probe, int group = -1, double mass = 3.41)
    {
        // The location takes the probe's usage and keeps the group in key 3 before
        // AddStraightMember runs. With the default mass 3.41 and an axis length of 1000, the
        // weight comes out as 3.41.
        const int loc = m.AddMemberLocation();
        m.GetLocation(loc)->m_usage = probe.m_usage;
        m.GetLocation(loc)->m_keys[3] = group;
        return m.AddStraightMember(loc, probe, mass, group);
    }
};

void ExpectPoint(const BC3DPoint& p, double x, double y, double z, const std::string& what)
{
    EXPECT_NEAR(p.x, x, 1e-3) << what;
    EXPECT_NEAR(p.y, y, 1e-3) << what;
    EXPECT_NEAR(p.z, z, 1e-3) << what;
}

TEST(StraightMember, ValuesFromTheAxes)
{
    // c60 and s60 are the run and rise of a 100-long line at 60 degrees to the x axis.
    const double c60 = 50.0, s60 = 86.60254037844386;
    struct Row {
        const char* what;
        BC3DLinePair axes;  // in the member's frame already
        double start, start_turn, end, end_turn, length, step_length;
    };
    // Each tilted end adds its run of 50 to the length, while the step length stays the axis
    // length of 1000. So one tilt gives 1050 and two give 1100. The turn records the side the cut
    // line leans to: +z gives 90, -y gives 180 and -z gives 270.
    const Row rows[] = {
        {"square ends", Pair({0, 0, 0}, {0, 0, 100}, {1000, 0, 0}, {1000, 0, 100}), 90, 0, 90, 0, 1000, 1000},
        // A tilted start keeps its roll as start turn when the end is square.
        {"tilted start, square end", Pair({0, 0, 0}, {c60, 0, s60}, {1000, 0, 0}, {1000, 100, 0}), 60, 90, 90, 0,
         1050, 1000},
        {"square start, tilted end", Pair({0, 0, 0}, {0, 100, 0}, {1000, 0, 0}, {1000 - c60, -s60, 0}), 90, 0, 60,
         180, 1050, 1000},
        {"both tilted", Pair({0, 0, 0}, {c60, s60, 0}, {1000, 0, 0}, {1000 - c60, 0, -s60}), 60, 0, 60, 270, 1100,
         1000},
    };
    for (const Row& r : rows) {
        IDMember p;
        p.m_axes = r.axes;
        // Only the axes are set; the weight is the mass 4.5 times the step length in thousandths,
        // so it ignores the extra length from the cuts.
        IDExportMetaData::SetStraightMemberValues(p, 4.5);
        EXPECT_NEAR(p.m_start_cut_angle, r.start, 1e-9) << r.what;
        EXPECT_EQ(p.m_start_cut_turn, r.start_turn) << r.what;
        EXPECT_NEAR(p.m_end_cut_angle, r.end, 1e-9) << r.what;
        EXPECT_EQ(p.m_end_cut_turn, r.end_turn) << r.what;
        EXPECT_NEAR(p.m_length, r.length, 1e-9) << r.what;
        EXPECT_EQ(p.m_length2, p.m_length) << r.what;
        EXPECT_NEAR(p.m_step_length, r.step_length, 1e-9) << r.what;
        EXPECT_NEAR(p.m_weight, 4.5 * r.step_length / 1000.0, 1e-12) << r.what;
    }
}

TEST(StraightMember, EndCutCutouts)
{
    struct Row {
        const char* what;
        double start, start_turn, end, end_turn;
        std::vector<std::array<double, 9>> frames;  // origin, x point, y point of each cutout
    };
    // r2 is about 70.711, each coordinate of a 100-long line at 45 degrees.
    const double r2 = 100.0 / std::sqrt(2.0);
    // A square end (90) gives no cutout; each other end gives one whose origin is at that end of
    // the axis. For the 60-degree end cut with turn 0, the y point is (1000 - 50, 0, 86.603), so
    // the cut leans back along x and up in z.
    const Row rows[] = {
        {"square ends", 90, 0, 90, 0, {}},
        {"end cut 60, turn 0", 90, 0, 60, 0, {{1000, 0, 0, 1000, 100, 0, 950, 0, 86.603}}},
        {"start cut 45, turn 90", 45, 90, 90, 0, {{0, 0, 0, 0, 0, -100, r2, -r2, 0}}},
        {"both cuts", 45, 0, 60, 0, {{0, 0, 0, 0, -100, 0, r2, 0, r2}, {1000, 0, 0, 1000, 100, 0, 950, 0, 86.603}}},
    };
    for (const Row& r : rows) {
        Model model;
        IDMember p = model.Probe(Pair({0, 0, 0}, {0, 100, 0}, {1000, 0, 0}, {1000, 100, 0}));
        p.m_start_cut_angle = r.start;
        p.m_start_cut_turn = r.start_turn;
        p.m_end_cut_angle = r.end;
        p.m_end_cut_turn = r.end_turn;
        p.m_step_length = 1000.0;
        const int loc = model.m.AddMemberLocation();
        int added = -1;
        // A group of -1 is passed, and added reports 1 because no equal member existed in the
        // empty store.
        const int id = model.m.PlaceMember(loc, p, -1, &added);
        ASSERT_EQ(id, 0) << r.what;
        EXPECT_EQ(added, 1) << r.what;
        EXPECT_EQ(model.m.GetLocation(loc)->m_member, id) << r.what;
        const IDMember& m = *model.m.GetMember(id);
        ASSERT_EQ(m.m_cutouts.size(), r.frames.size()) << r.what;
        EXPECT_EQ(model.m.m_cutout_count, static_cast<int>(r.frames.size())) << r.what;
        for (std::size_t k = 0; k < r.frames.size(); ++k) {
            const IDCutout& c = *model.m.GetCutout(m.m_cutouts[k]);
            const auto& f = r.frames[k];
            ExpectPoint(c.m_origin, f[0], f[1], f[2], std::string(r.what) + " origin");
            ExpectPoint(c.m_x_point, f[3], f[4], f[5], std::string(r.what) + " x point");
            ExpectPoint(c.m_y_point, f[6], f[7], f[8], std::string(r.what) + " y point");
            // Cut cutouts carry only their frame; their outline stays empty.
            EXPECT_EQ(c.m_outline.m_cnt, 0) << r.what;
        }
        EXPECT_TRUE(CheckConsistency(model.m).empty()) << r.what;
    }
}

// A post of 1000 standing at (x, 0) with a top cut of the given angle (its end line tilted in
// the plane x-z of the stair).
BC3DLinePair Post(double x, double top_cut_deg, double length = 1000.0)
{
    // The top line points along (sin a, 0, -cos a), so it makes the given angle with the vertical
    // axis. The foot line is horizontal, which makes the foot square.
    const double a = top_cut_deg * kPi / 180.0;
    return Pair({x, 0, 0}, {x + 50, 0, 0}, {x, 0, length}, {x + 50.0 * std::sin(a), 0, length - 50.0 * std::cos(a)});
}

TEST(StraightMember, EqualPostsShareOneMember)
{
    Model model;
    EXPECT_EQ(model.Place(model.Probe(Post(0, 80))), 0);
    // The same 80-degree cut at another x matches member 0 and raises its count instead of adding
    // a member.
    EXPECT_EQ(model.Place(model.Probe(Post(1000, 80))), 0);
    // Half a degree more is beyond the matching tolerance, so a second member is made.
    EXPECT_EQ(model.Place(model.Probe(Post(2000, 80.5))), 1);
    ASSERT_EQ(model.m.m_member_count, 2);
    EXPECT_EQ(model.m.m_location_count, 3);
    EXPECT_EQ(model.m.GetMember(0)->m_count, 2);
    EXPECT_EQ(model.m.GetMember(1)->m_count, 1);
    EXPECT_EQ(model.m.GetLocation(0)->m_member, 0);
    EXPECT_EQ(model.m.GetLocation(1)->m_member, 0);
    EXPECT_EQ(model.m.GetLocation(2)->m_member, 1);
    EXPECT_NEAR(model.m.GetMember(0)->m_end_cut_angle, 80.0, 1e-9);
    EXPECT_NEAR(model.m.GetMember(1)->m_end_cut_angle, 80.5, 1e-9);
    EXPECT_NEAR(model.m.GetMember(0)->m_step_length, 1000.0, 1e-9);
    EXPECT_NEAR(model.m.GetMember(0)->m_weight, 3.41, 1e-12);
    // Each post has a square foot and a cut top, so each member holds exactly one cutout.
    EXPECT_EQ(model.m.m_cutout_count, 2);  // one end cut per member
    EXPECT_TRUE(CheckConsistency(model.m).empty());
}

TEST(StraightMember, WhatMakesMembersEqual)
{
    // A placed member of length 1000 with a 60-degree end cut, in group 2.
    Model model;
    IDMember placed = model.Probe(Pair({0, 0, 0}, {0, 100, 0}, {1000, 0, 0}, {1000, 100, 0}), ID_USAGE_UPPER_BOOM);
    placed.m_length = 1000.0;
    placed.m_end_cut_angle = 60.0;
    placed.m_end_cut_turn = 90.0;
    const int loc = model.m.AddMemberLocation();
    model.m.GetLocation(loc)->m_keys[3] = 2;
    // This placement counts once: member 0 starts with count 1, in group 2.
    ASSERT_EQ(model.m.PlaceMember(loc, placed, 2), 0);
    // The second material and cross section receive id 1, which the rows below use directly
    // (asserted further down).
    const int other_material = model.m.AddMaterial();
    const int other_section = model.m.AddCrossSection();

    struct Row {
        const char* what;
        void (*change)(IDMember&);
        int group;
        int found;
    };
    // The rows show matching up to roughly 1e-6 in length, cut angles and turns; an offset of 5e-7
    // still matches and 2e-6 does not. Usage, material and cross section must be equal, but the
    // position text is ignored. Group -1 matches any group, and another group does not match.
    const Row rows[] = {
        {"the same", [](IDMember&) {}, -1, 0},
        {"length 5e-7 longer", [](IDMember& p) { p.m_length += 5e-7; }, -1, 0},
        {"length 2e-6 longer", [](IDMember& p) { p.m_length += 2e-6; }, -1, -1},
        {"start cut 5e-7 off", [](IDMember& p) { p.m_start_cut_angle -= 5e-7; }, -1, 0},
        {"end cut 0.5 degrees off", [](IDMember& p) { p.m_end_cut_angle += 0.5; }, -1, -1},
        {"start turn off", [](IDMember& p) { p.m_start_cut_turn = 180.0; }, -1, -1},
        {"end turn 2e-6 off", [](IDMember& p) { p.m_end_cut_turn += 2e-6; }, -1, -1},
        {"another usage", [](IDMember& p) { p.m_usage = ID_USAGE_LOWER_BOOM; }, -1, -1},
        {"another material", [](IDMember& p) { p.m_material = 1; }, -1, -1},
        {"another cross section", [](IDMember& p) { p.m_cross_section = 1; }, -1, -1},
        {"its own group", [](IDMember&) {}, 2, 0},
        {"group 3 against its group 2", [](IDMember&) {}, 3, -1},
        {"a different position text", [](IDMember& p) { IDSetText(p.m_position, u"9.9.9"); }, -1, 0},
    };
    ASSERT_EQ(other_material, 1);
    ASSERT_EQ(other_section, 1);
    // Each successful find counts the probe as another instance of the member, so the expected
    // count rises with every match.
    int count = 1;
    for (const Row& r : rows) {
        IDMember probe = placed;
        r.change(probe);
        EXPECT_EQ(model.m.FindEqualMember(r.group, probe), r.found) << r.what;
        if (r.found >= 0)
            ++count;
        EXPECT_EQ(model.m.GetMember(0)->m_count, count) << r.what;
    }

    // A member that no location points to is never found.
    const int lonely = model.m.AddMember();
    // The member is added without a location, so no location refers to it.
    IDMember& m = *model.m.GetMember(lonely);
    m = placed;
    // The copied placed member carries member 0's id, so the id is set back to the new slot.
    m.m_id = lonely;
    // A usage different from member 0 makes sure only the unreferenced member could match.
    m.m_usage = ID_USAGE_FOOT_BRACKET;
    IDMember probe = placed;
    probe.m_usage = ID_USAGE_FOOT_BRACKET;
    EXPECT_EQ(model.m.FindEqualMember(-1, probe), -1);
}

// A location about to be placed still points to member 0 by default: it must not make member 0
// count in the new location's group.
TEST(StraightMember, TheLocationBeingPlacedIsNoMatch)
{
    Model model;
    IDMember p = model.Probe(Pair({0, 0, 0}, {0, 100, 0}, {1000, 0, 0}, {1000, 100, 0}), ID_USAGE_FOOT_BRACKET);
    ASSERT_EQ(model.Place(p, 1), 0);
    EXPECT_EQ(model.Place(p, 2), 1);
    // The second placement in group 2 reuses member 1, and member 0 keeps its single count.
    EXPECT_EQ(model.Place(p, 2), 1);
    EXPECT_EQ(model.m.GetMember(0)->m_count, 1);
    EXPECT_EQ(model.m.GetMember(1)->m_count, 2);
}

TEST(StraightMember, MaterialAndCrossSectionLookUps)
{
    Model model;
    IDExportMetaData& m = model.m;
    // Material names match without regard to case, including Ä, and must have the same length, so
    // "S235" and "S235JRX" fail. A duplicate name returns the earlier material, and an empty name
    // finds nothing.
    const int holz = m.AddMaterial();
    IDSetText(m.GetMaterial(holz)->m_name, u"Holz");
    const int lärche = m.AddMaterial();
    IDSetText(m.GetMaterial(lärche)->m_name, u"Lärche");
    const int again = m.AddMaterial();
    IDSetText(m.GetMaterial(again)->m_name, u"S235JR");

    IDMaterial probe;
    const std::pair<const char16_t*, int> materials[] = {
        {u"s235jr", model.material}, {u"S235JR", model.material}, {u"HOLZ", holz},
        {u"LÄRCHE", lärche},          {u"S235", -1},              {u"S235JRX", -1}, {u"", -1},
    };
    for (const auto& [name, id] : materials) {
        IDSetText(probe.m_name, name);
        EXPECT_EQ(m.FindMaterial(probe), id) << KCToUtf8(name);
    }

    const int sized = m.AddCrossSection();
    IDCrossSection& cs = *m.GetCrossSection(sized);
    IDSetText(cs.m_designation, u"FL 100x8");
    IDSetText(cs.m_standard, u"EN 10058");
    cs.m_size_a = 100.0;
    cs.m_size_b = 8.0;
    IDCrossSection q;
    IDSetText(q.m_designation, u"fl 100X8");
    IDSetText(q.m_standard, u"en 10058");
    q.m_size_a = 100.0;
    q.m_size_b = 8.0;
    // Designation and standard match without regard to case. The sized lookup also needs both
    // sizes equal, so even a 1e-12 difference (next lines) makes it fail.
    EXPECT_EQ(m.FindCrossSection(q), sized);
    EXPECT_EQ(m.FindCrossSectionSized(q), sized);
    q.m_size_b = 8.0 + 1e-12;
    EXPECT_EQ(m.FindCrossSection(q), sized);
    EXPECT_EQ(m.FindCrossSectionSized(q), -1);
    IDSetText(q.m_standard, u"EN 10025");
    // A different standard fails even with an equal designation.
    EXPECT_EQ(m.FindCrossSection(q), -1);
    IDSetText(q.m_designation, u"RR 40x40x3");
    IDSetText(q.m_standard, u"EN 10219");
    EXPECT_EQ(m.FindCrossSection(q), model.section);
}

TEST(StraightMember, WholeProcedureFromStairCoordinates)
{
    // A boom rising at 30 degrees, its ends cut plumb, placed twice at different places.
    Model model;
    // The end lines are plumb and 40 long on an axis rising at 30 degrees, so each cut is at 60
    // degrees to the axis. Each adds a run of 40 × sin 30 = 20, giving a length of 1040.
    const double c30 = std::cos(kPi / 6.0), s30 = std::sin(kPi / 6.0);
    const auto boom = [&](double x0, double y0) {
        const BC3DPoint s(x0, y0, 100.0);
        const BC3DPoint e = s + BC3DPoint(1000.0 * c30, 0, 1000.0 * s30);
        return Pair(s, s + BC3DPoint(0, 0, 40), e, e + BC3DPoint(0, 0, 40));
    };
    ASSERT_EQ(model.Place(model.Probe(boom(0, 0), ID_USAGE_UPPER_BOOM)), 0);
    // The second boom is moved in plan but has the same shape, so it shares member 0.
    ASSERT_EQ(model.Place(model.Probe(boom(500, 2000), ID_USAGE_UPPER_BOOM)), 0);
    const IDMember& m = *model.m.GetMember(0);
    EXPECT_EQ(m.m_count, 2);
    EXPECT_NEAR(m.m_start_cut_angle, 60.0, 1e-9);
    EXPECT_NEAR(m.m_end_cut_angle, 60.0, 1e-9);
    EXPECT_NEAR(m.m_step_length, 1000.0, 1e-9);
    // Over both cuts: 1000 plus the run of each 40 mm cut line along the member.
    EXPECT_NEAR(m.m_length, 1000.0 + 2.0 * 40.0 * s30, 1e-9);
    EXPECT_EQ(m.m_cutouts.size(), 2u);
    // The member keeps its axes in its own frame, with the axis along x, so the end sits at x =
    // 1000 whatever the placement.
    EXPECT_NEAR(m.m_axes.m_second.m_start.x, 1000.0, 1e-9);
    EXPECT_TRUE(CheckConsistency(model.m).empty());
}

}  // namespace

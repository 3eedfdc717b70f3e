/*
 * Checks the dump's number format, then compares whole dumps with golden files. One model is built
 * by hand through the model's Add and Get operations. The others are the built models of every
 * stair that AllBoundStairs binds. CompareGolden returns an empty string on a match and the
 * difference otherwise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/ProfileRecord.h"
#include "parts/IDExportMetaData.h"
#include "tests/common/Golden.h"
#include "tests/parts/PartsByHand.h"
#include "tests/parts/PartsCheck.h"
#include "tests/parts/PartsDump.h"
#include "tests/parts/PartsFixture.h"

using namespace partstest;

namespace {

TEST(PartsDump, FormatsNumbersToHundredths)
{
    EXPECT_EQ(PartsDumper::Fixed(1.005), "1.00");  // 1.005 is held as 1.00499...
    EXPECT_EQ(PartsDumper::Fixed(2.0 / 3.0), "0.67");
    // A negative value that rounds to zero comes out unsigned.
    EXPECT_EQ(PartsDumper::Fixed(-0.001), "0.00");
    EXPECT_EQ(PartsDumper::Fixed(-12.346), "-12.35");
    // Large values keep every integer digit, with no exponent form.
    EXPECT_EQ(PartsDumper::Fixed(1e6), "1000000.00");
}

// Every kind of record as the shared operations and a builder would write them, through the
// dump: a plate step, two equal posts and a third one cut differently, a boom with both ends
// cut, a hole and a contour.
TEST(PartsDump, SharedOperationsGolden)
{
    IDExportMetaData m;
    ASSERT_EQ(m.Reset(), 0);
    m.m_direction = -1;
    // Only groups 0 and 3 are set. The other four keep what Reset left, and the golden file
    // records that too.
    m.m_railing_groups[0] = 0;
    m.m_railing_groups[3] = 1;

    // Each Add returns the new record's index. Other records refer to it by that index, and the
    // matching Get fetches it.
    const int wood = m.AddMaterial();
    IDSetText(m.GetMaterial(wood)->m_name, u"Holz");
    const int steel = m.AddMaterial();
    IDSetText(m.GetMaterial(steel)->m_name, u"S235JR");

    const int plate = m.AddCrossSection();
    {
        IDCrossSection& cs = *m.GetCrossSection(plate);
        cs.m_kind = ID_SECTION_PLATE;
        // Room for eight elements is allocated before the four LineTo calls add the edges of a
        // 1000 by 280 rectangle.
        cs.m_outline.AllocElements(8);
        cs.m_outline.LineTo(1000.0, 0.0);
        cs.m_outline.LineTo(1000.0, 280.0);
        cs.m_outline.LineTo(0.0, 280.0);
        cs.m_outline.LineTo(0.0, 0.0);
        FormatText(cs.m_designation, std::size(cs.m_designation), u"BL%.0f", 40.0);
        cs.m_size_a = 280.0;
        cs.m_size_b = 1000.0;
    }
    ProfileRecord tube{};
    tube.m_kind = 1;
    tube.m_h = 40.0;
    tube.m_b = 40.0;
    IDSetText(tube.m_designation, u"RR 40x40x3");
    IDSetText(tube.m_standard, u"EN 10219");
    IDSetText(tube.m_size, u"40x40x3");
    const int rr = m.AddCrossSection();
    // The tube's cross section is filled from the profile record in one call rather than field by
    // field.
    m.GetCrossSection(rr)->SetFromProfile(tube);

    // A step plate: member and location written directly, as the step builder does.
    const int step = m.AddMember();
    {
        IDMember& s = *m.GetMember(step);
        s.m_cross_section = plate;
        s.m_material = wood;
        s.m_usage = ID_USAGE_STEP;
        s.m_length = 1000.0;
        IDSetText(s.m_position, u"0");
        FormatText(s.m_block_name, std::size(s.m_block_name), u"Stufe_%d", 0);
    }
    const int step_loc = m.AddMemberLocation();
    {
        IDMemberLocation& l = *m.GetLocation(step_loc);
        l.m_member = step;
        l.m_usage = ID_USAGE_STEP;
        l.m_position_index = 1;
        FormatText(l.m_label, std::size(l.m_label), u"Stufe %d", 1);
        l.m_origin.Set(0.0, 0.0, 170.0);
        l.m_x_point.Set(100.0, 0.0, 170.0);
        l.m_y_point.Set(0.0, -100.0, 170.0);
    }

    // Posts: two equal, one with its top cut half a degree steeper.
    const auto post = [&](double x, double top_cut_deg, const char16_t* pos) {
        // Degrees to radians: 80 degrees gives about 1.396.
        const double a = top_cut_deg * 3.14159265358979323846 / 180.0;
        IDMember p;
        p.m_usage = ID_USAGE_POST;
        p.m_count = 1;
        p.m_cross_section = rr;
        p.m_material = steel;
        IDSetText(p.m_position, pos);
        // The second axis line leans by the cut angle from the downward plumb. At 80 degrees its
        // end lies at x + 19.70 and z 996.53.
        p.m_axes = Pair({x, 0, 0}, {x + 20, 0, 0}, {x, 0, 1000},
                        {x + 20.0 * std::sin(a), 0, 1000 - 20.0 * std::cos(a)});
        const int loc = m.AddMemberLocation();
        IDMemberLocation& l = *m.GetLocation(loc);
        l.m_usage = ID_USAGE_POST;
        l.m_keys[1] = 0;
        l.m_keys[2] = 0;
        l.m_keys[3] = 0;
        l.m_stations[0] = l.m_stations[1] = x;
        l.m_origin.Set(x, 0.0, 0.0);
        l.m_x_point.Set(x, 0.0, 100.0);
        l.m_y_point.Set(x, 100.0, 0.0);
        // The location is added first so that AddStraightMember gets its index. A result of 0 or
        // more is expected for each post.
        EXPECT_GE(m.AddStraightMember(loc, p, 3.41, 0), 0);
    };
    post(0.0, 80.0, u"1.2.1");
    post(900.0, 80.0, u"1.2.1");
    post(1800.0, 79.5, u"1.2.2");

    // An upper boom rising at 30 degrees, cut plumb at both ends.
    IDMember boom;
    boom.m_usage = ID_USAGE_UPPER_BOOM;
    boom.m_count = 1;
    boom.m_cross_section = rr;
    boom.m_material = steel;
    IDSetText(boom.m_position, u"1.3.1");
    // The axis rises 500 over 866.03, and atan(500 / 866.03) gives the 30 degrees named above.
    boom.m_axes = Pair({0, 0, 900}, {0, 0, 940}, {866.03, 0, 1400}, {866.03, 0, 1440});
    boom.m_start_joint = IDMemberJoint{2, 1, 3.5, 28.0, 40.0};
    IDSetText(boom.m_remark, u"Bogen R150 / 90.0°");
    const int boom_loc = m.AddMemberLocation();
    m.GetLocation(boom_loc)->m_usage = ID_USAGE_UPPER_BOOM;
    IDSetText(m.GetLocation(boom_loc)->m_drawing_block, "RAIL_F1S0");
    const int boom_id = m.AddStraightMember(boom_loc, boom, 3.41, 0);
    ASSERT_GE(boom_id, 0);

    // A hole through the first post and a mark on the step.
    const int hole = m.AddHole();
    {
        IDHole& h = *m.GetHole(hole);
        h.m_usage = ID_USAGE_UPPER_BOOM;
        h.m_diameter = 40.0;
        h.m_angle = 30.0;
        h.m_origin.Set(900.0, 0.0, 20.0);
        h.m_x_point.Set(986.6, 0.0, 70.0);
        h.m_y_point.Set(900.0, 100.0, 20.0);
    }
    // Location 1 belongs to the first post because the step's location was added first. That
    // post's member gets the hole's index.
    m.GetMember(m.GetLocation(1)->m_member)->m_holes.push_back(hole);
    const int contour = m.AddContour();
    {
        IDContour& c = *m.GetContour(contour);
        c.m_usage = ID_USAGE_HOLE_OR_MARK;
        IDSetText(c.m_text, u"1.2.1");
        c.m_outline.AllocElements(8);
        // The contour starts at (-10, 0) heading at 90 degrees (pi/2 in radians), which the dump
        // prints as 90.00.
        c.m_outline.SetStart(-10.0, 0.0, 3.14159265358979323846 / 2.0);
        c.m_outline.LineTo(10.0, 0.0);
    }
    m.GetMember(step)->m_contours.push_back(contour);

    // Consistency is checked before the text is compared, so the golden file is matched only by a
    // sound model.
    EXPECT_TRUE(CheckConsistency(m).empty());
    const std::string diff = kctest::CompareGolden(DumpParts(m), "parts/shared_operations.txt");
    EXPECT_TRUE(diff.empty()) << diff;
}

// The model of every real stair, one file each: what the builders make of it.
TEST(PartsDump, RealStairsGolden)
{
    // Each stair builds into a fresh model and is compared with its own file, named after the
    // stair.
    for (const auto& s : AllBoundStairs()) {
        IDExportMetaData parts;
        // A failed build stops the test, since there would be no model to compare.
        ASSERT_EQ(s->Build(parts), 0) << s->name;
        const std::string diff = kctest::CompareGolden(DumpParts(parts), "parts/stairs/" + s->name + ".txt");
        EXPECT_TRUE(diff.empty()) << s->name << ": " << diff;
    }
}

}  // namespace

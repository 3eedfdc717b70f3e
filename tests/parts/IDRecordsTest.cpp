/*
 * Tests the stair export parts model: a never-built IDExportMetaData, the defaults of its record
 * types, appends that hand out ids and grow their lists, text fields cut to size, and copies of
 * records and geometry objects. A model that was never Reset reads as empty and refuses every
 * append. After Reset, each Add call appends one record whose id is its index. The copy tests take
 * real geometry from the computed stairs of AllBoundStairs. They change each copy and check that
 * the source stays as it was, which shows that the two share no storage.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/KIBanister.h"
#include "parts/IDExportMetaData.h"
#include "tests/parts/PartsCompare.h"
#include "tests/parts/PartsFixture.h"

using namespace partstest;

namespace {

// One row of a value table: a label printed on failure, the value read and the value wanted.
// Integer fields are cast to double so that one table can hold every field.
struct Expected {
    std::string what;
    double got;
    double want;
};

// Compares each row exactly and goes on past a failing row, so one run reports every wrong
// default, each with its label.
void ExpectTable(const std::vector<Expected>& rows)
{
    for (const Expected& r : rows)
        EXPECT_EQ(r.got, r.want) << r.what;
}

// A default-constructed model with no Reset. Every list and counter is zero, the six railing group
// slots hold -1, and lookups answer null or -1.
TEST(PartsModel, NeverBuiltReadsEmptyAndRefusesAppends)
{
    IDExportMetaData m;
    EXPECT_EQ(m.m_direction, 0);
    EXPECT_EQ(m.m_stringer_count, 0);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(m.m_railing_groups[k], -1);
        EXPECT_EQ(m.m_group_location_counts[k], 0);
        EXPECT_EQ(m.m_group_member_counts[k], 0);
    }
    // Collects both the lists' own counts and the model's separate counters, so a mismatch between
    // the two would also show as a nonzero entry.
    const int counts[] = {m.m_locations.GetCount(), m.m_members.GetCount(), m.m_cross_sections.GetCount(),
                          m.m_materials.GetCount(), m.m_cutouts.GetCount(), m.m_holes.GetCount(),
                          m.m_contours.GetCount(), m.m_location_count, m.m_member_count, m.m_cross_section_count,
                          m.m_material_count, m.m_cutout_count, m.m_hole_count, m.m_contour_count};
    for (int c : counts)
        EXPECT_EQ(c, 0);
    // An unset list has no record to hand out, so both the list and the model's GetMember answer
    // null.
    EXPECT_EQ(m.m_members.GetAt(0), nullptr);
    EXPECT_EQ(m.GetMember(0), nullptr);
    // Searches in an empty model find nothing and answer -1, even for a default record or a -1
    // start index.
    EXPECT_EQ(m.FindMaterial(IDMaterial()), -1);
    EXPECT_EQ(m.FindEqualMember(-1, IDMember()), -1);

    // A list without storage takes nothing: the append answers -1 and the counter stays, so no
    // caller fills another record.
    const std::function<int()> appends[] = {[&] { return m.AddMemberLocation(); }, [&] { return m.AddMember(); },
                                            [&] { return m.AddCrossSection(); }, [&] { return m.AddMaterial(); },
                                            [&] { return m.AddCutout(); },         [&] { return m.AddHole(); },
                                            [&] { return m.AddContour(); }};
    for (const auto& append : appends)
        EXPECT_EQ(append(), -1);
    // The counters are read again after the refused appends, not taken from the earlier snapshot.
    for (int c : {m.m_location_count, m.m_member_count, m.m_cross_section_count, m.m_material_count,
                  m.m_cutout_count, m.m_hole_count, m.m_contour_count})
        EXPECT_EQ(c, 0);
}

// SetDefaults must reset a member whose fields were all changed. The other record types are
// checked straight from their constructors.
TEST(PartsModel, RecordDefaults)
{
    IDMember member;
    // Dirty every defaulted field, then SetDefaults.
    member.m_usage = member.m_cross_section = member.m_material = member.m_count = 7;
    member.m_length = member.m_length2 = member.m_weight = member.m_spare_value = member.m_area = 7.0;
    member.m_step_length = member.m_start_extra = member.m_end_extra = 7.0;
    member.m_step_entity = member.m_cuts_flipped = member.m_size_choice = 7;
    member.m_start_cut_angle = member.m_end_cut_angle = member.m_start_cut_turn = member.m_end_cut_turn = 7.0;
    // The feature index lists are made non-empty so that SetDefaults has to clear them; the table
    // expects their summed size to be 0.
    member.m_cutouts = {1, 2};
    member.m_holes = {3};
    member.m_contours = {4};
    // The texts are filled so that a zero first character afterwards shows they were emptied.
    IDSetText(member.m_position, u"1.1.1");
    IDSetText(member.m_remark, u"Bogen");
    member.m_start_joint = member.m_end_joint = IDMemberJoint{4, 1, 2.0, 3.0, 4.0};
    member.m_bend_angle1 = member.m_bend_radius2 = member.m_end_offset_a = member.m_end_offset_b = 7.0;
    // These two arrays are set but expected unchanged: SetDefaults leaves m_values and
    // m_step_radii alone, as the last two member rows of the table show.
    member.m_values[0] = 5.0;
    member.m_step_radii[1] = 6.0;
    member.SetDefaults();

    // These records get no SetDefaults call, so the table checks what their constructors set.
    IDMemberLocation loc;
    IDCrossSection cs;
    IDContour contour;
    IDCutout cutout;
    IDHole hole;
    // Most index and size fields default to -1, while the cut angles default to 90 and the turns,
    // extras and offsets to 0. A default contour outline is empty, with its end point equal to its
    // start.
    ExpectTable({
        {"member cross section", double(member.m_cross_section), -1},
        {"member material", double(member.m_material), -1},
        {"member length", member.m_length, -1},
        {"member length2", member.m_length2, -1},
        {"member weight", member.m_weight, -1},
        {"member spare value", member.m_spare_value, -1},
        {"member area", member.m_area, -1},
        {"member step entity", double(member.m_step_entity), -1},
        {"member usage", double(member.m_usage), -1},
        {"member count", double(member.m_count), -1},
        {"member start cut", member.m_start_cut_angle, 90},
        {"member start turn", member.m_start_cut_turn, 0},
        {"member end cut", member.m_end_cut_angle, 90},
        {"member end turn", member.m_end_cut_turn, 0},
        {"member start extra", member.m_start_extra, 0},
        {"member end extra", member.m_end_extra, 0},
        {"member step length", member.m_step_length, 0},
        {"member start joint usage", double(member.m_start_joint.m_usage), -1},
        {"member start joint type", double(member.m_start_joint.m_type), -1},
        {"member start joint depth", member.m_start_joint.m_depth, -1},
        {"member start joint width", member.m_start_joint.m_width, -1},
        {"member start joint size", member.m_start_joint.m_size, 0},
        {"member end joint usage", double(member.m_end_joint.m_usage), -1},
        {"member end joint type", double(member.m_end_joint.m_type), -1},
        {"member end joint depth", member.m_end_joint.m_depth, -1},
        {"member end joint width", member.m_end_joint.m_width, -1},
        {"member end joint size", member.m_end_joint.m_size, 0},
        {"member cuts flipped", double(member.m_cuts_flipped), 0},
        {"member size choice", double(member.m_size_choice), 0},
        {"member bend angle", member.m_bend_angle1, 0},
        {"member bend radius", member.m_bend_radius2, 0},
        {"member end offsets", member.m_end_offset_a + member.m_end_offset_b, 0},
        {"member features", double(member.m_cutouts.size() + member.m_holes.size() + member.m_contours.size()), 0},
        {"member position", double(member.m_position[0]), 0},
        {"member remark", double(member.m_remark[0]), 0},
        {"member further values untouched", member.m_values[0], 5},
        {"member step radii untouched", member.m_step_radii[1], 6},
        {"location member", double(loc.m_member), 0},
        {"location first spare int", double(loc.m_spare_int1), -1},
        {"location usage", double(loc.m_usage), 0},
        {"location index", double(loc.m_position_index), 0},
        {"location origin", loc.m_origin.x + loc.m_origin.y + loc.m_origin.z, 0},
        {"location stations", loc.m_stations[0] + loc.m_stations[1] + loc.m_stations[2], 0},
        {"location place values", loc.m_place_values[0] + loc.m_place_values[4], 0},
        {"location label", double(loc.m_label[0]), 0},
        {"cross section kind", double(cs.m_kind), -1},
        {"cross section size a", cs.m_size_a, -1},
        {"cross section size b", cs.m_size_b, -1},
        {"cross section outline", double(cs.m_outline.m_cnt), 0},
        {"contour outline", double(contour.m_outline.m_cnt), 0},
        {"contour end x is its start", contour.m_outline.m_end_x, contour.m_outline.m_start_x},
        {"contour end y is its start", contour.m_outline.m_end_y, contour.m_outline.m_start_y},
        {"cutout frame", cutout.m_x_point.y + cutout.m_y_point.z, 0},
        {"hole frame", hole.m_origin.x + hole.m_x_point.x + hole.m_y_point.y, 0},
    });
    // All nine location keys must be -1; they are checked in a loop outside the table.
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(loc.m_keys[k], -1) << k;
}

// Appends n records to a list through its Add operation, marking each with its index; the
// 257th grows the list by 256 records and leaves the earlier ones as they were.
template <class T, class Add, class Mark, class Read>
void ExpectGrowth(IDExportMetaData& m, IDList<T>& list, Add add, Mark mark, Read read, const char* what)
{
    // 257 appends: the first 256 fill the initial capacity exactly, and the last one forces the
    // list to grow.
    for (int i = 0; i < 257; ++i) {
        // Ids run from 0 in append order, so the id returned must equal the loop index.
        const int id = add();
        ASSERT_EQ(id, i) << what;
        // At i == 255 the 256th record has just gone in, and the list must still be at its first
        // capacity.
        if (i == 255) {
            EXPECT_EQ(list.m_capacity, 256) << what;
        }
        // The record found by the returned id carries that id and is then marked with i, so that
        // losses in a later growth copy can be seen.
        T* r = list.GetAt(id);
        EXPECT_EQ(r->m_id, id) << what;
        mark(*r, i);
    }
    // One record past 256 adds a further 256 records of room.
    EXPECT_EQ(list.m_capacity, 512) << what;
    EXPECT_EQ(list.GetCount(), 257) << what;
    // Re-reads every record after growth. For example, member 100 was marked with 100 % 60 + 1 =
    // 41 holes all equal to 100, so back() must give 100.
    for (int i = 0; i < 257; ++i) {
        ASSERT_EQ(list.GetAt(i)->m_id, i) << what;
        EXPECT_EQ(read(*list.GetAt(i)), i) << what << " " << i;
    }
    (void)m;
}

// Reset answers 0 here and gives every list its storage. Each of the seven lists then grows on its
// own.
TEST(PartsModel, AppendsReturnTheirIdsAndGrowBy256)
{
    IDExportMetaData m;
    ASSERT_EQ(m.Reset(), 0);
    ExpectGrowth(
        m, m.m_locations, [&] { return m.AddMemberLocation(); },
        [](IDMemberLocation& r, int i) { r.m_origin.x = i; }, [](const IDMemberLocation& r) { return int(r.m_origin.x); },
        "locations");
    // Hole vectors of 1 to 60 entries make each member own heap memory, which growth must copy per
    // record.
    ExpectGrowth(
        m, m.m_members, [&] { return m.AddMember(); },
        [](IDMember& r, int i) { r.m_holes.assign(static_cast<std::size_t>(i % 60 + 1), i); },
        [](const IDMember& r) { return r.m_holes.back(); }, "members");
    ExpectGrowth(
        m, m.m_cross_sections, [&] { return m.AddCrossSection(); },
        [](IDCrossSection& r, int i) {
            // Room for 4 elements, then one line to (i + 1, 0). The reader subtracts 1 again, so
            // record 0 ends at x = 1 and reads back as 0.
            r.m_outline.AllocElements(4);
            r.m_outline.LineTo(i + 1.0, 0.0);
        },
        [](const IDCrossSection& r) { return int(r.m_outline.m_end_x) - 1; }, "cross sections");
    // The index is stored as decimal text and parsed back with stoi.
    ExpectGrowth(
        m, m.m_materials, [&] { return m.AddMaterial(); },
        [](IDMaterial& r, int i) { IDSetText(r.m_name, KCFormatString(u"%d", i)); },
        [](const IDMaterial& r) { return std::stoi(KCToUtf8(r.m_name)); }, "materials");
    ExpectGrowth(
        m, m.m_cutouts, [&] { return m.AddCutout(); }, [](IDCutout& r, int i) { r.m_extent1 = i; },
        [](const IDCutout& r) { return int(r.m_extent1); }, "cutouts");
    ExpectGrowth(
        m, m.m_holes, [&] { return m.AddHole(); }, [](IDHole& r, int i) { r.m_diameter = i; },
        [](const IDHole& r) { return int(r.m_diameter); }, "holes");
    ExpectGrowth(
        m, m.m_contours, [&] { return m.AddContour(); }, [](IDContour& r, int i) { r.m_usage = i; },
        [](const IDContour& r) { return r.m_usage; }, "contours");
    // The model's member counter follows the list. Unlike IDList::GetAt, which clamps its index,
    // GetMember answers null for 257 (one past the last record) and for -1.
    EXPECT_EQ(m.m_member_count, 257);
    EXPECT_EQ(m.GetMember(257), nullptr);
    EXPECT_EQ(m.GetMember(-1), nullptr);
}

// Texts of 400 characters are cut so that each field keeps room for its terminator: 30, 254 and
// 255 characters remain.
TEST(PartsModel, TextsAreCutToTheirFieldsWithATerminator)
{
    IDMember member;
    IDMemberLocation loc;
    const std::u16string long_text(400, u'x');
    IDSetText(member.m_position, long_text);
    IDSetText(member.m_block_name, long_text);
    IDSetText(loc.m_label, long_text);
    EXPECT_EQ(Text(member.m_position).size(), 30u);
    EXPECT_EQ(Text(member.m_block_name).size(), 254u);
    EXPECT_EQ(Text(loc.m_label).size(), 255u);

    // A surrogate pair that would straddle the end is left out whole.
    std::u16string pair_at_end(29, u'a');
    pair_at_end += u"\U0001F600";
    IDSetText(member.m_position, pair_at_end);
    EXPECT_EQ(Text(member.m_position), std::u16string(29, u'a'));
    // Formats into the field using its full size; the 15 characters fit and are kept as a whole.
    FormatText(member.m_position, std::size(member.m_position), u"%d.%d.%d", 12, 5, 1234567890);
    EXPECT_EQ(Text(member.m_position), u"12.5.1234567890");

    // A char field: 50 bytes are cut to 35.
    IDSetText(loc.m_drawing_block, std::string(50, 'B'));
    EXPECT_EQ(Text(loc.m_drawing_block).size(), 35u);
    // A two-byte character at bytes 34 and 35 goes whole.
    IDSetText(loc.m_drawing_block, std::string(34, 'B') + "\xC3\xA4" + "C");
    EXPECT_EQ(Text(loc.m_drawing_block), std::string(34, 'B'));
    // A short ASCII text fits and is stored unchanged.
    IDSetText(loc.m_drawing_block, "BEAM_F1S0");
    EXPECT_EQ(Text(loc.m_drawing_block), "BEAM_F1S0");
}

// --- Copies of records and geometry objects taken from a computed stair ---

std::vector<double> FaceValues(const KIBeam& b)
{
    // Flattens the x, y and z of all four corners of every face in order, so two beams compare
    // with one vector equality.
    std::vector<double> v;
    for (const BC3DFace& f : b.m_faces)
        for (int i = 0; i < 4; ++i) {
            v.push_back(f.x[i]);
            v.push_back(f.y[i]);
            v.push_back(f.z[i]);
        }
    return v;
}

// A named check, run under SCOPED_TRACE so that failures name their case.
struct CopyCase {
    const char* name;
    std::function<void()> check;
};

// Picks the first stair of kind 1000 with valid beams and at least one banister, and the first
// stair of kind 3000. Both must exist.
TEST(PartsModel, CopiesEqualTheirSourceAndShareNothing)
{
    const auto& stairs = AllBoundStairs();
    const BoundStair* beams = nullptr;
    const BoundStair* spiral = nullptr;
    for (const auto& s : stairs) {
        if (!beams && s->kind == 1000 && s->access->m_beams_valid && s->stair->m_nbanisters > 0)
            beams = s.get();
        if (!spiral && s->kind == 3000)
            spiral = s.get();
    }
    ASSERT_TRUE(beams && spiral);
    const KIStairAccess& access = *beams->access;

    // The beam is copied from the access object. Its segment parts must compute, with more than
    // one piece, so that piece 1 exists for PieceAxes.
    auto beam = std::make_unique<KIBeam>(access.m_beams);
    ASSERT_EQ(beam->CalcSegmentParts(0, 0), 1);
    ASSERT_GT(beam->GetPieceCount(), 1);
    KIBanister railing;
    // Railing 0 is set up from the access object, and its side part 0 supplies the
    // SidePartGeometry source.
    ASSERT_EQ(access.InitBanister(&railing, 0), 1);
    const SidePartGeometry* side = railing.GetSidePartData(0);
    ASSERT_NE(side, nullptr);
    // A copied spiral step computes step 2 into a path, a height and a rear value. Its front line
    // then gets storage and one point at that height, so m_points[0] exists for the IDMember case.
    KISpiralStep spiral_step = spiral->spiral_access->m_steps;
    BCArcLine step_path;
    step_path.AllocElements(40);
    double height = 0.0;
    int rear = 0;
    ASSERT_EQ(spiral_step.CalcSpiralStep(2, &step_path, &height, &rear), 1);
    spiral_step.m_front.AllocPoints();
    spiral_step.m_front.AddPoint(1, 0, spiral_step.m_front.m_x1, spiral_step.m_front.m_y1, height);

    // Each case copies or assigns, checks the copy equals its source, then changes the copy and
    // checks the source is unchanged.
    const std::vector<CopyCase> cases = {
        {"BC3DFace",
         [&] {
             const BC3DFace& src = beam->GetFace(0, KIBEAM_FACE_TOP);
             BC3DFace copy(src);
             // Compares the x and z arrays bitwise. The OR of both memcmp results is 0 only when
             // both are equal.
             EXPECT_EQ(std::memcmp(&copy.x, &src.x, sizeof src.x) | std::memcmp(&copy.z, &src.z, sizeof src.z), 0);
             const double x0 = src.x[0];
             copy.x[0] += 10.0;
             EXPECT_EQ(src.x[0], x0);
         }},
        {"BC3DLine and BC3DLinePair",
         [&] {
             const BC3DLinePair src = PieceAxes(*beam, 1);
             BC3DLine line(src.m_first);
             Expect3DLinesSame(line, src.m_first, "line");
             BC3DLinePair copy;
             copy = src;
             ExpectLinePairsSame(copy, src, "pair");
             const double z = src.m_second.m_end.z;
             copy.m_second.m_end.z += 5.0;
             line.m_start.x += 5.0;
             EXPECT_EQ(src.m_second.m_end.z, z);
             // The line was copied from the pair's first line and then moved, so its start must
             // now differ from the pair's.
             EXPECT_NE(src.m_first.m_start.x, line.m_start.x);
         }},
        {"SidePartGeometry",
         [&] {
             SidePartGeometry copy(*side);
             ExpectSidePartsSame(copy, *side, "copy");
             SidePartGeometry assigned;
             assigned = *side;
             ExpectSidePartsSame(assigned, *side, "assigned");
             const double x = side->m_edge0.m_end.x;
             copy.m_edge0.m_end.x += 1.0;
             copy.m_w += 1.0;
             EXPECT_EQ(side->m_edge0.m_end.x, x);
             EXPECT_NE(side->m_w, copy.m_w);
         }},
        {"IDMember",
         [&] {
             IDMember src;
             src.m_usage = ID_USAGE_BEAM;
             src.m_axes = PieceAxes(*beam, 1);
             src.m_side_part = *side;
             src.m_edge1 = spiral_step.m_front;
             src.m_edge2 = spiral_step.m_rear;
             src.m_cutouts = {3, 4};
             src.m_values[3] = 2.5;
             src.m_step_radii[2] = 1200.0;
             IDSetText(src.m_position, u"1.2.3");
             IDMember copy(src);
             ExpectMembersSame(copy, src, "copy");
             IDMember assigned;
             assigned = src;
             ExpectMembersSame(assigned, src, "assigned");
             const double y = src.m_axes.m_first.m_end.y;
             const double z = src.m_edge1.m_points[0].z;
             copy.m_axes.m_first.m_end.y += 1.0;
             copy.m_edge1.m_points[0].z += 1.0;
             copy.m_cutouts.push_back(9);
             EXPECT_EQ(src.m_axes.m_first.m_end.y, y);
             EXPECT_EQ(src.m_edge1.m_points[0].z, z);
             EXPECT_EQ(src.m_cutouts.size(), 2u);
         }},
        {"IDCrossSection",
         [&] {
             IDCrossSection src;
             src.m_kind = ID_SECTION_PLATE;
             src.m_outline.AllocElements(40);
             src.m_outline.AllocPoints(40);
             double h = 0.0;
             int r = 0;
             ASSERT_EQ(access.m_steps.GetStepOutline(0, src.m_outline, h, r), 1);
             ASSERT_GT(src.m_outline.m_cnt, 3);
             IDSetText(src.m_designation, u"BL40");
             IDCrossSection copy(src);
             ExpectCrossSectionsSame(copy, src, "copy");
             IDCrossSection assigned;
             assigned = src;
             ExpectCrossSectionsSame(assigned, src, "assigned");
             const double len = src.m_outline.m_elements[1].r;
             copy.m_outline.m_elements[1].r += 100.0;
             EXPECT_EQ(src.m_outline.m_elements[1].r, len);
             // Copy and source must own different element arrays, not merely hold equal values.
             EXPECT_NE(copy.m_outline.m_elements, src.m_outline.m_elements);
         }},
        {"KIStep",
         [&] {
             KIStep copy(access.m_steps);
             KIStep assigned;
             assigned = access.m_steps;
             // The copy and the assigned object are both checked by recomputing every step outline
             // and its height and comparing them with the source's.
             for (const KIStep* c : {&copy, &assigned}) {
                 ASSERT_EQ(c->m_nsteps, access.m_steps.m_nsteps);
                 for (int n = 0; n < c->m_nsteps; ++n) {
                     BCArcLine a, b;
                     a.AllocElements(40);
                     b.AllocElements(40);
                     double ha = 0, hb = 0;
                     int ra = 0, rb = 0;
                     ASSERT_EQ(c->GetStepOutline(n, a, ha, ra), 1);
                     ASSERT_EQ(access.m_steps.GetStepOutline(n, b, hb, rb), 1);
                     stair_compare::ExpectArcLinesSame(a, b, "step " + std::to_string(n));
                     EXPECT_EQ(ha, hb);
                 }
             }
             const int n = access.m_steps.m_nsteps;
             // Changing the copy's step count and step_d must leave the source's values as they
             // were.
             copy.m_nsteps = 0;
             copy.m_step_d += 10.0;
             EXPECT_EQ(access.m_steps.m_nsteps, n);
             EXPECT_NE(access.m_steps.m_step_d, copy.m_step_d);
         }},
        {"KISpiralStep",
         [&] {
             KISpiralStep copy(spiral_step);
             const auto same = [&](const KISpiralStep& a, const KISpiralStep& b, const std::string& what) {
                 stair_compare::ExpectLinesSame(a.m_front, b.m_front, what + " front");
                 stair_compare::ExpectLinesSame(a.m_rear, b.m_rear, what + " rear");
                 stair_compare::ExpectLinesSame(a.m_middle, b.m_middle, what + " middle");
                 ExpectSame(a.m_x, b.m_x, what + " x");
                 ExpectSame(a.m_y, b.m_y, what + " y");
                 ExpectSame(a.m_wl_x, b.m_wl_x, what + " walking line");
                 ExpectSame(a.m_inner_r, b.m_inner_r, what + " inner radius");
                 ExpectSame(a.m_z, b.m_z, what + " height");
             };
             same(copy, spiral_step, "copy");
             // A snapshot of the source before the copy is changed and recomputed for step 5. The
             // source must still match the snapshot, while the copy's m_z must differ from the
             // source's step-2 value.
             const KISpiralStep before(spiral_step);
             copy.m_front.m_points[0].z += 1.0;
             BCArcLine path;
             path.AllocElements(40);
             double h = 0.0;
             int r = 0;
             ASSERT_EQ(copy.CalcSpiralStep(5, &path, &h, &r), 1);
             same(spiral_step, before, "source");
             EXPECT_NE(copy.m_z, spiral_step.m_z);
         }},
        {"KIBeam",
         [&] {
             // Besides piece count and faces, the piece flags and profile are compared bitwise.
             auto copy = std::make_unique<KIBeam>(*beam);
             EXPECT_EQ(copy->GetPieceCount(), beam->GetPieceCount());
             EXPECT_EQ(FaceValues(*copy), FaceValues(*beam));
             EXPECT_EQ(std::memcmp(copy->m_piece_flags, beam->m_piece_flags, sizeof beam->m_piece_flags), 0);
             EXPECT_EQ(std::memcmp(&copy->m_profile, &beam->m_profile, sizeof beam->m_profile), 0);
             const std::vector<double> before = FaceValues(*beam);
             // Recomputing segment 1 on the copy must change the copy's faces and leave the
             // source's faces untouched.
             ASSERT_EQ(copy->CalcSegmentParts(1, 0), 1);
             EXPECT_NE(FaceValues(*copy), before);
             EXPECT_EQ(FaceValues(*beam), before);
         }},
    };
    // Runs every case in order; SCOPED_TRACE tags each failure with its case name.
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

}  // namespace

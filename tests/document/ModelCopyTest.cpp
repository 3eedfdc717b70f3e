// The whole-model copies behind undo and the edit commands' records: a copy of a computed
// object equals its source in every member, and changing the copy leaves the source alone.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/document/StairKinds.h"
#include "tests/model/StairCompare.h"

using namespace stair_compare;

namespace {

// Computed stairs of each kind with posts, control points and stringers.
struct Computed {
    ACStair stair;
    ACRectStair rect;
    ACSpiralStair spiral;
    Computed()
    {
        // One object of each model kind is computed once and serves as the source of every copy
        // check.
        stair.m_constr.m_type = 2;  // saddled stringers: control points on both edges
        stair.m_nbanisters = 1;
        // EXPECT rather than ASSERT, since a fatal assertion cannot leave a constructor; a failed
        // setup is reported and the checks still run.
        EXPECT_EQ(stair.InitFromNewType(3, 1, 1, 0), 0);
        // Clearing first and then setting field 1 gives the project data a known, non-empty text
        // that contains an umlaut.
        stair.m_prj_data.ClearProject();
        ACProjectData::Field fields[ACProjectData::FIELD_COUNT];
        stair.m_prj_data.GetFieldTable1(fields);
        ACProjectData::SetField(fields[1], u"Wohnhaus Müller");
        rect.m_nbanisters = 1;
        EXPECT_EQ(rect.InitFromNewType(3, 0, 3, -1), 0);
        spiral.m_nbanisters = 1;
        EXPECT_EQ(spiral.SpiralInitFromNewType(1, 0), 0);
        spiral.m_banister.m_sides[0].m_valid_mask = 7;  // both sides carry railing
        // Two posts on each side ensure that the spiral post arrays are not empty, which MovePost
        // requires.
        for (ACSpiralBanisterSP& side : spiral.m_banister.m_sides) {
            side.AddPost(0, 400.0);
            side.AddPost(0, 900.0);
        }
    }
};

const Computed& Sources()
{
    // A function-local static builds the models once on first use; the tests only read them and
    // make their own copies.
    static const Computed computed;
    return computed;
}

// The copy (constructed, and assigned into an existing object) equals the source; after
// `change` altered the assigned copy, the source is as it was.
template <class T, class Compare, class Change>
void CheckCopies(const char* name, const T& source, Compare compare, Change change)
{
    SCOPED_TRACE(name);
    // The copy-constructed reference is checked here and later serves as the unchanged image of
    // the source.
    const T reference(source);
    compare(source, reference, std::string(name) + " copy constructed");
    T target;
    // Assignment goes into a default-constructed object, so it must replace whatever that object
    // already holds.
    target = source;
    compare(source, target, std::string(name) + " assigned");
    change(target);
    // If the assigned copy still shared any buffer with the source, the change made through the
    // target would appear in the source and differ from the reference.
    compare(reference, source, std::string(name) + " source after its copy changed");
}

// The changes the copies undergo.
void MovePost(PostRecord* posts, int count)
{
    // An ASSERT in a void helper returns from the helper only, so an empty array skips the change
    // and the test goes on.
    ASSERT_GT(count, 0);
    posts[0].m_station += 10.0;
    posts[0].m_x += 1.0;
}

void MoveControlPoint(ACStrings& s)
{
    ASSERT_GT(s.m_nupper, 0);
    // Both the control point and its edge element are moved, so both arrays must be copied apart.
    s.m_upper[0].m_height += 25.0;
    ASSERT_GT(s.m_upper_edge.m_cnt, 0);
    s.m_upper_edge.m_elements[0].ey += 25.0;
}

void MovePathPoint(BCArcLine& path, int i)
{
    ASSERT_GT(path.m_point_cnt, i);
    path.m_points[i].x += 5.0;
    path.m_points[i].y -= 5.0;
}

void MoveArcPoint(BCArc& arc, int i)
{
    ASSERT_GT(arc.m_npoints, i);
    arc.m_points[i].z += 5.0;
}

void ChangeProjectText(ACProjectData& d)
{
    ACProjectData::Field fields[ACProjectData::FIELD_COUNT];
    d.GetFieldTable1(fields);
    ACProjectData::SetField(fields[1], u"Bürogebäude");
}

TEST(ModelCopies, EveryModelRecordCopiesWholeAndApart)
{
    const Computed& c = Sources();
    const ACBanisterSidePart& side_part = c.stair.m_banister.m_side_parts[0];
    const ACSpiralBanisterSP& spiral_side = c.spiral.m_banister.m_sides[1];
    // Each row is a lambda, so the rows run one after another in a single test, each under its own
    // trace name.
    const std::vector<std::function<void()>> rows = {
        [&] {
            CheckCopies("stair with winding steps", c.stair, ExpectWholeStairsEqual, [](ACStair& s) {
                MovePost(s.m_banister.m_side_parts[3].m_posts, s.m_banister.m_side_parts[3].m_nposts);
                MoveControlPoint(s.m_strings[1]);
                MovePathPoint(s.m_wline, 3);
                MovePathPoint(s.m_shapes.m_inner_steps, 2);
                ChangeProjectText(s.m_prj_data);
            });
        },
        [&] {
            CheckCopies("stair with rectangular steps", c.rect, ExpectRectStairsEqual, [](ACRectStair& s) {
                MovePost(s.m_banister.m_side_parts[0].m_posts, s.m_banister.m_side_parts[0].m_nposts);
                MovePathPoint(s.m_wlines[1], 1);
                MovePathPoint(s.m_shapes.m_outer_steps, 4);
                ChangeProjectText(s.m_prj_data);
            });
        },
        [&] {
            CheckCopies("spiral stair", c.spiral, ExpectSpiralStairsEqual, [](ACSpiralStair& s) {
                MovePost(s.m_banister.m_sides[0].m_posts, s.m_banister.m_sides[0].m_nposts);
                MoveArcPoint(s.m_shapes.m_outer_arc, 3);
                MoveArcPoint(s.m_banister.m_shapes.m_inner_arc, 1);
                ChangeProjectText(s.m_prj_data);
                s.m_steps.m_step_alpha[2] += 1.0;
            });
        },
        [&] {
            CheckCopies("railing", c.stair.m_banister, ExpectBanistersSame, [](ACBanister& b) {
                MovePost(b.m_side_parts[0].m_posts, b.m_side_parts[0].m_nposts);
                MovePathPoint(b.m_outlines[1], 0);
            });
        },
        [&] {
            CheckCopies("railing side part", side_part, ExpectSidePartsSame, [](ACBanisterSidePart& sp) {
                MovePost(sp.m_posts, sp.m_nposts);
                ASSERT_GT(sp.m_line.m_npoints, 0);
                sp.m_line.m_points[0].z += 100.0;
            });
        },
        [&] { CheckCopies("stringer", c.stair.m_strings[0], ExpectStringsSame, MoveControlPoint); },
        [&] {
            CheckCopies("construction", c.stair.m_constr, ExpectConstrSame, [](ACConstr& k) {
                ASSERT_GT(k.m_beam_a[0].m_npoints, 0);
                k.m_beam_a[0].m_points[0].z += 10.0;
                k.m_profile.m_b = 99.0;
            });
        },
        [&] {
            CheckCopies("step outlines", c.stair.m_shapes, ExpectStairShapesSame,
                        [](ACStairShapes& s) { MovePathPoint(s.m_outer_side, 1); });
        },
        [&] {
            // The cast makes T the base class, so the plain outline paths are copied and compared
            // as a sliced base object.
            CheckCopies("outline paths", static_cast<const ACShapes&>(c.rect.m_shapes), ExpectShapesSame,
                        [](ACShapes& s) { MovePathPoint(s.m_inner_overlaps, 1); });
        },
        [&] {
            CheckCopies("rectangular step outlines", c.rect.m_shapes, ExpectRectStairShapesSame,
                        [](ACRectStairShapes& s) { MovePathPoint(s.m_inner_steps, 0); });
        },
        [&] {
            CheckCopies("walking line", c.stair.m_wline, ExpectWLinesSame, [](ACWLine& w) {
                MovePathPoint(w, 5);
                MovePathPoint(w.m_edge_copy, 0);
            });
        },
        [&] {
            // The dimension record's own copy leaves the stair's ten values to the target.
            CheckCopies(
                "dimensions", c.stair.m_dim,
                [](const ACStairDim& a, const ACStairDim& b, const std::string& w) {
                    // The other compare functions are passed directly; this one is wrapped to give
                    // ExpectStairDimsSame its fourth argument, false.
                    ExpectStairDimsSame(a, b, w, false);
                },
                [](ACStairDim& d) { d.m_l[1] += 100.0; });
        },
        [&] {
            CheckCopies("rectangular dimensions", c.rect.m_dim, ExpectRectDimsEqual, [](ACRectStairDim& d) {
                d.m_steps_descr_going[0] += 10.0;
                d.m_stdstep[1].m_b = 7.0;
            });
        },
        [&] { CheckCopies("project texts", c.stair.m_prj_data, ExpectProjectTextsSame, ChangeProjectText); },
        [&] {
            CheckCopies("spiral railing", c.spiral.m_banister, ExpectSpiralBanistersSame, [](ACSpiralBanister& b) {
                MovePost(b.m_sides[1].m_posts, b.m_sides[1].m_nposts);
                MoveArcPoint(b.m_shapes.m_outer_arc, 0);
            });
        },
        [&] {
            CheckCopies("spiral railing side", spiral_side, ExpectSpiralSidesSame, [](ACSpiralBanisterSP& sp) {
                MovePost(sp.m_posts, sp.m_nposts);
                MoveArcPoint(sp.m_hr_arc, 0);
            });
        },
        [&] {
            CheckCopies("spiral step outlines", c.spiral.m_shapes, ExpectSpiralShapesSame,
                        [](ACSpiralStairShapes& s) { MoveArcPoint(s.m_inner_arc, 2); });
        },
        [&] {
            CheckCopies("spiral construction", c.spiral.m_constr, ExpectSpiralConstrSame,
                        [](ACSpiralConstr& k) { k.m_profile.m_b = 12.0; });
        },
        [&] {
            CheckCopies("spiral dimensions", c.spiral.m_dim, ExpectSpiralDimsSame,
                        [](ACSpiralStairDim& d) { d.m_outer_d = 3000.0; });
        },
        [&] {
            CheckCopies("spiral steps", c.spiral.m_steps, ExpectSpiralStepsSame,
                        [](ACSpiralStairSteps& s) { s.m_step_alpha[0] = 1.0; });
        },
    };
    for (const auto& row : rows)
        row();
}

// The walking-line distances, flight limits and ceiling thickness belong to the stair: its copy
// takes them, the dimension record's copy keeps the target's own.
TEST(ModelCopies, StairCarriesTheTenValuesTheDimensionCopyLeaves)
{
    struct Field {
        const char* name;
        // A function returning a reference lets one table both set and read each of the ten
        // values.
        double& (*at)(ACStairDim&);
    };
    const Field fields[] = {
        {"dwline 0", [](ACStairDim& d) -> double& { return d.m_dwline[0]; }},
        {"dwline 1", [](ACStairDim& d) -> double& { return d.m_dwline[1]; }},
        {"dwline 2", [](ACStairDim& d) -> double& { return d.m_dwline[2]; }},
        {"outer limit 0", [](ACStairDim& d) -> double& { return d.m_outer_fllim[0]; }},
        {"outer limit 1", [](ACStairDim& d) -> double& { return d.m_outer_fllim[1]; }},
        {"outer limit 2", [](ACStairDim& d) -> double& { return d.m_outer_fllim[2]; }},
        {"inner limit 0", [](ACStairDim& d) -> double& { return d.m_inner_fllim[0]; }},
        {"inner limit 1", [](ACStairDim& d) -> double& { return d.m_inner_fllim[1]; }},
        {"inner limit 2", [](ACStairDim& d) -> double& { return d.m_inner_fllim[2]; }},
        {"ceiling", [](ACStairDim& d) -> double& { return d.m_dceiling; }},
    };
    ACStair source(Sources().stair);
    ACStair target;
    ACStairDim record;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        // Distinct values 1000 to 1009 make a value landing in the wrong member visible, not just
        // a missing copy.
        fields[i].at(source.m_dim) = 1000.0 + static_cast<double>(i);
        // The record starts at -1 in each of the ten, so after the dimension copy they must still
        // read -1.
        fields[i].at(record) = -1.0;
    }
    target = source;
    record = source.m_dim;
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        EXPECT_EQ(fields[i].at(target.m_dim), 1000.0 + static_cast<double>(i)) << fields[i].name;
        EXPECT_EQ(fields[i].at(record), -1.0) << fields[i].name;
    }
    // Storey height stands for the members the dimension copy does take.
    EXPECT_EQ(record.m_storey_h, source.m_dim.m_storey_h) << "the rest is copied";
}

template <class Model>
void RecalculateBoth(const Model& source)
{
    using Ops = doctest::KindOps<Model>;
    // One copy is constructed and one assigned, so both ways of copying go through the same
    // recalculation.
    Model a(source);
    Model b;
    b = a;
    // Raising the storey by 150 makes the edit recompute the model, so the two copies are compared
    // on freshly computed data as well as on copied data.
    const double storey = Ops::Storey(source) + 150.0;
    ASSERT_EQ(Ops::Edit(a, storey), 0);
    ASSERT_EQ(Ops::Edit(b, storey), 0);
    // Differing results would show state that a copy failed to carry or that depends on where the
    // object came from.
    Ops::ExpectEqual(a, b, "recalculated copies");
}

TEST(ModelCopies, CopyAndSourceRecalculatedAlikeStayEqual)
{
    RecalculateBoth(Sources().stair);
    RecalculateBoth(Sources().rect);
    RecalculateBoth(Sources().spiral);
}

}  // namespace

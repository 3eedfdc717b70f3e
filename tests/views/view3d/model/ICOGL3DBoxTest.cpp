// The space the 3D model of a stair takes: the box of every vertex it draws, for the stair of
// each kind as a new project makes it, with and without its railing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <cmath>
#include <numbers>

#include "foundation/geometry/BC3DMatrix.h"
#include "foundation/gl3d/BCOGL3D.h"
#include "tests/model/RealStairs.h"
#include "views/view3d/model/ICOGL3DBox.h"
#include "views/view3d/model/ICOGL3DStair.h"

namespace {

constexpr int kAll = 0xAFFF;  // the document's default display mask
constexpr int kNoRailing = kAll & ~0x40;

// A new project's stair of a kind: one flight, run direction 1, saddled beams, no walls, a
// railing; the spiral stair on its spindle.
struct NewStair {
    std::unique_ptr<ACStair> s1;
    std::unique_ptr<ACRectStair> s2;
    std::unique_ptr<ACSpiralStair> s3;
    double plan[4] = {0, 0, 0, 0};  // x min, y min, x max, y max as typed
    double storey = 0.0;
    ICOGL3DBox Box(ICOGL3DStair& model, int mask) const
    {
        return s1 ? ICOGL3DStairBox(model, s1.get(), mask)
                  : s2 ? ICOGL3DStairBox(model, s2.get(), mask) : ICOGL3DStairBox(model, s3.get(), mask);
    }
};

NewStair Make(int kind)
{
    NewStair n;
    if (kind == 1000) {
        n.s1 = realstairs::Stair(1, 1, 0, 1, 0);
        n.s1->m_shapes.GetBoundingBox(n.plan[0], n.plan[1], n.plan[2], n.plan[3]);
        n.storey = n.s1->m_dim.m_storey_h;
    } else if (kind == 2000) {
        n.s2 = realstairs::RectStair(1, 1, 1, 0, 1, 0);
        n.s2->m_shapes.GetBoundingBox(n.plan[0], n.plan[1], n.plan[2], n.plan[3]);
        n.storey = n.s2->m_dim.m_storey_h;
    } else {
        n.s3 = realstairs::SpiralStair(1, 4, 1);
        const double r = n.s3->m_dim.m_outer_d / 2.0;
        n.plan[0] = n.s3->m_x0 - r, n.plan[1] = n.s3->m_y0 - r;
        n.plan[2] = n.s3->m_x0 + r, n.plan[3] = n.s3->m_y0 + r;
        n.storey = n.s3->m_dim.m_storey_h;
    }
    return n;
}

class NewStairBox : public ::testing::TestWithParam<int> {};

TEST_P(NewStairBox, IsThePlanTypedFromTheFloorUpToTheRailing)
{
    const NewStair n = Make(GetParam());
    ICOGL3DStair model;  // no device: the measurement brings its own
    const ICOGL3DBox bare = n.Box(model, kNoRailing);
    ASSERT_FALSE(bare.Empty());
    // Without the railing: the steps' plan exactly, from the floor; kinds 1000 and 2000 end at
    // the last step's tread one rise below the upper floor, the spiral stair at the top of its
    // spindle, 1000 above the upper floor.
    EXPECT_NEAR(bare.min.x, n.plan[0], 0.5);
    EXPECT_NEAR(bare.min.y, n.plan[1], 0.5);
    EXPECT_NEAR(bare.max.x, n.plan[2], 0.5);
    EXPECT_NEAR(bare.max.y, n.plan[3], 0.5);
    EXPECT_NEAR(bare.min.z, 0.0, 0.5);
    if (n.s3) {
        EXPECT_NEAR(bare.max.z, n.storey + 1000.0, 0.5);
    } else {
        EXPECT_LT(bare.max.z, n.storey - 140.0);
        EXPECT_GT(bare.max.z, n.storey - 210.0);
    }

    // The railing adds its handrail: a little beyond the plan at the sides, about a metre above
    // the upper floor, within the storey's plan length.
    const ICOGL3DBox all = n.Box(model, kAll);
    EXPECT_LE(all.min.x, bare.min.x);
    EXPECT_LE(all.min.y, bare.min.y);
    EXPECT_GE(all.max.x, bare.max.x);
    EXPECT_GE(all.max.y, bare.max.y);
    EXPECT_GT(all.max.y - all.min.y, bare.max.y - bare.min.y) << "the handrail stands beside the steps";
    for (double beyond : {bare.min.x - all.min.x, bare.min.y - all.min.y, all.max.x - bare.max.x,
                          all.max.y - bare.max.y})
        EXPECT_LT(beyond, 60.0);
    EXPECT_NEAR(all.min.z, 0.0, 0.5);
    EXPECT_GT(all.max.z, n.storey + 800.0);
    EXPECT_LT(all.max.z, n.storey + 1200.0);
    EXPECT_EQ(model.m_ogl, nullptr);
    EXPECT_EQ(model.m_gl, &ICOGLDefaultCalls());
}

INSTANTIATE_TEST_SUITE_P(Kinds, NewStairBox, ::testing::Values(1000, 2000, 3000),
                         [](const auto& info) { return "Kind" + std::to_string(info.param); });

TEST(StairBox, IsEmptyWithoutAStairOrBeforeItIsComputed)
{
    ICOGL3DStair model;
    EXPECT_TRUE(ICOGL3DStairBox(model, static_cast<const ACStair*>(nullptr), kAll).Empty());
    const ACStair uncomputed;
    EXPECT_TRUE(ICOGL3DStairBox(model, &uncomputed, kAll).Empty());
    const ACRectStair uncomputed_rect;
    EXPECT_TRUE(ICOGL3DStairBox(model, &uncomputed_rect, kAll).Empty());
}

// Seen in a frame (a camera's orientation), the box is that of the mapped vertices, not of the
// mapped corners of the model's box: the spiral stair turned by 45 degrees about the vertical is
// as wide as its diameter, and tilted into an elevation its height runs along the frame's y.
TEST(StairBox, InAFrameIsTheBoxOfTheMappedVertices)
{
    const NewStair n = Make(3000);
    ICOGL3DStair model;
    const double r = n.s3->m_dim.m_outer_d / 2.0;
    BC3DMatrix turned;
    turned.SetRotationZ(45.0 * std::numbers::pi / 180.0);
    const ICOGL3DBox plan = n.Box(model, kNoRailing);
    const ICOGL3DBox seen = ICOGL3DStairBox(model, n.s3.get(), kNoRailing, &turned);
    EXPECT_NEAR(seen.max.x - seen.min.x, 2.0 * r, 2.0);
    EXPECT_NEAR(seen.max.y - seen.min.y, 2.0 * r, 2.0);
    EXPECT_NEAR(seen.max.z, plan.max.z, 1e-6);
    BC3DMatrix elevation;
    elevation.SetTranslation(BC3DPoint(0.0, 0.0, -1000.0));
    BC3DMatrix tilt;
    tilt.SetRotationX(90.0 * std::numbers::pi / 180.0);
    elevation.Multiply(tilt);
    const ICOGL3DBox front = ICOGL3DStairBox(model, n.s3.get(), kNoRailing, &elevation);
    EXPECT_NEAR(front.min.y, plan.min.z - 1000.0, 1e-6);
    EXPECT_NEAR(front.max.y, plan.max.z - 1000.0, 1e-6);
}

// A post mount is placed by the model-view matrix: the box follows the translations and turns
// in the order they were made, and a popped matrix no longer applies.
TEST(StairBox, FollowsTheMatrixOfPlacedParts)
{
    BCOGL3D device;
    ICOGL3DStair model;
    model.m_ogl = &device;
    ICPostMount plate;
    plate.width = 200.0, plate.depth = 100.0, plate.thickness = 10.0;
    const ICOGL3DBox placed = ICOGL3DMeasure(model, [&](int render) {
        model.m_gl->push_matrix();
        model.m_gl->translate(1000.0, 2000.0, 300.0);
        model.m_gl->rotate(90.0, 0.0, 0.0, 1.0);
        model.m_gl->rotate(90.0, 1.0, 0.0, 0.0);
        model.DrawPostMount(plate, render);
        model.m_gl->pop_matrix();
    });
    // Local (x, y, z) lands at (1000 + z, 2000 + x, 300 + y).
    EXPECT_NEAR(placed.min.x, 1000.0, 1e-9);
    EXPECT_NEAR(placed.max.x, 1010.0, 1e-9);
    EXPECT_NEAR(placed.min.y, 1900.0, 1e-9);
    EXPECT_NEAR(placed.max.y, 2100.0, 1e-9);
    EXPECT_NEAR(placed.min.z, 250.0, 1e-9);
    EXPECT_NEAR(placed.max.z, 350.0, 1e-9);
    EXPECT_EQ(model.m_ogl, &device);

    plate.arrangement = 3;  // four screws, 5 high on the plate
    plate.x_offset = plate.y_offset = 20.0;
    plate.screw_r = 8.0;
    const ICOGL3DBox after_pop = ICOGL3DMeasure(model, [&](int render) {
        model.m_gl->push_matrix();
        model.m_gl->translate(5000.0, 0.0, 0.0);
        model.m_gl->pop_matrix();
        model.DrawPostMount(plate, render);
    });
    EXPECT_NEAR(after_pop.min.x, -100.0, 1e-9);
    EXPECT_NEAR(after_pop.max.x, 100.0, 1e-9);
    EXPECT_NEAR(after_pop.max.z, 15.0, 1e-9);
}

}  // namespace

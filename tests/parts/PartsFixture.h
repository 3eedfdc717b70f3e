#pragma once
// The real stairs of tests/model/RealStairs.h bound to the stair access of their kind, ready
// for a parts model to be built from them: the default stairs of every kind and the named
// cases. Made once per test program (binding every stair takes a while) and kept.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/geometry/BC3DLinePair.h"
#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "parts/IDExportMetaData.h"
#include "tests/model/RealStairs.h"

namespace partstest {

struct BoundStair {
    std::string name;
    int kind = 0;
    int dir = 1;  // the run direction the stair was made with
    std::unique_ptr<ACStair> stair;
    std::unique_ptr<ACRectStair> rect;
    std::unique_ptr<ACSpiralStair> spiral;
    std::unique_ptr<KIStairAccess> access = std::make_unique<KIStairAccess>();
    std::unique_ptr<KISpiralStairAccess> spiral_access = std::make_unique<KISpiralStairAccess>();

    BoundStair() = default;
    BoundStair(const BoundStair&) = delete;
    BoundStair& operator=(const BoundStair&) = delete;
    ~BoundStair()
    {
        // The accesses refer to the stairs: unbound first.
        access.reset();
        spiral_access.reset();
    }

    // Binds the access of the stair's kind: 1 when valid.
    int Bind()
    {
        if (stair)
            return access->Create(stair.get()) == 0;
        if (rect)
            return access->CreateRect(rect.get()) == 0;
        if (spiral)
            return spiral_access->Create(spiral.get()) == 0;
        return 0;
    }

    // The build of the stair's kind.
    int Build(IDExportMetaData& parts) const
    {
        return kind == 3000 ? parts.BuildFromSpiralStair(*spiral_access) : parts.BuildFromStair(*access);
    }
};

inline std::unique_ptr<BoundStair> Bound(const realstairs::DefaultCase& c)
{
    auto b = std::make_unique<BoundStair>();
    b->name = c.name;
    b->kind = c.kind;
    b->dir = c.dir;
    if (c.kind == 1000)
        b->stair = realstairs::Stair(c.nflights, c.dir, c.type, 1);
    else if (c.kind == 2000)
        b->rect = realstairs::RectStair(c.nflights, c.nwlines, c.dir, c.type, 1);
    else
        b->spiral = realstairs::SpiralStair(c.dir, c.type, 1);
    EXPECT_EQ(b->Bind(), 1) << c.name;
    return b;
}

// Every real stair, bound: the default cases, then the named cases of each kind.
inline const std::vector<std::unique_ptr<BoundStair>>& AllBoundStairs()
{
    static const std::vector<std::unique_ptr<BoundStair>> stairs = [] {
        std::vector<std::unique_ptr<BoundStair>> out;
        for (const realstairs::DefaultCase& c : realstairs::DefaultCases())
            out.push_back(Bound(c));
        const auto add = [&](std::string name, int kind, int dir, auto&& stair, auto member) {
            auto b = std::make_unique<BoundStair>();
            b->name = std::move(name);
            b->kind = kind;
            b->dir = dir;
            EXPECT_TRUE(stair) << b->name;
            if (!stair)
                return;
            (*b).*member = std::move(stair);
            EXPECT_EQ(b->Bind(), 1) << b->name;
            out.push_back(std::move(b));
        };
        for (const realstairs::StairCase& c : realstairs::StairCases())
            add("winding_" + c.name, 1000, c.direction, realstairs::BuildStair(c), &BoundStair::stair);
        for (const realstairs::RectCase& c : realstairs::RectCases())
            add("rect_" + c.name, 2000, c.direction, realstairs::BuildRectStair(c), &BoundStair::rect);
        for (const realstairs::SpiralCase& c : realstairs::SpiralCases())
            add("spiral_" + c.name, 3000, c.direction, realstairs::BuildSpiralStair(c), &BoundStair::spiral);
        return out;
    }();
    return stairs;
}

// Axis lines of beam piece n as the tests take them: S1 the centre of the four corners that
// begin the two side faces, S2 the centre of the four that end them, each line running from
// its centre to the middle of the first side face's edge there (for a level piece: the start and
// end cut planes).
inline BC3DLinePair PieceAxes(const KIBeam& b, int n)
{
    const BC3DFace& s1 = b.GetFace(n, KIBEAM_FACE_SIDE1);
    const BC3DFace& s2 = b.GetFace(n, KIBEAM_FACE_SIDE2);
    const auto corner = [](const BC3DFace& f, int k) { return BC3DPoint(f.x[k], f.y[k], f.z[k]); };
    const BC3DPoint e_start = (corner(s1, 0) + corner(s1, 3)) * 0.5;
    const BC3DPoint e_end = (corner(s1, 1) + corner(s1, 2)) * 0.5;
    const BC3DPoint f_start = (corner(s2, 0) + corner(s2, 3)) * 0.5;
    const BC3DPoint f_end = (corner(s2, 1) + corner(s2, 2)) * 0.5;
    BC3DLinePair axes;
    axes.m_first = BC3DLine((e_start + f_start) * 0.5, e_start);
    axes.m_second = BC3DLine((e_end + f_end) * 0.5, e_end);
    return axes;
}

}  // namespace partstest

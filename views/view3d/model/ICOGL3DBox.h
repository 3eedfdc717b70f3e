#pragma once
// The space a stair takes in the 3D view: the axis-parallel box of every vertex the 3D model
// emits for it (faces, the device's solids, the spiral stair's floor circles), through the
// matrices the model sets for its post mounts. The model draws into a call table that only
// measures, so no rendering context is needed and nothing reaches OpenGL.

#include <functional>

#include "foundation/geometry/BC3DPoint.h"

class ACRectStair;
class ACSpiralStair;
class ACStair;
class BC3DMatrix;
class ICOGL3DStair;

struct ICOGL3DBox {
    BC3DPoint min{1e300, 1e300, 1e300};
    BC3DPoint max{-1e300, -1e300, -1e300};

    bool Empty() const { return min.x > max.x; }
    void Add(double x, double y, double z);
    BC3DPoint Centre() const { return BC3DPoint((min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2); }
    // Corner i: bit 0 x max, bit 1 y max, bit 2 z max.
    BC3DPoint Corner(int i) const
    {
        return BC3DPoint(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
    }
};

// The box of what `model` emits while draw (render flags) runs; draw is handed the faces flag.
// With a frame, each vertex is mapped by it first (a camera's orientation gives the box as the
// screen sees it); without one the box is in model millimetres. The model's call table and
// picking state are restored afterwards; a model without a device measures with a device of
// its own. Empty when nothing was emitted, or when called from within draw.
ICOGL3DBox ICOGL3DMeasure(ICOGL3DStair& model, const std::function<void(int render)>& draw,
                          const BC3DMatrix* frame = nullptr);

// The box of what `model` draws of the stair with the display mask given (the document's 3D
// display mask; hidden parts take no room), in the frame given as above. Empty when nothing is
// drawn (no stair, a stair not computed far enough).
ICOGL3DBox ICOGL3DStairBox(ICOGL3DStair& model, const ACStair* stair, int mask, const BC3DMatrix* frame = nullptr);
ICOGL3DBox ICOGL3DStairBox(ICOGL3DStair& model, const ACRectStair* stair, int mask,
                           const BC3DMatrix* frame = nullptr);
ICOGL3DBox ICOGL3DStairBox(ICOGL3DStair& model, const ACSpiralStair* stair, int mask,
                           const BC3DMatrix* frame = nullptr);

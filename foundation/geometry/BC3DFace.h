#pragma once
// A four-cornered face: corner i is (x[i], y[i], z[i]). Its users fill and read the corners.

#include "foundation/core/BCObject.h"

class BC3DFace : public BCObject {
public:
    BC3DFace() noexcept = default;
    BC3DFace(const BC3DFace&) noexcept = default;
    BC3DFace& operator=(const BC3DFace&) noexcept = default;
    ~BC3DFace() override = default;

    double x[4] = {0.0, 0.0, 0.0, 0.0};
    double y[4] = {0.0, 0.0, 0.0, 0.0};
    double z[4] = {0.0, 0.0, 0.0, 0.0};
};

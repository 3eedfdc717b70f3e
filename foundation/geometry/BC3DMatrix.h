#pragma once
// A 4 x 4 transformation acting on column vectors: p' = M * (x, y, z, 1). The translation stands
// in the last column; point transforms use the top three rows (no projective division).

#include "foundation/geometry/BC3DLine.h"
#include "foundation/geometry/BC3DPoint.h"
#include "foundation/core/BCObject.h"

class BC3DMatrix : public BCObject {
public:
    BC3DMatrix() noexcept { SetIdentity(); }
    BC3DMatrix(const BC3DMatrix&) noexcept = default;
    BC3DMatrix& operator=(const BC3DMatrix&) noexcept = default;
    ~BC3DMatrix() override = default;

    void SetIdentity() noexcept;
    // this = n * this: n is applied after this matrix.
    void Multiply(const BC3DMatrix& n) noexcept;

    // Rotations as the device's frame expects them: SetRotationX/Y turn by +a about the axis
    // (right-handed), SetRotationZ by -a (clockwise seen from above for positive a).
    void SetRotationX(double a) noexcept;
    void SetRotationY(double a) noexcept;
    void SetRotationZ(double a) noexcept;
    void SetTranslation(const BC3DPoint& v) noexcept;
    // Turns the plan direction of v onto +x (identity for a vertical v).
    void SetRotationZToDirection(const BC3DPoint& v) noexcept;
    // Turns the xz direction of v onto +x.
    void SetRotationYToDirection(const BC3DPoint& v) noexcept;
    // The frame at the line's start with its -z axis along the line, +y horizontal to the
    // left of the line's plan direction and +x upwards square to the line. A direction that
    // is not a number is reported ("NaN") and leaves the matrix as it was.
    void SetAlignToLine(const BC3DLine& line);

    void TransformPoint(BC3DPoint& p) const noexcept;
    void TransformPoints(BC3DPoint* p, int count) const noexcept;
    void TransformLine(BC3DLine& line) const noexcept;
    // out[4 * c + r] = m[r][c], the order a graphics library loads.
    void GetColumnMajor(double out[16]) const noexcept;

    double m[4][4];
};

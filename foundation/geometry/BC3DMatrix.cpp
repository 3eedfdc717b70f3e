/*
 * Builds 4 x 4 transforms (identity, single-axis rotations, translations and the frame that
 * carries a line's axes into place) and applies them to points and lines. Each Set method starts
 * from the identity, so a compound transform is made by setting one matrix and then multiplying
 * the others into it in the order they should act.
 */
#include "foundation/geometry/BC3DMatrix.h"

#include <cmath>
#include <numbers>

#include "foundation/core/KCNotifier.h"

void BC3DMatrix::SetIdentity() noexcept
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = r == c ? 1.0 : 0.0;
}

void BC3DMatrix::Multiply(const BC3DMatrix& n) noexcept
{
    // The product goes into a temporary first, because every entry of m is still read while out is
    // being filled.
    double out[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += n.m[r][k] * m[k][c];
            out[r][c] = s;
        }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = out[r][c];
}

void BC3DMatrix::SetRotationX(double a) noexcept
{
    const double c = std::cos(a), s = std::sin(a);
    SetIdentity();
    m[1][1] = c;
    m[1][2] = s;
    m[2][1] = -s;
    m[2][2] = c;
}

void BC3DMatrix::SetRotationY(double a) noexcept
{
    const double c = std::cos(a), s = std::sin(a);
    SetIdentity();
    m[0][0] = c;
    m[0][2] = s;
    m[2][0] = -s;
    m[2][2] = c;
}

void BC3DMatrix::SetRotationZ(double a) noexcept
{
    const double c = std::cos(a), s = std::sin(a);
    SetIdentity();
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
}

void BC3DMatrix::SetTranslation(const BC3DPoint& v) noexcept
{
    SetIdentity();
    m[0][3] = v.x;
    m[1][3] = v.y;
    m[2][3] = v.z;
}

// e and d are the cosine and sine of v's plan direction, and the matrix turns by minus that angle.
// Example: v (0,1,0) gives e = 0 and d = 1, which maps (0,1,0) onto (1,0,0).
void BC3DMatrix::SetRotationZToDirection(const BC3DPoint& v) noexcept
{
    const double q = std::sqrt(v.x * v.x + v.y * v.y);
    double e = 1.0, d = 0.0;
    if (q >= 1e-6) {
        e = v.x / q;
        d = v.y / q;
    }
    SetIdentity();
    m[0][0] = e;
    m[0][1] = d;
    m[1][0] = -d;
    m[1][1] = e;
}

void BC3DMatrix::SetRotationYToDirection(const BC3DPoint& v) noexcept
{
    const double q = std::sqrt(v.x * v.x + v.z * v.z);
    double e = 1.0, d = 0.0;
    if (q >= 1e-6) {
        e = v.x / q;
        d = v.z / q;
    }
    SetIdentity();
    m[0][0] = e;
    m[0][2] = d;
    m[2][0] = -d;
    m[2][2] = e;
}

// The rotation about y tilts the local -z axis to (cos e, 0, sin e), which matches the line's
// elevation. The plan turn by z then swings it onto the line. The translation is multiplied last
// so that it acts last, moving the origin to the line's start. Example: a level line along +y has
// e = 0 and z = pi/2.
void BC3DMatrix::SetAlignToLine(const BC3DLine& line)
{
    BC3DPoint u;
    line.GetDirection(u);
    const double e = BC3DPoint::GetElevationAngle(u);
    double z = 0.0;
    if (!(std::fabs(u.x) < 1e-6 && std::fabs(u.y) < 1e-6))
        z = std::atan2(u.y, u.x);
    if (std::isnan(e) || std::isnan(z)) {
        KCNotifyUser(u"NaN");
        return;
    }
    SetRotationY(-std::numbers::pi / 2.0 - e);
    BC3DMatrix n;
    if (std::fabs(z) > 1e-6) {
        n.SetRotationZ(-z);
        Multiply(n);
    }
    n.SetTranslation(line.m_start);
    Multiply(n);
}

void BC3DMatrix::TransformPoint(BC3DPoint& p) const noexcept
{
    // The old coordinates are kept in locals so that all three rows read the same input.
    const double x = m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3];
    const double y = m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3];
    const double z = m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3];
    p.Set(x, y, z);
}

void BC3DMatrix::TransformPoints(BC3DPoint* p, int count) const noexcept
{
    for (int i = 0; p && i < count; ++i)
        TransformPoint(p[i]);
}

void BC3DMatrix::TransformLine(BC3DLine& line) const noexcept
{
    TransformPoint(line.m_start);
    TransformPoint(line.m_end);
}

void BC3DMatrix::GetColumnMajor(double out[16]) const noexcept
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[4 * c + r] = m[r][c];
}

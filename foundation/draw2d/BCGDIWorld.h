#pragma once
// Helpers of the drawing surface's source files: model millimetres to world units (the fixed
// world scale, y turned to point down); plane angles are brought into (-pi, pi] by
// BCNormalizeAngle.

namespace bcgdi {

inline double WX(double x) { return 0.2 * x; }
inline double WY(double y) { return -0.2 * y; }

}  // namespace bcgdi

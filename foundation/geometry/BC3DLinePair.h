#pragma once
// Two segments in space, e.g. the two long edges of a bar.

#include "foundation/geometry/BC3DLine.h"
#include "foundation/core/BCObject.h"

class BC3DLinePair : public BCObject {
public:
    BC3DLinePair() noexcept : m_first(0.0, 0.0, 0.0, 0.0, 1.0, 0.0), m_second(1.0, 0.0, 0.0, 1.0, 1.0, 0.0) {}
    BC3DLinePair(const BC3DLinePair&) noexcept = default;
    BC3DLinePair& operator=(const BC3DLinePair&) noexcept = default;
    ~BC3DLinePair() override = default;

    // Angle at the first line's start between the first line's end and the second line's start.
    double GetStartAngle() const noexcept { return BC3DAngleAt(m_first.m_start, m_first.m_end, m_second.m_start); }
    // Angle at the second line's start between the first line's start and the second line's end.
    double GetEndAngle() const noexcept { return BC3DAngleAt(m_second.m_start, m_first.m_start, m_second.m_end); }

    BC3DLine m_first;
    BC3DLine m_second;
};

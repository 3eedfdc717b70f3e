#pragma once
// The geometry of one step of a spiral stair as the stair hands it over: the four corner points
// in plan, the centre, the tread height and thickness, the radial directions of the step's front
// and rear boundary, the three radial edge lines and the angles by which the corners stand off
// those lines. Angles are radians measured from the +y axis, except the step angle (degrees).

#include "foundation/geometry/BCLine.h"

struct SpiralStepLines {
    // Corner points: P0 outer front, P1 inner front, P2 outer rear, P3 inner rear.
    double m_x0 = 0.0, m_y0 = 0.0;
    double m_x1 = 0.0, m_y1 = 0.0;
    double m_x2 = 0.0, m_y2 = 0.0;
    double m_x3 = 0.0, m_y3 = 0.0;
    double m_inner_span = 0.0;  // angle the step occupies on the inner circle
    double m_outer_span = 0.0;  // angle between the two outer corners
    double m_cx = 0.0, m_cy = 0.0;  // centre of the stair
    double m_z = 0.0;               // height of the tread
    double m_step_d = 0.0;          // tread thickness
    double m_angle0 = 0.0;          // radial direction of the front boundary
    double m_angle1 = 0.0;          // radial direction of the rear boundary
    // Radial lines from the inner to the outer circle at the front, at the rear and through the
    // middle of the step.
    BCLine m_front;
    BCLine m_rear;
    BCLine m_middle;
    // Points on the front and the rear line from which the offset edges start.
    double m_front_ref_x = 0.0, m_front_ref_y = 0.0;
    double m_rear_ref_x = 0.0, m_rear_ref_y = 0.0;
    double m_step_angle = 0.0;  // degrees
    // Angle between each corner and the end of its radial line on its circle: at the outer
    // circle front and rear, at the inner circle front and rear. On each side the front value is
    // the upper start angle of a stringer, the rear value its lower offset angle.
    double m_outer_front_da = 0.0;
    double m_outer_rear_da = 0.0;
    double m_inner_front_da = 0.0;
    double m_inner_rear_da = 0.0;
};

#pragma once
// The landing distance of a railing side's lower member (the lower boom, or with along-running
// bars the lowest bar) at which the vertical distance between the upper reference (the upper
// boom, or the handrail) and the lower member on the landing equals that over the flight, so
// that both members bend at the same place.

// Measuring flags of a side part (BANSP_MEASURE_BOOMS).
inline constexpr int BAN_MEASURE_UPPER_PERPENDICULAR = 1;  // handrail to upper boom at right angles
inline constexpr int BAN_MEASURE_LOWER_PERPENDICULAR = 2;  // nosing line to lower member at right angles
inline constexpr int BAN_MEASURE_FROM_HANDRAIL_TOP = 4;    // handrail to upper boom from its top
inline constexpr int BAN_MEASURE_LOWER_FROM_TOP = 0x40;     // lower boom hangs below the upper reference

struct RailTopOffsetInput {
    int fill = 1;           // fill flags of the side (0x100 area fill)
    int nbooms = 0;         // 0..2
    int measure_flags = 0;  // BAN_MEASURE_* (1, 2, 4)
    int baseline = 0;       // 1: the lower distance is taken from the tread-centre line
    double handrail_h = 0.0;
    double lower_h = 0.0;    // height of the lower member's section
    double pitch = 0.0;      // radians
    double going = 0.0;
    double hhr_lnd = 1000.0;   // handrail height on landings
    double hhr_step = 1000.0;  // handrail height over the flight
    double upper_dhandrail = 100.0;  // T: handrail to upper boom
    double lower_dstep = 10.0;       // U: nosing line to lower member
    double lower_dlnd = 10.0;        // V: floor to lower member
};

// The landing distance R; changes nothing and cannot fail.
double CalcRailTopOffset(const RailTopOffsetInput& in);

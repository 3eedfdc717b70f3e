#pragma once
// Arc-line path with room for 512 elements and 128 points, for stringer outlines.

#include "foundation/geometry/BCArcLine.h"

inline constexpr int KC_STRINGS_AL_ELEMENTS = 512;
inline constexpr int KC_STRINGS_AL_POINTS = 128;

class KCStringsAL : public BCArcLine {
public:
    KCStringsAL()
    {
        AllocElements(KC_STRINGS_AL_ELEMENTS);
        AllocPoints(KC_STRINGS_AL_POINTS);
    }
    KCStringsAL(const KCStringsAL& other) = default;
    KCStringsAL& operator=(const KCStringsAL& other) = default;
};

#pragma once
// What the post mounting dialog shows and does, without its window: which hole distance of the
// base plate each of the three distance fields holds by hole pattern, the plate drawing of a
// pattern, and how a newly chosen base plate takes over the hole data of the old one.
//
// Hole patterns: 1 two holes side by side, 2 two holes one above the other, 3 four holes.

#include "model/ProfileRecord.h"

// Limits and fixed reset value of the hole fields.
inline constexpr double MOUNT_FIELD_MIN = 0.0;
inline constexpr double MOUNT_FIELD_MAX = 300.0;
inline constexpr double MOUNT_FIELD_RESET = 100.0;

// The hole distance that distance field `field` (0, 1, 2 for the fields 1066, 1067, 1068) holds
// with the plate's pattern; null when the field is hidden.
double* MountHoleDistance(ProfileRecord& plate, int field);
// The dimensioned plate drawing of a pattern (11, 12, 13), 0 for other patterns; the small
// pattern pictures are the drawings 5, 6, 7 of the patterns 3, 2, 1.
int MountPlateDrawing(int pattern);
// A base plate chosen in the profile browser: it keeps the old plate's pattern, its distances
// along the bottom and the right edge and its hole diameter; the distance along the top edge
// follows the new plate (1.2 × its height).
void MountTakePlate(ProfileRecord& plate, const ProfileRecord& chosen);

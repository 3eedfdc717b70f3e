#pragma once
// The sample stair's measures, and the recalculation it is built with (replaceable, so that a
// test can make it fail).

#include "model/ACStair.h"

// Construction type 3 (lateral stringers), turn angles 77.3° and 90.1°, widths 1007, flight
// lengths 1789, 2745 and 2345, storey height 2999, overlap 31.7 (mm).
void SetSampleStairValues(ACStair& stair);

using KCSampleStairRecalc = int (*)(ACStair& stair, const ACStairDim& dim);
// Installs a recalculation (null: the stair's own); answers the one before.
KCSampleStairRecalc KCSetSampleStairRecalc(KCSampleStairRecalc recalc);

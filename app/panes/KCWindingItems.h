#pragma once
// The winding parameters of a stair with winding steps that the construction tree offers under
// "Verziehung", each edited with the slider (tree codes 0x814..0x819 and 0x81C).

#include <string>
#include <vector>

class ACStair;

struct KCWindingItem {
    std::u16string text;
    int code = 0;
};

// The layout of the winding zones: 1 when the walking line turns once (one zone, its items
// carry no side), else 0.
int KCWindingLayout(const ACStair& stair);

// The zone parameters for the walking line's flag word `flags` (first zone's methods 0x1, 0x2;
// second zone's 0x100, 0x200, 0x400; 0x1000 the two-zone method) and the run direction (+1:
// the first zone is the left one).
std::vector<KCWindingItem> KCWindingZoneItems(int layout, int flags, int direction);

#pragma once
// The print views the drawing dump builds besides the floor plan, by name.

#include <string>

namespace drawdump {

enum DDView : int {
    DD_VIEW_PLAN = 0,
    DD_VIEW_STEPS = 1,          // "steps": the steps view with dimensions
    DD_VIEW_BANISTER_PARTS = 2, // "banisterparts": the railing parts with every switch on
    DD_VIEW_PARTS_LIST = 3,     // "partslist": the stair's parts list (1:1)
    DD_VIEW_PARTS_LIST2 = 4,    // "partslist2": the railing's parts list (1:1)
    DD_VIEW_STRINGERS = 5,      // "stringers": the stringers and beams
    DD_VIEW_EXPORT = 6,         // "export": the export drawing of the groups in --export-flags
    DD_VIEW_BANISTER_SIDES = 7, // "banistersides": the railing side views
};

// The view of a name; -1 for an unknown name.
int DDViewByName(const std::string& name);

}  // namespace drawdump

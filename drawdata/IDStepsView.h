#pragma once
// The steps view's work shared by the stair kinds: the list of step numbers of one step shape
// and the block of one step shape.

#include <string>
#include <vector>

class IDStairDataGeneral;
class IDMember;

// Step numbers as runs: consecutive numbers joined by "-", the rest by "," ({1, 2, 3, 5, 7, 8}
// -> "1-3,5,7-8"); empty for no numbers. Grows with the numbers (no limit).
std::u16string IDStepNumberRuns(const std::vector<int>& numbers);

// Draws the step shape of the member into a new registry block and places it on the pages.
// Spiral: with the edge lines and edge offsets. 1 done or skipped (a step without outline,
// traced), 0 when the registry holds no further block (traced; the view ends).
int IDAddStepDrawing(IDStairDataGeneral& data, const IDMember& member, int spiral, double page_w, double page_h,
                     int n, int mode, int placing);
// Every step member of the parts model in member order. Result 0.
int IDAddStepDrawings(IDStairDataGeneral& data, int spiral, double page_w, double page_h, int n, int mode,
                      int placing);

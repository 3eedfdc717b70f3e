#pragma once
// Joint marks along a path: before a stringer's upper edge is enveloped and rounded, the
// type of every element says where straight pieces meet each other or nearly straight arcs,
// and which arcs lie next to such joints.
//
// Marks (they replace the element types):
//   0  no joint;
//   1  the element takes part in a joint of straight pieces, or is an arc (any element with
//      a != 0) reached from such a joint;
//   +2 the element is an arc and the element after it carries mark 1.
// A straight has a = 0 exactly; a nearly straight element has 0 < |a| < 0.00175.

class BCArcLine;

// Marks the joints of the path. Bit 0 of the options keeps a level straight last element
// from being marked on its own. A path of fewer than two elements is left as it is.
// Returns 0.
int MarkPathJointFlags(BCArcLine& path, int options);

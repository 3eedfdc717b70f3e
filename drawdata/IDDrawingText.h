#pragma once
// A drawing as text, one line per object, for developers and for tests that compare drawings:
// the page block first, then every block it inserts (each once, in the order first met), each
// line naming the block, the object's kind and layer, its style (colour, line type, size, fill)
// and its geometry. Lengths are model millimetres and angles of elliptical arcs and inserts
// degrees, written with two decimals.

#include <string>

class BCDrawBlock;
class IDStairDataGeneral;

// The page of the drawing data (empty when there is no such page).
std::string IDDrawingText(const IDStairDataGeneral& data, int page);
// A block and every block it inserts.
std::string IDBlockText(const BCDrawBlock* block);

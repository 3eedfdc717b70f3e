#pragma once
// Where the texts of a drawing stand on the sheet: the box of every free text and of every
// dimension's text as the page renderer writes them (Liberation Sans: a digit advances 0.78 of
// the text height, the ink stands 0.25 to 1.25 heights above the anchor's line). The member
// drawings and floor plans use it to keep texts apart; the tests measure overlaps with it.

#include <string>
#include <vector>

class BCDrawBlock;
class BCDrawObject;
class BCDrawTextLeft;
struct BCDrawStyle;
class BCLine;

struct IDTextBox {
    double x[4] = {}, y[4] = {};  // corners, in turn
    std::u16string text;
    const BCDrawObject* object = nullptr;
    const BCDrawBlock* block = nullptr;  // the block that holds the object
};

// Advance of a text in text heights.
double IDTextAdvance(std::u16string_view text);

// The box of a text of height h (model mm) whose anchor (x, y) lies on a line of the given
// direction (radians from +y, clockwise) read as the renderer turns it; align -1 the text starts
// at the anchor, 1 it ends there, 0 centred.
IDTextBox IDTextBoxAt(std::u16string_view text, double x, double y, double direction, double h, int align);

// The frame drawn round a boxed text (BC_DRAW_TEXT_CENTER_BOX) of height h (model mm) anchored
// at (x, y), as the page renderer draws it: wider than the text itself.
IDTextBox IDTextFrameAt(std::u16string_view text, double x, double y, double h);

// The text box of a dimension object (linear or angle) at scale n; 0 when it writes no text (a
// linear dimension shorter than half a millimetre is not drawn).
int IDDimTextBox(const BCDrawObject* object, int n, IDTextBox& box);

// Every text box of the block and of the blocks it inserts, in the block's frame; inserts of a
// block named `skip` (when given) are passed over.
std::vector<IDTextBox> IDCollectTextBoxes(const BCDrawBlock* block, int n, const char* skip = nullptr);

// The same with every boxed text (BC_DRAW_TEXT_CENTER_BOX) by the frame drawn round it: how much
// room the labels of a plan take on the page.
std::vector<IDTextBox> IDCollectLabelFrames(const BCDrawBlock* block, int n, const char* skip = nullptr);

// Where a number of a row (the step numbers of a plan) may stand: its text, its own place
// (x, y), the direction (ux, uy) in which it may move off it and how far (lo..hi, model mm
// along that direction), and whether it moves by whole rows (its frame's extent along the
// direction) or half a text height at a time.
struct IDNumberSpot {
    BCDrawTextLeft* text = nullptr;
    double x = 0.0, y = 0.0, ux = 0.0, uy = 1.0, lo = 0.0, hi = 0.0;
    bool rows = true;
};

// Sets the numbers in the first of the text sizes (largest first) at which each of them finds
// a place, its own or the nearest beside it (a row each way at the first size, two at the
// further ones, any place at the last), with
// its frame (or box) `air` paper mm clear of the numbers placed before it and of every other
// text of the block; at the last size a number with no such place stays at its own. With
// `together`, at each size all numbers first try to move out by the same distance (the least
// at which each stands clear) before each seeks its own place. The index of the size taken.
int IDSpreadNumbers(const BCDrawBlock* block, int n, const std::vector<IDNumberSpot>& spots,
                    const std::vector<BCDrawStyle*>& sizes, double air, int together = 0);

// 1 when the two boxes share more than a sliver (each box is first shrunk by `margin` on every
// side).
int IDTextBoxesOverlap(const IDTextBox& a, const IDTextBox& b, double margin);

// Pairs of overlapping boxes among the texts of a block: "text1 | text2" lines.
std::vector<std::string> IDTextOverlaps(const BCDrawBlock* block, int n, double margin);

// Makes the dimensions of a block from object `from` on readable at scale n: a length
// dimension shorter than half a millimetre or one that repeats an earlier one (same line, side,
// offset and text) goes; then, inner offsets first, one whose text would stand on a text placed
// before it, or whose dimension line would lie on another one's, moves out by `step` paper mm,
// at most `rows` times (a text-only dimension moves its text alike); then an angle whose text
// would stand on another text takes a radius larger by `step`, at most `rows` times. The number
// moved. With `frames` a boxed text counts by its frame (IDCollectLabelFrames). With `keep` no
// dimension goes: a repeat and a dimension of nothing stay and are moved like the others (two
// railing sides drawn over each other measure alike, each its own distances).
int IDSpreadDimensions(BCDrawBlock* block, int n, int from, float step, int rows, int frames = 0, int keep = 0);

// 1 when the dimension `d` of the block (linear or angle) stands clear where it is: its text
// clear of every other text of the block and the line of a linear one on no other dimension's
// line (as IDSpreadDimensions holds them apart), and both clear of the area keep_out (min x,
// min y, max x, max y; none when null or empty).
// With `frames` a boxed text counts by its frame.
int IDDimensionStandsClear(const BCDrawBlock* block, int n, const BCDrawObject* d, const double keep_out[4],
                           int frames = 0);

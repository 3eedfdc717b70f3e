#pragma once
// Drawings for the DXF writer tests: a drawing data whose export block (page 0) a test fills
// with blocks of its own, a block set holding every kind of object, and the export drawings of
// default stairs of every kind (their floor plans as the export drawing builds them, group 1).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "output/DxfWriter.h"
#include "tests/common/dxf/DxfReadBack.h"
#include "tools/drawdump/DDStairs.h"

namespace dxftest {

// A drawing data at the export scale with an empty export block.
class Drawing {
public:
    Drawing();
    BCDrawBlock* Block(const char* name, int groups);
    // A style record of the colour, line type number and size.
    BCDrawStyle* Style(int colour, int line_type = 0, float size = 0.18f);

    IDStairData data;
    BCDrawBlock* page = nullptr;
};

// The file's text; the test fails when the writer refuses.
std::string Write(DxfWriter& writer, const IDStairDataGeneral& data, int flags, int version, bool spiral = false);

// The lines of a file without their CR LF.
std::vector<std::string> Lines(const std::string& text);

// The index of the first line equal to `line` from `from` on (npos when none).
std::size_t Find(const std::vector<std::string>& lines, const std::string& line, std::size_t from = 0);

// Fills the drawing with a block set of every kind of object: a floor plan group (1) with
// lines, arc paths, circles, elliptical arcs, texts of the four kinds and dimensions of the six
// kinds; a nested and turned insert; a steps group (2) block placed twice; two different blocks
// of one name; a block of the railing parts group (16) nested in the floor plan; layer and line
// type numbers outside the tables. Every coordinate and angle is a whole number, so that written
// values are exact.
void BuildBlockSet(Drawing& d);

// The file read back by the strict reader; the test fails when the reader refuses it.
kctest::dxf::File Strict(DxfWriter& writer, const IDStairDataGeneral& data, int flags, int version = 1009);

// The groups of an entity read back strictly, as (code, value) pairs.
using Groups = std::vector<std::pair<int, std::string>>;
Groups Of(const kctest::dxf::Entity& e);
// The entities of a kind in a list.
std::vector<const kctest::dxf::Entity*> OfKind(const std::vector<kctest::dxf::Entity>& list, const std::string& kind);

// The export drawing of a default stair.
struct RealDrawing {
    std::string name;
    int kind = 1000;
    std::unique_ptr<drawdump::Stairs> stairs;
    std::unique_ptr<IDStairData> stair_data;
    std::unique_ptr<IDSpiralStairData> spiral_data;
    const IDStairDataGeneral& Data() const;
    bool Spiral() const { return kind == 3000; }
};

// Kinds 1000 (one to three flights, construction types 0 to 3, with railing), 2000 (two flights
// with a landing) and 3000, each the floor plan group of its export drawing.
std::vector<RealDrawing> RealDrawings();

}  // namespace dxftest

#pragma once
// What the parts-list pages read of the parts model besides the records: the cut column of a
// member (a cut code choosing a pictogram, the two end angles and an arc angle) and the order
// of the rows.
//
// Cut codes are the numbers of the page's cut pictograms: 20 for two square ends (or an end cut
// of 0 degrees), 22 to 29, 32 and 38 for the cut shapes the rules tell apart by the cut turns;
// 0 (left by the call) means no pictogram.

#include <cstdint>
#include <string>

class IDExportMetaData;
class IDMember;

// Classifies a member's end cuts by the kind of its cross section (looked up in the parts
// model): plates and rectangular tubes (kinds 0, 3, 6), kinds 1 and 9, U sections (2, 7, 8) and
// round sections (4, 5). The turns count 180 degrees more when m_cuts_flipped is set. Writes
// the cut code only where a rule gives one (callers set it to 0 before); the start and end
// angle as deviations from square (0 for a square cut), or with the flag set as cut angles (90
// for a square cut; a negative deviation x gives -90 - x); the arc angle and the remaining turn
// as the fifth value. A cross section of another kind (or none) gives no code and all values 0.
// Returns 0.
int CalcMemberCuts(const IDMember& member, int& code, double& start_angle, const IDExportMetaData& parts,
                   double& end_angle, double& arc_angle, double& fifth, int flag);

// One row of a parts-list page to be sorted: the member's index in the page's member list and
// four key texts, compared in order (a position text or a zero-padded number, a length, an
// angle, designation, standard and material: whatever the page puts there).
struct PartsListSortRow {
    std::int32_t m_index = 0;
    std::u16string m_key1;
    std::u16string m_key2;
    std::u16string m_key3;
    std::u16string m_key4;
};

// Sorts the rows in place, ascending by key 1, then 2, 3 and 4. Texts compare by their 16-bit
// code units as unsigned numbers (no case folding: "Z" before "a"); a text that ends first is
// the smaller. A selection sort: equal rows may change their order. Fewer than two rows (or no
// array) are left as they are. Returns 0.
int SortPartsListRows(PartsListSortRow* rows, int count);

/*
 * Unit tests for the drawing block and its registry. A BCDrawBlock keeps a growable list of
 * drawing objects. Each Add call builds one object of a fixed kind from its arguments and returns
 * 1. It returns 0 and stores nothing when required geometry is missing or when the insertion would
 * let a block reach itself. The tests check list growth, the defaults of each kind, stored fields,
 * deep copies and text cuts, cycle refusal through Reaches, and the registry's fixed capacities
 * for blocks, styles and raw records, plus what Clear keeps.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/file/BCDrawRegistry.h"

namespace {

// The list starts with room for 64 objects and grows by 64 only when an add finds it full: the 64
// circles fit, and the 65th object raises the capacity to 128.
TEST(BCDrawBlock, ListGrowsBy64AndKeepsInsertionOrder)
{
    BCDrawBlock block;
    EXPECT_EQ(block.m_kind, BC_DRAW_BLOCK);
    EXPECT_EQ(block.GetCapacity(), 64);
    // Radius i + 1 marks each circle, so the loop below can check the order in which they were
    // stored.
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(block.AddCircle(0, 0, 0, i + 1, nullptr), 1);
    EXPECT_EQ(block.GetCapacity(), 64);
    ASSERT_EQ(block.AddTextLeft(5, 1, 2, nullptr, u"65th"), 1);
    EXPECT_EQ(block.GetCapacity(), 128);
    EXPECT_EQ(block.GetCount(), 65);
    for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(block.GetObject(i)->m_kind, BC_DRAW_CIRCLE);
        EXPECT_EQ(static_cast<BCDrawCircle*>(block.GetObject(i))->m_radius, i + 1);
    }
    EXPECT_EQ(block.GetObject(64)->m_kind, BC_DRAW_TEXT_LEFT);
    EXPECT_EQ(block.GetObject(64)->m_attribute, 5);
    // An index equal to the count gives null instead of an object.
    EXPECT_EQ(block.GetObject(65), nullptr);
}

TEST(BCDrawBlock, DefaultsOfEachKind)
{
    BCDrawInsertBlock insert;
    EXPECT_EQ(insert.m_kind, 3);
    EXPECT_EQ(insert.m_attribute, 0);
    EXPECT_EQ(insert.m_rotation, 0.0);
    EXPECT_EQ(insert.m_scale, 1.0);
    BCDrawCircle circle;
    EXPECT_EQ(circle.m_radius, 1.0);
    BCDrawEllipticalArc arc;
    EXPECT_EQ(arc.m_width, 1.0);
    EXPECT_EQ(arc.m_height, 1.0);
    EXPECT_EQ(arc.m_start, 0.0);
    EXPECT_EQ(arc.m_sweep, 45.0);
    BCDrawDimLenAlignFar dim;
    EXPECT_EQ(dim.m_kind, 17);
    EXPECT_EQ(dim.m_value_a, 1.0f);
    EXPECT_EQ(dim.m_offset, 10.0f);
    EXPECT_EQ(dim.m_side, 1);
    EXPECT_EQ(dim.m_text[0], 0);
    BCDrawDimArc3 angle;
    EXPECT_EQ(angle.m_kind, 20);
    EXPECT_EQ(angle.m_value_a, 1.0f);
    EXPECT_EQ(angle.m_offset, 10.0f);
    EXPECT_EQ(angle.m_side, 1);
    BCDrawTextCenterBox text;
    EXPECT_EQ(text.m_kind, 24);
    EXPECT_EQ(text.m_text[0], 0);

    // A style from AddStyle takes the given size, colour 7 and zero in every other integer field
    // checked here; AddColorStyle stores the colour it is given.
    BCDrawRegistry registry;
    const BCDrawStyle* style = registry.AddStyle(2.5f);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->m_color, 7);
    EXPECT_EQ(style->m_size, 2.5f);
    EXPECT_EQ(style->m_line_type | style->m_fill_color | style->m_filled | style->m_i5 | style->m_i6 | style->m_i7, 0);
    EXPECT_EQ(registry.AddColorStyle(3, 0.35f)->m_color, 3);
}

// Each Add call below gets an attribute equal to its position in the list, so the loop can check
// both that every call stored its own kind and that call order is kept.
TEST(BCDrawBlock, EveryAddStoresItsKindAndArguments)
{
    BCDrawRegistry registry;
    BCDrawStyle* st = registry.AddStyle(1.0f);
    BCDrawBlock block;
    BCLine a, b;
    a.SetFromPoints(0, 0, 10, 0);
    b.SetFromPoints(0, 0, 0, 10);
    BCArcLine path;
    path.AllocElements(8);
    path.SetStart(0, 0, 0);
    ASSERT_EQ(path.LineTo(0, 100), 1);
    BCDrawBlock other;

    ASSERT_EQ(block.AddInsertBlock(&other, 1, 2, 30, 0.5), 1);
    ASSERT_EQ(block.AddLine(&a, 1, st), 1);
    ASSERT_EQ(block.AddArcLine(&path, 2, st), 1);
    ASSERT_EQ(block.AddCircle(3, 4, 5, 6, st), 1);
    ASSERT_EQ(block.AddEllipticalArc(4, 1, 2, 30, 20, 10, 90, st), 1);
    ASSERT_EQ(block.AddDimLen(5, -1, 2.0f, 15.0f, u"L1", st, &a), 1);
    ASSERT_EQ(block.AddDimLenAlignNear(6, 1, 1.0f, 5.0f, nullptr, st, &a), 1);
    ASSERT_EQ(block.AddDimLenAlignFar(7, 1, 1.0f, 5.0f, u"x", st, &a), 1);
    ASSERT_EQ(block.AddDimArc1(8, &a, &b, -1, 3.0f, 12.0f, u"90°", st), 1);
    ASSERT_EQ(block.AddDimArc2(9, &a, &b, 1, 1.0f, 10.0f, u"", st), 1);
    ASSERT_EQ(block.AddDimArc3(10, &a, &b, 1, 1.0f, 10.0f, st), 1);
    ASSERT_EQ(block.AddTextLeft(11, 1, 2, st, u"links"), 1);
    ASSERT_EQ(block.AddTextRight(12, 1, 2, st, u"rechts"), 1);
    ASSERT_EQ(block.AddTextCenter(13, 1, 2, st, nullptr), 1);
    ASSERT_EQ(block.AddTextCenterBox(14, 1, 2, st, u"Box"), 1);

    // Expected kind of each of the 15 adds, in call order.
    const int kinds[] = {3, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    ASSERT_EQ(block.GetCount(), static_cast<int>(std::size(kinds)));
    for (int i = 0; i < block.GetCount(); ++i) {
        EXPECT_EQ(block.GetObject(i)->m_kind, kinds[i]) << i;
        EXPECT_EQ(block.GetObject(i)->m_attribute, i) << i;
    }
    const auto* ins = static_cast<BCDrawInsertBlock*>(block.GetObject(0));
    EXPECT_EQ(ins->m_block, &other);
    EXPECT_EQ(ins->m_rotation, 30.0);
    EXPECT_EQ(ins->m_scale, 0.5);
    const auto* ell = static_cast<BCDrawEllipticalArc*>(block.GetObject(4));
    EXPECT_EQ(ell->m_width, 30.0);
    EXPECT_EQ(ell->m_sweep, 90.0);
    EXPECT_EQ(ell->m_style, st);
    // The path got one LineTo, so its stored copy holds one element.
    EXPECT_EQ(static_cast<BCDrawArcLine*>(block.GetObject(2))->m_path.GetCount(), 1);
    const auto* dim = static_cast<BCDrawDimLen*>(block.GetObject(5));
    EXPECT_EQ(dim->m_side, -1);
    EXPECT_EQ(dim->m_offset, 15.0f);
    EXPECT_EQ(std::u16string(dim->m_text), u"L1");
    // Line a runs from (0,0) to (10,0), so the copied line's length is 10.
    EXPECT_DOUBLE_EQ(dim->m_line.m_length, 10.0);
    const auto* ang = static_cast<BCDrawDimArc1*>(block.GetObject(8));
    EXPECT_EQ(std::u16string(ang->m_text), u"90°");
    EXPECT_DOUBLE_EQ(ang->m_line2.m_y2, 10.0);
    // Object 10 came from AddDimArc3, which takes no text, so its text is empty.
    EXPECT_EQ(static_cast<BCDrawDimArc1*>(block.GetObject(10))->m_text[0], 0);
    EXPECT_EQ(std::u16string(static_cast<BCDrawTextLeft*>(block.GetObject(12))->m_text), u"rechts");
    // Object 13 was added with a null text, which is stored as an empty string.
    EXPECT_EQ(static_cast<BCDrawTextLeft*>(block.GetObject(13))->m_text[0], 0);
}

// Each call lacks a line, path or block it needs; every one returns 0 and the count stays 0, so a
// refused add leaves no object behind.
TEST(BCDrawBlock, MissingGeometryIsRefusedAndNothingAdded)
{
    BCDrawBlock block;
    BCLine a;
    EXPECT_EQ(block.AddLine(nullptr, 0, nullptr), 0);
    EXPECT_EQ(block.AddArcLine(nullptr, 0, nullptr), 0);
    EXPECT_EQ(block.AddDimLen(0, 1, 1, 1, u"t", nullptr, nullptr), 0);
    EXPECT_EQ(block.AddDimArc1(0, &a, nullptr, 1, 1, 1, nullptr, nullptr), 0);
    EXPECT_EQ(block.AddDimArc2(0, nullptr, &a, 1, 1, 1, nullptr, nullptr), 0);
    EXPECT_EQ(block.AddDimArc3(0, nullptr, nullptr, 1, 1, 1, nullptr), 0);
    EXPECT_EQ(block.AddInsertBlock(nullptr, 0, 0, 0, 1), 0);
    EXPECT_EQ(block.GetCount(), 0);
}

TEST(BCDrawBlock, GeometryAndTextsAreCopiedAndCut)
{
    BCDrawBlock block;
    BCLine line;
    line.SetFromPoints(0, 0, 100, 0);
    line.AllocPoints();
    ASSERT_NE(line.AddPoint(0, 7, 50, 0, 3), nullptr);
    BCArcLine path;
    path.AllocElements(8);
    path.SetStart(0, 0, 0);
    ASSERT_EQ(path.LineTo(0, 100), 1);
    ASSERT_EQ(block.AddLine(&line, 0, nullptr), 1);
    ASSERT_EQ(block.AddArcLine(&path, 0, nullptr), 1);

    // The caller changes and then destroys its own objects: the stored copies stay.
    line.SetFromPoints(5, 5, 6, 6);
    line.m_points[0].z = 99;
    ASSERT_EQ(path.LineTo(50, 100), 1);
    const auto* stored = static_cast<BCDrawLine*>(block.GetObject(0));
    EXPECT_DOUBLE_EQ(stored->m_line.m_x2, 100.0);
    ASSERT_EQ(stored->m_line.m_npoints, 1);
    // The points array was duplicated, not shared, so changing the caller's first point leaves the
    // stored z at 3.
    EXPECT_NE(stored->m_line.m_points, line.m_points);
    EXPECT_EQ(stored->m_line.m_points[0].z, 3.0);
    const auto* stored_path = static_cast<BCDrawArcLine*>(block.GetObject(1));
    EXPECT_EQ(stored_path->m_path.GetCount(), 1);
    // The path's elements are likewise a separate array, so the later LineTo on the caller's path
    // does not change the stored count of 1.
    EXPECT_NE(stored_path->m_path.m_elements, path.m_elements);

    const std::u16string long_text(200, u'T');
    ASSERT_EQ(block.AddTextLeft(0, 0, 0, nullptr, long_text.c_str()), 1);
    // Texts of the text kinds are cut to 127 characters; dimension texts are cut to 31.
    EXPECT_EQ(std::u16string(static_cast<BCDrawTextLeft*>(block.GetObject(2))->m_text), long_text.substr(0, 127));
    const std::u16string dim_text(40, u'D');
    ASSERT_EQ(block.AddDimLen(0, 1, 1, 1, dim_text.c_str(), nullptr, &line), 1);
    // The same line may serve as both legs of an angle dimension.
    ASSERT_EQ(block.AddDimArc2(0, &line, &line, 1, 1, 1, dim_text.c_str(), nullptr), 1);
    EXPECT_EQ(std::u16string(static_cast<BCDrawDimLen*>(block.GetObject(3))->m_text), dim_text.substr(0, 31));
    EXPECT_EQ(std::u16string(static_cast<BCDrawDimArc1*>(block.GetObject(4))->m_text), dim_text.substr(0, 31));
}

// AddInsertBlock returns 0 for any target from which this block can already be reached, since
// inserting it would close a loop.
TEST(BCDrawBlock, InsertionsNeverReachTheBlockItself)
{
    BCDrawRegistry registry;
    BCDrawBlock* a = registry.AddBlock("A");
    BCDrawBlock* b = registry.AddBlock("B");
    BCDrawBlock* c = registry.AddBlock("C");
    BCDrawBlock* d = registry.AddBlock("D");
    EXPECT_EQ(a->AddInsertBlock(a, 0, 0, 0, 1), 0);  // itself
    ASSERT_EQ(a->AddInsertBlock(b, 0, 0, 0, 1), 1);
    ASSERT_EQ(b->AddInsertBlock(c, 0, 0, 0, 1), 1);
    // c is reached from a through b, so inserting a into c would lead back to c.
    EXPECT_EQ(c->AddInsertBlock(a, 0, 0, 0, 1), 0);  // a inserts c through b
    EXPECT_EQ(b->AddInsertBlock(a, 0, 0, 0, 1), 0);
    // Refused inserts add nothing to the list.
    EXPECT_EQ(c->GetCount(), 0);
    // Sharing is no cycle: a inserts d twice, directly and through b and c.
    ASSERT_EQ(c->AddInsertBlock(d, 0, 0, 0, 1), 1);
    ASSERT_EQ(a->AddInsertBlock(d, 10, 0, 0, 1), 1);
    ASSERT_EQ(b->AddInsertBlock(d, 20, 0, 0, 1), 1);
    EXPECT_TRUE(a->Reaches(d));
    EXPECT_FALSE(d->Reaches(a));
    EXPECT_EQ(d->AddInsertBlock(b, 0, 0, 0, 1), 0);
    // An empty entry in a list (the list is open to its owner) is passed over.
    BCDrawObject* kept = c->m_list[0];
    c->m_list[0] = nullptr;
    EXPECT_TRUE(a->Reaches(c));
    // A block that nothing inserts is not reached.
    EXPECT_FALSE(a->Reaches(registry.AddBlock("E")));
    // Putting the entry back leaves c as it was built.
    c->m_list[0] = kept;
}

// Names are cut to 31 characters and a null name gives an empty one; blocks, styles and records
// each stop at 1024 and return null after that.
TEST(BCDrawRegistry, NamesCapacitiesAndClear)
{
    BCDrawRegistry registry;
    const std::string forty(40, 'N');
    BCDrawBlock* block = registry.AddBlock(forty.c_str());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->m_kind, BC_DRAW_REGISTERED_BLOCK);
    EXPECT_EQ(std::string(block->m_name), forty.substr(0, 31));
    EXPECT_EQ(registry.AddBlock(nullptr)->m_name[0], 0);
    while (registry.GetBlockCount() < 1024)
        ASSERT_NE(registry.AddBlock("b"), nullptr);
    EXPECT_EQ(registry.AddBlock("one too many"), nullptr);
    for (int i = 0; i < 1024; ++i)
        ASSERT_NE(registry.AddStyle(1.0f), nullptr);
    // AddColorStyle shares the style table, so it is refused too once AddStyle has filled it.
    EXPECT_EQ(registry.AddStyle(1.0f), nullptr);
    EXPECT_EQ(registry.AddColorStyle(1, 1.0f), nullptr);
    for (int i = 0; i < 1024; ++i)
        ASSERT_NE(registry.AddRecord(24), nullptr);
    EXPECT_EQ(registry.AddRecord(24), nullptr);

    // The table pointers are kept to show that Clear empties the counts but reuses the same
    // tables.
    BCDrawBlock** const blocks = registry.m_blocks;
    BCDrawStyle** const styles = registry.m_styles;
    registry.Clear();
    EXPECT_EQ(registry.GetBlockCount(), 0);
    EXPECT_EQ(registry.GetStyleCount(), 0);
    EXPECT_EQ(registry.GetRecordCount(), 0);
    BCDrawBlock* again = registry.AddBlock("again");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(registry.m_blocks, blocks);
    EXPECT_EQ(registry.m_styles, styles);
    // The block table keeps the capacity of 1024 it had before Clear.
    EXPECT_EQ(registry.m_block_cap, 1024);
    EXPECT_NE(registry.AddStyle(0.5f), nullptr);
    const auto* rec = static_cast<const unsigned char*>(registry.AddRecord(16));
    ASSERT_NE(rec, nullptr);
    // A record handed out after Clear starts zeroed, at least at its first and last byte.
    EXPECT_EQ(rec[0] | rec[15], 0);
}

}  // namespace

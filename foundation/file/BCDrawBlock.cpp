/*
 * Builds drawing blocks: each block owns an array of heap drawing objects that grows on demand.
 * Every Add method builds its object in a unique_ptr, fills the fields from its arguments and
 * hands the object to Append. Append either stores the pointer or deletes the object, and the
 * method returns 1 or 0 with no exception leaving it. Inserts of other blocks are refused when
 * they would make a block contain itself, directly or through nested inserts. BCDimArcText gives
 * an arc dimension's label, either its own text or the formatted angle.
 */
#include "foundation/file/BCDrawBlock.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <unordered_set>
#include <vector>

#include "foundation/core/KCText.h"

namespace {

void CopyText(char16_t* dst, std::size_t cap, const char16_t* text)
{
    // A null text leaves an empty string in the destination.
    if (text)
        KCCopyText(dst, cap, std::u16string_view(text, KCTextLength(text)));
    else
        dst[0] = 0;
}

// A path copy is complete when it holds as many elements and points as its source.
bool CompleteCopy(const BCArcLine& copy, const BCArcLine& source)
{
    // BCArcLine's copy assignment can leave a copy short or without its element or point buffers;
    // this test compares both counts and requires each non-empty buffer to be present.
    return copy.m_cnt == source.m_cnt && copy.m_point_cnt == source.m_point_cnt &&
           (source.m_cnt == 0 || copy.m_elements) && (source.m_point_cnt == 0 || copy.m_points);
}

}  // namespace

std::u16string BCDimArcText(const BCDrawDimArc1& dim)
{
    // Stored text wins, read up to the field's capacity. An empty text falls back to the angle
    // between the two lines with one decimal and a degree sign, and the arc-3 kind changes how
    // BCDimArcDegrees measures.
    if (dim.m_text[0])
        return std::u16string(dim.m_text, KCTextLength(dim.m_text, BC_DRAW_DIM_TEXT_CAP));
    return KCFormatString(u"%.1f\u00b0",
                          BCDimArcDegrees(dim.m_line1, dim.m_line2, dim.m_side, dim.m_kind == BC_DRAW_DIM_ARC3));
}

BCDrawBlock::BCDrawBlock() : BCDrawObject(BC_DRAW_BLOCK)
{
    // When the allocation fails the block starts with no list and capacity 0, and the first Append
    // grows it from there.
    m_list = new (std::nothrow) BCDrawObject*[BC_DRAW_BLOCK_GROWTH];
    m_capacity = m_list ? BC_DRAW_BLOCK_GROWTH : 0;
}

BCDrawBlock::~BCDrawBlock()
{
    // The block owns every listed object and deletes each one before freeing the array itself.
    for (int i = 0; i < m_count; ++i)
        delete m_list[i];
    delete[] m_list;
    m_list = nullptr;
    m_count = 0;
    m_capacity = 0;
    m_cursor = 0;
}

void BCDrawBlock::SetName(const char* name)
{
    // The buffer is zeroed first, so copying at most cap − 1 bytes always leaves a terminator; a
    // longer name is cut and a null name stays empty.
    std::memset(m_name, 0, sizeof m_name);
    if (name)
        std::memcpy(m_name, name, strnlen(name, BC_DRAW_BLOCK_NAME_CAP - 1));
}

int BCDrawBlock::GrowList()
{
    if (m_count < m_capacity)
        return 1;
    // The list doubles (at least by the growth step), so that a block of many objects is built
    // in linear time, not in time square to its size.
    if (m_capacity > std::numeric_limits<int>::max() / 2)
        return 0;
    // With growth step G, the capacity goes from 0 to G, then 2G, 4G and so on; the `m_capacity +
    // G` term only decides the first steps.
    const int capacity = std::max(m_capacity * 2, m_capacity + BC_DRAW_BLOCK_GROWTH);
    BCDrawObject** list = new (std::nothrow) BCDrawObject*[static_cast<std::size_t>(capacity)];
    if (!list)
        return 0;
    // Only the pointers move to the new array; the objects stay where they are.
    for (int i = 0; i < m_count; ++i)
        list[i] = m_list[i];
    delete[] m_list;
    m_list = list;
    m_capacity = capacity;
    return 1;
}

int BCDrawBlock::Append(BCDrawObject* object)
{
    // The object was built before: on failure it is destroyed and the block stays as it was.
    if (!object || !GrowList()) {
        // Append takes ownership even when it fails: a null object or a failed growth returns 0,
        // and the object is deleted.
        delete object;
        return 0;
    }
    m_list[m_count++] = object;
    return 1;
}

bool BCDrawBlock::Reaches(const BCDrawBlock* block) const
{
    if (!block)
        return false;
    // Depth-first walk over the blocks reached through insert objects, starting at this block, so
    // a block also reaches itself.
    std::vector<const BCDrawBlock*> todo{this};
    std::unordered_set<const BCDrawBlock*> seen{this};
    while (!todo.empty()) {
        const BCDrawBlock* b = todo.back();
        todo.pop_back();
        if (b == block)
            return true;
        for (int i = 0; i < b->m_count; ++i) {
            const BCDrawObject* o = b->m_list[i];
            if (!o || o->m_kind != BC_DRAW_INSERT_BLOCK)  // (a list filled by hand may hold an empty entry)
                continue;
            const BCDrawBlock* inner = static_cast<const BCDrawInsertBlock*>(o)->m_block;
            // The seen set visits a block shared by several inserts, or met again through a loop,
            // only once.
            if (inner && seen.insert(inner).second)
                todo.push_back(inner);
        }
    }
    return false;
}

int BCDrawBlock::AddInsertBlock(BCDrawBlock* block, double x, double y, double rotation, double scale)
{
    // The try also covers allocations in Reaches' vector and set, so running out of memory there
    // returns 0.
    try {
        // Refusing a block that already reaches this one keeps the insert graph free of cycles,
        // including a block inserted into itself.
        if (!block || block->Reaches(this))
            return 0;
        auto o = std::make_unique<BCDrawInsertBlock>();
        o->m_x = x;
        o->m_y = y;
        o->m_rotation = rotation;
        o->m_scale = scale;
        // Only the pointer is stored; the inserted block is not copied.
        o->m_block = block;
        // The pointer is released before Append because Append now owns the object and deletes it
        // on failure; the unique_ptr must not delete it too.
        return Append(o.release());
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int BCDrawBlock::AddLine(const BCLine* line, std::int32_t attribute, BCDrawStyle* style)
{
    if (!line)
        return 0;
    try {
        auto o = std::make_unique<BCDrawLine>();
        o->m_attribute = attribute;
        // The line is copied by value, so the caller's BCLine can be reused.
        o->m_line = *line;
        o->m_style = style;
        return Append(o.release());
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int BCDrawBlock::AddArcLine(const BCArcLine* path, std::int32_t attribute, BCDrawStyle* style)
{
    if (!path)
        return 0;
    try {
        auto o = std::make_unique<BCDrawArcLine>();
        o->m_attribute = attribute;
        o->m_path = *path;
        // An incomplete copy returns 0, and the unique_ptr still deletes the unfinished object.
        if (!CompleteCopy(o->m_path, *path))
            return 0;
        o->m_style = style;
        return Append(o.release());
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int BCDrawBlock::AddCircle(std::int32_t attribute, double cx, double cy, double radius, BCDrawStyle* style)
{
    try {
        auto o = std::make_unique<BCDrawCircle>();
        o->m_attribute = attribute;
        o->m_cx = cx;
        o->m_cy = cy;
        o->m_radius = radius;
        o->m_style = style;
        return Append(o.release());
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int BCDrawBlock::AddEllipticalArc(std::int32_t attribute, double cx, double cy, double width, double height,
                                  double start, double sweep, BCDrawStyle* style)
{
    try {
        auto o = std::make_unique<BCDrawEllipticalArc>();
        o->m_attribute = attribute;
        o->m_cx = cx;
        o->m_cy = cy;
        o->m_width = width;
        o->m_height = height;
        o->m_start = start;
        o->m_sweep = sweep;
        o->m_style = style;
        return Append(o.release());
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

template <class Dim>
int BCDrawBlock::AddDimLenOf(std::int32_t attribute, std::int32_t side, float value_a, float offset,
                             const char16_t* text, BCDrawStyle* style, const BCLine* line)
{
    if (!line)
        return 0;
    try {
        auto o = std::make_unique<Dim>();
        o->m_attribute = attribute;
        o->m_side = side;
        o->m_value_a = value_a;
        o->m_offset = offset;
        // Text longer than BC_DRAW_DIM_TEXT_CAP allows is cut by KCCopyText; null gives an empty
        // label.
        CopyText(o->m_text, BC_DRAW_DIM_TEXT_CAP, text);
        o->m_style = style;
        o->m_line = *line;
        return Append(o.release());
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int BCDrawBlock::AddDimLen(std::int32_t attribute, std::int32_t side, float value_a, float offset,
                           const char16_t* text, BCDrawStyle* style, const BCLine* line)
{
    return AddDimLenOf<BCDrawDimLen>(attribute, side, value_a, offset, text, style, line);
}

int BCDrawBlock::AddDimLenAlignNear(std::int32_t attribute, std::int32_t side, float value_a, float offset,
                                    const char16_t* text, BCDrawStyle* style, const BCLine* line)
{
    return AddDimLenOf<BCDrawDimLenAlignNear>(attribute, side, value_a, offset, text, style, line);
}

int BCDrawBlock::AddDimLenAlignFar(std::int32_t attribute, std::int32_t side, float value_a, float offset,
                                   const char16_t* text, BCDrawStyle* style, const BCLine* line)
{
    return AddDimLenOf<BCDrawDimLenAlignFar>(attribute, side, value_a, offset, text, style, line);
}

template <class Dim>
int BCDrawBlock::AddDimArcOf(std::int32_t attribute, const BCLine* line1, const BCLine* line2, std::int32_t side,
                             float value_a, float offset, const char16_t* text, BCDrawStyle* style)
{
    if (!line1 || !line2)
        return 0;
    try {
        auto o = std::make_unique<Dim>();
        o->m_attribute = attribute;
        o->m_line1 = *line1;
        o->m_line2 = *line2;
        o->m_side = side;
        o->m_value_a = value_a;
        o->m_offset = offset;
        CopyText(o->m_text, BC_DRAW_DIM_TEXT_CAP, text);
        o->m_style = style;
        return Append(o.release());
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int BCDrawBlock::AddDimArc1(std::int32_t attribute, const BCLine* line1, const BCLine* line2, std::int32_t side,
                            float value_a, float offset, const char16_t* text, BCDrawStyle* style)
{
    return AddDimArcOf<BCDrawDimArc1>(attribute, line1, line2, side, value_a, offset, text, style);
}

int BCDrawBlock::AddDimArc2(std::int32_t attribute, const BCLine* line1, const BCLine* line2, std::int32_t side,
                            float value_a, float offset, const char16_t* text, BCDrawStyle* style)
{
    return AddDimArcOf<BCDrawDimArc2>(attribute, line1, line2, side, value_a, offset, text, style);
}

int BCDrawBlock::AddDimArc3(std::int32_t attribute, const BCLine* line1, const BCLine* line2, std::int32_t side,
                            float value_a, float offset, BCDrawStyle* style)
{
    // With no text, the label of this dimension is empty, so BCDimArcText shows the computed
    // angle.
    return AddDimArcOf<BCDrawDimArc3>(attribute, line1, line2, side, value_a, offset, nullptr, style);
}

template <class Text>
int BCDrawBlock::AddTextOf(std::int32_t attribute, double x, double y, BCDrawStyle* style, const char16_t* text)
{
    try {
        auto o = std::make_unique<Text>();
        o->m_attribute = attribute;
        o->m_x = x;
        o->m_y = y;
        o->m_style = style;
        // Text is copied into the object's fixed buffer up to BC_DRAW_TEXT_CAP; a null text gives
        // an empty string.
        CopyText(o->m_text, BC_DRAW_TEXT_CAP, text);
        return Append(o.release());
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int BCDrawBlock::AddTextLeft(std::int32_t attribute, double x, double y, BCDrawStyle* style, const char16_t* text)
{
    return AddTextOf<BCDrawTextLeft>(attribute, x, y, style, text);
}

int BCDrawBlock::AddTextRight(std::int32_t attribute, double x, double y, BCDrawStyle* style, const char16_t* text)
{
    return AddTextOf<BCDrawTextRight>(attribute, x, y, style, text);
}

int BCDrawBlock::AddTextCenter(std::int32_t attribute, double x, double y, BCDrawStyle* style, const char16_t* text)
{
    return AddTextOf<BCDrawTextCenter>(attribute, x, y, style, text);
}

int BCDrawBlock::AddTextCenterBox(std::int32_t attribute, double x, double y, BCDrawStyle* style,
                                  const char16_t* text)
{
    return AddTextOf<BCDrawTextCenterBox>(attribute, x, y, style, text);
}

#pragma once
// A named list of drawing objects, in the order in which they are rendered and written.
// Every Add operation copies its geometry and texts (texts cut to their fields) and returns
// 1, or 0 leaving the block unchanged when an argument is missing or memory is out.

#include <cstdint>

#include "foundation/file/BCDrawObject.h"

inline constexpr int BC_DRAW_BLOCK_GROWTH = 64;

class BCDrawBlock : public BCDrawObject {
public:
    BCDrawBlock();
    ~BCDrawBlock() override;

    // 1 when there is room for one more object (the list grows by 64 when full), 0 when out of
    // memory.
    int GrowList();

    // Inserts another block. Refused (0) for no block, for this block, and for a block that
    // inserts this one at any depth: a block that reached itself would be drawn without end.
    int AddInsertBlock(BCDrawBlock* block, double x, double y, double rotation, double scale);
    int AddLine(const BCLine* line, std::int32_t attribute, BCDrawStyle* style);
    int AddArcLine(const BCArcLine* path, std::int32_t attribute, BCDrawStyle* style);
    int AddCircle(std::int32_t attribute, double cx, double cy, double radius, BCDrawStyle* style);
    int AddEllipticalArc(std::int32_t attribute, double cx, double cy, double width, double height, double start,
                         double sweep, BCDrawStyle* style);
    int AddDimLen(std::int32_t attribute, std::int32_t side, float value_a, float offset, const char16_t* text,
                  BCDrawStyle* style, const BCLine* line);
    int AddDimLenAlignNear(std::int32_t attribute, std::int32_t side, float value_a, float offset,
                           const char16_t* text, BCDrawStyle* style, const BCLine* line);
    int AddDimLenAlignFar(std::int32_t attribute, std::int32_t side, float value_a, float offset,
                          const char16_t* text, BCDrawStyle* style, const BCLine* line);
    int AddDimArc1(std::int32_t attribute, const BCLine* line1, const BCLine* line2, std::int32_t side, float value_a,
                   float offset, const char16_t* text, BCDrawStyle* style);
    int AddDimArc2(std::int32_t attribute, const BCLine* line1, const BCLine* line2, std::int32_t side, float value_a,
                   float offset, const char16_t* text, BCDrawStyle* style);
    int AddDimArc3(std::int32_t attribute, const BCLine* line1, const BCLine* line2, std::int32_t side, float value_a,
                   float offset, BCDrawStyle* style);
    int AddTextLeft(std::int32_t attribute, double x, double y, BCDrawStyle* style, const char16_t* text);
    int AddTextRight(std::int32_t attribute, double x, double y, BCDrawStyle* style, const char16_t* text);
    int AddTextCenter(std::int32_t attribute, double x, double y, BCDrawStyle* style, const char16_t* text);
    int AddTextCenterBox(std::int32_t attribute, double x, double y, BCDrawStyle* style, const char16_t* text);

    // True when this block is the given one or inserts it, directly or through other blocks.
    bool Reaches(const BCDrawBlock* block) const;

    // Sets the block's name, cut to 31 bytes (null: empty).
    void SetName(const char* name);

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    BCDrawObject* GetObject(int i) const { return i >= 0 && i < m_count ? m_list[i] : nullptr; }

    double m_d[4] = {};
    char m_name[BC_DRAW_BLOCK_NAME_CAP] = {};
    BCDrawObject** m_list = nullptr;  // owned, with the objects
    std::int32_t m_count = 0;
    std::int32_t m_capacity = 0;
    std::int32_t m_cursor = 0;  // next object of a renderer's walk

private:
    int Append(BCDrawObject* object);
    template <class Dim>
    int AddDimLenOf(std::int32_t attribute, std::int32_t side, float value_a, float offset, const char16_t* text,
                    BCDrawStyle* style, const BCLine* line);
    template <class Dim>
    int AddDimArcOf(std::int32_t attribute, const BCLine* line1, const BCLine* line2, std::int32_t side,
                    float value_a, float offset, const char16_t* text, BCDrawStyle* style);
    template <class Text>
    int AddTextOf(std::int32_t attribute, double x, double y, BCDrawStyle* style, const char16_t* text);
};

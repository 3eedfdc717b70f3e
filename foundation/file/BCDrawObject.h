#pragma once
// Objects of the retained drawing model: what a block of a print page or an export drawing
// holds. Each object keeps its own copy of the geometry and texts it was given; styles and
// inserted blocks are pointers into the registry that owns them.

#include <cstdint>
#include <string>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"

class BCDrawBlock;

// Object kinds.
enum BCDrawKind : std::int32_t {
    BC_DRAW_BLOCK = 1,           // a block built on its own
    BC_DRAW_REGISTERED_BLOCK = 2,  // a block created by a registry
    BC_DRAW_INSERT_BLOCK = 3,
    BC_DRAW_LINE = 11,
    BC_DRAW_ARC_LINE = 12,
    BC_DRAW_CIRCLE = 13,
    BC_DRAW_ELLIPTICAL_ARC = 14,
    BC_DRAW_DIM_LEN = 15,
    BC_DRAW_DIM_LEN_ALIGN_NEAR = 16,
    BC_DRAW_DIM_LEN_ALIGN_FAR = 17,
    BC_DRAW_DIM_ARC1 = 18,
    BC_DRAW_DIM_ARC2 = 19,
    BC_DRAW_DIM_ARC3 = 20,
    BC_DRAW_TEXT_LEFT = 21,
    BC_DRAW_TEXT_RIGHT = 22,
    BC_DRAW_TEXT_CENTER = 23,
    BC_DRAW_TEXT_CENTER_BOX = 24,
};

inline constexpr int BC_DRAW_DIM_TEXT_CAP = 32;    // 31 characters and the terminator
inline constexpr int BC_DRAW_TEXT_CAP = 128;       // 127 characters and the terminator
inline constexpr int BC_DRAW_BLOCK_NAME_CAP = 32;  // narrow, 31 bytes and the terminator

// Style record, owned by the registry. The registry sets the colour number (a DXF colour
// index) and the size (line width or text height) and zeroes the rest; the users of the model
// fill the other fields.
struct BCDrawStyle {
    std::int32_t m_color = 7;
    std::int32_t m_line_type = 0;
    std::int32_t m_fill_color = 0;  // colour number of the fill of a closed path
    std::int32_t m_filled = 0;      // 1: a closed path drawn with this style is filled
    float m_size = 0.0f;
    std::int32_t m_i5 = 0;
    std::int32_t m_i6 = 0;
    std::int32_t m_i7 = 0;
};

// Root of the drawing objects. The attribute is a bit set of the caller's: the writers test it
// against the groups they output.
class BCDrawObject {
public:
    explicit BCDrawObject(std::int32_t kind) : m_kind(kind) {}
    BCDrawObject(const BCDrawObject&) = delete;
    BCDrawObject& operator=(const BCDrawObject&) = delete;
    virtual ~BCDrawObject() = default;

    std::int32_t m_attribute = 0;
    std::int32_t m_kind;
};

// Another block drawn at (x, y), turned by the rotation and scaled.
class BCDrawInsertBlock : public BCDrawObject {
public:
    BCDrawInsertBlock() : BCDrawObject(BC_DRAW_INSERT_BLOCK) {}
    double m_x = 0.0;
    double m_y = 0.0;
    double m_rotation = 0.0;
    double m_scale = 1.0;
    double m_extra = 0.0;
    BCDrawBlock* m_block = nullptr;  // not owned
};

class BCDrawLine : public BCDrawObject {
public:
    BCDrawLine() : BCDrawObject(BC_DRAW_LINE) {}
    BCLine m_line;  // a copy with its points
    BCDrawStyle* m_style = nullptr;
};

class BCDrawArcLine : public BCDrawObject {
public:
    BCDrawArcLine() : BCDrawObject(BC_DRAW_ARC_LINE) {}
    BCArcLine m_path;  // a copy with its elements and points
    BCDrawStyle* m_style = nullptr;
};

class BCDrawCircle : public BCDrawObject {
public:
    BCDrawCircle() : BCDrawObject(BC_DRAW_CIRCLE) {}
    double m_cx = 0.0;
    double m_cy = 0.0;
    double m_radius = 1.0;
    BCDrawStyle* m_style = nullptr;
};

// An arc of an ellipse with full axes width × height; angles in degrees.
class BCDrawEllipticalArc : public BCDrawObject {
public:
    BCDrawEllipticalArc() : BCDrawObject(BC_DRAW_ELLIPTICAL_ARC) {}
    double m_cx = 0.0;
    double m_cy = 0.0;
    double m_width = 1.0;
    double m_height = 1.0;
    double m_start = 0.0;
    double m_sweep = 45.0;
    BCDrawStyle* m_style = nullptr;
};

// A length dimension of the measured line, drawn at the offset on the side (+1 or -1).
class BCDrawDimLen : public BCDrawObject {
public:
    BCDrawDimLen() : BCDrawDimLen(BC_DRAW_DIM_LEN) {}
    float m_value_a = 1.0f;
    float m_offset = 10.0f;
    char16_t m_text[BC_DRAW_DIM_TEXT_CAP] = {};
    std::int32_t m_side = 1;
    BCLine m_line;
    BCDrawStyle* m_style = nullptr;

protected:
    explicit BCDrawDimLen(std::int32_t kind) : BCDrawObject(kind) {}
};

class BCDrawDimLenAlignNear : public BCDrawDimLen {
public:
    BCDrawDimLenAlignNear() : BCDrawDimLen(BC_DRAW_DIM_LEN_ALIGN_NEAR) {}
};

class BCDrawDimLenAlignFar : public BCDrawDimLen {
public:
    BCDrawDimLenAlignFar() : BCDrawDimLen(BC_DRAW_DIM_LEN_ALIGN_FAR) {}
};

// An angle dimension between two legs.
class BCDrawDimArc1 : public BCDrawObject {
public:
    BCDrawDimArc1() : BCDrawDimArc1(BC_DRAW_DIM_ARC1) {}
    float m_value_a = 1.0f;
    float m_offset = 10.0f;
    char16_t m_text[BC_DRAW_DIM_TEXT_CAP] = {};  // always empty for the third kind
    std::int32_t m_side = 1;
    BCLine m_line1;
    BCLine m_line2;
    BCDrawStyle* m_style = nullptr;

protected:
    explicit BCDrawDimArc1(std::int32_t kind) : BCDrawObject(kind) {}
};

class BCDrawDimArc2 : public BCDrawDimArc1 {
public:
    BCDrawDimArc2() : BCDrawDimArc1(BC_DRAW_DIM_ARC2) {}
};

class BCDrawDimArc3 : public BCDrawDimArc1 {
public:
    BCDrawDimArc3() : BCDrawDimArc1(BC_DRAW_DIM_ARC3) {}
};

// The text an angle dimension shows wherever it is written (page, text boxes, DXF): its own
// text when it has one, else the angle it spans, "%.1f°".
std::u16string BCDimArcText(const BCDrawDimArc1& dim);

class BCDrawTextLeft : public BCDrawObject {
public:
    BCDrawTextLeft() : BCDrawTextLeft(BC_DRAW_TEXT_LEFT) {}
    double m_x = 0.0;
    double m_y = 0.0;
    char16_t m_text[BC_DRAW_TEXT_CAP] = {};
    BCDrawStyle* m_style = nullptr;

protected:
    explicit BCDrawTextLeft(std::int32_t kind) : BCDrawObject(kind) {}
};

class BCDrawTextRight : public BCDrawTextLeft {
public:
    BCDrawTextRight() : BCDrawTextLeft(BC_DRAW_TEXT_RIGHT) {}
};

class BCDrawTextCenter : public BCDrawTextLeft {
public:
    BCDrawTextCenter() : BCDrawTextLeft(BC_DRAW_TEXT_CENTER) {}
};

class BCDrawTextCenterBox : public BCDrawTextLeft {
public:
    BCDrawTextCenterBox() : BCDrawTextLeft(BC_DRAW_TEXT_CENTER_BOX) {}

    // The frame drawn round a text of height h, centred on the anchor: half its width (0.8 h
    // for every two characters and one more) and half its height.
    static void FrameHalfExtents(const char16_t* text, double h, double& half_w, double& half_h)
    {
        std::size_t c = 0;
        while (text && c < BC_DRAW_TEXT_CAP && text[c])
            ++c;
        half_w = static_cast<double>(c / 2 + 1) * h * 0.8;
        half_h = h * 0.5;
    }
};

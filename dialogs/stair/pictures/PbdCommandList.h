#pragma once
// Command lists of the dialog pictures: 16-bit words, each command an opcode followed by its
// operands, as the graphic info control reads them. A list goes to the control as its display
// list or as a stored object; the control ends each with a 0 word of its own.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// The opcodes the pictures write.
enum class PbdOp : std::int16_t {
    End = 0,
    Scale = 16,        // num, den: scale of x and y from here on
    ScaleX = 17,       // num, den: scale of x alone (a negative numerator mirrors)
    ScaleY = 18,       // num, den: scale of y alone
    Sizes = 32,        // arrow size, circle radius overrides (1 or less: off)
    Pen = 256,         // pen index
    Brush = 320,       // brush index
    Text = 512,        // text slot, x, y
    Object = 576,      // object index, dx, dy
    BeginPath = 640,
    CloseFigure = 641,
    EndPath = 642,
    FillPath = 648,
    StrokePath = 649,
    StrokeFillPath = 650,
    MoveTo = 652,      // x, y
    LineTo = 660,      // x, y
    Arc = 670,         // x1, y1, x2, y2, x3, y3, x4, y4
    BezierTo = 680,    // x1, y1, x2, y2 (control points), x3, y3 (end)
    Circle = 720,      // x, y, r
    Rectangle = 721,   // x1, y1, x2, y2 (both corners inclusive)
    Arrow = 750,       // x1, y1, x2, y2, size
    CircleR = 760,     // x, y, r (radius override when set)
};

// Capacities the control gives: a stored object holds at most 1254 words, the display list 1510.
inline constexpr int PBD_OBJECT_WORDS_MAX = 1254;
inline constexpr int PBD_DISPLAY_WORDS_MAX = 1510;

// A growing command list with one method per command.
class PbdCommandList {
public:
    PbdCommandList() = default;
    PbdCommandList(std::initializer_list<std::int16_t> words) : m_words(words) {}

    const std::int16_t* data() const { return m_words.data(); }
    int size() const { return static_cast<int>(m_words.size()); }
    bool empty() const { return m_words.empty(); }
    std::span<const std::int16_t> words() const { return m_words; }
    void clear() { m_words.clear(); }

    PbdCommandList& Op(PbdOp op, std::initializer_list<int> operands = {});
    PbdCommandList& Append(std::span<const std::int16_t> words);

    PbdCommandList& Scale(int num, int den) { return Op(PbdOp::Scale, {num, den}); }
    PbdCommandList& Pen(int index) { return Op(PbdOp::Pen, {index}); }
    PbdCommandList& Brush(int index) { return Op(PbdOp::Brush, {index}); }
    PbdCommandList& Text(int slot, int x, int y) { return Op(PbdOp::Text, {slot, x, y}); }
    PbdCommandList& Object(int index, int dx, int dy) { return Op(PbdOp::Object, {index, dx, dy}); }
    PbdCommandList& Rectangle(int x1, int y1, int x2, int y2) { return Op(PbdOp::Rectangle, {x1, y1, x2, y2}); }

    // A line as a path of one segment: 640, 652, 660, 642, 649 (9 words).
    PbdCommandList& Line(int x1, int y1, int x2, int y2);
    // A closed path through the points (begin, move, lines, close, end): fill or stroke follows.
    PbdCommandList& PolygonPath(std::span<const int> xy);
    // A filled area as the pictures draw it: filled with no pen (pen 0) and the brush, then the
    // same outline stroked with `pen` and the hollow brush 0.
    PbdCommandList& FilledPolygon(std::span<const int> xy, int brush, int pen);

private:
    std::vector<std::int16_t> m_words;
};

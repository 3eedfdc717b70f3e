#pragma once
// Reads a picture command list back into what it draws: each path with the pen and brush in
// force, its points and whether it was filled or stroked, and the texts and placed objects.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace pictest {

using Pt = std::pair<int, int>;

struct DrawnPath {
    int pen;
    int brush;
    std::vector<Pt> points;
    bool closed;
    bool filled;  // 648 or 650 (filled and stroked); otherwise stroked (649)
};

struct DrawnText {
    int slot, x, y;
};

struct ReadList {
    std::vector<DrawnPath> paths;
    std::vector<DrawnText> texts;
    std::vector<std::vector<int>> other;  // every other command with its operands
};

inline int Operands(int op)
{
    switch (op) {
    case 16: case 17: case 18: case 32: return 2;
    case 256: case 320: return 1;
    case 512: case 576: case 720: case 760: return 3;
    case 640: case 641: case 642: case 648: case 649: case 650: return 0;
    case 652: case 660: return 2;
    case 670: return 8;
    case 680: return 6;
    case 721: return 4;
    case 750: return 5;
    default: throw std::runtime_error("unknown opcode " + std::to_string(op));
    }
}

inline ReadList Read(std::span<const std::int16_t> w)
{
    ReadList r;
    int pen = -1, brush = -1;
    DrawnPath current{};
    std::size_t i = 0;
    while (i < w.size() && w[i] != 0) {
        const int op = w[i];
        const int n = Operands(op);
        if (i + 1 + n > w.size())
            throw std::runtime_error("command cut short");
        auto at = [&](int k) { return static_cast<int>(w[i + 1 + k]); };
        switch (op) {
        case 256: pen = at(0); break;
        case 320: brush = at(0); break;
        case 640: current = DrawnPath{pen, brush, {}, false, false}; break;
        case 652:
        case 660: current.points.emplace_back(at(0), at(1)); break;
        case 641: current.closed = true; break;
        case 642: break;
        case 648:
        case 649:
        case 650:
            current.pen = pen;
            current.brush = brush;
            current.filled = op != 649;
            r.paths.push_back(current);
            break;
        case 512: r.texts.push_back({at(0), at(1), at(2)}); break;
        default: {
            std::vector<int> c{op};
            for (int k = 0; k < n; ++k)
                c.push_back(at(k));
            r.other.push_back(c);
        }
        }
        i += 1 + n;
    }
    return r;
}

// Points from x, y pairs.
inline std::vector<Pt> Pts(std::initializer_list<int> xy)
{
    std::vector<Pt> p;
    for (auto it = xy.begin(); it != xy.end(); it += 2)
        p.emplace_back(*it, *(it + 1));
    return p;
}

// A filled area as the pictures draw it: its first path filled without pen in `brush`, closed,
// then the same outline stroked with pen 10 and the hollow brush.
inline void ExpectFilledThenOutlined(const ReadList& read, const std::vector<Pt>& outline, int brush)
{
    ASSERT_GE(read.paths.size(), 2u);
    const DrawnPath& fill = read.paths[0];
    EXPECT_TRUE(fill.filled);
    EXPECT_EQ(fill.pen, 0);
    EXPECT_EQ(fill.brush, brush);
    EXPECT_TRUE(fill.closed);
    EXPECT_EQ(fill.points, outline);
    const DrawnPath& stroke = read.paths[1];
    EXPECT_FALSE(stroke.filled);
    EXPECT_EQ(stroke.pen, 10);
    EXPECT_EQ(stroke.brush, 0);
    EXPECT_EQ(stroke.points, outline);
}

}  // namespace pictest

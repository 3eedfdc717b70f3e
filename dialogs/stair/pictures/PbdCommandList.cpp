/*
 * Builds command lists word by word: Op writes an opcode and then its operands, each cast to 16
 * bits, and the shape helpers chain Op calls into paths. Every method returns the list, so calls
 * chain.
 */
#include "dialogs/stair/pictures/PbdCommandList.h"

PbdCommandList& PbdCommandList::Op(PbdOp op, std::initializer_list<int> operands)
{
    m_words.push_back(static_cast<std::int16_t>(op));
    for (int v : operands)
        m_words.push_back(static_cast<std::int16_t>(v));
    return *this;
}

PbdCommandList& PbdCommandList::Append(std::span<const std::int16_t> words)
{
    m_words.insert(m_words.end(), words.begin(), words.end());
    return *this;
}

PbdCommandList& PbdCommandList::Line(int x1, int y1, int x2, int y2)
{
    Op(PbdOp::BeginPath);
    Op(PbdOp::MoveTo, {x1, y1});
    Op(PbdOp::LineTo, {x2, y2});
    Op(PbdOp::EndPath);
    return Op(PbdOp::StrokePath);
}

PbdCommandList& PbdCommandList::PolygonPath(std::span<const int> xy)
{
    Op(PbdOp::BeginPath);
    // The points are taken in pairs, so an odd last coordinate is dropped; an empty span gives
    // only begin, close and end.
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2)
        Op(i == 0 ? PbdOp::MoveTo : PbdOp::LineTo, {xy[i], xy[i + 1]});
    Op(PbdOp::CloseFigure);
    return Op(PbdOp::EndPath);
}

PbdCommandList& PbdCommandList::FilledPolygon(std::span<const int> xy, int brush, int pen)
{
    // Pen 0 keeps the fill pass from drawing an outline, and brush 0 keeps the stroke pass from
    // filling again; afterwards pen `pen` and brush 0 stay in force.
    Pen(0);
    Brush(brush);
    PolygonPath(xy);
    Op(PbdOp::FillPath);
    Pen(pen);
    Brush(0);
    PolygonPath(xy);
    return Op(PbdOp::StrokePath);
}

/*
 * Turns each drawing call on the device into one line of text appended to `calls`, in call order,
 * so a test can compare the sequence or filter it with Only. Three local helpers build the shared
 * formats: Call writes a name with comma-separated integers, Points writes point pairs separated
 * by spaces, and Hex writes a color as 0x with at least six uppercase hex digits. Nothing is
 * drawn, and the list is the only state kept.
 */
#include "control/PBDRecordingDevice.h"

#include <cstdio>
#include <initializer_list>

namespace {

// Formats name(a,b,...) with no spaces, and an empty list gives name(). For example,
// Call("MoveTo", {3, -4}) gives MoveTo(3,-4).
std::string Call(const char* name, std::initializer_list<long long> args)
{
    std::string s = name;
    s += '(';
    bool first = true;
    for (const long long a : args) {
        if (!first)
            s += ',';
        s += std::to_string(a);
        first = false;
    }
    s += ')';
    return s;
}

// Each point becomes x,y, and points are separated by one space, so the points (1,2) and (3,4)
// give Polygon(1,2 3,4). An n of 0 or less gives Polygon(). It reads n entries from p, so p must
// hold that many.
std::string Points(const char* name, const PBDPoint* p, int n)
{
    std::string s = name;
    s += '(';
    for (int i = 0; i < n; ++i) {
        if (i)
            s += ' ';
        s += std::to_string(p[i].x) + ',' + std::to_string(p[i].y);
    }
    s += ')';
    return s;
}

std::string Hex(std::uint32_t c)
{
    char buf[16];
    // %06X pads to six digits but does not truncate, so a value above 0xFFFFFF keeps all its
    // digits. The 16-byte buffer holds any 32-bit value.
    std::snprintf(buf, sizeof buf, "0x%06X", static_cast<unsigned>(c));
    return buf;
}

}  // namespace

// Keeps the matching calls in recorded order; an empty prefix returns a copy of every call.
std::vector<std::string> PBDRecordingDevice::Only(std::string_view prefix) const
{
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (std::string_view(c).starts_with(prefix))
            out.push_back(c);
    return out;
}

void PBDRecordingDevice::FillSolidRect(int l, int t, int r, int b, std::uint32_t color)
{
    // The color follows the rectangle after one space, as in FillSolidRect(0,0,10,5) 0x00FF00.
    calls.push_back(Call("FillSolidRect", {l, t, r, b}) + ' ' + Hex(color));
}

void PBDRecordingDevice::SetPen(const PBDPenSpec& p)
{
    calls.push_back("Pen(" + std::to_string(p.style) + ',' + std::to_string(p.width) + ',' + Hex(p.color) + ')');
}

void PBDRecordingDevice::SetBrush(const PBDBrushSpec& b)
{
    calls.push_back("Brush(" + std::to_string(b.kind) + ',' + std::to_string(b.hatch) + ',' + Hex(b.color) + ')');
}

void PBDRecordingDevice::SetFont(const PBDFontSpec& f)
{
    char size[32];
    // %g gives the shortest form of the point size, so 9.0 prints as 9 and 8.5 as 8.5.
    std::snprintf(size, sizeof size, "%g", f.points);
    calls.push_back("Font(" + f.face + ',' + size + ',' + std::to_string(f.weight) + ')');
}

void PBDRecordingDevice::SetTextColor(std::uint32_t color)
{
    calls.push_back("TextColor(" + Hex(color) + ')');
}

void PBDRecordingDevice::Rectangle(int l, int t, int r, int b)
{
    calls.push_back(Call("Rectangle", {l, t, r, b}));
}

void PBDRecordingDevice::RoundRect(int l, int t, int r, int b, int w, int h)
{
    calls.push_back(Call("RoundRect", {l, t, r, b, w, h}));
}

void PBDRecordingDevice::Ellipse(int l, int t, int r, int b)
{
    calls.push_back(Call("Ellipse", {l, t, r, b}));
}

void PBDRecordingDevice::Polygon(const PBDPoint* p, int n)
{
    calls.push_back(Points("Polygon", p, n));
}

void PBDRecordingDevice::Polyline(const PBDPoint* p, int n)
{
    calls.push_back(Points("Polyline", p, n));
}

void PBDRecordingDevice::MoveTo(int x, int y)
{
    calls.push_back(Call("MoveTo", {x, y}));
}

void PBDRecordingDevice::LineTo(int x, int y)
{
    calls.push_back(Call("LineTo", {x, y}));
}

void PBDRecordingDevice::ArcTo(int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    calls.push_back(Call("ArcTo", {l, t, r, b, xs, ys, xe, ye}));
}

void PBDRecordingDevice::BezierTo(PBDPoint c1, PBDPoint c2, PBDPoint end)
{
    calls.push_back(Call("BezierTo", {c1.x, c1.y, c2.x, c2.y, end.x, end.y}));
}

void PBDRecordingDevice::TextOut(int x, int y, std::string_view utf8)
{
    // The text is appended unchanged after a space, so commas or parentheses inside it are not
    // escaped.
    calls.push_back(Call("TextOut", {x, y}) + ' ' + std::string(utf8));
}

void PBDRecordingDevice::BeginPath() { calls.push_back("BeginPath()"); }
void PBDRecordingDevice::CloseFigure() { calls.push_back("CloseFigure()"); }
void PBDRecordingDevice::EndPath() { calls.push_back("EndPath()"); }
void PBDRecordingDevice::FillPath() { calls.push_back("FillPath()"); }
void PBDRecordingDevice::StrokePath() { calls.push_back("StrokePath()"); }
void PBDRecordingDevice::StrokeAndFillPath() { calls.push_back("StrokeAndFillPath()"); }

void PBDRecordingDevice::IntersectClipRect(int l, int t, int r, int b)
{
    calls.push_back(Call("IntersectClipRect", {l, t, r, b}));
}

void PBDRecordingDevice::RemoveClip() { calls.push_back("RemoveClip()"); }

/*
 * Runs a drawing command list on a device: Run clamps the origin, and RunList walks the words,
 * looks up each opcode's operand count and dispatches it. Picture coordinates become device pixels
 * through the scales in PBDState. That state is shared and lives across paints, so a scale set
 * inside an object still holds after the object returns. Object commands recurse with a depth
 * count. MoveTo, LineTo, ArcTo and BezierTo inside a path bracket are also written to the path
 * record in device pixels, and a replay runs that record again without rescaling.
 */
#include "control/PBDInterpreter.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Colour indices 0 to 15 as COLORREF values; indices 16 to 31 stay zero from the member
// initializer of PBDTables::colors.
constexpr std::uint32_t kDefaultColors[16] = {
    0xFFFFFF, 0x000000, 0x808080, 0xE8E8E8, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
    0x0000B0, 0xFFFFFF, 0x009000, 0xFFFFFF, 0x800000, 0xFFFFFF, 0xA0FFFF, 0x0080FF,
};

// Keeps a 64-bit result within ±PBD_COORD_LIMIT (±4194304); for example 5000000 becomes 4194304.
int Clamp(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, -PBD_COORD_LIMIT, PBD_COORD_LIMIT));
}

// Index into a table of `size` entries; anything outside means entry 0.
int Entry(int index, int size)
{
    return index < 0 || index >= size ? 0 : index;
}

// A word that is not listed here stops the run at once, the same as PBD_END.
bool IsOpcode(int op)
{
    switch (op) {
    case PBD_NOP: case PBD_SCALE: case PBD_SCALE_X: case PBD_SCALE_Y: case PBD_SIZES: case PBD_RECT_REGION:
    case PBD_PEN: case PBD_BRUSH: case PBD_CLIP: case PBD_UNCLIP: case PBD_TEXT: case PBD_OBJECT:
    case PBD_BEGIN_PATH: case PBD_CLOSE_FIGURE: case PBD_END_PATH: case PBD_REPLAY_PATH: case PBD_FILL_PATH:
    case PBD_STROKE_PATH: case PBD_STROKE_FILL_PATH: case PBD_MOVETO: case PBD_LINETO: case PBD_ARCTO:
    case PBD_BEZIERTO: case PBD_POLYLINE: case PBD_CIRCLE: case PBD_RECTANGLE: case PBD_ROUNDRECT:
    case PBD_POLYGON: case PBD_ARROW: case PBD_DOUBLE_ARROW: case PBD_CIRCLE_R:
        return true;
    default:
        return false;
    }
}

// Fixed operand counts (the point lists count 1 + 2n).
int OperandCount(int op)
{
    // Commands without operands fall to the default of 0 (NOP, UNCLIP and the path commands).
    // POLYLINE and POLYGON also get 0 here; RunList sets their count once it has read the point
    // count.
    switch (op) {
    case PBD_SCALE: case PBD_SCALE_X: case PBD_SCALE_Y: case PBD_SIZES: case PBD_MOVETO: case PBD_LINETO:
        return 2;
    case PBD_PEN: case PBD_BRUSH:
        return 1;
    case PBD_TEXT: case PBD_OBJECT: case PBD_CIRCLE: case PBD_CIRCLE_R:
        return 3;
    case PBD_CLIP: case PBD_RECTANGLE:
        return 4;
    case PBD_RECT_REGION: case PBD_ROUNDRECT: case PBD_ARROW: case PBD_DOUBLE_ARROW:
        return 5;
    case PBD_BEZIERTO:
        return 6;
    case PBD_ARCTO:
        return 8;
    default:
        return 0;
    }
}

}  // namespace

PBDTables::PBDTables()
{
    for (int i = 0; i < 16; ++i)
        colors[i] = kDefaultColors[i];
    // Pen and brush i default to colour index i. This stays inside the colour table because
    // PBD_PENS, PBD_BRUSHES and PBD_COLORS are all 32.
    for (int i = 0; i < PBD_PENS; ++i)
        pens[i].color = i;
    for (int i = 0; i < PBD_BRUSHES; ++i)
        brushes[i].color = i;
    // fonts[0] is the stock font that a text restores after drawing with fonts[1..3]; here it
    // matches fonts[1].
    fonts[0] = PBDFontSpec{"MS Sans Serif", 8.0, 400};
    fonts[1] = PBDFontSpec{"MS Sans Serif", 8.0, 400};
    fonts[2] = PBDFontSpec{"MS Sans Serif", 10.0, 400};
    fonts[3] = PBDFontSpec{"MS Sans Serif", 12.0, 700};
}

void PBDState::Reset()
{
    // Only the scales, overrides and record are reset; the tables and regions are left as they
    // are.
    x_num = x_den = y_num = y_den = 1;
    arrow = radius = 0;
    record = PBDPathRecord();
}

PBDInterpreter::PBDInterpreter(const PBDTables& tables, PBDState& state, PBDRegionTable& regions, PBDDevice& device)
    : m_tables(tables), m_state(state), m_regions(regions), m_device(device)
{
}

void PBDInterpreter::Run(int x0, int y0, const PbdWord* list, int capacity)
{
    // The top-level list starts at depth 0, so objects can nest PBD_MAX_DEPTH levels below it.
    RunList(Clamp(x0), Clamp(y0), list, capacity, 0);
}

void PBDInterpreter::RunList(int x0, int y0, const PbdWord* list, int capacity, int depth)
{
    PBDState& st = m_state;
    PBDPathRecord& rec = st.record;
    int i = 0;
    // An operand past the capacity reads as 0 through w. A command cut off that way is still run,
    // and then i moves past the capacity and the loop ends.
    while (i < capacity) {
        const int op = list[i];
        if (op == PBD_END || !IsOpcode(op))
            return;
        // Operand k of this command; positions at or beyond the capacity read as 0.
        auto w = [&](int k) -> int { return i + 1 + k < capacity ? list[i + 1 + k] : 0; };
        // Picture coordinates to device pixels, with 64-bit intermediates and clamped results.
        auto X = [&](int v) { return Clamp(x0 + static_cast<long long>(v) * st.x_num / st.x_den); };
        auto Y = [&](int v) { return Clamp(y0 + static_cast<long long>(v) * st.y_num / st.y_den); };
        // LX and LY scale lengths, with no origin added, for widths, radii, corners and arrow
        // sizes. With x_num 3, x_den 2 and v 5, LX gives 7 by truncating division; with x0 10, X
        // gives 17.
        auto LX = [&](int v) { return Clamp(static_cast<long long>(v) * st.x_num / st.x_den); };
        auto LY = [&](int v) { return Clamp(static_cast<long long>(v) * st.y_num / st.y_den); };
        // This is read once per command. Commands that run inside a nested replay RunList see the
        // flag that PBD_REPLAY_PATH sets.
        const bool replay = rec.replaying;
        // Appends a drawn path command to the record (while recording, outside a replay).
        auto record = [&](int opcode, std::initializer_list<int> coords) {
            // The bound leaves room for the longest entry, ArcTo (opcode plus 8 words), and its
            // terminating 0: from length 245 the entry ends at 254, with the 0 at index 254 of
            // 256. Once full, further entries are dropped.
            if (!rec.recording || replay || rec.length >= 246)
                return;
            rec.words[rec.length++] = static_cast<PbdWord>(opcode);
            for (const int c : coords)
                rec.words[rec.length++] = static_cast<PbdWord>(c);
            // The trailing 0 is PBD_END, so a replay stops at the last recorded entry.
            rec.words[rec.length] = 0;
        };
        auto record_mark = [&](int opcode) {
            if (!rec.recording || replay || rec.length >= 253)
                return;
            rec.words[rec.length++] = static_cast<PbdWord>(opcode);
            rec.words[rec.length] = 0;
        };

        int used = OperandCount(op);
        switch (op) {
        case PBD_NOP:
            break;
        case PBD_SCALE:
            // PBD_SCALE needs a positive numerator, while SCALE_X and SCALE_Y accept a negative
            // one (a mirrored axis). A zero or non-positive value falls back to 1, so SCALE 0 5
            // gives 1/5.
            st.x_num = st.y_num = w(0) > 0 ? w(0) : 1;
            st.x_den = st.y_den = w(1) > 0 ? w(1) : 1;
            break;
        case PBD_SCALE_X:
            st.x_num = w(0) != 0 ? w(0) : 1;
            st.x_den = w(1) > 0 ? w(1) : 1;
            break;
        case PBD_SCALE_Y:
            st.y_num = w(0) != 0 ? w(0) : 1;
            st.y_den = w(1) > 0 ? w(1) : 1;
            break;
        case PBD_SIZES:
            // A size of 0 or 1 turns the override off.
            st.arrow = w(0) > 1 ? w(0) : 0;
            st.radius = w(1) > 1 ? w(1) : 0;
            break;
        case PBD_RECT_REGION:
            // The region gets its mapped corner and its scaled width and height, each narrowed to
            // 16 bits.
            m_regions.DefineRect(Entry(w(0), PBD_REGIONS), static_cast<std::int16_t>(X(w(1))),
                                 static_cast<std::int16_t>(Y(w(2))), static_cast<std::int16_t>(LX(w(3))),
                                 static_cast<std::int16_t>(LY(w(4))));
            break;
        case PBD_PEN: {
            // Entry maps a pen index or colour index outside its table to entry 0.
            const PBDPenEntry& e = m_tables.pens[Entry(w(0), PBD_PENS)];
            m_device.SetPen(PBDPenSpec{e.style, e.width, m_tables.colors[Entry(e.color, PBD_COLORS)]});
            break;
        }
        case PBD_BRUSH: {
            const PBDBrushEntry& e = m_tables.brushes[Entry(w(0), PBD_BRUSHES)];
            m_device.SetBrush(PBDBrushSpec{e.kind, e.hatch, m_tables.colors[Entry(e.color, PBD_COLORS)]});
            break;
        }
        case PBD_CLIP: {
            const int xa = X(w(0)), ya = Y(w(1)), xb = X(w(2)), yb = Y(w(3));
            // Corners are sorted, and 1 is added because the device excludes the right and bottom
            // edge; this keeps both given corners inside. For (10,5) and (2,8) the call is
            // IntersectClipRect(2,5,11,9).
            m_device.IntersectClipRect(std::min(xa, xb), std::min(ya, yb), std::max(xa, xb) + 1, std::max(ya, yb) + 1);
            break;
        }
        case PBD_UNCLIP:
            m_device.RemoveClip();
            break;
        case PBD_TEXT: {
            const PBDTextEntry& e = m_tables.texts[Entry(w(0), PBD_TEXTS)];
            // Size codes 1 to 3 switch to their own font and then back to fonts[0]. Any other code
            // draws with the font that is current.
            const bool own_font = e.size >= 1 && e.size <= 3;
            if (own_font)
                m_device.SetFont(m_tables.fonts[e.size]);
            m_device.SetTextColor(m_tables.colors[Entry(e.color, PBD_COLORS)]);
            m_device.TextOut(X(w(1)), Y(w(2)), e.text);
            if (own_font)
                m_device.SetFont(m_tables.fonts[0]);
            break;
        }
        case PBD_OBJECT:
            // Objects that draw themselves, directly or through others, stop at the depth limit.
            if (depth < PBD_MAX_DEPTH)
                RunList(X(w(1)), Y(w(2)), m_tables.objects[Entry(w(0), PBD_OBJECTS)], PBD_OBJECT_WORDS, depth + 1);
            break;
        case PBD_BEGIN_PATH:
            // During a replay the record is not cleared, because it is being replayed; the device
            // still begins a path.
            if (!replay) {
                std::fill(std::begin(rec.words), std::end(rec.words), PbdWord{0});
                rec.words[0] = PBD_BEGIN_PATH;
                rec.length = 1;
                rec.recording = true;
            }
            m_device.BeginPath();
            break;
        case PBD_CLOSE_FIGURE:
            m_device.CloseFigure();
            record_mark(PBD_CLOSE_FIGURE);
            break;
        case PBD_END_PATH:
            m_device.EndPath();
            record_mark(PBD_END_PATH);
            // The record is kept after EndPath and can be replayed until the next BEGIN_PATH
            // outside a replay clears it.
            rec.recording = false;
            break;
        case PBD_REPLAY_PATH:
            // A replay inside a replay is skipped. The record runs with origin 0,0, since its
            // coordinates are already pixels, and at the same depth.
            if (rec.length > 0 && !replay) {
                // The record is replayed from a copy: the replay must not see its own changes.
                PBDPathRecord copy = rec;
                rec.replaying = true;
                RunList(0, 0, copy.words, PBD_RECORD_WORDS, depth);
                rec.replaying = false;
            }
            break;
        case PBD_FILL_PATH:
            m_device.FillPath();
            break;
        case PBD_STROKE_PATH:
            m_device.StrokePath();
            break;
        case PBD_STROKE_FILL_PATH:
            m_device.StrokeAndFillPath();
            break;
        case PBD_MOVETO:
        case PBD_LINETO: {
            const int x = replay ? w(0) : X(w(0));
            const int y = replay ? w(1) : Y(w(1));
            if (op == PBD_MOVETO)
                m_device.MoveTo(x, y);
            else
                m_device.LineTo(x, y);
            record(op, {x, y});
            break;
        }
        case PBD_ARCTO: {
            int c[8];
            if (replay) {
                for (int k = 0; k < 8; ++k)
                    c[k] = w(k);
            } else {
                c[0] = X(w(0));
                c[1] = Y(w(1));
                // The arc's box gets its right and bottom edge excluded here, before recording, so
                // a replay passes the stored values on without adding 1 again.
                c[2] = X(w(2)) + 1;
                c[3] = Y(w(3)) + 1;
                c[4] = X(w(4));
                c[5] = Y(w(5));
                c[6] = X(w(6));
                c[7] = Y(w(7));
            }
            m_device.ArcTo(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
            record(op, {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]});
            break;
        }
        case PBD_BEZIERTO: {
            int c[6];
            for (int k = 0; k < 6; ++k)
                c[k] = replay ? w(k) : (k % 2 == 0 ? X(w(k)) : Y(w(k)));
            m_device.BezierTo({c[0], c[1]}, {c[2], c[3]}, {c[4], c[5]});
            record(op, {c[0], c[1], c[2], c[3], c[4], c[5]});
            break;
        }
        case PBD_POLYLINE:
        case PBD_POLYGON: {
            const int n = w(0);
            // A bad point count ends the whole list, because without it the start of the next
            // command cannot be found.
            if (n < (op == PBD_POLYLINE ? 2 : 3) || n > PBD_MAX_POINTS)
                return;
            for (int k = 0; k < n; ++k)
                m_points[k] = {X(w(1 + 2 * k)), Y(w(2 + 2 * k))};
            if (op == PBD_POLYLINE)
                m_device.Polyline(m_points, n);
            else
                m_device.Polygon(m_points, n);
            used = 1 + 2 * n;
            break;
        }
        case PBD_CIRCLE:
        case PBD_CIRCLE_R: {
            const int cx = X(w(0)), cy = Y(w(1));
            // CIRCLE_R uses the radius override when one is set; otherwise the radius is operand 2
            // under the x scale, for both axes. For centre (50,50) and r 10 the call is
            // Ellipse(40,40,60,60).
            const int r = op == PBD_CIRCLE_R && st.radius > 0 ? st.radius : LX(w(2));
            m_device.Ellipse(Clamp(static_cast<long long>(cx) - r), Clamp(static_cast<long long>(cy) - r),
                             Clamp(static_cast<long long>(cx) + r), Clamp(static_cast<long long>(cy) + r));
            break;
        }
        case PBD_RECTANGLE:
        case PBD_ROUNDRECT: {
            const int xa = X(w(0)), ya = Y(w(1)), xb = X(w(2)), yb = Y(w(3));
            // Sorted corners, with 1 added on the right and bottom: (2,3) and (8,9) give
            // Rectangle(2,3,9,10).
            const int l = std::min(xa, xb), t = std::min(ya, yb), r = std::max(xa, xb) + 1, b = std::max(ya, yb) + 1;
            if (op == PBD_RECTANGLE) {
                m_device.Rectangle(l, t, r, b);
            } else {
                // Both corner sizes come from one operand under the x scale.
                const int c = LX(w(4));
                m_device.RoundRect(l, t, r, b, c, c);
            }
            break;
        }
        case PBD_ARROW:
        case PBD_DOUBLE_ARROW: {
            PBDPoint a{X(w(0)), Y(w(1))};
            PBDPoint b{X(w(2)), Y(w(3))};
            const int s = st.arrow > 0 ? st.arrow : LX(w(4));
            int n = 0;
            auto add = [&](long long x, long long y) { m_points[n++] = {Clamp(x), Clamp(y)}; };
            if (op == PBD_ARROW) {
                // A single arrow is drawn only when it is vertical or horizontal; a diagonal one
                // leaves n at 0 and draws nothing. The points are tail, tip, two barbs s back from
                // the tip, and the tip again: (0,0) to (0,20) with s 4 gives
                // (0,0),(0,20),(4,16),(-4,16),(0,20).
                if (a.x == b.x) {
                    const long long c = a.y < b.y ? static_cast<long long>(b.y) - s : static_cast<long long>(b.y) + s;
                    add(a.x, a.y), add(b.x, b.y), add(static_cast<long long>(b.x) + s, c),
                        add(static_cast<long long>(b.x) - s, c), add(b.x, b.y);
                } else if (a.y == b.y) {
                    const long long c = a.x < b.x ? static_cast<long long>(b.x) - s : static_cast<long long>(b.x) + s;
                    add(a.x, a.y), add(b.x, b.y), add(c, static_cast<long long>(b.y) - s),
                        add(c, static_cast<long long>(b.y) + s), add(b.x, b.y);
                }
            } else {
                // Heads are built at the lower and the higher end from sorted coordinates, 8
                // points in all, and again only for horizontal or vertical arrows.
                const PBDPoint lo{std::min(a.x, b.x), std::min(a.y, b.y)};
                const PBDPoint hi{std::max(a.x, b.x), std::max(a.y, b.y)};
                const long long S = s;
                if (a.y == b.y) {
                    const long long y = a.y;
                    add(lo.x, y), add(lo.x + S, y - S), add(lo.x + S, y + S), add(lo.x, y);
                    add(hi.x, y), add(hi.x - S, y + S), add(hi.x - S, y - S), add(hi.x, y);
                } else if (a.x == b.x) {
                    const long long x = a.x;
                    add(x, lo.y), add(x + S, lo.y + S), add(x - S, lo.y + S), add(x, lo.y);
                    add(x, hi.y), add(x + S, hi.y - S), add(x - S, hi.y - S), add(x, hi.y);
                }
            }
            if (n > 0)
                m_device.Polygon(m_points, n);
            break;
        }
        default:
            return;
        }
        // For POLYLINE and POLYGON, used is 1 + 2n, set after reading n.
        i += 1 + used;
    }
}

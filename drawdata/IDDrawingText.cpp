/*
 * Turns a drawing block and every block reachable through its inserts into text, one line per
 * object. IDBlockText keeps a work list and a seen set, so each block is written once, in the
 * order it is first met, even when it is inserted many times or inserts itself. Object writes each
 * line with the help of Out, Style, Line and Text, and queues any newly met inserted block.
 */
#include "drawdata/IDDrawingText.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string_view>
#include <vector>

#include "drawdata/IDStairDataGeneral.h"
#include "foundation/core/KCText.h"

namespace {

// Appends texts, integers and lengths (two decimals, no negative zero).
struct Out {
    std::string s;
    Out& operator<<(std::string_view t)
    {
        s.append(t);
        return *this;
    }
    Out& operator<<(const char* t) { return *this << std::string_view(t); }
    Out& operator<<(int v) { return *this << std::string_view(std::to_string(v)); }
    // Values under 0.005 in magnitude become 0 so that "%.2f" never prints "-0.00"; for example,
    // -0.003 prints as 0.00.
    Out& operator<<(double v)
    {
        if (std::fabs(v) < 0.005)
            v = 0.0;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", v);
        return *this << std::string_view(buf);
    }
    Out& operator<<(float v) { return *this << static_cast<double>(v); }
};

void Style(Out& o, const BCDrawStyle* s)
{
    if (!s) {
        o << "nostyle";
        return;
    }
    o << "c" << s->m_color << " t" << s->m_line_type << " s" << s->m_size;
    if (s->m_filled)
        o << " fill" << s->m_fill_color;
}

void Line(Out& o, const BCLine& l)
{
    o << l.m_x1 << " " << l.m_y1 << " " << l.m_x2 << " " << l.m_y2;
    // Flag value 1 in m_user_i2 adds the word textonly after the coordinates.
    if (l.m_user_i2 == 1)
        o << " textonly";
}

void Text(Out& o, const char16_t* t)
{
    // The text's length comes from KCTextLength, and it is converted from UTF-16 to UTF-8 and put
    // in double quotes.
    o << "\"" << std::string_view(KCToUtf8(std::u16string_view(t, KCTextLength(t)))) << "\"";
}

void Object(Out& o, const BCDrawBlock* block, const BCDrawObject* obj, std::vector<const BCDrawBlock*>& todo,
            std::set<const BCDrawBlock*>& seen)
{
    o << block->m_name << " ";
    // The kind word, the numeric kind, the layer (m_attribute) and the style. Insert lines do not
    // use this, so they show no style or layer.
    auto head = [&](const char* what, const BCDrawStyle* style) {
        o << what << " " << obj->m_kind << " L" << obj->m_attribute << " ";
        Style(o, style);
        o << " ";
    };
    switch (obj->m_kind) {
    case BC_DRAW_INSERT_BLOCK: {
        const auto* i = static_cast<const BCDrawInsertBlock*>(obj);
        o << "insert " << (i->m_block ? i->m_block->m_name : "?") << " " << i->m_x << " " << i->m_y << " rot "
          << i->m_rotation;
        // seen.insert reports true only the first time a block is met, so a block inserted often,
        // or inserting itself, is queued once and the walk ends.
        if (i->m_block && seen.insert(i->m_block).second)
            todo.push_back(i->m_block);
        break;
    }
    case BC_DRAW_LINE: {
        const auto* l = static_cast<const BCDrawLine*>(obj);
        head("line", l->m_style);
        Line(o, l->m_line);
        break;
    }
    case BC_DRAW_ARC_LINE: {
        const auto* p = static_cast<const BCDrawArcLine*>(obj);
        const BCArcLine& a = p->m_path;
        double x0, y0, x1, y1;
        a.GetBoundingBox(x0, y0, x1, y1);
        head("path", p->m_style);
        o << a.m_start_x << " " << a.m_start_y << " -> " << a.m_end_x << " " << a.m_end_y << " n " << a.m_cnt
          << " len " << a.GetLength() << " box " << x0 << " " << y0 << " " << x1 << " " << y1;
        break;
    }
    case BC_DRAW_CIRCLE: {
        const auto* c = static_cast<const BCDrawCircle*>(obj);
        head("circle", c->m_style);
        o << c->m_cx << " " << c->m_cy << " r " << c->m_radius;
        break;
    }
    case BC_DRAW_ELLIPTICAL_ARC: {
        const auto* e = static_cast<const BCDrawEllipticalArc*>(obj);
        head("arc", e->m_style);
        o << e->m_cx << " " << e->m_cy << " " << e->m_width << " x " << e->m_height << " from " << e->m_start
          << " sweep " << e->m_sweep;
        break;
    }
    case BC_DRAW_DIM_LEN:
    case BC_DRAW_DIM_LEN_ALIGN_NEAR:
    case BC_DRAW_DIM_LEN_ALIGN_FAR: {
        const auto* d = static_cast<const BCDrawDimLen*>(obj);
        head("dim", d->m_style);
        o << "side " << d->m_side << " at " << d->m_offset << " ";
        Line(o, d->m_line);
        o << " len " << d->m_line.m_length;
        if (d->m_text[0]) {
            o << " ";
            Text(o, d->m_text);
        }
        break;
    }
    case BC_DRAW_DIM_ARC1:
    case BC_DRAW_DIM_ARC2:
    case BC_DRAW_DIM_ARC3: {
        // All three angle-dimension kinds are read as BCDrawDimArc1.
        const auto* d = static_cast<const BCDrawDimArc1*>(obj);
        head("angle", d->m_style);
        o << "side " << d->m_side << " at " << d->m_offset << " ";
        Line(o, d->m_line1);
        o << " / ";
        Line(o, d->m_line2);
        if (d->m_text[0]) {
            o << " ";
            Text(o, d->m_text);
        }
        break;
    }
    case BC_DRAW_TEXT_LEFT:
    case BC_DRAW_TEXT_RIGHT:
    case BC_DRAW_TEXT_CENTER:
    case BC_DRAW_TEXT_CENTER_BOX: {
        // All four text kinds are read as BCDrawTextLeft.
        const auto* t = static_cast<const BCDrawTextLeft*>(obj);
        head("text", t->m_style);
        o << t->m_x << " " << t->m_y << " ";
        Text(o, t->m_text);
        break;
    }
    default:
        // An unlisted kind writes only its number and layer.
        o << "kind " << obj->m_kind << " L" << obj->m_attribute;
        break;
    }
    o << "\n";
}

}  // namespace

std::string IDBlockText(const BCDrawBlock* block)
{
    Out o;
    // A null block gives the empty string.
    if (!block)
        return o.s;
    std::vector<const BCDrawBlock*> todo{block};
    std::set<const BCDrawBlock*> seen{block};
    for (std::size_t k = 0; k < todo.size(); ++k) {
        const BCDrawBlock* b = todo[k];
        o << "block " << b->m_name << " L" << b->m_attribute << " objects " << b->m_count << "\n";
        // Writing stops at the first null entry, even though the header already showed m_count.
        for (int i = 0; i < b->m_count && b->m_list[i]; ++i)
            Object(o, b, b->m_list[i], todo, seen);
    }
    return o.s;
}

// A page that GetPage does not find comes back as null, which gives empty text.
std::string IDDrawingText(const IDStairDataGeneral& data, int page) { return IDBlockText(data.GetPage(page)); }

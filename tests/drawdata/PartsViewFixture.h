#pragma once
// Hand-built parts models for the tests of the steps, member, railing-parts and parts-list
// views, and queries over the blocks those views make.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "drawdata/IDStairDataGeneral.h"
#include "foundation/file/BCDrawBlock.h"
#include "foundation/file/BCDrawRegistry.h"
#include "parts/IDExportMetaData.h"
#include "tests/drawdata/SampleParts.h"

namespace viewtest {

// A cross section of the kind and sizes (a, b), with designation and standard.
inline int Section(IDExportMetaData& p, int kind, double a, double b, const char16_t* designation = u"RR 40x3",
                   const char16_t* standard = u"EN 10219")
{
    return sampleparts::Section(p, kind, a, b, designation, standard);
}

inline int Material(IDExportMetaData& p, const char16_t* name = u"S235JR")
{
    const int id = p.AddMaterial();
    IDSetText(p.GetMaterial(id)->m_name, name);
    return id;
}

// A member of the usage with its position text, section and material; count 1, length 1000,
// weight 2.5 kg, square ends.
inline IDMember& Member(IDExportMetaData& p, int usage, const char16_t* position, int section, int material = 0)
{
    return sampleparts::Member(p, usage, section, material, position, 1000.0, 2.5);
}

// The registry block of that name (the last one made), or null.
inline const BCDrawBlock* Block(const IDStairDataGeneral& d, const std::string& name)
{
    const BCDrawBlock* found = nullptr;
    for (int i = 0; i < d.m_registry.GetBlockCount(); ++i)
        if (name == d.m_registry.GetBlock(i)->m_name)
            found = d.m_registry.GetBlock(i);
    return found;
}

inline std::vector<const BCDrawObject*> Objects(const BCDrawBlock* b, int kind, int layer = -1)
{
    std::vector<const BCDrawObject*> out;
    for (int i = 0; b && i < b->m_count; ++i)
        if (b->m_list[i]->m_kind == kind && (layer < 0 || b->m_list[i]->m_attribute == layer))
            out.push_back(b->m_list[i]);
    return out;
}

inline const BCDrawTextLeft* Text(const BCDrawObject* o) { return static_cast<const BCDrawTextLeft*>(o); }
inline std::u16string TextOf(const BCDrawObject* o) { return Text(o)->m_text; }

// Every text of the block of any of the four text kinds.
inline std::vector<const BCDrawTextLeft*> Texts(const BCDrawBlock* b)
{
    std::vector<const BCDrawTextLeft*> out;
    for (int i = 0; b && i < b->m_count; ++i) {
        const int k = b->m_list[i]->m_kind;
        if (k == BC_DRAW_TEXT_LEFT || k == BC_DRAW_TEXT_RIGHT || k == BC_DRAW_TEXT_CENTER ||
            k == BC_DRAW_TEXT_CENTER_BOX)
            out.push_back(Text(b->m_list[i]));
    }
    return out;
}

// The first text equal to t, or null.
inline const BCDrawTextLeft* FindText(const BCDrawBlock* b, const std::u16string& t)
{
    for (const BCDrawTextLeft* x : Texts(b))
        if (t == x->m_text)
            return x;
    return nullptr;
}

// The inserts of a block.
inline std::vector<const BCDrawInsertBlock*> Inserts(const BCDrawBlock* b)
{
    std::vector<const BCDrawInsertBlock*> out;
    for (const BCDrawObject* o : Objects(b, BC_DRAW_INSERT_BLOCK))
        out.push_back(static_cast<const BCDrawInsertBlock*>(o));
    return out;
}

// Segments of the block's lines as (x1, y1, x2, y2), rounded to 0.01.
inline std::vector<std::vector<double>> Segments(const BCDrawBlock* b, int layer = -1)
{
    std::vector<std::vector<double>> out;
    const auto r = [](double v) { return std::round(v * 100.0) / 100.0 + 0.0; };
    for (const BCDrawObject* o : Objects(b, BC_DRAW_LINE, layer)) {
        const BCLine& l = static_cast<const BCDrawLine*>(o)->m_line;
        out.push_back({r(l.m_x1), r(l.m_y1), r(l.m_x2), r(l.m_y2)});
    }
    return out;
}

}  // namespace viewtest

#pragma once
// Floor plans of default and loaded stairs for the drawing data tests, and queries over the
// objects of a block.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawdata/IDStairData.h"
#include "foundation/file/BCDrawBlock.h"
#include "tools/drawdump/DDPlan.h"
#include "tools/drawdump/DDStairs.h"

namespace plantest {

// The default stair of a choice, bound (the test fails when it cannot be made).
inline std::unique_ptr<drawdump::Stairs> Default(const drawdump::StairChoice& choice)
{
    auto s = std::make_unique<drawdump::Stairs>();
    std::string error;
    if (!s->MakeDefault(choice, error))
        ADD_FAILURE() << error;
    return s;
}

inline std::unique_ptr<drawdump::Stairs> Loaded(const std::string& path)
{
    auto s = std::make_unique<drawdump::Stairs>();
    std::string error;
    if (!s->Load(path, error))
        ADD_FAILURE() << error;
    return s;
}

// The floor plan block ("floorplan") of the drawing data's page 0, or null.
inline const BCDrawBlock* FloorPlan(const IDStairDataGeneral& d)
{
    const BCDrawBlock* page = d.GetPage(0);
    if (!page)
        return nullptr;
    for (int i = 0; i < page->m_count; ++i) {
        const BCDrawObject* o = page->m_list[i];
        if (o->m_kind == BC_DRAW_INSERT_BLOCK) {
            const BCDrawBlock* b = static_cast<const BCDrawInsertBlock*>(o)->m_block;
            if (b && std::string(b->m_name) == "floorplan")
                return b;
        }
    }
    return nullptr;
}

// The objects of a block that match.
inline std::vector<const BCDrawObject*> Select(const BCDrawBlock* b, const std::function<bool(const BCDrawObject*)>& f)
{
    std::vector<const BCDrawObject*> out;
    for (int i = 0; b && i < b->m_count; ++i)
        if (f(b->m_list[i]))
            out.push_back(b->m_list[i]);
    return out;
}

inline std::vector<const BCDrawObject*> OfKindOnLayer(const BCDrawBlock* b, int kind, int layer)
{
    return Select(b, [&](const BCDrawObject* o) { return o->m_kind == kind && (layer < 0 || o->m_attribute == layer); });
}

inline const BCDrawStyle* StyleOf(const BCDrawObject* o)
{
    switch (o->m_kind) {
    case BC_DRAW_LINE: return static_cast<const BCDrawLine*>(o)->m_style;
    case BC_DRAW_ARC_LINE: return static_cast<const BCDrawArcLine*>(o)->m_style;
    case BC_DRAW_CIRCLE: return static_cast<const BCDrawCircle*>(o)->m_style;
    case BC_DRAW_ELLIPTICAL_ARC: return static_cast<const BCDrawEllipticalArc*>(o)->m_style;
    case BC_DRAW_DIM_LEN:
    case BC_DRAW_DIM_LEN_ALIGN_NEAR:
    case BC_DRAW_DIM_LEN_ALIGN_FAR: return static_cast<const BCDrawDimLen*>(o)->m_style;
    case BC_DRAW_DIM_ARC1:
    case BC_DRAW_DIM_ARC2:
    case BC_DRAW_DIM_ARC3: return static_cast<const BCDrawDimArc1*>(o)->m_style;
    case BC_DRAW_TEXT_LEFT:
    case BC_DRAW_TEXT_RIGHT:
    case BC_DRAW_TEXT_CENTER:
    case BC_DRAW_TEXT_CENTER_BOX: return static_cast<const BCDrawTextLeft*>(o)->m_style;
    default: return nullptr;
    }
}

inline std::u16string TextOf(const BCDrawObject* o) { return static_cast<const BCDrawTextLeft*>(o)->m_text; }

}  // namespace plantest

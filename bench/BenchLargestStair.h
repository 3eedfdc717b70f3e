#pragma once
// The largest stair of each kind, as the edit benchmarks make it in a document: three flights
// (kind 2000 with two landings), lateral stringers for kind 1000 and saddled stringers for kind
// 2000, the railing a new stair has; kind 1000 with flights of 7000, 4000 and 7000 climbing 5000;
// the spiral stair with as many treads as it holds over two turns.

#include "document/CKalvornDoc.h"
#include "model/ACRectStair.h"
#include "model/ACSpiralStair.h"
#include "model/ACStair.h"

// The new-stair settings the document builds its first stair from.
inline void SetLargestNewStair(KCNewStairSettings& s)
{
    s.m_nflights1 = s.m_nflights2 = 3;
    s.m_nwlines2 = 3;
    s.m_constr_type1 = 3;
    s.m_constr_type2 = 2;
}

// Enlarges the document's new stair of `kind` to the largest: true when it computes.
inline bool EnlargeStair(CKalvornDoc& doc, int kind)
{
    if (kind == KC_KIND_STAIR) {
        ACStairDim dim(doc.m_stair->m_dim);
        dim.m_storey_h = 5000.0;
        dim.m_l[0] = dim.m_l[2] = 7000.0;
        dim.m_l[1] = 4000.0;
        return doc.m_stair->RecalcFromNewDimensions(dim, 1, 1) == 0;
    }
    if (kind == KC_KIND_SPIRAL_STAIR) {
        ACSpiralStair& sp = *doc.m_spiral_stair;
        ACSpiralStairSteps steps(sp.m_steps);
        steps.m_nsteps = sp.MaxTreads();
        steps.SetCommonAngle(720.0 / steps.m_nsteps);
        return sp.SpiralRecalcFromNewDimensions(sp.m_dim, steps, 1, 1) == 0;
    }
    return doc.m_rect_stair && doc.m_rect_stair->m_calc_state == 6;
}

inline double StoreyHeight(const CKalvornDoc& d)
{
    if (d.m_stair)
        return d.m_stair->m_dim.m_storey_h;
    if (d.m_rect_stair)
        return d.m_rect_stair->m_dim.m_storey_h;
    return d.m_spiral_stair->m_dim.m_storey_h;
}

// The storey height as the properties pane and the storey-height dialog set it: the command of
// the stair's kind.
inline int SetStoreyHeightOf(CKalvornDoc& d, double h)
{
    return d.m_spiral_stair ? d.SetSpiralStoreyHeight(h) : d.SetStoreyHeight(h);
}

#pragma once
// Steps the readers and writers of the stair kinds share (not a public header).

#include "document/KIFBNode.h"
#include "document/KIFileBuf.h"
#include "document/KIFileKeys.h"

// The inner and outer flight limits are stored as one value for all flights: the file's entries
// 1 and 2 repeat entry 0. The model is only read (a spiral stair keeps its usable radii and
// walking-area bounds in those entries). `limits` is the record that holds both arrays.
template <class Limits>
void KIFBWriteFlightLimits(BCTreeFile& tree, const Limits& limits)
{
    const double inner[3] = {limits.m_inner_fllim[0], limits.m_inner_fllim[0], limits.m_inner_fllim[0]};
    const double outer[3] = {limits.m_outer_fllim[0], limits.m_outer_fllim[0], limits.m_outer_fllim[0]};
    tree.WriteDoubleArray(KF_GLOBAL_INNER_FLLIM, inner, 3);
    tree.WriteDoubleArray(KF_GLOBAL_OUTER_FLLIM, outer, 3);
}

// The stored control points of both stringers: null, or the label of the one that failed.
template <class Stair>
const char16_t* KIFBReadStringers(const KIFBNode& obj, Stair& s)
{
    if (KIFBReadStrings(obj, 0, s.m_strings[0]) != 0)
        return u"STRINGS 0";
    if (KIFBReadStrings(obj, 1, s.m_strings[1]) != 0)
        return u"STRINGS 1";
    return nullptr;
}

// The railing of a stair of kind 1000 or 2000 at the end of a read: a stair saved without one
// gets the count 1 and a fresh railing; otherwise the stored railing is read, `hand_over` gives
// it what the stair has to add, and it is recalculated. Null, or the label the railing is
// refused with (KIFBRailingLabel).
template <class Stair, class HandOver>
const char16_t* KIFBReadRailingOf(const KIFBNode& obj, Stair& s, HandOver hand_over)
{
    if (s.m_nbanisters == 0) {
        s.m_nbanisters = 1;
        s.CalculateBanister(1);
        return nullptr;
    }
    if (const int rc = KIFBReadBanister(obj, s.m_banister); rc != 0)
        return KIFBRailingLabel(rc);
    hand_over();
    // A side part the stair leaves too short holds its elements back in the recalculation, as
    // the stair's own calculation of the railing does: the file keeps them as chosen. Opening a
    // project is no edit that held them back.
    s.m_banister.Recalc(-1, -1);
    s.m_banister.m_held_back = 0;
    return nullptr;
}

// Origin, construction and both stringers of a stair of kind 1000 or 2000, in file order.
template <class Stair>
void KIFBWriteOriginConstrStrings(BCTreeFile& tree, const Stair& s)
{
    KIFBWriteOrigin(tree, s.m_x0, s.m_y0, s.m_z0, s.m_a0);
    KIFBWriteConstr(s.m_constr, tree);
    KIFBWriteStrings(tree, s.m_strings[0], 0);
    KIFBWriteStrings(tree, s.m_strings[1], 1);
}

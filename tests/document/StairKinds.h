/*
 * Each specialization of KindOps ties one stair model type to its document slots and its own
 * recalculation call, so a single templated test body can drive ACStair, ACRectStair and
 * ACSpiralStair alike. Current and Backup hand out references to the document's unique_ptr
 * members, so a test can reset, move or inspect the stored model in place. Edit and FailingEdit
 * return the recalculation's status unchanged, and ExpectEqual forwards to the matching
 * stair_compare helper.
 */
#pragma once
// The three stair kinds behind one face, for tests that run the same steps on each: the
// document's slots of the kind, an edit that succeeds and one that fails, and the whole-model
// compare.

#include <memory>
#include <string>

#include "document/CKalvornDoc.h"
#include "tests/model/StairCompare.h"

namespace doctest {

// Edit: a new storey height, recalculated (0). FailingEdit: a change the recalculation refuses
// (non-zero).
template <class Model>
struct KindOps;

template <>
struct KindOps<ACStair> {
    static constexpr int kKind = KC_KIND_STAIR;
    static std::unique_ptr<ACStair>& Current(CKalvornDoc& d) { return d.m_stair; }
    static std::unique_ptr<ACStair>& Backup(CKalvornDoc& d) { return d.m_stair_backup; }
    static void CreateDefault(CKalvornDoc& d) { d.CreateDefaultStair(); }
    static double Storey(const ACStair& s) { return s.m_dim.m_storey_h; }
    static int Edit(ACStair& s, double storey)
    {
        // The new height goes into a copy of the dimensions, which the recalculation receives; the
        // test does not write s.m_dim itself.
        ACStairDim dim(s.m_dim);
        dim.m_storey_h = storey;
        return s.RecalcFromNewDimensions(dim, 1, 1);
    }
    static int FailingEdit(ACStair& s)
    {
        ACStairDim dim(s.m_dim);
        // A negative first width is the input that makes RecalcFromNewDimensions return non-zero.
        dim.m_w[0] = -500.0;
        return s.RecalcFromNewDimensions(dim, 1, 1);
    }
    static void ExpectEqual(const ACStair& a, const ACStair& b, const std::string& what)
    {
        stair_compare::ExpectWholeStairsEqual(a, b, what);
    }
};

template <>
struct KindOps<ACRectStair> {
    static constexpr int kKind = KC_KIND_RECT_STAIR;
    static std::unique_ptr<ACRectStair>& Current(CKalvornDoc& d) { return d.m_rect_stair; }
    static std::unique_ptr<ACRectStair>& Backup(CKalvornDoc& d) { return d.m_rect_stair_backup; }
    static void CreateDefault(CKalvornDoc& d) { d.CreateDefaultRectStair(); }
    static double Storey(const ACRectStair& s) { return s.m_dim.m_storey_h; }
    static int Edit(ACRectStair& s, double storey)
    {
        // Unlike the other two kinds, the rect stair is changed in place and then recalculated
        // from its own m_dim, so the model already holds the new height whatever the call returns.
        s.m_dim.SetStoreyHeight(storey);
        return s.RecalcRectStair(1, 1);
    }
    static int FailingEdit(ACRectStair& s)
    {
        // This writes into the model before recalculating, so the bad construction type stays in s
        // even after the refusal.
        s.m_constr.m_type = -1;
        return s.RecalcRectStair(1, 1);
    }
    static void ExpectEqual(const ACRectStair& a, const ACRectStair& b, const std::string& what)
    {
        stair_compare::ExpectRectStairsEqual(a, b, what);
    }
};

template <>
struct KindOps<ACSpiralStair> {
    static constexpr int kKind = KC_KIND_SPIRAL_STAIR;
    static std::unique_ptr<ACSpiralStair>& Current(CKalvornDoc& d) { return d.m_spiral_stair; }
    static std::unique_ptr<ACSpiralStair>& Backup(CKalvornDoc& d) { return d.m_spiral_stair_backup; }
    static void CreateDefault(CKalvornDoc& d) { d.CreateDefaultSpiralStair(); }
    static double Storey(const ACSpiralStair& s) { return s.m_dim.m_storey_h; }
    static int Edit(ACSpiralStair& s, double storey)
    {
        ACSpiralStairDim dim(s.m_dim);
        dim.m_storey_h = storey;
        // The stair's own step counts and spiral flag are passed back as they are, so the storey
        // height is the only input that differs.
        return s.SpiralRecalcFromNewDimensions(dim, s.m_steps, s.m_from_steps, s.m_is_spiral);
    }
    static int FailingEdit(ACSpiralStair& s)
    {
        ACSpiralStairDim dim(s.m_dim);
        // A storey height of 99.0 is the value this kind's recalculation refuses.
        dim.m_storey_h = 99.0;
        return s.SpiralRecalcFromNewDimensions(dim, s.m_steps, s.m_from_steps, s.m_is_spiral);
    }
    static void ExpectEqual(const ACSpiralStair& a, const ACSpiralStair& b, const std::string& what)
    {
        stair_compare::ExpectSpiralStairsEqual(a, b, what);
    }
};

}  // namespace doctest

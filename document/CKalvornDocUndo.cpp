// One-level undo and redo over whole-model copies.

#include <utility>

#include "document/CKalvornDoc.h"

namespace {

template <class Model>
bool CopyPair(std::unique_ptr<Model>& current, std::unique_ptr<Model>& backup, bool to_backup)
{
    if (!current || !backup)
        return false;
    if (to_backup)
        *backup = *current;
    else
        *current = *backup;
    return true;
}

template <class Model>
bool SwapPair(std::unique_ptr<Model>& current, std::unique_ptr<Model>& backup)
{
    if (!current || !backup)
        return false;
    std::swap(current, backup);
    return true;
}

}  // namespace

bool CKalvornDoc::CopyCurrent(bool to_backup)
{
    switch (m_app ? m_app->m_app_type : 0) {
    case KC_KIND_STAIR:
        return CopyPair(m_stair, m_stair_backup, to_backup);
    case KC_KIND_RECT_STAIR:
        return CopyPair(m_rect_stair, m_rect_stair_backup, to_backup);
    case KC_KIND_SPIRAL_STAIR:
        return CopyPair(m_spiral_stair, m_spiral_stair_backup, to_backup);
    default:
        return false;
    }
}

bool CKalvornDoc::TakeBackup()
{
    if (!CopyCurrent(true))
        return false;
    m_undo = 1;
    m_redo = 0;
    return true;
}

bool CKalvornDoc::RestoreBackup()
{
    if (!CopyCurrent(false))
        return false;
    // What a view drew of the stair while the failed change was under way must not outlive it.
    StairPutBack();
    m_undo = m_redo = 0;
    return true;
}

bool CKalvornDoc::SwapCurrent()
{
    // The first kind with a model: only the kind in force has one.
    const bool swapped = m_stair ? SwapPair(m_stair, m_stair_backup)
                         : m_rect_stair ? SwapPair(m_rect_stair, m_rect_stair_backup)
                                        : SwapPair(m_spiral_stair, m_spiral_stair_backup);
    if (swapped) {
        StairPutBack();
        RefreshStairRef();
    }
    return swapped;
}

// The stair given back may have other groups than the one it replaces (beams or stringers,
// railings, flights): the tree is filled again, or it would offer groups the stair no longer has.
void CKalvornDoc::RefreshTreeAfterSwap()
{
    if (CanRefresh())
        RefreshTree();
}

void CKalvornDoc::OnEditUndo()
{
    if (!m_undo || !SwapCurrent())
        return;
    m_undo = 0;
    m_redo = 1;
    RefreshModelShown();
    RefreshTreeAfterSwap();
}

void CKalvornDoc::OnEditRedo()
{
    if (!m_redo || !SwapCurrent())
        return;
    m_undo = 1;
    m_redo = 0;
    RefreshModelShown();
    RefreshTreeAfterSwap();
}

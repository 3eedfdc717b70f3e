/*
 * Carries out the design view's calls on the document, which is fetched from the shell on every
 * call. Edit, delete and step calls go to the document's dispatchers. Selection and move calls go
 * straight to the railing and stringer objects of the stair model that exists. Each call does
 * nothing, or returns 0, when the document or the needed model is missing. Moves that report a
 * change pass through Moved so the document records a stair change. Status text, repaint and 3D
 * refresh go to the owner's callbacks and are skipped while those are unset.
 */
#include "views/design/KCDocDesignCalls.h"

#include <algorithm>

#include "document/CKalvornDoc.h"
#include "foundation/core/KCNotifier.h"

CKalvornDoc* KCDocDesignCalls::Doc() const
{
    // The pointer is read on every call rather than kept, so each method sees whatever document
    // the shell holds now, which may be null.
    return m_app.m_document;
}

// The clicks go to the document's dispatchers, which read the view shown and the pick mode.
void KCDocDesignCalls::EditByHitCode(int code)
{
    if (CKalvornDoc* d = Doc())
        d->EditByHitCode(code);
}

void KCDocDesignCalls::EditRectStairItem(int code)
{
    if (CKalvornDoc* d = Doc())
        d->EditRectStairItem(code);
}

void KCDocDesignCalls::EditBanisterItem(int code, int flight, double station, double y)
{
    if (CKalvornDoc* d = Doc())
        d->EditBanisterItem(code, flight, station, y);
}

void KCDocDesignCalls::EditRectBanisterItem(int code, int flight, double station, double y)
{
    if (CKalvornDoc* d = Doc())
        d->EditRectBanisterItem(code, flight, station, y);
}

void KCDocDesignCalls::DeletePostOrControlPoint()
{
    // Only the low 12 bits of the tree selection word are passed, which hold the sub-item such as
    // a post or point delete mode; higher bits such as 0x2000 are dropped.
    if (CKalvornDoc* d = Doc())
        d->DeletePostOrControlPoint(d->m_tree_command & 0xFFF);
}


void KCDocDesignCalls::ClearSelection()
{
    if (CKalvornDoc* d = Doc())
        d->ClearSelection();
}

void KCDocDesignCalls::SetStartDirection(double degrees)
{
    if (CKalvornDoc* d = Doc())
        d->SetStartDirection(degrees);
}

void KCDocDesignCalls::DeleteLastStep()
{
    if (CKalvornDoc* d = Doc())
        d->DeleteLastStep();
}

void KCDocDesignCalls::DeleteAllSteps()
{
    if (CKalvornDoc* d = Doc())
        d->DeleteAllSteps();
}

void KCDocDesignCalls::SelectBeam(int kind, int beam)
{
    CKalvornDoc* d = Doc();
    if (!d)
        return;
    // Kind 1000 uses the stair's shape marks and 2000 the rect stair's. Any other kind, or a
    // missing model, leaves marks null, and nothing is selected.
    int* marks = kind == 1000 && d->m_stair ? d->m_stair->m_shapes.m_selected
                 : kind == 2000 && d->m_rect_stair ? d->m_rect_stair->m_info.m_selected
                                                   : nullptr;
    if (!marks)
        return;
    // All three marks are reset before the beam goes into the third, so no earlier first or second
    // mark survives; a beam of -1 leaves all three cleared.
    marks[0] = marks[1] = marks[2] = -1;
    marks[2] = beam;
}

namespace {

// Kind 1000 maps to the stair's railing and 2000 to the rect stair's. Any other kind, including
// 3000, gives null, as does a missing model; the spiral railing is reached directly by its own
// calls.
ACBanister* Railing(CKalvornDoc* d, int kind)
{
    if (!d)
        return nullptr;
    if (kind == 1000 && d->m_stair)
        return &d->m_stair->m_banister;
    if (kind == 2000 && d->m_rect_stair)
        return &d->m_rect_stair->m_banister;
    return nullptr;
}

ACStrings* Stringer(CKalvornDoc* d, KCStringerSide s)
{
    // The side is cast straight to an index into m_strings (Inner 0, Outer 1). Only the kind-1000
    // stair is looked at here.
    return d && d->m_stair ? &d->m_stair->m_strings[static_cast<int>(s)] : nullptr;
}

// The moves below change the stair in place, without a command or a refresh of the views: the
// document counts them as changes of the stair, so that the 3D view follows them.
int Moved(CKalvornDoc* d, int moved)
{
    // A zero count or a null document skips StairChanged. The count is returned unchanged so
    // callers can still test it.
    if (moved && d)
        d->StairChanged();
    return moved;
}

}  // namespace

void KCDocDesignCalls::SelectPost(int kind, int flight, int post, KCRailingSide side)
{
    if (ACBanister* b = Railing(Doc(), kind))
        b->SelectPost(flight, post, static_cast<int>(side));
}

void KCDocDesignCalls::SelectControlPoint(int flight, int point, KCRailingSide side)
{
    // Only the kind-1000 railing is used. The banister takes the point before the flight, the
    // reverse of this call's order.
    if (ACBanister* b = Railing(Doc(), 1000))
        b->SelectControlPoint(point, flight, static_cast<int>(side));
}

int KCDocDesignCalls::MovePostTo(int kind, KCRailingSide side, int flight, double station)
{
    ACBanister* b = Railing(Doc(), kind);
    // A negative flight or a missing railing gives 0 without calling the banister, so no change is
    // reported.
    return Moved(Doc(), b && flight >= 0 ? b->MoveSelectedPostTo(static_cast<int>(side), station, flight) : 0);
}

int KCDocDesignCalls::MoveControlPointTo(KCRailingSide side, int flight, double station)
{
    ACBanister* b = Railing(Doc(), 1000);
    return Moved(Doc(), b && flight >= 0 ? b->MoveSelectedControlPointTo(static_cast<int>(side), station, flight) : 0);
}

void KCDocDesignCalls::MovePostBy(KCRailingSide side, double distance)
{
    CKalvornDoc* d = Doc();
    // No kind is passed in, so the stair (1000) is used when it exists and the rect stair (2000)
    // otherwise; with neither, Railing returns null.
    if (ACBanister* b = Railing(d, d && d->m_stair ? 1000 : 2000)) {
        b->MoveSelectedPostBy(distance, static_cast<int>(side));
        // The by-distance move returns no count, so a change is reported whenever the railing
        // exists, whether or not anything was selected.
        Moved(d, 1);
    }
}

void KCDocDesignCalls::MoveControlPointBy(KCRailingSide side, double distance)
{
    if (ACBanister* b = Railing(Doc(), 1000)) {
        b->MoveSelectedControlPointBy(distance, static_cast<int>(side));
        Moved(Doc(), 1);
    }
}

void KCDocDesignCalls::SelectSpiralPost(int post, KCRailingSide side)
{
    CKalvornDoc* d = Doc();
    if (d && d->m_spiral_stair)
        d->m_spiral_stair->m_banister.SelectPost(post, static_cast<int>(side));
}

int KCDocDesignCalls::MoveSpiralPostTo(KCRailingSide side, int line_kind, double x)
{
    CKalvornDoc* d = Doc();
    // The spiral railing belongs to its own model and takes the line kind before the side.
    return Moved(d, d && d->m_spiral_stair
                        ? d->m_spiral_stair->m_banister.MoveSelectedPostTo(line_kind, static_cast<int>(side), x)
                        : 0);
}

void KCDocDesignCalls::SelectStringerPoint(KCStringerSide stringer, int index, int upper)
{
    if (ACStrings* s = Stringer(Doc(), stringer))
        s->SelectControlPoint(index, upper);
}

int KCDocDesignCalls::MoveStringerPointTo(KCStringerSide stringer, double x)
{
    ACStrings* s = Stringer(Doc(), stringer);
    // The first argument is passed as 0; the returned count decides whether StairChanged runs.
    return Moved(Doc(), s ? s->MoveSelectedControlPointTo(0, x) : 0);
}

void KCDocDesignCalls::MoveStringerPointBy(KCStringerSide stringer, double distance)
{
    // Unlike the railing's by-distance moves, the stringer's returns a count, so a move of nothing
    // reports no change.
    if (ACStrings* s = Stringer(Doc(), stringer))
        Moved(Doc(), s->MoveSelectedControlPointBy(distance));
}

void KCDocDesignCalls::CopyStringLinesToBanister(KCStringerSide stringer)
{
    CKalvornDoc* d = Doc();
    if (d && d->m_stair) {
        // Hands the chosen stringer side to the stair's railing update. The change is then
        // reported without checking a result.
        d->m_stair->RailingOnMovedStringer(1, static_cast<int>(stringer));
        Moved(d, 1);
    }
}

bool KCDocDesignCalls::AskYesNo(const char16_t* text)
{
    // A null text is shown as an empty message. Any answer other than KC_IDYES gives false.
    return KCNotifyUser(text ? text : u"", u"", KC_MB_YESNO) == KC_IDYES;
}

void KCDocDesignCalls::RefreshTree()
{
    m_app.RefreshTreePane();
}

void KCDocDesignCalls::SetStatusText(const char16_t* text)
{
    if (m_status)
        m_status(text);
}

void KCDocDesignCalls::Repaint()
{
    if (m_repaint)
        m_repaint();
}

void KCDocDesignCalls::EditSpiralStairItem(int code)
{
    if (CKalvornDoc* d = Doc())
        d->EditSpiralStairItem(code);
}

void KCDocDesignCalls::EditSpiralBanisterItem(int code, int line_kind, double position)
{
    if (CKalvornDoc* d = Doc())
        d->EditSpiralBanisterItem(code, line_kind, position);
}

#include "views/design/KCDocDesignCalls.h"

#include <algorithm>

#include "document/CKalvornDoc.h"
#include "foundation/core/KCNotifier.h"

KCPlanEditCall KCStairPlanEditOf(int hit, int sub)
{
    KCPlanEditCall c;
    if (hit < 0)
        return c;
    const KCHitCode h = KCSplitHitCode(hit);
    auto measure = [&](int code, int index = 0) {
        c.edit = KCPlanEdit::Measure;
        c.code = code;
        c.index = index;
    };
    switch (h.kind) {
    case 2:
        switch (h.first) {
        case 1:  // flight lengths
        case 2:  // flight widths
        case 4:  // wall distances
        case 5:  // wall distances from the construction
            if (h.second <= 2)
                measure((h.first == 1 ? 1 : h.first == 2 ? 7 : h.first == 4 ? 10 : 13) + h.second);
            break;
        case 3:
            if (h.second <= 1)
                measure(20 + h.second);
            break;
        case 6:
            measure(45, h.second);
            break;
        case 19:
            measure(46, h.second);
            break;
        case 7:
            if (h.second == 0 || h.second == 3) {
                c.edit = KCPlanEdit::FlightLimits;
                c.index = h.second == 0 ? 1 : 0;
            }
            break;
        case 8:
            c.edit = KCPlanEdit::WalkingLineDistance;
            break;
        case 9:
            measure(43);
            break;
        case 10:
            measure(44);
            break;
        case 11:
            measure(41);
            break;
        case 12:
            c.edit = KCPlanEdit::LastStep;
            break;
        default:
            break;
        }
        break;
    case 4:
        if (sub == 0x80A) {
            c.edit = KCPlanEdit::CycleStringerEnd;
            c.index = h.first;
        } else if (sub == 0x809) {
            c.edit = KCPlanEdit::MoveStringer;
            c.index = h.first;
        }
        break;
    case 1:
        if (sub == 0x80B) {
            c.edit = KCPlanEdit::RotateNosing;
            c.index = h.first;
        }
        break;
    case 5:
    case 6:
        c.edit = KCPlanEdit::StepMeasure;
        c.code = h.first;
        c.index = h.second;
        c.side = h.kind == 5 ? 0 : 1;
        break;
    default:
        break;
    }
    return c;
}

CKalvornDoc* KCDocDesignCalls::Doc() const
{
    return m_app.m_document;
}

void KCDocDesignCalls::EditByHitCode(int code)
{
    CKalvornDoc* d = Doc();
    if (!d || !d->IsActiveKind(1000) || !(d->m_stair_ref.m_view_item & 0x100))
        return;
    const KCPlanEditCall c = KCStairPlanEditOf(code, d->m_tree_command & 0xFFF);
    switch (c.edit) {
    case KCPlanEdit::Measure:
        d->EditStairMeasure(c.code, c.index);
        break;
    case KCPlanEdit::FlightLimits:
        d->EditFlightLimits(c.index);
        break;
    case KCPlanEdit::WalkingLineDistance:
        d->EditWalkingLineDistance();
        break;
    case KCPlanEdit::LastStep:
        d->EditLastStep();
        break;
    case KCPlanEdit::CycleStringerEnd:
        d->CycleStringerEnd(c.index);
        break;
    case KCPlanEdit::MoveStringer:
        d->MoveStringerBySlider(c.index);
        break;
    case KCPlanEdit::RotateNosing:
        d->RotateNosingBySlider(c.index);
        break;
    case KCPlanEdit::StepMeasure:
        d->EditStepMeasure(c.code, c.index, c.side);
        break;
    case KCPlanEdit::NoEdit:
        break;
    }
}

// The dispatchers of the other kinds and of the railing items come with their commands.
void KCDocDesignCalls::EditRectStairItem(int) {}
void KCDocDesignCalls::EditBanisterItem(int, int, double, double) {}
void KCDocDesignCalls::EditRectBanisterItem(int, int, double, double) {}
void KCDocDesignCalls::DeletePostOrControlPoint() {}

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
    int* marks = kind == 1000 && d->m_stair ? d->m_stair->m_shapes.m_selected
                 : kind == 2000 && d->m_rect_stair ? d->m_rect_stair->m_info.m_selected
                                                   : nullptr;
    if (!marks)
        return;
    marks[0] = marks[1] = marks[2] = -1;
    marks[2] = beam;
}

namespace {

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
    return d && d->m_stair ? &d->m_stair->m_strings[static_cast<int>(s)] : nullptr;
}

}  // namespace

void KCDocDesignCalls::SelectPost(int kind, int flight, int post, KCRailingSide side)
{
    if (ACBanister* b = Railing(Doc(), kind))
        b->SelectPost(flight, post, static_cast<int>(side));
}

void KCDocDesignCalls::SelectControlPoint(int flight, int point, KCRailingSide side)
{
    if (ACBanister* b = Railing(Doc(), 1000))
        b->SelectControlPoint(point, flight, static_cast<int>(side));
}

int KCDocDesignCalls::MovePostTo(int kind, KCRailingSide side, int flight, double station)
{
    ACBanister* b = Railing(Doc(), kind);
    return b && flight >= 0 ? b->MoveSelectedPostTo(static_cast<int>(side), station, flight) : 0;
}

int KCDocDesignCalls::MoveControlPointTo(KCRailingSide side, int flight, double station)
{
    ACBanister* b = Railing(Doc(), 1000);
    return b && flight >= 0 ? b->MoveSelectedControlPointTo(static_cast<int>(side), station, flight) : 0;
}

void KCDocDesignCalls::MovePostBy(KCRailingSide side, double distance)
{
    CKalvornDoc* d = Doc();
    if (ACBanister* b = Railing(d, d && d->m_stair ? 1000 : 2000))
        b->MoveSelectedPostBy(distance, static_cast<int>(side));
}

void KCDocDesignCalls::MoveControlPointBy(KCRailingSide side, double distance)
{
    if (ACBanister* b = Railing(Doc(), 1000))
        b->MoveSelectedControlPointBy(distance, static_cast<int>(side));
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
    return d && d->m_spiral_stair ? d->m_spiral_stair->m_banister.MoveSelectedPostTo(line_kind, static_cast<int>(side), x)
                                  : 0;
}

void KCDocDesignCalls::SelectStringerPoint(KCStringerSide stringer, int index, int upper)
{
    if (ACStrings* s = Stringer(Doc(), stringer))
        s->SelectControlPoint(index, upper);
}

int KCDocDesignCalls::MoveStringerPointTo(KCStringerSide stringer, double x)
{
    ACStrings* s = Stringer(Doc(), stringer);
    return s ? s->MoveSelectedControlPointTo(0, x) : 0;
}

void KCDocDesignCalls::MoveStringerPointBy(KCStringerSide stringer, double distance)
{
    if (ACStrings* s = Stringer(Doc(), stringer))
        s->MoveSelectedControlPointBy(distance);
}

void KCDocDesignCalls::CopyStringLinesToBanister(KCStringerSide stringer)
{
    CKalvornDoc* d = Doc();
    if (d && d->m_stair)
        d->m_stair->CopyStringLinesToBanister(1, static_cast<int>(stringer));
}

bool KCDocDesignCalls::AskYesNo(const char16_t* text)
{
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

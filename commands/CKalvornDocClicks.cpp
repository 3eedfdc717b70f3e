// Clicks in the design view of stairs with winding or rectangular steps: the plan's measures,
// steps, beams and measured steps, the stringer views' control points and bottom tread, the
// railing views' pieces, the railing item clicks under the pick modes for posts and control
// points, and the winding zone commands they reach.

#include <algorithm>

#include "commands/DlgBrngRecord.h"
#include "commands/KCClickDispatch.h"
#include "commands/KCEditFrame.h"
#include "commands/KCRailingFrame.h"
#include "model/ACRectStair.h"
#include "model/ACStair.h"
#include "model/railing/ACBanister.h"

namespace {

// Pick modes of the construction tree (low 12 bits of the selection word).
constexpr int kPickFlag = 0x800;
// Every pick mode has bit 0x800 set, which RailingItemClick tests through kPickFlag before
// comparing exact modes.
constexpr int kPickPostSet = 0x801, kPickPostDelete = 0x802, kPickPostSpread = 0x804, kPickPointSet = 0x805,
              kPickPointDelete = 0x806, kPickBeamsMove = 0x809, kPickBeamJoints = 0x80A, kPickEdit = 0x80B,
              kPickWinders = 0x80C, kPickZoneOptions = 0x80D;
// This bit lies above the low 12 bits, so masking with 0xFFF drops it before any pick-mode
// comparison.
constexpr int kPickOuterSide = 0x2000;

// The family values are tested as bits with &. kViewPlan (256 = 0x100) falls in the plan family,
// and both stringer views (1024, 1025) fall in the stringer family.
constexpr int kViewPlanFamily = 0x100, kViewRailingFamily = 0x200, kViewStringerFamily = 0x400;
constexpr int kViewPlan = 256, kViewInnerStringer = 1024, kViewOuterStringer = 1025;

// Unpacked from one byte each of the hit code. For example, hit 0x020305 gives kind 5, part 3 and
// index 2.
struct Hit {
    int kind, part, index;
};

// Arguments not given stay 0, and clear_selection keeps the KCClickCall default.
KCClickCall Call(KCClickCmd cmd, int a0 = 0, int a1 = 0, int a2 = 0, int a3 = 0)
{
    KCClickCall c;
    c.cmd = cmd;
    c.a[0] = a0;
    c.a[1] = a1;
    c.a[2] = a2;
    c.a[3] = a3;
    return c;
}

// The measure handles both stair kinds share (parts 1 to 7, 12 and 19); false when the part is
// none of them.
bool SharedPlanMeasure(const Hit& h, KCClickCmd measure, KCClickCall& c)
{
    // For parts 1, 2, 4 and 5 the measure number is a base (1, 7, 10, 13) plus the index. For
    // example, part 2 index 1 gives measure 8. An index out of range still returns true with c
    // untouched, so the click does nothing rather than falling to the kind-specific parts.
    switch (h.part) {
    case 1:
    case 2:
    case 4:
    case 5:
        if (h.index <= 2)
            c = Call(measure, (h.part == 1 ? 1 : h.part == 2 ? 7 : h.part == 4 ? 10 : 13) + h.index, 0);
        return true;
    case 3:
        if (h.index <= 1)
            c = Call(measure, 20 + h.index, 0);
        return true;
    case 6:
        c = Call(measure, 45, h.index);
        return true;
    case 19:
        c = Call(measure, 46, h.index);
        return true;
    case 7:
        // Index 0 opens the inner limit (argument 1) and index 3 the outer (0); other indices do
        // nothing.
        if (h.index == 0 || h.index == 3)
            c = Call(KCClickCmd::FlightLimits, h.index == 0 ? 1 : 0);
        return true;
    case 12:
        c = Call(KCClickCmd::LastStep);
        return true;
    default:
        return false;
    }
}

// A beam or stringer (kind 4): its end variants or its slider, by the pick mode.
KCClickCall BeamClick(const Hit& h, int pick)
{
    // Under any other pick mode a beam click gives the empty call.
    if (pick == kPickBeamJoints)
        return Call(KCClickCmd::CycleStringerEnd, h.part);
    if (pick == kPickBeamsMove)
        return Call(KCClickCmd::MoveStringer, h.part);
    return {};
}

KCClickCall StairPlan(const Hit& h, int pick)
{
    KCClickCall c;
    const KCClickCmd measure = KCClickCmd::StairMeasure;
    // Kind 2 is a measure handle, 4 a beam, 1 a step under the edit, zone-option or winders pick
    // mode, and 5/6 a measured step. The third argument tells 5 (0) from 6 (1).
    switch (h.kind) {
    case 2:
        if (SharedPlanMeasure(h, measure, c))
            return c;
        if (h.part == 8)
            return Call(KCClickCmd::WalkingLineDistance);
        if (h.part >= 9 && h.part <= 11)
            return Call(measure, h.part == 9 ? 43 : h.part == 10 ? 44 : 41, 0);
        return c;
    case 4:
        return BeamClick(h, pick);
    case 1:
        if (pick == kPickEdit)
            return Call(KCClickCmd::RotateNosing, h.part);
        if (pick == kPickZoneOptions)
            return Call(KCClickCmd::ZoneOptions, h.part);
        if (pick == kPickWinders)
            return Call(KCClickCmd::ZoneBoundary, h.part);
        return c;
    case 5:
    case 6:
        return Call(KCClickCmd::StepMeasure, h.part, h.index, h.kind == 5 ? 0 : 1);
    default:
        return c;
    }
}

KCClickCall RectStairPlan(const Hit& h, int pick)
{
    KCClickCall c;
    const KCClickCmd measure = KCClickCmd::RectStairMeasure;
    switch (h.kind) {
    case 2:
        if (SharedPlanMeasure(h, measure, c))
            return c;
        // Part 13 index 0 maps to measure 31; any other index maps to 32.
        if (h.part == 13)
            return Call(measure, h.index == 0 ? 31 : 32, 0);
        // Parts 14 (index 0 to 3) map to measures 27 to 30, and parts 15 to 17 map to 24 to 26.
        if (h.part == 14 && h.index <= 3)
            return Call(measure, 27 + h.index, 0);
        if (h.part >= 15 && h.part <= 17)
            return Call(measure, 24 + h.part - 15, 0);
        return c;
    case 4:
        return BeamClick(h, pick);
    case 1:
        if (pick == kPickEdit)
            return Call(KCClickCmd::StepGoing, h.part);
        return c;
    default:
        return c;
    }
}

KCClickCall StringerView(const Hit& h, int view)
{
    // Inner stringer hits use kinds 17 to 19 and outer ones 33 to 35. Kind base+1 passes 1 and
    // base+2 passes 0 as the second argument.
    const int base = view == kViewInnerStringer ? 16 : 32;
    const int stringer = view == kViewInnerStringer ? 0 : 1;
    if (h.kind == base + 1)
        return Call(KCClickCmd::StringerPoint, h.index, 1, stringer);
    if (h.kind == base + 2)
        return Call(KCClickCmd::StringerPoint, h.index, 0, stringer);
    if (h.kind == base + 3 && h.part == 1)
        return Call(KCClickCmd::BottomTread, 1);
    return {};
}

// A railing view: kinds 0x10 + n of the inner side, 0x20 + n of the outer side.
KCClickCall RailingView(const Hit& h, bool kind1000)
{
    // For example, kind 0x24 is outer with n = 4, and 0x15 is inner with n = 5.
    const bool outer = h.kind >= 0x20 && h.kind < 0x30;
    if (!outer && !(h.kind >= 0x10 && h.kind < 0x20))
        return {};
    const int n = h.kind & 0x0F;
    const int inner = outer ? 0 : 1;  // the side as most railing commands take it
    const int i = h.index;
    // Control points of the railing exist only for kind 1000; the rectangular stair gets the empty
    // call.
    if (n == 2)
        return kind1000 ? Call(KCClickCmd::BanisterControlPoint, i, h.part, inner) : KCClickCall{};
    // Only n from 4 to 7 reaches the switch.
    if (n < 4 || n > 7)
        return {};
    KCClickCall c;
    switch (n) {
    case 4:
        if (h.part == 1)
            c = Call(KCClickCmd::HandrailConnection, inner, i);
        else if (h.part == 2)
            c = Call(KCClickCmd::BoomConnection, inner, i);
        else if (h.part == 3)
            c = Call(KCClickCmd::FBConnection, i, inner);
        break;
    case 5:
        if (h.part == 6 || h.part == 7)
            c = Call(KCClickCmd::HandrailEndings, i, inner, h.part - 6);
        else if (h.part == 8 || h.part == 9)
            c = Call(KCClickCmd::BoomsAndBeams, i % 4, inner, (i / 4) % 2, h.part - 8);
        else if (h.part == 10 || h.part == 11)
            c = Call(KCClickCmd::FBEnds, i, inner, h.part - 10);
        break;
    case 6:
        if (h.part >= 13 && h.part <= 24) {
            // Parts 13-15 distance to the previous post, 16-18 first post, 19-21 last post,
            // 22-24 from the nosing; one part per flight.
            static constexpr int kMeasureOfGroup[4] = {4, 1, 2, 3};
            // For example, part 17 gives (17-13) % 3 = 1 for the flight and group (17-13) / 3 = 1,
            // which is first post with measure 1. Part 13 is group 0 with measure 4.
            c = Call(KCClickCmd::PostDistance, inner, (h.part - 13) % 3, i, kMeasureOfGroup[(h.part - 13) / 3]);
        }
        break;
    default:  // 7
        if (h.part >= 25 && h.part <= 29)
            c = Call(KCClickCmd::Handrail, outer ? 1 : 0, h.part - 24);
        break;
    }
    // This is set even when no case matched, so KCRunClickCall then only clears the selection.
    c.clear_selection = true;
    return c;
}

// A click under a pick mode for posts or control points.
void RailingItemClick(CKalvornDoc& d, bool kind1000, int hit, int flight, double c, double y)
{
    // The tree command word holds the pick mode in its low 12 bits and the side in bit 0x2000.
    const int word = d.m_tree_command;
    const int pick = word & 0xFFF;
    const int view = d.m_stair_ref.m_view_item;
    if (!(pick & kPickFlag) || view == kViewPlan)
        return;
    const bool outer = (word & kPickOuterSide) != 0;
    // The flag is 0 for the outer side and 1 for the inner side, the same convention as `inner` in
    // RailingView.
    const int side = outer ? 0 : 1;  // the railing's side flag
    if (view & kViewRailingFamily) {
        ACBanister& ban = *ActiveRailing(d);
        if (pick == kPickPostSet) {
            // Setting a post needs no hit: the clicked station c and flight place it.
            ban.AddPostAt(side, 0, c, flight);
            d.RefreshModelChanged();
            return;
        }
        if (pick == kPickPointSet) {
            // Control points go only to kind 1000 and a flight below min(nflights, 3). Side part
            // index is 3 + flight on the outer side and flight on the inner. For example, outer
            // flight 1 gives m_side_parts[4].
            if (kind1000 && flight >= 0 && flight < std::min(ban.m_nflights, 3)) {
                ban.m_side_parts[(outer ? 3 : 0) + flight].AddControlPoint(c);
                d.RefreshModelChanged();
            }
            return;
        }
        // Delete and spread act on the clicked item, so they need a hit above 0.
        if (hit <= 0)
            return;
        if (pick == kPickPostDelete || (kind1000 && pick == kPickPointDelete)) {
            d.DeletePostOrControlPoint(pick);
        } else if (pick == kPickPostSpread) {
            // The posts marked for the dialog are shown, no change: the dialog's OK is one.
            d.RefreshModelShown();
            ban.SelectAllPostsOfFlight(flight, side);
            d.EditBanisterPostDistances(flight, side);
            d.ClearSelection();
            d.RefreshModelShown();
        }
        return;
    }
    if (view & kViewStringerFamily) {
        if (pick == kPickPointSet) {
            // Stringer index 1 is the outer stringer, the reverse of the railing's side flag
            // above.
            const int s = outer ? 1 : 0;
            if (kind1000) {
                const int r = d.m_stair->m_strings[s].AddControlPoint(c, y);
                // On kind 1000 the railing is then adjusted to the moved stringer with the value
                // AddControlPoint returned.
                d.m_stair->RailingOnMovedStringer(r, s);
            } else {
                d.m_rect_stair->m_strings[s].AddControlPoint(c, y);
            }
            d.RefreshModelChanged();
        } else if (pick == kPickPointDelete && hit > 0) {
            d.DeletePostOrControlPoint(pick);
        }
    }
}

}  // namespace

KCClickCall KCClickCallOf(bool kind1000, int view, int pick_mode, int hit)
{
    // A negative hit means nothing was hit and gives the empty call; the side bit is dropped from
    // the pick mode.
    if (hit < 0)
        return {};
    const Hit h{hit & 0xFF, (hit >> 8) & 0xFF, (hit >> 16) & 0xFF};
    const int pick = pick_mode & 0xFFF;
    // The plan family is tested first, then the two exact stringer views, then the railing family.
    if (view & kViewPlanFamily)
        return kind1000 ? StairPlan(h, pick) : RectStairPlan(h, pick);
    if (view == kViewInnerStringer || view == kViewOuterStringer)
        return StringerView(h, view);
    if (view & kViewRailingFamily)
        return RailingView(h, kind1000);
    return {};
}

void KCRunClickCall(CKalvornDoc& d, const KCClickCall& c)
{
    // The selection is cleared before the command runs, so the command starts with no selection.
    if (c.clear_selection)
        d.ClearSelection();
    const int* a = c.a;
    switch (c.cmd) {
    case KCClickCmd::None:
        break;
    case KCClickCmd::StairMeasure:
        d.EditStairMeasure(a[0], a[1]);
        break;
    case KCClickCmd::RectStairMeasure:
        d.EditRectStairMeasure(a[0], a[1]);
        break;
    case KCClickCmd::FlightLimits:
        d.EditFlightLimits(a[0]);
        break;
    case KCClickCmd::WalkingLineDistance:
        d.EditWalkingLineDistance();
        break;
    case KCClickCmd::LastStep:
        d.EditLastStep();
        break;
    case KCClickCmd::CycleStringerEnd:
        d.CycleStringerEnd(a[0]);
        break;
    case KCClickCmd::MoveStringer:
        d.MoveStringerBySlider(a[0]);
        break;
    case KCClickCmd::RotateNosing:
        d.RotateNosingBySlider(a[0]);
        break;
    case KCClickCmd::ZoneOptions:
        d.EditWindingZoneOptions(a[0]);
        break;
    case KCClickCmd::ZoneBoundary:
        d.MoveWindingZoneBoundary(a[0]);
        break;
    case KCClickCmd::StepMeasure:
        d.EditStepMeasure(a[0], a[1], a[2]);
        break;
    case KCClickCmd::StepGoing:
        d.EditStepGoing(a[0]);
        break;
    case KCClickCmd::StringerPoint:
        d.EditStringerControlPointBySlider(a[0], a[1], a[2]);
        break;
    case KCClickCmd::BottomTread:
        d.EditBottomTread(a[0]);
        break;
    case KCClickCmd::BanisterControlPoint:
        d.EditBanisterControlPointBySlider(a[0], a[1], a[2]);
        break;
    case KCClickCmd::HandrailConnection:
        d.EditHandrailConnection(a[0], a[1]);
        break;
    case KCClickCmd::BoomConnection:
        d.EditBoomConnection(a[0], a[1]);
        break;
    case KCClickCmd::FBConnection:
        d.EditFBConnection(a[0], a[1]);
        break;
    case KCClickCmd::HandrailEndings:
        d.EditBanisterHandrailEndings(a[0], a[1], a[2]);
        break;
    case KCClickCmd::BoomsAndBeams:
        d.EditBanisterBoomsAndBeams(a[0], a[1], a[2], a[3]);
        break;
    case KCClickCmd::FBEnds:
        d.EditBanisterFBEnds(a[0], a[1], a[2]);
        break;
    case KCClickCmd::PostDistance:
        d.EditPostDistance(a[0], a[1], a[2], a[3]);
        break;
    case KCClickCmd::Handrail:
        d.EditBanisterHandrail(a[0], a[1]);
        break;
    }
}

void CKalvornDoc::EditByHitCode(int hit)
{
    // Only runs when the winding stair is active; the rectangular stair comes through
    // EditRectStairItem.
    if (IsActiveKind(KC_KIND_STAIR))
        KCRunClickCall(*this, KCClickCallOf(true, m_stair_ref.m_view_item, m_tree_command, hit));
}

void CKalvornDoc::EditRectStairItem(int hit)
{
    if (IsActiveKind(KC_KIND_RECT_STAIR))
        KCRunClickCall(*this, KCClickCallOf(false, m_stair_ref.m_view_item, m_tree_command, hit));
}

void CKalvornDoc::EditBanisterItem(int hit, int flight, double station, double y)
{
    if (IsActiveKind(KC_KIND_STAIR))
        RailingItemClick(*this, true, hit, flight, station, y);
}

void CKalvornDoc::EditRectBanisterItem(int hit, int flight, double station, double y)
{
    if (IsActiveKind(KC_KIND_RECT_STAIR))
        RailingItemClick(*this, false, hit, flight, station, y);
}

int CKalvornDoc::EditWindingZoneOptions(int step)
{
    if (!IsActiveKind(KC_KIND_STAIR))
        return KC_CMD_NOT_DONE;
    const ACWZone* zone = m_stair->m_wline.FindZoneOfStep(step);
    // A step outside any zone, or a zone without the dialog's zone bits, gives no dialog.
    if (!zone || (zone->m_kind & DLG_BRNG_ZONE_BITS) == 0)
        return KC_CMD_NOT_DONE;
    // The dialog works on a copy of the walking line: a cancelled dialog leaves the zone as it was.
    ACWLine copy(m_stair->m_wline);
    const int kind = zone->m_kind;
    DlgBrngRecord rec;
    // zone minus the zone array is its index in the walking line; the same index selects the
    // copy's zone, so the dialog edits only the copy.
    rec.m_zone = &copy.m_zones[zone - m_stair->m_wline.m_zones];
    rec.m_wline = &copy;
    // A cancel returns before the backup, with nothing changed.
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    // The kind read before the dialog and the chosen method are written into the stair's own
    // walking line.
    DlgBrngWrite(kind, rec.m_method, m_stair->m_wline);
    // Here 0 from RebalanceAndRecalc is the failure case, the reverse of the codes passed to
    // FinishEdit.
    if (m_stair->RebalanceAndRecalc() == 0) {
        RestoreAndReport(*this, KCFailPolicy::FixedText, 0, KCFailOrder::MessageFirst);
        return KC_CMD_FAILED;
    }
    if (App())
        App()->RefreshTreePane();
    RefreshModelChanged();
    return KC_CMD_DONE;
}

int CKalvornDoc::MoveWindingZoneBoundary(int step)
{
    if (!IsActiveKind(KC_KIND_STAIR))
        return KC_CMD_NOT_DONE;
    const ACWZone* zone = m_stair->m_wline.FindZoneOfStep(step);
    if (!zone)
        return KC_CMD_NOT_DONE;
    // The zone is kept as an index and addressed again through it after TakeBackup.
    const auto index = zone - m_stair->m_wline.m_zones;
    TakeBackup();
    const int code = m_stair->ChangeWindingZoneAtStep(&m_stair->m_wline.m_zones[index], step);
    // FinishEdit reports any failure by its code under the ByCode policy.
    return FinishEdit(*this, code, KCFailPolicy::ByCode);
}

// Railing dialog commands of stairs with winding or rectangular steps: which sides and flights
// carry a railing, corner posts, the stairwell, the railing type, handrail and its endings,
// spacing, foot bracket, the ends of fill and foot bracket, control points, mounting, post
// alignment and the control lines.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "commands/DlgBanBoomsRecord.h"
#include "commands/DlgBanConstrRecord.h"
#include "commands/DlgBanControlsRecord.h"
#include "commands/DlgBanCornerPostsRecord.h"
#include "commands/DlgBanCtrlHRecord.h"
#include "commands/DlgBanDistRecord.h"
#include "commands/DlgBanFBRecord.h"
#include "commands/DlgBanHREndingsRecord.h"
#include "commands/DlgBanHandrailRecord.h"
#include "commands/DlgBanInnerConnectRecord.h"
#include "commands/DlgBanMountRecord.h"
#include "commands/DlgBanPostsRecord.h"
#include "commands/DlgBanSideParts2Record.h"
#include "commands/DlgBanSidePartsRecord.h"
#include "commands/KCEditFrame.h"
#include "commands/KCRailingFrame.h"
#include "foundation/core/KCNotifier.h"
#include "model/ACRectStair.h"
#include "model/ACStair.h"
#include "model/railing/ACBanister.h"

namespace {

constexpr std::u16string_view kTextPostProfileChanged =
    u"Wegen gesetzter Eckpfosten wurde das Pfostenprofil verändert. Bitte prüfen Sie das gesetzte Profil.";

// The gaps at the joints of one element kind (0 handrail, 1 fill, 2 foot bracket) of both
// sides (index 0 inner), four values each.
struct JointGaps {
    double g[2][3][4] = {};
    void Take(const ACBanister& ban)
    {
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 3; ++k)
                ban.CalcJointGaps(g[s][k], SideFlagOf(s), k);
    }
    void Apply(ACBanister& ban) const
    {
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 3; ++k)
                ban.ApplyJointGaps(g[s][k], SideFlagOf(s), k);
    }
};

// The post ranges of the six side parts before an edit: a side part whose range the edit moved
// stands on posts laid anew.
struct PostRanges {
    double r[6][2] = {};
    explicit PostRanges(const ACBanister& ban)
    {
        for (int i = 0; i < 6; ++i) {
            r[i][0] = ban.m_side_parts[i].m_post_range0;
            r[i][1] = ban.m_side_parts[i].m_post_range1;
        }
    }
    bool Moved(const ACBanister& ban, int i) const
    {
        const ACBanisterSidePart& sp = ban.m_side_parts[i];
        return std::fabs(sp.m_post_range0 - r[i][0]) > 0.1 || std::fabs(sp.m_post_range1 - r[i][1]) > 0.1;
    }
};

// The flight index of a picked piece, clamped into the railing's flights.
int ClampFlight(const ACBanister& ban, int flight)
{
    return std::clamp(flight, 0, std::max(ban.m_nflights - 1, 0));
}

// Fills a railing dialog's record and runs the dialog; on OK takes the backup the edit undoes to.
// `fill` may refuse (non-zero: no dialog).
template <class Record, class Fill>
bool AskRailingDialog(CKalvornDoc& d, ACBanister* ban, Fill fill, Record& rec)
{
    if (!ban || fill(*ban, rec) != 0 || d.RunDialog(rec) != KC_DLG_OK)
        return false;
    d.TakeBackup();
    return true;
}

// A dialog command on the railing of the kind in force: fill, run, backup, write back, finish.
// `fill` may refuse (non-zero: no dialog, KC_CMD_NOT_DONE); `apply` answers the masks.
template <class Record, class Fill, class Apply>
int RunRailingDialog(CKalvornDoc& d, ACBanister* ban, Fill fill, Apply apply)
{
    Record rec;
    if (!AskRailingDialog(d, ban, fill, rec))
        return KC_CMD_NOT_DONE;
    const DlgBanRecalcMasks masks = apply(rec, *ban);
    return FinishRailingEdit(d, *ban, masks.inner, masks.outer);
}

constexpr DlgBanRecalcMasks kKeepFlights{};

// A dialog of one side (index `s`) whose write-back keeps the flights of both sides.
template <class Record>
int EditSide(CKalvornDoc& d, ACBanister* ban, int s, void (*fill)(const ACBanister&, int, Record&),
             void (*apply)(const Record&, ACBanister&, int))
{
    return RunRailingDialog<Record>(
        d, ban,
        [=](const ACBanister& b, Record& r) {
            fill(b, s, r);
            return 0;
        },
        [=](const Record& r, ACBanister& b) {
            apply(r, b, s);
            return kKeepFlights;
        });
}

}  // namespace

ACBanister* ActiveRailing(CKalvornDoc& d)
{
    if (d.IsActiveKind(KC_KIND_STAIR))
        return &d.m_stair->m_banister;
    if (d.IsActiveKind(KC_KIND_RECT_STAIR))
        return &d.m_rect_stair->m_banister;
    return nullptr;
}

ACBanister* ActiveStairRailing(CKalvornDoc& d)
{
    return d.IsActiveKind(KC_KIND_STAIR) ? &d.m_stair->m_banister : nullptr;
}

int ActiveConstructionType(const CKalvornDoc& d)
{
    if (d.IsActiveKind(KC_KIND_STAIR))
        return d.m_stair->m_constr.m_type;
    if (d.IsActiveKind(KC_KIND_RECT_STAIR))
        return d.m_rect_stair->m_constr.m_type;
    return 0;
}

HandrailCornerGaps MeasureHandrailCorners(const ACBanister& ban)
{
    HandrailCornerGaps g;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k + 1 < std::min(ban.m_nflights, 3); ++k) {
            const ACBanisterSidePart& a = ban.m_side_parts[3 * s + k];
            const ACBanisterSidePart& b = ban.m_side_parts[3 * s + k + 1];
            if (!(a.m_valid_mask & BAN_ELEM_HANDRAIL) || !(b.m_valid_mask & BAN_ELEM_HANDRAIL))
                continue;
            KCPointLine la, lb;
            if (a.GetHandrail3DTopLine(la, 0) != 1 || b.GetHandrail3DTopLine(lb, 0) != 1 || la.m_npoints < 1 ||
                lb.m_npoints < 1)
                continue;
            const BCLinePoint& e = la.m_points[la.m_npoints - 1];
            const BCLinePoint& f = lb.m_points[0];
            g.gap[s][k] = std::hypot(e.x - f.x, e.y - f.y, e.z - f.z);
        }
    return g;
}

int OpenPartedHandrailCorners(ACBanister& ban, const HandrailCornerGaps& before, bool steps_kept)
{
    const HandrailCornerGaps now = MeasureHandrailCorners(ban);
    // The corners opened: 1 because their ends parted, 2 because a handrail along the nosing lines
    // no longer joins there at the step it had (or, put back, flush or one rise apart).
    int opened[2][2] = {{0, 0}, {0, 0}};
    double ends[2][2][2] = {};
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 2; ++k) {
            if (now.gap[s][k] < 0.0)
                continue;
            ACBanisterSidePart& prev = ban.m_side_parts[3 * s + k];
            ACBanisterSidePart& next = ban.m_side_parts[3 * s + k + 1];
            const double rise = ban.m_type == 0 && next.m_going > 0.0 && std::isfinite(next.m_slope)
                                    ? next.m_going * std::tan(next.m_slope)
                                    : -1.0;
            if (before.gap[s][k] < 0.0) {
                // A corner the edit gave a handrail on both sides again (a flight put back): a
                // handrail along the nosing lines joins there flush or one rise apart, as the
                // stair's landings were made, or is left open.
                if (rise < 0.0 || prev.m_r1 < 0.0 || next.m_r0 < 0.0 || now.gap[s][k] <= 1.0 ||
                    std::fabs(now.gap[s][k] - rise) <= 1.0)
                    continue;
                opened[s][k] = 2;
            } else {
                // A handrail along the nosing lines that joined one rise of the stair above the
                // other at a landing, as the stair was made, may join there at the stair's new
                // rise.
                double allowed = before.gap[s][k];
                if (allowed > 1.0 && rise >= 0.0)
                    allowed = std::max(allowed, rise);
                // One that joined neither flush nor one rise apart before (its flight put back
                // beside a handrail moved by a distance) keeps its step, or joins flush or one
                // rise apart, or is left open.
                const bool odd = rise >= 0.0 && (prev.m_dhr != 0.0 || next.m_dhr != 0.0) && before.gap[s][k] > 1.0 &&
                                 std::fabs(before.gap[s][k] - rise) > 1.0;
                const bool fits = now.gap[s][k] <= 1.0 || std::fabs(now.gap[s][k] - rise) <= 1.0 ||
                                  std::fabs(now.gap[s][k] - before.gap[s][k]) <= 1.0;
                if (now.gap[s][k] > allowed + 1.0)
                    opened[s][k] = 1;
                else if (odd && !fits && prev.m_r1 >= 0.0 && next.m_r0 >= 0.0)
                    opened[s][k] = 2;
                // The steps as they were: a handrail along the nosing lines keeps the step it had
                // at each corner.
                else if (steps_kept && ban.m_type == 0 && std::fabs(now.gap[s][k] - before.gap[s][k]) > 1.0)
                    opened[s][k] = 2;
                else
                    continue;
            }
            ends[s][k][0] = prev.m_r1;
            ends[s][k][1] = next.m_r0;
            prev.m_r1 = -1.0;
            next.m_r0 = -1.0;
        }
    auto bits_of = [&] {
        int bits = 0;
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 2; ++k)
                if (opened[s][k])
                    bits |= k == 0 ? BAN_OPEN_HANDRAIL1 : BAN_OPEN_HANDRAIL2;
        return bits;
    };
    if (bits_of() == 0)
        return 0;
    // The corners the stair's own calculation left open (a railing that follows control points
    // laid out flight by flight where it cannot turn a corner) stay reported through the
    // recalculation on the ends opened here.
    const int left_open = ban.m_open_joints;
    ban.Recalc(-1, -1);
    // A flight left without a post of its own hangs on its joints: opened for its step alone, its
    // handrail would stand free, so the joint stays as it is.
    bool undone = false;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 2; ++k) {
            if (opened[s][k] != 2)
                continue;
            ACBanisterSidePart& prev = ban.m_side_parts[3 * s + k];
            ACBanisterSidePart& next = ban.m_side_parts[3 * s + k + 1];
            const auto hangs = [](const ACBanisterSidePart& p) {
                return (p.m_valid_mask & BAN_ELEM_HANDRAIL) && p.m_nposts == 0;
            };
            if (!hangs(prev) && !hangs(next))
                continue;
            prev.m_r1 = ends[s][k][0];
            next.m_r0 = ends[s][k][1];
            opened[s][k] = 0;
            undone = true;
        }
    const int bits = bits_of();
    if (undone)
        ban.Recalc(-1, -1);
    ban.m_open_joints |= bits | left_open;
    return bits;
}

int StillApartHandrailCorners(const ACBanister& ban, int bits)
{
    const HandrailCornerGaps now = MeasureHandrailCorners(ban);
    int apart = 0;
    for (int k = 0; k < 2; ++k) {
        const int bit = k == 0 ? BAN_OPEN_HANDRAIL1 : BAN_OPEN_HANDRAIL2;
        if ((bits & bit) && std::max(now.gap[0][k], now.gap[1][k]) > 1.0)
            apart |= bit;
    }
    return apart;
}

int HandrailCornersLeftOpen(const ACBanister& before, const ACBanister& now)
{
    int bits = 0;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k + 1 < std::min(now.m_nflights, 3); ++k) {
            const ACBanisterSidePart& a0 = before.m_side_parts[3 * s + k];
            const ACBanisterSidePart& b0 = before.m_side_parts[3 * s + k + 1];
            const ACBanisterSidePart& a = now.m_side_parts[3 * s + k];
            const ACBanisterSidePart& b = now.m_side_parts[3 * s + k + 1];
            const bool handrails = (a0.m_valid_mask & BAN_ELEM_HANDRAIL) && (b0.m_valid_mask & BAN_ELEM_HANDRAIL) &&
                                   (a.m_valid_mask & BAN_ELEM_HANDRAIL) && (b.m_valid_mask & BAN_ELEM_HANDRAIL);
            if (handrails && a0.m_r1 >= 0.0 && b0.m_r0 >= 0.0 && (a.m_r1 < 0.0 || b.m_r0 < 0.0))
                bits |= k == 0 ? BAN_OPEN_HANDRAIL1 : BAN_OPEN_HANDRAIL2;
        }
    return bits;
}

int FinishRailingEdit(CKalvornDoc& d, ACBanister& ban, int inner_mask, int outer_mask)
{
    // A side part the new settings leave too short holds its elements back (or takes them back)
    // in the recalculation, as the stair's own calculation and an opened project do.
    ban.Recalc(inner_mask, outer_mask);  // never a failure: open joints are reported instead
    d.WarnOpenConnections(ban.m_open_joints);
    d.RefreshModelChanged();
    return KC_CMD_DONE;
}

namespace {

// A dialog that switches side parts of the railing on or off (the sides, the flights of a side,
// the stairwell's middle flight). A side whose flights carrying a handrail are no longer those
// its layout was made for (a flight of it switched off, or switched on beside others than it
// had) is one handrail of other flights: it is laid out again with them, as the stair's own
// calculation lays it out, and its flights whose post range that moved (a flight that kept its
// fill without its handrail among them) stand on posts laid anew. So is a side whose distances
// the dialog changed (the sides set alike again), as the handrail dialog lays it out. A side
// switched on again with the flights it had keeps what it had; so does the other side.
template <class Record, class Fill, class Apply>
int RunSwitchingDialog(CKalvornDoc& d, ACBanister* ban, Fill fill, Apply apply)
{
    Record rec;
    if (!AskRailingDialog(d, ban, fill, rec))
        return KC_CMD_NOT_DONE;
    const int laid[2] = {ban->m_laid_handrails[0], ban->m_laid_handrails[1]};
    const double dist_was[2][2] = {{ban->m_side_parts[0].m_dhr, ban->m_side_parts[0].m_dhr_post},
                                   {ban->m_side_parts[3].m_dhr, ban->m_side_parts[3].m_dhr_post}};
    JointGaps gaps;
    gaps.Take(*ban);
    const int carried_before = ban->HandrailParts();
    const PostRanges ranges(*ban);
    const DlgBanRecalcMasks masks = apply(rec, *ban);
    ban->Recalc(masks.inner, masks.outer);
    int opened = ban->m_open_joints;
    int sides = 0, moved = 0;
    for (int s = 0; s < 2; ++s) {
        const int carried = (ban->HandrailParts() >> (3 * s)) & 7;
        if (carried != 0 && laid[s] != 0 && carried != laid[s])
            sides |= 1 << s;
        // One railing type for both sides again: the outer side takes the inner side's
        // distances, and its lines move with them as after the handrail dialog.
        const ACBanisterSidePart& first = ban->m_side_parts[3 * s];
        if (first.m_dhr != dist_was[s][0] || first.m_dhr_post != dist_was[s][1])
            moved |= 1 << s;
    }
    sides |= moved;
    const int moved_parts = ((moved & 1) ? 0x7 : 0) | ((moved & 2) ? 0x38 : 0);
    // The gaps at its joints are kept on the moved lines, as the handrail dialog keeps them.
    for (int s = 0; s < 2; ++s)
        if (moved & (1 << s))
            for (int k = 0; k < 3; ++k)
                ban->ApplyJointGaps(gaps.g[s][k], SideFlagOf(s), k);
    if (sides != 0) {
        if (ban->m_type)
            ban->SetDefaultControlPoints(sides);
        opened |= ban->m_open_joints;
        for (int i = 0; i < 6; ++i) {
            const ACBanisterSidePart& sp = ban->m_side_parts[i];
            if (!(sides & (1 << (i / 3))) || !((carried_before | moved_parts) & (1 << i)) || sp.m_valid_mask == 0)
                continue;
            if (ranges.Moved(*ban, i))
                ban->LayDefaultPostsOf(i);
        }
        ban->Recalc(-1, -1);
        opened |= ban->m_open_joints;
    }
    ban->m_open_joints = opened;
    d.WarnOpenConnections(opened);
    d.RefreshModelChanged();
    return KC_CMD_DONE;
}

}  // namespace

int CKalvornDoc::EditBanisterSideParts()
{
    return RunSwitchingDialog<DlgBanSidePartsRecord>(
        *this, ActiveRailing(*this),
        [](const ACBanister& b, DlgBanSidePartsRecord& r) {
            FillDlgBanSideParts(b, r);
            return 0;
        },
        [](const DlgBanSidePartsRecord& r, ACBanister& b) { return ApplyDlgBanSideParts(r, b); });
}

int CKalvornDoc::EditBanisterSideParts2(int side)
{
    const int s = SideIndexOf(side);
    return RunSwitchingDialog<DlgBanSideParts2Record>(
        *this, ActiveRailing(*this),
        [s](const ACBanister& b, DlgBanSideParts2Record& r) {
            FillDlgBanSideParts2(b, s, r);
            return 0;
        },
        [s](const DlgBanSideParts2Record& r, ACBanister& b) { return ApplyDlgBanSideParts2(r, b, s); });
}

int CKalvornDoc::EditBanisterCornerPosts(int side)
{
    const int s = SideIndexOf(side);
    return RunRailingDialog<DlgBanCornerPostsRecord>(
        *this, ActiveRailing(*this),
        [s](const ACBanister& b, DlgBanCornerPostsRecord& r) {
            FillDlgBanCornerPosts(b, s, r);
            return 0;
        },
        [s](const DlgBanCornerPostsRecord& r, ACBanister& b) {
            if (ApplyDlgBanCornerPosts(r, b, s) != 0)
                KCNotifyUser(kTextPostProfileChanged, u"", KC_MB_OK);
            return kKeepFlights;
        });
}

int CKalvornDoc::EditBanisterInnerConnect()
{
    return RunSwitchingDialog<DlgBanInnerConnectRecord>(
        *this, ActiveRailing(*this),
        [](const ACBanister& b, DlgBanInnerConnectRecord& r) { return FillDlgBanInnerConnect(b, r); },
        [](const DlgBanInnerConnectRecord& r, ACBanister& b) { return ApplyDlgBanInnerConnect(r, b); });
}

int CKalvornDoc::EditBanisterConstr(int side)
{
    return EditSide<DlgBanConstrRecord>(*this, ActiveRailing(*this), SideIndexOf(side), FillDlgBanConstr,
                                        ApplyDlgBanConstr);
}

int CKalvornDoc::EditBanisterHandrail(int side, int focus)
{
    ACBanister* ban = ActiveRailing(*this);
    if (!ban)
        return KC_CMD_NOT_DONE;
    const int s = SideIndexOf(side);
    // The joint gaps before the dialog, kept through the edit (the inner handrail's too).
    JointGaps kept;
    kept.Take(*ban);
    DlgBanHandrailRecord rec;
    FillDlgBanHandrail(*ban, s, std::clamp(focus, 0, 5), rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    const HandrailCornerGaps corners = MeasureHandrailCorners(*ban);
    const int was_open = ban->m_open_joints & (BAN_OPEN_HANDRAIL1 | BAN_OPEN_HANDRAIL2);
    const ACBanisterSidePart& first = ban->m_side_parts[s == 0 || ban->m_io_different == 0 ? 0 : 3];
    const double dhr = first.m_dhr, dhr_post = first.m_dhr_post;
    ApplyDlgBanHandrail(rec, *ban, s);
    const bool moved = first.m_dhr != dhr || first.m_dhr_post != dhr_post;
    const PostRanges ranges(*ban);
    // A side part the new distances leave too short holds its elements back, as after every
    // other railing dialog.
    ban->HoldShortSideParts();
    ban->Recalc(-1, -1);
    int opened = ban->m_open_joints;
    // The gaps at the joints are kept, the inner handrail's too: the handrail ends that met at
    // a corner meet there again on the lines moved by the new distances.
    kept.Apply(*ban);
    // A handrail that follows control points is laid on the moved lines anew, as after a new
    // rise count: the flights of a side run on round their corners at one height again.
    const int laid_on = ban->HandrailParts();
    if (moved && ban->m_type)
        ban->SetDefaultControlPoints();
    ban->Recalc(-1, -1);
    opened |= ban->m_open_joints;
    // One the recalculated lines leave too short holds its elements back now, as a new stair's.
    if (ban->HoldShortSideParts() != 0) {
        ban->Recalc(-1, -1);
        opened |= ban->m_open_joints;
    }
    // A side part given its handrail back by the recalculation on the moved lines (held back
    // before the edit), or one held back by it, changes the handrail of its side: the side is
    // laid out again with the side parts it keeps, as the stair's own calculation lays it out.
    // Else the side part given back would keep the control points it had before it was held.
    if (moved && ban->m_type && ban->HandrailParts() != laid_on) {
        ban->SetDefaultControlPoints();
        ban->Recalc(-1, -1);
        opened |= ban->m_open_joints;
    }
    // Where the new distances moved a flight's post range (at its corners), its posts are laid
    // anew on it, as a plan edit lays them: the stair stands on the same posts however it was
    // reached, and posts pressed together by a distance spread out again when it goes back.
    if (moved) {
        bool laid = false;
        for (int i = 0; i < 6; ++i) {
            if ((ban->m_side_parts[i].m_valid_mask & BAN_ELEM_HANDRAIL) && ranges.Moved(*ban, i)) {
                ban->LayDefaultPostsOf(i);
                laid = true;
            }
        }
        if (laid) {
            ban->Recalc(-1, -1);
            opened |= ban->m_open_joints;
        }
    }
    opened |= OpenPartedHandrailCorners(*ban, corners, true);
    // Every joint the edit opened stays reported, and so does a handrail corner that was open
    // before and whose ends still lie apart (a railing laid out flight by flight there); it was
    // warned of when it opened.
    ban->m_open_joints = opened | StillApartHandrailCorners(*ban, was_open);
    WarnOpenConnections(opened);
    RefreshModelChanged();
    return KC_CMD_DONE;
}

int CKalvornDoc::EditBanisterHandrailEndings(int flight, int inner, int end)
{
    const int s = SideIndexOfInner(inner);
    return RunRailingDialog<DlgBanHREndingsRecord>(
        *this, ActiveRailing(*this),
        [=](const ACBanister& b, DlgBanHREndingsRecord& r) { return FillDlgBanHREndings(b, flight, s, end, r); },
        [=](const DlgBanHREndingsRecord& r, ACBanister& b) {
            ApplyDlgBanHREndings(r, b, flight, s);
            return kKeepFlights;
        });
}

int CKalvornDoc::EditBanisterDist(int side)
{
    return EditSide<DlgBanDistRecord>(*this, ActiveRailing(*this), SideIndexOf(side), FillDlgBanDist, ApplyDlgBanDist);
}

int CKalvornDoc::EditBanisterFB(int side)
{
    return EditSide<DlgBanFBRecord>(*this, ActiveRailing(*this), SideIndexOf(side), FillDlgBanFB, ApplyDlgBanFB);
}

namespace {

int EditPieceEnds(CKalvornDoc& d, int flight, int inner, int upper_boom, int end, int mode)
{
    ACBanister* ban = ActiveRailing(d);
    if (!ban)
        return KC_CMD_NOT_DONE;
    const int s = SideIndexOfInner(inner);
    const int f = ClampFlight(*ban, flight);
    const int boom = upper_boom != 0 ? 1 : 0;
    return RunRailingDialog<DlgBanBoomsRecord>(
        d, ban,
        [=](const ACBanister& b, DlgBanBoomsRecord& r) {
            FillDlgBanBooms(b, f, s, end, boom, mode, r);
            return 0;
        },
        [=](const DlgBanBoomsRecord& r, ACBanister& b) {
            ApplyDlgBanBooms(r, b, f, s, boom);
            return kKeepFlights;
        });
}

}  // namespace

int CKalvornDoc::EditBanisterBoomsAndBeams(int flight, int inner, int upper_boom, int end)
{
    return EditPieceEnds(*this, flight, inner, upper_boom, end, BAN_ENDS_FILL);
}

int CKalvornDoc::EditBanisterFBEnds(int flight, int inner, int end)
{
    return EditPieceEnds(*this, flight, inner, 0, end, BAN_ENDS_FOOT_BRACKET);
}

int CKalvornDoc::EditBanisterControls(int inner)
{
    ACBanister* ban = ActiveStairRailing(*this);
    if (!ban)
        return KC_CMD_NOT_DONE;
    // The backup comes before the dialog: undo is on also when the dialog is cancelled.
    TakeBackup();
    DlgBanControlsRecord rec;
    FillDlgBanControls(rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    ApplyDlgBanControls(rec, *ban, SideIndexOfInner(inner));
    return FinishRailingEdit(*this, *ban);
}

int CKalvornDoc::EditBanisterMount(int side)
{
    return EditSide<DlgBanMountRecord>(*this, ActiveStairRailing(*this), SideIndexOf(side), FillDlgBanMount,
                                       ApplyDlgBanMount);
}

int CKalvornDoc::EditBanisterPostFixing(int side)
{
    ACBanister* ban = ActiveRailing(*this);
    if (!ban)
        return KC_CMD_NOT_DONE;
    const int s = SideIndexOf(side);
    // Values of the outer side go to the inner one while both sides are one railing type.
    const int target = (s == 1 && ban->m_io_different != 0) ? 1 : 0;
    const int constr_type = ActiveConstructionType(*this);
    return RunRailingDialog<DlgBanPostsRecord>(
        *this, ban,
        [=](const ACBanister& b, DlgBanPostsRecord& r) {
            FillDlgBanPostsAlignment(b, s, constr_type, r);
            return 0;
        },
        [=](const DlgBanPostsRecord& r, ACBanister& b) {
            ApplyDlgBanPostsAlignment(r, b, target);
            for (int f = 0; f < 3; ++f)
                b.m_side_parts[3 * target + f].UpdatePosts();
            return kKeepFlights;
        });
}

int CKalvornDoc::EditBanisterControlHeights()
{
    ACBanister* ban = ActiveStairRailing(*this);
    if (!ban)
        return KC_CMD_NOT_DONE;
    DlgBanCtrlHRecord rec;
    FillDlgBanCtrlH(*ban, rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    ApplyDlgBanCtrlH(rec, *ban);
    StairChanged();
    // The control lines are saved with the project: the edit marks it modified in every view
    // mode (the view refresh alone does so only while the print views are shown).
    SetModifiedFlag(1);
    RefreshViews(KC_HINT_VIEW_ITEM);
    return KC_CMD_DONE;
}

// Commands of the spiral stair's railing: where its railings stand, railing type, handrail and
// its endings, spacing, foot bracket, the ends of fill and foot bracket, the posts' distances
// and fixing, one post's distance, posts added and deleted by clicks, and the clicks on its
// items.
//
// A railing that cannot be computed after a change is put back with the fixed text; the
// commands then answer -1 (not done).

#include <algorithm>
#include <array>
#include <cmath>

#include "commands/Dlg1DoubleRecord.h"
#include "commands/DlgBanBoomsRecord.h"
#include "commands/DlgBanConstrRecord.h"
#include "commands/DlgBanDistRecord.h"
#include "commands/DlgBanFBRecord.h"
#include "commands/DlgBanHREndingsRecord.h"
#include "commands/DlgBanHandrailRecord.h"
#include "commands/DlgBanPostsRecord.h"
#include "commands/DlgSpiralBanDescrRecord.h"
#include "commands/KCEditFrame.h"
#include "commands/KCRailingFrame.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"

namespace {

constexpr int kViewFamilyRailing = 0x200;
constexpr int kPickModeBit = 0x800;
constexpr int kPickOuterBit = 0x2000;
constexpr int kPickAddPost = 2049;
constexpr int kPickDeletePost = 2050;
constexpr int kPickPostDistances = 2052;
constexpr int kViewInnerSide = 512;
constexpr int kViewOuterSide = 513;
constexpr double kPi = 3.141592653589793;
constexpr int kLinePosts = 2;

constexpr std::u16string_view kAskDeletePost = u"Pfosten löschen ?";
constexpr std::u16string_view kTextValueCorrected = u"Der eingegebene Wert wurde innerhalb der zulässigen Grenzwerte korrigiert.";

// The nosing a post belongs to, as a station of the post line: the edge line's points are
// searched two by two from the first (each tread's front edge, then its back edge); the nosing
// is the point two before the first one beyond the post. The edge line lies on another radius
// than the posts: both are compared as angles from the start. False when the nosing would be
// the first point or one before it (the first post's distance is measured to the first nosing).
bool SpiralNosingOfPost(const ACSpiralBanister& ban, const ACSpiralBanisterSP& sp, double station, double& nosing)
{
    const double edge_r = ban.GetArcRadius(0, sp);
    const double post_r = ban.GetArcRadius(kLinePosts, sp);
    if (!(edge_r > 0.0) || !(post_r > 0.0))
        return false;
    const int n = sp.m_edge_line.m_points ? std::clamp(sp.m_edge_line.m_npoints, 0, KCPointLine::kCapacity) : 0;
    const double angle = station / post_r;
    int p = 0;
    while (p < n && sp.m_edge_line.m_points[p].station / edge_r <= angle)
        p += 2;
    const int ref = p - 2;
    if (ref <= 0)
        return false;
    nosing = sp.m_edge_line.m_points[ref].station / edge_r * post_r;
    return true;
}

// After a railing change with the backup taken: 0 and the refresh, or the stair put back with
// the fixed text and -1; one whose fill no longer fits under its handrail is put back with the
// figures.
int FinishSpiralRailing(CKalvornDoc& doc)
{
    const int code = doc.m_spiral_stair->m_banister.Recalc(0);
    if (code == 0) {
        const std::u16string text = SpiralFillWithoutRoomText(*doc.m_spiral_stair, doc.m_spiral_stair_backup.get());
        if (!text.empty()) {
            doc.RestoreBackup();
            KCNotifyUser(text);
            return KC_CMD_NOT_DONE;
        }
        doc.RefreshModelChanged();
        return KC_CMD_DONE;
    }
    RestoreAndReport(doc, KCFailPolicy::FixedText, code, KCFailOrder::MessageFirst);
    return KC_CMD_NOT_DONE;
}

// A dialog command on the spiral railing: fill (non-zero refuses: no dialog), run, backup,
// write back, recalculation with the fixed text on failure.
template <class Record, class Fill, class Apply>
int RunSpiralRailingDialog(CKalvornDoc& d, Fill fill, Apply apply)
{
    if (!d.IsActiveKind(KC_KIND_SPIRAL_STAIR))
        return KC_CMD_NOT_DONE;
    ACSpiralBanister& ban = d.m_spiral_stair->m_banister;
    Record rec;
    if (fill(static_cast<const ACSpiralBanister&>(ban), rec) != 0)
        return KC_CMD_NOT_DONE;
    if (d.RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    d.TakeBackup();
    apply(static_cast<const Record&>(rec), ban);
    return FinishSpiralRailing(d);
}

// A dialog of one side whose fill and write-back take the side index alone.
template <class Record>
int EditSpiralSide(CKalvornDoc& d, int s, void (*fill)(const ACSpiralBanister&, int, Record&),
                   void (*apply)(const Record&, ACSpiralBanister&, int))
{
    return RunSpiralRailingDialog<Record>(
        d,
        [=](const ACSpiralBanister& b, Record& r) {
            fill(b, s, r);
            return 0;
        },
        [=](const Record& r, ACSpiralBanister& b) { apply(r, b, s); });
}

// The ends of the fill or of the foot bracket on the clicked side; `boom` chooses the boom
// height shown with the fill's ends.
void EditSpiralPieceEnds(CKalvornDoc& d, int inner, int boom, int end, int mode)
{
    const int s = SideIndexOfInner(inner);
    RunSpiralRailingDialog<DlgBanBoomsRecord>(
        d,
        [=](const ACSpiralBanister& b, DlgBanBoomsRecord& r) {
            FillDlgBanBooms(b, s, end, boom, mode, r);
            return 0;
        },
        [=](const DlgBanBoomsRecord& r, ACSpiralBanister& b) { ApplyDlgBanBooms(r, b, s, boom); });
}

double ArcToDegrees(double arc, double radius) { return radius > 1e-6 ? arc / radius * 180.0 / kPi : 0.0; }
double DegreesToArc(double deg, double radius) { return deg * kPi / 180.0 * radius; }

}  // namespace

std::u16string KeepSpiralSidesClear(ACSpiralStair& stair, const bool (&sides)[2], std::u16string_view lead)
{
    if (stair.m_is_spiral == 0)
        return {};
    ACSpiralBanister& ban = stair.m_banister;
    const double room = stair.m_constr.Clearance();
    const bool stringer = ban.m_sides[0].m_constr_type == 3;
    std::u16string text;
    for (int k = 0; k < 2; ++k) {
        const double had = ban.m_sides[k].m_dhr;
        if (!sides[k] || ban.KeepSideClear(k, room) == 0)
            continue;
        if (text.empty())
            text = lead;
        text += KCFormatString(u"\r\nAbstand des Handlaufs %s zur Stufenkante: %s statt %s,", k ? u"aussen" : u"innen",
                               FormatLength(ban.m_sides[k].m_dhr), FormatLength2(had));
        text += KCFormatString(u" damit Handlauf, Pfosten und Füllung %s neben der %s bleiben.",
                               FormatLength(SPIRAL_SIDE_CLEAR_GAP), stringer ? u"Wange" : u"Spindel");
    }
    return text;
}

void SpiralSidesClear(const ACSpiralStair& stair, bool (&clear)[2])
{
    for (int k = 0; k < 2; ++k)
        clear[k] = stair.m_is_spiral == 0 ||
                   !(stair.m_banister.GetSideCloserThanClear(k, stair.m_constr.Clearance()) > 1e-6);
}

int CKalvornDoc::EditSpiralBanisterDescr()
{
    if (!IsActiveKind(KC_KIND_SPIRAL_STAIR))
        return KC_CMD_NOT_DONE;
    DlgSpiralBanDescrRecord rec;
    FillDlgSpiralBanDescr(m_spiral_stair->m_banister, rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    ACSpiralBanister& ban = m_spiral_stair->m_banister;
    const int before[2] = {ban.m_sides[0].m_valid_mask, ban.m_sides[1].m_valid_mask};
    ApplyDlgSpiralBanDescr(rec, ban);
    // A side switched on gets the posts of a new railing, on the lines it now has. The inner
    // side of a spiral stair stands beside the newel, or the stringer on it: its members keep
    // clear of them, on the steps where the construction leaves no room beyond their edge (the
    // inner edge of a curved stair borders its well, as a new one has it).
    const bool newel = m_spiral_stair->m_is_spiral != 0;
    for (int s = 0; s < 2; ++s) {
        if (before[s] != 0 || ban.m_sides[s].m_valid_mask == 0 || ban.m_sides[s].m_nposts != 0 || ban.Recalc(0) != 0)
            continue;
        if (s == 0 && newel && ban.KeepSideClear(0, m_spiral_stair->m_constr.Clearance()) && ban.Recalc(0) != 0)
            continue;
        ban.SetDefaultPosts(s);
    }
    return FinishSpiralRailing(*this);
}

int CKalvornDoc::EditSpiralBanisterConstr(int side)
{
    return EditSpiralSide<DlgBanConstrRecord>(*this, SideIndexOf(side), FillDlgBanConstr, ApplyDlgBanConstr);
}

int CKalvornDoc::EditSpiralBanisterHandrail(int side, int focus)
{
    const int s = SideIndexOf(side);
    const int field = std::clamp(focus, 0, 5);
    // Around a newel, a handrail distance that would put a side's members into the newel or the
    // stringer on it is taken as far as they stay clear, and the message names the distance
    // taken. A side whose distances the dialog left as they were (a stored railing) stays.
    std::u16string kept;
    const int result = RunSpiralRailingDialog<DlgBanHandrailRecord>(
        *this,
        [=](const ACSpiralBanister& b, DlgBanHandrailRecord& r) {
            FillDlgBanHandrail(b, s, field, r);
            return 0;
        },
        [&](const DlgBanHandrailRecord& r, ACSpiralBanister& b) {
            auto distances = [&](int k) {
                const ACSpiralBanisterSP& sp = b.m_sides[k];
                return std::array<double, 4>{sp.m_dhr, sp.m_dhr_post, sp.m_post_fill_d, sp.m_post_fb_d};
            };
            const std::array<double, 4> before[2] = {distances(0), distances(1)};
            ApplyDlgBanHandrail(r, b, s);
            const bool moved[2] = {distances(0) != before[0], distances(1) != before[1]};
            kept = KeepSpiralSidesClear(*m_spiral_stair, moved, kTextValueCorrected);
        });
    if (result == KC_CMD_DONE && !kept.empty())
        KCNotifyUser(kept);
    return result;
}

void CKalvornDoc::EditSpiralBanisterHandrailEndings(int inner, int end)
{
    const int s = SideIndexOfInner(inner);
    RunSpiralRailingDialog<DlgBanHREndingsRecord>(
        *this, [=](const ACSpiralBanister& b, DlgBanHREndingsRecord& r) { return FillDlgBanHREndings(b, s, end, r); },
        [=](const DlgBanHREndingsRecord& r, ACSpiralBanister& b) { ApplyDlgBanHREndings(r, b, s); });
}

int CKalvornDoc::EditSpiralBanisterDist(int side)
{
    return EditSpiralSide<DlgBanDistRecord>(*this, SideIndexOf(side), FillDlgBanDist, ApplyDlgBanDist);
}

int CKalvornDoc::EditSpiralBanisterFB(int side)
{
    return EditSpiralSide<DlgBanFBRecord>(*this, SideIndexOf(side), FillDlgBanFB, ApplyDlgBanFB);
}

void CKalvornDoc::EditSpiralBanisterFBEnds(int inner, int end)
{
    EditSpiralPieceEnds(*this, inner, 0, end, BAN_ENDS_FOOT_BRACKET);
}

void CKalvornDoc::EditSpiralBanisterBoomsAndBeams(int inner, int upper_boom, int end)
{
    // The clicked side's fill, as its foot bracket's ends take it.
    EditSpiralPieceEnds(*this, inner, upper_boom != 0 ? 1 : 0, end, BAN_ENDS_FILL);
}

int CKalvornDoc::EditSpiralBanisterPostFixing(int side)
{
    const int s = SideIndexOf(side);
    const int constr_type = IsActiveKind(KC_KIND_SPIRAL_STAIR) ? m_spiral_stair->m_constr.m_type : 0;
    return RunSpiralRailingDialog<DlgBanPostsRecord>(
        *this,
        [=](const ACSpiralBanister& b, DlgBanPostsRecord& r) {
            FillDlgBanPostsAlignment(b, s, constr_type, r);
            return 0;
        },
        [=](const DlgBanPostsRecord& r, ACSpiralBanister& b) {
            // Values of the outer side go to the inner one while both sides are one railing type.
            const int target = (s == 1 && b.m_io_different != 0) ? 1 : 0;
            ApplyDlgBanPostsAlignment(r, b, target);
            b.m_sides[target].UpdatePosts();
        });
}

int CKalvornDoc::EditSpiralBanisterPostDistances(int inner)
{
    if (!m_spiral_stair)
        return KC_CMD_NOT_DONE;
    const int side = inner ? 0 : 1;
    DlgBanPostsRecord rec;
    FillDlgBanPostsDistances(m_spiral_stair->m_banister, side, m_spiral_stair->m_constr.m_type, rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    ApplyDlgBanPostsDistances(rec, m_spiral_stair->m_banister, side);
    RefreshModelChanged();
    return KC_CMD_DONE;
}

void CKalvornDoc::EditSpiralPostDistance(int inner, int post, int kind)
{
    if (!IsActiveKind(KC_KIND_SPIRAL_STAIR) || kind < 1 || kind > 4)
        return;
    ACSpiralBanister& ban = m_spiral_stair->m_banister;
    const int side_flag = inner ? 1 : 0;
    const ACSpiralBanisterSP& sp = ban.m_sides[inner ? 0 : 1];
    if (sp.m_valid_mask == 0 || sp.m_nposts <= 0)
        return;
    const int n = std::clamp(post, 0, sp.m_nposts - 1);
    if (kind == 4 && (sp.m_nposts < 2 || n >= sp.m_nposts - 1))
        return;
    const double radius = ban.GetArcRadius(kLinePosts, sp);
    const PostRecord* posts = sp.m_posts;
    double arc = 0.0;
    double nosing = 0.0;
    const char16_t* label = u"";
    switch (kind) {
    case 1:
        arc = posts[0].m_station;
        label = u"Abstand zur ersten Stufenvorderkante des Treppenlaufes:";
        break;
    case 2:
        arc = sp.m_post_range1 - posts[sp.m_nposts - 1].m_station;
        label = u"Abstand zum Ende der Projektion der letzten Stufe des Treppenlaufes:";
        break;
    case 3:
        if (!SpiralNosingOfPost(ban, sp, posts[n].m_station, nosing))
            return;
        arc = posts[n].m_station - nosing;
        label = u"Abstand zur zugehörigen Stufenvorderkante:";
        break;
    default:
        arc = posts[n + 1].m_station - posts[n].m_station;
        label = u"Abstand zum vorherigen Pfosten:";
        break;
    }
    Dlg1DoubleRecord rec;
    rec.m_caption = u"Pfostenabstand setzen";
    rec.m_label = label;
    rec.m_is_angle = 1;
    rec.m_min = 0.0;
    rec.m_max = 720.0;
    rec.m_value = ArcToDegrees(arc, radius);
    if (RunDialog(rec) != KC_DLG_OK)
        return;
    const double value = DegreesToArc(std::clamp(rec.m_value, 0.0, 720.0), radius);
    // No backup: a railing that cannot be computed afterwards is put back from this copy.
    const ACSpiralStair before(*m_spiral_stair);
    int moved = -1;
    switch (kind) {
    case 1:
        moved = ban.MoveFirstPost(side_flag, value);
        break;
    case 2:
        moved = ban.MoveLastPost(side_flag, sp.m_post_range1 - value);
        break;
    case 3:
        moved = ban.MovePost(n, side_flag, nosing + value);
        break;
    default:
        moved = ban.MovePost(n + 1, side_flag, posts[n].m_station + value);
        break;
    }
    if (moved < 0)
        return;
    if (moved == 1)
        KCNotifyUser(kTextValueCorrected);
    FinishWithoutBackup(*this, *m_spiral_stair, before, ban.Recalc(0), KCFailPolicy::FixedText);
}

void CKalvornDoc::DeleteSpiralPost(int pick_mode)
{
    if (!IsActiveKind(KC_KIND_SPIRAL_STAIR) || pick_mode != kPickDeletePost)
        return;
    const int view = m_stair_ref.m_view_item;
    if (view != kViewInnerSide && view != kViewOuterSide)
        return;
    if (KCNotifyUser(kAskDeletePost, u"", KC_MB_YESNO) != KC_IDYES)
        return;
    TakeBackup();
    m_spiral_stair->m_banister.m_sides[view == kViewInnerSide ? 0 : 1].DeleteSelectedPosts();
    ClearSelection();
    RefreshModelChanged();
}

void CKalvornDoc::EditSpiralBanisterItem(int hit_code, int line_kind, double position)
{
    if (!m_spiral_stair || !(m_tree_command & kPickModeBit))
        return;
    const int view = m_stair_ref.m_view_item;
    if (!(view & kViewFamilyRailing) || view == KC_VIEW_ITEM_MIN)
        return;
    const int side_flag = (m_tree_command & kPickOuterBit) ? 0 : 1;
    const int mode = m_tree_command & ~kPickOuterBit;
    if (mode == kPickAddPost) {
        m_spiral_stair->m_banister.AddPostAt(line_kind, side_flag, position);
        RefreshModelChanged();
        return;
    }
    if (hit_code <= 0)
        return;
    if (mode == kPickDeletePost) {
        DeleteSpiralPost(kPickDeletePost);
    } else if (mode == kPickPostDistances) {
        // Shown, no change: the dialog's OK is one.
        RefreshModelShown();
        if (IsActiveKind(KC_KIND_SPIRAL_STAIR))
            EditSpiralBanisterPostDistances(side_flag);
        ClearSelection();
        RefreshModelShown();
    }
}

void CKalvornDoc::EditSpiralBanisterHit(int item_class, int part, int index)
{
    if (!IsActiveKind(KC_KIND_SPIRAL_STAIR) || !(m_stair_ref.m_view_item & kViewFamilyRailing))
        return;
    const bool inner = item_class >= 21 && item_class <= 23;
    const bool outer = item_class >= 37 && item_class <= 39;
    if (!inner && !outer)
        return;
    ClearSelection();
    const int cls = inner ? item_class : item_class - 16;
    const int side_inner = inner ? 1 : 0;
    if (cls == 21) {
        if (part == 6 || part == 7)
            EditSpiralBanisterHandrailEndings(side_inner, part - 6);
        else if (part == 8 || part == 9)
            EditSpiralBanisterBoomsAndBeams(side_inner, (index >> 2) & 1, part - 8);
        else if (part == 10 || part == 11)
            EditSpiralBanisterFBEnds(side_inner, part - 10);
        return;
    }
    if (cls == 23) {
        if (part >= 25 && part <= 29)
            EditSpiralBanisterHandrail(inner ? 0 : 1, part - 24);
        return;
    }
    int kind = 0;
    if (part >= 16 && part <= 18)
        kind = 1;
    else if (part >= 19 && part <= 21)
        kind = 2;
    else if (part >= 13 && part <= 15)
        kind = 4;
    else if (part >= 22 && part <= 24)
        kind = 3;
    if (kind)
        EditSpiralPostDistance(inner ? 1 : 0, index, kind);
}

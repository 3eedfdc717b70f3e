// Joints and posts of the railing of stairs with winding or rectangular steps: the profile
// connections at the joints, the post spacing of a flight, one post distance, deleting picked
// posts or control points, and copying the posts to the other side.

#include <algorithm>
#include <string_view>

#include "commands/Dlg1DoubleRecord.h"
#include "commands/DlgBanConnectRecord.h"
#include "commands/DlgBanPostsRecord.h"
#include "commands/KCEditFrame.h"
#include "commands/KCRailingFrame.h"
#include "foundation/core/KCNotifier.h"
#include "model/ACRectStair.h"
#include "model/ACStair.h"
#include "model/railing/ACBanister.h"
#include "model/railing/ACRailingLineOps.h"

namespace {

constexpr std::u16string_view kTitlePostDistance = u"Pfostenabstand setzen";
constexpr std::u16string_view kPromptFirstPost = u"Abstand zur ersten Stufenvorderkante des Treppenlaufes:";
constexpr std::u16string_view kPromptLastPost =
    u"Abstand zum Ende der Projektion der letzten Stufe des Treppenlaufes:";
constexpr std::u16string_view kPromptNosing = u"Abstand zur zugehörigen Stufenvorderkante:";
constexpr std::u16string_view kPromptPrevious = u"Abstand zum vorherigen Pfosten:";
constexpr std::u16string_view kTextCorrected = u"Der eingegebene Wert wurde innerhalb der zulässigen Grenzwerte korrigiert.";
constexpr std::u16string_view kAskDeletePosts = u"Pfosten löschen ?";
constexpr std::u16string_view kAskDeleteControlPoints = u"Kontrollpunkt löschen ?";
constexpr std::u16string_view kAskCopyPosts = u"Pfosten auf andere Seite kopieren?";

constexpr int kPickDeletePosts = 2050;
constexpr int kPickDeleteControlPoints = 2054;
constexpr int kViewInnerRailing = 512;
constexpr int kViewOuterRailing = 513;
constexpr int kViewInnerStringer = 1024;
constexpr int kViewOuterStringer = 1025;

// Measure kinds of a post distance.
enum PostMeasure : int { kFirstPost = 1, kLastPost = 2, kFromNosing = 3, kToNext = 4 };

int EditConnection(CKalvornDoc& d, int inner, int joint, int element)
{
    ACBanister* ban = ActiveRailing(d);
    if (!ban)
        return KC_CMD_NOT_DONE;
    const int s = SideIndexOfInner(inner);
    DlgBanConnectRecord rec;
    const int fill = FillDlgBanConnect(*ban, s, joint, element, rec);
    if (fill == 0)
        return KC_CMD_DONE;  // a single flight has no joint
    if (fill < 0 || d.RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    d.TakeBackup();
    ApplyDlgBanConnect(rec, *ban, s, joint, element);
    ban->Recalc(-1, -1);
    d.WarnOpenConnections(ban->m_open_joints);
    if (rec.m_connection < 0.0) {
        // A profile that runs through keeps the join lengths typed in the dialog; the
        // recalculation computed the other joint's.
        const int j = DlgBanConnectJoint(*ban, joint);
        double gaps[4];
        ban->CalcJointGaps(gaps, SideFlagOf(s), element);
        gaps[2 * j] = rec.m_lower_join;
        gaps[2 * j + 1] = rec.m_upper_join;
        ban->ApplyJointGaps(gaps, SideFlagOf(s), element);
        // A side part the typed join lengths leave too short (or long enough again) is decided on
        // them, as the stair opened decides it.
        if (ban->HoldShortSideParts() != 0)
            ban->Recalc(-1, -1);
    }
    d.RefreshModelChanged();
    return KC_CMD_DONE;
}

int PostCount(const ACBanisterSidePart& sp) { return std::clamp(sp.m_nposts, 0, BAN_MAX_POSTS); }

// The station of the nosing a post belongs to: the side line's points are searched two by two
// from the first; the nosing is the point two before the first one beyond the post. False when
// that would be the first point or one before it.
bool NosingOfPost(const ACBanisterSidePart& sp, double station, double& nosing)
{
    using railing_ops::Count;
    using railing_ops::Pt;
    const int n = Count(sp.m_line);
    int p = 0;
    while (p < n && Pt(sp.m_line, p).station <= station)
        p += 2;
    const int ref = p - 2;
    if (ref <= 0)
        return false;
    nosing = Pt(sp.m_line, ref).station;
    return true;
}

}  // namespace

int CKalvornDoc::EditHandrailConnection(int inner, int joint)
{
    return EditConnection(*this, inner, joint, BAN_CONNECT_HANDRAIL);
}

int CKalvornDoc::EditBoomConnection(int inner, int joint)
{
    return EditConnection(*this, inner, joint, BAN_CONNECT_FILL);
}

int CKalvornDoc::EditFBConnection(int joint, int inner)
{
    return EditConnection(*this, inner, joint, BAN_CONNECT_FOOT_BRACKET);
}

int CKalvornDoc::EditBanisterPostDistances(int flight, int inner)
{
    DlgBanPostsRecord rec;
    ACBanister* ban = ActiveRailing(*this);
    if (!ban)
        return KC_CMD_NOT_DONE;
    const int f = std::clamp(flight, 0, std::clamp(ban->m_nflights - 1, 0, 2));
    ACBanisterSidePart& sp = ban->m_side_parts[3 * SideIndexOfInner(inner) + f];
    FillDlgBanPostsDistances(sp, ActiveConstructionType(*this), rec);
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    ApplyDlgBanPostsDistances(rec, sp);
    RefreshModelChanged();
    return KC_CMD_DONE;
}

int CKalvornDoc::EditPostDistance(int inner, int flight, int post, int measure)
{
    ACBanister* ban = ActiveRailing(*this);
    if (!ban)
        return KC_CMD_NOT_DONE;
    const int side = SideFlagOf(SideIndexOfInner(inner));
    const int f = std::clamp(flight, 0, std::clamp(ban->m_nflights - 1, 0, 2));
    const ACBanisterSidePart& sp = ban->m_side_parts[3 * SideIndexOfInner(inner) + f];
    const int count = PostCount(sp);
    if (sp.m_valid_mask == 0 || count == 0)
        return KC_CMD_NOT_DONE;
    const int n = std::clamp(post, 0, count - 1);
    const double x = sp.m_posts[n].m_station;
    const double projection = sp.m_line.m_length;

    Dlg1DoubleRecord rec;
    rec.m_caption = kTitlePostDistance.data();
    double nosing = 0.0;
    switch (measure) {
    case kFirstPost:
        rec.m_label = kPromptFirstPost.data();
        rec.m_value = sp.m_posts[0].m_station;
        break;
    case kLastPost:
        rec.m_label = kPromptLastPost.data();
        rec.m_value = projection - sp.m_posts[count - 1].m_station;
        break;
    case kFromNosing:
        if (!NosingOfPost(sp, x, nosing))
            return KC_CMD_NOT_DONE;
        rec.m_label = kPromptNosing.data();
        rec.m_value = x - nosing;
        break;
    case kToNext:
        if (count < 2 || n >= count - 1)
            return KC_CMD_NOT_DONE;
        rec.m_label = kPromptPrevious.data();
        rec.m_value = sp.m_posts[n + 1].m_station - x;
        break;
    default:
        return KC_CMD_NOT_DONE;
    }
    if (RunDialog(rec) != KC_DLG_OK)
        return KC_CMD_NOT_DONE;
    TakeBackup();
    const double v = rec.m_value;
    const int moved = measure == kFirstPost  ? ban->MoveFirstPost(side, v, f)
                      : measure == kLastPost ? ban->MoveLastPost(side, projection - v, f)
                      : measure == kFromNosing ? ban->MovePost(side, nosing + v, f, n)
                                               : ban->MovePost(side, x + v, f, n + 1);
    ban->DeselectAllPosts();
    ban->DeselectAllControlPoints();
    if (moved < 0)
        return KC_CMD_NOT_DONE;  // the backup stays: undo returns to the stair before
    if (moved == 1)
        KCNotifyUser(kTextCorrected, u"", KC_MB_OK);
    // Every kind closes with the recalculation and the refresh, the first post too: the moved
    // post is drawn, computed into its fill and saved.
    return FinishRailingEdit(*this, *ban);
}

void CKalvornDoc::DeletePostOrControlPoint(int pick_mode)
{
    const bool kind1000 = IsActiveKind(KC_KIND_STAIR);
    if (!kind1000 && !IsActiveKind(KC_KIND_RECT_STAIR))
        return;
    const int pick = pick_mode & 0xFFF;
    const int view = m_stair_ref.m_view_item;
    const bool railing_view = view == kViewInnerRailing || view == kViewOuterRailing;
    const bool stringer_view = view == kViewInnerStringer || view == kViewOuterStringer;
    const bool posts = pick == kPickDeletePosts && railing_view;
    const bool points = pick == kPickDeleteControlPoints && (stringer_view || (railing_view && kind1000));
    if (!posts && !points)
        return;
    if (KCNotifyUser(posts ? kAskDeletePosts : kAskDeleteControlPoints, u"", KC_MB_YESNO) != KC_IDYES)
        return;
    TakeBackup();
    if (railing_view) {
        ACBanister& ban = *ActiveRailing(*this);
        ACBanisterSidePart* sp = &ban.m_side_parts[view == kViewInnerRailing ? 0 : 3];
        for (int f = 0; f < 3; ++f) {
            if (posts)
                sp[f].DeleteSelectedPosts();
            else
                sp[f].DeleteSelectedControlPoints();
        }
        // The railing settles on what is left as the next recalculation (an opened project's
        // among them) settles it: corner posts, fill ends at the posts, lines over the points.
        ban.HoldShortSideParts();
        ban.Recalc(-1, -1);
    } else {
        const int s = view == kViewInnerStringer ? 0 : 1;
        if (kind1000) {
            m_stair->m_strings[s].DeleteSelectedControlPoints();
            m_stair->RailingOnMovedStringer(1, s);
        } else {
            m_rect_stair->m_strings[s].DeleteSelectedControlPoints();
        }
    }
    ClearSelection();
    RefreshModelChanged();
}

void CKalvornDoc::CopyPostsToOtherSide(int inner_to_outer)
{
    if (KCNotifyUser(kAskCopyPosts, u"", KC_MB_YESNO) != KC_IDYES)
        return;
    ACBanister* ban = ActiveRailing(*this);
    if (!ban)
        return;
    ban->CopyPostsToOtherSide(inner_to_outer);
    // The side's own corner posts in place of those copied from the other side, and every post
    // on its foot, as the next recalculation (an opened project's among them) settles them.
    ban->Recalc(-1, -1);
    RefreshModelChanged();
}

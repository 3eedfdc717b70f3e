// Construction commands of stairs with winding or rectangular steps: the stringers built anew,
// and the variants of the beam and stringer ends at the turns.

#include <string_view>

#include "commands/KCEditFrame.h"
#include "foundation/core/KCNotifier.h"

namespace {

constexpr std::u16string_view kAskReinitStringers = u"Sind Sie sicher, dass Sie die Wangen neu initialisieren wollen ?";

// The next variant of a beam joint at a turn: 0, 1, 2, 3, 0 (3 a mitre).
int NextBeamJoint(int v) { return (v >= 0 && v < 3) ? v + 1 : 0; }
// The beam end at a turn: mitred (3) or not (0); any value but 0 counts as mitred.
int ToggleBeamEnd(int v) { return v != 0 ? 0 : 3; }
// The joint variant of an outer lateral stringer: 0, 1, 2, 0.
int NextLateralJoint(int v) { return (v >= 0 && v < 2) ? v + 1 : 0; }
// The end of an inner lateral stringer at a turn, a count c (0..2) and a landing bit b:
// (0,0) (1,0) (1,1) (2,0) (2,1) (0,0); any other state goes on as (0,0) would.
void NextLateralEnd(int& c, int& b)
{
    if ((c == 1 || c == 2) && b == 0) {
        b = 1;
        return;
    }
    c = (c == 1) ? 2 : (c == 2) ? 0 : 1;
    b = 0;
}

// The beam variants of turn 1 (n 0, 1) or turn 2 (n 2, 3, three flights only); false for any
// other n.
bool CycleBeamEnd(ACConstr& c, int n, int nflights)
{
    const int turn = n / 2;
    if (n < 0 || n > 3 || (turn == 1 && nflights < 3))
        return false;
    if (n % 2 == 1)
        c.m_bm_outer_joining[turn] = NextBeamJoint(c.m_bm_outer_joining[turn]);
    else
        c.m_bm_inner_joining[turn] = ToggleBeamEnd(c.m_bm_inner_joining[turn]);
    return true;
}

bool CycleLateralEnd(ACConstr& c, int n, int nflights)
{
    const int turn = n / 2;
    if (n < 0 || n > 3 || (turn == 1 && nflights < 3))
        return false;
    if (n % 2 == 1)
        c.m_ojoin[turn] = NextLateralJoint(c.m_ojoin[turn]);
    else
        NextLateralEnd(c.m_ijoin[turn], c.m_lnd_ijoin[turn]);
    return true;
}

}  // namespace

int CKalvornDoc::ReinitStringers()
{
    const bool kind1000 = IsActiveKind(KC_KIND_STAIR);
    if (!kind1000 && !IsActiveKind(KC_KIND_RECT_STAIR))
        return KC_CMD_NOT_DONE;
    if (KCNotifyUser(kAskReinitStringers, u"", KC_MB_YESNO) != KC_IDYES)
        return KC_CMD_NOT_DONE;
    // No backup step: the stair before is kept here in case the construction fails.
    if (kind1000) {
        const ACStair before(*m_stair);
        const int code = m_stair->CalculateConstructionAndBanister(1, 1);
        return FinishWithoutBackup(*this, *m_stair, before, code, KCFailPolicy::ByCode);
    }
    const ACRectStair before(*m_rect_stair);
    const int code = m_rect_stair->ConstructStair(1, 1);
    return FinishWithoutBackup(*this, *m_rect_stair, before, code, KCFailPolicy::FixedText);
}

int CKalvornDoc::CycleStringerEnd(int n)
{
    if (IsActiveKind(KC_KIND_STAIR)) {
        ACStair& s = *m_stair;
        const int type = s.m_constr.m_type;
        if (s.m_info.m_nflights < 2 || (type != 0 && type != 1))
            return KC_CMD_NOT_DONE;
        const ACStair before(s);
        if (!CycleBeamEnd(s.m_constr, n, s.m_info.m_nflights))
            return KC_CMD_NOT_DONE;
        return FinishWithoutBackup(*this, s, before, s.CalculateConstructionAndBanister(0, 1), KCFailPolicy::ByCode);
    }
    if (IsActiveKind(KC_KIND_RECT_STAIR)) {
        ACRectStair& s = *m_rect_stair;
        const int type = s.m_constr.m_type;
        if (s.m_info.m_nflights < 2 || type == 2)
            return KC_CMD_NOT_DONE;
        const ACRectStair before(s);
        const bool changed = type == 3 ? CycleLateralEnd(s.m_constr, n, s.m_info.m_nflights)
                                       : CycleBeamEnd(s.m_constr, n, s.m_info.m_nflights);
        if (!changed)
            return KC_CMD_NOT_DONE;
        return FinishWithoutBackup(*this, s, before, s.ConstructStair(0, 0), KCFailPolicy::FixedText);
    }
    return KC_CMD_NOT_DONE;
}

/*
 * Classifies a member's end cuts for the parts lists and sorts parts-list rows in place.
 * CalcMemberCuts reads the member's cut angles and cut turns. It picks one of four rule groups
 * from the kind of the member's cross section in the parts model, and that group's rules rewrite a
 * shared CutState into a cut code, start and end values, an arc angle and a fifth value. A square
 * exit answers code 20; otherwise every value is reduced to its supplement and, on request, turned
 * into a cut angle. SortPartsListRows orders rows by four keys.
 */
#include "parts/IDPartsList.h"

#include <cmath>
#include <utility>

#include "parts/IDExportMetaData.h"

namespace {

// Turn values as the rules name them: "is 180" takes -180 as well, "is 270" takes -90.
bool Is180(double x) { return x == 180.0 || x == -180.0; }
bool Is270(double x) { return x == 270.0 || x == -90.0; }

enum class CutGroup { None, A, B, C, D };

// Any kind outside these lists, including -1 for a missing cross section, gives None, which
// CalcMemberCuts answers with all outputs 0.
CutGroup GroupOfKind(int kind)
{
    switch (kind) {
    case 0:
    case 3:
    case 6: return CutGroup::A;  // plates, rectangular tubes
    case 1:
    case 9: return CutGroup::B;
    case 2:
    case 7:
    case 8: return CutGroup::C;  // U sections
    case 4:
    case 5: return CutGroup::D;  // round bars and tubes
    default: return CutGroup::None;
    }
}

// The working values of the classification.
struct CutState {
    double S, E, P, Q;  // cut angles and turns
    // CalcMemberCuts sets every field before the rules run: v and t start as 90 minus the start
    // and end cut angle, so a square end has deviation 0; w starts as the start turn and d at 0.
    double v, t, w, d;  // start and end deviation, turn, arc
    int code = 0;       // 0: none given
    bool square_exit = false;

    // Takes the start turn as the arc and as both deviations: P = 45 makes d, v and t all 45.
    void KeepTurn() { d = v = t = w; }
    void Set(int c)
    {
        // Set also clears w, so after a coded rule the fifth output is 0 unless a later step
        // writes w again.
        code = c;
        w = 0.0;
    }
    void SquareExit() { square_exit = true; }
};

// Rule 1 of groups B and C: a square start.
void SquareStartBC(CutState& s)
{
    if (s.E == 90.0)
        s.SquareExit();
    else if (s.Q == 0.0) {
        s.Set(22);
        s.v = 0.0;
    } else if (Is180(s.Q)) {
        s.Set(23);
        s.t = -s.t;
    } else
        s.KeepTurn();
}

// Rule 2 of groups B and C: both ends tilted. They differ only where both turns are 0: group B
// gives code 26 with the start negated, group C code 27 with the end negated.
void BothTiltedBC(CutState& s, bool group_b)
{
    // A cut angle of exactly 0 at either end takes the square exit (code 20).
    if (s.S == 0.0 || s.E == 0.0)
        s.SquareExit();
    else if (Is180(s.P) && s.Q == 0.0) {
        s.Set(28);
        s.d = 0.0;
    } else if (Is180(s.P) && Is180(s.Q)) {
        s.Set(27);
        s.t = -s.t;
    } else if (s.P != 0.0)
        s.KeepTurn();
    else if (s.Q == 0.0) {
        if (group_b) {
            s.Set(26);
            s.v = -s.v;
        } else {
            s.Set(27);
            s.t = -s.t;
        }
    } else {
        // Start turn 0 with an end turn neither 0 nor half a turn: both deviations are negated,
        // but they survive only under code 29, since KeepTurn overwrites them with the start turn.
        s.t = -s.t;
        s.v = -s.v;
        if (!Is180(s.Q))
            s.KeepTurn();
        else
            s.Set(29);
    }
}

void GroupA(CutState& s)
{
    const bool start_tilted = s.S != 90.0, end_tilted = s.E != 90.0;
    if (start_tilted && end_tilted) {
        if (s.S == 0.0 || s.E == 0.0)
            return s.SquareExit();
        // First choice.
        double m = s.v, n = -s.t;
        int first = 0;
        s.d = 0.0;
        if (Is180(s.P) && s.Q == 0.0) {
            first = 28;
            n = s.t;
        } else if (Is180(s.P) && s.Q == 180.0) {
            first = 27;
        } else if (s.P != 0.0) {
            s.d = m = n = s.w;
        } else if (s.Q == 0.0) {
            first = 27;
        } else if (Is180(s.Q)) {
            first = 28;
            n = s.t;
        } else {
            s.d = m = n = s.w;
        }
        // Turns a quarter apart, or a quarter turn against a straight one, override it.
        struct Override {
            bool applies;
            int code;
            double d;
            bool swap, negate_t;
        };
        const double P = s.P, Q = s.Q;
        // Rows are tried in order and the first that applies wins. swap exchanges the two
        // deviations, and negate_t sets the end deviation to -(90 - E). For example, P = 0 and Q =
        // 90 give code 38 with arc 90.
        const Override table[] = {
            {P == 90.0 && Is270(Q), 28, 90.0, false, false},
            {P == 90.0 && Q == 90.0, 27, 90.0, false, true},
            {Is270(P) && Is270(Q), 27, 90.0, false, true},
            {Is270(P) && Q == 90.0, 28, 90.0, false, false},
            {Is180(P) && Is270(Q), 38, 90.0, false, false},
            {Is180(P) && Q == 90.0, 38, 270.0, false, false},
            {P == 0.0 && Q == 90.0, 38, 90.0, false, false},
            {P == 0.0 && Is270(Q), 38, 270.0, false, false},
            {P == 90.0 && Q == 180.0, 38, 90.0, true, false},
            {Is270(P) && Is180(Q), 38, 270.0, true, false},
            {P == 90.0 && Q == 0.0, 38, 270.0, true, false},
            {Is270(P) && Q == 0.0, 38, 90.0, true, false},
        };
        for (const Override& o : table) {
            if (!o.applies)
                continue;
            s.Set(o.code);
            s.d = o.d;
            if (o.swap)
                std::swap(s.v, s.t);
            if (o.negate_t)
                s.t = -(90.0 - s.E);
            return;
        }
        // No override applies, so the first choice stands; first may be 0, which leaves the
        // caller's code as it was.
        s.w = s.d;
        s.v = m;
        s.t = n;
        s.code = first;
    } else if (start_tilted) {
        // Start tilted only, with a turn of 0 or half a turn: the deviation moves to the end slot
        // under code 22.
        if (s.P == 0.0 || Is180(s.P)) {
            s.Set(22);
            s.t = s.v;
            s.v = 0.0;
        } else {
            // v and d are written before the turn test; KeepTurn then overwrites both with the
            // start turn, while Set(32) keeps them at 0 and 90.
            s.v = 0.0;
            s.d = 90.0;
            if (s.P != 90.0 && !Is270(s.Q))
                s.KeepTurn();
            else
                s.Set(32);
        }
    } else {
        if (s.E == 90.0)
            s.SquareExit();
        else if (s.Q == 0.0 || Is180(s.Q))
            s.Set(22);
        else {
            s.d = 90.0;
            if (s.Q == 90.0 || Is270(s.Q))
                s.Set(22);
            else
                s.KeepTurn();
        }
    }
}

void GroupB(CutState& s)
{
    const bool start_tilted = s.S != 90.0, end_tilted = s.E != 90.0;
    if (!start_tilted) {
        SquareStartBC(s);
    } else if (end_tilted) {
        BothTiltedBC(s, true);
    } else {
        if (Is180(s.P)) {
            s.Set(24);
            s.d = s.t = 0.0;
        } else if (s.P == 0.0) {
            s.Set(25);
            s.v = -(90.0 - s.S);
            s.t = 0.0;
        } else
            s.KeepTurn();
    }
}

void GroupC(CutState& s)
{
    const bool start_tilted = s.S != 90.0, end_tilted = s.E != 90.0;
    if (!start_tilted) {
        SquareStartBC(s);
    } else if (end_tilted) {
        BothTiltedBC(s, false);
    } else {
        if (Is180(s.P)) {
            s.Set(22);
            s.d = 0.0;
            s.t = s.v;
            s.v = 0.0;
        } else if (s.P == 0.0) {
            s.Set(23);
            s.v = 0.0;
            s.t = -(90.0 - s.S);
        } else
            s.KeepTurn();
    }
}

void GroupD(CutState& s)
{
    const bool start_tilted = s.S != 90.0, end_tilted = s.E != 90.0;
    if (!start_tilted) {
        if (s.E == 90.0)
            return s.SquareExit();
        s.Set(22);
        s.v = 0.0;
    } else if (end_tilted) {
        // The arc first takes the start turn. Turns not exactly half a turn apart give code 38
        // with arc 180 + P - Q: P = 0 and Q = 90 give 90.
        s.d = s.w;
        if (s.S == 0.0 || s.E == 0.0) {
            s.v = s.t = s.w;
        } else if (std::fabs(s.Q - s.P) != 180.0) {
            s.Set(38);
            s.d = 360.0 - s.Q - (180.0 - s.P);
        } else {
            s.Set(28);
            s.d = 0.0;
        }
    } else {
        s.Set(22);
        s.t = s.v;
        s.v = 0.0;
    }
}

// With the flag set a deviation becomes a cut angle.
double AsCutAngle(double x) { return x < 0.0 ? -90.0 - x : 90.0 - x; }

// Angles above a right angle are given as their supplement.
double Supplement(double x) { return x > 90.0 ? 180.0 - x : x; }

}  // namespace

int CalcMemberCuts(const IDMember& member, int& code, double& start_angle, const IDExportMetaData& parts,
                   double& end_angle, double& arc_angle, double& fifth, int flag)
{
    CutState s;
    s.S = member.m_start_cut_angle;
    s.E = member.m_end_cut_angle;
    s.P = member.m_start_cut_turn;
    s.Q = member.m_end_cut_turn;
    // Flipped cuts add half a turn to both turns and wrap once: a turn of 270 becomes 90.
    if (member.m_cuts_flipped) {
        s.P += 180.0;
        if (s.P >= 360.0)
            s.P -= 360.0;
        s.Q += 180.0;
        if (s.Q >= 360.0)
            s.Q -= 360.0;
    }
    // A missing cross section gives kind -1 and so group None.
    const IDCrossSection* cs = parts.GetCrossSection(member.m_cross_section);
    const CutGroup group = GroupOfKind(cs ? cs->m_kind : -1);
    // The outputs are zeroed before the group test, so group None returns zeros and leaves code as
    // the caller gave it.
    start_angle = end_angle = arc_angle = fifth = 0.0;
    if (group == CutGroup::None)
        return 0;

    // Deviation from a square cut: a start cut angle of 60 gives v = 30.
    s.v = 90.0 - s.S;
    s.t = 90.0 - s.E;
    s.w = s.P;
    s.d = 0.0;
    switch (group) {
    case CutGroup::A: GroupA(s); break;
    case CutGroup::B: GroupB(s); break;
    case CutGroup::C: GroupC(s); break;
    case CutGroup::D: GroupD(s); break;
    case CutGroup::None: break;
    }

    // Square exit: code 20 and, with the flag set, both angles 90; the arc and the fifth value
    // stay 0.
    if (s.square_exit) {
        code = 20;
        if (flag)
            start_angle = end_angle = 90.0;
        return 0;
    }
    // Values above 90 become their supplements, so an arc of 270 becomes -90; negative values pass
    // unchanged.
    s.d = Supplement(s.d);
    s.t = Supplement(s.t);
    s.v = Supplement(s.v);
    s.w = Supplement(s.w);
    if (s.code)
        code = s.code;
    // Worked case, round section with S = 60 and E = 90: group D sets code 22 with t = 30 and v =
    // 0. With the flag this gives start 90 and end 60, without it 0 and 30.
    start_angle = flag ? AsCutAngle(s.v) : s.v;
    end_angle = flag ? AsCutAngle(s.t) : s.t;
    arc_angle = s.d;
    fifth = s.w;
    return 0;
}

// Selection sort in place, so rows with equal keys need not keep their order. A null array or
// fewer than two rows leaves everything as it is, and the result is always 0.
int SortPartsListRows(PartsListSortRow* rows, int count)
{
    if (!rows || count < 2)
        return 0;
    // The keys are compared in order, each with its own compare, and the first key that differs
    // decides.
    const auto less = [](const PartsListSortRow& a, const PartsListSortRow& b) {
        if (int c = a.m_key1.compare(b.m_key1))
            return c < 0;
        if (int c = a.m_key2.compare(b.m_key2))
            return c < 0;
        if (int c = a.m_key3.compare(b.m_key3))
            return c < 0;
        return a.m_key4.compare(b.m_key4) < 0;
    };
    for (int i = 0; i < count - 1; ++i) {
        int smallest = i;
        for (int j = i + 1; j < count; ++j)
            if (less(rows[j], rows[smallest]))
                smallest = j;
        if (smallest != i)
            std::swap(rows[i], rows[smallest]);
    }
    return 0;
}

/*
 * Turns a winding zone's kind, its allowed-methods word and the walking line's state flags into
 * the dialog's layout of up to five options, and writes the chosen option back. FillDlgBrng first
 * finds the zone and the walking line. DlgBrngLayoutOf then builds the layout, and DlgBrngWrite
 * stores the result. Both must be given the same kind so that the option indices match.
 */
#include "commands/DlgBrngRecord.h"

namespace {

constexpr char16_t kClassic[] = u"klassisch einzeln viertelgewendelt verziehen";
constexpr char16_t kIncreasing[] = u"mit zunehmenden Breiten wendeln";
constexpr char16_t kDecreasing[] = u"mit abnehmenden Breiten wendeln";
constexpr char16_t kEqualInside[] = u"innen in gleiche Breiten aufteilen";
constexpr char16_t kJoined[] = u"zusammen mit zweitem Verziehungsbereich halb wendeln";

// Balance methods of options 0 to 3 of a turn, by index; option 4 is handled apart in
// DlgBrngWrite.
constexpr int kMethods[4] = {ACWBAL_CLASSIC, ACWBAL_INCREASING, ACWBAL_DECREASING, ACWBAL_EQUIDISTANT};

// The later of two turns (its OK sets the second zone's method); any other turn is a first zone.
bool SecondZone(int kind)
{
    return kind == ACWZONE_TURN_LATER;
}
// Bit 0 is tested before the bottom and top bits, so a kind that carries both counts as a turn.
bool Turn(int kind)
{
    return (kind & 0x1) != 0;
}

}  // namespace

DlgBrngLayout DlgBrngLayoutOf(int kind, int allowed, int state)
{
    DlgBrngLayout l;
    // Ticks the option of the first listed bit found in `state`; when none is set, method stays 0.
    auto pick = [&](std::initializer_list<std::pair<int, int>> rules) {
        for (const auto& [bit, option] : rules)
            if (state & bit) {
                l.method = option;
                return;
            }
    };
    if (Turn(kind)) {
        const char16_t* texts[] = {kClassic, kIncreasing, kDecreasing, kEqualInside, kJoined};
        for (int i = 0; i < DLG_BRNG_OPTIONS; ++i) {
            l.text[i] = texts[i];
            l.shown[i] = true;
            l.enabled[i] = true;
        }
        // Options 0 to 2 are enabled only by their own bits in `allowed`, option 3 stays enabled,
        // and option 4 is shown only with bit 0x1000.
        l.enabled[0] = (allowed & 0x1) != 0;
        l.enabled[1] = (allowed & 0x10) != 0;
        l.enabled[2] = (allowed & 0x20) != 0;
        l.shown[4] = (allowed & 0x1000) != 0;
        // The second zone has no rule for option 1. With 0x100 and 0x1000 both set in `state`,
        // 0x100 is listed first, so option 0 is ticked.
        if (SecondZone(kind))
            pick({{0x100, 0}, {0x400, 2}, {0x2000000, 3}, {0x1000, 4}});
        else
            pick({{0x1, 0}, {0x2, 1}, {0x4, 2}, {0x1000000, 3}, {0x1000, 4}});
    } else if (kind & ACWZONE_BOTTOM) {
        l.text[0] = kIncreasing;
        l.text[1] = kEqualInside;
        l.shown[0] = l.shown[1] = l.enabled[0] = l.enabled[1] = true;
        pick({{0x20000, 0}, {0x10000, 1}});
    } else if (kind & ACWZONE_TOP) {
        l.text[0] = kDecreasing;
        l.text[1] = kEqualInside;
        l.shown[0] = l.shown[1] = l.enabled[0] = l.enabled[1] = true;
        pick({{0x200000, 0}, {0x100000, 1}});
    }
    return l;
}

void DlgBrngWrite(int kind, int method, ACWLine& wline)
{
    if (method < 0 || method >= DLG_BRNG_OPTIONS)
        return;
    if (Turn(kind)) {
        const int own = SecondZone(kind) ? 1 : 0;
        if (method == 4) {
            wline.m_balance_mode[0] = wline.m_balance_mode[1] = ACWBAL_JOIN_TURNS;
            return;
        }
        // Only this zone's slot is written: 0 for a first zone, 1 for the later turn.
        wline.m_balance_mode[own] = kMethods[method];
        // the two zones no longer wind together
        if (wline.m_balance_mode[1 - own] == ACWBAL_JOIN_TURNS)
            wline.m_balance_mode[1 - own] = ACWBAL_CLASSIC;
    } else if (kind & ACWZONE_BOTTOM) {
        // End zones take only options 0 and 1: option 0 stores end method 1 and option 1 stores 0,
        // while higher options change nothing.
        if (method <= 1)
            wline.m_end_method[0] = method == 0 ? 1 : 0;
    } else if (kind & ACWZONE_TOP) {
        if (method <= 1)
            wline.m_end_method[1] = method == 0 ? 1 : 0;
    }
}

int FillDlgBrng(ACStair& stair, int step, DlgBrngRecord& rec)
{
    rec.m_zone = stair.m_wline.FindZoneOfStep(step);
    rec.m_wline = nullptr;
    rec.m_method = 0;
    // When there is no zone, or its kind shares no bit with 0x307, m_wline stays null and the
    // opener gets 0.
    if (!rec.m_zone || (rec.m_zone->m_kind & DLG_BRNG_ZONE_BITS) == 0)
        return 0;
    rec.m_wline = &stair.m_wline;
    return 1;
}

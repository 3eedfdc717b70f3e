/*
 * Applies the text edited in a design-properties row to the current stair through
 * KCDesignCommands. ApplyPropertyChange reads the values for the application's stair kind into
 * ModelValues and hands them to ApplyRow. ApplyRow switches on the row's item id, parses the text,
 * runs one command call and, when the command is refused, puts a value back into the row as its
 * Restore kind says. Rows that do not exist for the stair kind return without running anything.
 * KCReadInteger parses the count rows.
 */
#include "app/panes/KCDesignApply.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <numbers>
#include <string>

#include "app/panes/KCDesignCommands.h"
#include "app/panes/KCDesignProperties.h"
#include "app/panes/KCPaneSinks.h"
#include "commands/KCEditFrame.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"

namespace {

// Converts radians to degrees; the model's start angle m_a0 is multiplied by it.
constexpr double kDeg = 180.0 / std::numbers::pi;
constexpr double kStartMin = -360.0;
constexpr double kStartMax = 360.0;

// Any text starting with "Ja" counts as yes; anything else, an empty text included, is no.
bool StartsWithYes(std::u16string_view t)
{
    return t.size() >= 2 && t[0] == u'J' && t[1] == u'a';
}

struct Range {
    double lo = 0.0;
    double hi = 0.0;
};

// What an edit of one row does: the command with its argument, and how a refusal is shown.
enum class Restore {
    None,          // the result is not looked at
    LengthUnit,    // old value, length with unit
    LengthNoUnit,  // old value, length without unit
    StartDir,      // old start direction, "%.1f °"
    Rises,         // the model's number of rises afterwards, "%d"
    StepCount,     // the model's step count of the walking line afterwards, "%d"
    Ceiling,       // always the thickness the command stored
};

// The stair kind's model values the rows read.
struct ModelValues {
    double start_deg = 0.0;
    double storey_h = 0.0;
    double ceiling = 0.0;
    double step_d = 0.0;
    double undercut = 0.0;
    double inner_r = 0.0;
    int stringer_word = 0;
};

// Reads the angle typed into "Startrichtung": true with `value` in degrees; a refusal names
// both limits and puts the old value back into the row.
bool ReadStartDirection(KCPropertyRow& row, double old, double& value)
{
    std::u16string text = row.Text();
    char16_t buf[512];
    KCCopyText(buf, 512, text);
    // result starts as old, so the row and the caller keep the old angle unless ParseAngle returns
    // 0.
    double result = old;
    if (ParseAngle(kStartMin, kStartMax, old, buf, 512, &result) != 0) {
        row.SetText(KCFormatString(u"%.1f °", old));
        KCNotifyUser(KCFormatString(u"Bitte geben Sie einen Wert zwischen %s und %s ein.",
                                    KCFormatString(u"%.1f °", kStartMin), KCFormatString(u"%.1f °", kStartMax)));
        return false;
    }
    // On success the row is reformatted to one decimal with the degree sign.
    row.SetText(KCFormatString(u"%.1f °", result));
    value = result;
    return true;
}

// Reads a length row with its range (the row shows the value read, or the old one).
bool ReadLength(KCPropertyRow& row, const Range& r, double old, double& value)
{
    std::u16string text = row.Text();
    // value starts at old. KCCheckLengthText may rewrite text, and the row shows whatever it
    // leaves there.
    value = old;
    const int ok = KCCheckLengthText(text, r.lo, r.hi, value);
    row.SetText(text);
    return ok != 0;
}

void ApplyRow(KCPropertyRow& row, CKalvornDoc& doc, int kind, const ModelValues& m, KCDesignCommands& commands)
{
    const bool winding = kind == KC_KIND_STAIR;
    const bool rect = kind == KC_KIND_RECT_STAIR;
    const bool spiral = kind == KC_KIND_SPIRAL_STAIR;
    const int id = row.ItemId();
    const std::u16string text = row.Text();
    // The direction and strategy rows read only the first character; an empty text gives '\0'.
    const char16_t first = text.empty() ? u'\0' : text[0];
    KCCmdCall call;
    Restore restore = Restore::None;
    double old = 0.0;
    switch (id) {
    case 1:
        // A leading '1' gives direction 1; anything else, empty text included, gives -1.
        call = {KCCmd::SetDirection, first == u'1' ? 1 : -1};
        break;
    case 2:
        if (spiral)
            return;
        old = m.start_deg;
        if (!ReadStartDirection(row, old, call.value))
            return;
        call.cmd = KCCmd::SetStartDirection;
        restore = Restore::StartDir;
        break;
    case 3:
        call = {KCCmd::SetWalls, StartsWithYes(text) ? 1 : 0};
        break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: {
        // Row ids that do not exist for this stair kind are ignored.
        if ((spiral && (id == 5 || id == 7 || id == 8)) || (rect && id == 8))
            return;
        // ranges and olds are indexed by id - 4. For example, id 6 reads the step thickness
        // between 1 and 150.
        constexpr Range ranges[] = {{100.0, 9000.0}, {0.0, 1000.0}, {1.0, 150.0}, {0.0, 1000.0}, {0.0, 1000.0}};
        const double olds[] = {m.storey_h, m.ceiling, m.step_d, m.undercut, m.inner_r};
        old = olds[id - 4];
        if (!ReadLength(row, ranges[id - 4], old, call.value))
            return;
        switch (id) {
        case 4:
            call.cmd = spiral ? KCCmd::SetSpiralStoreyHeight : KCCmd::SetStoreyHeight;
            restore = Restore::LengthUnit;
            break;
        case 5:
            call.cmd = KCCmd::SetCeilingThickness;
            restore = Restore::Ceiling;
            break;
        case 6:
            call.cmd = spiral ? KCCmd::SetSpiralStepThickness : KCCmd::SetStepThickness;
            restore = Restore::LengthUnit;
            break;
        case 7:
            call.cmd = KCCmd::SetUndercut;
            restore = Restore::LengthNoUnit;
            break;
        default:
            call.cmd = KCCmd::SetInnerRadius;
            restore = Restore::LengthNoUnit;
            break;
        }
        break;
    }
    case 9:
        if (spiral)
            return;
        // A new number of rises starts the distribution over with the first strategy.
        call = {KCCmd::SetRises, KCReadInteger(text), 0};
        // Only the rectangular stair puts the model's rise count back after a refusal.
        restore = rect ? Restore::Rises : Restore::None;
        break;
    case 10:
    case 11:
    case 12:
        if (!rect)
            return;
        // The first argument is the walking-line index 0 to 2, and the same index reads the
        // model's step count back on refusal.
        call = {KCCmd::SetWalkingLineStepCount, id - 10, KCReadInteger(text)};
        restore = Restore::StepCount;
        break;
    case 13:
        if (!rect)
            return;
        // Argument -1 with a strategy index: text starting with "3" gives 2, and a first character
        // outside '1' to '5' gives 5.
        call = {KCCmd::SetRises, -1, first >= u'1' && first <= u'5' ? first - u'1' : 5};
        break;
    case 14:
        if (!rect)
            return;
        call = {KCCmd::SetEqualGoings, StartsWithYes(text) ? 1 : 0};
        break;
    case 20:
    case 21:
    case 22: {
        if (spiral && id != 20)
            return;
        // Each row owns one bit of the view sub-item word: 20 is 0x2, 21 is 0x4 and 22 is 0x1.
        const int bit = id == 20 ? 0x2 : id == 21 ? 0x4 : 0x1;
        const int flags = doc.GetStairRef()->m_view_sub_item;
        // The other bits of the current word are kept; only the row's bit is set or cleared.
        call = {KCCmd::SetViewSubItem, StartsWithYes(text) ? (flags | bit) : (flags & ~bit)};
        break;
    }
    case 30:
    case 31: {
        if (!winding)
            return;
        const int bit = id == 30 ? 0x2 : 0x4;
        // The word read from the first stringer's edge options keeps its other bits; 30 owns 0x2
        // and 31 owns 0x4.
        call = {KCCmd::SetStringerOptions, StartsWithYes(text) ? (m.stringer_word | bit) : (m.stringer_word & ~bit)};
        break;
    }
    default:
        return;
    }

    // The generation is read before the command so that a pane rebuilt during the command can be
    // detected afterwards.
    const int generation = row.PaneGeneration();
    double returned = 0.0;
    const int result = commands.Run(call, &returned);
    // A command that rebuilt the pane took the row with it: the new grid shows the model.
    if (row.PaneGeneration() != generation)
        return;
    // The ceiling row shows the thickness the command returned, on success and on refusal alike.
    if (restore == Restore::Ceiling) {
        row.SetText(KCLengthText(returned));
        return;
    }
    if (result == KC_CMD_DONE)
        return;
    const StairRef& ref = *doc.GetStairRef();
    switch (restore) {
    case Restore::LengthUnit:
        row.SetText(KCLengthText(old));
        break;
    case Restore::LengthNoUnit:
        row.SetText(KCLengthTextNoUnit(old));
        break;
    case Restore::StartDir:
        row.SetText(KCFormatString(u"%.1f °", old));
        break;
    // These restores show the model's count after the command instead of the typed number.
    case Restore::Rises:
        if (ref.m_rect_stair)
            row.SetText(KCFormatString(u"%d", ref.m_rect_stair->m_dim.m_nrises));
        break;
    case Restore::StepCount:
        if (ref.m_rect_stair)
            row.SetText(KCFormatString(u"%d", ref.m_rect_stair->m_dim.GetNStepsOfWLine(call.arg)));
        break;
    default:
        // The row keeps the typed text otherwise: the pane is rebuilt from the model instead.
        if (doc.App())
            doc.App()->RefreshPropertiesPane();
        break;
    }
}

}  // namespace

// Skips leading whitespace, reads one optional sign, then digits up to the first non-digit. No
// digits gives 0, and too many clamps: "  -12abc" gives -12, while "99999999999" gives INT_MAX.
int KCReadInteger(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r' ||
                               text[i] == u'\v' || text[i] == u'\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    std::string digits;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        digits.push_back(static_cast<char>(text[i++]));
    if (digits.empty())
        return 0;
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    (void)ptr;
    if (ec == std::errc::result_out_of_range || v > INT_MAX)
        return negative ? INT_MIN : INT_MAX;
    return negative ? static_cast<int>(-v) : static_cast<int>(v);
}

void ApplyPropertyChange(KCPropertyRow& row, CKalvornDoc* doc, KCDesignCommands& commands)
{
    // Only text rows are applied.
    if (!doc || !doc->App() || !row.IsText())
        return;
    const StairRef& ref = *doc->GetStairRef();
    const int kind = doc->App()->m_app_type;
    ModelValues m;
    if (kind == KC_KIND_STAIR && ref.m_stair) {
        const ACStair& s = *ref.m_stair;
        m = {s.m_a0 * kDeg, s.m_dim.m_storey_h, s.m_dim.m_dceiling, s.m_dim.m_step_d, s.m_dim.m_overlap,
             s.m_dim.m_inner_r, s.m_strings[0].m_edge_options};
    } else if (kind == KC_KIND_RECT_STAIR && ref.m_rect_stair) {
        const ACRectStair& s = *ref.m_rect_stair;
        // The rectangular stair has no inner radius or stringer word, so both stay 0.
        m = {s.m_a0 * kDeg, s.m_dim.m_storey_h, s.m_dceiling, s.m_dim.m_step_d, s.m_dim.m_common_overlap, 0.0, 0};
    } else if (kind == KC_KIND_SPIRAL_STAIR && ref.m_spiral_stair) {
        const ACSpiralStair& s = *ref.m_spiral_stair;
        // The spiral stair fills only the storey height and step thickness; the other values stay
        // 0.
        m.storey_h = s.m_dim.m_storey_h;
        m.step_d = s.m_dim.m_step_d;
    } else {
        return;
    }
    ApplyRow(row, *doc, kind, m, commands);
}

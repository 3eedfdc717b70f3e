// The report window's text: DIN 18065 reports entry by entry, DIN EN ISO 14122-3 reports in
// fixed sections.

#include "normcheck/NormReportView.h"

#include <algorithm>
#include <initializer_list>

#include "foundation/core/KCOutput.h"

namespace {

// First heading line of a DIN report; ShowDinReport appends a space and kRequired for classes 0
// and 2, or kNotRequired for classes 1 and 3.
constexpr const char16_t* kDinTitle = u"Überprüfung nach DIN 18065 (Ausgabe 06/2011)";
constexpr const char16_t* kRequired = u"als baurechtlich notwendige Treppe";
constexpr const char16_t* kNotRequired = u"als baurechtlich nicht notwendige Treppe";
// Second heading line: kResidential for classes 0 and 1, kGeneral for classes 2 and 3.
constexpr const char16_t* kResidential = u"für Wohngebäude mit bis zu zwei Wohnungen und innerhalb von Wohnungen:";
constexpr const char16_t* kGeneral = u"für Gebäude im Allgemeinen:";
// Railing headings are chosen from the head's flags. The workplace bit is tested first, so a head
// carrying both bits shows the workplace heading.
constexpr const char16_t* kRailingWorkplace = u"Geländerprüfung für Arbeitsstätten:";
constexpr const char16_t* kRailingResidential = u"Geländerprüfung für Wohngebäude:";
// These fill the 't' argument of a lower-edge section. "Beside" is used when the entry's value is
// 0 or more, "above" when it is below 0. The matching "How" line follows as a second section line.
constexpr const char16_t* kEdgeBeside = u"die Unterkante wird dabei als neben den Stufen liegend angesehen";
constexpr const char16_t* kEdgeAbove = u"die Unterkante wird dabei als über den Stufen liegend angesehen";
constexpr const char16_t* kEdgeBesideHow =
    u"(zur Prüfung an den Stufen wird also die Verbindungslinie der Auftrittsmitten verwendet)";
constexpr const char16_t* kEdgeAboveHow =
    u"(zur Prüfung an den Stufen wird also ein Würfel mit 15 cm kantenlänge verwendet)";

// Every DIN line ends with kCrLf. kIsoOk carries its own line end because Iso appends none.
constexpr const char16_t* kCrLf = u"\r\n";
constexpr const char16_t* kIsoOk = u"OK\r\n";

// Keeps a count inside the report's array. For example, 1200 becomes 1000 and -3 becomes 0, so a
// negative count shows nothing.
int Entries(int count)
{
    return std::clamp(count, 0, NORM_REPORT_SIZE);
}

bool IsOneOf(std::int32_t id, std::initializer_list<std::int32_t> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// An id with no row gives an empty string. IsoFinding still closes that string with a line end.
std::u16string EntryText(const NormReportEntry& e, bool second = false, std::u16string_view chosen = {})
{
    const NormEntryText* row = FindNormEntryText(e.id);
    return row ? FormatNormText(*row, e, second, chosen) : std::u16string();
}

// The ISO note of the first of the bits 0x20, 0x100, 0x40 that a step-rule finding carries.
const char16_t* IsoStepRuleNote(std::int32_t flags)
{
    // The bits are tried in this order and the first one set decides the note. For example, flags
    // 0x60 carry 0x20 and 0x40 and get the note of 0x20.
    for (std::int32_t bit : {NORM_NOTE_FIRST, NORM_NOTE_LANDING, NORM_NOTE_LAST}) {
        if (!(flags & bit))
            continue;
        const NormFlagNote* notes = GetNormFlagNotes();
        for (int k = 0; k < NORM_FLAG_NOTES; ++k)
            if (notes[k].bit == bit)
                return notes[k].iso;
    }
    // No ignoring bit is set, so the caller shows the step-rule finding as a red line.
    return nullptr;
}

}  // namespace

// Joins the runs' texts in their order and drops colour and style.
std::u16string NormTextRecorder::Text() const
{
    std::u16string t;
    for (const NormTextRun& r : m_runs)
        t += r.text;
    return t;
}

// ---------------------------------------------------------------------------------------------
// Line writers

void NormReportView::Line(std::u16string_view text, std::uint32_t colour, bool bold, bool italic, bool underline)
{
    // Each DIN line is one run whose style also covers its appended line end.
    NormTextRun run{std::u16string(text), colour, bold, italic, underline};
    run.text += kCrLf;
    m_sink.AddRun(run);
}

void NormReportView::AddEmptyLine() { Line({}, NORM_TEXT_BLACK); }
void NormReportView::AddHeading(std::u16string_view text) { Line(text, NORM_TEXT_BLACK, true, false, true); }
void NormReportView::AddSection(std::u16string_view text) { Line(text, NORM_TEXT_BLUE); }
void NormReportView::AddError(std::u16string_view text) { Line(text, NORM_TEXT_RED); }
void NormReportView::AddNote(std::u16string_view text) { Line(text, NORM_TEXT_BLACK, false, true); }
void NormReportView::AddOK() { Line(u"OK", NORM_TEXT_GREEN, true); }
void NormReportView::AddHint(std::u16string_view text) { Line(text, NORM_TEXT_MAGENTA); }

// Writes the text as it is, with no line end; the ISO texts bring their own "\r\n".
void NormReportView::Iso(std::u16string_view text, std::uint32_t colour, bool bold, bool underline)
{
    m_sink.AddRun(NormTextRun{std::u16string(text), colour, bold, false, underline});
}

void NormReportView::IsoFinding(const NormReportEntry& e)
{
    // Some finding texts have no line end of their own; each finding is a line.
    std::u16string text = EntryText(e);
    if (!text.ends_with(kCrLf))
        text += kCrLf;
    // Every ISO finding line is red.
    Iso(text, NORM_TEXT_RED);
}

// ---------------------------------------------------------------------------------------------
// The window's text

void NormReportView::ShowReports()
{
    // The refusal line sits between the stair and the railing output in both modes, after an empty
    // line, and only when the railing check was refused.
    const auto refused = [this] {
        if (m_rec.m_railing_refused) {
            AddEmptyLine();
            AddError(NORM_TEXT_RAILING_REFUSED);
        }
    };
    // In DIN mode the railing report writes the class headings only when there is no stair report,
    // so they appear once.
    if (m_rec.m_din_mode) {
        if (m_rec.m_stair_report)
            ShowDinReport(m_rec.m_stair_report, m_rec.m_stair_count, true);
        refused();
        if (m_rec.m_railing_report)
            ShowDinReport(m_rec.m_railing_report, m_rec.m_railing_count, m_rec.m_stair_report == nullptr);
        return;
    }
    // In ISO mode a plain and a spiral report are each shown when present. Both spiral reports
    // reuse the counts of the plain ones.
    if (m_rec.m_stair_report)
        ShowIsoStairReport(m_rec.m_stair_report, m_rec.m_stair_count);
    if (m_rec.m_spiral_stair_report)
        ShowIsoSpiralStairReport(m_rec.m_spiral_stair_report, m_rec.m_stair_count);
    refused();
    if (m_rec.m_railing_report)
        ShowIsoBanisterReport(m_rec.m_railing_report, m_rec.m_railing_count);
    if (m_rec.m_spiral_railing_report)
        ShowIsoSpiralBanisterReport(m_rec.m_spiral_railing_report, m_rec.m_railing_count);
}

void NormReportView::ShowDinReport(const NormReportEntry* report, int count, bool heading)
{
    count = Entries(count);
    // Nothing is written when the caption is empty, the report is missing, the count is 0 or the
    // norm mode is not shown.
    if (m_rec.m_caption_text.empty() || !report || count == 0 || !NormModeShown())
        return;
    // A head that is not a DIN head is logged, and its entries are shown as an ISO stair report
    // instead.
    if (report[0].id != ACSTAIR_REP_DIN_18065) {
        OutputErrorMessage(u"ShowDinReport: report[0].id != ACSTAIR_REP_DIN_18065");
        ShowIsoStairReport(report, count);
        return;
    }
    // The building class is kept in 0..3. For example, head index 7 gives 3 and -1 gives 0. The
    // class is recorded as the shown class.
    const int cls = std::clamp(report[0].index, 0, DIN_CLASSES - 1);
    m_rec.m_shown_class = cls;
    if (heading) {
        std::u16string title = kDinTitle;
        title += u' ';
        title += cls == 0 || cls == 2 ? kRequired : kNotRequired;
        AddHeading(title);
        AddHeading(cls <= 1 ? kResidential : kGeneral);
    }
    if (report[0].flags & NORM_REPORT_RAILING) {
        AddEmptyLine();
        AddHeading(kRailingWorkplace);
    } else if (report[0].flags & NORM_REPORT_RAILING_RESIDENTIAL) {
        AddEmptyLine();
        AddHeading(kRailingResidential);
    }

    // Entry 0 is the head, so reading starts at 1. Each entry is copied so that the limit clamp
    // below leaves the report unchanged.
    for (int i = 1; i < count; ++i) {
        NormReportEntry e = report[i];
        const NormEntryText* row = FindNormEntryText(e.id);
        // The undercut that the least tread needs is below 0 wherever the going alone is enough.
        if (e.id == NORM_DIN_LEAST_TREAD)
            e.limit = std::max(0.0, e.limit);
        // Lower-edge sections bypass the row's kind. The sign of the value picks both the
        // filled-in 't' text and the explanatory line.
        if (e.id == NORM_DIN_LOWER_EDGES_INNER || e.id == NORM_DIN_LOWER_EDGES_OUTER) {
            const bool beside = e.value >= 0.0;
            AddEmptyLine();
            AddSection(EntryText(e, false, beside ? kEdgeBeside : kEdgeAbove));
            AddSection(beside ? kEdgeBesideHow : kEdgeAboveHow);
        } else if (row) {
            switch (row->kind) {
            case NormEntryKind::Result:
                AddOK();
                break;
            case NormEntryKind::Section:
            case NormEntryKind::SubSection:
                // Only the first-try section follows its predecessor without an empty line; every
                // other section and subsection gets one.
                if (e.id != NORM_DIN_FIRST_TRY)
                    AddEmptyLine();
                AddSection(EntryText(e));
                break;
            case NormEntryKind::Warning:
                AddEmptyLine();
                AddError(EntryText(e));
                break;
            case NormEntryKind::BoundaryWarning:
                // A railing that leaves more room than the boundary set for the steps shows nothing.
                if (e.index == 0) {
                    AddEmptyLine();
                    AddError(EntryText(e));
                    AddError(EntryText(e, true));
                }
                break;
            case NormEntryKind::Hint:
                AddEmptyLine();
                AddHint(EntryText(e));
                break;
            case NormEntryKind::Finding:
                AddError(EntryText(e));
                break;
            // ISO kinds have no meaning in a DIN report and write nothing, though their note bits
            // still add notes below.
            case NormEntryKind::IsoStairFinding:
            case NormEntryKind::IsoRailingFinding:
                break;
            }
        }
        // Notes are added for every entry, including those with no row and skipped boundary
        // warnings, in table order. For example, flags 0x11 give the note of 0x1 and then that of
        // 0x10.
        const NormFlagNote* notes = GetNormFlagNotes();
        for (int k = 0; k < NORM_FLAG_NOTES; ++k)
            if (e.flags & notes[k].bit)
                AddNote(notes[k].din);
    }
}

void NormReportView::ShowIsoStairReport(const NormReportEntry* report, int count)
{
    IsoStair(report, count, false);
}

void NormReportView::ShowIsoSpiralStairReport(const NormReportEntry* report, int count)
{
    IsoStair(report, count, true);
}

void NormReportView::ShowIsoBanisterReport(const NormReportEntry* report, int count)
{
    IsoRailing(report, count, false);
}

void NormReportView::ShowIsoSpiralBanisterReport(const NormReportEntry* report, int count)
{
    IsoRailing(report, count, true);
}

void NormReportView::IsoStair(const NormReportEntry* report, int count, bool spiral)
{
    // A plain stair report is shown even with an empty caption; a spiral one is not.
    if (!NormModeShown() || !report || (spiral && m_rec.m_caption_text.empty()))
        return;
    count = Entries(count);
    Iso(kCrLf, NORM_TEXT_BLACK);
    Iso(u"Prüfung der aktuellen Treppe auf " + m_rec.m_caption_text + u":\r\n", NORM_TEXT_BLACK, true, true);

    Iso(u"\r\nPrüfe Schrittmaße...\r\n", NORM_TEXT_BLACK);
    // Only unnoted step-rule findings set red. A noted finding is written in black and still lets
    // OK follow: a first-step finding alone gives its line, its note, then OK.
    bool red = false;
    for (int i = 1; i < count; ++i) {
        const NormReportEntry& e = report[i];
        if (!IsOneOf(e.id, {NORM_ISO_STEP_RULE_TOO_SMALL, NORM_ISO_STEP_RULE_TOO_LARGE}))
            continue;
        // The first and the last step and a going that counts as a landing are ignored.
        if (const char16_t* note = IsoStepRuleNote(e.flags)) {
            // The raw text is written without the line-end check IsoFinding makes, and the note
            // follows it directly.
            Iso(EntryText(e), NORM_TEXT_BLACK);
            Iso(note, NORM_TEXT_BLACK);
        } else {
            IsoFinding(e);
            red = true;
        }
    }
    IsoOk(red);

    // The ids are copied into a vector the predicate owns, because the std::function built from it
    // is stored for the whole IsoSection call.
    const auto of = [](std::initializer_list<std::int32_t> list) {
        return [ids = std::vector<std::int32_t>(list)](const NormReportEntry& e) {
            return std::find(ids.begin(), ids.end(), e.id) != ids.end();
        };
    };
    IsoOk(IsoSection(report, count, u"\r\nPrüfe Neigungen...\r\n",
                     of({NORM_ISO_PITCH_TOO_STEEP, NORM_ISO_PITCH_TOO_FLAT})));
    IsoOk(IsoSection(report, count, u"\r\nPrüfe Höhen zwischen Podesten...\r\n", of({NORM_ISO_CLIMB_TOO_HIGH})));
    IsoOk(IsoSection(report, count, u"\r\nPrüfe Unterschneidungen...\r\n", of({NORM_ISO_UNDERCUT_TOO_SMALL})));
    IsoOk(IsoSection(report, count, u"\r\nPrüfe nutzbare Laufbreiten...\r\n", of({NORM_ISO_WIDTH_TOO_SMALL})));
    // Headroom is checked only for spiral stairs.
    if (spiral)
        IsoOk(IsoSection(report, count, u"\r\nPrüfe lichte Kopfhöhe...\r\n",
                         of({NORM_ISO_HEADROOM_TOO_SMALL, NORM_ISO_HEADROOM_UNKNOWN})));
}

void NormReportView::IsoRailing(const NormReportEntry* report, int count, bool spiral)
{
    // Unlike the plain stair report, every railing report needs a caption.
    if (!NormModeShown() || !report || m_rec.m_caption_text.empty())
        return;
    count = Entries(count);
    Iso(kCrLf, NORM_TEXT_BLACK);
    Iso(u"Prüfung des Geländers der aktuellen Treppe auf " + m_rec.m_caption_text + u":\r\n", NORM_TEXT_BLACK, true,
        true);

    IsoOk(IsoSection(report, count, u"\r\nPrüfe die Begrenzungen der nutzbaren Laufbreiten...\r\n",
                     [](const NormReportEntry& e) {
                         return IsOneOf(e.id, {NORM_ISO_BOUNDARY_INNER, NORM_ISO_BOUNDARY_OUTER, NORM_ISO_RAILING_WIDTH});
                     }));
    // Only norm mode 5 goes past the boundary section; every other mode stops here.
    if (m_rec.m_norm_mode != 5)
        return;
    IsoOk(IsoSection(report, count, u"\r\nPrüfe Geländerhöhen und -abstände...\r\n", [](const NormReportEntry& e) {
        return IsOneOf(e.id, {NORM_ISO_HEIGHT_STEPS_LOW, NORM_ISO_HEIGHT_STEPS_HIGH, NORM_ISO_HEIGHT_LANDINGS_LOW});
    }));
    IsoOk(IsoSection(report, count, u"\r\nPrüfe Fußleisten auf Podesten...\r\n", [](const NormReportEntry& e) {
        return IsOneOf(e.id, {NORM_ISO_NO_TOE_PLATE, NORM_ISO_TOE_PLATE_LOW});
    }));

    Iso(u"\r\nPrüfe Gurt- und Stababstände...\r\n", NORM_TEXT_BLACK);
    bool any = false;
    // A spiral side whose handrail and booms do not lie one above the other: its one line, and
    // none of its gaps.
    bool skip_gaps[2] = {false, false};
    // For each side, only the first not-above-each-other entry is written, even if several exist.
    // Side 0 counts as inner and any other value as outer. This is done only for spiral railings.
    if (spiral) {
        for (int side = 0; side < 2; ++side)
            for (int i = 1; i < count; ++i)
                if (report[i].id == NORM_ISO_NOT_ABOVE_EACH_OTHER && (report[i].side != 0) == (side != 0)) {
                    IsoFinding(report[i]);
                    skip_gaps[side] = any = true;
                    break;
                }
    }
    // Second pass in report order: gap findings of sides not skipped, and knee-rail and fill
    // findings of either side. In a plain railing, not-above-each-other entries are never shown.
    for (int i = 1; i < count; ++i) {
        const NormReportEntry& e = report[i];
        const bool gap = IsOneOf(e.id, {NORM_ISO_GAP_BOOM_HANDRAIL, NORM_ISO_GAP_BOOM_STRINGER, NORM_ISO_GAP_BOOMS});
        if ((gap && !skip_gaps[e.side != 0 ? 1 : 0]) || e.id == NORM_ISO_NO_KNEE_RAIL ||
            e.id == NORM_ISO_FILL_BELOW_NOSINGS || e.id == NORM_ISO_FILL_OVERLAP) {
            IsoFinding(e);
            any = true;
        }
    }
    IsoOk(any);
}

// Writes the title, then each matching entry after the head as a red line. It returns whether any
// matched, so IsoOk writes OK only under an empty section.
bool NormReportView::IsoSection(const NormReportEntry* report, int count, const char16_t* title,
                                const std::function<bool(const NormReportEntry&)>& shown)
{
    Iso(title, NORM_TEXT_BLACK);
    bool any = false;
    for (int i = 1; i < count; ++i)
        if (shown(report[i])) {
            IsoFinding(report[i]);
            any = true;
        }
    return any;
}

// OK is written only when the section wrote no red line.
void NormReportView::IsoOk(bool red_lines)
{
    if (!red_lines)
        Iso(kIsoOk, NORM_TEXT_GREEN, true);
}

#pragma once
// The text of the report window: the reports of one norm check run turned into coloured lines.
// The writers hand each line to a sink as a run (text with its colour, bold, italic and
// underline); the report window's sink puts the runs into its rich text control, a recorder
// keeps them. Every line ends with CR LF and sets all four attributes (those a writer does not
// name are off).
//
// DIN 18065 reports are written entry by entry through the line writers (a section blue after
// an empty line, findings red, "OK" bold green, notes of the finding flags italic, hints
// magenta); DIN EN ISO 14122-3 reports hold findings only and are written in fixed sections,
// each ending with "OK" when it shows no red line. Numbers are written as the C locale writes
// them, whatever the process locale.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "normcheck/DlgRichEditRecord.h"
#include "normcheck/NormReport.h"

// Colours of the report, 0xRRGGBB.
inline constexpr std::uint32_t NORM_TEXT_BLACK = 0x000000;
inline constexpr std::uint32_t NORM_TEXT_BLUE = 0x0000FF;
inline constexpr std::uint32_t NORM_TEXT_RED = 0xFF0000;
inline constexpr std::uint32_t NORM_TEXT_GREEN = 0x008000;  // dark enough to read on white
inline constexpr std::uint32_t NORM_TEXT_MAGENTA = 0xFF00FF;

// One piece of text in one format; a line's run ends with CR LF.
struct NormTextRun {
    std::u16string text;
    std::uint32_t colour = NORM_TEXT_BLACK;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const NormTextRun&) const = default;
};

class NormTextSink {
public:
    virtual ~NormTextSink() = default;
    // Appends the run at the end of the text.
    virtual void AddRun(const NormTextRun& run) = 0;
};

// Keeps the runs.
class NormTextRecorder : public NormTextSink {
public:
    void AddRun(const NormTextRun& run) override { m_runs.push_back(run); }
    // The whole text.
    std::u16string Text() const;
    std::vector<NormTextRun> m_runs;
};

// The line a refused railing check leaves after the stair report.
inline constexpr const char16_t* NORM_TEXT_RAILING_REFUSED = u"Das Geländer konnte nicht geprüft werden.";

class NormReportView {
public:
    // The record's m_shown_class is written by ShowDinReport.
    NormReportView(DlgRichEditRecord& record, NormTextSink& sink) : m_rec(record), m_sink(sink) {}

    // What the window writes when it opens: DIN mode the stair report with its headings, then
    // the railing report (with the headings only when there was no stair report); ISO mode the
    // stair, spiral stair, railing and spiral railing reports that are there. A refused railing
    // check adds an empty line and its red line after the stair report.
    void ShowReports();

    // A DIN report of `count` entries. Nothing without a caption text or a report, with a count
    // of 0, or a norm mode outside 0..6; a report whose head is not a DIN report is written by
    // the ISO stair writer instead (and the error list says so).
    void ShowDinReport(const NormReportEntry* report, int count, bool heading);
    // ISO reports. Nothing with a norm mode outside 0..6 or without the report; the spiral stair
    // and the railing writers also nothing without a caption text. The height and gap sections
    // of the railing writers only in norm mode 5.
    void ShowIsoStairReport(const NormReportEntry* report, int count);
    void ShowIsoSpiralStairReport(const NormReportEntry* report, int count);
    void ShowIsoBanisterReport(const NormReportEntry* report, int count);
    void ShowIsoSpiralBanisterReport(const NormReportEntry* report, int count);

    // The line writers of the DIN view: the text and CR LF.
    void AddEmptyLine();
    void AddHeading(std::u16string_view text);  // bold, underlined, black
    void AddSection(std::u16string_view text);  // blue
    void AddError(std::u16string_view text);    // red
    void AddNote(std::u16string_view text);     // italic, black
    void AddOK();                               // "OK", bold, green
    void AddHint(std::u16string_view text);     // magenta

private:
    void Line(std::u16string_view text, std::uint32_t colour, bool bold = false, bool italic = false,
              bool underline = false);
    // A run as the ISO writers write it: the text as it stands (plus CR LF where a finding's
    // text has none), never italic.
    void Iso(std::u16string_view text, std::uint32_t colour, bool bold = false, bool underline = false);
    void IsoFinding(const NormReportEntry& e);
    // A section of findings that are red lines each; true when it wrote one.
    bool IsoSection(const NormReportEntry* report, int count, const char16_t* title,
                    const std::function<bool(const NormReportEntry&)>& shown);
    // "OK" after a section without red lines.
    void IsoOk(bool red_lines);
    void IsoStair(const NormReportEntry* report, int count, bool spiral);
    void IsoRailing(const NormReportEntry* report, int count, bool spiral);
    bool NormModeShown() const { return m_rec.m_norm_mode >= 0 && m_rec.m_norm_mode <= 6; }

    DlgRichEditRecord& m_rec;
    NormTextSink& m_sink;
};

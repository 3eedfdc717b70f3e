#pragma once
// The runs of the report text as lines a test can compare: "<colour> <attributes>|<text>",
// colours by name, attributes b (bold), i (italic), u (underline), and CR LF shown as "¶".
// Hand-made reports for the view's tests.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/core/KCText.h"
#include "normcheck/NormReportView.h"

namespace normtest {

inline std::string RunLine(const NormTextRun& r)
{
    std::string colour;
    switch (r.colour) {
    case NORM_TEXT_BLACK: colour = "black"; break;
    case NORM_TEXT_BLUE: colour = "blue"; break;
    case NORM_TEXT_RED: colour = "red"; break;
    case NORM_TEXT_GREEN: colour = "green"; break;
    case NORM_TEXT_MAGENTA: colour = "magenta"; break;
    default: colour = "#" + std::to_string(r.colour); break;
    }
    std::string attrs = std::string(r.bold ? "b" : "") + (r.italic ? "i" : "") + (r.underline ? "u" : "");
    std::string text = KCToUtf8(r.text);
    for (std::size_t p; (p = text.find("\r\n")) != std::string::npos;)
        text.replace(p, 2, "¶");
    return colour + (attrs.empty() ? "" : " " + attrs) + "|" + text;
}

inline std::vector<std::string> RunLines(const std::vector<NormTextRun>& runs)
{
    std::vector<std::string> lines;
    for (const NormTextRun& r : runs)
        lines.push_back(RunLine(r));
    return lines;
}

// A report of 1000 entries: the head, then the entries given.
struct HandReport {
    HandReport(std::int32_t kind, std::int32_t flags, std::int32_t index, std::initializer_list<NormReportEntry> entries,
               std::int32_t side = 0)
    {
        e[0] = {kind, flags, side, 0, index, 0.0, 0.0};
        for (const NormReportEntry& x : entries)
            e[n++] = x;
    }
    std::vector<NormReportEntry> e = std::vector<NormReportEntry>(NORM_REPORT_SIZE);
    int n = 1;
    const NormReportEntry* data() const { return e.data(); }
};

// The lines the view writes for the record.
inline std::vector<std::string> ViewLines(DlgRichEditRecord rec)
{
    NormTextRecorder sink;
    NormReportView(rec, sink).ShowReports();
    return RunLines(sink.m_runs);
}

}  // namespace normtest

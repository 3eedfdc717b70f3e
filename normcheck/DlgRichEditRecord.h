#pragma once
// What the report window shows: the reports of one norm check run (borrowed: they belong to the
// command and live until the window has closed), their counts, the mode and the norm's name.
//
// DIN mode: the stair report (any kind) and the railing report. ISO mode: the stair and railing
// reports of stairs with winding or rectangular steps, or the spiral stair's reports in their
// own slots. A railing check that refused is told by m_railing_refused, so that the stair
// report is still shown, followed by a line saying so.

#include <string>

#include "document/KCDocServices.h"
#include "normcheck/NormReport.h"

struct DlgRichEditRecord : KCDialogRecord {
    std::string_view DialogName() const override { return "DlgRichEdit"; }

    int m_din_mode = 0;   // 1 DIN 18065 reports, 0 DIN EN ISO 14122-3 reports
    int m_norm_mode = 0;  // DIN: the building class; ISO: 5; outside 0..6 nothing is shown
    int m_shown_class = 0;  // out: the building class of the DIN report head, 0..3
    const NormReportEntry* m_stair_report = nullptr;
    const NormReportEntry* m_spiral_stair_report = nullptr;  // ISO report of a spiral stair
    int m_stair_count = 0;
    const NormReportEntry* m_railing_report = nullptr;
    const NormReportEntry* m_spiral_railing_report = nullptr;  // ISO railing report of a spiral stair
    int m_railing_count = 0;
    int m_railing_refused = 0;  // the railing check refused to run
    std::u16string m_caption_text;  // the norm's name; empty: none
};

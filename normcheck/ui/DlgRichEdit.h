#pragma once
// The report window of a norm check run: the reports as coloured text in a read-only rich
// text (normcheck/NormReportView.h writes it once, when the window opens). Its members are the
// record's (normcheck/DlgRichEditRecord.h); the title is "Prüfung auf " and the norm's name.
// "OK" and "Abbrechen" both only close it. The text has the focus.

#include "normcheck/DlgRichEditRecord.h"
#include "platform/ui/KCDialog.h"

class DlgRichEdit : public KCDialog, public DlgRichEditRecord {
public:
    enum : int { IDD = 414, ID_TEXT = 1004 };

    explicit DlgRichEdit(const DlgRichEditRecord& record = {});
    const DlgRichEditRecord& Record() const { return *this; }

protected:
    bool OnInitDialog() override;
};

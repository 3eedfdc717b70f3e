#include "normcheck/ui/DlgRichEdit.h"

#include "normcheck/NormReportView.h"

#include <wx/richtext/richtextctrl.h>

namespace {

using D = DlgRichEdit;

// 496 × 284 dialog units: the text, and below it OK and Cancel at the right.
const KCDlgItem kRows[] = {
    {D::ID_TEXT, KCDlgKind::RichText, u"", 7, 7, 482, 247},
    {KC_IDOK, KCDlgKind::Button, u"", 385, 263, 50, 14, KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"", 439, 263, 50, 14},
};

// Appends the report's runs at the end of the window's text.
class RichTextSink : public NormTextSink {
public:
    explicit RichTextSink(KCDialog& dialog) : m_dialog(dialog) {}
    void AddRun(const NormTextRun& run) override
    {
        m_dialog.AppendRichText(D::ID_TEXT, run.text, KCTextFormat{run.colour, run.bold, run.italic, run.underline});
    }

private:
    KCDialog& m_dialog;
};

}  // namespace

DlgRichEdit::DlgRichEdit(const DlgRichEditRecord& record) : KCDialog(u"", 496, 284, kRows), DlgRichEditRecord(record) {}

bool DlgRichEdit::OnInitDialog()
{
    if (!m_caption_text.empty())
        SetCaption(u"Prüfung auf " + m_caption_text);
    SetItemText(KC_IDOK, u"OK");
    SetItemText(KC_IDCANCEL, u"Abbrechen");
    RichTextSink sink(*this);
    NormReportView(*this, sink).ShowReports();
    // The report is read from its top.
    if (auto* text = dynamic_cast<wxRichTextCtrl*>(GetItem(ID_TEXT))) {
        text->SetInsertionPoint(0);
        text->ShowPosition(0);
    }
    FocusItem(ID_TEXT, false);
    return false;
}

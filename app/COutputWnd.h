#pragma once
// The output pane "Info": two lists in tabs at its bottom, "Informationsausgabe" and
// "Fehlermeldungen", headed "Informationen:" and "Fehlermeldungen:" when the pane is made. It is
// the output sink of the traces and messages (OutputMessage, OutputErrorMessage); a new line
// goes to the end of its list, which scrolls to show it; a null text empties the list,
// heading and all.

#include <wx/listbox.h>
#include <wx/panel.h>

#include "foundation/core/KCOutput.h"

class wxNotebook;

class COutputList : public wxListBox {
public:
    COutputList(wxWindow* parent, int id);
};

class COutputWnd : public wxPanel, public KCOutputSink {
public:
    explicit COutputWnd(wxWindow* parent);

    void AppendLine(KCOutputList list, std::u16string_view line) override;
    void ClearList(KCOutputList list) override;

    COutputList* List(KCOutputList list) const { return list == KCOutputList::Info ? m_info : m_errors; }
    wxNotebook* Tabs() const { return m_tabs; }

private:
    wxNotebook* m_tabs = nullptr;
    COutputList* m_info = nullptr;
    COutputList* m_errors = nullptr;
};

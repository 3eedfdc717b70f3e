#pragma once
// The program's dialog runner: each dialog record (the document's and the commands' headless
// records, named by DialogName) is shown by the wx dialog registered for its name. Every record
// of the program has its dialog (the start-up test checks it); a record without one (a test's
// runner that registers few) answers Cancel and changes nothing.
//
// A dialog registers with KCRegisterDialog<Dialog>(registry), for the program in
// KCRegisterProgramDialogs (KCProgramDialogs.cpp, one line per dialog). The dialog class
// follows the program's pattern: it derives from its record, is made from a record
// (Dialog(const Record&)), hands it back with Record(), and runs with DoModal(parent); on OK
// the dialog's record is copied back into the caller's. A dialog that hands something back also
// after Cancel offers ReturnOnCancel(Record&).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "document/KCDocServices.h"
#include "foundation/core/KCNotifier.h"

class wxWindow;

class KCDialogRegistry : public KCDialogRunner {
public:
    using Show = std::function<int(KCDialogRecord& record, wxWindow* parent)>;

    void Add(std::string name, Show show) { m_dialogs[std::move(name)] = std::move(show); }
    bool Has(std::string_view name) const { return m_dialogs.find(std::string(name)) != m_dialogs.end(); }
    // The parent of the dialogs (the main window; null before it exists).
    void SetParent(wxWindow* parent) { m_parent = parent; }

    int RunModal(KCDialogRecord& record) override
    {
        const auto it = m_dialogs.find(std::string(record.DialogName()));
        return it == m_dialogs.end() ? KC_IDCANCEL : it->second(record, m_parent);
    }

private:
    std::map<std::string, Show, std::less<>> m_dialogs;
    wxWindow* m_parent = nullptr;
};

// Registers `Dialog` under its record's name.
template <class Dialog>
void KCRegisterDialog(KCDialogRegistry& registry)
{
    using Record = std::remove_cvref_t<decltype(std::declval<const Dialog&>().Record())>;
    registry.Add(std::string(Record().DialogName()), [](KCDialogRecord& record, wxWindow* parent) {
        auto* in = dynamic_cast<Record*>(&record);
        if (!in)
            return static_cast<int>(KC_IDCANCEL);
        Dialog dialog(*in);
        const int answer = dialog.DoModal(parent);
        if (answer == KC_IDOK)
            *in = dialog.Record();
        else if constexpr (requires(const Dialog& d, Record& r) { d.ReturnOnCancel(r); })
            dialog.ReturnOnCancel(*in);
        return answer;
    });
}

// Every dialog the program shows through its records.
void KCRegisterProgramDialogs(KCDialogRegistry& registry);

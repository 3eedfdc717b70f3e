#pragma once
// File dialogs that the document and the commands ask for. Like the message boxes
// (KCNotifier.h) they go through a replaceable service: the application shell installs one that
// shows the desktop's file chooser, tests a recorder. Without a service every file dialog
// counts as cancelled, so that headless code never blocks.
//
// The service only shows the chooser. KCRunFileDialog adds what the program's file dialogs do
// around it: a saved name without extension gets the default extension, and with the
// overwrite prompt an existing file is only taken after the user said yes (no: the chooser
// comes again).

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum KCFileDialogFlag : unsigned {
    KC_OFN_FILE_MUST_EXIST = 0x1,    // open: only an existing file can be chosen
    KC_OFN_READ_ONLY = 0x2,          // open: the read-only box starts ticked
    KC_OFN_HIDE_READ_ONLY = 0x4,     // no read-only box
    KC_OFN_OVERWRITE_PROMPT = 0x8,   // save: ask before an existing file is replaced
};

struct KCFileDialogRequest {
    bool m_save = false;             // a save dialog (else open)
    std::u16string m_default_ext;    // without dot ("kc6")
    std::u16string m_initial_name;   // the name the chooser starts with (may be empty)
    std::u16string m_initial_dir;    // the folder it opens in (empty: the documents folder)
    std::u16string m_filter;         // "Text|*.ext|Text 2|*.e2||"
    unsigned m_flags = 0;
    std::u16string m_title;          // the chooser's title (empty: "Speichern unter" / "Öffnen")
    int m_filter_index = 1;          // the filter preselected, from 1
};

class KCFileDialogService {
public:
    virtual ~KCFileDialogService() = default;
    // Shows the chooser; true with the chosen full path, false when cancelled.
    virtual bool Ask(const KCFileDialogRequest& request, std::u16string& path) = 0;
    // The filter (from 1) the user had chosen when the last Ask answered a path; 0 when the
    // chooser cannot tell (the preselected one then counts).
    virtual int ChosenFilter() const { return 0; }
};

// Keeps every request and answers from a queue of paths (an empty optional, or an empty queue,
// cancels). The filter chosen with an answer comes from m_filter_answers (one per answered
// path, from 1); when that queue is empty the preselected filter counts as chosen.
class KCRecordingFileDialog : public KCFileDialogService {
public:
    bool Ask(const KCFileDialogRequest& request, std::u16string& path) override
    {
        m_requests.push_back(request);
        if (m_answers.empty())
            return false;
        std::optional<std::u16string> a = std::move(m_answers.front());
        m_answers.pop_front();
        if (!a)
            return false;
        path = *a;
        m_chosen_filter = request.m_filter_index;
        if (!m_filter_answers.empty()) {
            m_chosen_filter = m_filter_answers.front();
            m_filter_answers.pop_front();
        }
        return true;
    }
    int ChosenFilter() const override { return m_chosen_filter; }
    std::vector<KCFileDialogRequest> m_requests;
    std::deque<std::optional<std::u16string>> m_answers;
    std::deque<int> m_filter_answers;
    int m_chosen_filter = 0;
};

// The service in use; null removes it.
void KCSetFileDialogService(KCFileDialogService* service);
KCFileDialogService* KCGetFileDialogService();

// The file dialog with the program's rules (see above); true with the path. `chosen_filter`
// (optional) gets the filter the path was chosen with, from 1 (the preselected one when the
// chooser cannot tell).
bool KCRunFileDialog(const KCFileDialogRequest& request, std::u16string& path, int* chosen_filter = nullptr);

// The question before an existing file is replaced.
std::u16string KCOverwriteQuestion(const std::u16string& path);

// The pairs (description, patterns) of a filter text "Text|*.a|Text 2|*.b;*.c||"; a trailing
// description without patterns is dropped.
std::vector<std::pair<std::u16string, std::u16string>> KCParseFileFilter(const std::u16string& filter);

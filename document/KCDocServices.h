#pragma once
// The services beside the shell that the document and its commands call: the dialog runner, the
// wait cursor and the help viewer. Message boxes go through KCNotifyUser
// (foundation/core/KCNotifier.h). The shell implements these over wx; tests script them.

#include <string_view>

#include "document/KCPrintServices.h"

class CKalvornDoc;

// The headless record of one dialog: its in and out members. The command that opens a dialog
// defines its record (commands/), fills it, runs it and writes the out members back.
class KCDialogRecord {
public:
    virtual ~KCDialogRecord() = default;
    // Names the dialog, so that a runner can pick the window (or a test its answer).
    virtual std::string_view DialogName() const = 0;
};

// Runs a dialog modally on its record; the answer is the dialog's end code, 1 (IDOK) for OK.
class KCDialogRunner {
public:
    virtual ~KCDialogRunner() = default;
    virtual int RunModal(KCDialogRecord& record) = 0;
};

// The busy cursor around a long recalculation.
class KCWaitCursor {
public:
    virtual ~KCWaitCursor() = default;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
};

// Opens the help at a context id; 0 when the help cannot be shown.
class KCHelp {
public:
    virtual ~KCHelp() = default;
    virtual int ShowHelpTopic(int context_id) = 0;
};

// What opening a project asks of the editing commands, which are defined above the document:
// building the stair from an imported old text project, and the warning about railing
// connections that a recalculation left open. Without these hooks an old project counts as
// refused (the file is then tried as a project file) and no warning is shown.
class KCOpenProjectHooks {
public:
    virtual ~KCOpenProjectHooks() = default;
    // Builds the stair from the document's import area; the result of opening (1 opened).
    virtual int CreateStairFromOldProject(CKalvornDoc& doc) = 0;
    // Shows the warning when `open_joints` is not 0.
    virtual void WarnOpenConnections(CKalvornDoc& doc, int open_joints) = 0;
};

// The services a document uses; a missing one is skipped (a dialog without a runner counts as
// cancelled, so that a headless document never blocks).
struct KCDocServices {
    KCDialogRunner* m_dialogs = nullptr;
    KCWaitCursor* m_wait = nullptr;
    KCHelp* m_help = nullptr;
    KCOpenProjectHooks* m_open_hooks = nullptr;
    // Printing and export (document/KCPrintServices.h).
    KCPrintContextOps* m_print_contexts = nullptr;
    KCPagePrinter* m_page_printer = nullptr;
    KCExportWriters* m_export = nullptr;
};

// Shows the wait cursor while it lives (nothing without a wait-cursor service).
class KCWaitCursorScope {
public:
    explicit KCWaitCursorScope(KCWaitCursor* wait) : m_wait(wait)
    {
        if (m_wait)
            m_wait->BeginWaitCursor();
    }
    ~KCWaitCursorScope()
    {
        if (m_wait)
            m_wait->EndWaitCursor();
    }
    KCWaitCursorScope(const KCWaitCursorScope&) = delete;
    KCWaitCursorScope& operator=(const KCWaitCursorScope&) = delete;

private:
    KCWaitCursor* m_wait;
};

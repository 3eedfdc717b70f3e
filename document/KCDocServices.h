#pragma once
// The services beside the shell that the document and its commands call: the dialog runner, the
// wait cursor and the help viewer. Message boxes go through KCNotifyUser
// (foundation/core/KCNotifier.h). The shell implements these over wx; tests script them.

#include <string_view>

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

// The services a document uses; a missing one is skipped (a dialog without a runner counts as
// cancelled, so that a headless document never blocks).
struct KCDocServices {
    KCDialogRunner* m_dialogs = nullptr;
    KCWaitCursor* m_wait = nullptr;
    KCHelp* m_help = nullptr;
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

#pragma once
// A document with real default stairs for the editing commands: the recording shell, a dialog
// runner that plays a script per dialog, a wait cursor that counts, and a notifier that keeps
// every message, answers from a queue and lets a test look at the model while a message shows.

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commands/KCEditFrame.h"
#include "foundation/core/KCNotifier.h"
#include "tests/document/DocFixture.h"
#include "tests/model/StairCompare.h"

namespace cmdtest {

// Plays the script of a dialog (by its name) on its record and answers what the script returns;
// a dialog without a script is cancelled. Keeps the names of the dialogs shown.
class ScriptedRunner : public KCDialogRunner {
public:
    using Script = std::function<int(KCDialogRecord&)>;
    int RunModal(KCDialogRecord& record) override
    {
        m_shown.emplace_back(record.DialogName());
        const auto it = m_scripts.find(m_shown.back());
        return it != m_scripts.end() ? it->second(record) : KC_IDCANCEL;
    }
    // The script of a dialog whose record is of type R.
    template <class R>
    void On(std::function<int(R&)> script)
    {
        R probe;
        m_scripts[std::string(probe.DialogName())] = [script](KCDialogRecord& r) {
            return script(static_cast<R&>(r));
        };
    }
    std::map<std::string, Script> m_scripts;
    std::vector<std::string> m_shown;
};

// Keeps every message; answers from the queue (then KC_IDOK); calls the hook while a message shows.
class ScriptedNotifier : public KCUserNotifier {
public:
    int Notify(std::u16string_view text, std::u16string_view, int type) override
    {
        m_texts.emplace_back(text);
        m_types.push_back(type);
        if (m_on_message)
            m_on_message(text);
        if (m_answers.empty())
            return KC_IDOK;
        const int a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    std::vector<std::u16string> m_texts;
    std::vector<int> m_types;
    std::deque<int> m_answers;
    std::function<void(std::u16string_view)> m_on_message;
};

// The stair types a fixture builds.
struct StairSetup {
    int kind = KC_KIND_STAIR;
    int nflights = 3;
    int nwlines = 0;       // kind 2000: 0 takes the flight count's usual layout
    int constr_type = 2;   // saddled stringers
    int walls = 0;
    int direction = 1;     // run direction of the new stair: 1 right, -1 left
};

class CommandDoc {
public:
    explicit CommandDoc(const StairSetup& setup = {})
    {
        m_shell.m_app_type = setup.kind;
        KCNewStairSettings& s = m_shell.m_new_stair;
        s.m_nflights1 = s.m_nflights2 = setup.nflights;
        s.m_nwlines2 = setup.nwlines > 0 ? setup.nwlines : (setup.nflights == 1 ? 1 : 2);
        s.m_constr_type1 = s.m_constr_type2 = setup.constr_type;
        s.m_walls1 = s.m_walls2 = s.m_walls3 = setup.walls;
        s.m_direction = setup.direction;
        m_doc = std::make_unique<CKalvornDoc>(&m_shell);
        m_doc->SetServices({&m_runner, &m_wait, nullptr});
        KCSetUserNotifier(&m_notes);
        Reset();
    }
    ~CommandDoc() { KCSetUserNotifier(nullptr); }
    CommandDoc(const CommandDoc&) = delete;
    CommandDoc& operator=(const CommandDoc&) = delete;

    CKalvornDoc& Doc() { return *m_doc; }
    // Forgets the events, messages and dialogs so far; the document unmodified, print data bound.
    void Reset()
    {
        m_shell.m_events.clear();
        m_notes.m_texts.clear();
        m_notes.m_types.clear();
        m_runner.m_shown.clear();
        m_doc->SetModifiedFlag(0);
        m_doc->m_view_request = 0;
        doctest::BindPrintContexts(*m_doc);
    }
    bool Refreshed() const { return !m_shell.m_events.empty(); }
    // The model-changed refresh, exactly.
    bool RefreshedOnce() const
    {
        return m_shell.m_events == std::vector<std::string>{"properties", "views 2"};
    }

    doctest::FakeShell m_shell;
    ScriptedRunner m_runner;
    doctest::FakeWaitCursor m_wait;
    ScriptedNotifier m_notes;
    std::unique_ptr<CKalvornDoc> m_doc;
};

// The state of the document that a command may change.
template <class Model>
struct Snapshot {
    Model model;
    Model backup;
    int undo = 0;
    int redo = 0;
    int modified = 0;
};

inline Snapshot<ACStair> Take(CKalvornDoc& d, const ACStair*)
{
    return {*d.m_stair, *d.m_stair_backup, d.m_undo, d.m_redo, d.IsModified()};
}
inline Snapshot<ACRectStair> Take(CKalvornDoc& d, const ACRectStair*)
{
    return {*d.m_rect_stair, *d.m_rect_stair_backup, d.m_undo, d.m_redo, d.IsModified()};
}
inline Snapshot<ACSpiralStair> Take(CKalvornDoc& d, const ACSpiralStair*)
{
    return {*d.m_spiral_stair, *d.m_spiral_stair_backup, d.m_undo, d.m_redo, d.IsModified()};
}

inline void ExpectSame(const ACStair& a, const ACStair& b, const std::string& what)
{
    stair_compare::ExpectWholeStairsEqual(a, b, what);
}
inline void ExpectSame(const ACRectStair& a, const ACRectStair& b, const std::string& what)
{
    stair_compare::ExpectRectStairsEqual(a, b, what);
}
inline void ExpectSame(const ACSpiralStair& a, const ACSpiralStair& b, const std::string& what)
{
    stair_compare::ExpectSpiralStairsEqual(a, b, what);
}

// The model of the document's kind in force.
inline ACStair& Current(CKalvornDoc& d, const ACStair*) { return *d.m_stair; }
inline ACRectStair& Current(CKalvornDoc& d, const ACRectStair*) { return *d.m_rect_stair; }
inline ACSpiralStair& Current(CKalvornDoc& d, const ACSpiralStair*) { return *d.m_spiral_stair; }

// Nothing changed: model, backup, undo, redo and the modified flag as in the snapshot.
template <class Model>
void ExpectUnchanged(CKalvornDoc& d, const Snapshot<Model>& s, const std::string& what)
{
    const Model* tag = nullptr;
    ExpectSame(Current(d, tag), s.model, what + " (model)");
    const Snapshot<Model> now = Take(d, tag);
    ExpectSame(now.backup, s.backup, what + " (backup)");
    EXPECT_EQ(d.m_undo, s.undo) << what;
    EXPECT_EQ(d.m_redo, s.redo) << what;
    EXPECT_EQ(d.IsModified(), s.modified) << what;
}

// The name of a table case for the test's name: its `name` with every other character than a
// letter or digit as '_'.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    std::string n;
    for (const char* p = info.param.name; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
}

}  // namespace cmdtest

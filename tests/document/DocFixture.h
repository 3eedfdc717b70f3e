#pragma once
// Recording fakes of the services the document calls, and helpers of the document's tests.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "document/CKalvornDoc.h"
#include "foundation/core/KCNotifier.h"

namespace doctest {

// The application shell: its state, and every refresh in the order asked for ("tree",
// "properties", "views <hint>", "design tab", "close" for the exit command).
class FakeShell : public KCDocShell {
public:
    void RefreshTreePane() override { m_events.push_back("tree"); }
    void RefreshPropertiesPane() override { m_events.push_back("properties"); }
    void UpdateAllViews(int hint) override { m_events.push_back("views " + std::to_string(hint)); }
    void ActivateDesignViews() override { m_events.push_back("design tab"); }
    std::u16string GetVersionText() const override { return u"DATE: test"; }
    void AddToRecentFileList(std::u16string_view path) override { m_recent.emplace_back(path); }
    void CloseApplication() override { m_events.push_back("close"); }

    std::vector<std::string> m_events;
    std::vector<std::u16string> m_recent;
};

// Answers each dialog by its name (2, cancel, when no answer is set) and keeps the names.
class FakeDialogRunner : public KCDialogRunner {
public:
    int RunModal(KCDialogRecord& record) override
    {
        m_shown.emplace_back(record.DialogName());
        const auto it = m_answers.find(m_shown.back());
        return it != m_answers.end() ? it->second : KC_IDCANCEL;
    }
    std::map<std::string, int> m_answers;
    std::vector<std::string> m_shown;
};

class FakeWaitCursor : public KCWaitCursor {
public:
    void BeginWaitCursor() override { ++m_depth; ++m_begun; }
    void EndWaitCursor() override { --m_depth; }
    int m_depth = 0;
    int m_begun = 0;
};

class FakeHelp : public KCHelp {
public:
    int ShowHelpTopic(int context_id) override
    {
        m_topics.push_back(context_id);
        return 1;
    }
    std::vector<int> m_topics;
};

// Records the messages of the document for the lifetime of the object.
class Messages {
public:
    Messages() { KCSetUserNotifier(&m_rec); }
    ~Messages() { KCSetUserNotifier(nullptr); }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;
    std::vector<std::u16string> Texts() const
    {
        std::vector<std::u16string> t;
        for (const auto& m : m_rec.m_messages)
            t.push_back(m.text);
        return t;
    }
    KCRecordingNotifier m_rec;
};

// Exactly the model and the backup of `kind` exist (none at all for kind 0), and the stair
// record points at the model.
inline void ExpectOnlyKind(CKalvornDoc& doc, int kind, const std::string& what)
{
    EXPECT_EQ(doc.m_stair != nullptr, kind == KC_KIND_STAIR) << what;
    EXPECT_EQ(doc.m_stair_backup != nullptr, kind == KC_KIND_STAIR) << what;
    EXPECT_EQ(doc.m_rect_stair != nullptr, kind == KC_KIND_RECT_STAIR) << what;
    EXPECT_EQ(doc.m_rect_stair_backup != nullptr, kind == KC_KIND_RECT_STAIR) << what;
    EXPECT_EQ(doc.m_spiral_stair != nullptr, kind == KC_KIND_SPIRAL_STAIR) << what;
    EXPECT_EQ(doc.m_spiral_stair_backup != nullptr, kind == KC_KIND_SPIRAL_STAIR) << what;
    EXPECT_EQ(doc.m_stair_ref.m_stair, doc.m_stair.get()) << what;
    EXPECT_EQ(doc.m_stair_ref.m_rect_stair, doc.m_rect_stair.get()) << what;
    EXPECT_EQ(doc.m_stair_ref.m_spiral_stair, doc.m_spiral_stair.get()) << what;
}

// Marks both print contexts bound, so that a test sees whether an operation clears them.
inline void BindPrintContexts(CKalvornDoc& doc)
{
    for (PrintContext* pc : {static_cast<PrintContext*>(&doc.m_kc_print_context),
                             static_cast<PrintContext*>(&doc.m_spiral_print_context)})
        pc->m_valid = pc->m_access_valid = 1;
}

inline bool PrintContextsCleared(const CKalvornDoc& doc)
{
    const PrintContext& a = doc.m_kc_print_context;
    const PrintContext& b = doc.m_spiral_print_context;
    return a.m_valid == 0 && a.m_access_valid == 0 && b.m_valid == 0 && b.m_access_valid == 0;
}

}  // namespace doctest

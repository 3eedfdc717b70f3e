// One-level undo and redo: sequences of edits, failed edits, undo, redo, kind changes and
// replaced stairs, checked after each step for the two flags, the menu state, the refresh, the
// stair's change count and the model member by member.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/CKalvornDoc.h"
#include "tests/document/DocFixture.h"
#include "tests/document/StairKinds.h"

using doctest::FakeShell;
using doctest::KindOps;

namespace {

// The steps RunSequence can apply; each sequence is a list of these.
enum class Step { Edit, FailedEdit, Undo, Redo, KindChange, Replaced };

// The default branch names the Replaced step.
const char* StepName(Step s)
{
    switch (s) {
    case Step::Edit: return "edit";
    case Step::FailedEdit: return "failed edit";
    case Step::Undo: return "undo";
    case Step::Redo: return "redo";
    case Step::KindChange: return "kind change";
    default: return "stair replaced";
    }
}

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// Built once and shared; each sequence is run on each of the three stair kinds.
const std::vector<Sequence>& Sequences()
{
    using S = Step;
    static const std::vector<Sequence> seqs = {
        {"undo before any change", {S::Undo, S::Redo}},
        {"undo redo undo", {S::Edit, S::Undo, S::Redo, S::Undo}},
        {"an edit after undo backs up the undone state", {S::Edit, S::Undo, S::Edit, S::Redo, S::Undo}},
        {"a failed edit restores and disables undo", {S::Edit, S::FailedEdit, S::Undo}},
        {"a failed edit after undo", {S::Edit, S::Undo, S::FailedEdit, S::Redo}},
        {"a kind change clears redo", {S::Edit, S::Undo, S::KindChange, S::Redo, S::Undo}},
        {"a kind change clears undo", {S::Edit, S::KindChange, S::Undo}},
        {"a replaced stair clears undo", {S::Edit, S::Replaced, S::Undo}},
        {"a replaced stair clears redo", {S::Edit, S::Undo, S::Replaced, S::Redo}},
        {"edits after a replaced stair", {S::Replaced, S::Edit, S::Undo, S::Redo}},
    };
    return seqs;
}

// Keeps its own account of the expected state in expect, undone and the two flags, updates it for
// each step and checks the document against it after that step.
template <class Model>
void RunSequence(const Sequence& seq)
{
    using Ops = KindOps<Model>;
    FakeShell shell;
    shell.m_app_type = Ops::kKind;
    CKalvornDoc doc(&shell);
    std::unique_ptr<Model>& current = Ops::Current(doc);
    std::unique_ptr<Model>& backup = Ops::Backup(doc);

    Model expect(*current);       // the current model after each step
    std::optional<Model> undone;  // what undo or redo would bring back
    int undo = 0, redo = 0;
    // Each edit raises the storey height by 100, so every edited model differs from the one
    // before.
    double storey = Ops::Storey(*current);
    for (std::size_t i = 0; i < seq.steps.size(); ++i) {
        const Step step = seq.steps[i];
        const std::string what = std::string(seq.name) + ", step " + std::to_string(i + 1) + " " + StepName(step);
        // Events, print contexts, the modified flag and the view request are reset, so the checks
        // after the step see only its own effects.
        shell.m_events.clear();
        doctest::BindPrintContexts(doc);
        doc.SetModifiedFlag(0);
        doc.m_view_request = 0;
        Model* const was_current = current.get();
        Model* const was_backup = backup.get();
        // The stair's change count before the step, to tell whether the step counted as a change.
        const unsigned revision = doc.StairRevision();
        std::vector<std::string> events;
        bool swapped = false;
        switch (step) {
        case Step::Edit:
            // An edit takes a backup, changes the model and refreshes. The previously expected
            // model becomes what undo brings back, with undo on and redo off.
            ASSERT_TRUE(doc.TakeBackup()) << what;
            storey += 100.0;
            ASSERT_EQ(Ops::Edit(*current, storey), 0) << what;
            ASSERT_EQ(Ops::Storey(*current), storey) << what;
            doc.RefreshModelChanged();
            undone = expect;
            expect = *current;
            undo = 1;
            redo = 0;
            events = {"properties", "views 2"};
            break;
        case Step::FailedEdit:
            ASSERT_TRUE(doc.TakeBackup()) << what;
            // The name is changed before the failing edit, so a restore that left anything behind
            // would show in the member check.
            current->SetName(u"kaputt");
            ASSERT_NE(Ops::FailingEdit(*current), 0) << what;
            // Restoring the backup after the failure switches undo and redo off and refreshes
            // nothing.
            ASSERT_TRUE(doc.RestoreBackup()) << what;
            undone.reset();
            undo = redo = 0;
            break;
        case Step::Undo:
        case Step::Redo:
            if (step == Step::Undo)
                doc.OnEditUndo();
            else
                doc.OnEditRedo();
            // Worked: after an edit undo is 1; Undo swaps expect with undone and leaves undo 0,
            // redo 1; Redo then swaps back. With the flag at 0 nothing moves and no event is
            // expected.
            if ((step == Step::Undo ? undo : redo) != 0) {
                std::swap(expect, *undone);
                undo = step == Step::Redo;
                redo = step == Step::Undo;
                swapped = true;
                // the construction tree follows the stair's groups
                events = {"properties", "views 2", "tree"};
            }
            break;
        case Step::KindChange:
            // Switching away and back gives a stair of the same kind. Whatever it holds becomes
            // the expected model, and undo and redo are both cleared.
            doc.SetAppType(Ops::kKind == KC_KIND_STAIR ? KC_KIND_RECT_STAIR : KC_KIND_STAIR);
            doc.SetAppType(Ops::kKind);
            expect = *current;
            undone.reset();
            undo = redo = 0;
            break;
        case Step::Replaced: {
            // The replacement is given no railing, but the stair in the slot is expected with one.
            auto other = std::make_unique<Model>(expect);
            other->SetName(u"Ersatztreppe");
            other->m_nbanisters = 0;
            expect = *other;
            expect.m_nbanisters = 1;
            ASSERT_TRUE(doc.ReplaceStair(std::move(other))) << what;
            EXPECT_EQ(backup.get(), was_backup) << what << ": the backup slot is kept";
            EXPECT_EQ(doc.m_view_request, 1) << what;
            undone.reset();
            undo = redo = 0;
            events = {"tree", "properties", "views 1"};
            break;
        }
        }
        EXPECT_EQ(doc.m_undo, undo) << what;
        EXPECT_EQ(doc.m_redo, redo) << what;
        EXPECT_EQ(doc.OnUpdateEditUndo(), undo != 0) << what;
        EXPECT_EQ(doc.OnUpdateEditRedo(), redo != 0) << what;
        EXPECT_EQ(shell.m_events, events) << what;
        // Every step that touched the stair counts as a change of it, the failed edit put back
        // as well (a view may have drawn it meanwhile); an undo or redo with nothing to give
        // back does not.
        EXPECT_EQ(doc.StairRevision() != revision, (step != Step::Undo && step != Step::Redo) || swapped) << what;
        // Print contexts are cleared exactly when the step refreshed anything, and the document is
        // modified exactly when properties came first.
        EXPECT_EQ(doctest::PrintContextsCleared(doc), !events.empty()) << what;
        EXPECT_EQ(doc.IsModified() != 0, !events.empty() && events.front() == "properties") << what;
        if (swapped) {
            // Only the pointers change places; nothing is copied.
            EXPECT_EQ(current.get(), was_backup) << what;
            EXPECT_EQ(backup.get(), was_current) << what;
        } else if (step == Step::Undo || step == Step::Redo) {
            EXPECT_EQ(current.get(), was_current) << what;
        }
        doctest::ExpectOnlyKind(doc, Ops::kKind, what);
        Ops::ExpectEqual(expect, *current, what + ": current");
        // The backup is compared only while undo or redo could still bring it back.
        if (undone && (undo || redo))
            Ops::ExpectEqual(*undone, *backup, what + ": backup");
    }
}

TEST(CKalvornDocUndo, SequencesOnAStairWithWindingSteps)
{
    for (const Sequence& seq : Sequences())
        RunSequence<ACStair>(seq);
}

TEST(CKalvornDocUndo, SequencesOnAStairWithRectangularSteps)
{
    for (const Sequence& seq : Sequences())
        RunSequence<ACRectStair>(seq);
}

TEST(CKalvornDocUndo, SequencesOnASpiralStair)
{
    for (const Sequence& seq : Sequences())
        RunSequence<ACSpiralStair>(seq);
}

// The replacement switches the kind when it differs: the models of the other kinds go, their
// settings reach the application, the stair of the new kind takes the slot with a backup.
TEST(CKalvornDocUndo, ReplacingWithAnotherKindSwitchesTheKind)
{
    FakeShell shell;
    CKalvornDoc doc(&shell);
    doc.m_stair->m_info.m_nflights = 3;
    ASSERT_TRUE(doc.TakeBackup());
    auto spiral = std::make_unique<ACSpiralStair>();
    ACSpiralStair* loaded = spiral.get();
    ASSERT_TRUE(doc.ReplaceStair(std::move(spiral)));
    EXPECT_EQ(shell.m_app_type, KC_KIND_SPIRAL_STAIR);
    doctest::ExpectOnlyKind(doc, KC_KIND_SPIRAL_STAIR, "replaced");
    EXPECT_EQ(doc.m_spiral_stair.get(), loaded);
    EXPECT_EQ(doc.m_spiral_stair->m_nbanisters, 1);
    EXPECT_EQ(shell.m_new_stair.m_nflights1, 3);
    EXPECT_EQ(doc.m_undo, 0);
    EXPECT_EQ(shell.m_events, (std::vector<std::string>{"tree", "properties", "views 1"}));
    EXPECT_FALSE(doc.ReplaceStair(std::unique_ptr<ACStair>()));
    doctest::ExpectOnlyKind(doc, KC_KIND_SPIRAL_STAIR, "nothing to replace with");
}

}  // namespace

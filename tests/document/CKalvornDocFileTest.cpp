// The project's life cycle: new (the new-project dialog and what it sets), open (its refusals
// with their messages, and what a loaded stair replaces), save (the file dialog, the overwrite
// question, failures), the question before a modified project is given up, and close.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "document/DlgNewRecord.h"
#include "foundation/core/KCFileDialog.h"
#include "foundation/core/KCOutput.h"
#include "geometry/KIStairAccess.h"
#include "parts/IDExportMetaData.h"
#include "tests/common/FileSizeLimit.h"
#include "tests/common/TestData.h"
#include "tests/document/DocFixture.h"
#include "tests/document/ProjectFileHelpers.h"
#include "tests/parts/PartsDump.h"

namespace {

namespace fs = std::filesystem;
using projtest::Bytes;

// Answers the new-project dialog through a script that sees (and may change) the record.
class ScriptedRunner : public KCDialogRunner {
public:
    // Any record other than DlgNewRecord is cancelled without being recorded. Otherwise a copy of
    // the preset is stored before the script runs, and the script's return value becomes the
    // answer, or cancel when no script is set.
    int RunModal(KCDialogRecord& record) override
    {
        auto* dlg = dynamic_cast<DlgNewRecord*>(&record);
        if (!dlg)
            return KC_IDCANCEL;
        // The copy is taken before m_script may overwrite the record, so m_presets shows what the
        // document offered and not what the script chose.
        m_presets.push_back(*dlg);
        return m_script ? m_script(*dlg) : KC_IDCANCEL;
    }
    std::function<int(DlgNewRecord&)> m_script;
    std::vector<DlgNewRecord> m_presets;
};

// A document with a shell, the runner, the file dialog recorder, the messages and a captured
// output pane.
struct Project {
    // The kind is set on the shell before the document is built, so the document is made for that
    // kind. Shell events are cleared last, so each test sees only events that come after
    // construction.
    explicit Project(int kind = KC_KIND_STAIR)
    {
        shell.m_app_type = kind;
        doc = std::make_unique<CKalvornDoc>(&shell);
        KCDocServices services;
        services.m_dialogs = &runner;
        doc->SetServices(services);
        KCSetFileDialogService(&files);
        KCSetOutputSink(&output);
        KCSetOutputEnabled(1);
        shell.m_events.clear();
    }
    // Clears the global file dialog service and output sink, which point at members of this
    // object, before those members are destroyed.
    ~Project()
    {
        KCSetFileDialogService(nullptr);
        KCSetOutputEnabled(0);
        KCSetOutputSink(nullptr);
    }
    // Members are destroyed in reverse order, so doc, declared last, goes first while the shell,
    // runner and sinks it refers to still exist.
    doctest::FakeShell shell;
    ScriptedRunner runner;
    KCRecordingFileDialog files;
    KCCaptureSink output;
    doctest::Messages messages;
    std::unique_ptr<CKalvornDoc> doc;
};

// A missing file reads as an empty byte list, because the stream simply yields no characters.
Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates or creates the file; the tests use this to plant existing files and damaged projects.
void WriteBytes(const fs::path& path, const Bytes& b)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

std::u16string U(const fs::path& p) { return p.u16string(); }

DlgNewRecord Choice(int kind, int n, int landing, int measured)
{
    DlgNewRecord r;
    r.m_stair_kind = kind;
    r.m_nflights = n;
    r.m_landing = landing;
    r.m_measured = measured;
    return r;
}

}  // namespace

// --- New ---

TEST(DocumentNew, FirstCallShowsTheDefaultStairWithoutDialog)
{
    // The document built by the constructor already holds a winding stair, and the first
    // OnNewDocument must keep that same object. It also clears the modified flag and the Info
    // lines, shows no dialog, and raises the four shell events in order.
    Project p;
    p.output.AppendLine(KCOutputList::Info, u"Informationen:");
    p.doc->SetModifiedFlag(1);
    ACStair* built = p.doc->m_stair.get();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(p.doc->OnNewDocument(), 1);
    EXPECT_TRUE(p.runner.m_presets.empty());
    EXPECT_EQ(p.doc->m_stair.get(), built);
    EXPECT_EQ(p.doc->m_first_new, 0);
    EXPECT_EQ(p.doc->IsModified(), 0);
    EXPECT_EQ(p.doc->GetTitle(), u"Unbenannt");
    EXPECT_TRUE(p.output.Lines(KCOutputList::Info).empty());
    EXPECT_EQ(p.shell.m_events, (std::vector<std::string>{"design tab", "tree", "properties", "views 1"}));
}

// A program started with a project file: its first new document is a new project, asked for
// with the dialog, and the stair of the file is not kept under "Unbenannt".
TEST(DocumentNew, FirstCallAfterAnOpenedFileShowsTheDialog)
{
    Project p;
    // Opening the spiral file first makes the next new document ask with the dialog, preset to the
    // spiral kind. The script then answers with a rectangular stair, which replaces the loaded
    // spiral one.
    ASSERT_EQ(p.doc->OnOpenDocument(U(kctest::DataPath("projects/3000_stringers.kc6")).c_str()), 1);
    p.doc->SetPathName(U(kctest::DataPath("projects/3000_stringers.kc6")));
    p.runner.m_script = [](DlgNewRecord& r) {
        r = Choice(KC_KIND_RECT_STAIR, 1, 0, 0);
        return KC_IDOK;
    };
    EXPECT_EQ(p.doc->OnNewDocument(), 1);
    ASSERT_EQ(p.runner.m_presets.size(), 1u);
    EXPECT_EQ(p.runner.m_presets[0].m_stair_kind, KC_KIND_SPIRAL_STAIR);
    doctest::ExpectOnlyKind(*p.doc, KC_KIND_RECT_STAIR, "new");
    EXPECT_EQ(p.doc->GetTitle(), u"Unbenannt");
}

TEST(DocumentNew, CancelAtTheFirstDialogInitialisesWithThePresetLaterCancelChangesNothing)
{
    // The first call is the silent first new document. The stair is then changed and backed up, so
    // undo is on before the cancelled dialog.
    Project p(KC_KIND_RECT_STAIR);
    ASSERT_EQ(p.doc->OnNewDocument(), 1);
    // The stair of the settings (one flight) becomes a two-flight stair with a mark in it.
    ASSERT_EQ(p.doc->m_rect_stair->InitFromNewType(2, 0, 2, 1), 0);
    p.doc->m_rect_stair->SetName(u"marked");
    p.doc->m_rect_stair->m_nbanisters = 2;
    ASSERT_TRUE(p.doc->TakeBackup());

    // A cancel at the first dialog still rebuilds the stair from the preset: two flights, one
    // railing, the name mark gone and undo off. A later cancel, checked at 547, keeps everything
    // as it was.
    p.runner.m_script = [](DlgNewRecord&) { return KC_IDCANCEL; };
    EXPECT_EQ(p.doc->OnNewDocument(), 1);
    ASSERT_EQ(p.runner.m_presets.size(), 1u);
    EXPECT_EQ(p.runner.m_presets[0].m_stair_kind, KC_KIND_RECT_STAIR);
    EXPECT_EQ(p.runner.m_presets[0].m_nflights, 2);
    EXPECT_EQ(p.runner.m_presets[0].m_landing, 0);
    // Initialised anew with the preset: two flights, one railing, the mark gone, undo off.
    EXPECT_EQ(p.doc->m_rect_stair->m_info.m_nflights, 2);
    EXPECT_EQ(p.doc->m_rect_stair->m_info.m_nwlines, 2);
    EXPECT_EQ(p.doc->m_rect_stair->m_nbanisters, 1);
    EXPECT_EQ(p.doc->m_undo, 0);
    EXPECT_EQ(p.doc->m_new_confirmed, 1);

    // The railing count is set to 2 again and a backup taken, so an unchanged count of 2 and undo
    // still on prove that the second cancel left the model alone.
    p.doc->m_rect_stair->m_nbanisters = 2;
    ASSERT_TRUE(p.doc->TakeBackup());
    EXPECT_EQ(p.doc->OnNewDocument(), 1);
    EXPECT_EQ(p.runner.m_presets.size(), 2u);
    EXPECT_EQ(p.doc->m_rect_stair->m_nbanisters, 2);
    EXPECT_EQ(p.doc->m_undo, 1);
}

TEST(DocumentNew, PresetFromTheCurrentStair)
{
    struct Case {
        const char* name;
        int kind;
        std::function<void(CKalvornDoc&)> set;
        DlgNewRecord expected;
    };
    // The third InitFromNewType argument sets the expected landing flag. (1, 2) and (3, 2) must
    // preset landing 1, while (1, 1) and (3, 3) preset landing 0.
    auto rect = [](int n, int w) { return [n, w](CKalvornDoc& d) { ASSERT_EQ(d.m_rect_stair->InitFromNewType(n, 0, w, 1), 0); }; };
    const auto preset = Choice;
    const Case cases[] = {
        {"winding three flights", KC_KIND_STAIR, [](CKalvornDoc& d) { ASSERT_EQ(d.m_stair->InitFromNewType(3, 1, 1, 0), 0); },
         preset(KC_KIND_STAIR, 3, 0, 0)},
        {"winding measured", KC_KIND_STAIR, [](CKalvornDoc& d) { ASSERT_EQ(d.m_stair->InitFromNewType(2, 1, 0, 0), 0); },
         preset(KC_KIND_STAIR, 2, 0, 1)},
        {"rect one flight with landing", KC_KIND_RECT_STAIR, rect(1, 2), preset(KC_KIND_RECT_STAIR, 1, 1, 0)},
        {"rect one flight", KC_KIND_RECT_STAIR, rect(1, 1), preset(KC_KIND_RECT_STAIR, 1, 0, 0)},
        {"rect three flights, one landing", KC_KIND_RECT_STAIR, rect(3, 2), preset(KC_KIND_RECT_STAIR, 3, 1, 0)},
        {"rect three flights, two landings", KC_KIND_RECT_STAIR, rect(3, 3), preset(KC_KIND_RECT_STAIR, 3, 0, 0)},
        {"spiral", KC_KIND_SPIRAL_STAIR, [](CKalvornDoc&) {}, preset(KC_KIND_SPIRAL_STAIR, 1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p(c.kind);
        // This first call takes the silent first new document, so the call at 580 is the one that
        // shows the dialog with its preset.
        p.doc->OnNewDocument();
        c.set(*p.doc);
        p.runner.m_script = [](DlgNewRecord&) { return KC_IDOK; };
        p.doc->OnNewDocument();
        ASSERT_EQ(p.runner.m_presets.size(), 1u);
        const DlgNewRecord& got = p.runner.m_presets[0];
        EXPECT_EQ(got.m_stair_kind, c.expected.m_stair_kind);
        EXPECT_EQ(got.m_nflights, c.expected.m_nflights);
        EXPECT_EQ(got.m_landing, c.expected.m_landing);
        EXPECT_EQ(got.m_measured, c.expected.m_measured);
    }
}

TEST(DocumentNew, ChoicesInitialiseTheStairOfTheChosenKind)
{
    struct Case {
        const char* name;
        DlgNewRecord choice;
        std::function<void(const CKalvornDoc&)> check;
    };
    const auto choice = Choice;
    const Case cases[] = {
        {"winding three flights measured", choice(KC_KIND_STAIR, 3, 1, 1),
         [](const CKalvornDoc& d) {
             EXPECT_EQ(d.m_stair->m_info.m_nflights, 3);
             EXPECT_EQ(d.m_stair->m_info.m_calc_mode, 0);
         }},
        {"winding two flights", choice(KC_KIND_STAIR, 2, 1, 0),
         [](const CKalvornDoc& d) {
             EXPECT_EQ(d.m_stair->m_info.m_nflights, 2);
             EXPECT_EQ(d.m_stair->m_info.m_calc_mode, 1);
         }},
        {"rect one flight with landing", choice(KC_KIND_RECT_STAIR, 1, 1, 1),
         [](const CKalvornDoc& d) { EXPECT_EQ(d.m_rect_stair->m_info.m_nwlines, 2); }},
        {"rect one flight", choice(KC_KIND_RECT_STAIR, 1, 0, 0),
         [](const CKalvornDoc& d) { EXPECT_EQ(d.m_rect_stair->m_info.m_nwlines, 1); }},
        {"rect two flights, landing ignored", choice(KC_KIND_RECT_STAIR, 2, 1, 0),
         [](const CKalvornDoc& d) { EXPECT_EQ(d.m_rect_stair->m_info.m_nwlines, 2); }},
        {"rect three flights, through landing", choice(KC_KIND_RECT_STAIR, 3, 1, 0),
         [](const CKalvornDoc& d) { EXPECT_EQ(d.m_rect_stair->m_info.m_nwlines, 2); }},
        {"rect three flights", choice(KC_KIND_RECT_STAIR, 3, 0, 0),
         [](const CKalvornDoc& d) { EXPECT_EQ(d.m_rect_stair->m_info.m_nwlines, 3); }},
        {"spiral", choice(KC_KIND_SPIRAL_STAIR, 1, 0, 0),
         [](const CKalvornDoc& d) { EXPECT_NE(d.m_spiral_stair, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p(KC_KIND_STAIR);
        p.doc->OnNewDocument();
        ASSERT_EQ(p.doc->m_stair->InitFromNewType(3, -1, 1, 1), 0);
        p.runner.m_script = [&c](DlgNewRecord& r) {
            r = c.choice;
            return KC_IDOK;
        };
        // Events are cleared just before the call, so back() is the last event this new document
        // raised.
        p.shell.m_events.clear();
        EXPECT_EQ(p.doc->OnNewDocument(), 1);
        doctest::ExpectOnlyKind(*p.doc, c.choice.m_stair_kind, c.name);
        EXPECT_EQ(p.shell.m_app_type, c.choice.m_stair_kind);
        c.check(*p.doc);
        if (c.choice.m_stair_kind != KC_KIND_STAIR) {
            // The deleted stair's type went to the settings (after the new kind was built): the
            // next stair of kind 1000 is built like it.
            EXPECT_EQ(p.shell.m_new_stair.m_nflights1, 3);
            EXPECT_EQ(p.shell.m_new_stair.m_walls1, 1);
            EXPECT_EQ(p.shell.m_new_stair.m_direction, -1);
        }
        EXPECT_EQ(p.shell.m_events.back(), "views 1");
    }
}

// A new stair is the stair a first start makes from the same settings, whatever stair was shown
// before: nothing of the old model (the railing's posts and end modes of flights it had, its
// held elements) survives into the new one. Their files are equal, and so are the parts of the
// two-flight winding stair (its handrail pieces above all).
TEST(DocumentNew, ANewStairIsTheOneAFirstStartMakes)
{
    struct Case {
        const char* name;
        int kind_before;
        int flights_before;  // the settings' flights of kinds 1000 and 2000 at the start
        DlgNewRecord choice;
    };
    const Case cases[] = {
        {"two flights over the first start's one flight", KC_KIND_STAIR, 1, Choice(KC_KIND_STAIR, 2, 0, 0)},
        {"two flights over three", KC_KIND_STAIR, 3, Choice(KC_KIND_STAIR, 2, 0, 0)},
        {"one flight over three", KC_KIND_STAIR, 3, Choice(KC_KIND_STAIR, 1, 0, 0)},
        {"one flight over two", KC_KIND_STAIR, 2, Choice(KC_KIND_STAIR, 1, 0, 0)},
        {"two flights after a spiral stair, three in the settings", KC_KIND_SPIRAL_STAIR, 3,
         Choice(KC_KIND_STAIR, 2, 0, 0)},
        {"rectangular steps, one flight over three", KC_KIND_RECT_STAIR, 3, Choice(KC_KIND_RECT_STAIR, 1, 0, 0)},
        {"rectangular steps, two flights after a winding stair", KC_KIND_STAIR, 3, Choice(KC_KIND_RECT_STAIR, 2, 0, 0)},
    };
    // Binds the parts reader to the winding stair when there is one and to the rectangular stair
    // otherwise. It then returns a text dump of the parts, so two documents can be compared
    // directly.
    auto parts = [](CKalvornDoc& d) {
        KIStairAccess access;
        const int bound = d.m_stair ? access.Create(d.m_stair.get()) : access.CreateRect(d.m_rect_stair.get());
        EXPECT_EQ(bound, 0);
        IDExportMetaData m;
        m.BuildFromStair(access);
        return partstest::DumpParts(m);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project made(c.kind_before);
        // The first document is discarded and the settings changed before a new one is built, so
        // that document starts from the case's flight counts.
        made.doc.reset();
        made.shell.m_new_stair.m_nflights1 = made.shell.m_new_stair.m_nflights2 = c.flights_before;
        made.shell.m_new_stair.m_nwlines2 = c.flights_before == 1 ? 1 : 2;
        made.doc = std::make_unique<CKalvornDoc>(&made.shell);
        // Only the runner is given; the other services stay null, since this comparison needs no
        // file dialog or hooks.
        made.doc->SetServices({&made.runner, nullptr, nullptr});
        made.doc->OnNewDocument();
        made.runner.m_script = [&c](DlgNewRecord& r) {
            r = c.choice;
            return KC_IDOK;
        };
        // The first OnNewDocument at 685 builds the settings stair silently; this second one
        // applies the case's choice through the dialog.
        ASSERT_EQ(made.doc->OnNewDocument(), 1);

        const int n = c.choice.m_nflights;
        // The reference is what a first start makes when the settings already hold the chosen
        // flight count n, with n wall lines for kind 2000.
        Project fresh(c.choice.m_stair_kind);
        fresh.doc.reset();
        fresh.shell.m_new_stair.m_nflights1 = fresh.shell.m_new_stair.m_nflights2 = n;
        fresh.shell.m_new_stair.m_nwlines2 = n;
        fresh.doc = std::make_unique<CKalvornDoc>(&fresh.shell);
        fresh.doc->OnNewDocument();

        // Equal saved bytes and equal parts dumps show that nothing of the replaced model survived
        // into the new stair.
        EXPECT_EQ(projtest::SaveBytes(*made.doc), projtest::SaveBytes(*fresh.doc));
        EXPECT_EQ(parts(*made.doc), parts(*fresh.doc));
    }
}

// --- Open ---

namespace {

struct OpenFailure {
    const char* name;
    // Writes the file to be opened, or deliberately writes nothing, as in the "missing" case.
    std::function<void(const fs::path& file)> make;  // writes the file (or not)
    std::u16string message;
};

Bytes Seed(const char* name) { return ReadBytes(kctest::DataPath(std::string("projects/") + name)); }

std::vector<OpenFailure> OpenFailures()
{
    using projtest::PutI32;
    // Each edited case starts from a fresh copy of the same seed project, so only the one change
    // differs from a readable file.
    auto edited = [](std::function<void(Bytes&)> edit) {
        return [edit](const fs::path& file) {
            Bytes b = Seed("1000_one_flight_beams.kc6");
            edit(b);
            WriteBytes(file, b);
        };
    };
    // The PutI32 cases overwrite a 32-bit value at a byte offset of the seed, and each case name
    // says what that value is. Every case must produce exactly the message paired with it.
    return {
        {"missing", [](const fs::path&) {}, u"Fehler beim Öffnen des Dokuments."},
        {"folder", [](const fs::path& f) { fs::create_directories(f); }, u"Fehler beim Öffnen des Dokuments."},
        {"empty", [](const fs::path& f) { WriteBytes(f, {}); }, u"Die Datei ist keine KALVORN Projekt-Datei."},
        {"100 bytes", [](const fs::path& f) { WriteBytes(f, Bytes(100, 'x')); }, u"Die Datei ist keine KALVORN Projekt-Datei."},
        {"511 bytes of a project", edited([](Bytes& b) { b.resize(511); }), u"Die Datei ist keine KALVORN Projekt-Datei."},
        {"major 4", edited([](Bytes& b) { PutI32(b, 20, 4); }),
         u"Die Datei ist eine KALVORN 4 Projekt-Datei und kann von KALVORN 6 nicht gelesen werden."},
        {"major 5 minor 1", edited([](Bytes& b) { PutI32(b, 24, 1); }), u"Falsche Versionsnummer"},
        {"major 6", edited([](Bytes& b) { PutI32(b, 20, 6); }), u"Die Datei ist keine KALVORN Projekt-Datei."},
        {"stair type 400",
         edited([](Bytes& b) { projtest::SetField(b, projtest::FindKey(b, projtest::kObj, 3000), 8, 400); }),
         u"Die Datei ist keine gültige KALVORN 6 Projekt-Datei und kann nicht gelesen werden."},
        {"cut in the middle", edited([](Bytes& b) { b.resize(b.size() / 2); }),
         u"Fehler beim Lesen der Projekt-Datei (Fehler-Id: TREE)"},
        // A railing side's fill-beam count the railing dialog never gives (its drawings and
        // parts would take minutes).
        {"fill beams 100000", edited([](Bytes& b) { PutI32(b, 18904, 100000); }),
         u"Fehler beim Lesen der Projekt-Datei (Fehler-Id: BANSP_FILL_NBEAMS)"},
        // A post range of a railing side no stair has (a mutated save of a stair with
        // rectangular steps): the default posts of the railing the reader recalculates stay
        // within what a post count takes, and the railing is refused.
        {"post range of a damaged railing",
         [](const fs::path& f) { WriteBytes(f, ReadBytes(kctest::DataPath("damaged/damaged-post-range.kc6"))); },
         u"Fehler beim Lesen der Projekt-Datei (Fehler-Id: BANISTER)"},
        {"old text project without its builder",
         [](const fs::path& f) {
             std::ofstream out(f);
             out << "[Treppe]\r\nTyp=1\r\n";
             for (int i = 0; i < 40; ++i)
                 out << "Kommentar=eine Zeile\r\n";
         },
         u"Die Datei ist keine KALVORN Projekt-Datei."},
    };
}

}  // namespace

TEST(DocumentOpen, RefusalsShowOneMessageAndChangeNothing)
{
    const fs::path dir = kctest::TempDir("doc_open_refusals");
    for (const OpenFailure& c : OpenFailures()) {
        SCOPED_TRACE(c.name);
        Project p(KC_KIND_RECT_STAIR);
        p.doc->OnNewDocument();
        // A path, a backup, the modified flag and a changed model are set up first. After a
        // refused open, every one of them must still be exactly as it was.
        p.doc->SetPathName(u"/projekte/alt.kc6", false);
        ASSERT_TRUE(p.doc->TakeBackup());
        p.doc->SetModifiedFlag(1);
        const ACRectStair* model = p.doc->m_rect_stair.get();
        const ACRectStair before(*model);
        // Names starting with "old" are saved as .kvx; all other cases are saved as .kc6.
        const fs::path file = dir / (std::string(c.name) + (std::string(c.name).find("old") == 0 ? ".kvx" : ".kc6"));
        c.make(file);
        // Messages are cleared here, so the check at 782 counts only what the open itself showed.
        p.messages.m_rec.m_messages.clear();

        EXPECT_EQ(p.doc->OnOpenDocument(U(file).c_str()), 0);
        EXPECT_EQ(p.messages.Texts(), std::vector<std::u16string>{c.message});
        doctest::ExpectOnlyKind(*p.doc, KC_KIND_RECT_STAIR, c.name);
        // The same model pointer proves that the refused file did not replace the stair, not even
        // with an equal copy.
        EXPECT_EQ(p.doc->m_rect_stair.get(), model);
        EXPECT_EQ(p.doc->m_rect_stair->m_info.m_nflights, before.m_info.m_nflights);
        EXPECT_EQ(p.doc->m_undo, 1);
        EXPECT_EQ(p.doc->IsModified(), 1);
        EXPECT_EQ(p.doc->GetPathName(), u"/projekte/alt.kc6");
        EXPECT_EQ(p.shell.m_app_type, KC_KIND_RECT_STAIR);
    }
}

TEST(DocumentOpen, SpiralFileWhileWindingStepsAreCurrentSwitchesTheKind)
{
    const fs::path file = fs::path(kctest::DataPath("projects/3000_stringers.kc6"));
    Project p(KC_KIND_STAIR);
    p.doc->OnNewDocument();
    ASSERT_EQ(p.doc->m_stair->InitFromNewType(3, -1, 1, 1), 0);
    p.doc->m_stair->m_constr.m_type = 2;
    ASSERT_TRUE(p.doc->TakeBackup());
    p.doc->SetModifiedFlag(1);
    // With no script, any dialog that shows would be cancelled. The only interaction expected is
    // the save question, which is answered No at 803.
    p.runner.m_script = nullptr;
    p.messages.m_rec.m_answer = KC_IDNO;  // do not save the changes

    EXPECT_EQ(p.doc->OpenDocumentFile(U(file).c_str()), 1);
    ASSERT_EQ(p.messages.Texts().size(), 1u);  // the question about the changes
    doctest::ExpectOnlyKind(*p.doc, KC_KIND_SPIRAL_STAIR, "opened");
    EXPECT_EQ(p.shell.m_app_type, KC_KIND_SPIRAL_STAIR);
    // The spiral stair from the file replaces the winding one with undo off and nothing modified.
    // The winding stair's flights, construction type and walls pass into the kind-1000 settings.
    EXPECT_EQ(p.doc->m_undo, 0);
    EXPECT_EQ(p.doc->IsModified(), 0);
    EXPECT_EQ(p.doc->m_spiral_stair->m_nbanisters, 1);
    // The deleted stair's type in the settings of kind 1000.
    EXPECT_EQ(p.shell.m_new_stair.m_nflights1, 3);
    EXPECT_EQ(p.shell.m_new_stair.m_constr_type1, 2);
    EXPECT_EQ(p.shell.m_new_stair.m_walls1, 1);
    EXPECT_EQ(p.doc->GetPathName(), U(file));
    EXPECT_EQ(p.doc->GetTitle(), u"3000_stringers.kc6");
    EXPECT_EQ(p.shell.m_recent, std::vector<std::u16string>{U(file)});
}

TEST(DocumentOpen, CancelAtTheQuestionKeepsTheModifiedProject)
{
    Project p;
    p.doc->OnNewDocument();
    p.doc->SetModifiedFlag(1);
    ACStair* model = p.doc->m_stair.get();
    // Cancel at the Yes/No/Cancel question must end the open with 0 before anything is loaded.
    p.messages.m_rec.m_answer = KC_IDCANCEL;
    const std::u16string file = U(fs::path(kctest::DataPath("projects/3000_stringers.kc6")));
    EXPECT_EQ(p.doc->OpenDocumentFile(file.c_str()), 0);
    ASSERT_EQ(p.messages.m_rec.m_messages.size(), 1u);
    EXPECT_EQ(p.messages.m_rec.m_messages[0].text, u"Änderungen in Unbenannt speichern?");
    EXPECT_EQ(p.messages.m_rec.m_messages[0].type, KC_MB_YESNOCANCEL);
    EXPECT_EQ(p.doc->m_stair.get(), model);
    EXPECT_EQ(p.doc->IsModified(), 1);
}

// --- Save ---

TEST(DocumentSave, UntitledAsksForTheFileAndTakesItsPath)
{
    const fs::path dir = kctest::TempDir("doc_save_untitled");
    Project p;
    p.doc->OnNewDocument();
    p.doc->SetModifiedFlag(1);
    // The answer has no extension; the save adds the default "kc6", so the file written is
    // treppe.kc6.
    p.files.m_answers.push_back(U(dir / "treppe"));
    EXPECT_EQ(p.doc->DoFileSave(), 1);
    ASSERT_EQ(p.files.m_requests.size(), 1u);
    const KCFileDialogRequest& r = p.files.m_requests[0];
    EXPECT_TRUE(r.m_save);
    EXPECT_EQ(r.m_default_ext, u"kc6");
    EXPECT_EQ(r.m_filter, u"Kalvorn6 (*.kc6)|*.kc6|");
    EXPECT_EQ(r.m_initial_name, u"Unbenannt");
    EXPECT_EQ(r.m_flags, unsigned{KC_OFN_HIDE_READ_ONLY | KC_OFN_OVERWRITE_PROMPT});
    const fs::path saved = dir / "treppe.kc6";
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_EQ(p.doc->GetPathName(), U(saved));
    EXPECT_EQ(p.doc->IsModified(), 0);
    EXPECT_EQ(p.shell.m_recent, std::vector<std::u16string>{U(saved)});
    EXPECT_TRUE(p.messages.Texts().empty());

    // Saving again goes to that file without asking.
    p.doc->SetModifiedFlag(1);
    EXPECT_EQ(p.doc->DoFileSave(), 1);
    EXPECT_EQ(p.files.m_requests.size(), 1u);
    EXPECT_EQ(p.doc->IsModified(), 0);
}

TEST(DocumentSave, AnExistingFileIsReplacedOnlyAfterYes)
{
    const fs::path dir = kctest::TempDir("doc_save_overwrite");
    const fs::path old = dir / "alt.kc6";
    WriteBytes(old, Bytes{'a', 'l', 't'});
    Project p;
    p.doc->OnNewDocument();
    // No: the chooser comes again; the second name is new.
    p.messages.m_rec.m_answer = KC_IDNO;
    p.files.m_answers = {U(old), U(dir / "neu.kc6")};
    EXPECT_EQ(p.doc->DoSave(nullptr), 1);
    ASSERT_EQ(p.messages.m_rec.m_messages.size(), 1u);
    EXPECT_EQ(p.messages.m_rec.m_messages[0].text, KCOverwriteQuestion(U(old)));
    EXPECT_EQ(p.messages.m_rec.m_messages[0].type, KC_MB_YESNO);
    EXPECT_EQ(ReadBytes(old.string()), (Bytes{'a', 'l', 't'}));
    EXPECT_EQ(p.doc->GetPathName(), U(dir / "neu.kc6"));
    // Yes replaces it.
    p.messages.m_rec.m_answer = KC_IDYES;
    p.files.m_answers = {U(old)};
    EXPECT_EQ(p.doc->DoSave(nullptr), 1);
    // A replaced file holds a whole saved project, far more than the three bytes written before.
    EXPECT_GT(ReadBytes(old.string()).size(), 512u);
    // Cancel: nothing.
    p.files.m_answers = {std::nullopt};
    EXPECT_EQ(p.doc->DoSave(nullptr), 0);
    EXPECT_EQ(p.doc->GetPathName(), U(old));
}

TEST(DocumentSave, FailureShowsItsTextAndKeepsThePreviousFile)
{
    const fs::path dir = kctest::TempDir("doc_save_failure");
    const fs::path file = dir / "p.kc6";
    WriteBytes(file, Bytes{'p', 'r', 'e', 'v'});
    Project p;
    p.doc->OnNewDocument();
    p.doc->SetPathName(U(file), false);
    p.doc->SetModifiedFlag(1);
    {
        // The size limit holds only inside this block, so the write fails here while later file
        // operations in the test are not limited.
        kctest::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Ok());
        EXPECT_EQ(p.doc->DoFileSave(), 0);
    }
    EXPECT_EQ(p.messages.Texts(), std::vector<std::u16string>{u"Die Projekt-Datei konnte nicht geschrieben werden."});
    EXPECT_EQ(ReadBytes(file.string()), (Bytes{'p', 'r', 'e', 'v'}));
    // The failed save leaves the project modified and the previous file byte for byte unchanged.
    EXPECT_EQ(p.doc->IsModified(), 1);
    // A folder that does not exist.
    p.messages.m_rec.m_messages.clear();
    const std::u16string nowhere = U(dir / "fehlt" / "p.kc6");
    // A path in a folder that does not exist also fails, with the same message, and the document
    // keeps its earlier path.
    EXPECT_EQ(p.doc->DoSave(nowhere.c_str()), 0);
    EXPECT_EQ(p.messages.Texts(), std::vector<std::u16string>{u"Die Projekt-Datei konnte nicht geschrieben werden."});
    EXPECT_EQ(p.doc->GetPathName(), U(file));
}

TEST(DocumentSave, QuestionBeforeAModifiedProjectIsGivenUp)
{
    const fs::path dir = kctest::TempDir("doc_save_modified");
    struct Case {
        const char* name;
        bool modified;
        int answer;
        std::optional<std::u16string> file;
        bool go_on;
        bool saved;
    };
    const Case cases[] = {
        {"unmodified", false, KC_IDCANCEL, std::nullopt, true, false},
        {"cancel", true, KC_IDCANCEL, std::nullopt, false, false},
        {"no", true, KC_IDNO, std::nullopt, true, false},
        {"yes, saved", true, KC_IDYES, U(dir / "ja.kc6"), true, true},
        {"yes, file dialog cancelled", true, KC_IDYES, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        p.doc->OnNewDocument();
        p.doc->SetModifiedFlag(c.modified ? 1 : 0);
        p.messages.m_rec.m_answer = c.answer;
        // Holds a single file dialog answer: a path for a save, or nullopt for a cancelled dialog.
        p.files.m_answers = {c.file};
        EXPECT_EQ(p.doc->SaveModified(), c.go_on);
        // The question appears only for a modified project; an unmodified one returns true without
        // asking.
        EXPECT_EQ(p.messages.Texts().size(), c.modified ? 1u : 0u);
        EXPECT_EQ(p.doc->IsModified(), c.modified && !c.saved ? 1 : 0);
        if (c.saved) {
            EXPECT_TRUE(fs::exists(dir / "ja.kc6"));
        }
    }
}

// --- Close ---

TEST(DocumentClose, HandsTheStairsTypeToTheSettings)
{
    {
        Project p(KC_KIND_STAIR);
        ASSERT_EQ(p.doc->m_stair->InitFromNewType(3, -1, 1, 1), 0);
        p.doc->m_stair->m_constr.m_type = 3;
        p.doc->OnCloseDocument();
        const KCNewStairSettings& s = p.shell.m_new_stair;
        EXPECT_EQ(s.m_nflights1, 3);
        EXPECT_EQ(s.m_constr_type1, 3);
        EXPECT_EQ(s.m_walls1, 1);
        EXPECT_EQ(s.m_direction, -1);
    }
    {
        Project p(KC_KIND_RECT_STAIR);
        ASSERT_EQ(p.doc->m_rect_stair->InitFromNewType(3, 1, 2, -1), 0);
        p.doc->m_rect_stair->m_constr.m_type = 1;
        p.doc->OnCloseDocument();
        const KCNewStairSettings& s = p.shell.m_new_stair;
        EXPECT_EQ(s.m_nflights2, 3);
        EXPECT_EQ(s.m_nwlines2, 2);
        EXPECT_EQ(s.m_constr_type2, 1);
        EXPECT_EQ(s.m_walls2, 1);
        EXPECT_EQ(s.m_direction, -1);
    }
    {
        Project p(KC_KIND_SPIRAL_STAIR);
        p.doc->m_spiral_stair->m_constr.m_type = 3;
        p.doc->m_spiral_stair->m_info.m_use_walls = 1;
        p.doc->m_spiral_stair->m_info.m_direction = -1;
        p.doc->m_spiral_stair->m_dim.m_lndtop = 0;
        p.doc->OnCloseDocument();
        const KCNewStairSettings& s = p.shell.m_new_stair;
        EXPECT_EQ(s.m_constr_type3, 3);
        EXPECT_EQ(s.m_walls3, 1);
        EXPECT_EQ(s.m_direction, -1);
        EXPECT_EQ(s.m_landings3, 0);
    }
}

// --- The hooks of the editing commands ---

namespace {

class RecordingHooks : public KCOpenProjectHooks {
public:
    // Records the client number of the old project it is given and returns m_result, so the test
    // decides whether the import succeeds.
    int CreateStairFromOldProject(CKalvornDoc& doc) override
    {
        m_calls.push_back("old project " + std::to_string(doc.m_old_project.m_client));
        return m_result;
    }
    void WarnOpenConnections(CKalvornDoc&, int open_joints) override
    {
        m_calls.push_back("warn " + std::to_string(open_joints));
    }
    std::vector<std::string> m_calls;
    int m_result = 1;
};

}  // namespace

TEST(DocumentOpen, OldProjectsAndOpenConnectionsGoThroughTheHooks)
{
    const fs::path dir = kctest::TempDir("doc_open_hooks");
    Project p;
    RecordingHooks hooks;
    // The existing services are copied so that the runner stays in place when the hooks are added.
    KCDocServices services = p.doc->Services();
    services.m_open_hooks = &hooks;
    p.doc->SetServices(services);
    p.doc->OnNewDocument();

    // An old text project the import takes: the commands build its stair.
    const fs::path kvx = dir / "alt.kvx";
    {
        // The lines are written in binary mode with CRLF ends, so the bytes reach the importer
        // exactly as they are in the source.
        std::ofstream out(kvx, std::ios::binary);
        for (const char* line : {"[Programminfo]", "Programmname=KALVORN St 3", "[Dateiinfo]", "Client=3", "[Typen]",
                                 "Grundri\xDF" "Typ=21", "[Lauflinie]", "Laufrichtung=-1", "[Wandma\xDF" "e]", "bo=3000",
                                 "bl=2500", "br=2000", "[Geb\xE4" "udedaten]", "gh=2800", "[Stufen]", "sd=50", "sb=900"})
            out << line << "\r\n";
    }
    p.doc->SetModifiedFlag(1);
    // The hook sees client 3 from the file's "Client=3" line, and a successful import leaves the
    // project unmodified.
    EXPECT_EQ(p.doc->OnOpenDocument(U(kvx).c_str()), 1);
    EXPECT_EQ(hooks.m_calls, std::vector<std::string>{"old project 3"});
    EXPECT_EQ(p.doc->IsModified(), 0);
    // When the hook returns 0, the same file fails to open.
    hooks.m_result = 0;
    hooks.m_calls.clear();
    EXPECT_EQ(p.doc->OnOpenDocument(U(kvx).c_str()), 0);

    // Stairs of kinds 1000 and 2000 hand their railing's open joints to the warning; the spiral
    // stair does not.
    hooks.m_calls.clear();
    // A winding-stair file causes exactly one warning, carrying the open-joint count of the
    // railing just loaded. Opening the spiral file afterwards adds no call and shows no message.
    ASSERT_EQ(p.doc->OnOpenDocument(KCFromUtf8(kctest::DataPath("projects/1000_one_flight_beams.kc6")).c_str()), 1);
    ASSERT_EQ(hooks.m_calls.size(), 1u);
    EXPECT_EQ(hooks.m_calls[0], "warn " + std::to_string(p.doc->m_stair->m_banister.m_open_joints));
    ASSERT_EQ(p.doc->OnOpenDocument(KCFromUtf8(kctest::DataPath("projects/3000_stringers.kc6")).c_str()), 1);
    EXPECT_EQ(hooks.m_calls.size(), 1u);
    EXPECT_TRUE(p.messages.Texts().empty());
}

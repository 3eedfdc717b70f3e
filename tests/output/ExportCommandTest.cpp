// The export command over the real writers: the save dialog of each kind, the files it writes
// from a default stair (read back by the writers' test readers), the export drawing built from
// the current stair, the failures with their messages, and the e-mail step.

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "output/DxfWriter.h"
#include "output/PartListWriter.h"
#include "tests/common/dxf/DxfReadBack.h"
#include "tests/common/step/StepCheck.h"
#include "tests/output/ExportFixture.h"

namespace {

namespace fs = std::filesystem;
using exporttest::ExportDoc;
using exporttest::ReadFile;

using exporttest::LayerNames;
using exporttest::WriterLayers;

kctest::dxf::File Read(const std::string& path) { return exporttest::ReadDxf(path); }

// The part blocks placed in the ENTITIES section.
int Inserts(const kctest::dxf::File& f)
{
    int n = 0;
    for (const auto& entity : f.entities)
        n += entity.kind == "INSERT";
    return n;
}

// The dialog of every kind: title, filter, preselected filter, default extension, overwrite
// question; a name typed without extension gets the kind's.
TEST(ExportCommand, DialogByKind)
{
    struct Case {
        int kind;
        const char16_t* title;
        const char16_t* filter;
        const char16_t* ext;
        int preselected;
    };
    const char16_t* f1 = u"DXF Basis, ohne Layer etc. (*.dxf)|*.dxf|DXF kompatibel ab AutoCAD 11 (*.dxf)|*.dxf||";
    const Case cases[] = {
        {100, u"DXF Export - allgemein", f1, u"dxf", 2},
        {101, u"DXF Export - speziell für TENADO", u"DXF (*.dxf)|*.dxf||", u"dxf", 1},
        {102, u"DXF Export - speziell für MegaCAD", u"DXF (*.dxf)|*.dxf||", u"dxf", 1},
        {202, u"Stücklisten Export - Qomet/Komet", u"DAT (*.dat)|*.dat||", u"dat", 1},
        {203, u"Stücklisten Export - Netsoft/metall S", u"SMS (*.sms)|*.sms||", u"sms", 1},
        {301, u"3D Export - DSTV Produktschnittstelle Stahlbau", u"STP (*.stp)|*.stp||", u"stp", 1},
        {304, u"3D Export - DSTV Produktschnittstelle Stahlbau", u"STP (*.stp)|*.stp||", u"stp", 1},
    };
    ExportDoc e;
    e.notes.m_answer = KC_IDYES;  // replace what an earlier case wrote
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        e.files.m_requests.clear();
        ASSERT_EQ(e.Export(c.kind, 0x1F, "Haus"), 0);
        ASSERT_EQ(e.files.m_requests.size(), 1u);
        const KCFileDialogRequest& r = e.files.m_requests[0];
        EXPECT_TRUE(r.m_save);
        EXPECT_EQ(r.m_title, c.title);
        EXPECT_EQ(r.m_filter, c.filter);
        EXPECT_EQ(r.m_default_ext, c.ext);
        EXPECT_EQ(r.m_filter_index, c.preselected);
        EXPECT_TRUE(r.m_flags & KC_OFN_OVERWRITE_PROMPT);
        EXPECT_TRUE(fs::exists(e.File("Haus." + KCToUtf8(c.ext))));
    }
    // an existing file is replaced only after the question
    e.notes.m_messages.clear();
    e.notes.m_answer = KC_IDNO;
    e.doc->m_export_kind = 100;
    e.files.m_answers = {e.Path("Haus.dxf"), std::nullopt};  // the chooser comes again: cancelled
    EXPECT_EQ(e.doc->ExportToFile(0), 0);
    EXPECT_EQ(e.files.m_requests.size(), 3u);
    ASSERT_EQ(e.notes.m_messages.size(), 1u);
    EXPECT_EQ(e.notes.m_messages[0].type, KC_MB_YESNO);
    EXPECT_NE(e.notes.m_messages[0].text.find(u"bereits vorhanden"), std::u16string::npos);
}

// What each kind writes, read back: DXF variants and versions, group files with their layer
// names, explode only in single files, part lists and ISO 10303-21 files; Cancel writes nothing.
TEST(ExportCommand, FilesByKindAndFlags)
{
    ExportDoc e;
    const std::set<std::string> standard = WriterLayers(0), megacad = WriterLayers(DXF_MEGACAD_LAYERS);
    ASSERT_NE(standard, megacad);

    // kind 100: the first filter is the basic variant, the second release 11/12
    ASSERT_EQ(e.Export(100, 0x1F, "basis.dxf", 0, 1), 0);
    kctest::dxf::File basic = Read(e.File("basis.dxf"));
    EXPECT_EQ(basic.version, 0);
    EXPECT_EQ(basic.sections, (std::vector<std::string>{"BLOCKS", "ENTITIES"}));
    ASSERT_EQ(e.Export(100, 0x1F, "r12.dxf"), 0);
    EXPECT_EQ(Read(e.File("r12.dxf")).version, 1009);
    ASSERT_EQ(e.Export(101, 0x1F, "tenado.dxf"), 0);
    EXPECT_EQ(Read(e.File("tenado.dxf")).version, 1009);

    // kind 102 without 0x40: one file with the standard names
    ASSERT_EQ(e.Export(102, 0x1F, "mega.dxf"), 0);
    kctest::dxf::File single = Read(e.File("mega.dxf"));
    EXPECT_EQ(single.version, 1009);
    EXPECT_EQ(LayerNames(single), standard);

    // kind 102 with 0x40: a file per selected group in the table's order, MegaCAD names, no
    // file of the chosen name
    ASSERT_EQ(e.Export(102, 0x40 | 1 | 2 | 8, "Haus.dxf"), 0);
    EXPECT_FALSE(fs::exists(e.File("Haus.dxf")));
    for (const char* group : {"Grundriss", "Stufen", "Gelaenderseiten"}) {
        SCOPED_TRACE(group);
        const kctest::dxf::File f = Read(e.File(std::string("Haus_") + group + ".dxf"));
        EXPECT_EQ(f.version, 1009);
        EXPECT_EQ(LayerNames(f), megacad);
        EXPECT_FALSE(f.entities.empty());
    }
    EXPECT_FALSE(fs::exists(e.File("Haus_Holme.dxf")));
    EXPECT_FALSE(fs::exists(e.File("Haus_Gelaenderteile.dxf")));

    // 0x80 explodes the blocks of a single file only
    ASSERT_EQ(e.Export(100, 0x80 | 0x1F, "flat.dxf"), 0);
    EXPECT_EQ(Inserts(Read(e.File("flat.dxf"))), 0);
    ASSERT_EQ(e.Export(100, 0x80 | 0x40 | 2, "grp.dxf"), 0);
    EXPECT_GT(Inserts(Read(e.File("grp_Stufen.dxf"))), 0);

    // part lists: fixed columns; ISO 10303-21: sound, with title and organisation
    for (const char* name : {"liste.dat", "liste.sms"}) {
        ASSERT_EQ(e.Export(std::string(name).ends_with("dat") ? 202 : 203, 0x1F, name), 0);
        const std::string text = ReadFile(e.File(name));
        const std::size_t end = text.rfind("\r\n", text.size() - 3);
        ASSERT_NE(end, std::string::npos) << name;
        EXPECT_EQ(text.size() - end - 4, std::size_t(PARTLIST_LINE_WIDTH)) << name;  // the last member line
    }
    for (int kind : {301, 304}) {
        const std::string name = "stahl" + std::to_string(kind) + ".stp";
        ASSERT_EQ(e.Export(kind, 0x1F, name), 0);
        const std::string text = ReadFile(e.File(name));
        EXPECT_TRUE(kctest::step::CheckStepText(text).errors.empty()) << kind;
        EXPECT_NE(text.find("FILE_NAME('" + KCToUtf8(e.doc->GetTitle()) + "'"), std::string::npos);
        EXPECT_NE(text.find(KCToCp1252(u"('Stahlbau Süd')")), std::string::npos);
    }

    // Cancel: no file, no mail
    const auto before = std::distance(fs::directory_iterator(e.dir), fs::directory_iterator());
    EXPECT_EQ(e.Export(100, 0x1F, "", 1), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(e.dir), fs::directory_iterator()), before);
    EXPECT_TRUE(e.starter.m_starts.empty());
    EXPECT_TRUE(e.Messages().empty());
}

// The file holds the current stair: never shown in the export view, and changed after an
// export, each export equals a fresh build of the drawing from the stair as it is.
TEST(ExportCommand, WritesTheCurrentStair)
{
    ExportDoc e(1000, 1);
    const auto fresh = [&e] {
        KIStairAccess access;
        EXPECT_EQ(access.Create(e.doc->m_stair.get()), 0);
        IDStairData data;
        EXPECT_EQ(data.Recalc(access), 0);
        data.BuildExportDrawing(access, 0x1F);
        DxfWriter w;
        std::string text;
        EXPECT_EQ(w.WriteStairText(0x1F, &data, 1009, text), 0);
        return text;
    };
    ASSERT_EQ(e.Export(100, 0x1F, "vorher.dxf"), 0);
    const std::string before = ReadFile(e.File("vorher.dxf"));
    EXPECT_EQ(before, fresh());

    ACStairDim dims(e.doc->m_stair->m_dim);
    dims.m_storey_h += 180.0;
    ASSERT_EQ(e.doc->m_stair->RecalcFromNewDimensions(dims, 1, 1), 0);
    e.doc->ClearPrintBinding();
    ASSERT_EQ(e.Export(100, 0x1F, "nachher.dxf"), 0);
    const std::string after = ReadFile(e.File("nachher.dxf"));
    EXPECT_NE(after, before);
    EXPECT_EQ(after, fresh());
}

// Every failure says so and writes (and mails) nothing.
TEST(ExportCommand, Failures)
{
    struct Case {
        const char* name;
        int kind;
        int flags;
        int mail;
        int blocked;  // 1 the folder read-only, 2 the folder a file
        std::u16string message;
        bool dialog;
    };
    const Case cases[] = {
        {"unwritable folder", 100, 0x1F, 1, 1, u"Die Datei %s konnte nicht geschrieben werden.", true},
        {"unwritable part list", 202, 0x1F, 0, 1, u"Die Datei %s konnte nicht geschrieben werden.", true},
        {"unwritable group file", 102, 0x41, 0, 1, u"Die Datei %s konnte nicht geschrieben werden.", true},
        {"folder is a file", 301, 0x1F, 1, 2, u"Die Datei %s konnte nicht geschrieben werden.", true},
        {"group files of no group", 102, 0x40, 0, 0, u"Für den Export ist keine Gruppe gewählt.", false},
        {"no group", 100, 0, 1, 0, u"Für den Export ist keine Gruppe gewählt.", false},
        {"kind 0", 0, 0x1F, 0, 0, u"Bitte wählen Sie zuerst ein Exportformat.", false},
        {"kind 105", 105, 0x1F, 1, 0, u"Bitte wählen Sie zuerst ein Exportformat.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportDoc e(1000, 1, "export-fail");
        if (c.blocked == 1 && ::geteuid() == 0)
            continue;  // root writes into a read-only folder
        const std::string old = e.File("alt.dxf");
        std::string target = c.kind == 102 ? e.File("alt_Grundriss.dxf") : old;
        { std::ofstream(old) << "older file"; }
        { std::ofstream(target) << "older file"; }
        std::string answer = "alt.dxf";
        if (c.blocked == 2) {
            answer = "alt.dxf/neu.stp";
            target = e.File(answer);
        }
        if (c.blocked == 1)
            ::chmod(e.dir.c_str(), 0555);
        e.notes.m_answer = KC_IDYES;  // the existing group file may be replaced
        const int r = e.Export(c.kind, c.flags, answer, c.mail);
        ::chmod(e.dir.c_str(), 0755);
        EXPECT_EQ(r, -1);
        std::u16string expected = c.message;
        if (const auto at = expected.find(u"%s"); at != std::u16string::npos)
            expected.replace(at, 2, KCFromUtf8(target));
        std::vector<std::u16string> told;
        for (const auto& m : e.notes.m_messages)
            if (m.type != KC_MB_YESNO)
                told.push_back(m.text);
        EXPECT_EQ(told, std::vector<std::u16string>{expected});
        EXPECT_EQ(e.files.m_requests.size(), c.dialog ? 1u : 0u);
        EXPECT_EQ(ReadFile(old), "older file");
        if (c.kind == 102) {
            EXPECT_EQ(ReadFile(e.File("alt_Grundriss.dxf")), "older file");
        }
        EXPECT_TRUE(e.starter.m_starts.empty());
    }
}

// Group files of an earlier export are replaced only after one question that names each of
// them; the chosen name itself, which is not written, asks nothing. "Nein" brings the chooser
// back and, cancelled, nothing is written.
TEST(ExportCommand, GroupFilesAreReplacedOnlyAfterOneQuestion)
{
    struct Case {
        const char* name;
        std::vector<std::string> earlier;  // group files there before
        int answer;
        std::vector<std::string> named;    // the files the question names (none: no question)
        bool written;
    };
    const std::vector<std::string> groups = {"Haus_Grundriss.dxf", "Haus_Stufen.dxf", "Haus_Gelaenderseiten.dxf"};
    const Case cases[] = {
        {"first export", {}, KC_IDNO, {}, true},
        {"one earlier file, yes", {"Haus_Stufen.dxf"}, KC_IDYES, {"Haus_Stufen.dxf"}, true},
        {"two earlier files, yes",
         {"Haus_Grundriss.dxf", "Haus_Gelaenderseiten.dxf"},
         KC_IDYES,
         {"Haus_Grundriss.dxf", "Haus_Gelaenderseiten.dxf"},
         true},
        {"two earlier files, no",
         {"Haus_Grundriss.dxf", "Haus_Gelaenderseiten.dxf"},
         KC_IDNO,
         {"Haus_Grundriss.dxf", "Haus_Gelaenderseiten.dxf"},
         false},
        {"all earlier files, no", groups, KC_IDNO, groups, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportDoc e(1000, 1, "export-groups");
        { std::ofstream(e.File("Haus.dxf")) << "mine"; }  // the chosen name: not written, not asked for
        for (const std::string& f : c.earlier)
            std::ofstream(e.File(f)) << "reworked";
        e.notes.m_answer = c.answer;
        // "no" brings the chooser back; this one is then cancelled
        e.files.m_answers = {e.Path("Haus.dxf"), std::nullopt};
        e.doc->m_export_kind = 102;
        e.doc->m_export_flags = 0x40 | 1 | 2 | 8;
        EXPECT_EQ(e.doc->ExportToFile(0), 0);
        ASSERT_FALSE(e.files.m_requests.empty());
        EXPECT_FALSE(e.files.m_requests[0].m_flags & KC_OFN_OVERWRITE_PROMPT);
        EXPECT_EQ(e.files.m_requests.size(), c.written ? 1u : 2u);
        if (c.named.empty()) {
            EXPECT_TRUE(e.notes.m_messages.empty());
        } else {
            ASSERT_EQ(e.notes.m_messages.size(), 1u);
            EXPECT_EQ(e.notes.m_messages[0].type, KC_MB_YESNO);
            const std::u16string& text = e.notes.m_messages[0].text;
            for (const std::string& g : groups) {
                const bool named = std::find(c.named.begin(), c.named.end(), g) != c.named.end();
                EXPECT_EQ(text.find(e.Path(g)) != std::u16string::npos, named) << g;
            }
            EXPECT_EQ(text.find(e.Path("Haus.dxf")), std::u16string::npos);
            EXPECT_NE(text.find(u"ersetzen?"), std::u16string::npos);
        }
        EXPECT_EQ(ReadFile(e.File("Haus.dxf")), "mine");
        for (const std::string& g : groups) {
            const bool earlier = std::find(c.earlier.begin(), c.earlier.end(), g) != c.earlier.end();
            if (c.written)
                EXPECT_EQ(Read(e.File(g)).version, 1009) << g;
            else if (earlier)
                EXPECT_EQ(ReadFile(e.File(g)), "reworked") << g;
            else
                EXPECT_FALSE(fs::exists(e.File(g))) << g;
        }
    }
}

// The e-mail step: xdg-email with the whole UTF-8 path as its own argument, only for a written
// file; a group-file export by e-mail writes one file; no mail program leaves the file.
TEST(ExportCommand, Mail)
{
    ExportDoc e(1000, 1, "export-mail");
    ASSERT_EQ(e.Export(100, 0x40 | 0x1F, "Treppe.dxf", 1), 0);
    ASSERT_EQ(e.starter.m_starts.size(), 1u);
    EXPECT_EQ(e.starter.m_starts[0], (std::vector<std::string>{"xdg-email", "--utf8", "--attach", e.File("Treppe.dxf")}));
    EXPECT_GT(e.starter.m_waited_ms, 0);
    EXPECT_FALSE(fs::exists(e.File("Treppe_Grundriss.dxf")));
    EXPECT_TRUE(fs::exists(e.File("Treppe.dxf")));

    // a folder name Windows-1252 cannot hold, longer than 255 bytes, with quotes and "$(...)"
    const std::string sub = e.File(std::string(150, 'x') + "/Übergabe € ł 'q' $(x)" + std::string(150, 'y'));
    fs::create_directories(sub);
    e.starter.m_starts.clear();
    e.files.m_answers.push_back(KCFromUtf8(sub + "/liste.dat"));
    e.doc->m_export_kind = 202;
    ASSERT_EQ(e.doc->ExportToFile(1), 0);
    ASSERT_EQ(e.starter.m_starts.size(), 1u);
    EXPECT_EQ(e.starter.m_starts[0].back(), sub + "/liste.dat");

    e.notes.m_answer = KC_IDYES;
    for (int failure : {ENOENT, -1}) {
        SCOPED_TRACE(failure);
        e.notes.m_messages.clear();
        e.starter.m_result = failure;
        EXPECT_EQ(e.Export(301, 0x1F, "mail.stp", 1), -1);
        EXPECT_EQ(e.Messages().back(), u"Es konnte kein passendes E-Mail Programm gefunden werden!");
        EXPECT_TRUE(fs::exists(e.File("mail.stp")));
    }
}

}  // namespace

// The outside CAD programs: the finders over fixture machine keys and folders, the direct
// hand-over through a recording starter, and the return files, written from a real stair and
// read back.

#include "output/KCCadPrograms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "drawdata/IDStairData.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"
#include "output/DxfWriter.h"
#include "platform/KCKeyStore.h"
#include "tests/common/TestData.h"
#include "tests/common/dxf/DxfReadBack.h"
#include "tests/output/ExportFixture.h"
#include "tools/drawdump/DDStairs.h"

namespace {

namespace fs = std::filesystem;
using exporttest::ReadFile;
using exporttest::RecordingStarter;

// Makes the parent folders first so fixture files can land in fresh nested paths; binary mode
// keeps the "\r\n" of the test texts exactly as written.
void Write(const fs::path& p, const std::string& text)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A machine with the keys of `tree`, a Windows folder and the user's folders, all fresh.
struct Machine {
    // Every folder of the settings lies under the fresh temp root, but only the Windows folder is
    // created, so the data folder and its "inout" folders exist only if the code under test makes
    // them. Keys() registers the still empty key tree at once, and the recording notifier collects
    // every message of the case.
    explicit Machine(const std::string& name) : root(kctest::TempDir(name))
    {
        settings.m_windows_dir = KCFromUtf8((root / "windows").string());
        settings.m_install_dir = KCFromUtf8((root / "install").string());
        settings.m_data_folder = root / "data" / "kalvorn";
        settings.m_app_data = root / "data";
        fs::create_directories(root / "windows");
        Keys();
        KCSetUserNotifier(&notes);
    }
    // Unregisters the key file and the notifier so that later cases neither read this machine's
    // keys nor report into `notes`, which is destroyed right after this body.
    ~Machine()
    {
        KCSetMachineKeyFile({});
        KCSetUserNotifier(nullptr);
    }
    void Keys()
    {
        // The whole tree is written out again and registered after each change, so a finder always
        // reads the keys as they stand at the time of the call.
        Write(root / "machine.keys", tree.Write());
        KCSetMachineKeyFile(root / "machine.keys");
    }
    void Set(const std::u16string& key, const std::u16string& name, const std::u16string& value)
    {
        // A failed ASSERT here returns only from Set, and then the key file is not rewritten.
        ASSERT_TRUE(tree.SetValue(key, name, KCKeyValue::Text(value)));
        Keys();
    }
    void Key(const std::u16string& key)
    {
        ASSERT_TRUE(tree.CreateKey(key));
        Keys();
    }
    // The finders read this file from the settings' Windows folder, so clearing m_windows_dir
    // hides it again.
    void Ini(const std::string& text) { Write(root / "windows" / "megapfad.ini", text); }

    fs::path root;
    KCCadSettings settings;
    KCKeyTree tree;
    KCRecordingNotifier notes;
};

// megapfad.ini naming a program file.
std::string Quoted(const fs::path& program)
{
    // Produces the quoted form that the MegaCAD cases accept; no line end is added, since the
    // "with slashes" case shows that none is needed.
    std::string s = "\"";
    s.append(program.string());
    s.push_back('"');
    return s;
}

// Root keys that the AutoCAD and AutoCAD LT finders search below.
constexpr const char16_t* kAcad = u"software\\autodesk\\autocad";
constexpr const char16_t* kLt = u"software\\autodesk\\autocad lt";

TEST(CadPrograms, Finders)
{
    // `result` is the finder's return, 0 when found and -1 when not; `slot` indexes
    // CadProgramPaths::m_paths, and `value` is what that slot must hold.
    struct Case {
        const char* name;
        std::function<void(Machine&)> setup;
        int (*finder)(CadProgramPaths&, const KCCadSettings&);
        int result;
        int slot;
        std::u16string value;
        std::u16string exchange;  // MegaCAD: its exchange folder
    };
    const Case cases[] = {
        {"MegaCAD", [](Machine& m) { m.Ini("\"C:\\M\\megacad.exe\"\r\n"); }, FindMegaCad, 0, CAD_MEGACAD_PROGRAM,
         u"C:\\M\\megacad.exe", u"C:\\M\\kalvornkop"},
        {"MegaCAD with slashes", [](Machine& m) { m.Ini("\"/opt/m/megacad\""); }, FindMegaCad, 0,
         CAD_MEGACAD_PROGRAM, u"/opt/m/megacad", u"/opt/m/kalvornkop"},
        {"MegaCAD without a folder", [](Machine& m) { m.Ini("\"megacad.exe\""); }, FindMegaCad, 0,
         CAD_MEGACAD_PROGRAM, u"megacad.exe", u""},
        {"no closing quote", [](Machine& m) { m.Ini("\"C:\\M\\megacad.exe"); }, FindMegaCad, -1, 0, u"", u""},
        {"empty megapfad.ini", [](Machine& m) { m.Ini(""); }, FindMegaCad, -1, 0, u"", u""},
        {"no megapfad.ini", [](Machine&) {}, FindMegaCad, -1, 0, u"", u""},
        {"no Windows folder", [](Machine& m) { m.Ini("\"C:\\M\\megacad.exe\""); m.settings.m_windows_dir.clear(); },
         FindMegaCad, -1, 0, u"", u""},
        {"TENADO: the last stage wins",
         [](Machine& m) {
             // Three TENADO stages; the one under tenadometall14 must win, and the program is its
             // installpath with the key's last name and ".exe" appended: "C:\T14\" gives
             // "C:\T14\tenadometall14.exe".
             m.Set(u"software\\technobox\\tenadozeichner2005\\path", u"installpath", u"C:\\Z\\");
             m.Set(u"software\\technobox\\tenadometall2011\\products\\tenadometall2011", u"installpath", u"C:\\T11\\");
             m.Set(u"software\\technobox\\tenadometall14\\products\\tenadometall14", u"installpath", u"C:\\T14\\");
         },
         FindTenado, 0, CAD_TENADO_PROGRAM, u"C:\\T14\\tenadometall14.exe", u""},
        {"TENADO Zeichner alone",
         [](Machine& m) { m.Set(u"software\\technobox\\tenadozeichner2005\\path", u"installpath", u"C:\\Z\\"); },
         FindTenado, 0, CAD_TENADO_PROGRAM, u"C:\\Z\\tenadozeichner2005.exe", u""},
        {"TENADO: a key without installpath",
         [](Machine& m) {
             m.Set(u"software\\technobox\\tenadozeichner2005\\path", u"installpath", u"C:\\Z\\");
             // A stage key with no installpath makes the whole search fail, even though the
             // Zeichner stage alone would be found.
             m.Key(u"software\\technobox\\tenadometall2012\\products\\tenadometall2012");
         },
         FindTenado, -1, 0, u"", u""},
        {"AutoCAD by curver",
         [](Machine& m) {
             // A chain of curver values: the root's "R24.0" names the sub-key, whose
             // "ACAD-4101:407" names the next one, and that key's acadlocation is the folder.
             m.Set(kAcad, u"curver", u"R24.0");
             m.Set(std::u16string(kAcad) + u"\\R24.0", u"curver", u"ACAD-4101:407");
             m.Set(std::u16string(kAcad) + u"\\R24.0\\ACAD-4101:407", u"acadlocation", u"C:\\Acad24");
         },
         FindAutoCad, 0, CAD_AUTOCAD_FOLDER, u"C:\\Acad24", u""},
        {"AutoCAD by a broken curver chain",
         [](Machine& m) {
             // curver names a sub-key that does not exist, and the root's own acadlocation is then
             // not used as a fallback: the result is -1.
             m.Set(kAcad, u"curver", u"R24.0");
             m.Set(kAcad, u"acadlocation", u"C:\\ignored");
         },
         FindAutoCad, -1, 0, u"", u""},
        {"AutoCAD by acadlocation", [](Machine& m) { m.Set(kAcad, u"acadlocation", u"C:\\Acad"); }, FindAutoCad, 0,
         CAD_AUTOCAD_FOLDER, u"C:\\Acad", u""},
        {"AutoCAD by the last sub-keys",
         [](Machine& m) {
             // With neither curver nor acadlocation at the root, the search goes down the sub-keys
             // that were set last at each level, which here are also the greatest by name: R19.0,
             // then ACAD-9002.
             m.Set(std::u16string(kAcad) + u"\\R18.0\\ACAD-8001", u"acadlocation", u"C:\\Acad18");
             m.Set(std::u16string(kAcad) + u"\\R19.0\\ACAD-9001", u"acadlocation", u"C:\\Acad19a");
             m.Set(std::u16string(kAcad) + u"\\R19.0\\ACAD-9002", u"acadlocation", u"C:\\Acad19b");
         },
         FindAutoCad, 0, CAD_AUTOCAD_FOLDER, u"C:\\Acad19b", u""},
        {"AutoCAD by version",
         [](Machine& m) {
             // FindAutoCadByVersion follows only the curver chain; the next case shows that an
             // acadlocation alone is not found.
             m.Set(kAcad, u"curver", u"R24.0");
             m.Set(std::u16string(kAcad) + u"\\R24.0", u"curver", u"X");
             m.Set(std::u16string(kAcad) + u"\\R24.0\\X", u"acadlocation", u"/opt/acad");
         },
         FindAutoCadByVersion, 0, CAD_AUTOCAD_FOLDER, u"/opt/acad", u""},
        {"AutoCAD by version without curver", [](Machine& m) { m.Set(kAcad, u"acadlocation", u"C:\\Acad"); },
         FindAutoCadByVersion, -1, 0, u"", u""},
        {"no AutoCAD", [](Machine&) {}, FindAutoCad, -1, 0, u"", u""},
        {"AutoCAD LT by location", [](Machine& m) { m.Set(kLt, u"location", u"C:\\LT"); }, FindAutoCadLt, 0,
         CAD_AUTOCAD_LT_FOLDER, u"C:\\LT", u""},
        {"AutoCAD LT by curver",
         [](Machine& m) {
             // AutoCAD LT reads "location" at the end of the chain; the case after this one shows
             // that "acadlocation" does not count for it.
             m.Set(kLt, u"curver", u"R9");
             m.Set(std::u16string(kLt) + u"\\R9", u"curver", u"LT1");
             m.Set(std::u16string(kLt) + u"\\R9\\LT1", u"location", u"C:\\LT9");
         },
         FindAutoCadLt, 0, CAD_AUTOCAD_LT_FOLDER, u"C:\\LT9", u""},
        {"AutoCAD LT with acadlocation only", [](Machine& m) { m.Set(kLt, u"acadlocation", u"C:\\LT"); },
         FindAutoCadLt, -1, 0, u"", u""},
    };
    // Gives each case its own temp folder name.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m("cad-find-" + std::to_string(n++));
        c.setup(m);
        CadProgramPaths paths;
        // On -1 the paths are left unchecked.
        EXPECT_EQ(c.finder(paths, m.settings), c.result);
        if (c.result != 0)
            continue;
        EXPECT_EQ(paths.m_paths[c.slot], c.value);
        // Compares function pointers, so the exchange folder is checked only for MegaCAD cases.
        if (c.finder == FindMegaCad) {
            EXPECT_EQ(paths.m_paths[CAD_MEGACAD_EXCHANGE], c.exchange);
        }
    }
}

// All four found: bits 1, 2, 8 and 16, and their "inout" folders made; nothing found: 0.
TEST(CadPrograms, AvailabilityMask)
{
    // With nothing found the mask is 0 and no "inout" folder is made.
    Machine m("cad-mask");
    CadProgramPaths none;
    EXPECT_EQ(GetAvailableCadPrograms(none, m.settings), 0);
    EXPECT_FALSE(fs::exists(m.settings.m_data_folder / "inout"));

    m.Ini("\"/opt/m/megacad\"");
    m.Set(u"software\\technobox\\tenadometall14\\products\\tenadometall14", u"installpath", u"/opt/t/");
    m.Set(kAcad, u"acadlocation", u"/opt/acad");
    m.Set(kLt, u"location", u"/opt/lt");
    CadProgramPaths paths;
    // These four programs give exactly these four bits; bit 4 does not occur here.
    EXPECT_EQ(GetAvailableCadPrograms(paths, m.settings), 1 | 2 | 8 | 16);
    // Finding a program also makes its folder under data/inout.
    for (const char* folder : {"megacad", "tenado", "autocad", "autocadLT"})
        EXPECT_TRUE(fs::is_directory(m.settings.m_data_folder / "inout" / folder)) << folder;
}

// The export drawing of a default stair, all five groups.
struct RealData {
    // MakeDefault returns 1 on success and Recalc returns 0; the stair is recalculated before the
    // export drawing is built from the same access.
    RealData()
    {
        drawdump::StairChoice choice;
        choice.flights = 3;
        std::string error;
        EXPECT_EQ(stairs.MakeDefault(choice, error), 1) << error;
        EXPECT_EQ(data.Recalc(*stairs.m_access), 0);
        data.BuildExportDrawing(*stairs.m_access, 0x1F);
    }
    drawdump::Stairs stairs;
    IDStairData data;
};

using exporttest::WriterLayers;

// The layer names found in the read-back file, for comparison with those the writer declares.
std::set<std::string> Layers(const kctest::dxf::File& f) { return exporttest::LayerNames(f); }

kctest::dxf::File Read(const fs::path& path) { return exporttest::ReadDxf(path.string()); }

TEST(CadPrograms, HandOver)
{
    RealData real;
    // `target` is passed to KCHandOver as it stands; `program` is the required end of the started
    // program path.
    struct Case {
        int target;
        const char* folder;  // under inout; empty: the MegaCAD exchange folder
        const char* program;
    };
    const Case cases[] = {
        {651, "", "megacad"}, {652, "tenado", "tenadometall14.exe"}, {654, "autocad", "acad.exe"},
        {655, "autocadLT", "aclt.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Machine m("cad-hand-over-" + std::to_string(c.target));
        RecordingStarter starter;
        CadProgramPaths paths;
        // not found: nothing written or started
        EXPECT_EQ(KCHandOver(paths, m.settings, real.data, KCWriteStairDxf, starter, c.target), 0);
        EXPECT_TRUE(starter.m_starts.empty());
        EXPECT_FALSE(fs::exists(m.settings.m_data_folder / "inout" / c.folder / "transfer_komplett.dxf"));

        // MegaCAD is placed under the root, so its exchange folder is root/M/kalvornkop.
        const fs::path mega = m.root / "M";
        m.Ini(Quoted(mega / "megacad"));
        m.Set(u"software\\technobox\\tenadometall14\\products\\tenadometall14", u"installpath", u"/opt/t/");
        m.Set(kAcad, u"acadlocation", u"/opt/acad");
        m.Set(kLt, u"location", u"/opt/lt");
        // 1 on success: the file is written and one start is recorded.
        EXPECT_EQ(KCHandOver(paths, m.settings, real.data, KCWriteStairDxf, starter, c.target), 1);
        const fs::path expected = *c.folder ? m.settings.m_data_folder / "inout" / c.folder / "transfer_komplett.dxf"
                                            : mega / "kalvornkop" / "transfer_komplett.dxf";
        const kctest::dxf::File f = Read(expected);
        EXPECT_EQ(f.version, 1009);
        EXPECT_EQ(Layers(f), WriterLayers(0));
        ASSERT_EQ(starter.m_starts.size(), 1u);
        // Each start records the program path and the written file, in that order.
        ASSERT_EQ(starter.m_starts[0].size(), 2u);
        EXPECT_TRUE(starter.m_starts[0][0].ends_with(c.program)) << starter.m_starts[0][0];
        EXPECT_EQ(starter.m_starts[0][1], expected.string());
        EXPECT_TRUE(m.notes.m_messages.empty());

        // a program that cannot be started says so
        starter.m_result = ENOENT;
        // The file is written again, but because the start fails the result is -1 and exactly one
        // message is reported.
        EXPECT_EQ(KCHandOver(paths, m.settings, real.data, KCWriteStairDxf, starter, c.target), -1);
        ASSERT_EQ(m.notes.m_messages.size(), 1u);
        EXPECT_TRUE(m.notes.m_messages[0].text.starts_with(u"Das Programm "));
        EXPECT_TRUE(m.notes.m_messages[0].text.ends_with(u" konnte nicht gestartet werden."));

        // a file that cannot be written: no start
        starter.m_starts.clear();
        // Cleared so that the next step's counts cover that step alone.
        m.notes.m_messages.clear();
        fs::remove(expected);
        // A non-empty folder now stands at the file's path, so the writer cannot open it as a
        // file; the start must then be skipped.
        fs::create_directories(expected / "x");
        EXPECT_EQ(KCHandOver(paths, m.settings, real.data, KCWriteStairDxf, starter, c.target), -1);
        EXPECT_TRUE(starter.m_starts.empty());
        ASSERT_EQ(m.notes.m_messages.size(), 1u);
        EXPECT_EQ(m.notes.m_messages[0].text,
                  u"Die Datei " + KCFromUtf8(expected.string()) + u" konnte nicht geschrieben werden.");
    }
}

// Splits on CR LF and drops the separators: "a\r\nb\r\n" gives {"a","b"} with start 6, the size. A
// tail without CR LF is not returned and fails the check below.
std::vector<std::string> CrLfLines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        out.push_back(text.substr(start, at - start));
    EXPECT_EQ(start, text.size()) << "the text ends with CR LF";
    return out;
}

TEST(CadPrograms, ReturnFiles)
{
    RealData real;
    // The group names in the order the return files and the info lines number them.
    const char* groups[] = {"Grundriss", "Stufen", "Holme", "Gelaenderseiten", "Gelaenderteile"};
    {
        Machine m("cad-return-tenado");
        CadProgramPaths paths;
        // The project's file name, including the "ü", becomes the prefix of each group file's
        // name.
        const std::u16string project = KCFromUtf8((m.root / "in" / "Haus Süd.kvx").string());
        ASSERT_EQ(KCReturnFiles(paths, m.settings, real.data, KCWriteStairDxf, project, CAD_RETURN_TENADO), 0);
        const fs::path out = m.root / "data" / "Technobox" / "Tenado Metall nach Kalvorn" / "output";
        // The header lines are compared in Windows-1252, the encoding in which the info file is
        // written.
        std::vector<std::string> expected = {"KALVORN KALVORN 6.0.4", KCToCp1252(u"Exportinformationen für TENADO"), "",
                                             "[Dateien]", "Anz=5"};
        const std::string picture = (m.root / "install" / "database" / "dummy.emf").string();
        std::set<std::string> texts;
        // One DXF per group; each group adds three info lines: BES with the group, DXF with the
        // file, and EMF with the shared picture.
        for (int i = 0; i < 5; ++i) {
            const fs::path file = out / KCToUtf8(u"Haus Süd.kvx_" + KCFromUtf8(groups[i]) + u".dxf");
            const kctest::dxf::File f = Read(file);
            EXPECT_EQ(Layers(f), WriterLayers(0));
            EXPECT_FALSE(f.entities.empty()) << groups[i];
            // Whole file texts are collected to prove that no two groups share content.
            texts.insert(ReadFile(file.string()));
            const std::string n = std::to_string(i + 1);
            expected.push_back("BES_" + n + "=" + groups[i]);
            expected.push_back("DXF_" + n + "=" + KCToCp1252(KCFromUtf8(file.string())));
            expected.push_back("EMF_" + n + "=" + picture);
        }
        EXPECT_EQ(texts.size(), 5u) << "each file holds its own group";
        EXPECT_EQ(CrLfLines(ReadFile((out / "tenado_dxf.inf").string())), expected);
        // Five header lines plus three for each of the five groups.
        EXPECT_EQ(expected.size(), 20u);
        EXPECT_TRUE(m.notes.m_messages.empty());
    }
    {
        Machine m("cad-return-megacad");
        m.Ini(Quoted(m.root / "M" / "megacad"));
        CadProgramPaths paths;
        // The project path passed in Windows form is used as the name prefix unchanged.
        ASSERT_EQ(KCReturnFiles(paths, m.settings, real.data, KCWriteStairDxf, u"C:\\alt\\treppe.kvx", CAD_RETURN_MEGACAD), 0);
        const fs::path out = m.root / "M" / "kalvornkop";
        const std::vector<std::string> lines = CrLfLines(ReadFile((out / "megacad_dxf.inf").string()));
        // Fifteen lines in all, against TENADO's twenty with the same five groups.
        ASSERT_EQ(lines.size(), 15u);
        EXPECT_EQ(lines[1], KCToCp1252(u"Exportinformationen für MegaCAD"));
        EXPECT_EQ(lines[5], "BES_1=Grundriss");
        // on this system the imported path's name is the whole Windows path
        const fs::path first = out / "C:\\alt\\treppe.kvx_Grundriss.dxf";
        EXPECT_EQ(lines[6], "DXF_1=" + first.string());
        // MegaCAD files carry the layers selected by DXF_MEGACAD_LAYERS, unlike the TENADO ones.
        EXPECT_EQ(Layers(Read(first)), WriterLayers(DXF_MEGACAD_LAYERS));
    }
}

TEST(CadPrograms, ReturnFailures)
{
    RealData real;
    struct Case {
        const char* name;
        int target;
        std::function<void(Machine&)> setup;
        std::string project;
    };
    const Case cases[] = {
        {"no application data folder", CAD_RETURN_TENADO, [](Machine& m) { m.settings.m_app_data.clear(); }, "a.kvx"},
        {"MegaCAD not found", CAD_RETURN_MEGACAD, [](Machine&) {}, "a.kvx"},
        {"a group file that cannot be written", CAD_RETURN_TENADO,
         [](Machine& m) {
             // A non-empty folder blocks the Holme group file, so the failure comes part way
             // through the groups.
             fs::create_directories(m.root / "data" / "Technobox" / "Tenado Metall nach Kalvorn" / "output" /
                                    "a.kvx_Holme.dxf" / "x");
         },
         "a.kvx"},
        {"an info file that cannot be written", CAD_RETURN_TENADO,
         [](Machine& m) {
             // The info file is replaced by a non-empty folder, so every group file can be written
             // but the info file cannot.
             const fs::path info = m.root / "data" / "Technobox" / "Tenado Metall nach Kalvorn" / "output" / "tenado_dxf.inf";
             fs::remove(info);
             fs::create_directories(info / "x");
         },
         "a.kvx"},
        {"a name Windows-1252 cannot hold", CAD_RETURN_TENADO, [](Machine&) {}, "Łódź.kvx"},
        {"a path too long for the receiver", CAD_RETURN_TENADO, [](Machine&) {}, std::string(240, 'p') + ".kvx"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m("cad-return-fail-" + std::to_string(n++));
        const fs::path out = m.root / "data" / "Technobox" / "Tenado Metall nach Kalvorn" / "output";
        // Each case starts from an info file holding "older"; the check below shows that a failed
        // return leaves it as it was.
        Write(out / "tenado_dxf.inf", "older");
        c.setup(m);
        CadProgramPaths paths;
        // Every case fails with -1 and reports the same single message.
        EXPECT_EQ(KCReturnFiles(paths, m.settings, real.data, KCWriteStairDxf, KCFromUtf8(c.project), c.target), -1);
        ASSERT_EQ(m.notes.m_messages.size(), 1u);
        EXPECT_EQ(m.notes.m_messages[0].text, u"Die Rückgabe ist fehlgeschlagen; das Programm bleibt geöffnet.");
        // Checked only while it is still a file, since one case replaces it with a folder.
        if (fs::is_regular_file(out / "tenado_dxf.inf")) {
            EXPECT_EQ(ReadFile((out / "tenado_dxf.inf").string()), "older");
        }
    }
}

}  // namespace

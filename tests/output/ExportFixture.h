#pragma once
// A document of a real default stair with the export command installed: print contexts that bind
// the real stair access, a recording file dialog, notifier and program starter, and a fresh
// folder for the files.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "document/CKalvornDoc.h"
#include "foundation/core/KCFileDialog.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"
#include "output/DxfWriter.h"
#include "output/KCExportCommand.h"
#include "platform/KCProcess.h"
#include "tests/common/TestData.h"
#include "tests/common/dxf/DxfReadBack.h"
#include "tests/document/DocFixture.h"
#include "tests/document/PrintFakes.h"

namespace exporttest {

// Keeps the argument vector of every start and answers with m_result.
class RecordingStarter : public KCProcessStarter {
public:
    int Start(const std::vector<std::string>& argv) override
    {
        m_starts.push_back(argv);
        return m_result;
    }
    int StartAndWait(const std::vector<std::string>& argv, int timeout_ms) override
    {
        m_waited_ms = timeout_ms;
        return Start(argv);
    }
    std::vector<std::vector<std::string>> m_starts;
    int m_result = 0;
    int m_waited_ms = -1;
};

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A DXF file read back strictly; the test fails when the reader refuses it.
inline kctest::dxf::File ReadDxf(const std::string& path)
{
    kctest::dxf::File f;
    EXPECT_EQ(kctest::dxf::ReadStrictFile(path, f), "") << path;
    return f;
}

// The names of a file's LAYER table, and the layer names the writer gives for `flags`.
inline std::set<std::string> LayerNames(const kctest::dxf::File& f)
{
    std::set<std::string> out;
    if (const kctest::dxf::Table* t = f.FindTable("LAYER"))
        for (const auto& r : t->records)
            out.insert(r.Str(2));
    return out;
}

inline std::set<std::string> WriterLayers(int flags)
{
    DxfWriter w;
    w.InitLayers(flags);
    std::set<std::string> out;
    for (int i = 0; i < w.m_layer_count; ++i)
        out.insert(w.m_layers[i].m_name);
    return out;
}

struct ExportDoc {
    explicit ExportDoc(int kind = 1000, int flights = 3, const std::string& folder = "export")
    {
        shell.m_app_type = kind;
        KCNewStairSettings& s = shell.m_new_stair;
        s.m_nflights1 = s.m_nflights2 = flights;
        s.m_constr_type1 = s.m_constr_type2 = 2;
        doc = std::make_unique<CKalvornDoc>(&shell);
        KCDocServices services = doc->Services();
        services.m_print_contexts = &contexts;
        services.m_export = &command;
        doc->SetServices(services);
        for (PrintContext* pc : {static_cast<PrintContext*>(&doc->m_kc_print_context),
                                 static_cast<PrintContext*>(&doc->m_spiral_print_context)}) {
            pc->m_scale = 20;
            pc->m_page_width = (210.0 - 20.0) * 20;
            pc->m_page_height = (297.0 - 20.0 - 20.0) * 20;
        }
        command.m_project_title = [this] { return doc->GetTitle(); };
        command.m_organisation = u"Stahlbau Süd";
        command.m_clock = [] { return std::time_t(1700000000); };
        dir = kctest::TempDir(folder);
        KCSetFileDialogService(&files);
        KCSetUserNotifier(&notes);
        shell.m_events.clear();
    }
    ~ExportDoc()
    {
        KCSetFileDialogService(nullptr);
        KCSetUserNotifier(nullptr);
    }
    std::string File(const std::string& name) const { return dir + "/" + name; }
    std::u16string Path(const std::string& name) const { return KCFromUtf8(File(name)); }
    // One export of the kind and flags, the chooser answering `name` (empty: cancel) with the
    // filter `filter` (0: the preselected one).
    int Export(int kind, int flags, const std::string& name, int mail = 0, int filter = 0)
    {
        doc->m_export_kind = kind;
        doc->m_export_flags = flags;
        if (name.empty())
            files.m_answers.push_back(std::nullopt);
        else
            files.m_answers.push_back(Path(name));
        if (filter)
            files.m_filter_answers.push_back(filter);
        return doc->ExportToFile(mail);
    }
    std::vector<std::u16string> Messages() const
    {
        std::vector<std::u16string> out;
        for (const auto& m : notes.m_messages)
            out.push_back(m.text);
        return out;
    }

    doctest::FakeShell shell;
    doctest::FakePrintContexts contexts;
    RecordingStarter starter;
    KCExportCommand command{starter};
    KCRecordingFileDialog files;
    KCRecordingNotifier notes;
    std::unique_ptr<CKalvornDoc> doc;
    std::string dir;
};

}  // namespace exporttest

#pragma once
// Recording fakes of printing and export as the document reaches them: print contexts that bind
// the real stair access and step pages as the contexts do, a page printer that can fail chosen
// pages, and export writers. Every call is kept as a line of text.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "document/CKalvornDoc.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"

namespace doctest {

class FakePrintContexts : public KCPrintContextOps {
public:
    // Binds the context's stair access to the model the document set (unless m_bind is false).
    void Refresh(PrintContext& pc) override
    {
        m_calls.push_back(Name(pc) + " refresh");
        if (!m_bind)
            return;
        if (auto* kc = dynamic_cast<PrintContextKCStair*>(&pc))
            kc->m_access_valid = (kc->m_stair ? kc->m_stair_access.Create(kc->m_stair)
                                              : kc->m_stair_access.CreateRect(kc->m_rect_stair)) == 0;
        else if (auto* sp = dynamic_cast<PrintContextKCSpiral*>(&pc))
            sp->m_access_valid = sp->m_stair_access.Create(sp->m_spiral_stair) == 0;
    }
    int UpdateView(PrintContext& pc, int view) override
    {
        m_calls.push_back(Name(pc) + " update " + std::to_string(view) + " pl " + std::to_string(pc.m_pl_params));
        return 0;
    }
    // Moves the page of view kind + 1 by the step, clamped to its page count.
    int BuildView(PrintContext& pc, int kind, int step) override
    {
        m_calls.push_back(Name(pc) + " build " + std::to_string(kind) + " " + std::to_string(step));
        PrintViewPages* pages = pc.Pages(kind + 1);
        if (!pages)
            return 0;
        pages->m_page = std::clamp(pages->m_page + step, 0, std::max(pages->m_count - 1, 0));
        return pages->m_count;
    }
    static std::string Name(const PrintContext& pc)
    {
        return dynamic_cast<const PrintContextKCSpiral*>(&pc) ? "spiral" : "kc";
    }

    bool m_bind = true;
    std::vector<std::string> m_calls;
};

// Keeps "<job> <page>/<count>" of each page and the page shown while it prints; the pages in
// m_failing fail, those in m_large are larger than the paper.
class FakePagePrinter : public KCPagePrinter {
public:
    int PrintPage(std::u16string_view job, CKalvornDoc& doc, int page, int count) override
    {
        int shown = -1;
        doc.CurrentPrintContext().GetPageCount(shown);
        m_pages.push_back(KCToUtf8(job) + " " + std::to_string(page) + "/" + std::to_string(count) + " shown " +
                          std::to_string(shown + 1));
        return m_failing.count(page) ? -1 : 0;
    }
    // The pages in m_large (from 1) are larger than the paper.
    bool PageTooLarge(CKalvornDoc& doc) override
    {
        int shown = -1;
        doc.CurrentPrintContext().GetPageCount(shown);
        return m_large.count(shown + 1) > 0;
    }
    // A printer that is gone says so, as the slot does.
    bool PrinterReady(CKalvornDoc&) override
    {
        if (!m_ready)
            KCNotifyUser(u"Der Drucker Weg wurde nicht gefunden");
        return m_ready;
    }
    std::set<int> m_failing;
    std::set<int> m_large;
    bool m_ready = true;
    std::vector<std::string> m_pages;
};

class FakeExportWriters : public KCExportWriters {
public:
    int ExportToFile(IDStairData& data, int kind, int flags, int mail, CadProgramPaths* paths) override
    {
        return Keep("export", &data, kind, flags, mail, paths);
    }
    int ExportSpiralToFile(IDSpiralStairData& data, int kind, int flags, int mail, CadProgramPaths* paths) override
    {
        return Keep("export spiral", &data, kind, flags, mail, paths);
    }
    int HandOverToCadProgram(CadProgramPaths* paths, IDStairData& data, int item) override
    {
        return Keep("hand over", &data, item, 0, 0, paths);
    }
    int HandOverSpiralToCadProgram(CadProgramPaths* paths, IDSpiralStairData& data, int item) override
    {
        return Keep("hand over spiral", &data, item, 0, 0, paths);
    }
    int ReturnToCadProgram(CadProgramPaths* paths, IDStairData& data, int item) override
    {
        return Keep("return", &data, item, 0, 0, paths);
    }
    int ReturnSpiralToCadProgram(CadProgramPaths* paths, IDSpiralStairData& data, int item) override
    {
        return Keep("return spiral", &data, item, 0, 0, paths);
    }

    // "<writer> <a> <b> <c>", with the drawing data handed over and whether a paths record came.
    std::vector<std::string> m_calls;
    std::vector<const void*> m_data;
    bool m_all_had_paths = true;
    int m_result = 0;

private:
    int Keep(const char* what, const void* data, int a, int b, int c, CadProgramPaths* paths)
    {
        m_calls.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b) + " " +
                          std::to_string(c));
        m_data.push_back(data);
        m_all_had_paths = m_all_had_paths && paths != nullptr;
        return m_result;
    }
};

// The three fakes, installed into a document's services.
struct PrintFakes {
    void Install(CKalvornDoc& doc)
    {
        KCDocServices s = doc.Services();
        s.m_print_contexts = &m_contexts;
        s.m_page_printer = &m_printer;
        s.m_export = &m_writers;
        doc.SetServices(s);
    }
    FakePrintContexts m_contexts;
    FakePagePrinter m_printer;
    FakeExportWriters m_writers;
};

}  // namespace doctest

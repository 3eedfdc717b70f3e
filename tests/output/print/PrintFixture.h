#pragma once
// A document of one stair kind with the real print operations installed over settings of its
// own, and a fake printer backend.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "document/CKalvornDoc.h"
#include "foundation/draw2d/KCPrinter.h"
#include "output/print/KCPrintOperations.h"
#include "output/print/PrintDevice.h"
#include "tests/output/print/PrintSettingsStore.h"
#include "tests/document/DocFixture.h"

namespace printtest {

// The new-stair settings of a first start, as a new project of the program has them.
struct DefaultStair {
    int flights = 0;  // above 0: the flights of the stairs of kinds 1000/2000 instead
    int direction = 1;      // the run direction: 1 right, -1 left
    int spiral_type = 0;    // above 0: the construction of a spiral stair instead (3 or 4)
};

// A document of `kind` (3 flights, railing, construction `constr_type` for kinds 1000/2000,
// two walking lines for kind 2000).
struct PrintDoc {
    explicit PrintDoc(int kind, int constr_type = 2, int flights = 3, int wlines = 2)
    {
        KCNewStairSettings& n = shell.m_new_stair;
        n.m_nflights1 = n.m_nflights2 = flights;
        n.m_nwlines2 = wlines;
        n.m_constr_type1 = n.m_constr_type2 = constr_type;
        n.m_constr_type3 = constr_type == 3 ? 3 : 4;
        Init(kind);
    }
    PrintDoc(int kind, DefaultStair stair)
    {
        if (stair.flights > 0)
            shell.m_new_stair.m_nflights1 = shell.m_new_stair.m_nflights2 = stair.flights;
        if (stair.spiral_type > 0)
            shell.m_new_stair.m_constr_type3 = stair.spiral_type;
        shell.m_new_stair.m_direction = stair.direction;
        Init(kind);
    }
    void Init(int kind)
    {
        shell.m_app_type = kind;
        // the slots name the PDF-file printer, as Init makes them on a system without printers
        for (PrintDevice& d : store.printers)
            d.Init();
        ops = std::make_unique<KCPrintOperations>(store.Settings());
        doc = std::make_unique<CKalvornDoc>(&shell);
        KCDocServices services;
        services.m_print_contexts = ops.get();
        doc->SetServices(services);
    }
    PrintContext& Context() { return doc->CurrentPrintContext(); }
    IDStairDataGeneral& Data()
    {
        if (shell.m_app_type == KC_KIND_SPIRAL_STAIR)
            return doc->m_spiral_stair_data;
        return doc->m_stair_data;
    }

    doctest::FakeShell shell;
    PrintSettingsStore store;
    std::unique_ptr<KCPrintOperations> ops;
    std::unique_ptr<CKalvornDoc> doc;
};

// A printer backend serving printers by name, with A4 and A3 papers; it prints into nothing.
class FakeBackend : public KCPrinterBackend {
public:
    explicit FakeBackend(std::vector<std::u16string> names) : m_names(std::move(names)) { KCAddPrinterBackend(this); }
    ~FakeBackend() override { KCRemovePrinterBackend(this); }
    void EnumPrinters(std::vector<std::u16string>& names) const override
    {
        names.insert(names.end(), m_names.begin(), m_names.end());
    }
    int HasPrinter(std::u16string_view name) const override
    {
        for (const auto& n : m_names)
            if (n == name)
                return 1;
        return 0;
    }
    int GetDefaultDevMode(std::u16string_view name, KCDevMode& mode) const override
    {
        if (!HasPrinter(name))
            return 0;
        mode = KCDevMode();
        mode.m_orientation = 2;
        return 1;
    }
    int GetPaperNames(std::u16string_view device, std::u16string_view, std::vector<std::u16string>& names) const override
    {
        if (!HasPrinter(device))
            return -1;
        names = {u"A4 Fake", u"A3 Fake"};
        return 2;
    }
    int GetPaperIds(std::u16string_view device, std::u16string_view, std::vector<std::uint16_t>& ids) const override
    {
        if (!HasPrinter(device))
            return -1;
        ids = {KC_PAPER_A4, KC_PAPER_A3};
        return 2;
    }
    // A page of 3000 x 2000 dots at 254 dpi (300 x 200 mm) with 100 dots unprintable on each side.
    std::unique_ptr<KCPrintDC> CreateDC(std::u16string_view name, const KCDevMode*, const std::string&) const override
    {
        struct Dc : KCPrintDC {
            int GetDeviceCaps(int index) const override
            {
                static constexpr int caps[8] = {2800, 1800, 3000, 2000, 100, 100, 254, 254};
                return index >= 0 && index < 8 ? caps[index] : 0;
            }
            KCGraphics* StartPage() override { return nullptr; }
            int EndPage() override { return 0; }
            int EndDoc() override { return 0; }
        };
        if (!HasPrinter(name))
            return nullptr;
        return std::make_unique<Dc>();
    }
    std::vector<std::u16string> m_names;
};

}  // namespace printtest

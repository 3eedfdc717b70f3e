// The page printer: each page a job of its own, on the PDF-file printer, a failing fake printer
// and a private CUPS queue.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "commands/DlgPrintRecord.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"
#include "foundation/draw2d/KCPdfPrintDC.h"
#include "output/print/KCDocPagePrinter.h"
#include "output/print/cups/KCCupsPrinter.h"
#include "tests/commands/CommandFixture.h"
#include "tests/common/CupsScheduler.h"
#include "tests/common/TestData.h"
#include "tests/output/print/PrintFixture.h"

namespace {

namespace fs = std::filesystem;

std::string Output(const std::vector<std::string>& argv)
{
    std::string out;
    return kctest::RunProgram(argv, &out) == 0 ? out : std::string();
}

// A document of a stair with railing in the print views, the page printer installed; the project
// lies in a folder of the test's.
struct PagePrintDoc : printtest::PrintDoc {
    explicit PagePrintDoc(const std::string& folder, int kind = KC_KIND_STAIR) : printtest::PrintDoc(kind)
    {
        Install(folder);
    }
    PagePrintDoc(const std::string& folder, int kind, printtest::DefaultStair stair) : printtest::PrintDoc(kind, stair)
    {
        Install(folder);
    }
    void Install(const std::string& folder)
    {
        printer = std::make_unique<KCDocPagePrinter>([this] {
            KCPrintPaintEnv env;
            env.m_settings = store.Settings();
            env.m_app_type = shell.m_app_type;
            return env;
        });
        KCDocServices s = doc->Services();
        s.m_dialogs = &runner;
        s.m_page_printer = printer.get();
        doc->SetServices(s);
        shell.m_view_mode = KC_VIEW_MODE_PRINT;
        doc->SetPathName(KCFromUtf8(folder + "/treppe.kc6"), false);
        EXPECT_EQ(doc->RecalcPrintData(), 1);
        KCSetUserNotifier(&notes);
    }
    ~PagePrintDoc() { KCSetUserNotifier(nullptr); }

    cmdtest::ScriptedRunner runner;
    KCRecordingNotifier notes;
    std::unique_ptr<KCDocPagePrinter> printer;
};

std::vector<std::string> Messages(const KCRecordingNotifier& n)
{
    std::vector<std::string> out;
    for (const auto& m : n.m_messages)
        out.push_back(KCToUtf8(m.text));
    return out;
}

TEST(PagePrinter, RefusesWithoutAMessage)
{
    const std::string dir = kctest::TempDir("pageprinter-refuse");
    PagePrintDoc d(dir);
    const std::u16string longest(200, u'x'), too_long(201, u'x');
    struct Case {
        const char* name;
        int view_mode;
        std::u16string job;
    };
    for (const Case& c : {Case{"design views", KC_VIEW_MODE_DESIGN, u"Stufen"}, Case{"empty job name", 1, u""},
                          Case{"201 characters", 1, too_long}}) {
        SCOPED_TRACE(c.name);
        d.shell.m_view_mode = c.view_mode;
        EXPECT_EQ(d.printer->PrintPage(c.job, *d.doc, 1, 1), -1);
    }
    EXPECT_TRUE(d.notes.m_messages.empty());
    EXPECT_TRUE(fs::is_empty(dir));
    // 200 characters are taken; the job name is cut at 255
    d.shell.m_view_mode = KC_VIEW_MODE_PRINT;
    EXPECT_EQ(d.printer->PrintPage(longest, *d.doc, 123456789, 987654321), 0);
    EXPECT_EQ(d.printer->LastJob().size(), 220u);
}

TEST(PagePrinter, StepsPageOnThePdfFilePrinter)
{
    const std::string dir = kctest::TempDir("pageprinter-pdf");
    PagePrintDoc d(dir);
    ASSERT_EQ(d.store.printers[0].m_device_name, KC_PDF_PRINTER_NAME);
    d.ops->SelectView(d.Context(), PRINT_VIEW_STEPS);
    ASSERT_EQ(d.printer->PrintPage(u"Stufen", *d.doc, 2, 5), 0);
    EXPECT_TRUE(d.notes.m_messages.empty());
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        files.push_back(e.path().filename().string());
    ASSERT_EQ(files, std::vector<std::string>{"Stufen 2_5.pdf"});
    const std::string file = dir + "/Stufen 2_5.pdf";
    const std::string info = Output({"pdfinfo", file});
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
    const std::string text = Output({"pdftotext", "-layout", file, "-"});
    for (const char* t : {"Stufen", "Alle Angaben sind auf Plausibilität zu prüfen.", "Maßstab", "1 : 20", "Projekt:"})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;

    // a same-named file is replaced
    ASSERT_EQ(d.printer->PrintPage(u"Stufen", *d.doc, 2, 5), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    // "/" in a job name stays out of the path
    EXPECT_EQ(KCDocPagePrinter::PdfFileFor(*d.doc, u"a/b 1_1"), dir + "/a_b 1_1.pdf");
}

// The words of a PDF page as the text extraction reads them, in points from the upper left.
struct PdfWord {
    std::string text;
    double x0, y0, x1, y1;
};

std::vector<PdfWord> Words(const std::string& pdf)
{
    std::vector<PdfWord> out;
    const std::string html = Output({"pdftotext", "-bbox", pdf, "-"});
    static const std::regex word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        out.push_back({m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return out;
}

// The vertical lines of a PDF page's upper half as its printed picture shows them: each as the
// range of points it covers, left to right.
std::vector<std::pair<double, double>> VerticalLines(const std::string& pdf, const std::string& dir)
{
    constexpr int dpi = 300;
    std::vector<std::pair<double, double>> lines;
    if (kctest::RunProgram({"pdftoppm", "-r", std::to_string(dpi), "-gray", "-singlefile", pdf, dir + "/page"}) != 0)
        return lines;
    std::ifstream in(dir + "/page.pgm", std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    in.get();
    std::vector<unsigned char> px(static_cast<std::size_t>(w) * h);
    in.read(reinterpret_cast<char*>(px.data()), static_cast<std::streamsize>(px.size()));
    if (magic != "P5" || !in)
        return lines;
    // A column of pixels dark from a tenth to half of the page's height is a line.
    bool inside = false;
    for (int x = 0; x < w; ++x) {
        bool line = true;
        for (int y = h / 10; y < h / 2 && line; ++y)
            line = px[static_cast<std::size_t>(y) * w + x] < 160;
        const double pt = x * 72.0 / dpi;
        if (line && !inside)
            lines.push_back({pt, pt + 72.0 / dpi});
        else if (line)
            lines.back().second = pt + 72.0 / dpi;
        inside = line;
    }
    return lines;
}

TEST(PagePrinter, PartsListCellsStandInsideTheirColumns)
{
    // Both parts lists of the default stair with winding steps and three flights, on A4 upright
    // as the PDF-file printer prints them: every word stands inside one column of the table,
    // clear of its lines, and inside the frame.
    for (int view : {PRINT_VIEW_PARTSLIST, PRINT_VIEW_PARTSLIST2}) {
        SCOPED_TRACE(view);
        const std::string dir = kctest::TempDir("pageprinter-partslist-" + std::to_string(view));
        PagePrintDoc d(dir, KC_KIND_STAIR, printtest::DefaultStair{3});
        d.ops->SelectView(d.Context(), view);
        const int pages = d.Context().m_pages[view].m_count;
        ASSERT_GE(pages, 1);
        for (int page = 0; page < pages; ++page) {
            d.Context().m_pages[view].m_page = page;
            ASSERT_EQ(d.printer->PrintPage(u"St\u00fcckliste", *d.doc, page + 1, pages), 0);
            const std::string file = KCDocPagePrinter::PdfFileFor(*d.doc, d.printer->LastJob());
            const auto lines = VerticalLines(file, dir);
            // the frame's two lines and the table's seven
            ASSERT_EQ(lines.size(), 9u) << file;
            const std::vector<PdfWord> words = Words(file);
            // (the title block stands in the lowest 30 mm of the sheet)
            const double title_top = 841.89 - 30.0 * 72.0 / 25.4;
            const double margin = 0.3 * 72.0 / 25.4;
            int in_table = 0;
            for (const PdfWord& w : words) {
                if (w.y1 > title_top)
                    continue;
                ++in_table;
                bool inside = false;
                for (std::size_t c = 0; c + 1 < lines.size(); ++c)
                    inside |= w.x0 >= lines[c].second + margin && w.x1 <= lines[c + 1].first - margin;
                EXPECT_TRUE(inside) << "\"" << w.text << "\" from " << w.x0 << " to " << w.x1 << " pt at " << w.y1
                                    << " pt, page " << page + 1;
            }
            EXPECT_GT(in_table, 16);
        }
    }
}

// A printer whose steps fail on demand; it counts its device contexts alive.
class FailingBackend : public printtest::FakeBackend {
public:
    FailingBackend() : printtest::FakeBackend({u"Fehler"}) {}
    int GetDefaultDevMode(std::u16string_view name, KCDevMode& mode) const override
    {
        return fail == "GetDevMode" && calls_to_mode++ > 0 ? 0 : printtest::FakeBackend::GetDefaultDevMode(name, mode);
    }
    std::unique_ptr<KCPrintDC> CreateDC(std::u16string_view, const KCDevMode* mode, const std::string&) const override
    {
        if (fail == "CreateDC" && ++calls_to_dc > 1)
            return nullptr;
        return std::make_unique<Dc>(*this, mode ? *mode : KCDevMode());
    }

    struct Dc : KCPdfPrintDC {
        Dc(const FailingBackend& b, const KCDevMode& m) : KCPdfPrintDC(m), backend(b) { ++backend.alive; }
        ~Dc() override { --backend.alive; }
        int StartDoc(std::u16string_view name) override
        {
            return backend.fail == "StartDoc" ? 0 : KCPdfPrintDC::StartDoc(name);
        }
        KCGraphics* StartPage() override { return backend.fail == "StartPage" ? nullptr : KCPdfPrintDC::StartPage(); }
        int EndPage() override
        {
            const int r = KCPdfPrintDC::EndPage();
            return backend.fail == "EndPage" ? 0 : r;
        }
        int Deliver(const std::vector<unsigned char>&) override { return backend.fail == "EndDoc" ? 0 : 1; }
        const FailingBackend& backend;
    };

    std::string fail;
    mutable int alive = 0;
    mutable int calls_to_mode = 0;
    mutable int calls_to_dc = 0;
};

TEST(PagePrinter, FailuresNameTheirStepAndReleaseTheContext)
{
    const std::string dir = kctest::TempDir("pageprinter-fail");
    FailingBackend backend;
    struct Case {
        const char* fail;
        std::string message;
    };
    for (const Case& c : {Case{"", ""}, Case{"gone", "Der Drucker Weg wurde nicht gefunden"},
                          Case{"GetDevMode", "GetDevMode"}, Case{"CreateDC", "CreateDC"},
                          Case{"StartDoc", "StartDoc"}, Case{"StartPage", "StartPage"}, Case{"EndPage", "EndPage"},
                          Case{"EndDoc", "EndDoc"}}) {
        SCOPED_TRACE(c.fail);
        PagePrintDoc d(dir);
        PrintDevice& slot = d.store.printers[0];
        slot.m_device_name = std::string(c.fail) == "gone" ? u"Weg" : u"Fehler";
        backend.fail = c.fail;
        backend.calls_to_mode = backend.calls_to_dc = 0;
        EXPECT_EQ(d.printer->PrintPage(u"Grundriss", *d.doc, 1, 1), c.message.empty() ? 0 : -1);
        EXPECT_EQ(Messages(d.notes), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        EXPECT_EQ(backend.alive, 0);
    }
}

// "alles drucken": every page a file of its own, the page shown before shown again; the 3D
// view prints its one page.
TEST(PagePrinter, AllPagesOfTheViewAsFiles)
{
    const std::string dir = kctest::TempDir("pageprinter-all");
    PagePrintDoc d(dir);
    d.store.scale[PRINT_VIEW_STEPS] = 15;  // at 1 : 15 the steps take three pages
    d.ops->SelectView(d.Context(), PRINT_VIEW_STEPS);
    PrintViewPages& pages = d.Context().m_pages[PRINT_VIEW_STEPS];
    ASSERT_EQ(pages.m_count, 3);
    d.ops->BuildView(d.Context(), 1, 1);
    ASSERT_EQ(pages.m_page, 1);
    d.runner.On<DlgPrintRecord>([](DlgPrintRecord& r) {
        r.m_print_all = 1;
        return KC_IDOK;
    });
    d.doc->PrintAllPages();
    EXPECT_TRUE(d.notes.m_messages.empty());
    for (const char* f : {"Stufen 1_3.pdf", "Stufen 2_3.pdf", "Stufen 3_3.pdf"})
        EXPECT_TRUE(fs::exists(dir + "/" + f)) << f;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
    EXPECT_EQ(pages.m_page, 1) << "page 2 shown again";

    d.ops->SelectView(d.Context(), PRINT_VIEW_3D);
    d.doc->PrintAllPages();
    EXPECT_TRUE(fs::exists(dir + "/3D-Ansicht 1_1.pdf"));
}

std::vector<std::string> FilesIn(const std::string& dir)
{
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Every print view of the default stairs printed to the PDF-file printer, all pages: one file per
// page of every view, none replacing another (the stair's and the railing's parts lists have job
// names of their own).
TEST(PagePrinter, EveryViewWritesFilesOfItsOwn)
{
    for (int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR}) {
        SCOPED_TRACE(kind);
        const std::string dir = kctest::TempDir("pageprinter-views-" + std::to_string(kind));
        PagePrintDoc d(dir, kind, printtest::DefaultStair{});
        d.notes.m_answer = KC_IDYES;  // a page larger than the paper is printed as it is
        d.runner.On<DlgPrintRecord>([](DlgPrintRecord& r) {
            r.m_print_all = 1;
            return KC_IDOK;
        });
        std::vector<std::string> expected;
        std::set<std::string> jobs;
        int views = 0;
        for (int view = PRINT_VIEW_3D; view < PRINT_VIEW_COUNT; ++view) {
            ASSERT_EQ(d.ops->SelectView(d.Context(), view), 0) << view;
            int shown = 0;
            const int count = d.Context().GetPageCount(shown);
            if (count < 1)
                continue;
            ++views;
            d.doc->PrintAllPages();
            // the last job is "<view's job> <count>_<count>"
            const std::string last = KCToUtf8(d.printer->LastJob());
            const std::string job = last.substr(0, last.rfind(' '));
            EXPECT_EQ(last, job + " " + std::to_string(count) + "_" + std::to_string(count));
            EXPECT_TRUE(jobs.insert(job).second) << "view " << view << " prints as " << job << " too";
            for (int p = 1; p <= count; ++p)
                expected.push_back(job + " " + std::to_string(p) + "_" + std::to_string(count) + ".pdf");
        }
        EXPECT_EQ(views, PRINT_VIEW_COUNT) << "every view has pages (the default stairs have a railing)";
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FilesIn(dir), expected);
        EXPECT_TRUE(jobs.count("Stückliste") && jobs.count("Geländer-Stückliste"));
    }
}

TEST(PagePrinter, AJobOnACupsQueue)
{
    kctest::CupsScheduler scheduler(kctest::TempDir("pp-cups"));
    ASSERT_TRUE(scheduler.Running());
    ASSERT_TRUE(scheduler.AddQueue("kcq", true));
    KCCupsBackend cups(scheduler.Socket(), 5.0);
    KCAddPrinterBackend(&cups);
    const std::string dir = kctest::TempDir("pageprinter-cups");
    // a slot without a stored printer takes the scheduler's default queue
    PrintDevice fresh;
    EXPECT_EQ(fresh.Init(), 0);
    EXPECT_EQ(fresh.m_device_name, u"kcq");
    EXPECT_EQ(fresh.m_driver_name, KC_CUPS_DRIVER_NAME);
    EXPECT_EQ(fresh.m_margin_left, 1000);
    {
        PagePrintDoc d(dir);
        PrintDevice& slot = d.store.printers[0];
        slot.m_device_name = u"kcq";
        slot.m_paper_size = KC_PAPER_A3;
        slot.m_orientation = 2;
        d.ops->SelectView(d.Context(), PRINT_VIEW_STEPS);
        ASSERT_EQ(d.printer->PrintPage(u"Stufen", *d.doc, 2, 5), 0);
        EXPECT_TRUE(d.notes.m_messages.empty());
        EXPECT_TRUE(fs::is_empty(dir)) << "a queue writes no file of ours";
        const int job = cups.LastJobId();
        ASSERT_GT(job, 0);
        std::string state;
        for (int i = 0; i < 100; ++i) {
            state = Output({"lpstat", "-h", scheduler.Socket(), "-W", "completed", "-o", "kcq"});
            if (state.find("kcq-" + std::to_string(job)) != std::string::npos)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_NE(state.find("kcq-" + std::to_string(job)), std::string::npos) << "completed: " << state;
        const std::string file = scheduler.OutputFile("kcq");
        const std::string info = Output({"pdfinfo", file});
        EXPECT_NE(info.find("Title:           Stufen 2_5"), std::string::npos) << info;
        EXPECT_NE(info.find("1190.55 x 841.89 pts (A3)"), std::string::npos) << info;
        const std::string text = Output({"pdftotext", "-layout", file, "-"});
        EXPECT_NE(text.find("1 : 20"), std::string::npos) << text;

        // the queue deleted meanwhile: the slot says so, the page fails
        ASSERT_TRUE(scheduler.DeleteQueue("kcq"));
        EXPECT_EQ(slot.Refresh(), -1);
        EXPECT_EQ(Messages(d.notes), std::vector<std::string>{"Der Drucker kcq wurde nicht gefunden"});
        EXPECT_EQ(d.printer->PrintPage(u"Stufen", *d.doc, 2, 5), -1);
    }
    KCRemovePrinterBackend(&cups);
}

}  // namespace

// The CUPS queues as printers, against a private scheduler the tests start.

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "foundation/core/KCText.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/draw2d/KCPrinter.h"
#include "output/print/cups/KCCupsPrinter.h"
#include "tests/common/CupsScheduler.h"
#include "tests/common/TestData.h"
#include "tests/common/TraceCapture.h"

namespace {

struct JobState {
    std::string name;
    std::string media;
    int state = 0;
};

// The job's name, media and state as the scheduler keeps them.
JobState QueryJob(const std::string& socket, int job)
{
    JobState out;
    // Connects to the scheduler at the given host string (port 0), without encryption and
    // blocking, giving up after 5000 ms. If no connection is made, the default JobState is
    // returned.
    http_t* http = httpConnect2(socket.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    if (!http)
        return out;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    // cupsDoRequest takes the request and frees it. A null answer leaves every field at its
    // default.
    ipp_t* r = cupsDoRequest(http, request, "/");
    if (r) {
        if (ipp_attribute_t* a = ippFindAttribute(r, "job-name", IPP_TAG_NAME))
            out.name = ippGetString(a, 0, nullptr);
        // IPP_TAG_ZERO finds media under any value tag, so both a keyword and a name are read.
        if (ipp_attribute_t* a = ippFindAttribute(r, "media", IPP_TAG_ZERO))
            out.media = ippGetString(a, 0, nullptr);
        if (ipp_attribute_t* a = ippFindAttribute(r, "job-state", IPP_TAG_ENUM))
            out.state = ippGetInteger(a, 0);
        // The strings were already copied into std::string, so the answer can be deleted here.
        ippDelete(r);
    }
    httpClose(http);
    return out;
}

// Waits up to 10 s for the job to end; its last state.
JobState WaitForJob(const std::string& socket, int job)
{
    JobState s;
    // Polls at most 200 times with 50 ms between tries, about 10 s in all. Any state from stopped
    // upward ends the wait. A failed query gives state 0 and keeps polling. If time runs out, the
    // last state read is returned.
    for (int i = 0; i < 200; ++i) {
        s = QueryJob(socket, job);
        if (s.state >= IPP_JSTATE_STOPPED)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return s;
}

class CupsPrinterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One scheduler serves the whole suite. A failed ASSERT here stops SetUpTestSuite, and
        // SetUp checks the scheduler again before each test.
        s_scheduler = new kctest::CupsScheduler(kctest::TempDir("cups"));
        ASSERT_TRUE(s_scheduler->Running());
        ASSERT_TRUE(s_scheduler->AddQueue("plotter"));
        ASSERT_TRUE(s_scheduler->AddQueue("PDF-Datei"));  // never stands in for the PDF-file printer
        ASSERT_TRUE(s_scheduler->AddQueue("kcq", true));
    }
    static void TearDownTestSuite()
    {
        delete s_scheduler;
        s_scheduler = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_scheduler && s_scheduler->Running());
        // Each test gets a fresh backend on the scheduler's socket. Registering it lets the free
        // functions, such as KCEnumPrinters and KCCreatePrinterDC, see its queues. TearDown
        // unregisters it before the unique_ptr frees it.
        m_backend = std::make_unique<KCCupsBackend>(s_scheduler->Socket(), 5.0);
        KCAddPrinterBackend(m_backend.get());
    }
    void TearDown() override { KCRemovePrinterBackend(m_backend.get()); }

    static kctest::CupsScheduler* s_scheduler;
    std::unique_ptr<KCCupsBackend> m_backend;
};

kctest::CupsScheduler* CupsPrinterTest::s_scheduler = nullptr;

TEST_F(CupsPrinterTest, ListsTheQueuesWithTheDefaultFirst)
{
    EXPECT_EQ(m_backend->DefaultQueue(), u"kcq");
    // Exactly three entries in this order: the default queue first, then plotter, then the
    // built-in PDF printer name last.
    EXPECT_EQ(KCEnumPrinters(), (std::vector<std::u16string>{u"kcq", u"plotter", KC_PDF_PRINTER_NAME}));

    std::unique_ptr<KCDevMode> mode;
    std::unique_ptr<KCDevNames> names;
    ASSERT_EQ(GetPrinterDevModeAndNames(u"kcq", &mode, &names), 0);
    EXPECT_EQ(names->m_device, u"kcq");
    EXPECT_EQ(names->m_driver, KC_CUPS_DRIVER_NAME) << "a slot naming the queue is stored";
    EXPECT_NE(names->m_output.find(u"/printers/kcq"), std::u16string::npos);
    // A queue's first settings are A4 with orientation 1.
    EXPECT_EQ(mode->m_paper_id, KC_PAPER_A4);
    EXPECT_EQ(mode->m_orientation, 1);

    ASSERT_EQ(GetPrinterDevModeAndNames(KC_PDF_PRINTER_NAME, &mode, &names), 0);
    EXPECT_EQ(names->m_driver, KC_PDF_PRINTER_NAME);

    // names the scheduler could misread are never sent
    for (const char16_t* bad : {u"", u"kcq/../x", u"k q", u"a#b", u"kcq?x"})
        EXPECT_EQ(m_backend->HasPrinter(bad), 0) << KCToUtf8(bad);
    // An unknown queue and the PDF printer's name both give 0 from this backend.
    EXPECT_EQ(m_backend->HasPrinter(u"nobody"), 0);
    EXPECT_EQ(m_backend->HasPrinter(KC_PDF_PRINTER_NAME), 0);

    // a scheduler that is not there serves no printer
    KCCupsBackend none(s_scheduler->Dir() + "/no.sock", 1.0);
    EXPECT_TRUE(none.ListQueues().empty());
    EXPECT_EQ(none.HasPrinter(u"kcq"), 0);
}

TEST_F(CupsPrinterTest, MediaBecomePaperCodesNamesAndMetrics)
{
    std::vector<KCPaperName> names;
    std::vector<std::uint16_t> ids;
    int count = 0;
    // The names and ids are filled in parallel, in the order the queue reports its media.
    ASSERT_EQ(GetPaperNames(u"kcq", nullptr, &names, &ids, &count), 0);
    std::vector<std::u16string> got;
    for (int i = 0; i < count; ++i)
        got.emplace_back(names[static_cast<std::size_t>(i)].data());
    EXPECT_EQ(got, (std::vector<std::u16string>{u"A4", u"A3", u"A5", u"Letter", u"A2"}));
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{KC_PAPER_A4, KC_PAPER_A3, KC_PAPER_A5, KC_PAPER_LETTER, KC_PAPER_A2}));

    KCCupsQueueInfo info;
    ASSERT_EQ(m_backend->QueryQueue(u"kcq", info), 1);
    ASSERT_EQ(info.m_margins.size(), 5u);
    // 12 pt is 12/72 in, or 4.233 mm, which is 423 in hundredths of a millimetre.
    EXPECT_EQ(info.m_margins[0].m_left, 423) << "12 pt in 1/100 mm";
    EXPECT_EQ(info.m_margins[0].m_bottom, 423);

    // 300 dpi, the printable area 12 pt inside every edge
    struct Case {
        int paper;
        int orientation;
        double width, height;  // the sheet as it lies, mm
    };
    // Orientation 2 gives the sheet lying, so A3 measures 420 x 297 mm.
    for (const Case c : {Case{KC_PAPER_A4, 1, 210.0, 297.0}, Case{KC_PAPER_A3, 2, 420.0, 297.0},
                         Case{KC_PAPER_LETTER, 1, 215.9, 279.4}, Case{KC_PAPER_A2, 1, 420.0, 594.0}}) {
        // One number built from the paper id and orientation tells the cases apart in failure
        // output.
        SCOPED_TRACE(c.paper * 10 + c.orientation);
        KCDevMode mode;
        mode.m_paper_id = static_cast<std::int16_t>(c.paper);
        mode.m_orientation = static_cast<std::int16_t>(c.orientation);
        auto dc = KCCreatePrinterDC(u"kcq", &mode, nullptr);
        ASSERT_TRUE(dc);
        PageMetrics m;
        ASSERT_EQ(GetPageMetrics(&m, dc.get()), 0);
        EXPECT_EQ(m.m_pixels_per_inch_x, 300);
        EXPECT_NEAR(m.m_paper_width, c.width, 0.1);
        EXPECT_NEAR(m.m_paper_height, c.height, 0.1);
        // 12 pt at 300 dpi is 12/72 x 300 = 50 pixels from the sheet's edge.
        EXPECT_EQ(m.m_phys_offset_x, 50);
        EXPECT_EQ(m.m_phys_offset_y, 50);
        EXPECT_NEAR(m.m_left_margin, 4.23, 0.05);
        EXPECT_NEAR(m.m_bottom_margin, 4.23, 0.05);
        // The printable width is the sheet less two 4.233 mm margins, so A4 gives 210 - 8.47 =
        // 201.53 mm.
        EXPECT_NEAR(m.m_printable_width, c.width - 8.47, 0.1);
    }
}

TEST_F(CupsPrinterTest, APageBecomesOneJobWithItsTitleAndMedia)
{
    KCDevMode mode;
    mode.m_paper_id = KC_PAPER_A3;
    mode.m_orientation = 2;
    auto dc = KCCreatePrinterDC(u"kcq", &mode, nullptr);
    ASSERT_TRUE(dc);
    // The document title becomes the job name that is checked below.
    ASSERT_EQ(dc->StartDoc(u"Stufen 2_5"), 1);
    KCGraphics* g = dc->StartPage();
    ASSERT_TRUE(g);
    cairo_t* cr = g->Cairo();
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 60);
    cairo_move_to(cr, 200, 300);
    cairo_show_text(cr, "Treppe Maßstab 1 : 20");
    ASSERT_EQ(dc->EndPage(), 1);
    ASSERT_EQ(dc->EndDoc(), 1);

    // The job exists only after EndDoc, so its id is read here.
    const int job = m_backend->LastJobId();
    ASSERT_GT(job, 0);
    const JobState s = WaitForJob(s_scheduler->Socket(), job);
    EXPECT_EQ(s.state, IPP_JSTATE_COMPLETED);
    EXPECT_EQ(s.name, "Stufen 2_5");
    // The media keyword names the A3 sheet as 297x420 even though it is printed lying.
    EXPECT_EQ(s.media, "iso_a3_297x420mm");

    const std::string file = s_scheduler->OutputFile("kcq");
    std::string info, text;
    // The scheduler writes the job to a file. pdfinfo and pdftotext must be on PATH.
    ASSERT_EQ(kctest::RunProgram({"pdfinfo", file}, &info), 0);
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    // 420 mm x 72/25.4 = 1190.55 pt and 297 mm gives 841.89 pt, so the page width is the long
    // side.
    EXPECT_NE(info.find("1190.55 x 841.89 pts"), std::string::npos) << "A3 lying: " << info;
    ASSERT_EQ(kctest::RunProgram({"pdftotext", file, "-"}, &text), 0);
    EXPECT_NE(text.find("Treppe Maßstab 1 : 20"), std::string::npos) << text;
}

TEST_F(CupsPrinterTest, AGoneOrRefusingQueuePrintsNothing)
{
    // The queue exists when the context is made and is deleted afterwards, so the context outlives
    // it.
    ASSERT_TRUE(s_scheduler->AddQueue("gone"));
    ASSERT_EQ(m_backend->HasPrinter(u"gone"), 1);
    auto dc = KCCreatePrinterDC(u"gone", nullptr, nullptr);
    ASSERT_TRUE(dc);
    ASSERT_TRUE(s_scheduler->DeleteQueue("gone"));
    EXPECT_EQ(m_backend->HasPrinter(u"gone"), 0);
    // Once the queue is gone, no new context is made and the lookup returns -1.
    EXPECT_FALSE(KCCreatePrinterDC(u"gone", nullptr, nullptr));
    std::unique_ptr<KCDevMode> mode;
    std::unique_ptr<KCDevNames> names;
    EXPECT_EQ(GetPrinterDevModeAndNames(u"gone", &mode, &names), -1);

    // the context made before the queue went: its job is refused, and said so
    kctest::TraceCapture trace;
    ASSERT_EQ(dc->StartDoc(u"Grundriss 1_1"), 1);
    ASSERT_TRUE(dc->StartPage());
    ASSERT_EQ(dc->EndPage(), 1);
    EXPECT_EQ(dc->EndDoc(), 0);
    EXPECT_TRUE(trace.Has(u"CUPS: Auftrag abgelehnt")) << trace.Errors().size();

    // a queue that accepts no jobs
    ASSERT_TRUE(s_scheduler->AddQueue("closed"));
    // cupsreject leaves the queue in place, so a context can still be made, but the queue turns
    // away the job.
    ASSERT_EQ(kctest::RunProgram({"cupsreject", "-h", s_scheduler->Socket(), "closed"}), 0);
    auto closed = KCCreatePrinterDC(u"closed", nullptr, nullptr);
    ASSERT_TRUE(closed);
    ASSERT_TRUE(closed->StartPage());
    EXPECT_EQ(closed->EndDoc(), 0);
    // a document without a page is no job
    auto empty = KCCreatePrinterDC(u"kcq", nullptr, nullptr);
    ASSERT_TRUE(empty);
    // A document with no page returns 0 from EndDoc and leaves LastJobId unchanged, so nothing was
    // submitted.
    const int before = m_backend->LastJobId();
    EXPECT_EQ(empty->EndDoc(), 0);
    EXPECT_EQ(m_backend->LastJobId(), before);
}

}  // namespace

/*
 * Tests the printer layer through a fake backend registered for each test and through the built-in
 * PDF printer. The tests cover GetPageMetrics, which turns device capabilities in pixels into
 * millimetres and rejects unusable pages. They also cover the PDF device writing an A4 page, the
 * lookup of device mode and names, the binary device mode record, and the paper list. Backend
 * printers are listed ahead of the PDF printer, and each failing call is checked to leave its
 * outputs unchanged.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cairo.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/common/TestData.h"
#include "foundation/draw2d/KCGraphics.h"
#include "foundation/draw2d/KCPrinter.h"
#include "foundation/core/KCText.h"

namespace {

// A device context that reports what the test sets.
class FixedDC : public KCPrintDC {
public:
    int caps[8] = {4800, 6800, 4960, 7016, 80, 100, 600, 600};
    // Indices outside the array read as 0 instead of indexing past it.
    int GetDeviceCaps(int i) const override { return i >= 0 && i < 8 ? caps[i] : 0; }
    // The device is only queried for metrics; it never draws or ends a page.
    KCGraphics* StartPage() override { return nullptr; }
    int EndPage() override { return 0; }
    int EndDoc() override { return 0; }
};

// Printers of a test backend: "Fake" offers 12 paper names but 11 ids, "NoMode" has no
// settings, "Mute" answers no paper question.
class FakeBackend : public KCPrinterBackend {
public:
    void EnumPrinters(std::vector<std::u16string>& names) const override
    {
        names.insert(names.end(), {u"Fake", u"NoMode", u"Mute"});
    }
    int HasPrinter(std::u16string_view n) const override { return n == u"Fake" || n == u"NoMode" || n == u"Mute"; }
    int GetDefaultDevMode(std::u16string_view n, KCDevMode& mode) const override
    {
        // Only "Fake" has a default mode; the other two printers report failure with 0.
        if (n != u"Fake")
            return 0;
        mode.m_paper_id = KC_PAPER_A3;
        mode.m_driver_extra = {1, 2, 3};
        return 1;
    }
    std::u16string GetPortName(std::u16string_view) const override { return u"usb:1"; }
    int GetPaperNames(std::u16string_view n, std::u16string_view, std::vector<std::u16string>& names) const override
    {
        if (n == u"Mute")
            return -1;
        for (int i = 0; i < 12; ++i)
            names.push_back(i == 0 ? std::u16string(80, u'x') : KCFormatString(u"Papier %d", i));
        return 12;
    }
    int GetPaperIds(std::u16string_view n, std::u16string_view, std::vector<std::uint16_t>& ids) const override
    {
        if (n == u"NoMode")
            return -1;
        for (int i = 0; i < 11; ++i)
            ids.push_back(static_cast<std::uint16_t>(100 + i));
        return 11;
    }
    std::unique_ptr<KCPrintDC> CreateDC(std::u16string_view, const KCDevMode*, const std::string&) const override
    {
        return nullptr;
    }
};

class PrinterTest : public ::testing::Test {
protected:
    // Registered and removed around each test, so the fake printers never stay in the global list.
    void SetUp() override { KCAddPrinterBackend(&fake); }
    void TearDown() override { KCRemovePrinterBackend(&fake); }
    FakeBackend fake;
};

TEST_F(PrinterTest, PageMetricsChecksTheDevice)
{
    FixedDC dc;
    PageMetrics m;
    ASSERT_EQ(GetPageMetrics(&m, &dc), 0);
    // With the default capabilities the paper is 4960 px at 600 dpi: 4960 × 25.4 / 600 ≈ 209.97
    // mm. The bottom margin is 7016 − 6800 − 100 = 116 px ≈ 4.91 mm.
    EXPECT_NEAR(m.m_paper_width, 4960 * 25.4 / 600, 1e-9);
    EXPECT_NEAR(m.m_printable_height, 6800 * 25.4 / 600, 1e-9);
    EXPECT_NEAR(m.m_left_margin, 80 * 25.4 / 600, 1e-9);
    EXPECT_NEAR(m.m_bottom_margin, (7016 - 6800 - 100) * 25.4 / 600, 1e-9);

    struct Case {
        int index;
        int value;
    };
    // Each of these makes the page unusable: nothing is computed.
    const Case bad[] = {{KC_HORZRES, 99}, {KC_PHYSICALHEIGHT, 50}, {KC_PHYSICALOFFSETX, -1}, {KC_LOGPIXELSY, 9}};
    for (const Case& c : bad) {
        FixedDC d;
        d.caps[KC_LOGPIXELSX] = d.caps[KC_LOGPIXELSY] = 96;
        // Each case changes exactly one capability in an otherwise fixed set, so that single value
        // must cause the rejection.
        d.caps[c.index] = c.value;
        PageMetrics pm;
        EXPECT_EQ(GetPageMetrics(&pm, &d), -1) << c.index;
        // A paper width still at 0 shows that no field was written.
        EXPECT_EQ(pm.m_paper_width, 0.0) << c.index;
    }

    // A printable area reaching below the sheet: -1 with the values filled in.
    FixedDC low;
    // A vertical offset of 300 gives a bottom margin of 7016 − 6800 − 300 = −84 px. The call
    // returns −1 but still fills in the values.
    low.caps[KC_PHYSICALOFFSETY] = 300;
    PageMetrics pm;
    EXPECT_EQ(GetPageMetrics(&pm, &low), -1);
    EXPECT_NEAR(pm.m_bottom_margin, (7016 - 6800 - 300) * 25.4 / 600, 1e-9);
    EXPECT_GT(pm.m_paper_width, 200.0);
}

TEST_F(PrinterTest, PdfPrinterA4Page)
{
    const auto printers = KCEnumPrinters();
    ASSERT_FALSE(printers.empty());
    // The PDF printer comes after all backend printers.
    EXPECT_EQ(printers.back(), KC_PDF_PRINTER_NAME);

    const std::string path = kctest::TempDir("pdfprinter") + "/page.pdf";
    auto dc = KCCreatePrinterDC(KC_PDF_PRINTER_NAME, nullptr, KCFromUtf8(path).c_str());
    ASSERT_TRUE(dc);
    PageMetrics m;
    ASSERT_EQ(GetPageMetrics(&m, dc.get()), 0);
    EXPECT_NEAR(m.m_paper_width, 210.0, 0.1);
    EXPECT_NEAR(m.m_paper_height, 297.0, 0.1);
    EXPECT_NEAR(m.m_bottom_margin, 0.0, 0.1);

    KCGraphics* g = dc->StartPage();
    ASSERT_TRUE(g);
    cairo_rectangle(g->Cairo(), 100, 100, 1000, 500);
    cairo_fill(g->Cairo());
    EXPECT_EQ(dc->EndPage(), 1);
    EXPECT_EQ(dc->EndDoc(), 1);
    std::ifstream f(path, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // "/Count 1" in the PDF page tree confirms that exactly one page was written.
    EXPECT_NE(pdf.find("/Count 1"), std::string::npos);

    KCDevMode landscape;
    // Orientation 2 swaps the sheet, so the width becomes the A4 height of 297 mm.
    landscape.m_orientation = 2;
    auto dc2 = KCCreatePrinterDC(KC_PDF_PRINTER_NAME, &landscape, KCFromUtf8(path + "2").c_str());
    ASSERT_TRUE(dc2);
    ASSERT_EQ(GetPageMetrics(&m, dc2.get()), 0);
    EXPECT_NEAR(m.m_paper_width, 297.0, 0.1);
    dc2.reset();  // never completed: no file
    EXPECT_FALSE(std::ifstream(path + "2").good());

    // A write-protected PDF page is not replaced.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    auto dc3 = KCCreatePrinterDC(KC_PDF_PRINTER_NAME, nullptr, KCFromUtf8(path).c_str());
    ASSERT_TRUE(dc3);
    ASSERT_TRUE(dc3->StartPage());
    EXPECT_EQ(dc3->EndPage(), 1);
    // The page itself succeeds; only finishing the document reports 0, because the target file is
    // read-only. The file then still holds the first PDF byte for byte.
    EXPECT_EQ(dc3->EndDoc(), 0);
    std::ifstream kept(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), pdf);
}

TEST_F(PrinterTest, DevModeAndNames)
{
    std::unique_ptr<KCDevMode> mode;
    std::unique_ptr<KCDevNames> names;
    ASSERT_EQ(GetPrinterDevModeAndNames(u"Fake", &mode, &names), 0);
    EXPECT_EQ(mode->m_paper_id, KC_PAPER_A3);
    // the driver name is the backend's, never empty, so that a slot naming the printer is stored
    EXPECT_EQ(names->m_driver, u"Drucker");
    EXPECT_EQ(names->m_device, u"Fake");
    EXPECT_EQ(names->m_output, u"usb:1");

    // The PDF printer answers without a backend, with A4 paper and a driver named after itself.
    ASSERT_EQ(GetPrinterDevModeAndNames(KC_PDF_PRINTER_NAME, &mode, &names), 0);
    EXPECT_EQ(mode->m_paper_id, KC_PAPER_A4);
    EXPECT_EQ(names->m_driver, KC_PDF_PRINTER_NAME);

    // Failures leave the outputs alone.
    KCDevMode* kept = mode.get();
    // The four failures are: NoMode has no default mode, Nobody is unknown, the mode output is
    // null, and a 512-character name is refused.
    EXPECT_EQ(GetPrinterDevModeAndNames(u"NoMode", &mode, &names), -1);
    EXPECT_EQ(GetPrinterDevModeAndNames(u"Nobody", &mode, &names), -1);
    EXPECT_EQ(GetPrinterDevModeAndNames(u"Fake", nullptr, &names), -1);
    const std::u16string long_name(512, u'F');
    EXPECT_EQ(GetPrinterDevModeAndNames(long_name.c_str(), &mode, &names), -1);
    EXPECT_EQ(mode.get(), kept);

    // GetPrinterDevMode succeeds under the same condition as the full lookup: a known printer that
    // has a default mode.
    EXPECT_TRUE(GetPrinterDevMode(u"Fake"));
    EXPECT_FALSE(GetPrinterDevMode(u"NoMode"));
    EXPECT_FALSE(GetPrinterDevMode(u"Nobody"));
}

TEST_F(PrinterTest, DevModeRecordRoundTripAndBounds)
{
    KCDevMode a;
    a.m_paper_id = KC_PAPER_A5;
    a.m_orientation = 2;
    a.m_copies = 3;
    a.m_resolution = 600;
    a.m_driver_extra = {9, 8, 7, 6};
    const auto bytes = a.Serialize();
    KCDevMode b;
    ASSERT_EQ(b.Deserialize(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(b.m_paper_id, KC_PAPER_A5);
    EXPECT_EQ(b.m_orientation, 2);
    EXPECT_EQ(b.m_copies, 3);
    EXPECT_EQ(b.m_resolution, 600);
    EXPECT_EQ(b.m_driver_extra, a.m_driver_extra);

    KCDevMode c;
    // A record one byte short is rejected.
    EXPECT_EQ(c.Deserialize(bytes.data(), bytes.size() - 1), 0);
    auto forged = bytes;
    forged[16] = 0x7F;  // extra size far beyond the record
    EXPECT_EQ(c.Deserialize(forged.data(), forged.size()), 0);
    // Neither rejected record wrote into c, whose paper id is still A4.
    EXPECT_EQ(c.m_paper_id, KC_PAPER_A4);
}

TEST_F(PrinterTest, PaperNames)
{
    std::vector<KCPaperName> names;
    std::vector<std::uint16_t> ids;
    // Starts at −5 so that it is visible whether the call wrote the count.
    int count = -5;
    ASSERT_EQ(GetPaperNames(u"Fake", u"usb:1", &names, &ids, &count), 0);
    // Fake offers 12 names but only 11 ids; the count is 11, while all 12 names are still
    // returned.
    EXPECT_EQ(count, 11);
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(KCTextLength(names[0].data()), 63u);  // cut to the field
    EXPECT_EQ(std::u16string(names[3].data()), u"Papier 3");
    EXPECT_EQ(ids[10], 110);

    // Failures change nothing.
    EXPECT_EQ(GetPaperNames(u"Mute", nullptr, &names, &ids, &count), -1);
    EXPECT_EQ(GetPaperNames(u"NoMode", nullptr, &names, &ids, &count), -1);
    EXPECT_EQ(GetPaperNames(u"Nobody", nullptr, &names, &ids, &count), -1);
    EXPECT_EQ(count, 11);
    EXPECT_EQ(names.size(), 12u);
    EXPECT_EQ(ids.size(), 11u);

    // The PDF printer lists its papers itself, with A4 first.
    ASSERT_EQ(GetPaperNames(KC_PDF_PRINTER_NAME, nullptr, &names, &ids, &count), 0);
    ASSERT_GE(count, 1);
    EXPECT_EQ(std::u16string(names[0].data()), u"A4");
    EXPECT_EQ(ids[0], KC_PAPER_A4);
}

}  // namespace

// Golden files of a small drawing: every byte of a file with tables and of an exploded basic
// file, reals compared to 1e-6; and the same bytes under a German locale.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <numbers>

#include "tests/common/GermanLocale.h"
#include "tests/common/Golden.h"
#include "tests/output/DxfFixture.h"

namespace {

using namespace dxftest;

// Builds one drawing with each kind of object the writer handles once: two straight lines with
// different styles, an arc line of two elements, a circle, an elliptical arc, centred and
// left-aligned text, a length dimension and a three-point dimension in "floorplan", plus a line
// and a text in "step_1". Both blocks are then inserted on the page, the second at 2000, 500.
void SmallDrawing(Drawing& d)
{
    BCDrawStyle* pen = d.Style(5, 0, 0.25f);
    BCDrawStyle* dashed = d.Style(7, 1, 0.18f);
    BCDrawStyle* text = d.Style(7, 0, 2.5f);
    BCDrawBlock* plan = d.Block("floorplan", 1);
    BCLine l;
    l.SetFromPoints(0, 0, 1000, 0);
    plan->AddLine(&l, 1, pen);
    l.SetFromPoints(0, 0, 0, 800);
    plan->AddLine(&l, 4, dashed);
    BCArcLine p;
    p.AllocElements(4);
    p.SetStart(0, 800, std::numbers::pi / 2);
    p.AppendElement(500, 0);
    p.AppendElement(250, std::numbers::pi / 2);
    plan->AddArcLine(&p, 1, pen);
    plan->AddCircle(5, 900, 400, 40, pen);
    plan->AddEllipticalArc(1, 500, 400, 200, 200, 45, -90, pen);
    // The en dash, umlaut and degree sign put non-ASCII characters into the text that the golden
    // file fixes byte for byte.
    plan->AddTextCenter(7, 500, 100, text, u"Stufe 1 – Höhe 180°");
    // `l` was moved by the line before, so it is reset here for the dimension to measure the same
    // 1000-unit base line again.
    l.SetFromPoints(0, 0, 1000, 0);
    plan->AddDimLen(6, 1, 0.0f, 10.0f, nullptr, text, &l);
    BCLine a, b;
    a.SetFromPoints(1000, -400, 1000, 0);
    b.SetFromPoints(1000, 0, 1400, 300);
    plan->AddDimArc3(6, &a, &b, 1, 0.0f, 12.0f, text);
    BCDrawBlock* step = d.Block("step_1", 2);
    l.SetFromPoints(0, 0, 900, 0);
    step->AddLine(&l, 14, pen);
    step->AddTextLeft(16, 0, 50, text, u"1");
    d.page->AddInsertBlock(plan, 0, 0, 0, 1);
    d.page->AddInsertBlock(step, 2000, 500, 30, 1);
}

bool IsRealCode(int code)
{
    // DXF group codes whose values are doubles: 10 to 59 cover coordinates, heights and angles,
    // and 140 to 147 are the real dimension-style values.
    return (code >= 10 && code <= 59) || (code >= 140 && code <= 147);
}

// Reals of the file rounded to 1e-6 and written again ("-0.000000" as "0.000000"); all other
// bytes as they are.
std::string Normalised(const std::string& text)
{
    std::string out;
    const std::vector<std::string> lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        // Odd lines are values and the line before is their group code. Only values of a real code
        // that contain a '.' are rewritten, so integers such as "25" under code 40 keep their
        // bytes.
        if (i % 2 == 1 && IsRealCode(std::atoi(lines[i - 1].c_str())) && line.find('.') != std::string::npos) {
            double v = 0.0;
            std::from_chars(line.data(), line.data() + line.size(), v);
            // Example: 1.23456749 becomes 1234567.49, rounds to 1234567 and gives 1.234567.
            v = std::round(v * 1e6) / 1e6;
            // -0.0000004 rounds to -0.0, which compares equal to 0.0. Assigning a literal 0.0
            // drops the sign so that "0.000000" is printed.
            if (v == 0.0)
                v = 0.0;
            char buf[64];
            const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
            line.assign(buf, r.ptr);
        }
        // Every line, rewritten or not, is ended with CR LF again.
        out += line + "\r\n";
    }
    return out;
}

TEST(DxfGolden, SmallDrawing)
{
    Drawing d;
    SmallDrawing(d);
    DxfWriter w;
    // The file with tables is version 1009. The exploded file is written with 0x80 added and
    // version 0, the basic variant with no HEADER or TABLES. One writer serves both writes.
    const std::string blocks = Write(w, d.data, 0x1F, 1009);
    const std::string exploded = Write(w, d.data, 0x1F | 0x80, 0);
    // Only the normalised text is compared with the golden files. The raw strings are kept for the
    // locale check below.
    std::string diff = kctest::CompareGolden(Normalised(blocks), "output/small_1009.dxf");
    EXPECT_TRUE(diff.empty()) << diff;
    diff = kctest::CompareGolden(Normalised(exploded), "output/small_exploded_0.dxf");
    EXPECT_TRUE(diff.empty()) << diff;

    // With `german` set up, a fresh writer must give the raw bytes of before, not merely the
    // normalised ones, so a locale-dependent decimal comma in any real makes this fail.
    kctest::GermanLocale german;
    DxfWriter wg;
    EXPECT_EQ(Write(wg, d.data, 0x1F, 1009), blocks);
    EXPECT_EQ(Write(wg, d.data, 0x1F | 0x80, 0), exploded);
}

}  // namespace

// The exchange files as outside readers take them: the checker of the tests catches what breaks
// a file; OpenCASCADE's STEP reader reads the files of models made by hand and of the real
// stairs of every kind (with their part lists) to the last entity, without an unresolved
// reference. Two runs differ in nothing but the time stamp.

#include <gtest/gtest.h>

#include <fstream>

#include "foundation/core/KCText.h"
#include "output/PartListWriter.h"
#include "output/StepWriter.h"
#include "tests/common/TestData.h"
#include "tests/common/TraceCapture.h"
#include "tests/common/step/StepCheck.h"
#include "tests/output/ExportModels.h"
#include "tests/parts/PartsFixture.h"

namespace {

using namespace exporttest;
namespace sc = kctest::step;

std::string Write(IDExportMetaData& m, int kind, const StepHeader& h = Header())
{
    std::string out;
    EXPECT_EQ(WriteStepText(m, kind, h, out), 0);
    return out;
}

TEST(StepCheck, CatchesWhatBreaksAFile)
{
    IDExportMetaData m;
    ASSERT_EQ(FillMixed(m, 1), 1);
    const std::string base = Write(m, STEP_KIND_USAGE_TAGS);
    const sc::CheckResult sound = sc::CheckStepText(base);
    ASSERT_TRUE(sound.errors.empty()) << sound.errors[0];
    struct Break {
        const char* name;
        std::string from, to;
    };
    const Break breaks[] = {
        {"decimal comma", "(1, 0.000000, 0.000000, 0.000000, 0.000000)", "(1, 0,000000, 0,000000, 0,000000, 0,000000)"},
        {"unresolved reference", "#1=MATERIAL", "#99999=MATERIAL"},
        {"entity number twice", "#2=CROSS_SECTION", "#1=CROSS_SECTION"},
        {"apostrophe not doubled", "'S235JR'", "'S235'JR'"},
        {"control character", "'S235JR'", "'S23\t5JR'"},
        {"lone backslash", "'S235JR'", "'S235\\JR'"},
        {"not a number", "500.000000,", "nan,"},
        {"infinite", "-500.000000", "-inf"},
        {"line without CR", "DATA;\r\n", "DATA;\n"},
        {"no end", "END-ISO-10303-21;\r\n", ""},
        {"a parameter missing", "LAENGEN_TYP(3800.000000),$,$,$);", "LAENGEN_TYP(3800.000000),$,$);"},
        {"unknown entity", "=POLYLINE_LIST(", "=POLY_LIST("},
        {"unbalanced parenthesis", "=POLYLINE_LIST(0,(#", "=POLYLINE_LIST(0,((#"},
    };
    for (const Break& b : breaks) {
        std::string text = base;
        const std::size_t at = text.find(b.from);
        ASSERT_NE(at, std::string::npos) << b.name;
        text.replace(at, b.from.size(), b.to);
        EXPECT_FALSE(sc::CheckStepText(text).errors.empty()) << b.name;
    }
}

// OpenCASCADE reads every entity; it applies its own schema to VERTEX and POLYLINE and reports
// parameter checks for them, which are left aside: nothing may be unresolved.
void ExpectOcctReads(const std::vector<std::string>& paths, const std::vector<int>& last_entities)
{
    const std::vector<sc::OcctResult> read = sc::ReadWithOcct(paths);
    ASSERT_EQ(read.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const sc::OcctResult& r = read[i];
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(r.path, paths[i]);
        EXPECT_TRUE(r.done) << paths[i];
        EXPECT_EQ(r.entities, last_entities[i]) << paths[i];
        for (const std::string& c : r.global_check)
            EXPECT_EQ(c.find("Unresolved"), std::string::npos) << paths[i] << ": " << c;
    }
}

std::string Save(const std::string& dir, const std::string& name, const std::string& text)
{
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(StepReaders, OpenCascadeReadsModelsMadeByHand)
{
    const std::string dir = kctest::TempDir("step_readers_hand");
    std::vector<std::string> paths;
    std::vector<int> last;
    IDExportMetaData m;
    ASSERT_EQ(FillMixed(m, 3), 1);
    // A location without a frame and a member the file leaves out are part of it.
    m.GetLocation(5)->m_x_point = m.GetLocation(5)->m_origin;
    Member(m, Section(m, 0, u"Holz"), 0, ID_USAGE_STEP, u"H");
    Place(m, m.m_member_count - 1);
    kctest::TraceCapture quiet;
    for (int kind : {STEP_KIND_PLAIN, STEP_KIND_USAGE_TAGS}) {
        const std::string text = Write(m, kind);
        const sc::CheckResult check = sc::CheckStepText(text);
        ASSERT_TRUE(check.errors.empty()) << check.errors[0];
        paths.push_back(Save(dir, "mixed_" + std::to_string(kind) + ".stp", text));
        last.push_back(check.last_entity);
    }
    IDExportMetaData empty;
    paths.push_back(Save(dir, "empty.stp", Write(empty, STEP_KIND_PLAIN)));
    last.push_back(0);
    ExpectOcctReads(paths, last);
}

// The time stamp of a file as "<stamp>", wherever it stands.
std::string WithoutStamp(std::string text, const std::string& stamp)
{
    for (std::size_t at = text.find(stamp); at != std::string::npos; at = text.find(stamp, at))
        text.replace(at, stamp.size(), "<stamp>");
    return text;
}

// The real stairs of every kind with railing: both exchange kinds and both part lists, written
// as files the way the export writes them.
TEST(StepReaders, RealStairsEndToEnd)
{
    const std::string dir = kctest::TempDir("step_readers_real");
    std::vector<std::string> paths;
    std::vector<int> last;
    for (const realstairs::DefaultCase& c : realstairs::DefaultCases()) {
        SCOPED_TRACE(c.name);
        const auto stair = partstest::Bound(c);
        IDExportMetaData m;
        ASSERT_EQ(stair->Build(m), 0);
        kctest::TraceCapture traces;
        for (int kind : {STEP_KIND_PLAIN, STEP_KIND_USAGE_TAGS}) {
            const std::string path = dir + "/" + c.name + "_" + std::to_string(kind) + ".stp";
            int handle = 0;
            ASSERT_EQ(WriteStepFile(KCFromUtf8(path).c_str(), handle, m, kind, Header()), 0);
            std::ifstream in(path, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const sc::CheckResult check = sc::CheckStepText(text);
            ASSERT_TRUE(check.errors.empty()) << check.errors[0];
            EXPECT_EQ(check.entities, check.last_entity);
            // Another run at another time differs in the time stamp only.
            StepHeader later = Header();
            later.m_hour = 17;
            EXPECT_EQ(WithoutStamp(Write(m, kind, later), "2026-03-04T17:06:07"),
                      WithoutStamp(text, "2026-03-04T05:06:07"));
            paths.push_back(path);
            last.push_back(check.last_entity);
        }
        // Frames: every builder gives a real one, so the fallback never fires.
        EXPECT_FALSE(traces.Has(u"its frame has no orientation"));
        int listed = 0;
        for (int i = 0; i < m.m_member_count; ++i)
            listed += m.GetMember(i)->m_usage != ID_USAGE_STEP;
        for (int kind : {PARTLIST_KIND_KOMET, PARTLIST_KIND_METALL_S}) {
            const std::string path = dir + "/" + c.name + "_" + std::to_string(kind) + ".dat";
            int handle = 0;
            ASSERT_EQ(WritePartListFile(handle, KCFromUtf8(path).c_str(), m, kind), 0);
            std::ifstream in(path, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::size_t head = kind == PARTLIST_KIND_METALL_S ? 38 : 0;
            ASSERT_EQ(text.size(), head + static_cast<std::size_t>(listed) * (PARTLIST_LINE_WIDTH + 2));
            for (std::size_t at = head; at < text.size(); at += PARTLIST_LINE_WIDTH + 2)
                ASSERT_EQ(text.compare(at + PARTLIST_LINE_WIDTH, 2, "\r\n"), 0);
        }
    }
    ExpectOcctReads(paths, last);
}

}  // namespace

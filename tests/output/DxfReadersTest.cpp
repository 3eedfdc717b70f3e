// Outside readers take every file: the export drawings of default stairs of every kind and the
// block set, each written with the groups alone, with the MegaCAD layer names and exploded, in
// both versions. Each reader runs once over all files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/common/TestData.h"
#include "tests/common/dxf/DxfReadBack.h"
#include "tests/output/DxfFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace dxftest;
namespace rb = kctest::dxf;

// One written file: its full path, the version it was written with, and the writer's tally of what
// it wrote.
struct Written {
    std::string path;
    int version = 0;
    DxfTally tally;
};

class DxfReaders : public testing::Test {
protected:
    // Writes every file once for the whole suite. Each real drawing and the block set get three
    // flag sets times two versions, six files each, recorded by file name. The suite-wide objects
    // are created with new here and deleted in TearDownTestSuite.
    static void SetUpTestSuite()
    {
        s_dir = new std::string(kctest::TempDir("dxf_readers"));
        s_files = new std::map<std::string, Written>;
        std::vector<RealDrawing> real = RealDrawings();
        Drawing set;
        BuildBlockSet(set);
        auto write = [](const std::string& name, const IDStairDataGeneral& data, bool spiral) {
            for (int flags : {0x1F, 0x1F | 0x20, 0x1F | 0x80})
                for (int version : {0, 1009}) {
                    DxfWriter w;
                    char file[128];
                    // Example: the block set exploded as version 1009 gives flags 0x1F | 0x80 =
                    // 0x9f and the name "blockset_9f_v1009.dxf".
                    std::snprintf(file, sizeof file, "%s_%02x_v%d.dxf", name.c_str(), flags, version);
                    const std::string path = *s_dir + "/" + file;
                    const std::u16string path16(path.begin(), path.end());
                    const int rc = spiral ? w.WriteSpiralFile(flags, static_cast<const IDSpiralStairData*>(&data),
                                                              version, path16.c_str())
                                          : w.WriteStairFile(flags, static_cast<const IDStairData*>(&data), version,
                                                             path16.c_str());
                    // A failing ASSERT returns from the lambda. The remaining files of that
                    // drawing are then neither written nor recorded.
                    ASSERT_EQ(rc, 0) << file;
                    (*s_files)[file] = {path, version, w.m_tally};
                }
        };
        for (const RealDrawing& r : real)
            write(r.name, r.Data(), r.Spiral());
        write("blockset", set.data, false);
    }
    static void TearDownTestSuite()
    {
        delete s_files;
        delete s_dir;
    }
    // With `tables_only` set, only files of a version above 0 are kept, which leaves out the basic
    // files that have no HEADER or TABLES.
    static std::vector<std::string> Paths(bool tables_only = false)
    {
        std::vector<std::string> p;
        for (const auto& [name, w] : *s_files)
            if (!tables_only || w.version > 0)
                p.push_back(w.path);
        return p;
    }

    static std::string* s_dir;
    static std::map<std::string, Written>* s_files;
};

std::string* DxfReaders::s_dir = nullptr;
std::map<std::string, Written>* DxfReaders::s_files = nullptr;

// Keyed by entity name, so a reader's counts can be compared with the writer's tally as a single
// map.
std::map<std::string, int> TallyCounts(const DxfTally& t)
{
    return {{"LINE", t.lines},     {"POLYLINE", t.polylines}, {"VERTEX", t.vertices},
            {"CIRCLE", t.circles}, {"ARC", t.arcs},           {"TEXT", t.texts},
            {"DIMENSION", t.dimensions}, {"INSERT", t.inserts}, {"BLOCK", t.blocks},
            {"POINT", t.points}};
}

TEST_F(DxfReaders, EzdxfReadsAndAuditsEveryFile)
{
    std::string error;
    // The audits are keyed by file name and must cover exactly the recorded files.
    const auto audits = rb::EzdxfAuditFolder(*s_dir, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(audits.size(), s_files->size());
    int seqends = 0;
    for (const auto& [name, w] : *s_files) {
        const auto it = audits.find(name);
        ASSERT_NE(it, audits.end()) << name;
        // Whether the file is a basic, version 0 file is passed on with its audit.
        const auto found = rb::UnexpectedAuditFindings(it->second, w.version == 0);
        EXPECT_TRUE(found.empty()) << name << ": " << testing::PrintToString(found);
        // Fixes are summed over all files. At least one must appear, or the audit was not really
        // applied.
        seqends += static_cast<int>(it->second.fixes.size());
    }
    EXPECT_GT(seqends, 0) << "the expected SEQEND fixes of polylines in blocks were not reported";
}

TEST_F(DxfReaders, LibdxflibCountsEqualTheWritersTally)
{
    std::string error;
    // The counts come back keyed by full path, unlike the audits above.
    const auto counts = rb::DxflibCounts(Paths(), error);
    ASSERT_TRUE(error.empty()) << error;
    for (const auto& [name, w] : *s_files) {
        const auto it = counts.find(w.path);
        ASSERT_NE(it, counts.end()) << name;
        EXPECT_TRUE(it->second.read) << name;
        EXPECT_EQ(it->second.counts, TallyCounts(w.tally)) << name;
    }
}

TEST_F(DxfReaders, OgrinfoOpensEveryFileWithTables)
{
    // Only files with tables are handed to ogrinfo. An empty status list means it reported
    // nothing, which fails the test.
    const auto status = rb::OgrInfo(Paths(true));
    ASSERT_FALSE(status.empty());
    for (const auto& [path, st] : status)
        EXPECT_EQ(st, 0) << path;
}

TEST_F(DxfReaders, StrictReaderTakesEveryFile)
{
    for (const auto& [name, w] : *s_files) {
        rb::File f;
        // An empty error means the file was accepted. The version read back and the entity counts
        // must then match what the writer recorded.
        const std::string error = rb::ReadStrictFile(w.path, f);
        EXPECT_TRUE(error.empty()) << name << ": " << error;
        EXPECT_EQ(f.version, w.version) << name;
        EXPECT_EQ(f.Counts(), TallyCounts(w.tally) ) << name;
    }
}

}  // namespace

namespace {

// The checks have teeth: a file that defines one block twice (as it would with a block defined
// once per insert) is refused by ogrinfo and by the strict reader.
TEST(DxfReadersRefuse, ABlockDefinedTwice)
{
    Drawing d;
    BuildBlockSet(d);
    DxfWriter w;
    const std::string text = Write(w, d.data, 0x1F, 1009);
    // The definition of "steps" once more, behind the first.
    const std::size_t name = text.find("\r\n 2\r\nsteps\r\n");
    ASSERT_NE(name, std::string::npos);
    // The nearest block opening before the name starts the definition to copy.
    const std::size_t begin = text.rfind(" 0\r\nBLOCK\r\n", name);
    // The definition ends just past the layer pair " 8" "0" that follows its ENDBLK.
    const std::size_t end = text.find("ENDBLK\r\n 8\r\n0\r\n", name) + std::string("ENDBLK\r\n 8\r\n0\r\n").size();
    std::string twice = text;
    // The copy goes right behind the original, so the block is defined twice in a row.
    twice.insert(end, text.substr(begin, end - begin));
    const std::string path = kctest::TempDir("dxf_twice") + "/twice.dxf";
    std::ofstream(path, std::ios::binary) << twice;

    rb::File f;
    // The strict reader is given the text itself and must name the duplicate in its error.
    EXPECT_NE(rb::ReadStrict(twice, f).find("defined twice"), std::string::npos);
    const auto status = rb::OgrInfo({path});
    // A nonzero exit status from ogrinfo means it refused the file.
    EXPECT_NE(status.at(path), 0);
}

}  // namespace

// Round trips of project files: every kind of stair, built with the models' own operations, is
// saved, read back and saved again. The second file equals the first byte for byte, and the
// stair read back equals the one saved (as the writer left it): stored values exactly, the
// geometry the reading recalculates within 1e-6.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "document/KCProjectFile.h"
#include "tests/document/DocFixture.h"
#include "tests/model/RealStairs.h"
#include "tests/document/StairKinds.h"
#include "tests/model/StairCompare.h"

using namespace doctest;

namespace {

bool FixedDate(int& d, int& m, int& y)
{
    d = 1;
    m = 2;
    y = 2024;
    return true;
}

std::vector<unsigned char> FileBytes(BCTreeFile& tree)
{
    const int span = BCTreeFile::RecordVal(tree.GetRecords());
    const unsigned char* b = tree.GetBuffer();
    return std::vector<unsigned char>(b, b + BCTF_HEADER_SIZE + BCTF_RECORD_SIZE * span);
}

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// Saves the document's stair: the file's bytes.
std::vector<unsigned char> Save(CKalvornDoc& doc)
{
    BCTreeFile tree;
    const KCProjectFileResult r = KCWriteProject(doc, tree);
    EXPECT_TRUE(r.Ok()) << static_cast<int>(r.m_case);
    return r.Ok() ? FileBytes(tree) : std::vector<unsigned char>();
}

template <class Model>
std::unique_ptr<Model>& Slot(KCLoadedProject& p);
template <>
std::unique_ptr<ACStair>& Slot(KCLoadedProject& p) { return p.m_stair; }
template <>
std::unique_ptr<ACRectStair>& Slot(KCLoadedProject& p) { return p.m_rect_stair; }
template <>
std::unique_ptr<ACSpiralStair>& Slot(KCLoadedProject& p) { return p.m_spiral_stair; }

// A railing whose sharp joints had to be opened at its last computation stores the opened ends;
// read back, a recalculation finds nothing more to open. The open-joint word and the handrail
// piece numbers (which the joint check leaves as they were before it opened a joint) are then
// those of a recalculation of the saved railing.
void RecalcOpenedJoints(ACBanister& b)
{
    if (b.m_open_joints != 0)
        b.Recalc(-1, -1);
}

void ExpectEqualModels(ACStair& saved, const ACStair& loaded, const std::string& what)
{
    RecalcOpenedJoints(saved.m_banister);
    stair_compare::ExpectWholeStairsEqual(saved, loaded, what);
}
void ExpectEqualModels(ACRectStair& saved, const ACRectStair& loaded, const std::string& what)
{
    RecalcOpenedJoints(saved.m_banister);
    stair_compare::ExpectRectStairsEqual(saved, loaded, what);
}
void ExpectEqualModels(ACSpiralStair& saved, const ACSpiralStair& loaded, const std::string& what)
{
    // The writer leaves the limits of flights 2 and 3 at those of flight 1; for the spiral stair
    // they are derived values (usable radii, walking area), which the reading computes again.
    saved.SpiralRecalcFlight(0);
    stair_compare::ExpectSpiralStairsEqual(saved, loaded, what);
}

template <class Model>
void RoundTrip(std::unique_ptr<Model> model, const std::string& what)
{
    ASSERT_TRUE(model) << what << ": the fixture does not compute";
    KIFBSetDateSource(FixedDate);
    const int kind = KindOps<Model>::kKind;
    FakeShell shell;
    shell.m_app_type = kind;
    for (int i = 0; i < KC_3D_TABLE_SIZE; ++i) {
        shell.m_ogl_color[i] = 0x102030 + i;
        shell.m_ogl_material[i] = 40 + i;
        shell.m_ogl_int_params[i] = 7 * i;
    }
    CKalvornDoc doc(&shell);
    ASSERT_TRUE(doc.ReplaceStair(std::move(model)));
    const std::vector<unsigned char> first = Save(doc);
    // KALVORN_WRITE_PROJECTS=<folder> keeps the files (the fuzzing seeds in tests/data/projects
    // are made so).
    if (const char* dir = std::getenv("KALVORN_WRITE_PROJECTS")) {
        std::ofstream out(std::string(dir) + "/" + std::to_string(kind) + "_" + what + ".kc6", std::ios::binary);
        out.write(reinterpret_cast<const char*>(first.data()), static_cast<std::streamsize>(first.size()));
    }

    KCLoadedProject loaded;
    const KCProjectFileResult r = KCReadProjectFromMemory(first.data(), first.size(), loaded);
    ASSERT_TRUE(r.Ok()) << what << ": " << Narrow(KCProjectFileMessage(r));
    ASSERT_EQ(loaded.m_kind, kind);
    Model& saved = *KindOps<Model>::Current(doc);
    {
        stair_compare::ToleranceScope tolerance(1e-6);
        ExpectEqualModels(saved, *Slot<Model>(loaded), what);
    }
    EXPECT_EQ(std::memcmp(loaded.m_3d.m_colors, shell.m_ogl_color, sizeof shell.m_ogl_color), 0) << what;
    EXPECT_EQ(std::memcmp(loaded.m_3d.m_materials, shell.m_ogl_material, sizeof shell.m_ogl_material), 0) << what;
    EXPECT_EQ(loaded.m_3d.m_int_params[19], 7 * 19) << what;

    FakeShell shell2;
    shell2.m_app_type = kind;
    std::memcpy(shell2.m_ogl_color, shell.m_ogl_color, sizeof shell.m_ogl_color);
    std::memcpy(shell2.m_ogl_material, shell.m_ogl_material, sizeof shell.m_ogl_material);
    std::memcpy(shell2.m_ogl_int_params, shell.m_ogl_int_params, sizeof shell.m_ogl_int_params);
    CKalvornDoc doc2(&shell2);
    doc2.m_3d = doc.m_3d;
    ASSERT_TRUE(doc2.ReplaceStair(std::move(Slot<Model>(loaded))));
    const std::vector<unsigned char> second = Save(doc2);
    ASSERT_EQ(first.size(), second.size()) << what;
    EXPECT_EQ(first, second) << what << ": the second save differs";
}

}  // namespace

class StairRoundTrip : public ::testing::TestWithParam<realstairs::StairCase> {};
TEST_P(StairRoundTrip, SaveLoadSave) { RoundTrip(realstairs::BuildStair(GetParam()), GetParam().name); }
INSTANTIATE_TEST_SUITE_P(Cases, StairRoundTrip, ::testing::ValuesIn(realstairs::StairCases()),
                         [](const auto& info) { return info.param.name; });

class RectStairRoundTrip : public ::testing::TestWithParam<realstairs::RectCase> {};
TEST_P(RectStairRoundTrip, SaveLoadSave) { RoundTrip(realstairs::BuildRectStair(GetParam()), GetParam().name); }
INSTANTIATE_TEST_SUITE_P(Cases, RectStairRoundTrip, ::testing::ValuesIn(realstairs::RectCases()),
                         [](const auto& info) { return info.param.name; });

class SpiralStairRoundTrip : public ::testing::TestWithParam<realstairs::SpiralCase> {};
TEST_P(SpiralStairRoundTrip, SaveLoadSave) { RoundTrip(realstairs::BuildSpiralStair(GetParam()), GetParam().name); }
INSTANTIATE_TEST_SUITE_P(Cases, SpiralStairRoundTrip, ::testing::ValuesIn(realstairs::SpiralCases()),
                         [](const auto& info) { return info.param.name; });

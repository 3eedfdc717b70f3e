// The export drawing as BuildExportDrawing makes it (every group, flags 31) written as DXF and
// read back: by the strict reader, by ezdxf with its audit and by libdxflib. Default stairs of
// every kind, each with stringers, beams and step mounts of a parts model made by hand.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "tests/common/TestData.h"
#include "tests/common/dxf/DxfReadBack.h"
#include "tests/drawdata/StringerParts.h"
#include "tests/output/DxfFixture.h"

namespace {

namespace rb = kctest::dxf;
using stringertest::Parts;

// Keeps the default stairs together with the drawing data built from them; Drawings sets exactly
// one of the two data pointers before an entry is kept, and Data hands out whichever one that is.
struct Built {
    std::string name;
    std::unique_ptr<drawdump::Stairs> stairs;
    std::unique_ptr<IDStairData> stair_data;
    std::unique_ptr<IDSpiralStairData> spiral_data;
    IDStairDataGeneral& Data() { return stair_data ? static_cast<IDStairDataGeneral&>(*stair_data) : *spiral_data; }
};

// Two stringers per flight, two beams of two parts and three step mounts.
void AddParts(IDExportMetaData& m, int flights)
{
    // Per flight, two stringers whose length grows by 200 per flight, each with one step contour
    // and one hole; three flights give six stringers, lengths 3000, 3200 and 3400, each twice.
    Parts p{m};
    for (int f = 0; f < flights; ++f)
        for (int s = 0; s < 2; ++s) {
            const int member = p.Stringer(f, s, 3000.0 + 200.0 * f, 300.0, 0.5);
            p.Contour(member, ID_USAGE_STEP, stringertest::Rect(200.0, 500.0, 470.0, 540.0));
            p.Hole(member, ID_USAGE_HOLE_OR_MARK, 1000.0, 600.0, 11.0);
        }
    // One 60 × 40 section shared by three step mounts of lengths 700, 750 and 800, numbered 1 to
    // 3.
    const int cs = p.Section(60.0, 40.0);
    for (int k = 0; k < 3; ++k)
        p.Member(ID_USAGE_STEP_MOUNT, cs, 700.0 + 50.0 * k, u"12", k + 1);
}

std::vector<Built> Drawings()
{
    std::vector<Built> out;
    // Three stairs: kind 1000 with three flights, 2000 with two, and 3000 with one; the flight
    // count also sets wlines.
    for (auto [kind, flights] : {std::pair{1000, 3}, {2000, 2}, {3000, 1}}) {
        Built b;
        b.name = "k" + std::to_string(kind);
        drawdump::StairChoice choice;
        choice.kind = kind;
        choice.flights = choice.wlines = flights;
        b.stairs = std::make_unique<drawdump::Stairs>();
        std::string error;
        // A stair that cannot be made is reported and skipped, so the other kinds are still built
        // and checked.
        if (!b.stairs->MakeDefault(choice, error)) {
            ADD_FAILURE() << error;
            continue;
        }
        // The spiral stair gets a single stringer and no step mounts. On both paths the parts are
        // added after Recalc and before BuildExportDrawing, which the test relies on when it
        // expects the STRINGER_F0S0 block among the placed ones.
        if (kind == 3000) {
            b.spiral_data = std::make_unique<IDSpiralStairData>();
            b.spiral_data->Recalc(*b.stairs->m_spiral_access);
            Parts p{b.spiral_data->m_parts};
            p.Stringer(0, 0, 6000.0, 250.0, 0.6);
            b.spiral_data->BuildExportDrawing(*b.stairs->m_spiral_access, 31);
        } else {
            b.stair_data = std::make_unique<IDStairData>();
            b.stair_data->Recalc(*b.stairs->m_access);
            AddParts(b.stair_data->m_parts, flights);
            b.stair_data->BuildExportDrawing(*b.stairs->m_access, 31);
        }
        out.push_back(std::move(b));
    }
    return out;
}

TEST(ExportDrawingDxf, EveryGroupWrittenAndReadBack)
{
    const std::string dir = kctest::TempDir("export_drawing_dxf");
    std::vector<std::string> paths;
    std::map<std::string, DxfTally> tallies;
    for (Built& b : Drawings()) {
        SCOPED_TRACE(b.name);
        // All groups with flags 31 must fit on one page; only page 0 is inspected below.
        ASSERT_EQ(b.Data().GetPageCount(), 1);
        // The placed blocks: every insert of page 0.
        std::set<std::string> placed;
        std::set<int> groups;
        const BCDrawBlock* page = b.Data().GetPage(0);
        // Collects the name of every inserted block and the attribute (the group) of every insert
        // except the step mounts.
        for (int i = 0; i < page->GetCount(); ++i)
            if (const BCDrawObject* o = page->GetObject(i); o->m_kind == BC_DRAW_INSERT_BLOCK) {
                const BCDrawBlock* block = static_cast<const BCDrawInsertBlock*>(o)->m_block;
                placed.insert(block->m_name);
                // Step mounts stand on the railing parts' layer too; they belong to the stringers.
                if (std::string(block->m_name).rfind("STEPMOUNT_", 0) != 0)
                    groups.insert(block->m_attribute);
            }
        EXPECT_TRUE(placed.count("floorplan"));
        EXPECT_TRUE(placed.count("STRINGER_F0S0"));
        // Steps always, railing parts when the parts model holds railing members.
        bool railing = false;
        const IDExportMetaData& parts = b.Data().m_parts;
        for (int i = 0; i < parts.m_members.GetCount(); ++i) {
            const int usage = parts.GetMember(i)->m_usage;
            railing |= usage >= ID_USAGE_HANDRAIL && usage <= ID_USAGE_BRIDGE;
        }
        EXPECT_TRUE(groups.count(2));
        EXPECT_EQ(groups.count(16), railing ? 1u : 0u);
        // Each stair is written twice, once plainly and once with 0x80 (exploded blocks); the
        // block lookup below runs only on the plain file.
        for (int flags : {0x1F, 0x1F | 0x80}) {
            DxfWriter w;
            const std::string text = dxftest::Write(w, b.Data(), flags, 1009, b.spiral_data != nullptr);
            rb::File file;
            ASSERT_EQ(rb::ReadStrict(text, file), "") << flags;
            if (flags == 0x1F) {
                for (const std::string& name : placed) {
                    if (name != "stairinfo") {  // layer 0: drawn in the model space, no group of its own
                        EXPECT_NE(file.FindBlock(name), nullptr) << name;
                    }
                }
            }
            const std::string path = dir + "/" + b.name + "_" + std::to_string(flags) + ".dxf";
            std::ofstream(path, std::ios::binary) << text;
            paths.push_back(path);
            // The writer's own count of dimensions and inserts, kept for comparison with what
            // libdxflib reads back.
            tallies[path] = w.m_tally;
        }
    }
    std::string error;
    // ezdxf audits the whole folder in one run; there must be one result per file written here,
    // six when all three stairs were built.
    const auto audits = rb::EzdxfAuditFolder(dir, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(audits.size(), paths.size());
    for (const auto& [name, audit] : audits) {
        EXPECT_TRUE(audit.failure.empty()) << name << ": " << audit.failure;
        EXPECT_TRUE(rb::UnexpectedAuditFindings(audit, false).empty()) << name;
    }
    const auto counts = rb::DxflibCounts(paths, error);
    ASSERT_TRUE(error.empty()) << error;
    for (const std::string& path : paths) {
        const auto it = counts.find(path);
        ASSERT_NE(it, counts.end()) << path;
        EXPECT_TRUE(it->second.read) << path;
        // libdxflib must read exactly as many DIMENSION and INSERT entities as the writer counted;
        // at() fails the test by throwing if the entity kind is absent.
        EXPECT_EQ(it->second.counts.at("DIMENSION"), tallies[path].dimensions) << path;
        EXPECT_EQ(it->second.counts.at("INSERT"), tallies[path].inserts) << path;
    }
}

}  // namespace

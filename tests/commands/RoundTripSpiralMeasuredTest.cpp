// The stair opened is the stair saved where a command leaves values a read computes anew: the
// walking line of a stair switched to measures, the post radius of the spiral railing after its
// handrail distances changed, and the spiral stair of every angle the dimension dialog takes
// has its drawings.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "commands/DlgBanFBRecord.h"
#include "commands/DlgBanHandrailRecord.h"
#include "commands/DlgBanPostsRecord.h"
#include "commands/DlgSpiralBanDescrRecord.h"
#include "commands/DlgSpiralDimRecord.h"
#include "document/DlgNewRecord.h"
#include "foundation/file/BCDrawBlock.h"
#include "foundation/file/BCDrawObject.h"
#include "drawdata/IDSpiralStairData.h"
#include "drawdata/IDStairData.h"
#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "tests/commands/RoundTripCheck.h"
#include "tests/common/TestData.h"

using cmdtest::CommandDoc;
using projtest::Bytes;

namespace {

Bytes Fixture(const std::string& name)
{
    std::ifstream in(kctest::DataPath("projects/" + name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Open(CommandDoc& c, const Bytes& f)
{
    ASSERT_TRUE(KCLoadProjectFromMemory(c.Doc(), f.data(), f.size()).Ok());
    c.Reset();
}

// The export drawing (all groups) of a stair bound to `access` (bound: its Create result).
template <class Data, class Access>
std::unique_ptr<Data> BuiltExport(const Access& access, int bound)
{
    if (bound != 0 || !access.Valid())
        return nullptr;
    auto data = std::make_unique<Data>();
    if (data->Recalc(access) != 0)
        return nullptr;
    data->BuildExportDrawing(access, 0x1F);
    return data;
}

// The export drawing (all groups) of the document's stair, object by object: block names and
// counts, each object's kind, and the length of every length dimension. "" when the stair
// access does not bind.
std::string ExportDrawing(CKalvornDoc& d)
{
    std::unique_ptr<IDStairDataGeneral> data;
    if (d.m_spiral_stair && d.App()->m_app_type == KC_KIND_SPIRAL_STAIR) {
        auto access = std::make_unique<KISpiralStairAccess>();
        const int bound = access->Create(d.m_spiral_stair.get());
        data = BuiltExport<IDSpiralStairData>(*access, bound);
    } else {
        auto access = std::make_unique<KIStairAccess>();
        const int bound = d.App()->m_app_type == KC_KIND_STAIR ? access->Create(d.m_stair.get())
                                                                : access->CreateRect(d.m_rect_stair.get());
        data = BuiltExport<IDStairData>(*access, bound);
    }
    if (!data)
        return "";
    const BCDrawRegistry* reg = &data->m_registry;
    std::ostringstream o;
    o.precision(1);
    o << std::fixed;
    for (int i = 0; i < reg->GetBlockCount(); ++i) {
        const BCDrawBlock* b = reg->GetBlock(i);
        o << b->m_name << " " << b->m_count << ":";
        for (int k = 0; k < b->m_count; ++k) {
            const BCDrawObject* obj = b->m_list[k];
            o << " " << obj->m_kind;
            if (obj->m_kind == BC_DRAW_DIM_LEN || obj->m_kind == BC_DRAW_DIM_LEN_ALIGN_NEAR ||
                obj->m_kind == BC_DRAW_DIM_LEN_ALIGN_FAR)
                o << "=" << static_cast<const BCDrawDimLen*>(obj)->m_line.m_length;
        }
        o << "\n";
    }
    return o.str();
}

// Saves the document's stair, opens the file in a document of its own and saves that again:
// the open succeeds, the two files are equal, the stair opened is the stair saved (what a read
// computes anew included) and so is its export drawing. The document opened is returned for
// the next command.
std::unique_ptr<CommandDoc> ExpectOpensAsSaved(CommandDoc& c)
{
    const Bytes f = projtest::SaveBytes(c.Doc());
    KCLoadedProject loaded;
    EXPECT_TRUE(KCReadProjectFromMemory(f.data(), f.size(), loaded).Ok());
    if (loaded.m_kind != 0)
        roundtrip::ExpectReadAsSaved(c.Doc(), loaded);
    auto opened = std::make_unique<CommandDoc>(cmdtest::StairSetup{c.Doc().App()->m_app_type, 3});
    EXPECT_TRUE(KCLoadProjectFromMemory(opened->Doc(), f.data(), f.size()).Ok());
    opened->Reset();
    EXPECT_EQ(projtest::SaveBytes(opened->Doc()), f);
    const std::string drawing = ExportDrawing(c.Doc());
    EXPECT_FALSE(drawing.empty());
    EXPECT_EQ(roundtrip::FirstDifferentLine(drawing, ExportDrawing(opened->Doc())), "");
    return opened;
}

}  // namespace

// A stair switched to measures (or one built on measures given a new rise count) has no
// walking-line layout by rise count: the stair in memory is the stair opened, field for field,
// and so are their drawings.
TEST(RoundTripMeasured, StairInMemoryIsTheStairOpened)
{
    struct Case {
        const char* name;
        std::function<void(CommandDoc&)> make;
    };
    auto computed = [](int flights) {
        return [flights](CommandDoc& c) {
            c.m_runner.On<DlgNewRecord>([=](DlgNewRecord& r) {
                r.m_stair_kind = KC_KIND_STAIR;
                r.m_nflights = flights;
                r.m_measured = 0;
                return KC_IDOK;
            });
            c.Doc().OnNewDocument();
            c.Doc().OnNewDocument();
            c.m_notes.m_answers.push_back(KC_IDYES);
            EXPECT_EQ(c.Doc().SwitchToMeasuredMode(), 1);
        };
    };
    const Case cases[] = {
        {"one flight switched to measures", computed(1)},
        {"two flights switched to measures", computed(2)},
        {"three flights switched to measures", computed(3)},
        {"stored measured stair, new rise count",
         [](CommandDoc& c) {
             Open(c, Fixture("1000_two_flights_measured.kc6"));
             EXPECT_EQ(c.Doc().SetRises(15, 0), KC_CMD_DONE);
         }},
        {"three flights switched to measures, then a new rise count",
         [&](CommandDoc& c) {
             computed(3)(c);
             EXPECT_EQ(c.Doc().SetRises(14, 0), KC_CMD_DONE);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CommandDoc c({KC_KIND_STAIR, 3});
        k.make(c);
        ASSERT_EQ(c.Doc().m_stair->m_info.m_calc_mode, 0);
        const Bytes f = projtest::SaveBytes(c.Doc());
        KCLoadedProject loaded;
        ASSERT_TRUE(KCReadProjectFromMemory(f.data(), f.size(), loaded).Ok());
        {
            stair_compare::ToleranceScope tolerance(1e-6);
            stair_compare::ExpectWLinesSame(c.Doc().m_stair->m_wline, loaded.m_stair->m_wline, "walking line");
        }
        ExpectOpensAsSaved(c);
    }
}

namespace {

// The post stations of both sides of the spiral railing.
std::vector<double> SpiralPostStations(CKalvornDoc& d)
{
    std::vector<double> out;
    for (const ACSpiralBanisterSP& sp : d.m_spiral_stair->m_banister.m_sides) {
        for (int i = 0; i < sp.m_nposts; ++i)
            out.push_back(sp.m_posts[i].m_station);
        out.push_back(-1.0);  // between the sides
    }
    return out;
}

int Ok(KCDialogRecord&) { return KC_IDOK; }

}  // namespace

// After the handrail distances of a side changed, the spiral railing opened places its posts as
// the one in memory: the next command that lays them out again gives both the same posts.
TEST(RoundTripSpiral, NextRailingEditAfterTheHandrailDistances)
{
    struct Start {
        const char* name;
        const char* fixture;  // null: a new spiral stair
        int side;             // 0 inner, 1 outer
        double dhr_change;
    };
    const Start starts[] = {
        {"stored stair, inner handrail nearer the steps", "3000_own_step_angles_foot_brackets.kc6", 0, -28.0},
        {"stored stair, outer handrail farther out", "3000_own_step_angles_foot_brackets.kc6", 1, 199.0},
        {"new stair, inner handrail farther out", nullptr, 0, 40.0},
        {"new stair, outer handrail nearer the steps", nullptr, 1, -30.0},
    };
    struct Next {
        const char* name;
        std::function<void(CommandDoc&)> run;
    };
    const Next nexts[] = {
        {"foot bracket",
         [](CommandDoc& c) {
             c.m_runner.On<DlgBanFBRecord>(Ok);
             c.Doc().EditSpiralBanisterFB(0);
         }},
        {"post alignment",
         [](CommandDoc& c) {
             c.m_runner.On<DlgBanPostsRecord>(Ok);
             c.Doc().EditSpiralBanisterPostFixing(1);
         }},
        {"railing type",
         [](CommandDoc& c) {
             c.m_runner.On<DlgSpiralBanDescrRecord>(Ok);
             c.Doc().EditSpiralBanisterDescr();
         }},
        {"storey height", [](CommandDoc& c) { c.Doc().SetSpiralStoreyHeight(2950.0); }},
    };
    for (const Start& st : starts)
        for (const Next& next : nexts) {
            SCOPED_TRACE(std::string(st.name) + ", then " + next.name);
            CommandDoc c({KC_KIND_SPIRAL_STAIR, 1});
            if (st.fixture)
                Open(c, Fixture(st.fixture));
            else
                c.Doc().OnNewDocument();
            c.m_runner.On<DlgBanHandrailRecord>([&](DlgBanHandrailRecord& r) {
                r.m_dhr += st.dhr_change;
                return KC_IDOK;
            });
            ASSERT_EQ(c.Doc().EditSpiralBanisterHandrail(st.side, 0), KC_CMD_DONE);
            std::unique_ptr<CommandDoc> opened = ExpectOpensAsSaved(c);
            const double radius = c.Doc().m_spiral_stair->m_banister.m_sides[st.side].m_post_arc.m_radius;
            for (CommandDoc* d : {&c, opened.get()})
                EXPECT_DOUBLE_EQ(d->Doc().m_spiral_stair->m_banister.m_sides[st.side].m_post_radius, radius);
            next.run(c);
            next.run(*opened);
            const std::vector<double> posts = SpiralPostStations(c.Doc());
            const std::vector<double> posts_opened = SpiralPostStations(opened->Doc());
            ASSERT_EQ(posts.size(), posts_opened.size());
            for (std::size_t i = 0; i < posts.size(); ++i)
                EXPECT_NEAR(posts[i], posts_opened[i], 1e-6) << i;
            EXPECT_EQ(projtest::SaveBytes(c.Doc()), projtest::SaveBytes(opened->Doc()));
        }
}

// Every angle the dimension dialog takes (45° to 720°) gives a spiral stair with drawings,
// before and after it is saved and opened; where the stair's lateral stringers would rise so
// steeply that it cannot be built, the angle is refused with its message and the stair stays.
TEST(RoundTripSpiral, EveryAngleOfTheDimensionDialogHasDrawings)
{
    struct Start {
        const char* fixture;  // null: a new spiral stair
        double storey_h;      // 0: as it is
        bool all_taken;       // every angle gives a stair that can be built
    };
    const Start starts[] = {
        {nullptr, 0.0, true},
        {nullptr, 3400.0, true},
        {"3000_stringers.kc6", 0.0, false},
        {"3000_stringers.kc6", 2200.0, false},
        {"3000_own_step_angles_foot_brackets.kc6", 3000.0, false},
    };
    const double angles[] = {45.0, 46.0, 50.0, 60.0, 75.0, 90.0, 120.0, 180.0, 270.0, 359.0, 360.0, 361.0, 540.0, 719.0, 720.0};
    for (const Start& st : starts)
        for (const double angle : angles) {
            SCOPED_TRACE(std::string(st.fixture ? st.fixture : "new stair") + ", storey height " +
                         std::to_string(st.storey_h) + ", angle " + std::to_string(angle));
            CommandDoc c({KC_KIND_SPIRAL_STAIR, 1});
            if (st.fixture)
                Open(c, Fixture(st.fixture));
            else
                c.Doc().OnNewDocument();
            if (st.storey_h > 0.0) {
                ASSERT_EQ(c.Doc().SetSpiralStoreyHeight(st.storey_h), 0);
            }
            c.m_notes.m_texts.clear();
            const ACSpiralStair before(*c.Doc().m_spiral_stair);
            c.m_runner.On<DlgSpiralDimRecord>([=](DlgSpiralDimRecord& r) {
                r.m_stair_angle = angle;
                r.m_by_steps = 0;
                return KC_IDOK;
            });
            const int done = c.Doc().EditSpiralDimensions(5);
            if (done == KC_CMD_DONE) {
                EXPECT_NEAR(c.Doc().m_spiral_stair->m_dim.m_rotation, angle, 1e-9);
                EXPECT_TRUE(c.m_notes.m_texts.empty());
            } else {
                EXPECT_FALSE(st.all_taken);
                EXPECT_EQ(c.m_notes.m_texts, std::vector<std::u16string>{std::u16string(KC_TEXT_SPIRAL_TOO_STEEP)});
                stair_compare::ExpectSpiralStairsEqual(before, *c.Doc().m_spiral_stair, "refused");
            }
            ExpectOpensAsSaved(c);
        }
}

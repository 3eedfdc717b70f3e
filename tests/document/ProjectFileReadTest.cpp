// Reading project files: every key of every structure renamed in a saved file gives its default
// or fails with its label; the railing import; two posts at one station are read as one; files
// that are no sound project are refused and change nothing; a save that fails keeps the previous
// file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>

#include "document/KIFBNode.h"
#include "tests/common/FileSizeLimit.h"
#include "tests/common/TestData.h"
#include "tests/common/TraceCapture.h"
#include "tests/document/ProjectFileHelpers.h"
#include "tests/model/RealStairs.h"
#include "tests/document/StairKinds.h"
#include "tests/model/StairCompare.h"

using namespace projtest;
using Path = std::initializer_list<std::pair<int, int>>;

namespace {

// Saved files of one fixture per kind (and the measured stair), made once.
const Bytes& SavedStair()
{
    static const Bytes f = [] {
        auto d = MakeDoc(realstairs::BuildStair(realstairs::StairCases()[2]), KC_KIND_STAIR);
        return SaveBytes(*d->doc);
    }();
    return f;
}

const Bytes& SavedMeasuredStair()
{
    static const Bytes f = [] {
        auto d = MakeDoc(realstairs::BuildStair(realstairs::StairCases()[4]), KC_KIND_STAIR);
        return SaveBytes(*d->doc);
    }();
    return f;
}

const Bytes& SavedRectStair()
{
    static const Bytes f = [] {
        auto d = MakeDoc(realstairs::BuildRectStair(realstairs::RectCases()[2]), KC_KIND_RECT_STAIR);
        return SaveBytes(*d->doc);
    }();
    return f;
}

const Bytes& SavedSpiralStair()
{
    static const Bytes f = [] {
        auto d = MakeDoc(realstairs::BuildSpiralStair(realstairs::SpiralCases()[2]), KC_KIND_SPIRAL_STAIR);
        return SaveBytes(*d->doc);
    }();
    return f;
}

KCProjectFileResult Read(const Bytes& f, KCLoadedProject& p) { return KCReadProjectFromMemory(f.data(), f.size(), p); }

// --- Every key renamed ---

// What renaming a key gives: a failure with its label, or a read whose result the check sees.
struct Expect {
    const char16_t* label = nullptr;
    std::function<void(const KCLoadedProject&)> check;
};

Expect Label(const char16_t* l) { return {l, nullptr}; }
Expect Default(std::function<void(const KCLoadedProject&)> c) { return {nullptr, std::move(c)}; }

// Renames each direct child of the structure at `path` in turn: keys in `table` expect what it
// says, every other key fails with `others`.
void RenameEach(const Bytes& file, Path path, const std::map<int, Expect>& table, const char16_t* others,
                const std::string& what)
{
    const std::size_t head = FindStructAt(file, path);
    ASSERT_NE(head, SIZE_MAX) << what;
    int renamed = 0;
    for (const Rec& r : Children(file, head)) {
        Bytes f = file;
        Rename(f, r.index, kUnusedKey);
        KCLoadedProject p;
        const KCProjectFileResult res = Read(f, p);
        const std::string name = what + " key " + std::to_string(r.key) + "/" + std::to_string(r.ext);
        const auto it = table.find(r.key);
        const Expect e = it != table.end() ? it->second : Label(others);
        if (e.label) {
            EXPECT_EQ(res.m_case, KCProjectFileCase::ReadFailed) << name;
            EXPECT_EQ(Narrow(res.m_label), Narrow(e.label)) << name;
        } else {
            ASSERT_TRUE(res.Ok()) << name << ": " << Narrow(res.m_label);
            if (e.check)
                e.check(p);
        }
        ++renamed;
    }
    EXPECT_GT(renamed, 0) << what;
}

const Expect kFine = Default(nullptr);

std::map<int, Expect> StairLevel()
{
    return {
        {3103, Default([](const KCLoadedProject& p) { EXPECT_EQ(p.m_3d.m_has_colors, 0); })},
        {3106, Default([](const KCLoadedProject& p) { EXPECT_EQ(p.m_3d.m_has_materials, 0); })},
        {3109, Default([](const KCLoadedProject& p) { EXPECT_EQ(p.m_3d.m_has_int_params, 0); })},
        {3600, Label(u"PRJDATA 1")},
        {3610, Label(u"PRJDATA 2")},
        {4000, Default([](const KCLoadedProject& p) {
             const char16_t* name = p.m_stair ? p.m_stair->m_name
                                    : p.m_rect_stair ? p.m_rect_stair->m_name
                                                     : p.m_spiral_stair->m_name;
             EXPECT_EQ(std::u16string(name), u"UNNAMED LOADED STAIR");
         })},
        {4010, Default([](const KCLoadedProject& p) {
             const char16_t* info = p.m_stair ? p.m_stair->m_sys_info
                                    : p.m_rect_stair ? p.m_rect_stair->m_sys_info
                                                     : p.m_spiral_stair->m_sys_info;
             EXPECT_EQ(std::u16string(info), u"NO SYS INFO FOUND");
         })},
        // No railing count: a fresh railing, and the count 1.
        {4050, Default([](const KCLoadedProject& p) {
             const int n = p.m_stair ? p.m_stair->m_nbanisters
                           : p.m_rect_stair ? p.m_rect_stair->m_nbanisters
                                            : p.m_spiral_stair->m_nbanisters;
             EXPECT_EQ(n, 1);
         })},
        {2010, Label(u"BANISTER")},
        {1024, Label(u"INFO")},
        {1048, Label(u"DIM")},
    };
}

std::map<int, Expect> With(std::map<int, Expect> a, const std::map<int, Expect>& b)
{
    for (const auto& [k, v] : b)
        a[k] = v;
    return a;
}

TEST(ProjectFileKeysRenamed, StairWithWindingSteps)
{
    const Bytes& f = SavedStair();
    // STAIR_TYPE renamed: no stair type at all.
    {
        Bytes g = f;
        Rename(g, FindKey(g, kObj, 3000), kUnusedKey);
        KCLoadedProject p;
        EXPECT_EQ(Read(g, p).m_case, KCProjectFileCase::BadStairType);
    }
    auto obj = With(StairLevel(),
                    {{3000, Default(nullptr)},  // checked above
                     {1032, Label(u"ORIGIN")},
                     {1064, Label(u"CONSTRUCTION")},
                     {1072, Label(u"STRINGS 0")},  // instance 1 renamed is looked at below
                     {10100, Label(u"INNER_R")},
                     {10210, Label(u"DWLINE 1")},
                     {10300, Default([](const KCLoadedProject& p) { EXPECT_EQ(p.m_stair->m_dim.m_dceiling, 250.0); })},
                     {10200, Label(u"FLLIM 1")},
                     {10202, Label(u"FLLIM 2")},
                     {9120, Label(u"WLINEDP 0")},
                     {9110, Label(u"WLINEIP 0")},
                     {12110, Label(u"WLINEDPROP 0")},
                     {12112, Label(u"WLINEDP0SV 0")},
                     {12114, Label(u"WLINE0ROTA 0")},
                     {12115, Label(u"WLINE0ROTAV 1")},
                     {12116, Label(u"WLINEIP0 1")}});
    obj.erase(3000);
    // Both stringer structures carry the key 1072: the second one renamed leaves the first.
    std::map<int, Expect> obj_checked = obj;
    {
        const std::size_t head = FindStructAt(f, kObj);
        for (const Rec& r : Children(f, head)) {
            if (r.key == 3000)
                continue;
            Bytes g = f;
            Rename(g, r.index, kUnusedKey);
            KCLoadedProject p;
            const KCProjectFileResult res = Read(g, p);
            const std::string name = "STAIR_OBJ key " + std::to_string(r.key) + "/" + std::to_string(r.ext);
            Expect e = obj_checked.at(r.key);
            if (r.key == 1072 && r.ext == 1)
                e = Label(u"STRINGS 1");
            if (e.label) {
                EXPECT_EQ(Narrow(res.m_label), Narrow(e.label)) << name;
            } else {
                ASSERT_TRUE(res.Ok()) << name << ": " << Narrow(res.m_label);
                if (e.check)
                    e.check(p);
            }
        }
    }
    RenameEach(f, {{16, 0}, {1024, 0}},
               {{4100, Label(u"INFO 1")}, {4102, Label(u"INFO 3")}, {4110, Label(u"INFO 4")},
                {4104, Default([](const KCLoadedProject& p) { EXPECT_EQ(p.m_stair->m_info.m_calc_mode, 1); })}},
               u"?", "INFO");
    RenameEach(f, {{16, 0}, {1032, 0}}, {}, u"ORIGIN", "ORIGIN");
    const double delta = [&] {
        KCLoadedProject p;
        EXPECT_TRUE(Read(f, p).Ok());
        return p.m_stair->m_constr.m_bm_btm_delta;
    }();
    RenameEach(f, {{16, 0}, {1064, 0}},
               {{6317, Default([delta](const KCLoadedProject& p) { EXPECT_EQ(p.m_stair->m_constr.m_str_btm_dcut, delta); })},
                {6321, Default([](const KCLoadedProject& p) {
                     EXPECT_EQ(p.m_stair->m_constr.m_str_btm_dmiter, p.m_stair->m_constr.m_bm_btm_dhor);
                 })},
                {6334, Default([](const KCLoadedProject& p) { EXPECT_EQ(p.m_stair->m_constr.m_profile_type10_height, 0.0); })},
                {6382, kFine},
                {6380, Default([](const KCLoadedProject& p) { EXPECT_EQ(p.m_stair->m_constr.m_use_step_mount, 0); })},
                {6366, Default([](const KCLoadedProject& p) { EXPECT_EQ(p.m_stair->m_constr.m_toptread_strh, 200.0); })}},
               u"CONSTRUCTION", "CONSTR");
    RenameEach(f, {{16, 0}, {1048, 0}},
               {{4400, Label(u"DIM 1")}, {4410, Label(u"DIM 2")}, {4420, Label(u"DIM 3")}, {4430, Label(u"DIM 4")},
                {4440, Label(u"DIM 5")}, {4460, Label(u"DIM 7")}, {4470, Label(u"DIM 8")}, {4480, Label(u"DIM 9")},
                {4490, Label(u"DIM 10")}, {4510, Label(u"DIM 12")}, {4560, Label(u"DIM 17")},
                {4569, Default([](const KCLoadedProject& p) {
                     EXPECT_EQ(p.m_stair->m_dim.m_ovl_wall, p.m_stair->m_dim.m_overlap);
                 })},
                {4570, Label(u"DIM 19")},
                // The count follows from the stored per-step values.
                {4590, Default([&](const KCLoadedProject& p) {
                     KCLoadedProject whole;
                     ASSERT_TRUE(Read(f, whole).Ok());
                     EXPECT_EQ(p.m_stair->m_dim.m_nrises, whole.m_stair->m_dim.m_nrises);
                 })}},
               u"?", "DIM");
    // Without the rise count a stair of calculation mode 1 loads with its own count, whatever it
    // is, and with its steps as saved.
    for (int rises : {12, 15, 19, 20, 21, 24}) {
        SCOPED_TRACE(rises);
        std::unique_ptr<ACStair> s = realstairs::BuildStair(realstairs::StairCases()[0]);
        ASSERT_EQ(s->SetNRises(rises), 0);
        auto d = MakeDoc(std::move(s), KC_KIND_STAIR);
        const ACStair& saved = *d->doc->m_stair;
        Bytes g = SaveBytes(*d->doc);
        Rename(g, FindKey(g, {{16, 0}, {1048, 0}}, 4590), kUnusedKey);
        KCLoadedProject p;
        ASSERT_TRUE(Read(g, p).Ok()) << Narrow(Read(g, p).m_label);
        EXPECT_EQ(p.m_stair->m_dim.m_nrises, saved.m_dim.m_nrises);
        ASSERT_EQ(p.m_stair->m_wline.GetPointCount(), saved.m_wline.GetPointCount());
        for (int i = 0; i < saved.m_wline.GetPointCount(); ++i)
            EXPECT_NEAR(p.m_stair->m_wline.m_points[i].x, saved.m_wline.m_points[i].x, 1e-6);
    }
    // In measured mode the 20 rises are all the default gives.
    {
        Bytes g = SavedMeasuredStair();
        Rename(g, FindKey(g, {{16, 0}, {1048, 0}}, 4590), kUnusedKey);
        KCLoadedProject p;
        ASSERT_TRUE(Read(g, p).Ok());
        EXPECT_EQ(p.m_stair->m_dim.m_nrises, 20);
    }
    // A file without the stringers' edge options opens with the rounded stringers of a new stair.
    for (int k = 0; k < 2; ++k) {
        const std::map<int, Expect> edge = {{7545, Default([k](const KCLoadedProject& p) {
                                                 EXPECT_EQ(p.m_stair->m_strings[k].m_edge_options, 2);
                                             })}};
        RenameEach(f, {{16, 0}, {1072, k}}, edge, k ? u"STRINGS 1" : u"STRINGS 0", k ? "STRINGS 1" : "STRINGS 0");
    }
}

// The railing of kinds 1000 and 2000: optional keys and their defaults, every other key fails.
void BanisterKeys(const Bytes& f)
{
    auto ban = [](const KCLoadedProject& p) -> const ACBanister& {
        return p.m_stair ? p.m_stair->m_banister : p.m_rect_stair->m_banister;
    };
    RenameEach(f, {{16, 0}, {2010, 0}},
               {{20053, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_fill_d[1], 10.0); })},
                {20051, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_fill_dlower[0], 0.0); })},
                {20052, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_fill_dupper[1], 0.0); })},
                {20100, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_fb_valid[0], 0); })},
                {20110, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_fb_dpost[0], 0.0); })},
                {20120, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_corner_measurement[1], 0); })},
                {20150, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_inner_lnd_deltas[4], 0.0); })},
                {20160, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_inner_min_ala_len, 0.0); })},
                {20170, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_use_mount[0], 0); })},
                {20180, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_mount_type[1], 0); })},
                {20260, kFine},
                {20270, kFine},
                {20300, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_print_params[31], 0); })},
                {20350, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_ctrl_mask, 3); })},
                {20355, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_ctrl_h0, 900.0); })},
                {20356, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_ctrl_h1, 1100.0); })}},
               u"BANISTER", "BANISTER");
    auto sp = [&](const KCLoadedProject& p) -> const ACBanisterSidePart& { return ban(p).m_side_parts[0]; };
    // The control records are read only for a count above 0.
    const bool controls = I32(f, At(FindKey(f, {{16, 0}, {2010, 0}, {2020, 0}}, 21420)) + 8) > 0;
    RenameEach(f, {{16, 0}, {2010, 0}, {2020, 0}},
               {{21081, Default([&](const KCLoadedProject& p) { EXPECT_EQ(sp(p).m_hhr_step, sp(p).m_hhr_lnd); })},
                {21135, Default([&](const KCLoadedProject& p) { EXPECT_EQ(sp(p).m_baseline, 0); })},
                {21175, Default([&](const KCLoadedProject& p) { EXPECT_EQ(sp(p).m_bend_mask, 0); })},
                {21177, kFine},
                {21420, Default([&](const KCLoadedProject& p) { EXPECT_EQ(sp(p).m_ncontrols, 0); })},
                {21430, controls ? Label(u"BANISTER") : kFine},
                {21440, Default([&](const KCLoadedProject& p) { EXPECT_EQ(sp(p).m_control_mask, 0); })},
                {21510, Default([&](const KCLoadedProject& p) { EXPECT_EQ(sp(p).m_fb_mask, 0); })},
                {21550, kFine}, {21551, kFine}, {21560, kFine}, {21561, kFine}, {21570, kFine},
                {21580, Default([&](const KCLoadedProject& p) { EXPECT_EQ(sp(p).m_fb_dstep, 0.0); })},
                {21581, Default([&](const KCLoadedProject& p) { EXPECT_EQ(sp(p).m_fb_dlnd, 0.0); })}},
               u"BANISTER", "BANSP 0");
}

TEST(ProjectFileKeysRenamed, RailingOfStairWithWindingSteps) { BanisterKeys(SavedStair()); }

TEST(ProjectFileKeysRenamed, StairWithRectangularSteps)
{
    const Bytes& f = SavedRectStair();
    RenameEach(f, {{16, 0}, {1024, 0}},
               {{4100, Label(u"INFO 1")}, {4101, Label(u"INFO 2")}, {4102, Label(u"INFO 3")}, {4110, Label(u"INFO 5")}},
               u"?", "INFO");
    const std::map<int, Expect> dim = {
        {4600, Label(u"DIM 1")},   {4686, Label(u"DIM 2")},   {4640, Label(u"DIM 3")},   {4642, Label(u"DIM 4")},
        {4644, Label(u"DIM 5")},   {4646, Label(u"DIM 6")},   {4647, Label(u"DIM 7")},   {4634, Label(u"DIM 8")},
        {4636, Label(u"DIM 9")},   {4612, Label(u"DIM 10")},  {4614, Label(u"DIM 11")},  {4660, Label(u"DIM 12")},
        {4662, Label(u"DIM 12a")}, {4664, Label(u"DIM 12b")}, {4692, Label(u"DIM 14")},  {4690, Label(u"DIM 15")},
        {4400, Label(u"DIM 16")},  {4410, Label(u"DIM 17")},  {4412, kFine},             {4420, Label(u"DIM 18")},
        {4430, Label(u"DIM 19")},  {4480, Label(u"DIM 20")},  {4490, Label(u"DIM 21")},  {4510, Label(u"DIM 22")},
        {4684, Label(u"DIM 23")},  {4682, Label(u"DIM 24")},  {4520, Label(u"DIM 25")},  {4530, Label(u"DIM 26")},
        {4540, Label(u"DIM 27")},  {4550, Label(u"DIM 28")},  {4560, Label(u"DIM 29")},  {4569, Label(u"DIM 30")},
        {4570, Label(u"DIM 31")},  {4632, Label(u"DIM 32")},  {4590, Label(u"DIM 32a")}, {4616, Label(u"DIM 33")},
        {4618, Label(u"DIM 34")},  {4610, Label(u"DIM 35")}};
    RenameEach(f, {{16, 0}, {1048, 0}}, dim, u"?", "DIM");
    // The stair-level values: defaults for all four.
    const Bytes g = [&] {
        Bytes h = f;
        for (int key : {10300, 10210, 10200, 10202})
            Rename(h, FindKey(h, kObj, key), kUnusedKey);
        return h;
    }();
    KCLoadedProject p;
    ASSERT_TRUE(Read(g, p).Ok());
    const ACRectStair& s = *p.m_rect_stair;
    EXPECT_EQ(s.m_dceiling, 250.0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.m_info.m_inner_fllim[i], 0.0);
        EXPECT_EQ(s.m_info.m_outer_fllim[i], 0.0);
    }
    for (int i = 0; i < s.m_info.m_nwlines; ++i) {
        double lo = 0.0, hi = 0.0;
        s.GetWLineDistanceLimits(i, lo, hi);
        EXPECT_EQ(s.m_info.m_dwline[i], (lo + hi) / 2.0) << i;
        EXPECT_GT(hi, lo);
    }
    BanisterKeys(f);
}

TEST(ProjectFileKeysRenamed, SpiralStair)
{
    const Bytes& f = SavedSpiralStair();
    RenameEach(f, {{16, 0}, {1024, 0}}, {{4096, Label(u"INFO 1")}, {4104, Label(u"INFO 3")}, {4112, Label(u"INFO 5")}},
               u"?", "INFO");
    {
        Bytes g = f;
        Rename(g, FindKey(g, kObj, 11200), kUnusedKey);
        Rename(g, FindKey(g, kObj, 11100), kUnusedKey);
        KCLoadedProject p;
        ASSERT_TRUE(Read(g, p).Ok()) << Narrow(p.m_spiral_stair ? u"" : u"");
        EXPECT_EQ(p.m_spiral_stair->m_is_spiral, 1);
        EXPECT_EQ(p.m_spiral_stair->m_from_steps, 0);
    }
    RenameEach(f, {{16, 0}, {1032, 0}},
               {{4200, Label(u"ORIGIN 1")}, {4204, Label(u"ORIGIN 2")}, {4208, Label(u"ORIGIN 3")}, {4212, Label(u"ORIGIN 4")}},
               u"?", "ORIGIN");
    RenameEach(f, {{16, 0}, {1064, 0}},
               {{6200, Default([](const KCLoadedProject& p) { EXPECT_EQ(p.m_spiral_stair->m_constr.m_version, 0); })},
                {6300, Label(u"CONSTR 1")},
                {6301, Default([](const KCLoadedProject& p) { EXPECT_EQ(p.m_spiral_stair->m_constr.m_subtype, 0); })},
                {6312, Label(u"CONSTR 4")}, {6316, Label(u"CONSTR 5")}, {6320, Label(u"CONSTR 6")},
                {6324, Label(u"CONSTR 7")}, {6328, Label(u"CONSTR 8")}, {6332, Label(u"CONSTR 9")},
                {6336, Label(u"CONSTR 10")}, {6340, Label(u"CONSTR 11")}, {6344, Label(u"CONSTR 12")},
                {6348, Label(u"CONSTR 13")}, {6352, Label(u"CONSTR 14")}, {6356, Label(u"CONSTR 15")},
                {6360, Label(u"CONSTR 16")}, {6364, Label(u"CONSTR 17")}, {6368, Label(u"CONSTR 18")}},
               u"?", "CONSTR");
    RenameEach(f, {{16, 0}, {1048, 0}},
               {{4400, Label(u"DIM 1")}, {4410, Label(u"DIM 2")}, {4420, Label(u"DIM 3")}, {4430, Label(u"DIM 4")},
                {4450, Label(u"DIM 6")}, {4470, Label(u"DIM 8")}, {4480, Label(u"DIM 9")}, {4490, Label(u"DIM 10")},
                {4510, Label(u"DIM 12")}, {4560, Label(u"DIM 17")}, {4570, Label(u"DIM 19")}},
               u"?", "DIM");
    RenameEach(f, {{16, 0}, {1056, 0}},
               {{5108, Label(u"STEPS 2")}, {5124, Label(u"STEPS 4")}, {5200, Label(u"STEPS 10")},
                {5208, Label(u"STEPS 11")}, {5232, Label(u"STEPS 14")}, {5240, Label(u"STEPS 15")}},
               u"?", "STEPS");
    auto ban = [](const KCLoadedProject& p) -> const ACSpiralBanister& { return p.m_spiral_stair->m_banister; };
    RenameEach(f, {{16, 0}, {2010, 0}},
               {{20053, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_fill_d[0], 10.0); })},
                {20051, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_fill_dlower[1], 0.0); })},
                {20052, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_fill_dupper[0], 0.0); })},
                {20110, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_fb_dpost[1], 0.0); })},
                {20105, Default([&](const KCLoadedProject& p) { EXPECT_EQ(ban(p).m_fb_valid[0], 0); })},
                // Without the foot-bracket profiles the railing reads fully.
                {20250, kFine}},
               u"BANISTER", "BANISTER");
    auto sp = [&](const KCLoadedProject& p) -> const ACSpiralBanisterSP& { return ban(p).m_sides[1]; };
    RenameEach(f, {{16, 0}, {2010, 0}, {2020, 1}},
               {{21520, Default([&](const KCLoadedProject& p) { EXPECT_EQ(sp(p).m_fb_mask, 0); })},
                {21550, Default([&](const KCLoadedProject& p) { EXPECT_EQ(sp(p).m_r0fb, 0); })},
                {21551, Default([&](const KCLoadedProject& p) { EXPECT_EQ(sp(p).m_r1fb, 0); })},
                {21560, kFine}, {21561, kFine}, {21570, kFine},
                {21580, Default([&](const KCLoadedProject& p) { EXPECT_EQ(sp(p).m_fb_dstep, 0.0); })},
                {21581, kFine}},
               u"BANISTER", "BANSP 1");
}

// --- Particular records ---

TEST(ProjectFileRead, ParticularRecords)
{
    // 19 colours: the colours are left as they were.
    {
        Bytes f = SavedStair();
        SetField(f, FindKey(f, kObj, 3103), 12, 19);
        KCLoadedProject p;
        ASSERT_TRUE(Read(f, p).Ok());
        EXPECT_EQ(p.m_3d.m_has_colors, 0);
        EXPECT_EQ(p.m_3d.m_has_materials, 1);
    }
    // A railing of five side parts.
    {
        Bytes f = SavedStair();
        SetField(f, FindStructAt(f, {{16, 0}, {2010, 0}, {2020, 5}}), 12, 6);
        KCLoadedProject p;
        EXPECT_EQ(Narrow(Read(f, p).m_label), "BANISTER");
    }
    // One edge angle short: the label and the number of steps asked for.
    {
        Bytes f = SavedStair();
        const std::size_t at = FindKey(f, kObj, 12110);
        const int n = I32(f, At(at) + 12);
        ShortenArray(f, at, n - 1);
        kctest::TraceCapture trace;
        KCLoadedProject p;
        EXPECT_EQ(Narrow(Read(f, p).m_label), "WLINEDPROP 0");
        const std::string size = "size=" + std::to_string(n);
        EXPECT_TRUE(trace.Has(std::u16string(size.begin(), size.end())));
    }
    // Not a spiral stair.
    {
        Bytes f = SavedSpiralStair();
        SetField(f, FindKey(f, {{16, 0}, {1024, 0}}, 4096), 8, 6);
        KCLoadedProject p;
        EXPECT_EQ(Narrow(Read(f, p).m_label), "NO SPIRAL");
    }
    // Fill-beam counts the railing dialog gives (0..50) and a negative one (no beams) open as
    // saved.
    for (const std::int32_t n : {0, 50, -1}) {
        Bytes f = SavedStair();
        SetField(f, FindKey(f, {{16, 0}, {2010, 0}, {2020, 0}}, 21330), 8, n);
        Bytes g = SavedSpiralStair();
        SetField(g, FindKey(g, {{16, 0}, {2010, 0}, {2020, 0}}, 21330), 8, n);
        KCLoadedProject p, q;
        ASSERT_TRUE(Read(f, p).Ok()) << n;
        ASSERT_TRUE(Read(g, q).Ok()) << n;
        EXPECT_EQ(p.m_stair->m_banister.m_side_parts[0].m_fill_nbeams, n);
        EXPECT_EQ(q.m_spiral_stair->m_banister.m_sides[0].m_fill_nbeams, n);
    }
    // A save writes at most 50 (what the railing dialog gives), so that it opens.
    {
        auto d = MakeDoc(realstairs::BuildStair(realstairs::StairCases()[2]), KC_KIND_STAIR);
        d->doc->m_stair->m_banister.m_side_parts[0].m_fill_nbeams = 60;
        const Bytes f = SaveBytes(*d->doc);
        KCLoadedProject p;
        ASSERT_TRUE(Read(f, p).Ok());
        EXPECT_EQ(p.m_stair->m_banister.m_side_parts[0].m_fill_nbeams, 50);
    }
    // A count above them is refused, and the error list names the key and the count.
    {
        Bytes f = SavedSpiralStair();
        SetField(f, FindKey(f, {{16, 0}, {2010, 0}, {2020, 1}}, 21330), 8, 51);
        kctest::TraceCapture trace;
        KCLoadedProject p;
        EXPECT_EQ(Narrow(Read(f, p).m_label), "BANSP_FILL_NBEAMS");
        EXPECT_TRUE(trace.Has(u"BANSP_FILL_NBEAMS: 51 Füllstäbe (höchstens 50)."));
    }
    // Foot-bracket modes of the spiral railing come back.
    {
        KCLoadedProject p;
        ASSERT_TRUE(Read(SavedSpiralStair(), p).Ok());
        for (const ACSpiralBanisterSP& sp : p.m_spiral_stair->m_banister.m_sides) {
            EXPECT_EQ(sp.m_r0fb, -3);
            EXPECT_EQ(sp.m_r1fb, -2);
        }
    }
    // Texts without terminator end at their last unit.
    {
        Bytes f = SavedStair();
        const std::size_t at = FindKey(f, kObj, 4000);
        std::memset(f.data() + At(at + 1), 'A', 512);
        KCLoadedProject p;
        ASSERT_TRUE(Read(f, p).Ok());
        EXPECT_EQ(p.m_stair->m_name[255], 0);
        EXPECT_EQ(std::u16string(p.m_stair->m_name).size(), 255u);
    }
}

TEST(ProjectFileRead, NoRailingCountGivesAFreshRailingSavedWithCountOne)
{
    Bytes f = SavedRectStair();
    SetField(f, FindKey(f, kObj, 4050), 8, 0);
    auto d = MakeDoc<ACRectStair>(nullptr, KC_KIND_RECT_STAIR);
    ASSERT_TRUE(KCLoadProjectFromMemory(*d->doc, f.data(), f.size()).Ok());
    EXPECT_EQ(d->doc->m_rect_stair->m_nbanisters, 1);
    const ACBanisterSidePart& sp = d->doc->m_rect_stair->m_banister.m_side_parts[0];
    // The posts a fresh railing places: 120 inside both ends of the post range, at most 1200
    // apart.
    ASSERT_GE(sp.m_nposts, 2);
    EXPECT_NEAR(sp.m_posts[0].m_station, sp.m_post_range0 + 120.0, 1e-6);
    EXPECT_NEAR(sp.m_posts[sp.m_nposts - 1].m_station, sp.m_post_range1 - 120.0, 1e-6);
    for (int i = 1; i < sp.m_nposts; ++i)
        EXPECT_LE(sp.m_posts[i].m_station - sp.m_posts[i - 1].m_station, 1200.0 + 1e-6) << i;
    const Bytes g = SaveBytes(*d->doc);
    EXPECT_EQ(I32(g, At(FindKey(g, kObj, 4050)) + 8), 1);
    EXPECT_NE(FindStructAt(g, {{16, 0}, {2010, 0}}), SIZE_MAX);
}

// Stored projects keep their posts: a read never places the posts of a new railing. These files
// were saved when a new railing had a post 120 inside each end of a flight side and none between.
TEST(ProjectFileRead, StoredPostsStayAsSaved)
{
    for (const char* name : {"1000_one_flight_beams.kc6", "2000_one_flight_beams.kc6"}) {
        std::ifstream in(kctest::DataPath(std::string("projects/") + name), std::ios::binary);
        const Bytes f{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        KCLoadedProject p;
        ASSERT_TRUE(Read(f, p).Ok()) << name;
        const ACBanister& b = p.m_stair ? p.m_stair->m_banister : p.m_rect_stair->m_banister;
        for (int k : {0, 3}) {
            const ACBanisterSidePart& sp = b.m_side_parts[k];
            ASSERT_EQ(sp.m_nposts, 2) << name << ", side part " << k;
            EXPECT_NEAR(sp.m_posts[0].m_station, sp.m_post_range0 + 120.0, 1e-6) << name << ", side part " << k;
            EXPECT_NEAR(sp.m_posts[1].m_station, sp.m_post_range1 - 120.0, 1e-6) << name << ", side part " << k;
            EXPECT_GT(sp.m_posts[1].m_station - sp.m_posts[0].m_station, 1200.0) << name << ", side part " << k;
        }
    }
}

// --- The railing import ---

TEST(ProjectFileRead, RailingImport)
{
    auto tree_of = [](const Bytes& f, BCTreeFile& tree) {
        ASSERT_EQ(tree.LoadFromMemory(f.data(), f.size()), 0);
        int major = 0, minor = 0;
        ASSERT_EQ(KIFBCheckHeader(tree, major, minor), 1);
    };
    // Only the importable values: a changed control height stays out, a fill distance comes in.
    {
        Bytes f = SavedStair();
        SetDouble(f, FindKey(f, {{16, 0}, {2010, 0}}, 20355), 777.0);
        SetArrayDouble(f, FindKey(f, {{16, 0}, {2010, 0}}, 20050), 0, 33.0);
        SetDouble(f, FindKey(f, {{16, 0}, {2010, 0}, {2020, 3}}, 21090), 44.0);
        SetDouble(f, FindKey(f, {{16, 0}, {2010, 0}, {2020, 3}}, 21080), 1234.0);
        BCTreeFile tree;
        tree_of(f, tree);
        ACBanister b;
        KIFileBufKC4 buf;
        ASSERT_EQ(buf.ReadBanisterOnly(b, tree), 1);
        EXPECT_EQ(b.m_ctrl_h0, 900.0);
        EXPECT_EQ(b.m_fill_delta[0], 33.0);
        EXPECT_EQ(b.m_side_parts[3].m_dhr, 44.0);
        EXPECT_EQ(b.m_side_parts[3].m_hhr_lnd, ACBanisterSidePart().m_hhr_lnd);
    }
    struct Case {
        const char* name;
        std::function<void(Bytes&)> edit;
        const char* label;
    };
    const Case cases[] = {
        {"no root", [](Bytes& f) { Rename(f, 0, kUnusedKey); }, "ROOT"},
        {"no stair", [](Bytes& f) { Rename(f, FindStructAt(f, kObj), kUnusedKey); }, "STAIR"},
        {"railing count 0", [](Bytes& f) { SetField(f, FindKey(f, kObj, 4050), 8, 0); }, "NO BANISTER"},
        {"no railing count", [](Bytes& f) { Rename(f, FindKey(f, kObj, 4050), kUnusedKey); }, "NO BANISTER"},
        {"span past the file", [](Bytes& f) { SetField(f, 0, 8, I32(f, At(0) + 8) + 1); }, "TREE"},
        {"no side distance",
         [](Bytes& f) { Rename(f, FindKey(f, {{16, 0}, {2010, 0}, {2020, 4}}, 21340), kUnusedKey); }, "BANISTER"},
        {"fill beams 51",
         [](Bytes& f) { SetField(f, FindKey(f, {{16, 0}, {2010, 0}, {2020, 4}}, 21330), 8, 51); },
         "BANSP_FILL_NBEAMS"},
    };
    for (const Case& c : cases) {
        Bytes f = SavedStair();
        c.edit(f);
        BCTreeFile tree;
        tree_of(f, tree);
        ACBanister b;
        KIFileBufKC5 buf;
        EXPECT_EQ(buf.ReadBanisterOnly(b, tree), 0) << c.name;
        EXPECT_EQ(Narrow(std::u16string(buf.Label())), c.label) << c.name;
    }
    // A spiral railing without foot-bracket profiles reads whole, but is not imported.
    Bytes f = SavedSpiralStair();
    Rename(f, FindKey(f, {{16, 0}, {2010, 0}}, 20250), kUnusedKey);
    KCLoadedProject p;
    EXPECT_TRUE(Read(f, p).Ok());
    BCTreeFile tree;
    tree_of(f, tree);
    ACSpiralBanister sb;
    KISpiralFileBuf buf;
    EXPECT_EQ(buf.ReadBanisterOnly(sb, tree), 0);
    EXPECT_EQ(Narrow(std::u16string(buf.Label())), "BANISTER");
    BCTreeFile whole;
    tree_of(SavedSpiralStair(), whole);
    EXPECT_EQ(buf.ReadBanisterOnly(sb, whole), 1);
}

// --- Refusals: nothing changes ---

struct Refusal {
    const char* name;
    const Bytes& (*file)();
    std::function<void(Bytes&)> edit;
    KCProjectFileCase result;
    const char* label;
};

void PutRecordField(Bytes& f, Path path, int key, int field, std::int32_t v) { SetField(f, FindKey(f, path, key), field, v); }

std::vector<Refusal> Refusals()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using C = KCProjectFileCase;
    return {
        {"major 4", SavedStair, [](Bytes& f) { PutI32(f, 20, 4); }, C::Version4, ""},
        {"major 6", SavedStair, [](Bytes& f) { PutI32(f, 20, 6); }, C::NotProject, ""},
        {"minor 1", SavedStair, [](Bytes& f) { PutI32(f, 24, 1); }, C::WrongVersion, ""},
        {"not a project", SavedStair, [](Bytes& f) { f[12] = 'k'; }, C::NotProject, ""},
        {"cut to the header", SavedStair, [](Bytes& f) { f.resize(512); }, C::BadStairType, ""},
        {"cut in the middle", SavedStair, [](Bytes& f) { f.resize(f.size() / 2); }, C::ReadFailed, "TREE"},
        {"cut by one record", SavedRectStair, [](Bytes& f) { f.resize(f.size() - 16); }, C::ReadFailed, "TREE"},
        {"cut inside a record", SavedSpiralStair, [](Bytes& f) { f.resize(f.size() - 5); }, C::ReadFailed, "TREE"},
        // Too short for the header: no project file (not a file that failed to open).
        {"empty", SavedStair, [](Bytes& f) { f.clear(); }, C::NotProject, ""},
        {"cut to 511 bytes", SavedStair, [](Bytes& f) { f.resize(511); }, C::NotProject, ""},
        {"header of zeros", SavedStair, [](Bytes& f) { std::fill(f.begin(), f.begin() + 512, 0); }, C::NotProject, ""},
        {"structure span 0", SavedStair, [](Bytes& f) { SetField(f, FindStructAt(f, {{16, 0}, {1048, 0}}), 8, 0); },
         C::ReadFailed, "TREE"},
        {"structure span -1", SavedStair, [](Bytes& f) { SetField(f, FindStructAt(f, {{16, 0}, {1064, 0}}), 8, -1); },
         C::ReadFailed, "TREE"},
        {"structure span past its parent", SavedStair,
         [](Bytes& f) {
             const std::size_t at = FindStructAt(f, {{16, 0}, {1024, 0}});
             SetField(f, at, 8, I32(f, At(at) + 8) + 2);
         },
         C::ReadFailed, "TREE"},
        {"root span past the file", SavedRectStair, [](Bytes& f) { SetField(f, 0, 8, I32(f, At(0) + 8) + 1); },
         C::ReadFailed, "TREE"},
        {"array ext -1", SavedStair, [](Bytes& f) { PutRecordField(f, kObj, 10210, 12, -1); }, C::ReadFailed, "TREE"},
        {"array ext past its payload", SavedStair, [](Bytes& f) { PutRecordField(f, kObj, 10210, 12, 5); },
         C::ReadFailed, "TREE"},
        {"byte array ext past its payload", SavedSpiralStair, [](Bytes& f) { PutRecordField(f, kObj, 4000, 12, 513); },
         C::ReadFailed, "TREE"},
        {"posts 129", SavedStair,
         [](Bytes& f) { PutRecordField(f, {{16, 0}, {2010, 0}, {2020, 0}}, 21400, 8, 129); }, C::ReadFailed,
         "BANISTER"},
        {"posts -1", SavedRectStair,
         [](Bytes& f) { PutRecordField(f, {{16, 0}, {2010, 0}, {2020, 3}}, 21400, 8, -1); }, C::ReadFailed,
         "BANISTER"},
        {"spiral posts 129", SavedSpiralStair,
         [](Bytes& f) { PutRecordField(f, {{16, 0}, {2010, 0}, {2020, 1}}, 21400, 8, 129); }, C::ReadFailed,
         "BANISTER"},
        {"control points 17", SavedStair,
         [](Bytes& f) { PutRecordField(f, {{16, 0}, {2010, 0}, {2020, 0}}, 21420, 8, 17); }, C::ReadFailed,
         "BANISTER"},
        {"fill beams 51", SavedStair,
         [](Bytes& f) { PutRecordField(f, {{16, 0}, {2010, 0}, {2020, 2}}, 21330, 8, 51); }, C::ReadFailed,
         "BANSP_FILL_NBEAMS"},
        {"fill beams 268435460", SavedRectStair,
         [](Bytes& f) { PutRecordField(f, {{16, 0}, {2010, 0}, {2020, 5}}, 21330, 8, 268435460); }, C::ReadFailed,
         "BANSP_FILL_NBEAMS"},
        {"spiral fill beams 100000", SavedSpiralStair,
         [](Bytes& f) { PutRecordField(f, {{16, 0}, {2010, 0}, {2020, 1}}, 21330, 8, 100000); }, C::ReadFailed,
         "BANSP_FILL_NBEAMS"},
        {"measured values 129", SavedMeasuredStair, [](Bytes& f) { PutRecordField(f, kObj, 10150, 8, 129); },
         C::ReadFailed, "MEAS_VAL_CNT"},
        {"step descriptions 65", SavedRectStair,
         [](Bytes& f) { PutRecordField(f, {{16, 0}, {1048, 0}}, 4640, 8, 65); }, C::ReadFailed, "DIM 3"},
        {"step kind of a fourth walking line", SavedRectStair,
         [](Bytes& f) {
             const std::size_t at = FindKey(f, {{16, 0}, {1048, 0}}, 4642);
             const std::int32_t kind = 0x103;
             std::memcpy(f.data() + At(at + 1), &kind, 4);
         },
         C::ReadFailed, "DIM 4"},
        {"spiral turn 12000 degrees", SavedSpiralStair,
         [](Bytes& f) { SetArrayDouble(f, FindKey(f, {{16, 0}, {1048, 0}}, 4430), 0, 12000.0); }, C::ReadFailed,
         "DIM 4"},
        {"spiral turn negative", SavedSpiralStair,
         [](Bytes& f) { SetArrayDouble(f, FindKey(f, {{16, 0}, {1048, 0}}, 4430), 0, -10.0); }, C::ReadFailed,
         "DIM 4"},
        {"spiral tread angle 28087 degrees", SavedSpiralStair,
         [](Bytes& f) { SetArrayDouble(f, FindKey(f, {{16, 0}, {1056, 0}}, 5232), 1, 28087.4); }, C::ReadFailed,
         "STEPS 14"},
        {"spiral tread angle 721 degrees", SavedSpiralStair,
         [](Bytes& f) { SetArrayDouble(f, FindKey(f, {{16, 0}, {1056, 0}}, 5232), 0, 721.0); }, C::ReadFailed,
         "STEPS 14"},
        {"spiral treads of 700 degrees each", SavedSpiralStair,
         [](Bytes& f) {
             const std::size_t at = FindKey(f, {{16, 0}, {1056, 0}}, 5232);
             for (int k = 0; k < I32(f, At(at) + 12); ++k)
                 SetArrayDouble(f, at, k, 700.0);
         },
         C::ReadFailed, "STEPS 14"},
        {"spiral tread angle negative", SavedSpiralStair,
         [](Bytes& f) { SetArrayDouble(f, FindKey(f, {{16, 0}, {1056, 0}}, 5232), 2, -1.0); }, C::ReadFailed,
         "STEPS 14"},
        {"spiral steps 65", SavedSpiralStair, [](Bytes& f) { PutRecordField(f, {{16, 0}, {1056, 0}}, 5200, 8, 65); },
         C::ReadFailed, "STEPS 10"},
        {"stringer points 129", SavedStair, [](Bytes& f) { PutRecordField(f, {{16, 0}, {1072, 1}}, 7510, 8, 129); },
         C::ReadFailed, "STRINGS 1"},
        {"flights 0", SavedStair, [](Bytes& f) { PutRecordField(f, {{16, 0}, {1024, 0}}, 4100, 8, 0); },
         C::ReadFailed, "INFO 1"},
        {"flights 4", SavedRectStair, [](Bytes& f) { PutRecordField(f, {{16, 0}, {1024, 0}}, 4100, 8, 4); },
         C::ReadFailed, "INFO 1"},
        {"walking lines 4", SavedRectStair, [](Bytes& f) { PutRecordField(f, {{16, 0}, {1024, 0}}, 4101, 8, 4); },
         C::ReadFailed, "INFO 2"},
        {"direction 0", SavedStair, [](Bytes& f) { PutRecordField(f, {{16, 0}, {1024, 0}}, 4102, 8, 0); },
         C::ReadFailed, "INFO 3"},
        {"spiral direction 0", SavedSpiralStair,
         [](Bytes& f) { PutRecordField(f, {{16, 0}, {1024, 0}}, 4104, 8, 0); }, C::ReadFailed, "INFO 3"},
        {"storey height NaN", SavedStair,
         [nan](Bytes& f) { SetDouble(f, FindKey(f, {{16, 0}, {1048, 0}}, 4400), nan); }, C::ReadFailed, "DIM 1"},
        {"flight length infinite", SavedRectStair,
         [](Bytes& f) {
             SetArrayDouble(f, FindKey(f, {{16, 0}, {1048, 0}}, 4410), 1, std::numeric_limits<double>::infinity());
         },
         C::ReadFailed, "DIM 17"},
        {"foot-bracket mode NaN", SavedSpiralStair,
         [nan](Bytes& f) { SetDouble(f, FindKey(f, {{16, 0}, {2010, 0}, {2020, 0}}, 21550), nan); }, C::ReadFailed,
         "BANISTER"},
        {"foot-bracket mode 1e300", SavedSpiralStair,
         [](Bytes& f) { SetDouble(f, FindKey(f, {{16, 0}, {2010, 0}, {2020, 0}}, 21550), 1e300); }, C::ReadFailed,
         "BANISTER"},
        {"foot-bracket mode -2.5", SavedSpiralStair,
         [](Bytes& f) { SetDouble(f, FindKey(f, {{16, 0}, {2010, 0}, {2020, 1}}, 21551), -2.5); }, C::ReadFailed,
         "BANISTER"},
        {"post station NaN", SavedStair,
         [nan](Bytes& f) {
             const std::size_t at = FindKey(f, {{16, 0}, {2010, 0}, {2020, 0}}, 21410);
             std::memcpy(f.data() + At(at + 1) + 40, &nan, 8);
         },
         C::ReadFailed, "BANISTER"},
        {"posts out of order", SavedSpiralStair,
         [](Bytes& f) {
             const std::size_t at = FindKey(f, {{16, 0}, {2010, 0}, {2020, 1}}, 21410);
             const double far = 1e5;
             std::memcpy(f.data() + At(at + 1) + 40, &far, 8);
         },
         C::ReadFailed, "BANISTER"},
        {"stringer point infinite", SavedStair,
         [](Bytes& f) {
             const std::size_t at = FindKey(f, {{16, 0}, {1072, 0}}, 7512);
             const double inf = std::numeric_limits<double>::infinity();
             std::memcpy(f.data() + At(at + 1) + 24, &inf, 8);
         },
         C::ReadFailed, "STRINGS 0"},
        {"profile NaN", SavedRectStair,
         [nan](Bytes& f) {
             const std::size_t at = FindKey(f, {{16, 0}, {1064, 0}}, 6336);
             std::memcpy(f.data() + At(at + 1) + 40, &nan, 8);
         },
         C::ReadFailed, "CONSTRUCTION"},
        {"stair type 400", SavedStair, [](Bytes& f) { PutRecordField(f, kObj, 3000, 8, 400); }, C::BadStairType, ""},
    };
}

class ProjectFileRefusal : public ::testing::TestWithParam<Refusal> {};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

TEST_P(ProjectFileRefusal, ChangesNothing)
{
    const Refusal& c = GetParam();
    Bytes f = c.file();
    c.edit(f);
    // A document of another kind, with undo on, modified, 3D words and tables set.
    auto d = MakeDoc(realstairs::BuildRectStair(realstairs::RectCases()[1]), KC_KIND_RECT_STAIR);
    CKalvornDoc& doc = *d->doc;
    ASSERT_TRUE(doc.TakeBackup());
    doc.SetModifiedFlag(1);
    doc.m_3d.m_3d_render_mode = 5;
    doc.m_3d.m_3d_display_mask = 6;
    doc.m_3d.m_3d_view_word = 7;
    int live[KC_3D_TABLE_SIZE] = {};
    d->shell.m_ogl_colors_live = live;
    const ACRectStair model(*doc.m_rect_stair);
    const ACRectStair backup(*doc.m_rect_stair_backup);
    const doctest::FakeShell before = d->shell;
    d->shell.m_events.clear();

    doctest::Messages messages;
    const KCProjectFileResult r = KCLoadProjectFromMemory(doc, f.data(), f.size());
    EXPECT_EQ(r.m_case, c.result);
    EXPECT_EQ(Narrow(r.m_label), c.label);
    EXPECT_FALSE(KCProjectFileMessage(r).empty());

    doctest::ExpectOnlyKind(doc, KC_KIND_RECT_STAIR, c.name);
    stair_compare::ExpectRectStairsEqual(model, *doc.m_rect_stair, "model");
    stair_compare::ExpectRectStairsEqual(backup, *doc.m_rect_stair_backup, "backup");
    EXPECT_EQ(doc.m_undo, 1);
    EXPECT_EQ(doc.m_redo, 0);
    EXPECT_EQ(doc.IsModified(), 1);
    EXPECT_EQ(doc.m_3d.m_3d_render_mode, 5u);
    EXPECT_EQ(doc.m_3d.m_3d_display_mask, 6u);
    EXPECT_EQ(doc.m_3d.m_3d_view_word, 7u);
    EXPECT_EQ(std::memcmp(d->shell.m_ogl_color, before.m_ogl_color, sizeof before.m_ogl_color), 0);
    EXPECT_EQ(std::memcmp(d->shell.m_ogl_material, before.m_ogl_material, sizeof before.m_ogl_material), 0);
    EXPECT_EQ(std::memcmp(d->shell.m_ogl_int_params, before.m_ogl_int_params, sizeof before.m_ogl_int_params), 0);
    EXPECT_EQ(live[0], 0);
    EXPECT_EQ(d->shell.m_app_type, KC_KIND_RECT_STAIR);
    EXPECT_TRUE(d->shell.m_events.empty());
    EXPECT_TRUE(messages.Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectFileRefusal, ::testing::ValuesIn(Refusals()),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

// --- A load that succeeds applies everything ---

TEST(ProjectFileLoad, AppliesTheStairAndThe3DValues)
{
    const Bytes& f = SavedSpiralStair();
    auto d = MakeDoc(realstairs::BuildRectStair(realstairs::RectCases()[1]), KC_KIND_RECT_STAIR);
    CKalvornDoc& doc = *d->doc;
    ASSERT_TRUE(doc.TakeBackup());
    int live[KC_3D_TABLE_SIZE] = {};
    d->shell.m_ogl_colors_live = live;
    for (int& c : d->shell.m_ogl_color)
        c = 0;
    d->shell.m_events.clear();
    ASSERT_TRUE(KCLoadProjectFromMemory(doc, f.data(), f.size()).Ok());
    doctest::ExpectOnlyKind(doc, KC_KIND_SPIRAL_STAIR, "loaded");
    EXPECT_EQ(d->shell.m_app_type, KC_KIND_SPIRAL_STAIR);
    EXPECT_EQ(doc.m_undo, 0);
    EXPECT_EQ(d->shell.m_ogl_color[3], 0x102030 + 3);
    EXPECT_EQ(live[3], 0x102030 + 3);
    EXPECT_EQ(d->shell.m_ogl_int_params[19], 7 * 19);
    // The option words of the saved document (its defaults).
    const KC3DOptionWords defaults;
    EXPECT_EQ(doc.m_3d.m_3d_render_mode, defaults.m_3d_render_mode);
    EXPECT_EQ(doc.m_3d.m_3d_display_mask, defaults.m_3d_display_mask);
    ASSERT_FALSE(d->shell.m_events.empty());
    EXPECT_EQ(d->shell.m_events.back(), "views 1");
}

// Earlier saves wrote two posts at one station where a side's post range had shrunk (a stair
// made anew with fewer flights, a spiral stair turned less): such a file opens, the two posts
// read as one with a line in the error list, and the stair then saves and reads as itself.
TEST(ProjectFileRead, TwoPostsAtOneStationReadAsOne)
{
    struct Case {
        const char* name;
        std::function<Bytes()> file;
        int duplicates;  // posts at a station of another, 0 when the file is as saved
    };
    auto file = [](const char* name) {
        std::ifstream in(kctest::DataPath(std::string("projects/") + name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    };
    // The first post of a side part moved onto the second.
    auto doubled = [](const Bytes& saved, int part) {
        Bytes f = saved;
        const std::size_t at = FindKey(f, {{16, 0}, {2010, 0}, {2020, part}}, 21410);
        std::memcpy(f.data() + At(at + 1) + 40, f.data() + At(at + 1) + 64 + 40, 8);
        return f;
    };
    const std::vector<Case> cases = {
        {"winding stair, post doubled", [&] { return doubled(SavedStair(), 0); }, 1},
        {"spiral stair, post doubled", [&] { return doubled(SavedSpiralStair(), 1); }, 1},
        {"new two-flight stair over three flights", [&] { return file("1000_three_then_two_flights.kc6"); }, -1},
        {"new one-flight stair over two flights", [&] { return file("1000_two_then_one_flight.kc6"); }, -1},
        {"spiral stair turned to 360 degrees", [&] { return file("3000_spiral_360.kc6"); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes f = c.file();
        ASSERT_GT(f.size(), 512u);
        KCLoadedProject p;
        kctest::TraceCapture trace;
        const KCProjectFileResult r = KCReadProjectFromMemory(f.data(), f.size(), p);
        ASSERT_TRUE(r.Ok()) << Narrow(KCProjectFileMessage(r)) << " " << Narrow(r.m_label);
        int told = 0;
        for (const std::u16string& line : trace.Errors())
            told += line.find(u"Zwei Pfosten bei Station") != std::u16string::npos;
        if (c.duplicates >= 0)
            EXPECT_EQ(told, c.duplicates);
        else
            EXPECT_GT(told, 0);
        // Saved again, the stair reads as itself.
        auto d = p.m_stair ? MakeDoc(std::move(p.m_stair), KC_KIND_STAIR)
                           : MakeDoc(std::move(p.m_spiral_stair), KC_KIND_SPIRAL_STAIR);
        const Bytes again = SaveBytes(*d->doc);
        KCLoadedProject q;
        ASSERT_TRUE(KCReadProjectFromMemory(again.data(), again.size(), q).Ok());
        auto e = q.m_stair ? MakeDoc(std::move(q.m_stair), KC_KIND_STAIR)
                           : MakeDoc(std::move(q.m_spiral_stair), KC_KIND_SPIRAL_STAIR);
        EXPECT_EQ(SaveBytes(*e->doc), again);
    }
}

// --- Saves that fail ---

TEST(ProjectFileSave, FailedWriteKeepsThePreviousFile)
{
    auto d = MakeDoc(realstairs::BuildStair(realstairs::StairCases()[1]), KC_KIND_STAIR);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kc_save_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "p.kc6";
    const std::u16string path = file.u16string();
    {
        std::ofstream out(file, std::ios::binary);
        out << "previous project";
    }
    d->doc->SetModifiedFlag(1);
    {
        kctest::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Ok());
        EXPECT_EQ(KCSaveProject(*d->doc, path.c_str()).m_case, KCProjectFileCase::CannotWrite);
    }
    std::ifstream in(file, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "previous project");
    EXPECT_EQ(d->doc->IsModified(), 1);

    // A write buffer that fills up inside the railing: its message, the save's, and no file.
    const std::filesystem::path other = dir / "q.kc6";
    const std::u16string other_path = other.u16string();
    doctest::Messages messages;
    const int small = 512 + 16 * 1500;
    EXPECT_EQ(KCSaveProject(*d->doc, other_path.c_str(), small).m_case, KCProjectFileCase::CannotCreate);
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::u16string>{u"WriteBanisterSidePart: m_bctf_error", u"OnSaveDocument: m_bctf_error"}));
    EXPECT_FALSE(std::filesystem::exists(other));

    // A write-protected project is refused with its message, and stays as it is.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const KCProjectFileResult refused = KCSaveProject(*d->doc, path.c_str());
    EXPECT_EQ(refused.m_case, KCProjectFileCase::CannotWrite);
    EXPECT_EQ(KCProjectFileMessage(refused), file.u16string() + u" ist schreibgeschützt.");
    std::ifstream again(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()),
              "previous project");
    EXPECT_EQ(d->doc->IsModified(), 1);

    // A FIFO or a folder, also behind a link, is never replaced by a project: refused with its
    // message, and it stays what it was.
    const std::filesystem::path fifo = dir / "fifo.kc6";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_symlink(fifo, dir / "link.kc6");
    std::filesystem::create_directory(dir / "folder.kc6");
    const struct {
        std::filesystem::path target;
        std::filesystem::path node;
        const char16_t* why;
    } nodes[] = {
        {fifo, fifo, u" lässt sich nicht speichern: Das ist ein Gerät, eine Pipe oder ein Socket, keine Datei."},
        {dir / "link.kc6", fifo, u" lässt sich nicht speichern: Das ist ein Gerät, eine Pipe oder ein Socket, keine Datei."},
        {dir / "folder.kc6", dir / "folder.kc6", u" lässt sich nicht speichern: Das ist ein Ordner, keine Datei."},
    };
    for (const auto& n : nodes) {
        const KCProjectFileResult r = KCSaveProject(*d->doc, n.target.u16string().c_str());
        EXPECT_EQ(r.m_case, KCProjectFileCase::CannotWrite);
        EXPECT_EQ(KCProjectFileMessage(r), n.target.u16string() + n.why);
        const auto status = std::filesystem::symlink_status(n.node).type();
        EXPECT_TRUE(status == std::filesystem::file_type::fifo || status == std::filesystem::file_type::directory);
    }
    EXPECT_EQ(d->doc->IsModified(), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// A save only reads the model: the flight-limit arrays (for a spiral stair: corrections, usable
// radii and walking-area bounds) stay as they were, and so does every later recalculation.
template <class Model>
void ExpectSaveLeavesLimits(CKalvornDoc& doc, Model& limits_owner, auto recalc)
{
    auto limits = [&] {
        std::vector<double> v;
        for (int i = 0; i < 3; ++i) {
            v.push_back(limits_owner.m_inner_fllim[i]);
            v.push_back(limits_owner.m_outer_fllim[i]);
        }
        return v;
    };
    const std::vector<double> before = limits();
    const Bytes f = SaveBytes(doc);
    ASSERT_GT(f.size(), 512u);
    EXPECT_EQ(limits(), before);
    recalc();
    EXPECT_EQ(limits(), before);
}

}  // namespace

TEST(ProjectFileSave, SavingLeavesTheModelAsItWas)
{
    {
        auto d = MakeDoc(realstairs::BuildSpiralStair(realstairs::SpiralCases()[2]), KC_KIND_SPIRAL_STAIR);
        ACSpiralStair& s = *d->doc->m_spiral_stair;
        const double walk_r = s.m_steps.m_dwline[1];
        ExpectSaveLeavesLimits(*d->doc, s.m_steps, [&] { ASSERT_EQ(s.SpiralRecalcFlight(0), 0); });
        EXPECT_EQ(s.m_steps.m_dwline[1], walk_r);
    }
    {
        auto d = MakeDoc(realstairs::BuildRectStair(realstairs::RectCases()[2]), KC_KIND_RECT_STAIR);
        ExpectSaveLeavesLimits(*d->doc, d->doc->m_rect_stair->m_info, [] {});
    }
    {
        auto d = MakeDoc(realstairs::BuildStair(realstairs::StairCases()[2]), KC_KIND_STAIR);
        ExpectSaveLeavesLimits(*d->doc, d->doc->m_stair->m_dim, [] {});
    }
}

// A side part too short for its elements holds them back in the model; the file keeps the
// elements the user chose, and a stair read back has them again.
TEST(ProjectFileSave, HeldRailingElementsAreSavedAsChosen)
{
    auto d = MakeDoc(realstairs::BuildStair(realstairs::StairCases()[2]), KC_KIND_STAIR);
    ACBanisterSidePart& sp = d->doc->m_stair->m_banister.m_side_parts[0];
    ASSERT_NE(sp.m_valid_mask, 0);
    sp.m_held.mask = 3;
    sp.m_valid_mask = 0;
    const Bytes f = SaveBytes(*d->doc);
    KCLoadedProject p;
    ASSERT_TRUE(Read(f, p).Ok());
    ASSERT_NE(p.m_stair, nullptr);
    EXPECT_EQ(p.m_stair->m_banister.m_side_parts[0].ChosenElements(), 3);
    EXPECT_EQ(sp.m_valid_mask, 0);  // the model keeps them held
}

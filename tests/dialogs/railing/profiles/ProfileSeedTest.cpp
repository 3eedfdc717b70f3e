/*
 * Checks the shipped catalogue and the user template in the build tree. Every default profile of
 * ProfileRecord must match exactly one catalogue section, and shipped section areas must agree
 * with their geometry. The template must save byte for byte unchanged. The user's file is located
 * through XDG_DATA_HOME or HOME and seeded from the template only when missing. ShippedCatalogue
 * reads the build-tree files through KDProfileList. The tests then compare the entries with the
 * record defaults, recompute areas and masses from the dimensions, and exercise
 * KDUserCataloguePath and KDSeedUserCatalogue with a scoped environment and temporary folders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "dialogs/railing/profiles/KDProfileFiles.h"
#include "dialogs/railing/profiles/KDProfileList.h"
#include "model/ProfileRecord.h"
#include "tests/common/ScopedEnv.h"
#include "tests/common/TraceCapture.h"
#include "tests/dialogs/railing/profiles/ProfileFixture.h"

namespace {

using namespace kdtest;

// The shipped catalogue of the build tree with the template as the user's file.
KDProfileList ShippedCatalogue(int type_min, int type_max)
{
    KDProfileList list;
    list.m_path_shipped = KDShippedCataloguePath(BuildDataDir());
    // The template stands in as the user's file, so reading the shipped data touches no user data.
    list.m_path_user = KDUserCatalogueTemplatePath(BuildDataDir());
    // A failed read is reported but the list is still returned, so the caller's checks run on
    // whatever was read.
    EXPECT_EQ(list.ReadLists(type_min, type_max), 0);
    return list;
}

// Values of the default record that are its own and not the catalogue section's.
enum Own { kOwnNone = 0, kOwnB = 1, kOwnArea = 2, kOwnMass = 4 };

struct DefaultCase {
    const char* name;
    std::function<void(ProfileRecord&)> fill;
    // Only as many D values as listed are compared, so a case may check a prefix of the section's
    // values.
    std::vector<double> dims;  // D0, D1, ... of the section, worked by hand from its geometry
    // A bitmask of Own flags; each set flag skips the comparison of that record value with the
    // section.
    int own;
};

// Mass per metre of S235JR (7.85 kg/dm³) from an area in cm², in hundredths, rounded half up.
long long MassHundredths(double area) { return (std::llround(area * 100.0) * 785 + 500) / 1000; }

TEST(ProfileSeed, EveryDefaultProfileFindsItsSection)
{
    // Each call fixes a part number and yields a filler for that banister part, so the table can
    // hold one filler per row.
    const auto banister = [](int part) { return [part](ProfileRecord& r) { SetDefaultBanisterProfile(part, r); }; };
    const auto constr = [](int type, int lateral) {
        return [type, lateral](ProfileRecord& r) { SetDefaultConstrProfile(type, r, lateral); };
    };
    const DefaultCase cases[] = {
        {"handrail", banister(1), {48.3, 3.2, 4.53}, kOwnNone},  // pi (48.3 - 3.2) 3.2 = 453.4 mm²
        {"lower boom", banister(2), {30, 5, 1.50}, kOwnNone},
        {"upper boom", banister(3), {30, 5, 1.50}, kOwnNone},
        {"foot bracket", banister(4), {100, 10, 10.00}, kOwnMass},           // 7.85, the record says 4.71
        {"bars", banister(5), {12, 1.13}, kOwnNone},                          // pi 12² / 4 = 113.1 mm²
        {"posts", banister(6), {42.4, 3.2, 3.94}, kOwnNone},                 // pi (42.4 - 3.2) 3.2 = 394.1 mm²
        {"webs", banister(7), {80, 8, 6.40}, kOwnB | kOwnArea | kOwnMass},  // the record: b 10, area 8.0
        {"base plate", banister(8), {100, 8, 8.00}, kOwnNone},
        {"any other part", banister(99), {60, 40, 4, 7.19}, kOwnNone},  // 2t(h+b-2t) - (4-pi)(2.25-1)t² = 718.8 mm²
        {"saddled beams", constr(0, 0), {60, 40, 4, 7.19}, kOwnNone},
        {"lateral beams", constr(1, 1), {60, 40, 4, 7.19}, kOwnNone},
        {"saddled stringers", constr(2, 0), {15, 150.00}, kOwnArea},  // a strip 1 m wide; the record says 10000
        {"lateral stringers", constr(3, 0), {15, 150.00}, kOwnArea},
        {"lateral profile", constr(3, 1), {200, 75, 8.5, 32.20}, kOwnMass},  // U 200 weighs 25.28, the record says 24.15
        {"step support", [](ProfileRecord& r) { SetDefaultStepMountProfile(r); }, {30, 5, 1.50}, kOwnNone},
        {"grating step", [](ProfileRecord& r) { SetDefaultGratingStep(r); },
         {1000, 305, 30, 180, 70, 55, 35, 13, 12.4}, kOwnNone},
    };
    // Sections are read in range 1 to 50 and grating steps (kind 51) in range 51 to 51; a record
    // of kind 51 is looked up in the second list.
    const KDProfileList sections = ShippedCatalogue(1, 50);
    const KDProfileList steps = ShippedCatalogue(51, 51);
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileRecord rec;
        c.fill(rec);
        const KDProfileList& list = rec.m_kind == 51 ? steps : sections;
        const CatalogueEntry* found = nullptr;
        int matches = 0;
        // A section matches on kind, on list title equal to the record's standard and on size S0
        // equal to the record's size.
        for (const CatalogueEntry& e : list.m_entries)
            if (e.m_kind == rec.m_kind && Text(e.m_list_title) == Text(rec.m_standard) && S(e, 0) == Text(rec.m_size)) {
                found = &e;
                ++matches;
            }
        // Exactly one match is required: a missing section and an ambiguous duplicate both fail
        // here.
        ASSERT_EQ(matches, 1);
        EXPECT_EQ(S(*found, 1), Text(rec.m_designation));
        for (std::size_t i = 0; i < c.dims.size(); ++i)
            EXPECT_NEAR(found->m_real[i], c.dims[i], 1e-9) << "D" << i;

        const double* d = found->m_real;
        // For steps, the record's b, h, area, l1, t, extra_a, l2, extra_b and mass map one to one
        // onto D0 to D8 and must be equal.
        if (rec.m_kind == 51) {
            const double fields[9] = {rec.m_b, rec.m_h, rec.m_area, rec.m_l1, rec.m_t, rec.m_extra_a, rec.m_l2,
                                      rec.m_extra_b, rec.m_mass};
            for (int i = 0; i < 9; ++i)
                EXPECT_EQ(fields[i], d[i]) << "D" << i;
            continue;
        }
        // The record's h, b, t and area as the section gives them (a turned flat turned back).
        double h = rec.m_h, b = rec.m_b;
        // A rotated record holds h and b swapped relative to the section, so they are swapped back
        // before the comparison.
        if (rec.m_rotated)
            std::swap(h, b);
        double cat_h = 0, cat_b = 0, cat_t = 0, cat_area = 0;
        // How each kind lays out its D values: 1 and 4 give h, b, t, area; 5 a diameter for h and
        // b, then t and area; 3 h, b, area; 7 a diameter and area; 10 only b and area. Values a
        // kind lacks stay 0, so the record must hold 0 there too.
        switch (rec.m_kind) {
        case 1: case 4: cat_h = d[0], cat_b = d[1], cat_t = d[2], cat_area = d[3]; break;
        case 5: cat_h = cat_b = d[0], cat_t = d[1], cat_area = d[2]; break;
        case 3: cat_h = d[0], cat_b = d[1], cat_area = d[2]; break;
        case 7: cat_h = cat_b = d[0], cat_area = d[1]; break;
        case 10: cat_b = d[0], cat_area = d[1]; break;
        // Any other kind among the defaults fails the case instead of passing unchecked.
        default: FAIL() << "kind " << rec.m_kind;
        }
        EXPECT_EQ(h, cat_h);
        if (!(c.own & kOwnB)) {
            EXPECT_EQ(b, cat_b);
        }
        EXPECT_EQ(rec.m_t, cat_t);
        if (!(c.own & kOwnArea)) {
            EXPECT_EQ(rec.m_area, cat_area);
        }
        if (!(c.own & kOwnMass)) {
            // Mass is compared in rounded hundredths; e.g. area 4.53 gives 453 × 785 = 355605,
            // plus 500, divided by 1000 = 356, so the record must say 3.56 kg/m.
            EXPECT_EQ(MassHundredths(cat_area), std::llround(rec.m_mass * 100.0));
        }
    }
}

// Cross-section area in cm² from a section's dimensions, as the standards compute it.
std::optional<double> GeometryArea(int kind, const double* d)
{
    const double pi = std::acos(-1.0);
    // Hollow sections: outer corner radius 1.5 t, inner 1.0 t.
    const auto hollow = [pi](double h, double b, double t) {
        // For 60 × 40 × 4: 2·4·(60+40−8) = 736, minus (4−π)·1.25·16 ≈ 17.17, gives 718.8 mm²,
        // which is 7.19 cm².
        return (2.0 * t * (h + b - 2.0 * t) - (4.0 - pi) * (2.25 - 1.0) * t * t) / 100.0;
    };
    switch (kind) {
    case 1: return hollow(d[0], d[1], d[2]);
    case 2: return hollow(d[0], d[0], d[1]);
    // Round tube from outer diameter and wall: e.g. π · (48.3 − 3.2) · 3.2 ≈ 453.4 mm², which is
    // 4.53 cm².
    case 5: return pi * (d[0] - d[1]) * d[1] / 100.0;
    case 3: return d[0] * d[1] / 100.0;
    case 6: return d[0] * d[0] / 100.0;
    case 7: return pi * d[0] * d[0] / 4.0 / 100.0;
    // Plate thickness in mm over a strip 1 m wide: e.g. 15 mm × 1000 mm = 15000 mm², which is 150
    // cm².
    case 10: return d[0] * 10.0;
    // Kinds with no formula return nothing, and the geometry check skips them.
    default: return std::nullopt;  // U-channels: the area of the table
    }
}

TEST(ProfileSeed, ShippedSectionsMatchTheirGeometry)
{
    const std::string bytes = ReadBytes(KDShippedCataloguePath(BuildDataDir()));
    // The shipped file must start with this exact UTF-8 declaration.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);

    // Range 1 to 60 takes in both the sections and the steps, so every shipped list is checked at
    // once.
    const KDProfileList list = ShippedCatalogue(1, 60);
    const std::map<int, std::pair<std::u16string, std::u16string>> expected = {
        {1, {u"EN 10210-2", u"RRO"}}, {2, {u"EN 10210-2", u"QRO"}}, {5, {u"EN 10210-2", u"RO"}},
        {3, {u"EN 10058", u"FL"}},    {6, {u"EN 10059", u"4KT"}},   {7, {u"EN 10060", u"RD"}},
        {10, {u"EN 10029", u"BL"}},   {4, {u"DIN 1026-1", u"U"}},   {51, {u"DIN 24531-1", u"GIROSTU"}},
    };
    // The first m_list_count[0] lists are the shipped ones; there must be exactly one per expected
    // kind.
    ASSERT_EQ(list.m_list_count[0], static_cast<int>(expected.size()));
    for (int i = 0; i < list.m_list_count[0]; ++i) {
        const CatalogueList& l = list.m_lists[i];
        ASSERT_EQ(expected.count(l.m_type), 1u) << l.m_type;
        EXPECT_EQ(l.m_title, expected.at(l.m_type).first);
        EXPECT_FALSE(l.m_description.empty());
        EXPECT_FALSE(l.m_name_long.empty());
    }
    std::set<std::pair<int, std::u16string>> sizes;
    int checked = 0;
    for (int i = 0; i < list.m_entry_count[0]; ++i) {
        const CatalogueEntry& e = list.m_entries[i];
        SCOPED_TRACE(KCToUtf8(S(e, 0)));
        // Set insertion fails on a repeated (kind, size) pair, which catches a size listed twice
        // in one kind.
        EXPECT_TRUE(sizes.insert({e.m_kind, S(e, 0)}).second) << "twice in its list";
        EXPECT_EQ(S(e, 1).rfind(expected.at(e.m_kind).second, 0), 0u) << KCToUtf8(S(e, 1));
        // The field set begins with S0 and S1, so size − 3 is the index of its last D value, taken
        // as the area; e.g. kind 3's set S0, S1, D0, D1, D2 gives index 2.
        const int area_index = static_cast<int>(KDProfileFieldSet(e.m_kind).size()) - 3;
        const double area = e.m_real[area_index];
        EXPECT_GT(area, 0.0);
        for (int k = 0; k < area_index; ++k)
            EXPECT_GT(e.m_real[k], 0.0) << "D" << k;
        if (const auto geometry = GeometryArea(e.m_kind, e.m_real)) {
            // The allowed gap is half a hundredth, the error of an area rounded to two decimals,
            // plus a margin for floating point.
            EXPECT_LE(std::fabs(area - *geometry), 0.005 + 1e-9) << "area " << area << ", geometry " << *geometry;
            ++checked;
        }
    }
    // Requiring over 200 checked areas keeps the geometry check from passing with almost nothing
    // checked.
    EXPECT_GT(checked, 200);

    ASSERT_GE(list.m_material_count, 2);
    EXPECT_EQ(Text(list.m_materials[0].m_title), u"S235JR");
    EXPECT_EQ(list.m_materials[0].m_rho, 7.85);
    for (int i = 0; i < list.m_material_count; ++i) {
        // Material ids must equal their position.
        EXPECT_EQ(list.m_materials[i].m_id, i);  // the browser goes by position
        EXPECT_GE(list.m_materials[i].m_rho, 7.8);
        EXPECT_LE(list.m_materials[i].m_rho, 8.1);
    }
}

TEST(ProfileSeed, TheTemplateHoldsOneEmptyUserListPerKindAndSavesUnchanged)
{
    const CatalogueFiles files("template", ReadBytes(KDShippedCataloguePath(BuildDataDir())),
                               ReadBytes(KDUserCatalogueTemplatePath(BuildDataDir())));
    KDProfileList list;
    files.Attach(list);
    ASSERT_EQ(list.ReadLists(1, 60), 0);
    std::vector<int> types;
    // User lists follow the shipped ones in m_lists; each must be titled "user".
    for (int i = list.m_list_count[0]; i < static_cast<int>(list.m_lists.size()); ++i) {
        EXPECT_EQ(list.m_lists[i].m_title, u"user");
        types.push_back(list.m_lists[i].m_type);
    }
    // One empty list per kind, in this order, with no sections in them.
    EXPECT_EQ(types, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 10, 14, 51}));
    EXPECT_EQ(list.m_entry_count[1], 0);

    // The template is laid out as the catalogue writes: a save of either range keeps every byte.
    const std::string original = ReadBytes(files.user);
    // Each range rewrites only its own lists, so a save of either one must leave the template's
    // bytes as they were.
    for (const auto& [lo, hi] : {std::pair{1, 50}, std::pair{51, 51}}) {
        ASSERT_EQ(list.ReadLists(lo, hi), 0);
        ASSERT_EQ(list.WriteData(), 0);
        EXPECT_EQ(ReadBytes(files.user), original);
    }
}

using kctest::ScopedEnv;

TEST(ProfileSeed, TheUsersFileIsSeededFromTheTemplateOnlyWhenMissing)
{
    const fs::path dir = kctest::TempDir("profiles-seed");
    {
        // An absolute XDG_DATA_HOME is used directly as the data folder.
        ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
        EXPECT_EQ(KDUserCataloguePath(), dir / "xdg/kalvorn/database/profileuser.xml");
    }
    // A relative, empty or unset XDG_DATA_HOME is ignored, and the path falls back to
    // HOME/.local/share.
    for (const char* unusable : {"relative/path", "", static_cast<const char*>(nullptr)}) {
        ScopedEnv xdg("XDG_DATA_HOME", unusable);
        ScopedEnv home("HOME", (dir / "home").c_str());
        EXPECT_EQ(KDUserCataloguePath(), dir / "home/.local/share/kalvorn/database/profileuser.xml");
    }

    const fs::path tpl = KDUserCatalogueTemplatePath(BuildDataDir());
    const fs::path user = dir / "data/kalvorn/database/profileuser.xml";
    // The target's folders do not exist yet; seeding must create them and copy the template byte
    // for byte.
    ASSERT_EQ(KDSeedUserCatalogue(tpl, user), 0);
    EXPECT_EQ(ReadBytes(user), ReadBytes(tpl));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(user.parent_path()))
        names.push_back(e.path().filename().string());
    // Only the finished file may remain in the folder, with no temporary file beside it.
    EXPECT_EQ(names, (std::vector<std::string>{"profileuser.xml"}));  // nothing left beside it

    // A file that is there is never replaced.
    WriteBytes(user, "mine");
    // With a file already in place, seeding still returns 0 but leaves the file's bytes alone.
    ASSERT_EQ(KDSeedUserCatalogue(tpl, user), 0);
    EXPECT_EQ(ReadBytes(user), "mine");

    // Without a template, or with a folder in the file's place: refused, nothing made.
    kctest::TraceCapture trace;
    const fs::path other = dir / "other/profileuser.xml";
    // A missing template is refused, and not even the target's folder is created.
    EXPECT_EQ(KDSeedUserCatalogue(dir / "missing.xml", other), -1);
    EXPECT_FALSE(fs::exists(other));
    EXPECT_TRUE(trace.Has(u"KCErrReturnI::KDProfileFiles::KDSeedUserCatalogue::3::int=2"));
    fs::create_directories(dir / "folder/profileuser.xml");
    // A directory in the target's place is refused as well.
    EXPECT_EQ(KDSeedUserCatalogue(tpl, dir / "folder/profileuser.xml"), -1);
}

}  // namespace

/*
 * Checks that each default profile setter fills a ProfileRecord with fixed values for its part or
 * construction kind, and that later setters either clear or keep what an earlier one left. It also
 * checks the derived width and short name, and how records turn into bytes and back. Older records
 * with 8-bit texts are converted as well. Each test builds its records from these defaults, so a
 * changed default table shows up here first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/ProfileRecord.h"

namespace {

// One row of the expected banister default: part number in, then kind, texts, dimensions, area,
// mass and rotation flag out.
struct BanisterDefault {
    int part;
    int kind;
    const char16_t* size;
    const char16_t* designation;
    double h, b, t, area, mass;
    int rotated;
};

TEST(ProfileRecord, BanisterDefaults)
{
    const BanisterDefault table[] = {
        {1, 5, u"48.3x3.2", u"RO48.3X3.2", 48.3, 48.3, 3.2, 4.53, 3.56, 0},
        {2, 3, u"30x5", u"FL30X5", 5.0, 30.0, 0.0, 1.5, 1.18, 1},
        {3, 3, u"30x5", u"FL30X5", 5.0, 30.0, 0.0, 1.5, 1.18, 1},
        {4, 3, u"100x10", u"FL100X10", 100.0, 10.0, 0.0, 10.0, 4.71, 0},
        {5, 7, u"12", u"RD12", 12.0, 12.0, 0.0, 1.13, 0.89, 0},
        {6, 5, u"42.4x3.2", u"RO42.4X3.2", 42.4, 42.4, 3.2, 3.94, 3.09, 0},
        {7, 3, u"80x8", u"FL80X8", 80.0, 10.0, 0.0, 8.0, 6.28, 0},
        {8, 3, u"100x8", u"FL100X8", 100.0, 8.0, 0.0, 8.0, 6.28, 0},
        {99, 1, u"60x40x4", u"RRO60X40X4", 60.0, 40.0, 4.0, 7.19, 5.64, 0},
    };
    // Material 3 and rotation 1 are set beforehand so each row proves the default overwrites them:
    // material always ends at 0, rotation at the row's value.
    for (const auto& d : table) {
        ProfileRecord rec;
        rec.m_material = 3;
        rec.m_rotated = 1;
        SetDefaultBanisterProfile(d.part, rec);
        SCOPED_TRACE(d.part);
        EXPECT_EQ(rec.m_kind, d.kind);
        EXPECT_EQ(std::u16string(rec.m_size), d.size);
        EXPECT_EQ(std::u16string(rec.m_designation), d.designation);
        EXPECT_EQ(std::u16string(rec.m_material_name), u"S235JR");
        EXPECT_EQ(rec.m_h, d.h);
        EXPECT_EQ(rec.m_b, d.b);
        EXPECT_EQ(rec.m_t, d.t);
        EXPECT_EQ(rec.m_area, d.area);
        EXPECT_EQ(rec.m_mass, d.mass);
        EXPECT_EQ(rec.m_rotated, d.rotated);
        EXPECT_EQ(rec.m_material, 0);
        // Part 8 is the only row expected to carry a hole pattern, with diameter 13.0.
        EXPECT_EQ(rec.m_hole_pattern, d.part == 8 ? 1 : 0);
        EXPECT_EQ(rec.m_hole_d, d.part == 8 ? 13.0 : 0.0);
    }
    ProfileRecord plate;
    SetDefaultBanisterProfile(PROFILE_PART_BASE_PLATE, plate);
    EXPECT_EQ(plate.m_extra_a, 120.0);
    EXPECT_EQ(plate.m_extra_b, 20.0);
    EXPECT_EQ(plate.m_extra_c, 20.0);
    // A later default leaves no hole values of the plate behind.
    SetDefaultConstrProfile(0, plate, 0);
    EXPECT_EQ(plate.m_hole_pattern, 0);
    EXPECT_EQ(plate.m_extra_a + plate.m_extra_b + plate.m_extra_c + plate.m_hole_d, 0.0);
}

TEST(ProfileRecord, ConstructionStepMountAndGratingDefaults)
{
    ProfileRecord rec;
    SetDefaultConstrProfile(1, rec, 1);
    EXPECT_EQ(std::u16string(rec.m_designation), u"RRO60X40X4");
    SetDefaultConstrProfile(3, rec, 0);
    EXPECT_EQ(std::u16string(rec.m_designation), u"BL15");
    EXPECT_EQ(rec.m_kind, 10);
    EXPECT_EQ(rec.m_area, 10000.0);
    SetDefaultConstrProfile(3, rec, 1);
    EXPECT_EQ(std::u16string(rec.m_size), u"U 200");
    EXPECT_EQ(rec.m_t, 8.5);
    EXPECT_EQ(rec.m_mass, 24.15);
    SetDefaultStepMountProfile(rec);
    EXPECT_EQ(std::u16string(rec.m_designation), u"FL30X5");
    EXPECT_EQ(rec.m_rotated, 1);

    // The base plate's holes and extra values are set first; unlike the construction default, the
    // grating step leaves them untouched.
    SetDefaultBanisterProfile(PROFILE_PART_BASE_PLATE, rec);
    SetDefaultGratingStep(rec);
    EXPECT_EQ(rec.m_kind, 51);
    EXPECT_EQ(rec.m_b, 1000.0);
    EXPECT_EQ(rec.m_h, 305.0);
    EXPECT_EQ(rec.m_t, 70.0);
    EXPECT_EQ(rec.m_mass, 12.4);
    EXPECT_EQ(rec.m_hole_pattern, 1);  // kept
    EXPECT_EQ(rec.m_hole_d, 13.0);     // kept
    EXPECT_EQ(rec.m_extra_c, 20.0);    // kept
}

TEST(ProfileRecord, WidthAndShortName)
{
    ProfileRecord rec;
    SetDefaultBanisterProfile(PROFILE_PART_HANDRAIL, rec);
    EXPECT_EQ(GetProfileWidth(rec), 0.0);
    SetDefaultBanisterProfile(PROFILE_PART_BOOM1, rec);
    EXPECT_EQ(GetProfileWidth(rec), 30.0);
    SetDefaultConstrProfile(0, rec, 0);
    EXPECT_EQ(GetProfileWidth(rec), 40.0);
    EXPECT_EQ(GetProfileShortName(rec), u"RRo 60x40x4 - EN 10210-2");

    SetDefaultBanisterProfile(PROFILE_PART_FOOT_BRACKET, rec);
    // The short name's prefix depends on the height: 200 gives "BrFl", while 150 and 100 give
    // "Fl".
    const struct { double h; const char16_t* expected; } flats[] = {
        {200.0, u"BrFl 100x10 - EN 10058"}, {150.0, u"Fl 100x10 - EN 10058"}, {100.0, u"Fl 100x10 - EN 10058"}};
    for (const auto& f : flats) {
        rec.m_h = f.h;
        EXPECT_EQ(GetProfileShortName(rec), f.expected);
    }
    // Kind 4 drops the prefix altogether, and kinds 0, 15 and 51 get an empty short name.
    rec.m_kind = 4;
    EXPECT_EQ(GetProfileShortName(rec), u"100x10 - EN 10058");
    for (int kind : {0, 15, 51}) {
        rec.m_kind = kind;
        EXPECT_TRUE(GetProfileShortName(rec).empty()) << kind;
    }
}

TEST(ProfileRecord, BytesRoundTripAndTextsAreCut)
{
    ProfileRecord rec;
    SetDefaultBanisterProfile(PROFILE_PART_BASE_PLATE, rec);
    rec.m_reserved0 = 0x11223344;
    rec.m_reserved120[3] = 0x7F;
    // Forty characters are cut to 31, with the terminator written at index 31.
    SetProfileText(rec.m_standard, std::u16string(40, u'ä'));
    EXPECT_EQ(std::u16string(rec.m_standard).size(), 31u);
    EXPECT_EQ(rec.m_standard[31], 0);

    std::uint8_t bytes[PROFILE_RECORD_SIZE];
    ProfileRecordToBytes(rec, bytes);
    // The first byte is the lowest byte of m_reserved0 (0x11223344), which shows the little-endian
    // order.
    EXPECT_EQ(bytes[0], 0x44);  // little-endian
    double b;
    std::memcpy(&b, bytes + 32, 8);
    EXPECT_EQ(b, 8.0);
    ProfileRecord back;
    ProfileRecordFromBytes(back, bytes);
    // Comparing the whole struct shows that reserved fields survive the round trip too.
    EXPECT_EQ(std::memcmp(&back, &rec, sizeof rec), 0);
}

TEST(ProfileRecord, ConvertsOlderRecordWith8BitTexts)
{
    ProfileRecord src;
    SetDefaultConstrProfile(0, src, 0);
    // The old layout keeps the first 128 bytes unchanged and stores 8-bit texts from offset 128,
    // with the next text field at offset 160.
    std::vector<std::uint8_t> old(PROFILE_RECORD_ANSI_SIZE, 0);
    std::memcpy(old.data(), &src, 128);
    std::memcpy(old.data() + 128, "Gr\xF6\xDF" "e", 5);  // Windows-1252
    // A field with no terminator keeps its first 31 bytes, as the expected 31 'X' characters show.
    std::memset(old.data() + 160, 'X', 32);             // no terminator in its field
    ProfileRecord rec;
    // Handrail defaults are put in first so the test shows the conversion replaces them, leaving
    // the standard and material name empty.
    SetDefaultBanisterProfile(PROFILE_PART_HANDRAIL, rec);
    ConvertProfileRecordFromAnsi(rec, old.data());
    EXPECT_EQ(std::memcmp(&rec, &src, 128), 0);
    EXPECT_EQ(std::u16string(rec.m_size), u"Größe");
    EXPECT_EQ(std::u16string(rec.m_designation), std::u16string(31, u'X'));
    EXPECT_EQ(rec.m_standard[0], 0);
    EXPECT_EQ(rec.m_material_name[0], 0);
}

}  // namespace

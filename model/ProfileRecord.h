#pragma once
// One steel section (or standard grating step) as the whole program passes it around. The
// record is also a file format: 384 bytes, stored raw in project files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

struct ProfileRecord {
    std::int32_t m_reserved0 = 0;
    std::int32_t m_kind = 0;          // section kind, 0 = none (1 RHS, 3 flat, 4 U, 5 tube, 7 round, 10 sheet, 51 grating step ...)
    std::int32_t m_hole_pattern = 0;  // base plates: 1, 2 or 3
    std::int32_t m_reserved12 = 0;
    std::int32_t m_rotated = 0;       // 1 = turned by 90 degrees, h and b hold the turned values
    std::int32_t m_reserved20 = 0;
    std::int32_t m_material = 0;      // index into the catalogue's material table
    std::int32_t m_reserved28 = 0;
    double m_b = 0.0;
    double m_h = 0.0;
    double m_t = 0.0;
    double m_mass = 0.0;  // kg/m (a step: kg per piece)
    double m_area = 0.0;  // cm²
    double m_l1 = 0.0;
    double m_l2 = 0.0;
    double m_extra_a = 0.0;
    double m_extra_b = 0.0;
    double m_extra_c = 0.0;
    double m_hole_d = 0.0;
    std::uint8_t m_reserved120[8] = {};
    char16_t m_size[32] = {};
    char16_t m_designation[32] = {};
    char16_t m_standard[32] = {};
    char16_t m_material_name[32] = {};
};

static_assert(sizeof(ProfileRecord) == 384);
static_assert(std::is_standard_layout_v<ProfileRecord> && std::is_trivially_copyable_v<ProfileRecord>);
static_assert(offsetof(ProfileRecord, m_kind) == 4 && offsetof(ProfileRecord, m_b) == 32 &&
              offsetof(ProfileRecord, m_h) == 40 && offsetof(ProfileRecord, m_t) == 48 &&
              offsetof(ProfileRecord, m_mass) == 56 && offsetof(ProfileRecord, m_area) == 64 &&
              offsetof(ProfileRecord, m_hole_d) == 112 && offsetof(ProfileRecord, m_size) == 128 &&
              offsetof(ProfileRecord, m_designation) == 192 && offsetof(ProfileRecord, m_standard) == 256 &&
              offsetof(ProfileRecord, m_material_name) == 320);

inline constexpr std::size_t PROFILE_RECORD_SIZE = 384;
inline constexpr std::size_t PROFILE_RECORD_ANSI_SIZE = 256;

// Railing part kinds of SetDefaultBanisterProfile.
enum : int {
    PROFILE_PART_HANDRAIL = 1,
    PROFILE_PART_BOOM1 = 2,
    PROFILE_PART_BOOM2 = 3,
    PROFILE_PART_FOOT_BRACKET = 4,
    PROFILE_PART_BARS = 5,
    PROFILE_PART_POSTS = 6,
    PROFILE_PART_WEBS = 7,
    PROFILE_PART_BASE_PLATE = 8,
};

// The step-support settings a support profile carries besides its section (the part geometry's
// mount lines and the step support dialog read and write them here): the distances of the
// support's ends from the step's front and rear edge, and the switch that cuts the ends square
// to the bar (0: parallel to the step's edges). The two further values (m_extra_c, m_hole_d)
// travel with them.
inline double StepMountFrontDistance(const ProfileRecord& rec) { return rec.m_extra_a; }
inline double StepMountRearDistance(const ProfileRecord& rec) { return rec.m_extra_b; }
inline int StepMountSquareEnds(const ProfileRecord& rec) { return rec.m_hole_pattern; }
inline double& StepMountFrontDistance(ProfileRecord& rec) { return rec.m_extra_a; }
inline double& StepMountRearDistance(ProfileRecord& rec) { return rec.m_extra_b; }
inline std::int32_t& StepMountSquareEnds(ProfileRecord& rec) { return rec.m_hole_pattern; }
// Gives `to` (another section chosen for the supports) the support settings of `from`.
inline void CopyStepMountSettings(const ProfileRecord& from, ProfileRecord& to)
{
    to.m_hole_pattern = from.m_hole_pattern;
    to.m_extra_a = from.m_extra_a;
    to.m_extra_b = from.m_extra_b;
    to.m_extra_c = from.m_extra_c;
    to.m_hole_d = from.m_hole_d;
}

void SetDefaultBanisterProfile(int part_kind, ProfileRecord& rec);
void SetDefaultConstrProfile(int constr_type, ProfileRecord& rec, int lateral_profile);
void SetDefaultStepMountProfile(ProfileRecord& rec);
void SetDefaultGratingStep(ProfileRecord& rec);

// Width laid off for a section: m_b, 0 for round sections (kinds 5 and 7).
double GetProfileWidth(const ProfileRecord& rec);

// "<prefix><size> - <standard>", empty for kinds outside 1 to 14.
std::u16string GetProfileShortName(ProfileRecord rec);

// The prefix of a kind's short display name ("RRo ", "Fl " ...; a flat is "BrFl " when its
// height h is above 150), "" for kinds 4, 8, 9 and 11 to 14, null for kinds outside 1 to 14.
const char16_t* GetProfileKindPrefix(int kind, double h);

// Builds a record from the older 256-byte form with 8-bit (Windows-1252) texts.
void ConvertProfileRecordFromAnsi(ProfileRecord& rec, const std::uint8_t* old_record);

// Raw little-endian bytes of a record, as project files store it.
void ProfileRecordToBytes(const ProfileRecord& rec, std::uint8_t* out);
void ProfileRecordFromBytes(ProfileRecord& rec, const std::uint8_t* in);

// Sets one of the record's 32-unit texts (at most 31 units and a terminator).
void SetProfileText(char16_t (&field)[32], std::u16string_view text);

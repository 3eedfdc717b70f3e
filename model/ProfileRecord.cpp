/*
 * Fills profile records with default cross-section data for banister parts, constructions, step
 * mounts and grating steps, builds a short display name, and moves records to and from raw bytes.
 * Most default setters first call ClearExtras and then Apply, so optional fields start at zero
 * before a part sets its own. SetDefaultGratingStep writes its fields directly instead. Byte
 * conversion copies the record's memory as it lies, and text fields are zero-filled before text is
 * copied in.
 */
#include "model/ProfileRecord.h"

#include <bit>
#include <cstring>

#include "foundation/core/KCText.h"

// The byte copies below write the in-memory layout straight to files, so a big-endian build would
// store a different byte order; this assert stops such a build.
static_assert(std::endian::native == std::endian::little, "project files store records little-endian");

namespace {

struct Defaults {
    int kind;
    const char16_t* size;
    const char16_t* designation;
    const char16_t* standard;
    double h, b, t, area, mass;
};

// Every default gets material name S235JR and material 0; hole pattern, rotation and extras are
// left alone, so callers clear or set them.
void Apply(ProfileRecord& rec, const Defaults& d)
{
    rec.m_kind = d.kind;
    SetProfileText(rec.m_size, d.size);
    SetProfileText(rec.m_designation, d.designation);
    SetProfileText(rec.m_standard, d.standard);
    SetProfileText(rec.m_material_name, u"S235JR");
    rec.m_h = d.h;
    rec.m_b = d.b;
    rec.m_t = d.t;
    rec.m_area = d.area;
    rec.m_mass = d.mass;
    rec.m_material = 0;
}

// Clearing these first keeps values from a previous profile from carrying over into the new
// default.
void ClearExtras(ProfileRecord& rec)
{
    rec.m_hole_pattern = 0;
    rec.m_reserved12 = 0;
    rec.m_rotated = 0;
    rec.m_extra_a = rec.m_extra_b = rec.m_extra_c = rec.m_hole_d = 0.0;
}

const Defaults kRectTube{1, u"60x40x4", u"RRO60X40X4", u"EN 10210-2", 60.0, 40.0, 4.0, 7.19, 5.64};

}  // namespace

// Zeroing all 32 units first leaves no stale characters after the copied text, since records are
// saved as raw memory.
void SetProfileText(char16_t (&field)[32], std::u16string_view text)
{
    std::memset(field, 0, sizeof field);
    KCCopyText(field, 32, text);
}

// Part kinds not listed fall back to the 60x40x4 rectangular tube.
void SetDefaultBanisterProfile(int part_kind, ProfileRecord& rec)
{
    ClearExtras(rec);
    switch (part_kind) {
    case PROFILE_PART_HANDRAIL:
        Apply(rec, {5, u"48.3x3.2", u"RO48.3X3.2", u"EN 10210-2", 48.3, 48.3, 3.2, 4.53, 3.56});
        break;
    case PROFILE_PART_BOOM1:
    case PROFILE_PART_BOOM2:
        Apply(rec, {3, u"30x5", u"FL30X5", u"EN 10058", 5.0, 30.0, 0.0, 1.5, 1.18});
        rec.m_rotated = 1;
        break;
    case PROFILE_PART_FOOT_BRACKET:
        Apply(rec, {3, u"100x10", u"FL100X10", u"EN 10058", 100.0, 10.0, 0.0, 10.0, 4.71});
        break;
    case PROFILE_PART_BARS:
        Apply(rec, {7, u"12", u"RD12", u"EN 10060", 12.0, 12.0, 0.0, 1.13, 0.89});
        break;
    case PROFILE_PART_POSTS:
        Apply(rec, {5, u"42.4x3.2", u"RO42.4X3.2", u"EN 10210-2", 42.4, 42.4, 3.2, 3.94, 3.09});
        break;
    case PROFILE_PART_WEBS:
        Apply(rec, {3, u"80x8", u"FL80X8", u"EN 10058", 80.0, 10.0, 0.0, 8.0, 6.28});
        break;
    case PROFILE_PART_BASE_PLATE:
        Apply(rec, {3, u"100x8", u"FL100X8", u"EN 10058", 100.0, 8.0, 0.0, 8.0, 6.28});
        rec.m_hole_pattern = 1;
        rec.m_extra_a = 120.0;
        rec.m_extra_b = 20.0;
        rec.m_extra_c = 20.0;
        rec.m_hole_d = 13.0;
        break;
    default:
        Apply(rec, kRectTube);
        break;
    }
}

// Type 2 always gets plate BL15, type 3 gets BL15 when lateral_profile is 0 and U 200 otherwise,
// and any other type gets the rectangular tube.
void SetDefaultConstrProfile(int constr_type, ProfileRecord& rec, int lateral_profile)
{
    ClearExtras(rec);
    if (constr_type == 2 || (constr_type == 3 && !lateral_profile))
        Apply(rec, {10, u"15", u"BL15", u"EN 10029", 0.0, 15.0, 0.0, 10000.0, 117.75});
    else if (constr_type == 3)
        Apply(rec, {4, u"U 200", u"U200", u"DIN 1026-1", 200.0, 75.0, 8.5, 32.2, 24.15});
    else
        Apply(rec, kRectTube);
}

void SetDefaultStepMountProfile(ProfileRecord& rec)
{
    ClearExtras(rec);
    Apply(rec, {3, u"30x5", u"FL30X5", u"EN 10058", 5.0, 30.0, 0.0, 1.5, 1.18});
    rec.m_rotated = 1;
}

// The profile fields hold grating dimensions here; the trailing comments name the dimension each
// one carries.
void SetDefaultGratingStep(ProfileRecord& rec)
{
    rec.m_kind = 51;
    SetProfileText(rec.m_size, u"30-1000x305");
    SetProfileText(rec.m_designation, u"GIROSTU30-1000X305");
    SetProfileText(rec.m_standard, u"DIN 24531-1");
    SetProfileText(rec.m_material_name, u"S235JR");
    rec.m_b = 1000.0;   // length l
    rec.m_h = 305.0;    // width b
    rec.m_area = 30.0;  // h
    rec.m_l1 = 180.0;   // n
    rec.m_t = 70.0;     // l1
    rec.m_extra_a = 55.0;  // l2
    rec.m_l2 = 35.0;       // l3
    rec.m_extra_b = 13.0;  // d
    rec.m_mass = 12.4;
    rec.m_material = 0;
}

// Kinds 5 and 7 report width 0; the default tube, kind 1, reports its m_b of 40.
double GetProfileWidth(const ProfileRecord& rec)
{
    return (rec.m_kind == 5 || rec.m_kind == 7) ? 0.0 : rec.m_b;
}

// Kind 3 switches prefix above h 150, so h 100 gives "Fl ". Unknown kinds return null, which
// GetProfileShortName turns into an empty name.
const char16_t* GetProfileKindPrefix(int kind, double h)
{
    switch (kind) {
    case 1: return u"RRo ";
    case 2: return u"QRo ";
    case 3: return h > 150.0 ? u"BrFl " : u"Fl ";
    case 5: return u"Ro ";
    case 6: return u"4kt ";
    case 7: return u"Rnd ";
    case 10: return u"Bl ";
    case 4: case 8: case 9: case 11: case 12: case 13: case 14: return u"";
    default: return nullptr;
    }
}

// The record is taken by value, so forcing the last character to 0 bounds the %s reads without
// touching the caller's record. The handrail default gives "Ro 48.3x3.2 - EN 10210-2".
std::u16string GetProfileShortName(ProfileRecord rec)
{
    const char16_t* prefix = GetProfileKindPrefix(rec.m_kind, rec.m_h);
    if (!prefix)
        return {};
    rec.m_size[31] = 0;
    rec.m_standard[31] = 0;
    return KCFormatString(u"%s%s - %s", prefix, rec.m_size, rec.m_standard);
}

// The old record holds 128 numeric bytes, then four 32-byte code page 1252 texts at offsets 128,
// 160, 192 and 224. Each one is decoded into a zeroed 64-byte char16_t field.
void ConvertProfileRecordFromAnsi(ProfileRecord& rec, const std::uint8_t* old_record)
{
    std::memcpy(static_cast<void*>(&rec), old_record, 128);  // the numeric part is laid out alike
    char16_t* fields[4] = {rec.m_size, rec.m_designation, rec.m_standard, rec.m_material_name};
    for (int k = 0; k < 4; ++k) {
        const char* text = reinterpret_cast<const char*>(old_record + 128 + 32 * k);
        std::size_t n = 0;
        while (n < 32 && text[n])
            ++n;  // a text without terminator ends with its field
        std::memset(fields[k], 0, 64);
        KCCopyText(fields[k], 32, KCFromCp1252(std::string_view(text, n)));
    }
}

// Writes exactly PROFILE_RECORD_SIZE bytes of the record's memory, and ProfileRecordFromBytes
// reads the same layout back.
void ProfileRecordToBytes(const ProfileRecord& rec, std::uint8_t* out)
{
    std::memcpy(out, &rec, PROFILE_RECORD_SIZE);
}

void ProfileRecordFromBytes(ProfileRecord& rec, const std::uint8_t* in)
{
    std::memcpy(static_cast<void*>(&rec), in, PROFILE_RECORD_SIZE);
}

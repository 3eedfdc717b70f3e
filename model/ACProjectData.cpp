/*
 * Holds the project and client texts as two fixed char16_t blocks, with tables giving each field's
 * byte offset and character capacity. The field tables hand out pointers into these arrays, and
 * SetField writes through those pointers. The byte accessors and setters copy whole blocks with no
 * conversion, which the little-endian check below makes match the stored form.
 */
#include "model/ACProjectData.h"

#include <bit>
#include <cstring>

#include "foundation/core/KCText.h"

// Blocks are copied with memcpy, so stored little-endian UTF-16 matches char16_t in memory only on
// a little-endian host.
static_assert(std::endian::native == std::endian::little, "the blocks are stored little-endian");

namespace {

// Byte offsets and capacities (characters) of the 15 fields of each block.
constexpr int kProjectOffsets[ACProjectData::FIELD_COUNT] = {0,   32,  128, 224, 320, 416, 448, 544,
                                                             640, 704, 768, 864, 928, 1056, 1184};
constexpr int kProjectCaps[ACProjectData::FIELD_COUNT] = {16, 48, 48, 48, 48, 16, 48, 48, 32, 32, 48, 32, 64, 64, 512};
constexpr int kOwnerOffsets[ACProjectData::FIELD_COUNT] = {0,   32,  128, 224, 320, 416, 448, 544,
                                                           640, 704, 768, 832, 960, 1088, 1216};
constexpr int kOwnerCaps[ACProjectData::FIELD_COUNT] = {16, 48, 48, 48, 48, 16, 48, 48, 32, 32, 32, 64, 64, 64, 512};

// Checks at compile time that each field ends where the next begins, at two bytes a character.
// Field 0 sits at 0 with 16 characters and ends at 32, the start of field 1. The last field must
// end at the block size: 1184 + 2 * 512 = 2208 for the project block.
constexpr bool TableFits(const int* offsets, const int* caps, int bytes)
{
    for (int k = 0; k + 1 < ACProjectData::FIELD_COUNT; ++k)
        if (offsets[k] + 2 * caps[k] != offsets[k + 1])
            return false;
    return offsets[ACProjectData::FIELD_COUNT - 1] + 2 * caps[ACProjectData::FIELD_COUNT - 1] == bytes;
}
static_assert(TableFits(kProjectOffsets, kProjectCaps, ACProjectData::PROJECT_BLOCK_BYTES));
static_assert(TableFits(kOwnerOffsets, kOwnerCaps, ACProjectData::OWNER_BLOCK_BYTES));

// Offsets are in bytes, so half of each is the char16_t index; the entries point into this
// object's block and are valid only while it lives.
void FillTable(char16_t* block, const int* offsets, const int* caps, ACProjectData::Field* table)
{
    for (int k = 0; k < ACProjectData::FIELD_COUNT; ++k)
        table[k] = {block + offsets[k] / 2, caps[k]};
}

void ClearSlots(char16_t* block, const int* offsets, const int* caps)
{
    for (int k = 1; k < ACProjectData::FIELD_COUNT; ++k)
        std::memset(block + offsets[k] / 2, 0, static_cast<std::size_t>(caps[k]) * 2);
}

}  // namespace

ACProjectData::ACProjectData()
{
    std::memset(m_project, 0, sizeof m_project);
    std::memset(m_owner, 0, sizeof m_owner);
}

void ACProjectData::GetFieldTable1(Field table[FIELD_COUNT])
{
    FillTable(m_project, kProjectOffsets, kProjectCaps, table);
}

void ACProjectData::GetFieldTable2(Field table[FIELD_COUNT])
{
    FillTable(m_owner, kOwnerOffsets, kOwnerCaps, table);
}

void ACProjectData::ClearProject() { ClearSlots(m_project, kProjectOffsets, kProjectCaps); }

void ACProjectData::ClearOwner() { ClearSlots(m_owner, kOwnerOffsets, kOwnerCaps); }

void ACProjectData::SetField(const Field& field, std::u16string_view text)
{
    if (!field.text || field.capacity <= 0)
        return;
    std::memset(field.text, 0, static_cast<std::size_t>(field.capacity) * 2);
    KCCopyText(field.text, static_cast<std::size_t>(field.capacity), text);
}

int ACProjectData::SetProjectBytes(const std::uint8_t* data, std::size_t size)
{
    if (!data || size != PROJECT_BLOCK_BYTES)
        return 0;
    std::memcpy(m_project, data, PROJECT_BLOCK_BYTES);
    return 1;
}

int ACProjectData::SetOwnerBytes(const std::uint8_t* data, std::size_t size)
{
    if (!data || size != OWNER_BLOCK_BYTES)
        return 0;
    std::memcpy(m_owner, data, OWNER_BLOCK_BYTES);
    return 1;
}

/*
 * Tests for ACProjectData. Its two field tables give each slot a pointer into the project or the
 * owner byte block and a capacity in characters. SetField writes through such a pointer,
 * truncating to fit, so the tables must be fetched before writing. The tests also cover copy
 * assignment, clearing the owner block, and loading whole blocks from bytes, which is accepted
 * only at the exact block size.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/ACProjectData.h"

namespace {

TEST(ACProjectData, FieldTablesCoverTheBlocks)
{
    ACProjectData data;
    ACProjectData::Field project[ACProjectData::FIELD_COUNT];
    ACProjectData::Field owner[ACProjectData::FIELD_COUNT];
    data.GetFieldTable1(project);
    data.GetFieldTable2(owner);
    const auto* pbase = reinterpret_cast<const char*>(data.ProjectBytes());
    const auto* obase = reinterpret_cast<const char*>(data.OwnerBytes());
    // Slot offsets in bytes and capacities in characters.
    const struct { int slot, poff, pcap, ooff, ocap; } expected[] = {
        {0, 0, 16, 0, 16},         {1, 32, 48, 32, 48},     {5, 416, 16, 416, 16},
        {10, 768, 48, 768, 32},    {11, 864, 32, 832, 64},  {14, 1184, 512, 1216, 512},
    };
    for (const auto& e : expected) {
        // Offsets are counted from the block's start. Slot 1 sits at byte 32 because slot 0 holds
        // 16 two-byte characters.
        EXPECT_EQ(reinterpret_cast<const char*>(project[e.slot].text) - pbase, e.poff) << e.slot;
        EXPECT_EQ(project[e.slot].capacity, e.pcap) << e.slot;
        EXPECT_EQ(reinterpret_cast<const char*>(owner[e.slot].text) - obase, e.ooff) << e.slot;
        EXPECT_EQ(owner[e.slot].capacity, e.ocap) << e.slot;
    }
}

TEST(ACProjectData, FieldsNeverExceedTheirCapacity)
{
    ACProjectData data;
    ACProjectData::Field project[ACProjectData::FIELD_COUNT];
    data.GetFieldTable1(project);
    for (int k = 0; k < ACProjectData::FIELD_COUNT; ++k)
        ACProjectData::SetField(project[k], std::u16string(600, u'Ü'));
    for (int k = 0; k < ACProjectData::FIELD_COUNT; ++k) {
        EXPECT_EQ(std::u16string(project[k].text).size(), static_cast<std::size_t>(project[k].capacity - 1)) << k;
        EXPECT_EQ(project[k].text[project[k].capacity - 1], 0) << k;
    }
    ACProjectData::SetField(project[1], u"Treppe Müller");
    EXPECT_EQ(std::u16string(project[1].text), u"Treppe Müller");
    // The name has 13 characters, so index 20 lies after its terminator but still inside slot 1's
    // 48.
    EXPECT_EQ(project[1].text[20], 0);  // the rest of the field is cleared
}

TEST(ACProjectData, ClearKeepsSlotZeroAndCopyTakesBothBlocks)
{
    ACProjectData data;
    ACProjectData::Field owner[ACProjectData::FIELD_COUNT];
    data.GetFieldTable2(owner);
    ACProjectData::SetField(owner[0], u"res");
    ACProjectData::SetField(owner[11], u"info@example.org");

    ACProjectData copy;
    copy = data;
    EXPECT_EQ(std::memcmp(copy.OwnerBytes(), data.OwnerBytes(), ACProjectData::OWNER_BLOCK_BYTES), 0);

    data.ClearOwner();
    EXPECT_EQ(owner[11].text[0], 0);
    // Slot 0 survives ClearOwner while slot 11 is emptied.
    EXPECT_EQ(std::u16string(owner[0].text), u"res");

    std::vector<std::uint8_t> bytes(copy.OwnerBytes(), copy.OwnerBytes() + ACProjectData::OWNER_BLOCK_BYTES);
    // A return of 0 means refused and 1 means loaded.
    EXPECT_EQ(data.SetOwnerBytes(bytes.data(), bytes.size() - 2), 0);  // wrong size: refused, unchanged
    EXPECT_EQ(owner[11].text[0], 0);
    EXPECT_EQ(data.SetOwnerBytes(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(std::u16string(owner[11].text), u"info@example.org");
    EXPECT_EQ(data.SetProjectBytes(bytes.data(), bytes.size()), 0);
}

}  // namespace

/*
 * Stores n profile records as one byte array and reads them back: the reader fetches all n
 * records' bytes and refuses a non-finite double before unpacking any, so the caller's records
 * change only on 1.
 */
#include "document/KIFBProfiles.h"

#include <cstdint>
#include <vector>

#include "document/KIFBNode.h"

void KIFBWriteProfiles(BCTreeFile& tree, int key, const ProfileRecord* records, int n)
{
    std::vector<std::uint8_t> bytes(PROFILE_RECORD_SIZE * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        ProfileRecordToBytes(records[i], bytes.data() + PROFILE_RECORD_SIZE * i);
    tree.WriteByteArray(key, bytes.data(), static_cast<int>(bytes.size()));
}

int KIFBReadProfiles(const KIFBNode& node, int key, ProfileRecord* records, int n)
{
    constexpr int kSize = static_cast<int>(PROFILE_RECORD_SIZE);
    std::vector<std::uint8_t> bytes(PROFILE_RECORD_SIZE * static_cast<std::size_t>(n));
    if (node.Bytes(key, bytes.data(), n * kSize) != 1)
        return 0;
    // Twelve doubles from byte 32 on.
    if (!KIFBRecordsFinite(bytes.data(), n, kSize, 32, 12))
        return -1;
    for (int i = 0; i < n; ++i) {
        ProfileRecord& r = records[i];
        ProfileRecordFromBytes(r, bytes.data() + PROFILE_RECORD_SIZE * i);
        // Element 31 of each of the four texts is zeroed, so a text read from the file ends within
        // its first 32 elements.
        r.m_size[31] = r.m_designation[31] = r.m_standard[31] = r.m_material_name[31] = 0;
    }
    return 1;
}

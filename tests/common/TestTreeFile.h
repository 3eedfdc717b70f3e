#pragma once
// A small project-file header for the container's tests, benchmarks and fuzzing: the ints
// 89, 77, 91, the word "KALVORN", a version and a UTF-16 text, then the root structure
// (key 1, instance 0). The real header and key table belong to the project document.

#include <cstdint>
#include <cstring>

#include "foundation/file/BCTreeFile.h"

namespace kctest {

inline constexpr int kRootKey = 1;

inline void PutHeaderInt(unsigned char* at, std::int32_t v) { std::memcpy(at, &v, 4); }
inline std::int32_t GetHeaderInt(const unsigned char* at)
{
    std::int32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

// Zeroes the write buffer, writes the header, places the record area and opens the root.
// 1 done, 0 without a suitable buffer.
inline int WriteTestHeader(BCTreeFile& tree, int major = 6, int minor = 1)
{
    unsigned char* b = tree.GetBuffer();
    const int size = tree.GetSize();
    if (!b || size < BCTF_HEADER_SIZE || size % BCTF_RECORD_SIZE != 0)
        return 0;
    std::memset(b, 0, static_cast<std::size_t>(size));
    PutHeaderInt(b, 89);
    PutHeaderInt(b + 4, 77);
    PutHeaderInt(b + 8, 91);
    std::memcpy(b + 12, "KALVORN", 7);
    PutHeaderInt(b + 20, major);
    PutHeaderInt(b + 24, minor);
    PutHeaderInt(b + 28, 600);
    const char16_t text[] = u"Kalvorn Projekt-Datei";
    for (std::size_t k = 0; text[k]; ++k) {
        b[32 + 2 * k] = static_cast<unsigned char>(text[k] & 0xFF);
        b[33 + 2 * k] = static_cast<unsigned char>(text[k] >> 8);
    }
    if (!tree.SetRecordArea())
        return 0;
    return tree.BeginStruct(kRootKey, 0);
}

// Checks a loaded file's header and places the record area: 1 done, 0 not a project file.
inline int CheckTestHeader(BCTreeFile& tree, int* major = nullptr, int* minor = nullptr)
{
    const unsigned char* b = tree.GetBuffer();
    if (!b || tree.GetSize() < BCTF_HEADER_SIZE)
        return 0;
    if (GetHeaderInt(b) != 89 || GetHeaderInt(b + 4) != 77 || GetHeaderInt(b + 8) != 91 ||
        std::memcmp(b + 12, "KALVORN", 7) != 0)
        return 0;
    if (major)
        *major = GetHeaderInt(b + 20);
    if (minor)
        *minor = GetHeaderInt(b + 24);
    return tree.SetRecordArea();
}

// A sample project of every record type in nested structures:
// ROOT(1,0) { STAIR_OBJ(16,0) { 3000=100, 3103[20], 4000 bytes[22], 10300=250.5, 10210[3],
//   DIM(1048,2) { 4590=17, 4400=2800.25, 4640[0], STRINGS(1072,0) { 7200=3 } },
//   DIM(1048,3) { 4590=18 } } }
// 1 when everything was written and the root closed.
inline int WriteSampleProject(BCTreeFile& tree)
{
    if (tree.CreateBuffer() != 0 || !WriteTestHeader(tree))
        return 0;
    std::int32_t colours[20];
    for (int k = 0; k < 20; ++k)
        colours[k] = 100 + k;
    const double dwline[3] = {300.0, -1.5, 1e-300};
    const char16_t name[] = u"Treppe Süd";
    int ok = tree.BeginStruct(16, 0);
    ok &= tree.WriteInt(3000, 100);
    ok &= tree.WriteIntArray(3103, colours, 20);
    ok &= tree.WriteByteArray(4000, name, static_cast<int>(sizeof name));
    ok &= tree.WriteDouble(10300, 250.5);
    ok &= tree.WriteDoubleArray(10210, dwline, 3);
    ok &= tree.BeginStruct(1048, 2);
    ok &= tree.WriteInt(4590, 17);
    ok &= tree.WriteDouble(4400, 2800.25);
    ok &= tree.WriteIntArray(4640, nullptr, 0);
    ok &= tree.BeginStruct(1072, 0);
    ok &= tree.WriteInt(7200, 3);
    ok &= tree.EndStruct(1072, 0);
    ok &= tree.EndStruct(1048, 2);
    ok &= tree.BeginStruct(1048, 3);
    ok &= tree.WriteInt(4590, 18);
    ok &= tree.EndStruct(1048, 3);
    ok &= tree.EndStruct(16, 0);
    ok &= tree.EndStruct(kRootKey, 0);
    return ok && tree.GetError() == 0;
}

// A few key names for dumps.
inline const BCTFKeyName kTestKeyNames[] = {
    {0, 1000, u"UNKNOWN"}, {1, 1000, u"ROOT"},     {16, 1000, u"STAIR_OBJ"}, {3000, 1000, u"STAIR_TYPE"},
    {3103, 1000, u"OGL3D_COLORS"}, {4000, 1000, u"STAIR_NAME"}, {10300, 1000, u"GLOBAL_DCEILING"},
    {10210, 1000, u"GLOBAL_DWLINE"}, {-1, 1000, nullptr},
};

}  // namespace kctest

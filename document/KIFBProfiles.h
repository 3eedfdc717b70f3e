#pragma once
// Profile records in the project files: n records of 384 bytes in one byte array, each stored
// byte for byte (little-endian) as the model holds it.

#include "foundation/file/BCTreeFile.h"
#include "model/ProfileRecord.h"

class KIFBNode;

// The layout tag the spiral writers put into the first int of their profile records.
inline constexpr std::int32_t KIFB_DT_RECORD_8I12D4S32 = 2210;

void KIFBWriteProfiles(BCTreeFile& tree, int key, const ProfileRecord* records, int n);
// 1 read (every double finite, every text terminated), 0 absent or shorter, -1 a double that
// is not finite; the records are changed only on 1.
int KIFBReadProfiles(const KIFBNode& node, int key, ProfileRecord* records, int n);

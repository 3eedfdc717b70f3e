// Builders of the railing's fill and supports: vertical filling bars, posts, base plates,
// bridges and filling panels, in the railing groups the handrail builders numbered.
//
// Base plates and bridges count their locations and members per group in
// m_group_location_counts and m_group_member_counts. Each builder returns 0, or -1 when an
// append failed. Until a builder is written it adds nothing.

#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "parts/IDExportMetaData.h"

// Vertical filling bars, with their end joints at the booms and the handrail.
int IDExportMetaData::AddFillingBarMembers(const KIStairAccess&) { return 0; }

// Posts, with the holes where rails pass them.
int IDExportMetaData::AddPostMembers(const KIStairAccess&) { return 0; }

// Base plates of the posts.
int IDExportMetaData::AddBasePlateMembers(const KIStairAccess&) { return 0; }

// Bridges of laterally fixed posts.
int IDExportMetaData::AddBridgeMembers(const KIStairAccess&) { return 0; }

// Filling panels.
int IDExportMetaData::AddFillingMembers(const KIStairAccess&) { return 0; }

int IDExportMetaData::AddSpiralFillingBarMembers(const KISpiralStairAccess&) { return 0; }

int IDExportMetaData::AddSpiralPostMembers(const KISpiralStairAccess&) { return 0; }

int IDExportMetaData::AddSpiralBasePlateMembers(const KISpiralStairAccess&) { return 0; }

int IDExportMetaData::AddSpiralBridgeMembers(const KISpiralStairAccess&) { return 0; }

int IDExportMetaData::AddSpiralFillingMembers(const KISpiralStairAccess&) { return 0; }

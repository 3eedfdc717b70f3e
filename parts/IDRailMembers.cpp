// Builders of the long railing members that follow the stair: handrail, booms and foot
// brackets, cut at the points of their railing paths, with position numbers "%d.%d.%d" (group,
// element, running number).
//
// The handrail builder of each stair kind runs first among the railing builders and numbers the
// railing side parts (m_railing_groups); every later railing builder reads those groups. Each
// builder returns 0, or -1 when an append failed. Until a builder is written it adds nothing.

#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "parts/IDExportMetaData.h"

// Handrail pieces of both railing sides; numbers the railing groups.
int IDExportMetaData::AddHandrailMembers(const KIStairAccess&) { return 0; }

// Continuous booms and foot brackets.
int IDExportMetaData::AddBoomPathMembers(const KIStairAccess&) { return 0; }

// Booms of a fill laid field by field.
int IDExportMetaData::AddFieldBoomMembers(const KIStairAccess&) { return 0; }

// Foot brackets laid field by field.
int IDExportMetaData::AddFieldFBMembers(const KIStairAccess&) { return 0; }

// The spiral stair's handrail; numbers the railing groups 0 (outer) and 3 (inner).
int IDExportMetaData::AddSpiralHandrailMembers(const KISpiralStairAccess&) { return 0; }

int IDExportMetaData::AddSpiralBoomPathMembers(const KISpiralStairAccess&) { return 0; }

int IDExportMetaData::AddSpiralFieldBoomMembers(const KISpiralStairAccess&) { return 0; }

int IDExportMetaData::AddSpiralFieldFBMembers(const KISpiralStairAccess&) { return 0; }

// Builders of the stair's structure: step plates and step mounts, beams, sheet and channel
// stringers, the spindle, and the post marks and fixing holes on the stringers.
//
// Each runs inside a build (IDExportMetaData::BuildFromStair / BuildFromSpiralStair) and
// appends its records through the model's operations; it returns 0, or -1 when an append
// failed. Until a builder is written it adds nothing: the model then simply holds no part of
// that kind.

#include "geometry/KISpiralStairAccess.h"
#include "geometry/KIStairAccess.h"
#include "parts/IDExportMetaData.h"

// One plate member per distinct step outline (material "Holz"), one location per step.
int IDExportMetaData::AddStepMembers(const KIStairAccess&) { return 0; }

// The profile pieces under the steps as straight members, numbered on from m_stringer_count.
int IDExportMetaData::AddStepMountMembers(const KIStairAccess&) { return 0; }

// Every element of both beams of each flight (construction types 0 and 1) as a straight member.
int IDExportMetaData::AddBeamMembers(const KIStairAccess&) { return 0; }

// Sheet stringer plates; sets m_stringer_count when done.
int IDExportMetaData::AddStringerMembers(const KIStairAccess&) { return 0; }

// Lateral sheet stringer plates.
int IDExportMetaData::AddLateralStringerMembers(const KIStairAccess&) { return 0; }

// Lateral channel (UPN) stringers of stairs with rectangular steps.
int IDExportMetaData::AddChannelStringerMembers(const KIStairAccess&) { return 0; }

// Post marks and fixing holes on the stringers where the posts placed before stand on them.
int IDExportMetaData::AddStepLineFeatures(const KIStairAccess&) { return 0; }

// The spiral stair's step plates.
int IDExportMetaData::AddSpiralStepMembers(const KISpiralStairAccess&) { return 0; }

// The spiral stair's stringers.
int IDExportMetaData::AddSpiralStringerMembers(const KISpiralStairAccess&) { return 0; }

// The spiral stair's spindle.
int IDExportMetaData::AddSpindleMembers(const KISpiralStairAccess&) { return 0; }

// Post marks and fixing holes on the spiral stair's stringers.
int IDExportMetaData::AddSpiralStepLineFeatures(const KISpiralStairAccess&) { return 0; }

#pragma once
// The parts model of a stair: the manufacturing parts the print views and the part-list and
// exchange writers read, in seven record lists (member locations, members, cross sections,
// materials, cutouts, holes, marks) with the run direction of the stair.
//
// So far it holds its lists and the two rebuild entries; the records and the builders that
// fill them come with the parts model itself. The drawing data holds one by value and rebuilds
// it in its Recalc; the floor plans never read it.

#include <cstdint>

#include "parts/IDList.h"
#include "parts/IDObject.h"

class KIStairAccess;
class KISpiralStairAccess;

// Records of the seven lists; their fields come with the parts model.
struct IDMemberLocation {};
struct IDMember {};
struct IDCrossSection {};
struct IDMaterial {};
struct IDCutout {};
struct IDHole {};
struct IDMemberMark {};

class IDExportMetaData : public IDObject {
public:
    IDExportMetaData() = default;
    IDExportMetaData(const IDExportMetaData&) = delete;
    IDExportMetaData& operator=(const IDExportMetaData&) = delete;
    ~IDExportMetaData() override = default;

    // Rebuild from the stair of kind 1000 or 2000 (or the spiral stair) bound to the access:
    // 0. Nothing is built yet: the lists stay as they are.
    static int BuildFromStair(IDExportMetaData& parts, const KIStairAccess& access);
    static int BuildFromSpiralStair(IDExportMetaData& parts, const KISpiralStairAccess& access);

    std::int32_t m_side = 1;  // run direction of the stair, +1 or -1
    IDList<IDMemberLocation> m_locations;
    IDList<IDMember> m_members;
    IDList<IDCrossSection> m_cross_sections;
    IDList<IDMaterial> m_materials;
    IDList<IDCutout> m_cutouts;
    IDList<IDHole> m_holes;
    IDList<IDMemberMark> m_marks;
    std::int32_t m_valid_locations = 0;  // walks over the lists stop at these counts
    std::int32_t m_valid_members = 0;
};

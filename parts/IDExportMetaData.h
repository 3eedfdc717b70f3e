#pragma once
// The parts model of a stair: every manufacturing part (member) the stair is made of, with its
// cross section, material, end cuts, cutouts, holes and contours, and every place where a copy
// of a member sits (location). The print pages' parts lists, the exchange writer (ISO 10303-21)
// and the part-list files read it; nobody saves it.
//
// Seven record lists (parts/IDRecords.h) refer to each other by int ids; an id is the record's
// index in its list, and each list's counter is the id of its next record:
//   m_locations       IDMemberLocation   a placed copy of a member (m_member)
//   m_members         IDMember           a part; equal pieces share one member (m_count)
//   m_cross_sections  IDCrossSection     profile or plate outline (m_cross_section)
//   m_materials       IDMaterial         (m_material)
//   m_cutouts         IDCutout           end cuts and cut contours of a member (m_cutouts)
//   m_holes           IDHole             (m_holes)
//   m_contours        IDContour          marks such as step housings (m_contours)
//
// Lifecycle: a model starts empty, with no storage in its lists (every reader sees seven empty
// lists). BuildFromStair / BuildFromSpiralStair rebuild it wholesale: the records of the last
// build go (ids restart at 0, outlines are freed), every list gets room for 256 records, the
// run direction is set and the builders run in a fixed order, each appending records through
// the operations below. Between builds the model is read only, except for the entity numbers
// the exchange writer stores.
//
// Writing records: an Add operation appends a record with its defaults and returns its id, or -1
// when the list has no storage or memory is out (then nothing was added and the counter keeps
// its value). Fetch the record with Get...(id) and fill it at once: a pointer into a list stays
// valid only until the next append to the same list.
//
// Failure: a build whose append fails, or that runs out of memory anywhere, stops, leaves the
// model empty and returns -1. A builder that finds no geometry for a part skips that part.
//
// Adding a straight member (what the step-mount, beam and railing builders share):
//   1. append a location (AddMemberLocation) and set its frame, usage, stations and keys;
//   2. fill a probe IDMember: cross section, material, usage, count 1, position, and its axis
//      lines in m_axes (each from the member's end across the section, in the end's cut plane);
//   3. AddStraightMember (location, probe, mass per metre): brings the axes into the member's
//      frame, sets lengths, cut angles and turns and the weight (SetStraightMemberValues), then
//      counts an equal member or adds the probe as a new member with its end-cut cutouts and
//      points the location to it (PlaceMember). Builders that compute lengths themselves call
//      PlaceMember directly.

#include <cstddef>
#include <cstdint>

#include "parts/IDList.h"
#include "parts/IDObject.h"
#include "parts/IDRecords.h"

class KIStairAccess;
class KISpiralStairAccess;

class IDExportMetaData : public IDObject {
public:
    IDExportMetaData() = default;
    IDExportMetaData(const IDExportMetaData&) = delete;
    IDExportMetaData& operator=(const IDExportMetaData&) = delete;
    ~IDExportMetaData() override = default;

    // ------------------------------------------------------------------------------------
    // Builds. Each rebuilds the model from the stair geometry bound to the access (stairs with
    // winding or rectangular steps, or the spiral stair): 0, or -1 when memory ran out (the
    // model is then empty). The railing group numbers and the stringer count keep their values
    // until a builder writes them; the railing group counts start at 0.
    int BuildFromStair(const KIStairAccess& access);
    int BuildFromSpiralStair(const KISpiralStairAccess& access);

    // Empties the model (what a build does before its builders run): every list keeps the
    // storage it has, a list without any gets room for 256 records. 0, or -1 when memory is out
    // (the model is then empty, and appends to a list without storage fail).
    int Reset();

    // ------------------------------------------------------------------------------------
    // Appends: the new record's id (its index), or -1 with nothing added.
    int AddMemberLocation();  // keys and the first spare int -1, everything else 0 or empty
    int AddMember();          // IDMember::SetDefaults
    int AddCrossSection();    // kind -1, sizes -1, empty outline
    int AddMaterial();        // the caller writes the name at once
    int AddCutout();          // empty outline, zero frame
    int AddHole();            // empty outline, zero frame
    int AddContour();         // empty outline whose end is its start, zero frame

    // The record of an id, or null for an id outside the list (no clamping).
    IDMemberLocation* GetLocation(int id) { return Checked(m_locations, id); }
    IDMember* GetMember(int id) { return Checked(m_members, id); }
    IDCrossSection* GetCrossSection(int id) { return Checked(m_cross_sections, id); }
    IDMaterial* GetMaterial(int id) { return Checked(m_materials, id); }
    IDCutout* GetCutout(int id) { return Checked(m_cutouts, id); }
    IDHole* GetHole(int id) { return Checked(m_holes, id); }
    IDContour* GetContour(int id) { return Checked(m_contours, id); }
    const IDMemberLocation* GetLocation(int id) const { return Checked(m_locations, id); }
    const IDMember* GetMember(int id) const { return Checked(m_members, id); }
    const IDCrossSection* GetCrossSection(int id) const { return Checked(m_cross_sections, id); }
    const IDMaterial* GetMaterial(int id) const { return Checked(m_materials, id); }
    const IDCutout* GetCutout(int id) const { return Checked(m_cutouts, id); }
    const IDHole* GetHole(int id) const { return Checked(m_holes, id); }
    const IDContour* GetContour(int id) const { return Checked(m_contours, id); }

    // ------------------------------------------------------------------------------------
    // Look-ups: the id of the first match in id order, -1 when none. Texts compare without
    // regard to case.
    int FindMaterial(const IDMaterial& probe) const;  // by name
    int FindCrossSection(const IDCrossSection& probe) const;  // by designation and standard
    // As FindCrossSection, with m_size_a and m_size_b exactly equal as well.
    int FindCrossSectionSized(const IDCrossSection& probe) const;

    // An already placed member equal to the probe: same usage, cross section and material;
    // length, both cut angles and both cut turns each within 1e-6. Walks the locations in id
    // order (leaving out skip_location, the location about to be placed); a location counts
    // when the group key is -1 or equals its key 3. The first equal member found gets one more
    // piece (m_count + 1) and its id is returned; -1 when none. Members that no location points
    // to are never found.
    int FindEqualMember(int group_key, const IDMember& probe, int skip_location = -1);

    // ------------------------------------------------------------------------------------
    // Straight members.
    //
    // The values of a straight member whose axes are in its own frame: m_length = m_length2 =
    // the overall length (CalcMemberLength), m_step_length = the distance between the axis
    // lines' starts, the cut angles in degrees (snapped; within 1e-6 of 90 exactly 90) with the
    // roll of a tilted end's axis line as its cut turn (0 for a square end), and m_weight =
    // mass per metre x m_step_length / 1000.
    static void SetStraightMemberValues(IDMember& probe, double mass_per_metre);
    // Places the probe at the location: counts an equal member (FindEqualMember with the group
    // key) or appends the probe as a new member (its own id kept) with its end-cut cutouts. The
    // location then points to the member. The member's id, or -1 when an append failed; added
    // (when given) is set to 1 for a new member, else 0.
    int PlaceMember(int location, const IDMember& probe, int group_key, int* added = nullptr);
    // TransformLinePairToLocal (turn flag), SetStraightMemberValues and PlaceMember in one.
    int AddStraightMember(int location, IDMember& probe, double mass_per_metre, int group_key = -1,
                          int turn_flag = 0);
    // The end-cut cutouts of a member from its cut values, appended to its m_cutouts: one for a
    // start cut that is not exactly 90 (the plane through the origin, x point (0, -100, 0) and
    // y point (0, 0, 100), turned about y by 90 - angle and about x by -turn degrees), one for
    // such an end cut (x point (0, 100, 0), turned about y by angle - 90 and about x by -turn,
    // then moved by m_step_length along x). 0, or -1 when an append failed.
    int AddEndCutCutouts(int member);

    // ------------------------------------------------------------------------------------
    // Builders, run by the builds in this order. Each appends records for one kind of part and
    // returns 0, or -1 when an append failed (the build then stops); a part without geometry is
    // skipped. Their bodies come with the parts they make; until then they add nothing.
    //
    // Stairs with winding or rectangular steps (BuildFromStair):
    //   structure (parts/IDStructureMembers.cpp)
    int AddStepMembers(const KIStairAccess& access);             //  1 step plates, one member per outline
    int AddStepMountMembers(const KIStairAccess& access);        //  2 step mounts (numbered after m_stringer_count)
    int AddBeamMembers(const KIStairAccess& access);             //  3 beams of construction types 0 and 1
    int AddStringerMembers(const KIStairAccess& access);         //  4 sheet stringers (writes m_stringer_count)
    int AddLateralStringerMembers(const KIStairAccess& access);  //  5 lateral sheet stringers
    int AddChannelStringerMembers(const KIStairAccess& access);  //  6 lateral channel stringers
    //   rails (parts/IDRailMembers.cpp)
    int AddHandrailMembers(const KIStairAccess& access);         //  7 handrail; numbers m_railing_groups
    int AddBoomPathMembers(const KIStairAccess& access);         //  8 continuous booms and foot brackets
    int AddFieldBoomMembers(const KIStairAccess& access);        //  9 booms of a fill laid field by field
    int AddFieldFBMembers(const KIStairAccess& access);          // 10 foot brackets laid field by field
    //   railing (parts/IDRailingMembers.cpp)
    int AddFillingBarMembers(const KIStairAccess& access);       // 11 vertical filling bars
    int AddPostMembers(const KIStairAccess& access);             // 12 posts
    int AddBasePlateMembers(const KIStairAccess& access);        // 13 base plates (group counts)
    int AddBridgeMembers(const KIStairAccess& access);           // 14 bridges (group counts)
    int AddFillingMembers(const KIStairAccess& access);          // 15 filling panels
    //   structure
    int AddStepLineFeatures(const KIStairAccess& access);        // 16 post marks and fixing holes on stringers
    //
    // The spiral stair (BuildFromSpiralStair):
    //   structure
    int AddSpiralStepMembers(const KISpiralStairAccess& access);        //  1 step plates
    int AddSpiralStringerMembers(const KISpiralStairAccess& access);    //  2 stringers
    int AddSpindleMembers(const KISpiralStairAccess& access);           //  3 spindle
    //   rails
    int AddSpiralHandrailMembers(const KISpiralStairAccess& access);    //  4 handrail; numbers m_railing_groups
    int AddSpiralBoomPathMembers(const KISpiralStairAccess& access);    //  5 continuous booms and foot brackets
    int AddSpiralFieldBoomMembers(const KISpiralStairAccess& access);   //  6 booms laid field by field
    int AddSpiralFieldFBMembers(const KISpiralStairAccess& access);     //  7 foot brackets laid field by field
    //   railing
    int AddSpiralFillingBarMembers(const KISpiralStairAccess& access);  //  8 vertical filling bars
    int AddSpiralPostMembers(const KISpiralStairAccess& access);        //  9 posts
    int AddSpiralBasePlateMembers(const KISpiralStairAccess& access);   // 10 base plates
    int AddSpiralBridgeMembers(const KISpiralStairAccess& access);      // 11 bridges
    int AddSpiralFillingMembers(const KISpiralStairAccess& access);     // 12 filling panels
    //   structure
    int AddSpiralStepLineFeatures(const KISpiralStairAccess& access);   // 13 post marks and fixing holes

    // ------------------------------------------------------------------------------------
    // Fields.
    //
    // Run direction of the stair, +1 or -1, set by each build (0 before the first): builders
    // turn plate outlines by m_direction x 90 degrees.
    std::int32_t m_direction = 0;
    // Railing group of each railing side part (index 3 x side pass + flight; side pass 0 the
    // outer side), -1 for a side part without railing elements. The handrail builders number
    // them; every later railing builder reads them.
    std::int32_t m_railing_groups[6] = {-1, -1, -1, -1, -1, -1};
    // Locations and members added per railing group by the base-plate and bridge builders; 0 at
    // the start of every build.
    std::int32_t m_group_location_counts[6] = {};
    std::int32_t m_group_member_counts[6] = {};
    // Stringer pieces of the last stringer build (written when the stringer builders finish,
    // not reset by a build); the step mounts are numbered after it.
    std::int32_t m_stringer_count = 0;

    IDList<IDMemberLocation> m_locations;
    IDList<IDMember> m_members;
    IDList<IDCrossSection> m_cross_sections;
    IDList<IDMaterial> m_materials;
    IDList<IDCutout> m_cutouts;
    IDList<IDHole> m_holes;
    IDList<IDContour> m_contours;
    // Records appended since the last build; each is the id of its list's next record.
    std::int32_t m_location_count = 0;
    std::int32_t m_member_count = 0;
    std::int32_t m_cross_section_count = 0;
    std::int32_t m_material_count = 0;
    std::int32_t m_cutout_count = 0;
    std::int32_t m_hole_count = 0;
    std::int32_t m_contour_count = 0;

private:
    template <class T>
    static T* Checked(IDList<T>& list, int id)
    {
        return id >= 0 && id < list.GetCount() ? list.GetAt(id) : nullptr;
    }
    template <class T>
    static const T* Checked(const IDList<T>& list, int id)
    {
        return id >= 0 && id < list.GetCount() ? list.GetAt(id) : nullptr;
    }
    int FindCrossSectionOf(const IDCrossSection& probe, bool sized) const;
    // Appends a default record with the counter as its id: the id, or -1 (counter unchanged).
    template <class T>
    static int Append(IDList<T>& list, std::int32_t& counter);
    // Appends a copy of the record with the counter as its id, likewise.
    template <class T>
    static int AppendCopy(IDList<T>& list, std::int32_t& counter, const T& record);
    template <class Access>
    using Builder = int (IDExportMetaData::*)(const Access&);
    // The rebuild around the builders: reset, direction, the builders in their order, and on
    // failure an empty model.
    template <class Access, std::size_t N>
    int Build(int direction, const Builder<Access> (&builders)[N], const Access& access);
};

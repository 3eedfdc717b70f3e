#pragma once
// The consistency of a parts model, as every build must leave it: each counter equals its
// list's count, every record holds its own index as its id, every id a record holds points into
// its list (a location's member, a member's cross section, material, cutouts, holes and
// contours), and every cutout, hole and contour belongs to exactly one member. The problems
// found, one text each; empty for a sound model.

#include <string>
#include <vector>

#include "parts/IDExportMetaData.h"

namespace partstest {

inline std::vector<std::string> CheckConsistency(const IDExportMetaData& m)
{
    std::vector<std::string> problems;
    const auto fail = [&](const std::string& s) { problems.push_back(s); };

    const auto check_list = [&](const auto& list, int counter, const char* name) {
        if (list.GetCount() != counter)
            fail(std::string(name) + ": counter " + std::to_string(counter) + ", list " +
                 std::to_string(list.GetCount()));
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetAt(i)->m_id != i)
                fail(std::string(name) + " " + std::to_string(i) + ": id " + std::to_string(list.GetAt(i)->m_id));
    };
    check_list(m.m_locations, m.m_location_count, "location");
    check_list(m.m_members, m.m_member_count, "member");
    check_list(m.m_cross_sections, m.m_cross_section_count, "cross section");
    check_list(m.m_materials, m.m_material_count, "material");
    check_list(m.m_cutouts, m.m_cutout_count, "cutout");
    check_list(m.m_holes, m.m_hole_count, "hole");
    check_list(m.m_contours, m.m_contour_count, "contour");

    const auto in = [](int id, int count) { return id >= 0 && id < count; };
    for (int i = 0; i < m.m_locations.GetCount(); ++i) {
        const IDMemberLocation& l = *m.m_locations.GetAt(i);
        if (!in(l.m_member, m.m_members.GetCount()))
            fail("location " + std::to_string(i) + ": member " + std::to_string(l.m_member));
    }

    std::vector<int> cutout_owners(static_cast<std::size_t>(m.m_cutouts.GetCount()), 0);
    std::vector<int> hole_owners(static_cast<std::size_t>(m.m_holes.GetCount()), 0);
    std::vector<int> contour_owners(static_cast<std::size_t>(m.m_contours.GetCount()), 0);
    for (int i = 0; i < m.m_members.GetCount(); ++i) {
        const IDMember& r = *m.m_members.GetAt(i);
        const std::string me = "member " + std::to_string(i);
        if (!in(r.m_cross_section, m.m_cross_sections.GetCount()))
            fail(me + ": cross section " + std::to_string(r.m_cross_section));
        if (!in(r.m_material, m.m_materials.GetCount()))
            fail(me + ": material " + std::to_string(r.m_material));
        const auto own = [&](const std::vector<std::int32_t>& ids, std::vector<int>& owners, const char* what) {
            for (int id : ids) {
                if (in(id, static_cast<int>(owners.size())))
                    ++owners[static_cast<std::size_t>(id)];
                else
                    fail(me + ": " + what + " " + std::to_string(id));
            }
        };
        own(r.m_cutouts, cutout_owners, "cutout");
        own(r.m_holes, hole_owners, "hole");
        own(r.m_contours, contour_owners, "contour");
    }
    const auto owned_once = [&](const std::vector<int>& owners, const char* what) {
        for (std::size_t id = 0; id < owners.size(); ++id)
            if (owners[id] != 1)
                fail(std::string(what) + " " + std::to_string(id) + ": held by " + std::to_string(owners[id]) +
                     " members");
    };
    owned_once(cutout_owners, "cutout");
    owned_once(hole_owners, "hole");
    owned_once(contour_owners, "contour");
    return problems;
}

}  // namespace partstest

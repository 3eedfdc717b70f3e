#pragma once
// Parts models and axis lines made by hand, for the tests and benchmarks of the parts model
// (no test framework needed).

#include "foundation/geometry/BC3DLinePair.h"
#include "parts/IDExportMetaData.h"

namespace partstest {

// The axis lines of a member: the first from s1 to e1, the second from s2 to e2.
inline BC3DLinePair Pair(BC3DPoint s1, BC3DPoint e1, BC3DPoint s2, BC3DPoint e2)
{
    BC3DLinePair p;
    p.m_first = BC3DLine(s1, e1);
    p.m_second = BC3DLine(s2, e2);
    return p;
}

// Empties the model and fills it with n members, each with a cross section, a cutout, a hole
// and a contour whose outlines hold `elements` elements (and one point), each member placed
// once; one material. 1, or 0 when an append failed.
inline int FillModel(IDExportMetaData& m, int n, int elements)
{
    if (m.Reset() != 0)
        return 0;
    const int material = m.AddMaterial();
    if (material < 0)
        return 0;
    IDSetText(m.GetMaterial(material)->m_name, u"S235JR");
    const auto outline = [&](BCArcLine& p) {
        p.AllocElements(elements);
        p.AllocPoints(elements);
        for (int k = 0; k < elements; ++k)
            p.AppendElement(10.0 + k, k % 2 ? 0.1 : 0.0);
        p.AddPoint(1.0, 2.0, 3.0, 0);
    };
    for (int i = 0; i < n; ++i) {
        const int cs = m.AddCrossSection();
        const int cutout = m.AddCutout();
        const int hole = m.AddHole();
        const int contour = m.AddContour();
        const int member = m.AddMember();
        const int loc = m.AddMemberLocation();
        if (cs < 0 || cutout < 0 || hole < 0 || contour < 0 || member < 0 || loc < 0)
            return 0;
        outline(m.GetCrossSection(cs)->m_outline);
        outline(m.GetCutout(cutout)->m_outline);
        outline(m.GetHole(hole)->m_outline);
        outline(m.GetContour(contour)->m_outline);
        IDMember& r = *m.GetMember(member);
        r.m_cross_section = cs;
        r.m_material = material;
        r.m_cutouts = {cutout};
        r.m_holes = {hole};
        r.m_contours = {contour};
        m.GetLocation(loc)->m_member = member;
    }
    return 1;
}

}  // namespace partstest

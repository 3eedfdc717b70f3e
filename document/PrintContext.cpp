#include "document/PrintContext.h"

PrintContext::PrintContext()
{
    // The parts lists keep their sort key (by position) in the packing word and never pack.
    for (int view : {PRINT_VIEW_PARTSLIST, PRINT_VIEW_PARTSLIST2})
        m_pages[view].m_packing = m_pages[view].m_maximal = 0;
}

PrintViewPages* PrintContext::Pages(int view)
{
    return view >= PRINT_VIEW_STEPS && view < PRINT_VIEW_COUNT ? &m_pages[view] : nullptr;
}

const PrintViewPages* PrintContext::Pages(int view) const
{
    return const_cast<PrintContext*>(this)->Pages(view);
}

int PrintContext::GetPageCount(int& page) const
{
    // the 3D picture is one page, as the floor plan is
    if (m_view == PRINT_VIEW_FLOORPLAN || m_view == PRINT_VIEW_3D) {
        page = 0;
        return 1;
    }
    if (const PrintViewPages* p = Pages(m_view)) {
        page = p->m_page;
        return p->m_count;
    }
    page = m_pages[PRINT_VIEW_STEPS].m_page;
    return 0;
}

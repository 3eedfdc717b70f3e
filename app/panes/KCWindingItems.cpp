/*
 * Chooses the winding-zone items the construction tree offers, from the walking line's turn count
 * and flag word. KCWindingLayout gives 1 for one zone, and the item list then has no side names;
 * otherwise the items are named per zone, with left and right ordered by the run direction.
 */
#include "app/panes/KCWindingItems.h"

#include "model/ACStair.h"

int KCWindingLayout(const ACStair& stair)
{
    // Zero turns also counts as one zone.
    return stair.m_wline.m_nturns <= 1 ? 1 : 0;
}

std::vector<KCWindingItem> KCWindingZoneItems(int layout, int flags, int direction)
{
    std::vector<KCWindingItem> items;
    // Flag 0x1000 forces the side-less list even in layout 0.
    if (layout == 1 || (flags & 0x1000)) {
        if (flags & (0x1 | 0x1000))
            items = {{u"Balance", 0x814}, {u"Breiten1", 0x815}, {u"Breiten2", 0x816}};
        else if (flags & 0x2)
            items = {{u"Breiten1", 0x815}};
        else if (flags & 0x4)
            items = {{u"Breiten2", 0x816}};
        return items;
    }
    // A direction of 0 is treated like a negative one, so the first zone is the right one.
    const std::u16string first = direction > 0 ? u" links" : u" rechts";
    const std::u16string second = direction > 0 ? u" rechts" : u" links";
    if (flags & 0x1) {
        items.push_back({u"Balance" + first, 0x814});
        items.push_back({u"Breiten1" + first, 0x815});
        items.push_back({u"Breiten2" + first, 0x816});
    } else if (flags & 0x2) {
        items.push_back({u"Breiten1" + first, 0x815});
    }
    // Both 0x100 and 0x200 must be set. For example, flags 0x301 give the three first-zone items,
    // "Bereichsbalance", then the three second-zone items.
    if ((flags & 0x300) == 0x300)
        items.push_back({u"Bereichsbalance", 0x81C});
    if (flags & 0x100) {
        items.push_back({u"Balance" + second, 0x817});
        items.push_back({u"Breiten1" + second, 0x818});
        items.push_back({u"Breiten2" + second, 0x819});
    } else if (flags & 0x400) {
        // The second zone's decreasing widths alone: the item edits what its text names.
        items.push_back({u"Breiten2" + second, 0x819});
    }
    return items;
}

#pragma once
// A real pointer click on a tab of the main view's notebook, as a stair builder switches views.

#include <wx/notebook.h>
#include <wx/uiaction.h>

#include "tests/app/AppFixture.h"

namespace tabtest {

// Clicks the tab of page `page` (1 "Druckansichten", 2 "Exportansicht") and waits until it shows.
inline void ClickTab(wxNotebook& nb, int page)
{
    for (int y = 2; y < 60; y += 4)
        for (int x = 2; x < nb.GetClientSize().x; x += 6) {
            long flags = 0;
            if (nb.HitTest(wxPoint(x, y), &flags) == page) {
                wxUIActionSimulator sim;
                sim.MouseMove(nb.ClientToScreen(wxPoint(x + 10, y + 4)));
                kctest::Settle(50);
                sim.MouseClick();
                kctest::WaitFor([&] { return nb.GetSelection() == page; }, 2000);
                kctest::Settle(300);
                return;
            }
        }
}

}  // namespace tabtest

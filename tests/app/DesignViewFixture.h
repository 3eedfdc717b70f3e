#pragma once
// The program started with its design view as the first tab, for tests that click in the
// drawing or type its keys.

#include <memory>

#include <wx/uiaction.h>

#include "platform/ui/KCTabView.h"
#include "tests/app/TreeFixture.h"
#include "views/design/EditView.h"

namespace apptest {

class DesignViewFixture : public TreeFixture {
protected:
    void TearDown() override
    {
        KCSetTabViewFactory(0, {});
        TreeFixture::TearDown();
    }
    // The program with its design view.
    bool StartWithView()
    {
        app = std::make_unique<CKalvornApp>(MakeSeams());
        KCRegisterDesignView(*app);
        const bool ok = app->InitInstance({});
        kctest::Settle(100);
        return ok;
    }
    // A key typed into the window that has the focus.
    void Key(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        kctest::Settle(200);
    }
};

}  // namespace apptest

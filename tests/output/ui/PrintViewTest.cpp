// The print view in the program: the tab "Druckansichten" with the default stair of each kind,
// every print view, the page arrows, the double buffer and a design edit seen on return.

#include <wx/notebook.h>
#include <wx/uiaction.h>

#include <string>

#include "app/CKalvornView.h"
#include "document/CKalvornDoc.h"
#include "output/ui/PrintView.h"
#include "tests/app/AppFixture.h"
#include "views/design/EditView.h"

namespace {

constexpr std::uint32_t GREY = 0xC8C8C8;
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t BLUE = 0x0000FF;

class PrintTab : public apptest::AppFixture {
protected:
    void SetUp() override
    {
        dialogs.m_scripts["DlgNew"] = [](KCDialogRecord&) { return static_cast<int>(KC_IDOK); };
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        KCSetTabViewFactory(0, {});
        KCSetTabViewFactory(1, {});
    }
    bool StartWithViews()
    {
        app = std::make_unique<CKalvornApp>(MakeSeams());
        KCRegisterDesignView(*app);
        KCRegisterPrintView(*app);
        const bool ok = app->InitInstance({});
        kctest::Settle(100);
        return ok;
    }
    PrintView* View() { return dynamic_cast<PrintView*>(app->m_main_view->GetPage(1)); }
    CKalvornDoc& Doc() { return *app->m_doc; }
    PrintContext& Context() { return Doc().CurrentPrintContext(); }

    // Clicks the tab "Druckansichten" with the pointer.
    void ClickPrintTab()
    {
        wxNotebook& nb = *app->m_main_view;
        for (int y = 2; y < 60; y += 4)
            for (int x = 2; x < nb.GetClientSize().x; x += 6) {
                long flags = 0;
                if (nb.HitTest(wxPoint(x, y), &flags) == 1) {
                    wxUIActionSimulator sim;
                    sim.MouseMove(nb.ClientToScreen(wxPoint(x + 10, y + 4)));
                    kctest::Settle(50);
                    sim.MouseClick();
                    kctest::WaitFor([&] { return nb.GetSelection() == 1; }, 2000);
                    kctest::Settle(300);
                    return;
                }
            }
    }
    void Select(int view)
    {
        app->m_print_ops.SelectView(Context(), view);
        app->RefreshViews(KC_HINT_PRINT_PAGE);
        Doc().m_view_request = 1;
        View()->Repaint();
        kctest::Settle(150);
    }
    wxImage Shot(const std::string& name)
    {
        apptest::SaveShot(View(), name);
        return kctest::Screenshot(View());
    }
    // Pixels that are neither grey, white nor the arrows' blue: the page's drawing.
    static int DrawnPixels(const wxImage& img)
    {
        int n = 0;
        for (int y = 0; y < img.GetHeight(); y += 2)
            for (int x = 0; x < img.GetWidth(); x += 2) {
                const std::uint32_t c = kctest::Rgb(img, x, y);
                if (c != GREY && c != WHITE && c != BLUE)
                    ++n;
            }
        return n;
    }
};

TEST_F(PrintTab, AClickOnTheTabShowsTheFloorPlanOnItsPaper)
{
    ASSERT_TRUE(StartWithViews());
    ASSERT_NE(View(), nullptr);
    ClickPrintTab();
    ASSERT_EQ(app->m_view_mode, KC_VIEW_MODE_PRINT);
    const wxImage img = Shot("print_floorplan.png");
    EXPECT_EQ(View()->Core().Title(), u"Grundriss (1 / 1)");
    // grey around the paper (fitted at 0.98), white paper, and a drawing on it
    EXPECT_EQ(kctest::Rgb(img, 2, 2), GREY);
    EXPECT_EQ(kctest::Rgb(img, img.GetWidth() / 2, 8), WHITE);
    EXPECT_GT(DrawnPixels(img), 500);
}

}  // namespace

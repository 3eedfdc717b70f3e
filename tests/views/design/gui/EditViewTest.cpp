// The design view in the program's first tab: the default stair painted, the wheel and the
// zoom window, a click on a measure opening its dialog, and the same picture with and without
// the off-screen picture.

#include <wx/notebook.h>

#include "app/CKalvornView.h"
#include "platform/KCKeyStore.h"
#include "tests/app/AppFixture.h"
#include "views/design/EditView.h"

namespace {

class DesignWindow : public apptest::AppFixture {
protected:
    void SetUp() override
    {
        dialogs.m_scripts["DlgNew"] = [](KCDialogRecord&) { return static_cast<int>(KC_IDOK); };
    }
    void TearDown() override
    {
        KCSetTabViewFactory(0, {});
        AppFixture::TearDown();
    }
    bool StartWithView()
    {
        app = std::make_unique<CKalvornApp>(MakeSeams());
        KCRegisterDesignView(*app);
        const bool ok = app->InitInstance({});
        kctest::Settle(100);
        return ok;
    }
    EditView* View()
    {
        CKalvornView* tabs = app->m_main_view;
        return tabs ? dynamic_cast<EditView*>(tabs->GetPage(0)) : nullptr;
    }
    void Show(int item)
    {
        app->m_document->m_stair_ref.m_view_item = item;
        app->m_document->m_view_request = 1;
        app->UpdateAllViews(0);
        kctest::Settle(200);
    }
    void Mouse(wxEventType type, int x, int y, int wheel = 0)
    {
        wxMouseEvent e(type);
        e.SetPosition(wxPoint(x, y));
        e.m_wheelRotation = wheel;
        e.m_wheelDelta = 120;
        e.SetEventObject(View());
        View()->ProcessWindowEvent(e);
        kctest::Settle(30);
    }
    // Pixels that are neither white nor the background of an empty page.
    static int Drawn(const wxImage& img)
    {
        int n = 0;
        for (int y = 0; y < img.GetHeight(); ++y)
            for (int x = 0; x < img.GetWidth(); ++x)
                n += kctest::Rgb(img, x, y) != 0xFFFFFFu;
        return n;
    }
};

TEST_F(DesignWindow, PaintsTheDefaultStair)
{
    ASSERT_TRUE(StartWithView());
    ASSERT_NE(View(), nullptr);
    Show(258);
    const wxImage shot = kctest::Screenshot(View());
    apptest::SaveShot(&Frame(), "design_view.png");
    EXPECT_GT(Drawn(shot), shot.GetWidth() * shot.GetHeight() / 20);
    int steps = 0;  // step fills: the plain fill or a winder zone's
    for (int y = 0; y < shot.GetHeight(); ++y)
        for (int x = 0; x < shot.GetWidth(); ++x) {
            const std::uint32_t c = kctest::Rgb(shot, x, y);
            steps += c == 0xFFFFB9u || c == 0xDDFED8u || c == 0xB9FFB9u;
        }
    EXPECT_GT(steps, 1000);
    EXPECT_GT(View()->Core().m_gdi.m_region_count, 0);
}

TEST_F(DesignWindow, WheelAndZoomWindowChangeTheZoom)
{
    ASSERT_TRUE(StartWithView());
    Show(258);
    EditViewCore& core = View()->Core();
    const double before = core.Zoom();
    Mouse(wxEVT_MOTION, 200, 200);
    Mouse(wxEVT_MOUSEWHEEL, 200, 200, -120);
    EXPECT_NEAR(core.Zoom(), before * 1.1, 1e-4);
    wxCommandEvent zoom(wxEVT_MENU, KC_ID_VIEW_ZOOM & 0x7FFF);
    Frame().ProcessWindowEvent(zoom);
    EXPECT_EQ(core.MouseMode(), KC_MOUSE_ZOOM_WINDOW);
    const double wheel = core.Zoom();
    Mouse(wxEVT_LEFT_DOWN, 100, 100);
    Mouse(wxEVT_MOTION, 180, 150);
    Mouse(wxEVT_LEFT_UP, 180, 150);
    kctest::Settle(200);
    EXPECT_GT(core.Zoom(), wheel * 2);
    apptest::SaveShot(&Frame(), "design_view_zoomed.png");
}

TEST_F(DesignWindow, AClickOnAMeasureOpensItsDialog)
{
    ASSERT_TRUE(StartWithView());
    Show(257);
    EditViewCore& core = View()->Core();
    const BCGDIHitRegion* length = nullptr;
    for (int i = 0; i < core.m_gdi.m_region_count; ++i)
        if (core.m_gdi.m_regions[i].id == KCMakeHitCode(2, 1, 0))
            length = &core.m_gdi.m_regions[i];
    ASSERT_NE(length, nullptr);
    const double mx = (length->min_x + length->max_x) / 2, my = (length->min_y + length->max_y) / 2;
    const int x = core.m_gdi.ModelToDeviceX(mx), y = core.m_gdi.ModelToDeviceY(my);
    dialogs.m_shown.clear();
    Mouse(wxEVT_MOTION, x, y);
    EXPECT_EQ(core.m_gdi.m_hover_id, KCMakeHitCode(2, 1, 0));
    apptest::SaveShot(&Frame(), "design_view_tooltip.png");
    Mouse(wxEVT_LEFT_DOWN, x, y);
    Mouse(wxEVT_LEFT_UP, x, y);
    EXPECT_EQ(dialogs.m_shown, std::vector<std::string>{"Dlg1Double"});
}

TEST_F(DesignWindow, WithAndWithoutOffScreenPictureTheSamePicture)
{
    ASSERT_TRUE(StartWithView());
    app->m_sw_dbl_buf = 1;
    Show(257);
    const wxImage one = kctest::Screenshot(View());
    app->m_sw_dbl_buf = 0;
    View()->Refresh(false);
    kctest::Settle(200);
    const wxImage two = kctest::Screenshot(View());
    apptest::SaveShot(&Frame(), "design_view_direct.png");
    ASSERT_EQ(one.GetSize(), two.GetSize());
    int differ = 0;
    for (int y = 0; y < one.GetHeight(); ++y)
        for (int x = 0; x < one.GetWidth(); ++x)
            differ += kctest::Rgb(one, x, y) != kctest::Rgb(two, x, y);
    EXPECT_LT(differ, one.GetWidth() * one.GetHeight() / 100);
    EXPECT_GT(Drawn(two), two.GetWidth() * two.GetHeight() / 50);
}

// With a stair of kind 2000 open the program shows its plan: the steps, the landing in its
// colour, and a click on the landing height opens its dialog.
TEST_F(DesignWindow, ShowsTheStairWithRectangularSteps)
{
    KCWriteProfileInt(u"Settings", u"AppType", 2000);
    ASSERT_TRUE(StartWithView());
    ASSERT_EQ(app->m_app_type, 2000);
    ACRectStair* stair = app->m_document->m_rect_stair.get();
    ASSERT_NE(stair, nullptr);
    // Two flights with the landing at the turn.
    ASSERT_EQ(stair->InitFromNewType(2, 0, 2, 1), 0);
    Show(258);
    const wxImage shot = kctest::Screenshot(View());
    apptest::SaveShot(&Frame(), "design_view_rect.png");
    int steps = 0, landing = 0;
    for (int y = 0; y < shot.GetHeight(); ++y)
        for (int x = 0; x < shot.GetWidth(); ++x) {
            const std::uint32_t c = kctest::Rgb(shot, x, y);
            steps += c == 0xFFFFB9u;
            landing += c == 0xA3DDFCu;
        }
    EXPECT_GT(steps, 1000);
    EXPECT_GT(landing, 1000);
    Show(259);
    EditViewCore& core = View()->Core();
    const BCGDIHitRegion* height = nullptr;
    for (int i = 0; i < core.m_gdi.m_region_count; ++i)
        if (core.m_gdi.m_regions[i].id == KCMakeHitCode(2, 13, 0))
            height = &core.m_gdi.m_regions[i];
    ASSERT_NE(height, nullptr);
    const int x = core.m_gdi.ModelToDeviceX((height->min_x + height->max_x) / 2);
    const int y = core.m_gdi.ModelToDeviceY((height->min_y + height->max_y) / 2);
    dialogs.m_shown.clear();
    Mouse(wxEVT_MOTION, x, y);
    apptest::SaveShot(&Frame(), "design_view_rect_heights.png");
    Mouse(wxEVT_LEFT_DOWN, x, y);
    Mouse(wxEVT_LEFT_UP, x, y);
    EXPECT_EQ(dialogs.m_shown, std::vector<std::string>{"Dlg1Double"});
}

}  // namespace

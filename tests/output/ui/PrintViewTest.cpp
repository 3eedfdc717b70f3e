// The print view in the program: the tab "Druckansichten" with the default stair of each kind,
// every print view, the page arrows, the double buffer and a design edit seen on return.

#include <wx/notebook.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CKalvornView.h"
#include "document/CKalvornDoc.h"
#include "foundation/core/KCText.h"
#include "foundation/draw2d/KCPicture.h"
#include "output/print/PrintDevice.h"
#include "output/ui/PrintView.h"
#include "tests/output/ui/TabClick.h"
#include "tests/app/AppFixture.h"
#include "views/design/EditView.h"
#include "views/view3d/OGL3DView.h"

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
        KCSetTabViewFactory(3, {});
    }
    bool StartWithViews(bool with_3d = false)
    {
        app = std::make_unique<CKalvornApp>(MakeSeams());
        KCRegisterDesignView(*app);
        KCRegisterPrintView(*app);
        if (with_3d)
            KCRegister3DView(*app);
        const bool ok = app->InitInstance({});
        kctest::Settle(100);
        return ok;
    }
    PrintView* View() { return dynamic_cast<PrintView*>(app->m_main_view->GetPage(1)); }
    CKalvornDoc& Doc() { return *app->m_doc; }
    PrintContext& Context() { return Doc().CurrentPrintContext(); }

    // Clicks the tab "Druckansichten" with the pointer.
    void ClickPrintTab() { tabtest::ClickTab(*app->m_main_view, 1); }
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

// Every view of every kind through SelectView: its title, its scale, content on the page.
TEST_F(PrintTab, EveryViewOfEveryKind)
{
    ASSERT_TRUE(StartWithViews());
    ClickPrintTab();
    for (int kind : {KC_KIND_STAIR, KC_KIND_RECT_STAIR, KC_KIND_SPIRAL_STAIR}) {
        app->m_main_view->SetActiveTab(0);
        app->SetAppType(kind);
        kctest::Settle(100);
        app->m_main_view->SetActiveTab(1);
        kctest::Settle(200);
        for (int view = 0; view < 8; ++view) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " view " << view);
            Select(view);
            const wxImage img = Shot("print_" + std::to_string(kind) + "_view" + std::to_string(view) + ".png");
            const std::u16string& title = View()->Core().Title();
            const ICGDIPrintView& r = view == 0   ? static_cast<const ICGDIPrintView&>(View()->Core().m_3d)
                                      : view == 1 ? (kind == KC_KIND_SPIRAL_STAIR
                                                         ? static_cast<const ICGDIPrintView&>(View()->Core().m_spiral_floor_plan)
                                                         : View()->Core().m_floor_plan)
                                                  : View()->Core().m_steps;
            if (view == 0) {
                EXPECT_EQ(title, u"3D-Ansicht");
                EXPECT_EQ(r.m_scale, 50);
                EXPECT_EQ(r.m_scaled, 0);
                continue;
            }
            int page = 0;
            const int count = Context().GetPageCount(page);
            const std::u16string suffix = u" (" + KCFromUtf8(std::to_string(page + 1)) + u" / " +
                                          KCFromUtf8(std::to_string(count)) + u")";
            std::u16string name = KC_PRINT_VIEW_TITLES[view];
            if (view == 3 && kind != KC_KIND_SPIRAL_STAIR && !Doc().m_kc_print_context.m_stair_access.m_strings_valid)
                name = u"Holme";
            EXPECT_EQ(title, name + suffix);
            EXPECT_GT(DrawnPixels(img), 300);
            if (view == 4 || view == 7) {
                EXPECT_EQ(Context().m_scale, 1);
            }
        }
    }
}

// The page arrows: none for one page; the first page only the right one, the last only the
// left one, a middle page both; blue with a black outline.
TEST_F(PrintTab, PageArrows)
{
    ASSERT_TRUE(StartWithViews());
    ClickPrintTab();
    Context().m_pages[PRINT_VIEW_STEPS].m_packing = 0;  // one step a page
    Select(PRINT_VIEW_STEPS);
    const int count = Context().m_pages[PRINT_VIEW_STEPS].m_count;
    ASSERT_GE(count, 3);
    const int w = View()->GetClientSize().x, h = View()->GetClientSize().y;
    auto arrows = [&](const std::string& name) {
        const wxImage img = Shot(name);
        return std::pair(kctest::Rgb(img, 100, h - 100) == BLUE, kctest::Rgb(img, w - 100, h - 100) == BLUE);
    };
    EXPECT_EQ(arrows("print_arrows_first.png"), std::pair(false, true));
    Doc().MovePrintPage(1);
    kctest::Settle(150);
    EXPECT_EQ(View()->Core().Title(), u"Stufen (2 / " + KCFromUtf8(std::to_string(count)) + u")");
    EXPECT_EQ(arrows("print_arrows_middle.png"), std::pair(true, true));
    Doc().MovePrintPage(1000);
    kctest::Settle(150);
    EXPECT_EQ(arrows("print_arrows_last.png"), std::pair(true, false));
    const wxImage img = kctest::Screenshot(View());
    EXPECT_EQ(kctest::Rgb(img, 100 - 19, h - 100), 0x000000u) << "the black outline at the tip";
    Select(PRINT_VIEW_FLOORPLAN);
    EXPECT_EQ(arrows("print_arrows_none.png"), std::pair(false, false));
}

// The page arrows stand clear of the frame's texts: on an A3 landscape sheet the title block
// lies in the window's lower right corner, where the right arrow stood on the page title
// ("Stufen (1 / 9)"); on A4, upright or landscape, alike. Each arrow is drawn (blue at its
// centre), and no text of the frame and title block, the page title first, has a blue pixel in
// its box or meets the arrow's box.
TEST_F(PrintTab, PageArrowsClearOfTheTitleBlock)
{
    ASSERT_TRUE(StartWithViews());
    ClickPrintTab();
    struct Sheet {
        const char* name;
        int paper, orientation;
    };
    for (const Sheet& sheet : {Sheet{"a3_landscape", KC_PAPER_A3, 2}, Sheet{"a4_portrait", KC_PAPER_A4, 1},
                               Sheet{"a4_landscape", KC_PAPER_A4, 2}}) {
        SCOPED_TRACE(sheet.name);
        PrintDevice& slot = app->m_printer[Context().m_printer_slot];
        slot.m_paper_size = sheet.paper;
        slot.m_orientation = sheet.orientation;
        Context().m_pages[PRINT_VIEW_STEPS].m_packing = 0;  // one step a page
        Select(PRINT_VIEW_STEPS);
        const int count = Context().m_pages[PRINT_VIEW_STEPS].m_count;
        ASSERT_GE(count, 3);
        const bool landscape = sheet.orientation == 2;
        EXPECT_EQ(slot.m_metrics.m_paper_width > slot.m_metrics.m_paper_height, landscape);
        const int w = View()->GetClientSize().x, h = View()->GetClientSize().y;
        const PrintViewCore& core = View()->Core();
        for (int move : {-1000, 1, 1000}) {
            Doc().MovePrintPage(move);
            kctest::Settle(150);
            int page = 0;
            Context().GetPageCount(page);
            const wxImage img = Shot(std::string("print_arrows_") + sheet.name + "_" + std::to_string(page + 1) + ".png");
            // the frame's texts on the window
            struct Text {
                std::string text;
                int x0, y0, x1, y1;
            };
            std::vector<Text> texts;
            const BCGDIPrintView& s = core.m_surface;
            for (int i = 0; i < core.FrameTexts(); ++i) {
                const BCGDITextBox& t = s.m_texts[i];
                Text r{KCToUtf8(t.text), 1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
                for (int k = 0; k < 4; ++k) {
                    r.x0 = std::min(r.x0, s.ModelToDeviceX(t.x[k])), r.x1 = std::max(r.x1, s.ModelToDeviceX(t.x[k]));
                    r.y0 = std::min(r.y0, s.ModelToDeviceY(t.y[k])), r.y1 = std::max(r.y1, s.ModelToDeviceY(t.y[k]));
                }
                texts.push_back(r);
            }
            ASSERT_FALSE(texts.empty());
            const std::string title = KCToUtf8(core.Title());
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const Text& t) { return title.starts_with(t.text); }))
                << title;
            std::vector<std::pair<int, int>> arrows;
            if (page > 0)
                arrows.push_back({100, core.ArrowY(100, h)});
            if (page < count - 1)
                arrows.push_back({w - 100, core.ArrowY(w - 100, h)});
            for (const auto& [x, y] : arrows) {
                EXPECT_EQ(kctest::Rgb(img, x, y), BLUE) << "page " << page + 1 << " arrow at " << x << ", " << y;
                for (const Text& t : texts)
                    EXPECT_FALSE(x - 20 <= t.x1 && t.x0 <= x + 20 && y - 20 <= t.y1 && t.y0 <= y + 20)
                        << "page " << page + 1 << ": the arrow at " << x << ", " << y << " on " << t.text;
            }
            for (const Text& t : texts) {
                int blue = 0;
                for (int y = std::max(t.y0, 0); y <= std::min(t.y1, h - 1); ++y)
                    for (int x = std::max(t.x0, 0); x <= std::min(t.x1, w - 1); ++x)
                        blue += kctest::Rgb(img, x, y) == BLUE;
                EXPECT_EQ(blue, 0) << "page " << page + 1 << ": " << t.text;
            }
        }
    }
}

// Double buffering on and off paint alike; a design edit shows on return to the tab; without a
// bound stair the paint still clears the window grey.
TEST_F(PrintTab, DoubleBufferEditsAndAnUnboundContext)
{
    ASSERT_TRUE(StartWithViews());
    ClickPrintTab();
    Select(PRINT_VIEW_FLOORPLAN);
    const wxImage buffered = Shot("print_dblbuf_on.png");
    app->m_sw_dbl_buf = 0;
    Doc().m_view_request = 1;
    View()->Repaint();
    kctest::Settle(150);
    const wxImage direct = Shot("print_dblbuf_off.png");
    int differ = 0;
    for (int y = 0; y < buffered.GetHeight(); ++y)
        for (int x = 0; x < buffered.GetWidth(); ++x)
            differ += kctest::Rgb(buffered, x, y) != kctest::Rgb(direct, x, y);
    EXPECT_LT(differ, buffered.GetWidth() * buffered.GetHeight() / 1000);
    app->m_sw_dbl_buf = 1;

    app->m_main_view->SetActiveTab(0);
    kctest::Settle(100);
    ASSERT_EQ(Doc().SetStoreyHeight(3400.0), 0);
    app->m_main_view->SetActiveTab(1);
    kctest::Settle(300);
    const wxImage edited = Shot("print_after_edit.png");
    differ = 0;
    for (int y = 0; y < edited.GetHeight(); ++y)
        for (int x = 0; x < edited.GetWidth(); ++x)
            differ += kctest::Rgb(buffered, x, y) != kctest::Rgb(edited, x, y);
    EXPECT_GT(differ, 100) << "the higher stair shows";

    Doc().m_kc_print_context.m_stair_access.m_valid = 0;
    View()->Repaint();
    kctest::Settle(150);
    const wxImage grey = Shot("print_unbound.png");
    EXPECT_EQ(DrawnPixels(grey), 0);
    EXPECT_EQ(kctest::Rgb(grey, grey.GetWidth() / 2, grey.GetHeight() / 2), GREY);
}

// The 3D page before the 3D tab was ever shown renders the stair off-screen from the tab's start
// view (not an empty frame); leaving the 3D tab hands its picture to the page, the same view.
TEST_F(PrintTab, TheThreeDPictureOnItsPage)
{
    ASSERT_TRUE(StartWithViews(true));
    ClickPrintTab();
    ASSERT_EQ(app->m_3d_picture.m_bgr, nullptr);
    Select(PRINT_VIEW_3D);
    ASSERT_NE(app->m_3d_picture.m_bgr, nullptr) << "taken before the 3D tab was shown";
    const KCPicture first = app->m_3d_picture;
    const std::vector<std::uint8_t> first_pixels(first.m_bgr, first.m_bgr + first.m_stride * first.m_height);
    // the page's middle (inside the frame, above the title block) shows the picture
    auto picture_pixels = [](const wxImage& img) {
        int n = 0;
        for (int y = img.GetHeight() / 4; y < img.GetHeight() * 3 / 4; ++y)
            for (int x = img.GetWidth() / 4; x < img.GetWidth() * 3 / 4; ++x)
                n += kctest::Rgb(img, x, y) != WHITE && kctest::Rgb(img, x, y) != GREY;
        return n;
    };
    EXPECT_GT(picture_pixels(Shot("print_3d_first.png")), 300);

    app->m_main_view->SetActiveTab(3);
    kctest::Settle(500);
    app->m_main_view->SetActiveTab(1);
    kctest::Settle(300);
    ASSERT_NE(app->m_3d_picture.m_bgr, nullptr);
    Select(PRINT_VIEW_3D);
    EXPECT_GT(picture_pixels(Shot("print_3d_picture.png")), 300);
    // the tab showed the stair as the first picture did
    const KCPicture& left = app->m_3d_picture;
    ASSERT_EQ(left.m_width, first.m_width);
    ASSERT_EQ(left.m_height, first.m_height);
    // (the texture's scale is the tab's own once it painted: shades may differ a little)
    int differ = 0;
    for (int i = 0; i < left.m_stride * left.m_height; ++i)
        differ += std::abs(left.m_bgr[i] - first_pixels[static_cast<std::size_t>(i)]) > 64;
    EXPECT_LT(differ, left.m_stride * left.m_height / 100) << "bytes differing of " << left.m_stride * left.m_height;
}

}  // namespace

// The print tab worked by the user: pages stepped by real clicks and keys, the wheel and the
// automatic zoom, a measurement drawn and deleted, and the print options pane changing the page
// shown and kept over a restart.

#include <wx/propgrid/props.h>
#include <wx/uiaction.h>

#include "app/CKalvornView.h"
#include "app/CMainFrame.h"
#include "document/CKalvornDoc.h"
#include "output/ui/PrintView.h"
#include "platform/ui/KCPaneBuilders.h"
#include "platform/ui/KCPropertyGrid.h"
#include "tests/app/TreeFixture.h"

namespace {

class PrintTabInput : public apptest::TreeFixture {
protected:
    void TearDown() override
    {
        KCSetTabViewFactory(1, {});
        TreeFixture::TearDown();
    }
    // Starts the program with the print view and shows the print tab.
    bool StartPrint()
    {
        app = std::make_unique<CKalvornApp>(MakeSeams());
        KCRegisterPrintView(*app);
        if (!app->InitInstance({}))
            return false;
        kctest::Settle(100);
        Frame().Raise();
        app->m_main_view->SetActiveTab(1);
        kctest::Settle(300);
        return View() != nullptr;
    }
    PrintView* View() { return KCGetPrintView(); }
    PrintContext& Context() { return app->m_document->CurrentPrintContext(); }
    // The print view `view` chosen as the print task tree does, fitted.
    void Select(int view)
    {
        app->m_print_ops.SelectView(Context(), view);
        app->m_document->m_view_request = 1;
        app->RefreshPropertiesPane();
        app->UpdateAllViews(0);
        kctest::Settle(300);
    }
    int Page() const
    {
        int page = 0;
        app->m_document->CurrentPrintContext().GetPageCount(page);
        return page;
    }
    void ClickAt(int x, int y)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(View()->ClientToScreen(wxPoint(x, y)));
        kctest::Settle(50);
        sim.MouseClick();
        kctest::Settle(300);
    }
    void Key(int code)
    {
        View()->SetFocus();
        kctest::Settle(30);
        wxUIActionSimulator sim;
        sim.KeyDown(code);
        sim.KeyUp(code);
        kctest::Settle(300);
    }
    void Command(int id)
    {
        wxCommandEvent e(wxEVT_MENU, id & 0x7FFF);
        e.SetEventObject(&Frame());
        Frame().ProcessWindowEvent(e);
        kctest::Settle(200);
    }
    void Wheel(int x, int y, int rotation)
    {
        wxMouseEvent e(wxEVT_MOUSEWHEEL);
        e.SetPosition(wxPoint(x, y));
        e.m_wheelRotation = rotation;
        e.m_wheelDelta = 120;
        e.SetEventObject(View());
        View()->ProcessWindowEvent(e);
        kctest::Settle(200);
    }
    // Sets a row of the properties pane by its label, applied after the grid's event.
    void SetRow(const char* label, const char* value)
    {
        wxPGProperty* p = Row(label);
        ASSERT_NE(p, nullptr) << label;
        const wxString text = wxString::FromUTF8(value);
        // A choice only row takes its option's value, the others (and the scale) the text.
        auto* choice = dynamic_cast<wxEnumProperty*>(p);
        if (choice && !dynamic_cast<wxEditEnumProperty*>(p)) {
            const int index = choice->GetChoices().Index(text);
            ASSERT_GE(index, 0) << label << ": " << value;
            ASSERT_TRUE(Grid().ChangePropertyValue(p, static_cast<long>(choice->GetChoices().GetValue(index))))
                << label;
        } else {
            ASSERT_TRUE(Grid().ChangePropertyValue(p, text)) << label;
        }
        kctest::Settle(400);
    }
    wxImage Shot() { return kctest::Screenshot(View()); }
    static bool Blue(const wxImage& img, int x, int y) { return kctest::Rgb(img, x, y) == 0x0000FFu; }
    // Pixels of the drawing that are not white, grey background or paper edge.
    static int Dark(const wxImage& img)
    {
        int n = 0;
        for (int y = 0; y < img.GetHeight(); ++y)
            for (int x = 0; x < img.GetWidth(); ++x) {
                const std::uint32_t c = kctest::Rgb(img, x, y);
                n += ((c >> 16) & 0xFF) < 120 && ((c >> 8) & 0xFF) < 120 && (c & 0xFF) < 120;
            }
        return n;
    }
    // Pixels whose channels differ clearly (coloured).
    static int Coloured(const wxImage& img)
    {
        int n = 0;
        for (int y = 0; y < img.GetHeight(); ++y)
            for (int x = 0; x < img.GetWidth(); ++x) {
                const int r = img.GetRed(x, y), g = img.GetGreen(x, y), b = img.GetBlue(x, y);
                n += std::max({r, g, b}) - std::min({r, g, b}) > 60;
            }
        return n;
    }
};

TEST_F(PrintTabInput, StepsPagesByClickAndKeysZoomsAndMeasures)
{
    ASSERT_TRUE(StartPrint());
    Select(PRINT_VIEW_STEPS);
    // One step kind on each page, so that the default stair's steps make several pages.
    SetRow("Darstellung >", "1: einzeln");
    Select(PRINT_VIEW_STEPS);
    int page = -1;
    const int count = Context().GetPageCount(page);
    ASSERT_GE(count, 3);
    ASSERT_EQ(page, 0);
    const wxSize size = View()->GetClientSize();
    const int w = size.x, h = size.y;
    wxImage first = Shot();
    EXPECT_FALSE(Blue(first, 100, h - 100));  // no left arrow on the first page
    EXPECT_TRUE(Blue(first, w - 100, h - 100));

    ClickAt(w - 60, h / 2);  // the right zone
    EXPECT_EQ(Page(), 1);
    const wxImage second = Shot();
    EXPECT_TRUE(Blue(second, 100, h - 100));
    EXPECT_TRUE(Blue(second, w - 100, h - 100));
    apptest::SaveShot(&Frame(), "print_steps_page2.png");
    Key(WXK_END);
    EXPECT_EQ(Page(), count - 1);
    EXPECT_FALSE(Blue(Shot(), w - 100, h - 100));
    Key(WXK_HOME);
    EXPECT_EQ(Page(), 0);
    Key(WXK_PAGEDOWN);
    EXPECT_EQ(Page(), 1);
    Key(WXK_PAGEUP);
    EXPECT_EQ(Page(), 0);
    ClickAt(w / 2, 40);  // the middle steps nothing
    EXPECT_EQ(Page(), 0);

    // The wheel zooms about the pointer; the automatic zoom fits the sheet again.
    BCGDIPrintView& s = View()->Surface();
    const double fitted = s.m_zoom;
    wxUIActionSimulator sim;
    sim.MouseMove(View()->ClientToScreen(wxPoint(300, 250)));
    kctest::Settle(100);
    const double mx = View()->Input().ModelX(300), my = View()->Input().ModelY(250);
    Wheel(300, 250, -120);
    EXPECT_NEAR(s.m_zoom, fitted * 1.1, 1e-4);
    EXPECT_NEAR(View()->Input().ModelX(300), mx, 1.0);
    EXPECT_NEAR(View()->Input().ModelY(250), my, 1.0);
    EXPECT_EQ(app->m_status_text1.find(u" / ") != std::u16string::npos, true);
    Command(KC_ID_VIEW_ZOOM_AUTO);
    EXPECT_NEAR(s.m_zoom, fitted, 1e-4);

    // The zoom window shows its band while dragged and fits the page to it.
    Command(KC_ID_VIEW_ZOOM);
    EXPECT_EQ(s.m_mouse_mode, KC_MOUSE_ZOOM_WINDOW);
    sim.MouseMove(View()->ClientToScreen(wxPoint(w / 2 - 100, h / 2 - 80)));
    kctest::Settle(50);
    sim.MouseDown();
    kctest::Settle(50);
    for (int x = w / 2 - 90; x <= w / 2 + 60; x += 30) {
        sim.MouseMove(View()->ClientToScreen(wxPoint(x, h / 2 + 40)));
        kctest::Settle(20);
    }
    kctest::Settle(100);
    const wxImage band = Shot();
    apptest::SaveShot(&Frame(), "print_zoom_window_band.png");
    sim.MouseUp();
    kctest::Settle(300);
    // The band inverts the white paper along its edge.
    EXPECT_EQ(kctest::Rgb(band, w / 2 - 20, h / 2 + 40), 0x000000u);
    EXPECT_GT(s.m_zoom, fitted * 1.5);
    Command(KC_ID_VIEW_ZOOM);
    Command(KC_ID_VIEW_ZOOM_AUTO);
    EXPECT_NEAR(s.m_zoom, fitted, 1e-4);

    // A measurement drawn with the measure command, then deleted through its question.
    Command(KC_ID_VIEW_MEAS);
    EXPECT_EQ(s.m_mouse_mode, KC_MOUSE_MEASURE);
    sim.MouseMove(View()->ClientToScreen(wxPoint(w / 2 - 150, h / 2)));
    kctest::Settle(50);
    sim.MouseDown();
    kctest::Settle(50);
    for (int x = w / 2 - 140; x <= w / 2 + 150; x += 29) {
        sim.MouseMove(View()->ClientToScreen(wxPoint(x, h / 2 - 20)));
        kctest::Settle(20);
    }
    sim.MouseUp();
    kctest::Settle(200);
    EXPECT_EQ(s.m_measured_flag, 1);
    Command(KC_ID_VIEW_MEAS);  // measuring off
    kctest::Settle(200);
    // The label's region after the paint.
    int lx = -1, ly = -1;
    for (int i = 0; i < s.m_region_count; ++i)
        if (s.m_regions[i].id == 10) {
            const BCGDIHitRegion& r = s.m_regions[i];
            lx = s.ModelToDeviceX((r.min_x + r.max_x) / 2.0);
            ly = s.ModelToDeviceY((r.min_y + r.max_y) / 2.0);
        }
    ASSERT_GE(lx, 0) << "no label of the measurement";
    apptest::SaveShot(&Frame(), "print_measurement.png");
    notifier.m_answer = KC_IDNO;
    ClickAt(lx, ly);
    ASSERT_FALSE(notifier.m_messages.empty());
    EXPECT_EQ(notifier.m_messages.back().text, u"Maß löschen ?");
    EXPECT_EQ(s.m_measured_flag, 1);
    notifier.m_answer = KC_IDYES;
    ClickAt(lx, ly);
    EXPECT_EQ(s.m_measured_flag, 0);
    EXPECT_EQ(Page(), 0);
}

TEST_F(PrintTabInput, OptionsPaneChangesThePageAndKeepsItsSettings)
{
    ASSERT_TRUE(StartPrint());
    Select(PRINT_VIEW_FLOORPLAN);
    ASSERT_NE(Row("Maßstab >"), nullptr);
    EXPECT_EQ(Row("Maßstab >")->GetValueAsString(), "1 : 20");
    EXPECT_EQ(KCPropertyItemId(Row("Drucker wählen >")), 1);
    const wxImage at20 = Shot();
    apptest::SaveShot(&Frame(), "print_plan_1_20.png");

    SetRow("Maßstab >", "1 : 50");
    EXPECT_EQ(Context().m_scale, 50);
    ASSERT_NE(Row("Maßstab >"), nullptr);
    EXPECT_EQ(Row("Maßstab >")->GetValueAsString(), "1 : 50");
    const wxImage at50 = Shot();
    EXPECT_LT(Dark(at50), Dark(at20));
    apptest::SaveShot(&Frame(), "print_plan_1_50.png");

    const int framed = Dark(at50);
    SetRow("Rahmen/Schriftfeld >", "Nein");
    EXPECT_EQ(Context().m_title_block, 0);
    EXPECT_LT(Dark(Shot()), framed);
    apptest::SaveShot(&Frame(), "print_plan_no_frame.png");

    SetRow("Farbe >", "Ja");
    const int coloured = Coloured(Shot());
    SetRow("Farbe >", "Nein");
    EXPECT_EQ(Context().m_color, 0);
    EXPECT_LT(Coloured(Shot()), coloured / 4 + 1);
    apptest::SaveShot(&Frame(), "print_plan_black.png");
    EXPECT_TRUE(app->m_document->IsModified());

    // Scale and flags of the floor plan outlive the program run.
    Close();
    ASSERT_TRUE(StartPrint());
    Select(PRINT_VIEW_FLOORPLAN);
    EXPECT_EQ(Context().m_scale, 50);
    EXPECT_EQ(Context().m_title_block, 0);
    EXPECT_EQ(Context().m_color, 0);
    ASSERT_NE(Row("Maßstab >"), nullptr);
    EXPECT_EQ(Row("Maßstab >")->GetValueAsString(), "1 : 50");
}

}  // namespace

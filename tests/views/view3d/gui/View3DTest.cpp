// The 3D view in the program: the default stair of each kind in the 3D tab, turning, panning
// and zooming with the mouse, the standard-view chooser, hover picking, the 3D options of the
// panes, the separate window and the print picture.

#include <GL/gl.h>

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include <wx/display.h>
#include <wx/odcombo.h>
#include <wx/uiaction.h>
#include <wx/vlbox.h>

#include "app/CKalvornView.h"
#include "app/CPropertiesWnd.h"
#include "app/TreeWnd.h"
#include "app/core/KCProfile.h"
#include "commands/DlgBanCtrlHRecord.h"
#include "commands/DlgRenderMaterialRecord.h"
#include "commands/DlgSliderRecord.h"
#include "platform/ui/KCColourProperty.h"
#include "platform/ui/KCPaneBuilders.h"
#include "platform/ui/KCViewEvents.h"
#include "platform/ui/KCWxText.h"
#include "tests/app/AppFixture.h"
#include "views/design/EditView.h"
#include "views/design/KCHitCode.h"
#include "views/view3d/OGL3DCanvas.h"
#include "views/view3d/OGL3DView.h"
#include "views/view3d/OGL3DWindow.h"

namespace {

struct StepPixel {
    int x = -1;
    int y = -1;  // client pixels, y down
    int step = -1;
};

class View3D : public apptest::AppFixture {
protected:
    void SetUp() override
    {
        dialogs.m_scripts["DlgNew"] = [](KCDialogRecord&) { return static_cast<int>(KC_IDOK); };
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        KCSetTabViewFactory(0, {});
        KCSetTabViewFactory(3, {});
        KCSetPaneBuilders(KC_VIEW_MODE_3D, {});
    }
    bool StartWithViews(int ogl_view = 1)
    {
        {
            KCKeyStoreProfile p;
            p.WriteInt(u"Settings", u"OglView", ogl_view);
            p.Flush();
        }
        app = std::make_unique<CKalvornApp>(MakeSeams());
        KCRegisterDesignView(*app);
        KCRegister3DView(*app);
        const bool ok = app->InitInstance({});
        kctest::Settle(100);
        return ok;
    }
    OGL3DView* View() { return dynamic_cast<OGL3DView*>(app->m_main_view->GetPage(3)); }
    OGL3DCanvas* Canvas() { return View()->Canvas(); }
    BCOGL3D& Ogl() { return View()->Core().m_ogl; }
    void ShowTab()
    {
        app->m_main_view->SetActiveTab(3);
        kctest::Settle(400);
    }
    void Mouse(wxWindow* w, wxEventType type, int x, int y, bool left = false, bool shift = false, int wheel = 0)
    {
        wxMouseEvent e(type);
        e.SetPosition(wxPoint(x, y));
        e.SetLeftDown(left);
        e.SetShiftDown(shift);
        e.m_wheelRotation = wheel;
        e.m_wheelDelta = 120;
        e.SetEventObject(w);
        w->ProcessWindowEvent(e);
        kctest::Settle(60);
    }
    // The steps of the identification image in the back buffer: the pixel nearest to the middle
    // of the largest step area.
    StepPixel FindStep(OGL3DCanvas* canvas)
    {
        StepPixel best;
        if (!canvas->MakeCurrent())
            return best;
        const wxSize s = canvas->GetClientSize();
        std::vector<unsigned char> px(4 * s.x * s.y);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, s.x, s.y, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        std::vector<int> count(256, 0);
        for (int i = 0; i < s.x * s.y; ++i)
            if (px[4 * i] == 4 && px[4 * i + 2] == 0)
                ++count[px[4 * i + 1]];
        int step = 0;
        for (int i = 1; i < 256; ++i)
            if (count[i] > count[step])
                step = i;
        if (count[step] == 0)
            return best;
        // The middle of that step's area, and the pixel of the step nearest to it whose
        // neighbours belong to it too (its edges may lie under the handrail in the picture).
        auto of_step = [&](int x, int y) {
            const unsigned char* p = &px[4 * (y * s.x + x)];
            return p[0] == 4 && p[1] == step && p[2] == 0;
        };
        double mx = 0.0, my = 0.0;
        for (int y = 0; y < s.y; ++y)
            for (int x = 0; x < s.x; ++x)
                if (of_step(x, y))
                    mx += x, my += y;
        mx /= count[step], my /= count[step];
        double nearest = 1e300;
        for (int y = 2; y < s.y - 2; ++y)
            for (int x = 2; x < s.x - 2; ++x) {
                const double d = (x - mx) * (x - mx) + (y - my) * (y - my);
                if (d >= nearest)
                    continue;
                bool inside = true;
                for (int dy = -2; dy <= 2 && inside; ++dy)
                    for (int dx = -2; dx <= 2 && inside; ++dx)
                        inside = of_step(x + dx, y + dy);
                if (inside) {
                    nearest = d;
                    best = {x, s.y - 1 - y, step};
                }
            }
        return best;
    }
    static int Drawn(const wxImage& img, std::uint32_t background)
    {
        int n = 0;
        for (int y = 0; y < img.GetHeight(); ++y)
            for (int x = 0; x < img.GetWidth(); ++x)
                n += kctest::Rgb(img, x, y) != background;
        return n;
    }
};

class KindTab : public View3D, public ::testing::WithParamInterface<int> {};

TEST_P(KindTab, ShowsTheDefaultStairAndPicksItsSteps)
{
    const int kind = GetParam();
    ASSERT_TRUE(StartWithViews());
    app->SetAppType(kind);
    app->m_document->m_3d.m_3d_view_word = 1;  // hover picking on
    ShowTab();
    ASSERT_NE(View(), nullptr);
    ASSERT_EQ(Ogl().m_initialised, 1);
    View()->Repaint();
    ASSERT_TRUE(Canvas()->MakeCurrent());
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_GE(depth, 16) << "a depth buffer";
    const StepPixel step = FindStep(Canvas());
    ASSERT_GE(step.step, 0) << "no step in the identification image";
    wxImage shot = kctest::Screenshot(Canvas());
    EXPECT_NE(kctest::Rgb(shot, step.x, step.y), 0xFFFFFFu) << "background at a step";
    EXPECT_GT(Drawn(shot, 0xFFFFFF), 2000);
    apptest::SaveShot(&Frame(), "view3d_tab_" + std::to_string(kind) + ".png");

    // Hovering over the step lights it in the highlight colour (red).
    Mouse(Canvas(), wxEVT_MOTION, step.x, step.y);
    EXPECT_EQ(View()->Core().m_stair3d.m_highlight[0], 4);
    EXPECT_EQ(View()->Core().m_stair3d.m_highlight[1], step.step);
    shot = kctest::Screenshot(Canvas());
    const std::uint32_t c = kctest::Rgb(shot, step.x, step.y);
    const int r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
    EXPECT_GT(r, g + 40) << std::hex << c;
    EXPECT_GT(r, b + 40) << std::hex << c;
    apptest::SaveShot(&Frame(), "view3d_tab_" + std::to_string(kind) + "_picked.png");
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindTab, ::testing::Values(1000, 2000, 3000));

// The rectangle of the pixels that differ from the background (empty: right < left).
wxRect DrawnRect(const wxImage& img, std::uint32_t background)
{
    int left = img.GetWidth(), top = img.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            if (kctest::Rgb(img, x, y) != background) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// The 3D tab opens on the whole stair of each kind, in the plan from above: the drawn pixels
// span nine tenths of the tab one way and keep clear of every edge. Zoomed out with the wheel,
// "Alles zeigen" brings the same picture back.
TEST_P(KindTab, OpensOnTheWholeStairAndAllesZeigenFitsItAgain)
{
    const int kind = GetParam();
    ASSERT_TRUE(StartWithViews());
    app->SetAppType(kind);
    ShowTab();
    ASSERT_EQ(Ogl().m_initialised, 1);
    EXPECT_NEAR(Ogl().m_rotation.m[2][2], 1.0, 1e-12) << "the plan from above";
    View()->Repaint();
    const wxSize tab = Canvas()->GetClientSize();
    const wxRect first = DrawnRect(kctest::Screenshot(Canvas()), 0xFFFFFF);
    apptest::SaveShot(&Frame(), "view3d_fit_" + std::to_string(kind) + ".png");
    ASSERT_GT(first.width, 0) << "nothing drawn";
    const double span = std::max(static_cast<double>(first.width) / tab.x, static_cast<double>(first.height) / tab.y);
    EXPECT_GT(span, 0.85) << first.width << "x" << first.height << " in " << tab.x << "x" << tab.y;
    EXPECT_LT(span, 0.95);
    EXPECT_GT(static_cast<double>(first.width) * first.height / (tab.x * tab.y), 0.2);
    EXPECT_GE(first.x, tab.x / 50);
    EXPECT_GE(first.y, tab.y / 50);
    EXPECT_LE(first.GetRight(), tab.x - 1 - tab.x / 50);
    EXPECT_LE(first.GetBottom(), tab.y - 1 - tab.y / 50);

    for (int i = 0; i < 10; ++i)
        Mouse(Canvas(), wxEVT_MOUSEWHEEL, 100, 100, false, false, 120);
    const wxRect smaller = DrawnRect(kctest::Screenshot(Canvas()), 0xFFFFFF);
    EXPECT_LT(smaller.width, first.width * 0.7);
    wxUpdateUIEvent update(KCWxCommandId(KC_ID_VIEW_ZOOM_AUTO));
    Frame().ProcessWindowEvent(update);
    EXPECT_TRUE(update.GetEnabled()) << "\"Alles zeigen\" in the 3D tab";
    wxCommandEvent all(wxEVT_MENU, KCWxCommandId(KC_ID_VIEW_ZOOM_AUTO));
    all.SetEventObject(&Frame());
    Frame().ProcessWindowEvent(all);
    kctest::Settle(200);
    const wxRect again = DrawnRect(kctest::Screenshot(Canvas()), 0xFFFFFF);
    EXPECT_NEAR(again.width, first.width, 2);
    EXPECT_NEAR(again.height, first.height, 2);

    // In an elevation turned by 45 degrees the whole stair, up to its handrail, fits too.
    View()->SetStandardView(2);
    Frame().ProcessWindowEvent(all);
    kctest::Settle(200);
    const wxRect turned = DrawnRect(kctest::Screenshot(Canvas()), 0xFFFFFF);
    apptest::SaveShot(&Frame(), "view3d_fit_" + std::to_string(kind) + "_turned.png");
    EXPECT_GT(std::max(static_cast<double>(turned.width) / tab.x, static_cast<double>(turned.height) / tab.y), 0.8);
    EXPECT_GE(turned.x, tab.x / 50);
    EXPECT_GE(turned.y, tab.y / 50);
    EXPECT_LE(turned.GetRight(), tab.x - 1 - tab.x / 50);
    EXPECT_LE(turned.GetBottom(), tab.y - 1 - tab.y / 50);
}

TEST_F(View3D, MouseTurnsPansAndZoomsAndTheChooserSetsStandardViews)
{
    ASSERT_TRUE(StartWithViews());
    ShowTab();
    OGL3DCanvas* canvas = Canvas();
    const wxSize s = canvas->GetClientSize();
    const double fitted = Ogl().m_zoom;
    Mouse(canvas, wxEVT_MOUSEWHEEL, 100, 100, false, false, -120);
    EXPECT_NEAR(Ogl().m_zoom, fitted * 1.05, 1e-12);
    Mouse(canvas, wxEVT_MOUSEWHEEL, 100, 100, false, false, 120);
    EXPECT_NEAR(Ogl().m_zoom, fitted * 1.05 * 0.95, 1e-12);

    // Turning: 20 pixels to the right turn the picture 6 degrees about the vertical.
    Mouse(canvas, wxEVT_LEFT_DOWN, 100, 100, true);
    Mouse(canvas, wxEVT_MOTION, 120, 100, true);
    Mouse(canvas, wxEVT_LEFT_UP, 120, 100);
    EXPECT_NEAR(Ogl().m_rotation.m[0][0], std::cos(6.0 * M_PI / 180.0), 1e-9);
    // Panning with Shift: 10 pixels to the left move the picture by 10 pixels' millimetres.
    const double upp = Ogl().m_units_per_pixel;
    Mouse(canvas, wxEVT_LEFT_DOWN, 100, 100, true);
    Mouse(canvas, wxEVT_MOTION, 90, 100, true, true);
    EXPECT_NEAR(Ogl().m_pan_x, 10.0 * upp, 1e-9);
    Mouse(canvas, wxEVT_LEFT_UP, 90, 100);

    // The chooser from the tree: the middle of the top row is the front elevation, the centre
    // the plan.
    wxTreeCtrl& tree = *Frame().m_wnd_tree->Tree();
    KCGetPaneBuilders(KC_VIEW_MODE_3D).m_tree_select(32, tree);
    EXPECT_EQ(app->m_3d_mouse_mode, KC_3D_MOUSE_CHOOSER);
    Mouse(canvas, wxEVT_LEFT_UP, s.x / 2, s.y / 6);
    EXPECT_NEAR(Ogl().m_rotation.m[2][1], -1.0, 1e-12);
    EXPECT_EQ(Ogl().m_pan_x, 0.0);
    apptest::SaveShot(&Frame(), "view3d_front.png");
    Mouse(canvas, wxEVT_LEFT_UP, s.x / 2, s.y / 2);
    EXPECT_NEAR(Ogl().m_rotation.m[2][2], 1.0, 1e-12);
    KCGetPaneBuilders(KC_VIEW_MODE_3D).m_tree_select(1, tree);
    EXPECT_EQ(app->m_3d_mouse_mode, 0);

    // Left starts the animation, Left again stops it.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_LEFT;
    canvas->ProcessWindowEvent(key);
    EXPECT_TRUE(View()->Core().Turning());
    kctest::Settle(100);
    canvas->ProcessWindowEvent(key);
    EXPECT_FALSE(View()->Core().Turning());
}

wxPGProperty* Find(wxPropertyGrid& grid, const char16_t* label)
{
    for (wxPropertyGridIterator it = grid.GetIterator(); !it.AtEnd(); ++it)
        if ((*it)->GetLabel() == KCWx(label))
            return *it;
    return nullptr;
}

TEST_F(View3D, PanesShowAndChangeThe3DOptions)
{
    ASSERT_TRUE(StartWithViews());
    ShowTab();
    wxPropertyGrid& grid = *Frame().m_wnd_properties->Grid();
    for (const char16_t* label : {u"Hintergrundfarbe", u"Drahtmodell", u"Geländerfüllungsstärke", u"Spotlicht 2"})
        EXPECT_NE(Find(grid, label), nullptr) << KCToUtf8(label);
    wxTreeCtrl& tree = *Frame().m_wnd_tree->Tree();
    EXPECT_EQ(tree.GetCount(), 26u);
    apptest::SaveShot(&Frame(), "view3d_panes.png");

    // The railing hidden: its rows go; the pivot returns to the stair, the pan to 0, the zoom
    // and the orientation stay.
    Ogl().m_zoom = 2.0;
    View()->SetStandardView(3);
    BC3DPoint centre;
    app->m_document->GetStairCenter3D(centre);
    Ogl().m_pivot_x += 300.0;
    Ogl().m_pan_x = 500.0;
    grid.ChangePropertyValue(Find(grid, u"Geländer"), wxString("Nein"));
    kctest::Settle(200);
    EXPECT_EQ(app->m_document->m_3d.m_3d_display_mask & 0x40, 0u);
    EXPECT_EQ(Find(grid, u"Handlauf"), nullptr);
    EXPECT_EQ(Ogl().m_pan_x, 0.0);
    EXPECT_EQ(Ogl().m_pivot_x, centre.x);
    EXPECT_EQ(Ogl().m_zoom, 2.0);
    EXPECT_NEAR(Ogl().m_rotation.m[2][0], -1.0, 1e-12);  // the side elevation stays

    // Wire model only.
    grid.ChangePropertyValue(Find(grid, u"Rendering"), wxString("Nein"));
    kctest::Settle(100);
    grid.ChangePropertyValue(Find(grid, u"Drahtmodell"), wxString("Ja"));
    kctest::Settle(200);
    EXPECT_EQ(app->m_document->m_3d.m_3d_render_mode & 0x3, 0x1u);

    // The brightness of spot 1 and the texture scale on the slider: OK keeps the value, Cancel
    // puts it back; the place the dialog kept is the program's either way.
    struct Slider {
        unsigned item;
        int mode;
        int answer;
        int* value;
        int expected;
    };
    for (const Slider& c : std::vector<Slider>{{0x1200, 7, KC_IDOK, &app->m_light_brightness[0], 100},
                                               {0x1201, 8, KC_IDCANCEL, &app->m_light_brightness[1], 255},
                                               {514, 9, KC_IDOK, &app->m_texture_scale_x, 100}}) {
        int mode = 0;
        dialogs.m_scripts["DlgSlider"] = [&](KCDialogRecord& r) {
            auto& slider = dynamic_cast<DlgSliderRecord&>(r);
            mode = slider.m_mode;
            EXPECT_EQ(slider.m_max, 255.0);
            slider.Apply(100.0);
            slider.m_value = 100.0;
            slider.m_placement_valid = 1;  // the dialog kept its place, also on Cancel
            return c.answer;
        };
        app->m_dlg_sl_valid = 0;
        KCGetPaneBuilders(KC_VIEW_MODE_3D).m_tree_select(static_cast<int>(c.item), tree);
        EXPECT_EQ(mode, c.mode) << c.item;
        EXPECT_EQ(*c.value, c.expected) << c.item;
        EXPECT_EQ(app->m_dlg_sl_valid, 1) << c.item;
    }

    // "Farben und Muster", "Stufen": the material dialog of the steps' slot; OK stores the
    // choice in the live table the view draws from and in the stored one.
    {
        ASSERT_NE(app->m_ogl_materials_live, nullptr);
        const int before = app->m_ogl_materials_live[8];
        int asked = -1;
        dialogs.m_scripts["DlgRenderMaterial"] = [&](KCDialogRecord& r) {
            auto& m = dynamic_cast<DlgRenderMaterialRecord&>(r);
            asked = m.m_material;
            EXPECT_EQ(m.m_hide_glass, 1);
            m.m_material = 9;  // "Ziegel"
            m.m_color = 0x4080C0;
            return KC_IDOK;
        };
        KCGetPaneBuilders(KC_VIEW_MODE_3D).m_tree_select(0x10002, tree);
        EXPECT_EQ(asked, RenderMaterialChoice(before));
        EXPECT_EQ(app->m_ogl_materials_live[8], 9);
        EXPECT_EQ(app->m_ogl_colors_live[8], 0x4080C0);
        EXPECT_EQ(app->m_ogl_material[8], 9);
    }

    // The background row: white by name, its drop-down in German; "Grau" clicked in the open
    // list makes the background grey.
    auto* bg = dynamic_cast<KCColourProperty*>(Find(grid, u"Hintergrundfarbe"));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(KCFromWx(bg->GetValueAsString()), u"Weiß");
    grid.SelectProperty(bg, true);
    kctest::Settle(200);
    auto* combo = dynamic_cast<wxOwnerDrawnComboBox*>(grid.GetEditorControl());
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), KCNamedColours().size() + 1);
    EXPECT_EQ(KCFromWx(combo->GetString(0)), u"Schwarz");
    EXPECT_EQ(KCFromWx(combo->GetString(combo->GetCount() - 1)), u"mehr");
    EXPECT_EQ(combo->FindString("White"), wxNOT_FOUND);
    const int grey = combo->FindString(KCWx(u"Grau"));
    ASSERT_NE(grey, wxNOT_FOUND);
    combo->Popup();
    kctest::Settle(300);
    auto* list = dynamic_cast<wxVListBox*>(combo->GetPopupControl()->GetControl());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsShownOnScreen());
    apptest::SaveShot(&Frame(), "view3d_colour_dropdown.png");
    const wxRect item = list->GetItemRect(static_cast<size_t>(grey));
    wxUIActionSimulator sim;
    sim.MouseMove(list->ClientToScreen(wxPoint(item.x + item.width / 2, item.y + item.height / 2)));
    kctest::Settle(100);
    sim.MouseClick();
    kctest::Settle(300);
    EXPECT_EQ(app->m_bg_color_3d, 0x808080);
    EXPECT_EQ(KCFromWx(bg->GetValueAsString()), u"Grau");
    grid.ClearSelection();

    // A dark blue background has no name: the row shows its values.
    wxVariant v;
    v << wxColourPropertyValue(wxPG_COLOUR_CUSTOM, wxColour(0x20, 0x30, 0x80));
    grid.ChangePropertyValue(bg, v);
    kctest::Settle(300);
    EXPECT_EQ(app->m_bg_color_3d, 0x803020);
    EXPECT_EQ(KCFromWx(bg->GetValueAsString()), u"(32,48,128)");
    const wxImage shot = kctest::Screenshot(Canvas());
    EXPECT_EQ(kctest::Rgb(shot, 2, 2), 0x203080u);
    apptest::SaveShot(&Frame(), "view3d_wire_dark.png");
}

TEST_F(View3D, SeparateWindowOpensOnAClickAndFollowsTheDesignView)
{
    ASSERT_TRUE(StartWithViews(0));
    ShowTab();
    ASSERT_EQ(Canvas(), nullptr);
    EXPECT_EQ(KC3DWindow(), nullptr);
    apptest::SaveShot(&Frame(), "view3d_tab_click.png");
    Mouse(View(), wxEVT_LEFT_UP, 50, 50);
    kctest::Settle(400);
    OGL3DWindow* w = KC3DWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(KC3DWindowShown());
    EXPECT_EQ(w->GetTitle(), "OpenGL");
    EXPECT_EQ(Ogl().m_initialised, 1);
    wxImage shot = kctest::Screenshot(w->Canvas());
    EXPECT_GT(Drawn(shot, 0xFFFFFF), 2000);
    apptest::SaveShot(w, "view3d_window.png");
    w->Move(640, 560);
    View()->Refresh();
    apptest::SaveShot(&Frame(), "view3d_tab_in_window.png");
    // A second click does nothing.
    Mouse(View(), wxEVT_LEFT_UP, 50, 50);
    EXPECT_EQ(KC3DWindow(), w);

    // The design view's repaint repaints the window.
    app->m_main_view->SetActiveTab(0);
    kctest::Settle(300);
    const int paints = w->m_paints;
    app->UpdateAllViews(KC_HINT_MODEL_CHANGED);
    kctest::Settle(300);
    EXPECT_GT(w->m_paints, paints);

    // Moved, closed, and made again where it was.
    const int x = app->m_3d_win_rect[0];
    EXPECT_EQ(x, 640);
    w->Close();
    kctest::Settle(200);
    EXPECT_EQ(KC3DWindow(), nullptr);
    EXPECT_EQ(Ogl().m_initialised, 0);
    app->m_main_view->SetActiveTab(3);
    kctest::Settle(200);
    Mouse(View(), wxEVT_LEFT_UP, 50, 50);
    kctest::Settle(300);
    ASSERT_NE(KC3DWindow(), nullptr);
    EXPECT_EQ(KC3DWindow()->GetScreenRect().x, x);
    EXPECT_EQ(Ogl().m_initialised, 1);
}

// With the 3D view in its own window beside the design tab, the window gathers the stair's
// geometry once for every change of the stair, however it was announced, and never for a view,
// print or export update. After every action the window paints once more: a frame without a
// change gathers nothing.
TEST_F(View3D, TheWindowGathersTheStairOnlyWhenItChanged)
{
    ASSERT_TRUE(StartWithViews(0));
    ShowTab();
    Mouse(View(), wxEVT_LEFT_UP, 50, 50);
    kctest::Settle(300);
    OGL3DWindow* w = KC3DWindow();
    ASSERT_NE(w, nullptr);
    app->m_main_view->SetActiveTab(0);
    kctest::Settle(300);
    CKalvornDoc& doc = *app->m_document;
    ASSERT_NE(doc.m_stair, nullptr);
    ASSERT_GT(doc.m_stair->m_nbanisters, 0);
    wxTreeCtrl& tree = *Frame().m_wnd_tree->Tree();
    auto tree_click = [&](int code) { KCGetPaneBuilders(KC_VIEW_MODE_DESIGN).m_tree_select(code, tree); };

    dialogs.m_scripts["DlgBanCtrlH"] = [](KCDialogRecord& r) {
        dynamic_cast<DlgBanCtrlHRecord&>(r).m_ctrl_height_1 = 1000.0;
        return static_cast<int>(KC_IDOK);
    };
    dialogs.m_scripts["DlgSlider"] = [](KCDialogRecord& r) {
        auto& slider = dynamic_cast<DlgSliderRecord&>(r);
        slider.m_value += 40.0;
        slider.Apply(slider.m_value);  // one live step
        return static_cast<int>(KC_IDOK);
    };
    const double storey = doc.m_stair->m_dim.m_storey_h;
    struct Action {
        const char* what;
        std::function<void()> run;
        int builds;
    };
    const std::vector<Action> actions = {
        {"the inner railing's view chosen in the tree", [&] { tree_click(373); }, 0},
        {"the post pick mode chosen in the tree", [&] { tree_click(0x11801); }, 0},
        {"the view item and its sub-item", [&] {
             doc.SetViewItem(257, 1);
             doc.SetViewSubItem(doc.m_stair_ref.m_view_sub_item);
         }, 0},
        {"a print page", [&] { doc.MovePrintPage(1); }, 0},
        {"the export kind", [&] { app->UpdateAllViews(KC_HINT_EXPORT_KIND); }, 0},
        {"the storey height typed", [&] {
             wxPropertyGrid& grid = *Frame().m_wnd_properties->Grid();
             ASSERT_NE(Find(grid, u"Geschosshöhe"), nullptr);
             grid.ChangePropertyValue(Find(grid, u"Geschosshöhe"), wxString::Format("%.0f", storey + 100.0));
             kctest::Settle(200);
             EXPECT_EQ(doc.m_stair->m_dim.m_storey_h, storey + 100.0);
         }, 1},
        {"undo", [&] {
             wxCommandEvent undo(wxEVT_MENU, KCWxCommandId(KC_ID_EDIT_UNDO));
             undo.SetEventObject(&Frame());
             Frame().ProcessWindowEvent(undo);
             EXPECT_EQ(doc.m_stair->m_dim.m_storey_h, storey);
         }, 1},
        {"the control-line heights from the tree", [&] {
             tree_click(0x2155);
             EXPECT_EQ(doc.m_stair->m_banister.m_ctrl_h0, 1000.0);
         }, 1},
        {"a control point of the railing on the slider", [&] {
             ASSERT_EQ(doc.EditBanisterControlPointBySlider(0, 0, 1), 0);
         }, 1},
        {"a post moved with the arrow key in the railing's side view", [&] {
             doc.SetViewItem(513, 0);
             doc.m_tree_command = KC_SUB_POST_MOVE | KC_SEL_OUTER_SIDE;
             doc.m_stair->m_banister.SelectPost(0, 1, static_cast<int>(KCRailingSide::Outer));
             dynamic_cast<EditView*>(app->m_main_view->GetPage(0))->Core().OnKeyDown(KCKey::Right);
         }, 1},
    };
    w->Repaint();
    kctest::Settle(100);
    const int paints = w->m_paints;
    for (const Action& a : actions) {
        const int before = View()->Core().FrameBuilds();
        a.run();
        kctest::Settle(200);
        w->Repaint();
        kctest::Settle(100);
        EXPECT_EQ(View()->Core().FrameBuilds() - before, a.builds) << a.what;
    }
    EXPECT_GE(w->m_paints, paints + static_cast<int>(actions.size()));
    w->Raise();
    apptest::SaveShot(w, "view3d_window_after_edits.png");
    // Closed before the application ends: a paint of the window left open could come after it.
    w->Close();
    kctest::Settle(200);
}

TEST_F(View3D, LeavingTheTabMakesThePrintPicture)
{
    ASSERT_TRUE(StartWithViews());
    ShowTab();
    EXPECT_EQ(app->m_3d_print_picture, nullptr);
    const wxSize client = View()->GetClientSize();
    const int texture = Ogl().m_materials[12].m_texture_name;
    app->m_main_view->SetActiveTab(0);
    kctest::Settle(200);
    ASSERT_EQ(app->m_3d_print_picture, &Ogl());
    const BCOGLBitmapHeader& h = Ogl().m_print_header;
    const wxRect screen = wxDisplay(0u).GetGeometry();
    EXPECT_TRUE(h.m_width == screen.width || h.m_height == screen.height) << h.m_width << "x" << h.m_height;
    EXPECT_NEAR(static_cast<double>(h.m_width) / h.m_height, static_cast<double>(client.x) / client.y, 0.01);
    ASSERT_NE(Ogl().m_print_bitmap.hdib, nullptr);
    EXPECT_EQ(Ogl().m_print_bitmap.hdc_mem, nullptr);
    EXPECT_EQ(Ogl().m_materials[12].m_texture_name, texture);  // the window's textures stay
    int drawn = 0;
    for (int y = 0; y < h.m_height; ++y)
        for (int x = 0; x < h.m_width; ++x) {
            const unsigned char* p = Ogl().m_print_bitmap.hdib + y * h.m_stride + 3 * x;
            drawn += !(p[0] == 255 && p[1] == 255 && p[2] == 255);
        }
    EXPECT_GT(drawn, 10000);

    // "in Datei speichern" writes the picture of the tab as it is now.
    app->m_main_view->SetActiveTab(3);
    kctest::Settle(200);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "kc_view3d_save.gif";
    std::filesystem::remove(file);
    files.m_answers.push_back(KCFromUtf8(file.string()));
    KCGetPaneBuilders(KC_VIEW_MODE_3D).m_tree_select(0x11021, *Frame().m_wnd_tree->Tree());
    ASSERT_EQ(files.m_requests.size(), 1u);
    EXPECT_EQ(files.m_requests[0].m_default_ext, u"jpg");
    EXPECT_TRUE(std::filesystem::exists(file));
    wxImage saved(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_GIF);
    EXPECT_EQ(saved.GetWidth(), h.m_width);
    std::filesystem::remove(file);
}

}  // namespace

// The design view and the construction tree together in the program: a post picked in the
// railing's side view stays picked while the tree reports its own selection changes, so that a
// later drag moves it; a post set with a click after an undo leaves nothing to redo.

#include <wx/uiaction.h>

#include "app/CKalvornView.h"
#include "commands/DlgConstructionRecord.h"
#include "document/DlgNewRecord.h"
#include "model/ACStair.h"
#include "model/ProfileRecord.h"
#include "tests/app/DesignViewFixture.h"
#include "views/design/EditView.h"
#include "views/design/KCHitCode.h"

namespace {

class DesignViewSelection : public apptest::DesignViewFixture {
protected:
    // The new-project dialog answers OK with this stair kind.
    void NewKind(int kind)
    {
        dialogs.m_scripts["DlgNew"] = [kind](KCDialogRecord& r) {
            static_cast<DlgNewRecord&>(r).m_stair_kind = kind;
            return static_cast<int>(KC_IDOK);
        };
    }
    // The box of what the design view shows on the screen (its pixels that are not white).
    wxRect Drawn()
    {
        kctest::Settle(200);
        const wxImage shot = kctest::Screenshot(View());
        int x0 = shot.GetWidth(), y0 = shot.GetHeight(), x1 = -1, y1 = -1;
        for (int y = 0; y < shot.GetHeight(); ++y)
            for (int x = 0; x < shot.GetWidth(); ++x)
                if (kctest::Rgb(shot, x, y) != 0xFFFFFF) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        return x1 < x0 ? wxRect() : wxRect(wxPoint(x0, y0), wxPoint(x1, y1));
    }
    // The overview plan is the view item and the view shows the stair whole and fitted (off the
    // window's edges, and not small in it).
    void ExpectPlanShownAndFitted(const char* shot)
    {
        EXPECT_EQ(app->m_doc->m_stair_ref.m_view_item, 256);
        const wxRect drawn = Drawn();
        const wxSize size = View()->GetClientSize();
        apptest::SaveShot(&Frame(), shot);
        ASSERT_FALSE(drawn.IsEmpty());
        EXPECT_GT(drawn.x, 0);
        EXPECT_GT(drawn.y, 0);
        EXPECT_LT(drawn.GetRight(), size.x - 1);
        EXPECT_LT(drawn.GetBottom(), size.y - 1);
        EXPECT_GT(std::max(drawn.width * 1.0 / size.x, drawn.height * 1.0 / size.y), 0.5);
    }
    EditView* View()
    {
        CKalvornView* tabs = app->m_main_view;
        return tabs ? dynamic_cast<EditView*>(tabs->GetPage(0)) : nullptr;
    }
    // Expands the item with this text (under `parent` when given) and answers it.
    wxTreeItemId Open(const char* text, wxTreeItemId parent = wxTreeItemId())
    {
        const wxTreeItemId item = FindEnding(wxString::FromUTF8(text), parent);
        if (item.IsOk()) {
            Tree().Expand(item);
            kctest::Settle(50);
        }
        return item;
    }
};

TEST_F(DesignViewSelection, APressedPostIsMovedByALaterDrag)
{
    ASSERT_TRUE(StartWithView());
    Frame().Raise();
    ASSERT_NE(View(), nullptr);
    ACStair* stair = app->m_document->m_stair.get();
    ASSERT_NE(stair, nullptr);
    ASSERT_GT(stair->m_banister.m_side_parts[3].m_nposts, 0);

    // "Geländer aussen" shows the outer railing's side view; its posts' "verschieben" moves them.
    ASSERT_TRUE(FindEnding(wxString::FromUTF8(". Geländer aussen")).IsOk());
    Click(FindEnding(wxString::FromUTF8(". Geländer aussen")));
    kctest::Settle(200);  // the tree is built anew for the railing's view
    const wxTreeItemId group = Open(". Geländer aussen");
    ASSERT_TRUE(group.IsOk());
    const wxTreeItemId posts = Open("Pfosten", group);
    ASSERT_TRUE(posts.IsOk());
    const wxTreeItemId move = Find("verschieben", posts);
    ASSERT_TRUE(move.IsOk());
    Click(move);
    kctest::WaitFor([&] { return (app->m_document->m_tree_command & KC_SUB_POST_MOVE) == KC_SUB_POST_MOVE; }, 2000);
    kctest::Settle(200);
    ASSERT_EQ(app->m_document->m_stair_ref.m_view_item, 513);
    ASSERT_EQ(app->m_document->m_tree_command & 0xFFF, KC_SUB_POST_MOVE);
    // A right click in the tree takes its selection away and keeps the mode; from then on the
    // tree selects an item of its own whenever it is idle, and takes that selection away again.
    {
        wxRect r;
        ASSERT_TRUE(Tree().GetBoundingRect(move, r, true));
        wxUIActionSimulator right;
        right.MouseMove(Tree().ClientToScreen(wxPoint(r.x + 6, r.y + r.height / 2)));
        kctest::Settle(50);
        right.MouseClick(wxMOUSE_BTN_RIGHT);
        kctest::Settle(200);
    }
    ASSERT_EQ(app->m_document->m_tree_command & 0xFFF, KC_SUB_POST_MOVE);

    // A post of the outer side whose middle lies in the view's window.
    EditViewCore& core = View()->Core();
    const wxSize size = View()->GetClientSize();
    const BCGDIHitRegion* post = nullptr;
    wxPoint where;
    for (int i = 0; i < core.m_gdi.m_region_count && !post; ++i) {
        const BCGDIHitRegion& r = core.m_gdi.m_regions[i];
        where = wxPoint(core.m_gdi.ModelToDeviceX((r.min_x + r.max_x) / 2),
                        core.m_gdi.ModelToDeviceY((r.min_y + r.max_y) / 2));
        if (KCSplitHitCode(r.id).kind == KC_HIT_POST_OUTER && where.x > 40 && where.x < size.x - 40 && where.y > 0 &&
            where.y < size.y)
            post = &r;
    }
    ASSERT_NE(post, nullptr);
    const KCHitCode code = KCSplitHitCode(post->id);
    const ACBanisterSidePart& sp = stair->m_banister.m_side_parts[3 + code.first];
    const int n = code.second;
    ASSERT_LT(n, sp.m_nposts);
    const wxPoint at = View()->ClientToScreen(where);

    // A real press, the program left to itself for a while, then the drag and the release;
    // twice, the second time where the post went and back the other way (the first drag may
    // have taken it to the end of its range).
    wxUIActionSimulator sim;
    wxPoint from = at;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int dx = (stair->m_info.m_direction > 0) == (round == 0) ? -20 : 20;
        const double start = sp.m_posts[n].m_station;
        sim.MouseMove(from);
        kctest::Settle(100);
        sim.MouseDown();
        kctest::Settle(300);
        EXPECT_NE(sp.m_posts[n].m_flags & POST_FLAG_SELECTED, 0);
        for (int step = 1; step <= 4; ++step) {
            sim.MouseMove(from + wxPoint(dx * step / 4, 0));
            kctest::Settle(60);
        }
        if (round == 1)
            apptest::SaveShot(&Frame(), "design-view-post-dragged.png");
        sim.MouseUp();
        kctest::Settle(300);
        EXPECT_GT(std::fabs(sp.m_posts[n].m_station - start), 10.0) << start << " -> " << sp.m_posts[n].m_station;
        from += wxPoint(dx, 0);
    }
}

// The screen around the main window's "Bearbeiten" menu while it is open.
void SaveMenuShot(wxFrame& frame, const std::string& name)
{
    kctest::Settle(300);
    const wxPoint at = frame.GetScreenPosition();
    const int w = 420, h = 220;
    wxImage image(w, h);
    if (Display* display = XOpenDisplay(nullptr)) {
        if (XImage* x = XGetImage(display, DefaultRootWindow(display), std::max(at.x, 0), std::max(at.y, 0), w, h,
                                  AllPlanes, ZPixmap)) {
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col) {
                    const unsigned long p = XGetPixel(x, col, row);
                    image.SetRGB(col, row, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
                }
            XDestroyImage(x);
        }
        XCloseDisplay(display);
    }
    std::filesystem::create_directories(KC_SHOTS_DIR);
    const std::string path = std::string(KC_SHOTS_DIR) + "/" + name;
    image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    std::cout << "screenshot: " << path << std::endl;
}

// A change undone, then a post set with a click between the first two posts of flight 1: the
// post stays, and neither "Rückgängig" nor "Wiederherstellen" is offered; Ctrl+Y brings back
// nothing.
TEST_F(DesignViewSelection, APostSetAfterAnUndoEndsTheRedo)
{
    ASSERT_TRUE(StartWithView());
    Frame().Raise();
    ASSERT_NE(View(), nullptr);
    ACStair* stair = app->m_document->m_stair.get();
    ASSERT_NE(stair, nullptr);

    // A change and its undo: redo offered.
    ASSERT_EQ(app->m_doc->SetStoreyHeight(3000.0), 0);
    kctest::Settle(100);
    Tree().SetFocus();
    Key('z', wxMOD_CONTROL);
    ASSERT_EQ(app->m_doc->m_stair->m_dim.m_storey_h, 2750.0);
    // The items of "Bearbeiten" by their texts.
    wxMenuBar& bar = *Frame().GetMenuBar();
    const int undo = bar.FindMenuItem(wxString::FromUTF8("Bearbeiten"), wxString::FromUTF8("Rückgängig"));
    const int redo = bar.FindMenuItem(wxString::FromUTF8("Bearbeiten"), wxString::FromUTF8("Wiederherstellen"));
    ASSERT_NE(undo, wxNOT_FOUND);
    ASSERT_NE(redo, wxNOT_FOUND);
    bar.UpdateMenus();
    ASSERT_FALSE(bar.IsEnabled(undo));
    ASSERT_TRUE(bar.IsEnabled(redo));

    // "Geländer innen", "Pfosten": where the first two posts of flight 1 are drawn (their pick
    // regions, which "verschieben" shows), then "setzen".
    Click(FindEnding(wxString::FromUTF8(". Geländer innen")));
    kctest::Settle(200);
    const wxTreeItemId group = Open(". Geländer innen");
    ASSERT_TRUE(group.IsOk());
    const wxTreeItemId posts = Open("Pfosten", group);
    ASSERT_TRUE(posts.IsOk());
    Click(Find("verschieben", posts));
    ASSERT_TRUE(kctest::WaitFor(
        [&] { return (app->m_document->m_tree_command & 0xFFF) == KC_SUB_POST_MOVE; }, 2000));
    kctest::Settle(200);
    ASSERT_EQ(app->m_document->m_stair_ref.m_view_item, 512);
    EditViewCore& core = View()->Core();
    double mx = 0.0, my = 0.0;
    int found = 0;
    for (int i = 0; i < core.m_gdi.m_region_count; ++i) {
        const BCGDIHitRegion& r = core.m_gdi.m_regions[i];
        const KCHitCode code = KCSplitHitCode(r.id);
        if (code.kind == KC_HIT_POST_INNER && code.first == 0 && (code.second == 0 || code.second == 1)) {
            mx += (r.min_x + r.max_x) / 4.0;
            my += (r.min_y + r.max_y) / 4.0;
            ++found;
        }
    }
    ASSERT_EQ(found, 2);
    Click(Find("setzen", posts));
    ASSERT_TRUE(kctest::WaitFor(
        [&] { return (app->m_document->m_tree_command & 0xFFF) == KC_SUB_POST_SET; }, 2000));
    kctest::Settle(200);

    // A click between them.
    stair = app->m_document->m_stair.get();
    const wxPoint where(core.m_gdi.ModelToDeviceX(mx), core.m_gdi.ModelToDeviceY(my));
    const int before = stair->m_banister.m_side_parts[0].m_nposts;
    wxUIActionSimulator sim;
    sim.MouseMove(View()->ClientToScreen(where));
    kctest::Settle(100);
    sim.MouseClick();
    ASSERT_TRUE(kctest::WaitFor([&] { return app->m_document->m_stair->m_banister.m_side_parts[0].m_nposts == before + 1; },
                                2000));

    // "Bearbeiten" as the user opens it: both items greyed.
    bar.UpdateMenus();
    EXPECT_FALSE(bar.IsEnabled(undo));
    EXPECT_FALSE(bar.IsEnabled(redo));
    Frame().Raise();
    Key('b', wxMOD_ALT);
    SaveMenuShot(Frame(), "edit-menu-after-post-set.png");
    Key(WXK_ESCAPE);
    Key(WXK_ESCAPE);

    // Ctrl+Y: the stair keeps the post and the storey height of the undo.
    Tree().SetFocus();
    Key('y', wxMOD_CONTROL);
    EXPECT_EQ(app->m_document->m_stair->m_banister.m_side_parts[0].m_nposts, before + 1);
    EXPECT_EQ(app->m_document->m_stair->m_dim.m_storey_h, 2750.0);
}

// A rectangular stair showing its step division, then a new spiral stair: the spiral stair has
// no step division view, its plan is shown.
TEST_F(DesignViewSelection, NewStairOfAnotherKindShowsItsPlan)
{
    NewKind(KC_KIND_RECT_STAIR);
    ASSERT_TRUE(StartWithView());
    Frame().Raise();
    ASSERT_EQ(app->m_app_type, KC_KIND_RECT_STAIR);
    Click(FindEnding(wxString::FromUTF8(". Stufenaufteilung")));
    ASSERT_TRUE(kctest::WaitFor([&] { return app->m_doc->m_stair_ref.m_view_item == 258; }, 2000));

    NewKind(KC_KIND_SPIRAL_STAIR);
    Tree().SetFocus();
    Key('n', wxMOD_CONTROL);
    ASSERT_EQ(app->m_app_type, KC_KIND_SPIRAL_STAIR);
    ExpectPlanShownAndFitted("daily-new-spiral-plan.png");
    const wxTreeItemId plan = Find("1. Grundriss");
    ASSERT_TRUE(plan.IsOk());
    EXPECT_TRUE(Tree().IsBold(plan));
}

// Stringers chosen and their inner view shown, then undone: the stair with beams has no
// stringer view, its plan is shown and the grid is the plan's.
TEST_F(DesignViewSelection, UndoToAStairWithoutTheViewShowsItsPlan)
{
    NewKind(KC_KIND_STAIR);
    dialogs.m_scripts["DlgConstruction"] = [](KCDialogRecord& r) {
        auto& rec = static_cast<DlgConstructionRecord&>(r);
        rec.m_constr.m_type = 2;
        SetDefaultConstrProfile(2, rec.m_constr.m_profile, 0);
        return static_cast<int>(KC_IDOK);
    };
    ASSERT_TRUE(StartWithView());
    Frame().Raise();
    ASSERT_EQ(app->m_doc->m_stair->m_constr.m_type, 0);
    Tree().Expand(FindEnding(wxString::FromUTF8(". Bauart und Maße")));
    kctest::Settle(50);
    Click(Find("Bauart wählen"));
    ASSERT_TRUE(kctest::WaitFor([&] { return Find("5. Innenwangen").IsOk(); }, 2000));
    Click(Find("5. Innenwangen"));
    ASSERT_TRUE(kctest::WaitFor([&] { return app->m_doc->m_stair_ref.m_view_item == 1024; }, 2000));

    Tree().SetFocus();
    Key('z', wxMOD_CONTROL);
    ASSERT_EQ(app->m_doc->m_stair->m_constr.m_type, 0);
    EXPECT_TRUE(Find("4. Holme").IsOk());
    ExpectPlanShownAndFitted("daily-undo-stringers-plan.png");
    EXPECT_NE(Row("Steigungen"), nullptr);
}

}  // namespace

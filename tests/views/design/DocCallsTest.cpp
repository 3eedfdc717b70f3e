// The design view's calls in the program: clicks handed to the document's dispatchers, and the
// marks and moves the calls make on the models.

#include "tests/views/design/DesignFixture.h"
#include "views/design/KCDocDesignCalls.h"

namespace {

using designtest::DesignView;

TEST(DocCalls, SelectingABeamClearsTheOtherMarks)
{
    DesignView v;
    KCDocDesignCalls calls(v.m_doc.m_shell);
    int* marks = v.Stair().m_shapes.m_selected;
    marks[0] = 0;
    marks[1] = 4;
    calls.SelectBeam(1000, 3);
    EXPECT_EQ(marks[0], -1);
    EXPECT_EQ(marks[1], -1);
    EXPECT_EQ(marks[2], 3);
}

TEST(DocCalls, MovesWithoutAFlightMoveNothing)
{
    DesignView v;
    KCDocDesignCalls calls(v.m_doc.m_shell);
    ASSERT_GT(v.Stair().m_banister.m_side_parts[0].m_nposts, 1);
    v.Stair().m_banister.SelectPost(0, 1, 1);
    const double before = v.Stair().m_banister.m_side_parts[0].m_posts[1].m_station;
    EXPECT_EQ(calls.MovePostTo(1000, KCRailingSide::Inner, -1, before + 50), 0);
    EXPECT_EQ(calls.MoveControlPointTo(KCRailingSide::Inner, -1, 100), 0);
    EXPECT_DOUBLE_EQ(v.Stair().m_banister.m_side_parts[0].m_posts[1].m_station, before);
}

TEST(DocCalls, ARailingClickWithoutFlightsIsIgnored)
{
    DesignView v;
    v.Show(512, 0x801);
    v.m_view.m_gdi.m_device_w = 1280;
    v.m_view.m_gdi.m_device_h = 800;
    v.m_view.OnLButtonUp(v.At(500, 100));
    EXPECT_TRUE(v.m_calls.Take().empty());
}

TEST(DocCalls, RailingClicksReachTheDocument)
{
    DesignView v;
    KCDocDesignCalls calls(v.m_doc.m_shell);
    v.Show(512, 0x801);
    ACBanisterSidePart& sp = v.Stair().m_banister.m_side_parts[0];
    const int posts = sp.m_nposts;
    calls.EditBanisterItem(-1, 0, sp.m_line.m_length * 0.4, 0.0);
    EXPECT_EQ(sp.m_nposts, posts + 1);
    // The plan's measure click and the delete key go to the document as well.
    v.Show(256);
    calls.EditByHitCode(KCMakeHitCode(2, 1, 0));
    EXPECT_EQ(v.m_doc.m_runner.m_shown, std::vector<std::string>{"Dlg1Double"});
    v.Show(512, 0x802);
    v.m_doc.m_notes.m_answers = {KC_IDNO};
    calls.DeletePostOrControlPoint();
    EXPECT_EQ(v.m_doc.m_notes.m_texts.back(), u"Pfosten löschen ?");
}

TEST(DocCalls, AHoveredMeasureIsRedAndShowsItsLabel)
{
    DesignView v;
    v.Show(257);
    v.Paint();
    const int code = KCMakeHitCode(2, 2, 0);
    const BCGDIHitRegion* r = v.Region(code);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(KCToUtf8(r->text), "Laufbreite (Stufen)");
    v.m_view.OnMouseMove({v.Px((r->min_x + r->max_x) / 2), v.Py((r->min_y + r->max_y) / 2)});
    EXPECT_EQ(v.m_view.m_gdi.m_hover_id, code);
    v.Paint();
    bool red = false;
    for (const ICHintRecord& h : v.m_view.m_stair.m_hints)
        red |= h.code == code && h.colour == KC_RED;
    EXPECT_TRUE(red);
}

}  // namespace

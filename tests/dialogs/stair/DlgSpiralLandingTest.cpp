/*
 * Tests the spiral landing dialog, whose four tick boxes choose landing type 1 to 4 and whose
 * angle and length fields follow that type. The fixture holds one default dialog d and Ticked,
 * which lists the ticked boxes so a test can check that exactly one is set. The tests cover the
 * values corrected on opening, the small and large pictures, and field placement per type. They
 * also cover choosing a shape by clicking its picture, the entry ranges, and ApplyDlgSpiralLanding
 * keeping angle and length when there is no landing.
 */
#include "dialogs/stair/DlgSpiralLanding.h"

#include "tests/dialogs/stair/SpiralDialogFixture.h"

namespace {

using D = DlgSpiralLanding;
using kctest::RunModal;
using dlgtest::ClickPicture;
using stairdlg::Control;
using stairdlg::DisplayList;
using spiraltest::PictureText;

class SpiralLanding : public spiraltest::Fixture {
protected:
    // Returns the ids of the ticked boxes in the order none, symmetric, rectangular, like step.
    std::vector<int> Ticked(const DlgSpiralLanding& dlg) const
    {
        std::vector<int> ids;
        for (int id : {D::ID_NONE, D::ID_SYMMETRIC, D::ID_RECTANGULAR, D::ID_LIKE_STEP})
            if (dlg.GetCheck(id))
                ids.push_back(id);
        return ids;
    }
    DlgSpiralLanding d;
};

TEST_F(SpiralLanding, OpeningRangesAndTheSmallPictures)
{
    struct Case {
        int type;
        double angle, length;
        int opened_type;
        double opened_angle, opened_length;
    };
    // Values out of range are replaced on opening: an angle of 0 or 300 becomes 90, and a length
    // of 6000 or -1 becomes 1000. The bounds 1, 270, 0 and 5000 are kept, and types 7 and 0 open
    // as type 1.
    const Case cases[] = {
        {3, 0.0, 6000.0, 3, 90.0, 1000.0}, {2, 300.0, -1.0, 2, 90.0, 1000.0}, {7, 1.0, 5000.0, 1, 1.0, 5000.0},
        {0, 270.0, 0.0, 1, 270.0, 0.0},    {4, 45.5, 1200.0, 4, 45.5, 1200.0},
    };
    for (const Case& c : cases) {
        DlgSpiralLanding dlg;
        dlg.m_landing_type = c.type;
        dlg.m_landing_angle = c.angle;
        dlg.m_landing_length = c.length;
        kctest::ShowDialog(dlg);
        EXPECT_EQ(dlg.m_landing_type, c.opened_type) << c.type;
        EXPECT_EQ(dlg.m_landing_angle, c.opened_angle);
        EXPECT_EQ(dlg.m_landing_length, c.opened_length);
        EXPECT_EQ(dlg.GetItemText(D::ID_ANGLE), KCFormatString(u"%.3f°", c.opened_angle));
        EXPECT_EQ(dlg.GetItemText(D::ID_LENGTH), KCFormatString(u"%.1f mm", c.opened_length));
        const int boxes[] = {D::ID_NONE, D::ID_SYMMETRIC, D::ID_RECTANGULAR, D::ID_LIKE_STEP};
        // Type t ticks entry t - 1 of this array, so type 3 ticks the rectangular box.
        EXPECT_EQ(Ticked(dlg), std::vector<int>{boxes[c.opened_type - 1]});
    }

    // the small pictures: scale 2/1, one region each, shapes 0 to 3 (region = shape + 1)
    kctest::ShowDialog(d);
    const std::pair<int, int> pictures[] = {{D::ID_PICTURE_NONE, 1}, {D::ID_PICTURE_SYMMETRIC, 2},
                                            {D::ID_PICTURE_RECTANGULAR, 3}, {D::ID_PICTURE_LIKE_STEP, 4}};
    for (const auto& [id, region] : pictures) {
        const CPlotbadgeCtrl* c = Control(d, id);
        ASSERT_NE(c, nullptr);
        const auto display = DisplayList(d, id);
        ASSERT_GE(display.size(), 3u);
        EXPECT_EQ(std::vector<int>(display.begin(), display.begin() + 3), (std::vector<int>{16, 2, 1})) << id;
        // Only the region the shape uses has kind 2; the other 31 stay 0.
        for (int r = 0; r < 32; ++r)
            EXPECT_EQ(c->Regions()[r].kind, r == region ? 2 : 0) << id << " region " << r;
        EXPECT_EQ(c->Tables().colors[16], 0xFEF1E7u);
    }
    EXPECT_EQ(PictureText(d, D::ID_PICTURE_NONE, 0), "ohne Podest");
    // the large one: 25/5, no region
    const auto large = DisplayList(d, D::ID_PICTURE_LARGE);
    EXPECT_EQ(std::vector<int>(large.begin(), large.begin() + 3), (std::vector<int>{16, 25, 5}));
    for (int r = 0; r < 32; ++r)
        EXPECT_EQ(Control(d, D::ID_PICTURE_LARGE)->Regions()[r].kind, 0);
}

TEST_F(SpiralLanding, ChoosingATypePlacesTheFields)
{
    struct Case {
        int box;
        int type;
        wxRect angle, length;  // empty: hidden
    };
    // Starting from type 4 the boxes are pressed in turn. Like step shows only the angle, no
    // landing shows neither field, and the rectangular type puts the length field out at x 581.
    const Case cases[] = {
        {D::ID_SYMMETRIC, 2, {420, 270, 64, 18}, {420, 140, 64, 18}},
        {D::ID_LIKE_STEP, 4, {440, 250, 64, 18}, {}},
        {D::ID_RECTANGULAR, 3, {440, 250, 64, 18}, {581, 190, 64, 18}},
        {D::ID_NONE, 1, {}, {}},
    };
    d.m_landing_type = 4;
    kctest::ShowDialog(d);
    for (const Case& c : cases) {
        d.PressButton(c.box);
        EXPECT_EQ(d.m_landing_type, c.type);
        EXPECT_EQ(Ticked(d), std::vector<int>{c.box});
        for (const auto& [id, rect] : {std::pair{int(D::ID_ANGLE), c.angle}, std::pair{int(D::ID_LENGTH), c.length}}) {
            EXPECT_EQ(d.GetItem(id)->IsShown(), !rect.IsEmpty()) << c.type << " field " << id;
            if (!rect.IsEmpty()) {
                EXPECT_EQ(d.GetItemRect(id), rect) << c.type << " field " << id;
            }
        }
        // Without a landing no field is shown to take focus, so focus is checked only for types 2
        // to 4.
        if (c.type != 1) {
            EXPECT_EQ(d.GetFocusItem(), D::ID_ANGLE);
        }
        // the large picture shows the type's shape: "ohne Podest" only without a landing
        EXPECT_EQ(DisplayList(d, D::ID_PICTURE_LARGE).at(3) == 512, c.type == 1);
    }
}

TEST_F(SpiralLanding, AClickOnASmallPictureChoosesItsShape)
{
    kctest::ShowDialog(d);
    ASSERT_EQ(d.m_landing_type, 1);
    ClickPicture(d, D::ID_PICTURE_RECTANGULAR, 60, 60);  // in region 3
    EXPECT_EQ(d.m_landing_type, 3);
    EXPECT_EQ(Ticked(d), std::vector<int>{D::ID_RECTANGULAR});
    EXPECT_EQ(d.GetItemRect(D::ID_ANGLE), wxRect(440, 250, 64, 18));
    EXPECT_EQ(d.GetItemRect(D::ID_LENGTH), wxRect(581, 190, 64, 18));
    EXPECT_EQ(d.GetFocusItem(), D::ID_ANGLE);
    KeepShot(d, "DlgSpiralLanding",
             {D::ID_NONE, D::ID_SYMMETRIC, D::ID_RECTANGULAR, D::ID_LIKE_STEP, KC_IDOK, KC_IDCANCEL, D::ID_HELP,
              D::ID_TYPE_GROUP, D::ID_MEASURES_GROUP});
    // beside the region (left of its offset) and with the right button: nothing
    ClickPicture(d, D::ID_PICTURE_LIKE_STEP, 4, 60);
    ClickPicture(d, D::ID_PICTURE_SYMMETRIC, 60, 60, KC_BUTTON_RIGHT);
    EXPECT_EQ(d.m_landing_type, 3);
    d.PressButton(D::ID_HELP);
    EXPECT_EQ(help.topics, std::vector<int>{18});
}

TEST_F(SpiralLanding, RangesOfAngleAndLength)
{
    d.m_landing_type = 2;
    kctest::ShowDialog(d);
    // The angle takes 1 to 270: 270 is accepted, while 270,5 is read as a comma decimal above it
    // and refused.
    TypeAndLeave(d, D::ID_ANGLE, u"270", false);
    EXPECT_EQ(d.m_landing_angle, 270.0);
    TypeAndLeave(d, D::ID_ANGLE, u"270,5", true);
    EXPECT_EQ(d.m_landing_angle, 270.0);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen 1.000° und 270.000° liegen.");
    // Lengths take a unit. 5,1 m is 5100 mm, over the 5000 limit, so the length keeps 1000, while
    // 1,25 m is taken as 1250 mm.
    TypeAndLeave(d, D::ID_LENGTH, u"5,1 m", true);
    EXPECT_EQ(d.m_landing_length, 1000.0);
    EXPECT_EQ(LastMessage(), u"Das Maß muss hier zwischen 0.0 mm und 5000.0 mm liegen.");
    TypeAndLeave(d, D::ID_LENGTH, u"1,25 m", false);
    EXPECT_EQ(d.m_landing_length, 1250.0);
}

TEST_F(SpiralLanding, NoLandingStillWritesAngleAndLength)
{
    ACSpiralStairDim dim;
    dim.m_lndtop = 2;
    dim.m_alndtop = 80.0;
    dim.m_dlndtop = 1400.0;
    // The stored type 2 with angle 80 and length 1400 fills the dialog. Choosing no landing sets
    // the stored type to 0 but leaves both measures as they were.
    FillDlgSpiralLanding(dim, d);
    const int result = RunModal(d, [&] {
        d.PressButton(D::ID_NONE);
        d.PressButton(KC_IDOK);
    });
    EXPECT_EQ(result, KC_IDOK);
    const ACSpiralStairDim copy = ApplyDlgSpiralLanding(d, dim);
    EXPECT_EQ(copy.m_lndtop, 0);
    EXPECT_EQ(copy.m_alndtop, 80.0);
    EXPECT_EQ(copy.m_dlndtop, 1400.0);
}

}  // namespace

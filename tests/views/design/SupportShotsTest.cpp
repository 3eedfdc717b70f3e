// Pictures for looking at (KC_DESIGN_SHOTS=<folder>): plans with step supports and their
// warnings, a lateral stringer with step mounts and piece marks, the railing cross-section with
// tube booms, and spiral side views with post plates.

#include <cstdlib>

#include "model/ACSpiralStair.h"
#include "model/ACStair.h"
#include "model/railing/ACBanister.h"
#include "tests/model/RealStairs.h"
#include "tests/views/design/DesignFixture.h"
#include "views/design/ICGDISpiralBanister.h"

namespace {

using designtest::DesignView;

// Defaults give three flights, no walls and nwlines 0; the spiral shots further down build their
// setup directly instead.
cmdtest::StairSetup Of(int kind, int type, int flights = 3, int walls = 0, int nwlines = 0)
{
    cmdtest::StairSetup s;
    s.kind = kind;
    s.constr_type = type;
    s.nflights = flights;
    s.walls = walls;
    s.nwlines = nwlines;
    return s;
}

// The document's view request is set to 1 between Show and Paint, the same order the other design
// tests use, so the file holds the freshly painted item.
void Shoot(DesignView& v, int item, int selection, int flags, const std::string& file)
{
    v.Show(item, selection, flags);
    v.Doc().m_view_request = 1;
    v.Paint();
    v.m_image.WritePng(file);
}

// Paints the model rectangle as the last zoom window.
void ShootZoomed(DesignView& v, double x0, double y0, double x1, double y1, const std::string& file)
{
    // The track runs between opposite corners of the model rectangle, (x0, y1) to (x1, y0), and is
    // ended before painting with view request 2.
    BCGDI& s = v.m_view.m_gdi;
    s.BeginMouseTrack(v.Px(x0), v.Py(y1));
    s.TrackMouseMove(v.Px(x1), v.Py(y0));
    s.EndMouseTrack(v.Px(x1), v.Py(y0));
    v.Doc().m_view_request = 2;
    v.Paint();
    v.m_image.WritePng(file);
}

TEST(SupportPictures, WritesPictures)
{
    // Without the folder in the environment the test is skipped, so pictures are written only on
    // request.
    const char* env = std::getenv("KC_DESIGN_SHOTS");
    if (!env)
        GTEST_SKIP() << "KC_DESIGN_SHOTS not set";
    const std::string dir(env);
    // The plan shots below pass this flag; the stringer, section and spiral shots pass 0.
    const int flags = KC_SHOW_RAILING;
    {
        // Lateral beams beside a rounded inner side: the winders leaving the faces are warned.
        DesignView v(Of(KC_KIND_STAIR, 0));
        // Both the radius command and the recalculation with type 1 must succeed, or the pictures
        // would show a different stair.
        ASSERT_EQ(v.Doc().SetInnerRadius(300.0), KC_CMD_DONE);
        ACConstr c(v.Stair().m_constr);
        c.m_type = 1;
        ASSERT_EQ(v.Stair().RecalcFromNewConstr(c), 0);
        Shoot(v, 261, 0, flags, dir + "/supports_1000_type1_r300_261.png");
        Shoot(v, 257, 0, flags, dir + "/supports_1000_type1_r300_257.png");
    }
    for (int type : {0, 2}) {
        DesignView v(Of(KC_KIND_STAIR, type));
        Shoot(v, 261, 0, flags, dir + "/supports_1000_type" + std::to_string(type) + "_261.png");
        // The supports under the winders of the first turn.
        const ACConstr& c = v.Stair().m_constr;
        // The window is taken around the end point (m_x2, m_y2) of the first beam: 700 to the
        // left, 500 to the right, 600 below and 300 above, which is 1200 by 900 model units.
        const double x = c.m_beam_a[0].m_x2, y = c.m_beam_a[0].m_y2;
        ShootZoomed(v, x - 700.0, y - 600.0, x + 500.0, y + 300.0,
                    dir + "/supports_1000_type" + std::to_string(type) + "_zoom.png");
    }
    for (int type : {0, 1, 2}) {
        // Kind 2000 stair: three flights, walls 1, nwlines 3, one plan shot per construction type.
        DesignView v(Of(KC_KIND_RECT_STAIR, type, 3, 1, 3));
        Shoot(v, 261, 0, flags, dir + "/supports_2000_type" + std::to_string(type) + "_261.png");
    }
    {
        // The handrail split and cut in plan at a 60° turn.
        DesignView v(Of(KC_KIND_STAIR, 0, 2));
        ACStair& st = v.Stair();
        ACStairDim dim(st.m_dim);
        dim.m_a[0] = 60.0;
        ASSERT_EQ(st.RecalcFromNewDimensions(dim, 1, 1), 0);
        // On each side s, part 3*s gets m_r1 = -1 and bit 2 of its cut mask, and part 3*s+1 gets
        // bit 1.
        for (int s = 0; s < 2; ++s) {
            st.m_banister.m_side_parts[3 * s].m_r1 = -1.0;
            st.m_banister.m_side_parts[3 * s].m_cut_mask |= 2;
            st.m_banister.m_side_parts[3 * s + 1].m_cut_mask |= 1;
        }
        Shoot(v, 257, 0, flags, dir + "/handrail_cut60_257.png");
        for (int side : {1, 0}) {
            BCArcLine line;
            // The line gets its elements before GetHandrailPiecePlanLine fills it; a side whose
            // first piece yields a result of 0 or less is skipped.
            line.AllocElements(8);
            double c0 = 0.0, c1 = 0.0;
            if (st.m_banister.GetHandrailPiecePlanLine(line, side, 0, &c0, &c1) <= 0)
                continue;
            ShootZoomed(v, line.m_end_x - 150.0, line.m_end_y - 150.0, line.m_end_x + 150.0, line.m_end_y + 150.0,
                        dir + "/handrail_cut60_zoom" + std::to_string(side) + ".png");
            // After each zoom the plan shot is written again under the same file name.
            Shoot(v, 257, 0, flags, dir + "/handrail_cut60_257.png");
        }
    }
    {
        // A lateral stringer with step mounts (front 20, rear 10) and its piece marks.
        DesignView v(Of(KC_KIND_STAIR, 3, 2));
        ACStair& st = v.Stair();
        st.m_constr.m_use_step_mount = 1;
        StepMountFrontDistance(st.m_constr.m_profile_step_mount) = 20.0;
        StepMountRearDistance(st.m_constr.m_profile_step_mount) = 10.0;
        // Bit 0x1000 of a stringer's edge options turns its piece marks on; a new stair has it
        // clear.
        for (ACStrings& s : st.m_strings)
            s.m_edge_options |= 0x1000;
        Shoot(v, 1024, 0, 0, dir + "/stringer_type3_mounts_marks_1024.png");
        Shoot(v, 1025, 0, 0, dir + "/stringer_type3_mounts_marks_1025.png");
        // The inner view is shown and painted again so that Px and Py in the zoom map that view
        // and not the outer one shot just before.
        v.Show(1024, 0, 0);
        v.Doc().m_view_request = 1;
        v.Paint();
        const ACStrings& s = st.m_strings[0];
        const BCArcLine& p = s.m_ref_profile;
        // Profile points come in pairs, one pair per tread, so points 4 to 8 span three treads;
        // the window adds 200 at each end and 300 above and below.
        if (p.m_point_cnt > 8)
            ShootZoomed(v, p.m_points[4].dist - 200.0, p.m_points[4].z - 300.0, p.m_points[8].dist + 200.0,
                        p.m_points[8].z + 300.0, dir + "/stringer_type3_mounts_zoom.png");
    }
    {
        // The railing cross-section with tube booms and vertical bars notched onto them.
        DesignView v(Of(KC_KIND_STAIR, 2, 2));
        ACBanister& rail = v.Stair().m_banister;
        for (int s = 0; s < 2; ++s) {
            ProfileRecord tube;
            tube.m_kind = 5;
            tube.m_h = 33.7;
            tube.m_t = 2.6;
            // The same tube record goes to the lower and upper boom of both sides.
            rail.m_prof_lower_boom[s] = rail.m_prof_upper_boom[s] = tube;
            rail.m_prof_bar[s].m_kind = 2;
            rail.m_prof_bar[s].m_b = rail.m_prof_bar[s].m_h = 20.0;
            rail.m_nbooms[s] = 2;
            rail.m_fill[s] = 4 | 0x80;
            rail.m_dbeamboom0[s] = rail.m_dbeamboom1[s] = 2.0;
        }
        Shoot(v, 512, 0, 0, dir + "/section_tubes_512.png");
        const double h = rail.m_side_parts[0].m_line.m_npoints > 0 ? rail.m_side_parts[0].m_line.m_points[0].z : 0.0;
        // m mirrors x against the run direction, and min/max keep the window's x0 below x1: with m
        // = -1 the window runs from -650 to 50.
        const double m = v.Stair().m_info.m_direction >= 0 ? -1.0 : 1.0;
        ShootZoomed(v, std::min(m * 650.0, m * -50.0), h - 300.0, std::max(m * 650.0, m * -50.0), h + 1200.0,
                    dir + "/section_tubes_zoom.png");
        // Close to the bar's lower end on the lower boom.
        const ACBanisterSidePart& sp = rail.m_side_parts[0];
        // xf is 300 less the three offsets of the first side part, mirrored by m; yl adds half of
        // the 33.7 tube height to the lower boom distance above h, giving a 120 by 80 window.
        const double xf = m * (300.0 - sp.m_dhr - sp.m_dhr_post - sp.m_post_fill_d);
        const double yl = h + sp.m_lower_boom_dlnd + 33.7 / 2.0;
        // The section is repainted at its own fit before zooming, because the previous zoom window
        // still holds.
        v.Show(512, 0, 0);
        v.Doc().m_view_request = 1;
        v.Paint();
        ShootZoomed(v, xf - 60.0, yl - 40.0, xf + 60.0, yl + 40.0, dir + "/section_tubes_lower_notch.png");
    }
    for (int mount : {17, 51}) {
        realstairs::SpiralCase sc{"curved", 1, 3, 0, nullptr};
        auto stair = realstairs::BuildSpiralStair(sc);
        ASSERT_TRUE(stair);
        realstairs::AddSpiralPosts(*stair, 4);
        stair->m_banister.m_mount_type[0] = stair->m_banister.m_mount_type[1] = mount;
        // The view starts from its own spiral setup, and the built stair is then copied over the
        // document's spiral stair, so the shots show the built one.
        DesignView v(cmdtest::StairSetup{KC_KIND_SPIRAL_STAIR, 1, 0, 3});
        *v.Doc().m_spiral_stair = *stair;
        for (int item : {512, 513})
            Shoot(v, item, 0, 0, dir + "/spiral_plates" + std::to_string(mount) + "_" + std::to_string(item) + ".png");
        // The post axes are read after the two items have been painted; without any axis the zoom
        // shot is not written.
        const auto axes = v.m_view.m_spiral_banister.m_post_axes;
        if (!axes.empty())
            ShootZoomed(v, axes[0].first - 300.0, axes[0].second - 300.0, axes[0].first + 300.0, axes[0].second + 300.0,
                        dir + "/spiral_plates" + std::to_string(mount) + "_zoom.png");
    }
}

}  // namespace

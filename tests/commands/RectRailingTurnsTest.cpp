// The railing of stairs with rectangular steps after a turn angle or a width set in the plan
// measure dialog: how its side lines read the nosings at an inner corner, and the inner side of
// a turn whose flights leave it no going.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "commands/Dlg1DoubleRecord.h"
#include "model/railing/ACBanister.h"
#include "tests/commands/CommandFixture.h"

using cmdtest::CommandDoc;
using cmdtest::StairSetup;

namespace {

StairSetup RectStair(int nf, int direction)
{
    StairSetup s;
    s.kind = KC_KIND_RECT_STAIR;
    s.nflights = nf;
    s.nwlines = nf;
    s.constr_type = 0;
    s.direction = direction;
    return s;
}

int Measure(CommandDoc& c, int code, double value)
{
    c.m_runner.On<Dlg1DoubleRecord>([value](Dlg1DoubleRecord& r) {
        r.m_value = value;
        return KC_IDOK;
    });
    return c.Doc().EditRectStairMeasure(code, 0);
}

std::string Utf8(const std::u16string& s)
{
    std::string out;
    for (char16_t ch : s)
        out += ch < 0x80 ? static_cast<char>(ch) : '?';
    return out;
}

}  // namespace

// Where a flight ends with a riser in the inner corner, the next flight starts on that riser's
// tread: the first point of its side line is the corner, not a nosing of its own, whatever the
// turn (a square turn always read it so). The handrail of each flight, following the nosings,
// stands at its height set over every nosing of its flight (1000 mm), and the report reads it so
// round the inner corner of two flights too; it read 1171.9 at the start of the inner flight 2
// (one rise more) at every turn other than 90 degrees.
TEST(RectRailingTurns, EachFlightStartsOnTheTreadOfTheFlightBefore)
{
    int measured[2] = {0, 0};
    for (int nf : {2, 3})
        for (int direction : {1, -1})
            for (double angle : {45.0, 60.0, 90.0, 120.0, 135.0})
                for (double width : {800.0, 1000.0, 1200.0}) {
                    if (angle == 135.0 && width == 1200.0)
                        continue;  // no going on the inner side (below)
                    const std::string at = std::to_string(nf) + " flights, direction " + std::to_string(direction) +
                                           ", angle " + std::to_string(angle) + ", width " + std::to_string(width);
                    CommandDoc c(RectStair(nf, direction));
                    // Three flights leave no room for the middle flight at some turns and widths:
                    // the edit is refused with its reason and the stair kept is not this one.
                    bool done = true;
                    for (int k = 0; k + 1 < nf && done; ++k)
                        done = Measure(c, 20 + k, angle) == KC_CMD_DONE;
                    done = done && Measure(c, 7, width) == KC_CMD_DONE;
                    if (!done) {
                        EXPECT_EQ(nf, 3) << at;
                        EXPECT_FALSE(c.m_notes.m_texts.empty()) << at;
                        continue;
                    }
                    ++measured[nf - 2];
                    const ACBanister& b = c.Doc().m_rect_stair->m_banister;
                    for (int side = 0; side < 2; ++side)
                        for (int f = 0; f < nf; ++f) {
                            const ACBanisterSidePart& sp = b.m_side_parts[3 * side + f];
                            const std::string part = at + ", side " + std::to_string(side) + ", flight " +
                                                     std::to_string(f + 1);
                            ASSERT_NE(sp.m_valid_mask & BAN_ELEM_HANDRAIL, 0) << part;
                            if (f > 0) {
                                // On the last nosing of the flight before: the corner.
                                const KCPointLine& before = b.m_side_parts[3 * side + f - 1].m_line;
                                const BCLinePoint& last = before.m_points[before.m_npoints - 2];
                                const BCLinePoint& first = sp.m_line.m_points[0];
                                if (std::hypot(first.x - last.x, first.y - last.y) < 1e-3 &&
                                    std::fabs(first.z - last.z) < 1e-6) {
                                    EXPECT_TRUE(ACBanisterSidePart::IsCornerPoint(sp.m_line, 0)) << part;
                                }
                            }
                            double greatest = 0.0;
                            const double least = sp.GetHandrailHeightOverNosingLine(greatest, 0);
                            EXPECT_NEAR(least, 1000.0, 1e-6) << part;
                            EXPECT_NEAR(greatest, 1000.0, 1e-6) << part;
                            if (nf == 2 && side == 0) {
                                // As the report reads it, round the inner corner.
                                const double round = sp.GetHandrailHeightOverNosingLine(greatest, f == 0 ? 2 : 1);
                                EXPECT_NEAR(round, 1000.0, 1e-6) << part;
                                EXPECT_NEAR(greatest, 1000.0, 1e-6) << part;
                            }
                        }
                }
    EXPECT_EQ(measured[0], 28);
    EXPECT_EQ(measured[1], 16);
}

// Two flights turned by 135 degrees and 1200 mm wide keep their wall lengths and meet 28 mm
// after the start on the inner side: seven risers within 28 mm (a going of 4.0 mm, 1203 mm of
// rise), steps nobody climbs and no railing follows (the inner handrail stood at 88.7 degrees,
// its upper fill 5 m below the floor). The width is refused with the going it leaves and the
// widest the stair takes; the stair stays as it was.
TEST(RectRailingTurns, AWidthThatLeavesTheStepsNoGoingIsRefused)
{
    for (int direction : {1, -1}) {
        CommandDoc c(RectStair(2, direction));
        ASSERT_EQ(Measure(c, 20, 135.0), KC_CMD_DONE) << direction;
        const ACRectStairDim kept = c.Doc().m_rect_stair->m_dim;
        c.Reset();
        EXPECT_EQ(Measure(c, 7, 1200.0), KC_CMD_FAILED) << direction;
        const ACRectStair& s = *c.Doc().m_rect_stair;
        EXPECT_EQ(s.m_dim.m_w[0], kept.m_w[0]) << direction;
        EXPECT_NEAR(s.m_dim.m_going_of_wline[0], kept.m_going_of_wline[0], 1e-9) << direction;
        ASSERT_EQ(c.m_notes.m_texts.size(), 1u) << direction;
        const std::u16string& text = c.m_notes.m_texts[0];
        EXPECT_TRUE(text.starts_with(u"Die Breite der Läufe von 1200 mm ist zu groß: die Stufen hätten einen "
                                     u"Auftritt von 4 mm. Der größte Wert, mit dem sich die Treppe berechnen lässt, "
                                     u"ist "))
            << Utf8(text);
        EXPECT_TRUE(text.ends_with(u" mm. Die alten Maße werden beibehalten.")) << Utf8(text);
        // The widest it names is taken, with steps flatter than 80 degrees.
        const std::size_t at = text.find(u"ist ", text.find(u"Der größte"));
        const double widest = std::stod(Utf8(text.substr(at + 4)));
        EXPECT_GT(widest, 1000.0) << Utf8(text);
        EXPECT_LT(widest, 1200.0) << Utf8(text);
        c.Reset();
        ASSERT_EQ(Measure(c, 7, widest), KC_CMD_DONE) << widest;
        const ACRectStairDim& d = c.Doc().m_rect_stair->m_dim;
        EXPECT_LE(d.m_rise[0], d.m_going_of_wline[0] * std::tan(80.0 * 3.14159265358979323846 / 180.0)) << widest;
    }
}

// A project whose stair has such a plan (saved before the width was refused, or reached by its
// step data) holds the inner railing back when it is calculated: the inner flights' nosings
// climb at 88.7 degrees from the first to the last, no handrail, post or fill can follow them.
// The outer side keeps its railing along the landings.
TEST(RectRailingTurns, AnInnerSideWithoutGoingIsHeldBack)
{
    for (int direction : {1, -1}) {
        CommandDoc c(RectStair(2, direction));
        ACRectStair& s = *c.Doc().m_rect_stair;
        auto plan = [&](double angle, double width) {
            ASSERT_EQ(s.m_dim.SetTurnAngle(0, 0, angle), 0);
            s.m_dim.m_w[0] = s.m_dim.m_w[1] = s.m_dim.m_w[2] = width;
            ASSERT_EQ(s.m_dim.InternalRecalcNormalModeFloorplan(), 0);
            s.UpdateTurnAngle();
            ASSERT_EQ(s.RecalcRectStair(1, 1), 0);
        };
        plan(135.0, 1200.0);
        ASSERT_LT(s.m_dim.m_going_of_wline[0], 5.0) << direction;
        const ACBanister& b = s.m_banister;
        for (int f = 0; f < 2; ++f) {
            EXPECT_EQ(b.m_side_parts[f].m_valid_mask, 0) << direction << ", flight " << f + 1;
            EXPECT_EQ(b.m_side_parts[f].m_held.mask, 7) << direction << ", flight " << f + 1;
            EXPECT_EQ(b.m_side_parts[3 + f].m_valid_mask, 7) << direction << ", flight " << f + 1;
        }
        // The plan as made gives it back.
        plan(90.0, 1000.0);
        for (int f = 0; f < 2; ++f)
            EXPECT_EQ(b.m_side_parts[f].m_valid_mask, 7) << direction << ", flight " << f + 1;
    }
}

// Three flights turned by 60 degrees, then 1200 mm wide: the inner handrails of flights 1 and 2
// that joined as made find no joint at the new corner, and the recalculation leaves it open. The
// width edit says so with the open-connection warning, as the railing commands do (it said
// nothing), and the corner is shown open.
TEST(RectRailingTurns, ACornerTheNewPlanLeavesOpenIsSaid)
{
    const std::u16string warning =
        u"Es wurden Profilverbindungen auf offen gesetzt oder offen gelassen. Bitte prüfen Sie die aktuellen "
        u"Verbindungen.";
    for (int direction : {1, -1}) {
        CommandDoc c(RectStair(3, direction));
        const ACBanister& b = c.Doc().m_rect_stair->m_banister;
        ASSERT_GE(b.m_side_parts[0].m_r1, 0.0);
        ASSERT_GE(b.m_side_parts[1].m_r0, 0.0);
        ASSERT_EQ(Measure(c, 20, 60.0), KC_CMD_DONE);
        ASSERT_EQ(Measure(c, 21, 60.0), KC_CMD_DONE);
        c.Reset();
        ASSERT_EQ(Measure(c, 7, 1200.0), KC_CMD_DONE);
        EXPECT_LT(b.m_side_parts[0].m_r1, 0.0) << direction;
        EXPECT_LT(b.m_side_parts[1].m_r0, 0.0) << direction;
        EXPECT_NE(b.m_open_joints & BAN_OPEN_HANDRAIL1, 0) << direction;
        ASSERT_EQ(c.m_notes.m_texts.size(), 1u) << direction;
        EXPECT_EQ(c.m_notes.m_texts[0], warning) << direction;

        // An edit that leaves the corner as open as it was says nothing more.
        c.Reset();
        ASSERT_EQ(Measure(c, 7, 1200.0), KC_CMD_DONE);
        EXPECT_TRUE(c.m_notes.m_texts.empty()) << direction;
    }
}

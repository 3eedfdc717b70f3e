// A new stair with winding steps on two flights, edited as a new user edits it: the handrail
// 300 off the stair edge and 300 off the post axis in the handrail dialog, then a turn angle of
// 135 or 120 degrees and a width of 800 in the plan, the run direction to the left in the
// properties pane, and the inner railing's side view. The program stays up and the inner
// railing is one a workshop builds: no handrail piece standing up or running downhill, every
// post under its handrail, every line of the railing near the stair and between the floor and
// the storey above. At 135 degrees the posts 600 mm off the inner edge find no room under the
// handrail on either flight: the inner railing is left out and the user is told so, and the
// outer railing's side view is looked at instead.

#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "commands/Dlg1DoubleRecord.h"
#include "commands/DlgBanHandrailRecord.h"
#include "commands/DlgBanSidePartsRecord.h"
#include "document/CKalvornDoc.h"
#include "document/DlgNewRecord.h"
#include "model/ACStair.h"
#include "tests/app/DesignViewFixture.h"
#include "views/design/EditView.h"

namespace {

class RailingAfterPlanEdits : public apptest::DesignViewFixture {
protected:
    // A measure of the plan as its handle in the design view edits it.
    void Measure(int code, double value)
    {
        dialogs.m_scripts["Dlg1Double"] = [value](KCDialogRecord& r) {
            static_cast<Dlg1DoubleRecord&>(r).m_value = value;
            return KC_IDOK;
        };
        app->m_doc->EditStairMeasure(code, 0);
        kctest::Settle(100);
    }
    // "Neu" (Ctrl+N): two flights with winding steps. False when no such stair came up.
    bool NewTwoFlightWindingStair()
    {
        dialogs.m_scripts["DlgNew"] = [](KCDialogRecord& r) {
            auto& n = static_cast<DlgNewRecord&>(r);
            n.m_stair_kind = KC_KIND_STAIR;
            n.m_nflights = 2;
            n.m_measured = 0;
            return KC_IDOK;
        };
        Tree().SetFocus();
        for (int i = 0; i < 2 && (!app->m_doc->m_stair || app->m_doc->m_stair->m_info.m_nflights != 2); ++i)
            Key('n', wxMOD_CONTROL);
        return app->m_doc->m_stair != nullptr && app->m_doc->m_stair->m_info.m_nflights == 2;
    }
};

// The inner railing of the stair in force: what breaks a rule, empty when none.
std::string InnerRailingFaults(const ACStair& s)
{
    std::string faults;
    const ACBanister& b = s.m_banister;
    const double top = s.m_dim.m_storey_h + 1300.0;
    for (int f = 0; f < s.m_info.m_nflights; ++f) {
        const ACBanisterSidePart& sp = b.m_side_parts[f];
        if (!(sp.m_valid_mask & BAN_ELEM_HANDRAIL))
            continue;
        const std::string at = "inner flight " + std::to_string(f + 1) + ": ";
        KCPointLine hr, fill;
        if (sp.GetHandrail3DTopLine(hr, 0) != 1 || hr.m_npoints < 2)
            continue;  // no handrail of its own on this flight
        for (int i = 1; i < hr.m_npoints; ++i) {
            const double dg = hr.m_points[i].station - hr.m_points[i - 1].station;
            const double dz = hr.m_points[i].z - hr.m_points[i - 1].z;
            if (std::fabs(dz) > 1e-3 && (dz < 0.0 || std::atan2(dz, dg) > 80.0 * M_PI / 180.0))
                faults += at + "handrail piece " + std::to_string(dz) + " high on " + std::to_string(dg) + "\n";
        }
        for (int i = 0; i < sp.m_nposts; ++i) {
            const double st = sp.m_posts[i].m_station;
            if (st < hr.m_points[0].station - 1.0 || st > hr.m_points[hr.m_npoints - 1].station + 1.0)
                faults += at + "post at " + std::to_string(st) + " beyond the handrail\n";
        }
        if ((sp.m_valid_mask & BAN_ELEM_FILL) && sp.GetUpperFill3DLine(fill) == 1)
            for (int i = 0; i < fill.m_npoints; ++i)
                if (fill.m_points[i].z < -100.0 || fill.m_points[i].z > top)
                    faults += at + "upper fill at z " + std::to_string(fill.m_points[i].z) + "\n";
    }
    return faults;
}

}  // namespace

TEST_F(RailingAfterPlanEdits, TwoFlightsWindingHandrailFarFromTheEdge)
{
    struct Case {
        double angle;
        bool left;
        bool inner_left_out;
    };
    for (const Case c : {Case{135.0, false, true}, Case{120.0, true, false}}) {
        ASSERT_TRUE(StartWithView());
        notifier.m_messages.clear();
        Frame().Raise();
        kctest::Settle(200);
        ASSERT_TRUE(NewTwoFlightWindingStair());
        // "Abstände 1": the handrail dialog's two top fields at 300.
        dialogs.m_scripts["DlgBanHandrail"] = [](KCDialogRecord& r) {
            auto& h = static_cast<DlgBanHandrailRecord&>(r);
            h.m_dhr = 300.0;
            h.m_dhr_post = 300.0;
            return KC_IDOK;
        };
        const wxTreeItemId distances = Find("Abstände 1");
        ASSERT_TRUE(distances.IsOk());
        Tree().EnsureVisible(distances);
        kctest::Settle(50);
        Click(distances);
        ASSERT_EQ(app->m_doc->m_stair->m_banister.m_side_parts[0].m_dhr, 300.0);
        // The turn angle and the width of all flights, as their handles in the plan edit them.
        app->m_doc->SetViewItem(257, 1);
        Measure(20, c.angle);
        Measure(7, 800.0);
        EXPECT_NEAR(app->m_doc->m_stair->m_dim.m_w[1], 800.0, 1e-9);
        if (c.left) {
            wxPGProperty* dir = Row("Laufrichtung");
            ASSERT_NE(dir, nullptr);
            ASSERT_TRUE(Grid().ChangePropertyValue(dir, 1L));  // "2: links"
            ASSERT_TRUE(kctest::WaitFor([&] { return app->m_doc->m_stair->m_info.m_direction == -1; }, 2000));
        }
        const std::string at = "angle " + std::to_string(static_cast<int>(c.angle)) + (c.left ? ", left" : "");
        const bool said = std::any_of(notifier.m_messages.begin(), notifier.m_messages.end(), [](const auto& m) {
            return m.text.starts_with(u"Das Geländer innen im 1. und 2. Lauf wurde weggelassen");
        });
        EXPECT_EQ(said, c.inner_left_out) << at;
        const ACBanister& ban = app->m_doc->m_stair->m_banister;
        for (int f = 0; f < 2; ++f)
            EXPECT_EQ(ban.m_side_parts[f].m_valid_mask == 0, c.inner_left_out) << at << ", flight " << f + 1;
        // "Geländer innen": the side view of the inner railing, or of the outer one where the
        // inner railing is left out (the tree then has no inner railing).
        auto ends = [](const char* tail) {
            return [tail](const wxString& t) { return t.EndsWith(wxString::FromUTF8(tail)); };
        };
        EXPECT_TRUE(kctest::WaitFor([&] { return FindIf(ends(". Geländer innen")).IsOk() != c.inner_left_out; }, 2000))
            << at;
        const wxTreeItemId inner = FindIf(ends(". Geländer innen"));
        const wxTreeItemId shown =
            c.inner_left_out ? FindIf(ends(". Geländer aussen")) : inner;
        ASSERT_TRUE(shown.IsOk()) << at;
        Tree().EnsureVisible(shown);
        kctest::Settle(50);
        Click(shown);
        kctest::Settle(300);
        EXPECT_EQ(InnerRailingFaults(*app->m_doc->m_stair), "") << at;
        apptest::SaveShot(&Frame(), "railing-far-handrail-" + std::to_string(static_cast<int>(c.angle)) + ".png");
        Close();
    }
}

// The same stair at 135 degrees with its inner railing left out: "Grundeinstellungen" still
// shows the inner railing switched on, and OK there keeps it held back; the handrail set back at
// the stair edge in "Abstände 1" then gives the inner railing back on both flights, and the tree
// shows "Geländer innen" again at once, whose side view is looked at.
TEST_F(RailingAfterPlanEdits, HeldBackInnerRailingComesBackInTheTree)
{
    ASSERT_TRUE(StartWithView());
    notifier.m_messages.clear();
    Frame().Raise();
    kctest::Settle(200);
    ASSERT_TRUE(NewTwoFlightWindingStair());
    double distance = 300.0;
    dialogs.m_scripts["DlgBanHandrail"] = [&distance](KCDialogRecord& r) {
        auto& h = static_cast<DlgBanHandrailRecord&>(r);
        h.m_dhr = distance;
        h.m_dhr_post = distance;
        return KC_IDOK;
    };
    auto click = [&](const char* label) {
        const wxTreeItemId item = Find(label);
        ASSERT_TRUE(item.IsOk()) << label;
        Tree().EnsureVisible(item);
        kctest::Settle(50);
        Click(item);
        kctest::Settle(100);
    };
    auto inner_in_tree = [&] {
        return FindIf([](const wxString& t) { return t.EndsWith(wxString::FromUTF8(". Geländer innen")); }).IsOk();
    };
    const ACBanister& ban = app->m_doc->m_stair->m_banister;
    click("Abstände 1");
    app->m_doc->SetViewItem(257, 1);
    Measure(20, 135.0);
    for (int f = 0; f < 2; ++f)
        ASSERT_EQ(ban.m_side_parts[f].m_valid_mask, 0) << "flight " << f + 1;
    EXPECT_TRUE(kctest::WaitFor([&] { return !inner_in_tree(); }, 2000));

    int shown = -1;
    dialogs.m_scripts["DlgBanSideParts"] = [&shown](KCDialogRecord& r) {
        shown = static_cast<DlgBanSidePartsRecord&>(r).m_inner_railing;
        return KC_IDOK;
    };
    click("Grundeinstellungen");
    EXPECT_EQ(shown, 1);
    for (int f = 0; f < 2; ++f) {
        EXPECT_EQ(ban.m_side_parts[f].m_valid_mask, 0) << "flight " << f + 1;
        EXPECT_EQ(ban.m_side_parts[f].m_held.mask, 7) << "flight " << f + 1;
    }

    distance = 0.0;
    notifier.m_messages.clear();
    click("Abstände 1");
    for (int f = 0; f < 2; ++f)
        EXPECT_EQ(ban.m_side_parts[f].m_valid_mask, 7) << "flight " << f + 1;
    EXPECT_TRUE(notifier.m_messages.empty());
    EXPECT_TRUE(kctest::WaitFor(inner_in_tree, 2000));
    const wxTreeItemId inner =
        FindIf([](const wxString& t) { return t.EndsWith(wxString::FromUTF8(". Geländer innen")); });
    ASSERT_TRUE(inner.IsOk());
    Tree().EnsureVisible(inner);
    kctest::Settle(50);
    Click(inner);
    kctest::Settle(300);
    EXPECT_EQ(InnerRailingFaults(*app->m_doc->m_stair), "");
    apptest::SaveShot(&Frame(), "railing-held-back-given-back.png");
    Close();
}

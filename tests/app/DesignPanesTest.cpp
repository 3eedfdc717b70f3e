// The design panes in the main window: the construction tree and the properties of the current
// stair in the real tree control and property grid, a click on a tree item and an edited value.

#include "commands/DlgConstructionRecord.h"
#include "model/ProfileRecord.h"
#include "platform/ui/KCPaneBuilders.h"
#include "platform/ui/KCPropertyGrid.h"
#include "platform/ui/KCWxText.h"
#include "tests/app/TreeFixture.h"

namespace {

using DesignPanes = apptest::TreeFixture;

TEST_F(DesignPanes, ClickOnConstructionKindSwitchesToStringers)
{
    int shown = 0;
    dialogs.m_scripts["DlgConstruction"] = [&shown](KCDialogRecord& r) {
        auto& rec = static_cast<DlgConstructionRecord&>(r);
        ++shown;
        rec.m_constr.m_type = 2;
        SetDefaultConstrProfile(2, rec.m_constr.m_profile, 0);
        return static_cast<int>(KC_IDOK);
    };
    ASSERT_TRUE(Start());
    Frame().Raise();
    ASSERT_EQ(app->m_doc->m_stair->m_constr.m_type, 0);  // the default stair stands on beams
    EXPECT_TRUE(Find("4. Holme").IsOk());
    EXPECT_EQ(Tree().GetBackgroundColour(), wxColour(0xE7, 0xF1, 0xFE));
    const wxTreeItemId group = Find("1. Bauart und Maße");
    ASSERT_TRUE(group.IsOk());
    Tree().Expand(group);
    kctest::Settle(50);
    const wxTreeItemId item = Find("Bauart wählen");
    ASSERT_TRUE(item.IsOk());
    Click(item);
    kctest::WaitFor([&] { return Find("4. Wangen (allgemein)").IsOk(); }, 2000);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(app->m_doc->m_stair->m_constr.m_type, 2);
    EXPECT_TRUE(Find("4. Wangen (allgemein)").IsOk());
    EXPECT_TRUE(Find("5. Innenwangen").IsOk());
    EXPECT_TRUE(Find("6. Aussenwangen").IsOk());
    EXPECT_FALSE(Find("4. Holme").IsOk());
    // A dialog item drops its selection after running.
    EXPECT_FALSE(Tree().GetSelection().IsOk());
    apptest::SaveShot(&Frame(), "design-panes-stringers.png");
}

TEST_F(DesignPanes, EditedStoreyHeightIsAppliedAfterTheGridsEvent)
{
    ASSERT_TRUE(Start());
    app->m_doc->SetViewItem(257, 1);  // "Bauart und Maße": the measures can be edited
    wxPGProperty* storey = Row("Geschosshöhe");
    ASSERT_NE(storey, nullptr);
    EXPECT_EQ(KCPropertyItemId(storey), 4);
    EXPECT_TRUE(storey->IsEnabled());
    const int generation = Frame().m_wnd_properties->Generation();
    ASSERT_TRUE(Grid().ChangePropertyValue(storey, wxString("3000")));
    EXPECT_EQ(app->m_doc->m_stair->m_dim.m_storey_h, 2750.0);  // not inside the grid's event
    kctest::WaitFor([&] { return app->m_doc->m_stair->m_dim.m_storey_h == 3000.0; }, 2000);
    EXPECT_EQ(app->m_doc->m_stair->m_dim.m_storey_h, 3000.0);
    EXPECT_GT(Frame().m_wnd_properties->Generation(), generation);
    ASSERT_NE(Row("Geschosshöhe"), nullptr);
    EXPECT_EQ(Row("Geschosshöhe")->GetValueAsString(), wxString::FromUTF8("3000.0 mm"));

    // Out of range: the message with both limits, the old value back, the stair unchanged.
    notifier.m_messages.clear();
    ASSERT_TRUE(Grid().ChangePropertyValue(Row("Geschosshöhe"), wxString("99")));
    kctest::WaitFor([&] { return !notifier.m_messages.empty(); }, 2000);
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    EXPECT_EQ(notifier.m_messages[0].text, u"Bitte geben Sie einen Wert zwischen 100.0 mm und 9000.0 mm ein.");
    EXPECT_EQ(Row("Geschosshöhe")->GetValueAsString(), wxString::FromUTF8("3000.0 mm"));
    EXPECT_EQ(app->m_doc->m_stair->m_dim.m_storey_h, 3000.0);
}

TEST_F(DesignPanes, RowsOfTheGridAndYesNoSwitch)
{
    ASSERT_TRUE(Start());
    app->m_doc->SetViewItem(258, 1);
    // Display rows are read-only and disabled; choices are offered with free text.
    wxPGProperty* step = Row("Stufenstärke");
    ASSERT_NE(step, nullptr);
    EXPECT_FALSE(step->IsEnabled());
    wxPGProperty* rises = Row("Steigungen");
    ASSERT_NE(rises, nullptr);
    EXPECT_TRUE(rises->IsEnabled());
    EXPECT_GT(rises->GetChoices().GetCount(), 5u);
    // "Aussenmaße anzeigen" switched on sets the display flag.
    wxPGProperty* dims = Row("Aussenmaße anzeigen");
    ASSERT_NE(dims, nullptr);
    const int flags = app->m_doc->GetStairRef()->m_view_sub_item;
    ASSERT_TRUE(Grid().ChangePropertyValue(dims, 1L));  // "Ja"
    kctest::WaitFor([&] { return app->m_doc->GetStairRef()->m_view_sub_item != flags; }, 2000);
    EXPECT_EQ(app->m_doc->GetStairRef()->m_view_sub_item, flags | 0x1);
    ASSERT_NE(Row("Aussenmaße anzeigen"), nullptr);
    EXPECT_EQ(Row("Aussenmaße anzeigen")->GetValueAsString(), wxString::FromUTF8("Ja"));
    apptest::SaveShot(&Frame(), "design-panes-step-division.png");
}

}  // namespace

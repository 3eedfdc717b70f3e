// The 3D options of the properties pane and the tree pane, on a document with its default stair.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/CKalvornDoc.h"
#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"
#include "foundation/core/KCUnits.h"
#include "tests/app/core/AppTestSupport.h"
#include "tests/app/panes/RecordingPanes.h"
#include "views/view3d/OGL3DOptions.h"

namespace {

// Each test gets a fresh recording application and a document built on it. app is declared before
// doc, so it is constructed first and its address is valid when doc takes it.
struct Options : ::testing::Test {
    void SetUp() override
    {
        // Installed for the duration of the test and removed in TearDown, so a message raised by a
        // refused value is recorded in notifier.m_messages and can be counted.
        KCSetUserNotifier(&notifier);
        ASSERT_TRUE(doc.HasModel());
        // Events recorded while the document was being made are dropped, so later checks on
        // app.m_events see only what the test itself caused.
        app.m_events.clear();
    }
    void TearDown() override { KCSetUserNotifier(nullptr); }
    // Keeps only the row ids, in order, so the effect of a display-mask change can be checked by
    // comparing one list.
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (const KC3DGridRow& r : Build3DGridRows(doc, app))
            ids.push_back(r.id);
        return ids;
    }
    apptest::RecordingApp app;
    CKalvornDoc doc{&app};
    KCRecordingNotifier notifier;
};

TEST_F(Options, GridRowsFollowTheWordsAndHideTheRailingRows)
{
    const std::vector<KC3DGridRow> rows = Build3DGridRows(doc, app);
    // Ids 8 to 12 sit between 7 and 17 only while display bit 0x40 is set; the last check of this
    // test removes them.
    ASSERT_EQ(Ids(), (std::vector<int>{16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 17, 15, 13, 14}));
    EXPECT_EQ(rows[0].kind, KC3DRowKind::Colour);
    EXPECT_EQ(rows[0].colour, app.m_bg_color_3d);
    // Defaults: render 0xFFFE (faces, no wire), display 0xAFFF (no spot 2, no pivot marker).
    struct Yes {
        int id;
        bool yes;
    };
    // Id 1 is no because render 0xFFFE lacks bit 0. Ids 17 and 14 are no because 0xAFFF lacks
    // 0x4000 and 0x1000, the bits the next test shows they own.
    for (const Yes& y : std::vector<Yes>{{1, false}, {2, true}, {7, true}, {11, true}, {17, false}, {15, true},
                                         {13, true}, {14, false}})
        for (const KC3DGridRow& r : rows) {
            if (r.id == y.id) {
                EXPECT_EQ(r.yes, y.yes) << r.id;
            }
        }
    // Called with -1.0, SetFillThickness reads the current thickness without changing it, as the
    // fill-thickness test relies on. Row 12 shows that value as a formatted length.
    EXPECT_EQ(rows[12].text, std::u16string(FormatLength(doc.SetFillThickness(-1.0))));
    // Row 13, which is id 17, opens group 1, so the group boundary falls right after the
    // fill-thickness row.
    EXPECT_EQ(rows[12].group, 0);
    EXPECT_EQ(rows[13].group, 1);
    // Clearing bit 0x40 drops ids 8 to 12, the railing rows, and leaves every other row in its
    // order.
    doc.m_3d.m_3d_display_mask &= ~0x40u;
    EXPECT_EQ(Ids(), (std::vector<int>{16, 1, 2, 3, 4, 5, 6, 7, 17, 15, 13, 14}));
}

TEST_F(Options, YesNoRowsSetAndClearTheirBits)
{
    struct Case {
        int id;
        const char16_t* text;
        unsigned render, display;
    };
    // From the defaults 0xFFFE and 0xAFFF.
    const std::vector<Case> cases = {
        {1, u"Ja", 0xFFFF, 0xAFFF},          {2, u"Nein", 0xFFFC, 0xAFFF},
        {3, u"Nein", 0xFFFE, 0xAFFD},        {6, u"Nein", 0xFFFE, 0xAFEF},
        {7, u"Nein", 0xFFFE, 0xAFBF},        {10, u"Nein", 0xFFFE, 0xADFF},
        {11, u"Nein", 0xFFFE, 0xABFF},       {13, u"Nein", 0xFFFE, 0xA7FF},
        {14, u"Jawohl", 0xFFFE, 0xBFFF},     {15, u"Nein", 0xFFFE, 0x8FFF},
        {17, u"Ja", 0xFFFE, 0xEFFF},         {17, u"ja", 0xFFFE, 0xAFFF},
    };
    // Every case starts from freshly constructed option words, so each expected word differs from
    // the defaults only in the bit its id owns. For example, id 7 with "Nein" clears 0x40, and
    // 0xAFFF becomes 0xAFBF.
    for (const Case& c : cases) {
        doc.m_3d = KC3DOptionWords();
        std::u16string text = c.text;
        // The yes test is case-sensitive: id 17 with "ja" leaves 0x4000 clear, while "Jawohl" on
        // id 14 sets 0x1000. In every case the call returns 1, taken.
        EXPECT_EQ(Apply3DTextChange(doc, app, c.id, text), 1) << c.id;
        EXPECT_EQ(doc.m_3d.m_3d_render_mode, c.render) << c.id;
        EXPECT_EQ(doc.m_3d.m_3d_display_mask, c.display) << c.id;
    }
    std::u16string text = u"Ja";
    // An id that has no row returns 0 and takes nothing.
    EXPECT_EQ(Apply3DTextChange(doc, app, 99, text), 0);
    // The display mask refreshes the properties pane (the railing rows come and go).
    app.m_events.clear();
    text = u"Nein";
    Apply3DTextChange(doc, app, 7, text);
    // Exactly these two events must be recorded, in this order: the properties pane first, then
    // the views.
    EXPECT_EQ(app.m_events, (std::vector<std::string>{"properties", "views 7"}));
}

TEST_F(Options, FillThicknessIsCheckedAndSet)
{
    struct Case {
        const char16_t* text;
        int taken;
        double thickness;
        bool message;
    };
    // The current thickness must be positive, because the refused cases expect it to stay
    // unchanged.
    const double before = doc.SetFillThickness(-1.0);
    ASSERT_GT(before, 0.0);
    // 0.05 and 301 fall outside 0.1 to 300 mm and are refused with one message each. "1,5 cm"
    // shows that a comma decimal and a unit are both parsed, giving 15 mm.
    const std::vector<Case> cases = {
        {u"0.05", 0, before, true}, {u"301", 0, before, true}, {u"20", 1, 20.0, false}, {u"1,5 cm", 1, 15.0, false}};
    for (const Case& c : cases) {
        notifier.m_messages.clear();
        std::u16string text = c.text;
        EXPECT_EQ(Apply3DTextChange(doc, app, KC_3D_PROP_FILL_THICKNESS, text), c.taken) << KCToUtf8(c.text);
        EXPECT_EQ(doc.SetFillThickness(-1.0), c.thickness) << KCToUtf8(c.text);
        // Accepted or not, the entered text is rewritten to the stored thickness, so a refused
        // entry shows the old value again.
        EXPECT_EQ(text, std::u16string(FormatLength(c.thickness))) << KCToUtf8(c.text);
        ASSERT_EQ(notifier.m_messages.size(), c.message ? 1u : 0u) << KCToUtf8(c.text);
        if (c.message) {
            EXPECT_EQ(notifier.m_messages[0].text, u"Bitte geben Sie einen Wert zwischen 0.1 mm und 300.0 mm ein.");
        }
    }
}

TEST_F(Options, TreeHasTheFourGroupsWithTheirItems)
{
    panetest::RecordingTree tree;
    // Without a document no item is added.
    Fill3DTree(tree, nullptr);
    EXPECT_TRUE(tree.m_items.empty());
    Fill3DTree(tree, &doc);
    EXPECT_EQ(tree.m_background, 0xFEF1E7);
    // Index 0 is the root, and 1, 4, 9 and 24 are the four numbered group headings. These are the
    // only bold, expanded items among those checked.
    ASSERT_EQ(tree.m_items.size(), 26u);
    struct Item {
        int index;
        const char16_t* text;
        int parent, code;
        bool bold, expanded;
    };
    for (const Item& i : std::vector<Item>{{0, u"3D-Ansicht", 0, 1, true, true},
                                           {1, u"1. Ansicht", 1, 1, true, true},
                                           {3, u"Standardansicht wählen", 2, 32, false, false},
                                           {4, u"2. Beleuchtung", 1, 1, true, true},
                                           {8, u"Helligkeit 2", 5, 0x1201, false, false},
                                           {9, u"3. Farben und Muster", 1, 1, true, true},
                                           {17, u"Fußleiste", 10, 0x11010, false, false},
                                           {24, u"4. Speichern", 1, 1, true, true},
                                           {25, u"in Datei speichern", 25, 0x11021, false, false}}) {
        const panetest::RecordingTree::Item& t = tree.m_items[i.index];
        EXPECT_EQ(t.text, i.text) << i.index;
        EXPECT_EQ(t.parent, i.parent) << i.index;
        EXPECT_EQ(t.code, i.code) << i.index;
        EXPECT_EQ(t.bold, i.bold) << i.index;
        EXPECT_EQ(t.expanded, i.expanded) << i.index;
    }
    // Of all the items, only item 2 is checked for its images: 6 when plain, 7 when selected.
    EXPECT_EQ(tree.m_items[2].image, 6);
    EXPECT_EQ(tree.m_items[2].selected_image, 7);
}

TEST_F(Options, TreeItemsSetTheMouseModeOrNameACommand)
{
    // The cases run in order on one document and one application, so the mouse mode and the
    // chooser bit carry over from the case before. For example, 0x1200 keeps mode 21, left there
    // by 257.
    struct Case {
        unsigned data;
        int mode;  // -1: unchanged
        bool chooser;
        KC3DCommand command;
        int arg;
        bool unselect;
    };
    // 32 sets chooser bit 0x8000 and mode 3. The spot items 256 and 257 change the mode but keep
    // that bit, and data 1 clears it again. The brightness, material and save items ask for the
    // tree selection to be cleared; the 3D-print item does not.
    const std::vector<Case> cases = {
        {1, 0, false, KC3DCommand::Nothing, 0, false},          // "Drehen", the groups
        {32, 3, true, KC3DCommand::Nothing, 0, false},          // the standard-view chooser
        {256, 20, true, KC3DCommand::Nothing, 0, false},        // spots leave the chooser bit
        {257, 21, true, KC3DCommand::Nothing, 0, false},
        {0x1200, 21, true, KC3DCommand::LightBrightness, 0, true},
        {0x1201, 21, true, KC3DCommand::LightBrightness, 1, true},
        {1, 0, false, KC3DCommand::Nothing, 0, false},
        {0x11003, 0, false, KC3DCommand::RenderMaterial, 4, true},
        {0x11015, 0, false, KC3DCommand::RenderMaterial, 19, true},
        {0x11002, 0, false, KC3DCommand::RenderMaterial, 8, true},
        {0x11010, 0, false, KC3DCommand::RenderMaterial, 15, true},
        {0x11021, 0, false, KC3DCommand::SaveViewImage, 0, true},
        {0x10020, 0, false, KC3DCommand::TakeViewTo3DPrint, 0, false},
        {2, 1, false, KC3DCommand::Nothing, 0, false},
        {16, 2, false, KC3DCommand::Nothing, 0, false},
    };
    for (const Case& c : cases) {
        // After each select the test reads the application's mouse mode, display bit 0x8000 as the
        // chooser flag, and the returned command, its argument and its unselect flag.
        const KC3DTreeAction a = On3DTreeSelect(c.data, doc, app);
        EXPECT_EQ(app.m_3d_mouse_mode, c.mode) << std::hex << c.data;
        EXPECT_EQ((doc.m_3d.m_3d_display_mask & 0x8000) != 0, c.chooser) << std::hex << c.data;
        EXPECT_EQ(a.command, c.command) << std::hex << c.data;
        EXPECT_EQ(a.arg, c.arg) << std::hex << c.data;
        EXPECT_EQ(a.unselect, c.unselect) << std::hex << c.data;
    }
}

}  // namespace

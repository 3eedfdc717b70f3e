// The helpers of the panes' builders: the yes/no property and the range check of an edited
// length, on a real property grid and on a text.

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCUnits.h"
#include "platform/ui/KCColourProperty.h"
#include "platform/ui/KCPaneBuilders.h"
#include "platform/ui/KCPropertyGrid.h"
#include "platform/ui/KCWxText.h"
#include "tests/platform/ui/WxTestSupport.h"

namespace {

// Each test gets a shown 400 × 300 frame with an empty property grid, plus a recording notifier so
// the messages the helpers raise can be read back.
class PropertyGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        KCSetUserNotifier(&notifier);
        frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(0, 0), wxSize(400, 300));
        grid = new wxPropertyGrid(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        frame->Show();
    }
    void TearDown() override
    {
        // Tests change the measuring unit, so it is put back to 0, the millimetre setting, for
        // later tests.
        SetMeasuringUnit(0);
        KCSetUserNotifier(nullptr);
        frame->Destroy();
        // Destroy is deferred; Settle lets the frame go before the next test starts.
        kctest::Settle(20);
    }
    // Appends a text property labelled Breite that holds the typed text, the way an edited length
    // arrives.
    wxPGProperty* Length(const char* text)
    {
        return grid->Append(new wxStringProperty("Breite", wxPG_LABEL, wxString::FromUTF8(text)));
    }
    KCRecordingNotifier notifier;
    wxFrame* frame = nullptr;
    wxPropertyGrid* grid = nullptr;
};

}  // namespace

TEST_F(PropertyGrid, YesNoPropertyOffersExactlyJaAndNein)
{
    wxPGProperty* group = grid->Append(new wxPropertyCategory("Allgemein"));
    // A state of 5 shows Ja and 0 shows Nein; the third argument is the item id that
    // KCPropertyItemId reads back, and the last is the help string.
    wxPGProperty* on = AddYesNoProperty(group, 5, 711, u"Wände", u"Die Treppe steht zwischen Wänden.");
    wxPGProperty* off = AddYesNoProperty(group, 0, 712, u"Podest", u"");
    ASSERT_EQ(on->GetParent(), group);
    EXPECT_EQ(KCFromWx(on->GetLabel()), u"Wände");
    EXPECT_EQ(KCFromWx(on->GetValueAsString()), u"Ja");
    EXPECT_EQ(KCFromWx(off->GetValueAsString()), u"Nein");
    EXPECT_EQ(KCFromWx(on->GetHelpString()), u"Die Treppe steht zwischen Wänden.");
    EXPECT_EQ(KCPropertyItemId(on), 711);
    EXPECT_EQ(KCPropertyItemId(off), 712);
    const wxPGChoices& choices = on->GetChoices();
    ASSERT_EQ(choices.GetCount(), 2u);
    EXPECT_EQ(KCFromWx(choices.GetLabel(0)), u"Ja");
    EXPECT_EQ(KCFromWx(choices.GetLabel(1)), u"Nein");
    // A choice, no free text.
    EXPECT_EQ(on->GetEditorClass(), wxPGEditor_Choice);
    // A null property has id 0.
    EXPECT_EQ(KCPropertyItemId(nullptr), 0);
}

TEST_F(PropertyGrid, RangeCheckOfAnEditedLength)
{
    struct Case {
        const char* typed;
        int unit;
        int result;
        double value;
        const char* shown;
        const char16_t* message;
    };
    // The range is 10 to 20 mm. A comma is a decimal point, "1,2 cm" becomes 12 mm, and 25 or
    // non-numeric text returns 0, leaves the value at 15 and puts 15.0 mm back in the cell. With
    // unit 1 the numbers are inches: 0.5 × 25.4 = 12.7 mm is accepted and shown as 0.50 ". One
    // inch (25.4 mm) is refused, the cell shows 15 / 25.4 = 0.59 ", and the bounds read 0.39 " and
    // 0.79 ".
    const Case cases[] = {
        {"12,5", 0, 1, 12.5, "12.5 mm", nullptr},
        {"1,2 cm", 0, 1, 12.0, "12.0 mm", nullptr},
        {"25", 0, 0, 15.0, "15.0 mm", u"Bitte geben Sie einen Wert zwischen 10.0 mm und 20.0 mm ein."},
        {"abc", 0, 0, 15.0, "15.0 mm", u"Bitte geben Sie einen Wert zwischen 10.0 mm und 20.0 mm ein."},
        {"0,5", 1, 1, 12.7, "0.50 \"", nullptr},
        {"1", 1, 0, 15.0, "0.59 \"", u"Bitte geben Sie einen Wert zwischen 0.39 \" und 0.79 \" ein."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SetMeasuringUnit(c.unit);
        notifier.m_messages.clear();
        wxPGProperty* p = Length(c.typed);
        // The value is reset for each case, so a refused entry can be seen leaving it untouched.
        double value = 15.0;
        EXPECT_EQ(CheckPropertyRange(p, 10.0, 20.0, value), c.result);
        EXPECT_NEAR(value, c.value, 1e-9);
        EXPECT_EQ(p->GetValueAsString().utf8_string(), c.shown);
        if (c.message) {
            ASSERT_EQ(notifier.m_messages.size(), 1u);
            EXPECT_EQ(notifier.m_messages[0].text, c.message);
        } else {
            EXPECT_TRUE(notifier.m_messages.empty());
        }
        // Each case appends a fresh property and removes it again.
        grid->DeleteProperty(p);
    }
    // A property that holds no text: 0, nothing shown, nothing changed.
    notifier.m_messages.clear();
    // An int property holds no text, so CheckPropertyRange returns 0 and changes neither the value
    // nor the property; a null property returns 0 as well.
    wxPGProperty* number = grid->Append(new wxIntProperty("Anzahl", wxPG_LABEL, 3));
    double value = 15.0;
    EXPECT_EQ(CheckPropertyRange(number, 10.0, 20.0, value), 0);
    EXPECT_EQ(value, 15.0);
    EXPECT_EQ(number->GetValue().GetLong(), 3);
    EXPECT_TRUE(notifier.m_messages.empty());
    EXPECT_EQ(CheckPropertyRange(nullptr, 10.0, 20.0, value), 0);
}

TEST_F(PropertyGrid, TreeItemsCarryTheirCodes)
{
    auto* tree = new wxTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_HIDE_ROOT | wxTR_HAS_BUTTONS);
    // An empty wxTreeItemId parent puts the item under the hidden root; the fourth argument is the
    // code that KCTreeItemCode reads back, and the optional fifth is the image index.
    const wxTreeItemId a = KCAppendTreeItem(*tree, wxTreeItemId(), u"Entwurfsansichten", 0);
    const wxTreeItemId b = KCAppendTreeItem(*tree, a, u"Grundriss", 257, 6);
    const wxTreeItemId c = KCAppendTreeItem(*tree, wxTreeItemId(), u"Allgemein", 0x801);
    EXPECT_EQ(tree->GetItemParent(a), tree->GetRootItem());
    EXPECT_EQ(tree->GetItemParent(c), tree->GetRootItem());
    EXPECT_EQ(KCTreeItemCode(*tree, b), 257);
    EXPECT_EQ(KCTreeItemCode(*tree, c), 0x801);
    EXPECT_EQ(KCTreeItemCode(*tree, a), 0);
    // An item with code 0 and an invalid id both read 0.
    EXPECT_EQ(KCTreeItemCode(*tree, wxTreeItemId()), 0);
    EXPECT_EQ(tree->GetItemImage(b), 6);
    EXPECT_EQ(KCFromWx(tree->GetItemText(b)), u"Grundriss");
}

// The colour row speaks German: the drop-down names its colours, ends with "mehr", and a colour
// without a name reads "(r,g,b)"; a name or "(r,g,b)" typed in is taken; the value stays a colour.
TEST_F(PropertyGrid, ColourPropertyNamesItsColoursInGerman)
{
    auto* p = new KCColourProperty("Hintergrundfarbe", "bg", wxColour(255, 255, 255));
    grid->Append(p);
    const wxPGChoices& choices = p->GetChoices();
    // There is one choice per named colour, in KCNamedColours order, followed by "mehr", whose
    // index is the custom colour index.
    ASSERT_EQ(choices.GetCount(), KCNamedColours().size() + 1);
    for (std::size_t i = 0; i < KCNamedColours().size(); ++i)
        EXPECT_EQ(KCFromWx(choices.GetLabel(static_cast<unsigned>(i))), KCNamedColours()[i].name);
    EXPECT_EQ(KCFromWx(choices.GetLabel(static_cast<unsigned>(KCNamedColours().size()))), u"mehr");
    EXPECT_EQ(p->GetCustomColourIndex(), static_cast<int>(KCNamedColours().size())) << "mehr opens the colour dialog";
    // None of the stock English labels remain.
    for (const char* english : {"White", "Black", "Red", "Gray", "Custom"})
        EXPECT_EQ(choices.Index(english), wxNOT_FOUND) << english;
    EXPECT_EQ(p->GetEditorClass(), wxPGEditor_Choice);

    struct Case {
        wxColour colour;
        const char16_t* shown;
    };
    // Only an exact match shows a name: (254, 255, 255) is one step off white and is shown as its
    // triple.
    const Case shown[] = {{wxColour(255, 255, 255), u"Weiß"}, {wxColour(0, 0, 0), u"Schwarz"},
                          {wxColour(128, 128, 128), u"Grau"}, {wxColour(255, 0, 0), u"Rot"},
                          {wxColour(0, 128, 0), u"Dunkelgrün"}, {wxColour(32, 48, 128), u"(32,48,128)"},
                          {wxColour(254, 255, 255), u"(254,255,255)"}};
    for (const Case& c : shown) {
        p->SetValue(WXVARIANT(c.colour));
        EXPECT_EQ(KCFromWx(p->GetValueAsString()), c.shown);
        EXPECT_EQ(p->GetValue().GetType(), "wxColour");
    }

    struct Typed {
        const char* text;
        wxColour colour;
        const char16_t* shown;
    };
    // Typed text may be a name or a triple, with or without spaces; a triple equal to a named
    // colour, such as 192, 192, 192, is shown by that name.
    const Typed typed[] = {{"Türkis", wxColour(0, 255, 255), u"Türkis"},
                           {"(192,192,192)", wxColour(192, 192, 192), u"Hellgrau"},
                           {"(10, 20, 30)", wxColour(10, 20, 30), u"(10,20,30)"}};
    for (const Typed& t : typed) {
        EXPECT_TRUE(p->SetValueFromString(wxString::FromUTF8(t.text))) << t.text;
        EXPECT_EQ(p->GetVal().m_colour, t.colour) << t.text;
        EXPECT_EQ(KCFromWx(p->GetValueAsString()), t.shown);
    }
}

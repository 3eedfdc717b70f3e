// The render material dialog under a display: the choice in the radio buttons, the samples and
// the colour picture choosing, the colour dialog (scripted), glass only where offered.

#include "dialogs/stair/DlgRenderMaterial.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/dialogs/stair/PlainDialogs.h"

namespace {

using kctest::RunModal;
using D = DlgRenderMaterial;

class RenderMaterial : public plaintest::PlainDialogs {};

// The dialog with the colour dialog answered by the test (nullopt: cancelled).
class ScriptedMaterial : public DlgRenderMaterial {
public:
    using DlgRenderMaterial::DlgRenderMaterial;
    // Leaving this empty makes the colour dialog report a cancel.
    std::optional<int> m_pick;
    // This stays at −1 until the colour dialog is asked. It then holds the colour the dialog
    // passed in, which the test expects to be the record's current colour.
    int m_asked_with = -1;

protected:
    // This replaces the real colour dialog. When there is no pick, it returns false and leaves
    // colour as it was; otherwise it writes the pick and returns true.
    bool ChooseColour(int& colour) override
    {
        m_asked_with = colour;
        if (!m_pick)
            return false;
        colour = *m_pick;
        return true;
    }
};

DlgRenderMaterialRecord Opened(int material, int colour, int hide_glass)
{
    DlgRenderMaterialRecord r;
    r.m_material = material;
    r.m_color = colour;
    r.m_hide_glass = hide_glass;
    return r;
}

// The choice the radio buttons show (-1: no visible one checked).
int VisibleChoice(KCDialog& d)
{
    // The first visible checked radio wins. A checked radio that is hidden, such as glass when it
    // is not offered, counts as no choice.
    for (int i = 0; i < KC_MATERIAL_CHOICES; ++i) {
        auto* r = dynamic_cast<wxRadioButton*>(d.GetItem(D::RADIO_IDS[i]));
        if (r && r->IsShown() && r->GetValue())
            return i;
    }
    return -1;
}

// The colour the preview shows in its middle, as 0xRRGGBB.
std::uint32_t PreviewColour(KCDialog& d)
{
    // The colour is sampled from a screenshot at the centre of the colour picture, so the dialog
    // must be shown and painted first.
    const wxRect rect = d.GetItemRect(D::ID_COLOUR_PICTURE);
    const wxImage shot = kctest::Screenshot(&d);
    return kctest::Rgb(shot, rect.x + rect.width / 2, rect.y + rect.height / 2);
}

}  // namespace

TEST_F(RenderMaterial, OpensWithItsTextsAndSamples)
{
    // The colour 0x3366CC in 0x00BBGGRR order means red 0xCC, green 0x66 and blue 0x33, which
    // appears on screen as 0xCC6633.
    D d(Opened(0, 0x3366CC, 0));
    kctest::ShowDialog(d);
    EXPECT_EQ(d.GetTitle().utf8_string(), "Dialog");
    const char* const texts[KC_MATERIAL_CHOICES] = {"Buche hell",     "Buche dunkel", "Eiche",     "Stein hell",
                                                   "Stein mittel",   "Stein dunkel", "Stahl verzinkt",
                                                   "Stahl rostig",   "Edelstahl",    "Ziegel",    "Farbe", "Glas"};
    for (int i = 0; i < KC_MATERIAL_CHOICES; ++i)
        EXPECT_EQ(KCToUtf8(d.GetItemText(D::RADIO_IDS[i])), texts[i]) << i;
    EXPECT_EQ(KCToUtf8(d.GetItemText(D::ID_CHOOSE_COLOUR)), "<<< Farbe wählen");
    EXPECT_EQ(KCToUtf8(d.GetItemText(KC_IDOK)), "OK");
    EXPECT_EQ(KCToUtf8(d.GetItemText(KC_IDCANCEL)), "Abbrechen");
    EXPECT_EQ(KCToUtf8(d.GetItemText(D::ID_HELP)), "Hilfe");
    EXPECT_EQ(VisibleChoice(d), 0);
    // the preview shows the colour (0x00BBGGRR given, 0xRRGGBB on the screen)
    EXPECT_TRUE(kctest::WaitFor([&] { return PreviewColour(d) == 0xCC6633u; }));
    // a sample shows its texture, not the dialog's background
    const wxRect sample = d.GetItemRect(D::SAMPLE_IDS[0]);
    const wxImage shot = kctest::Screenshot(&d);
    EXPECT_NE(kctest::Rgb(shot, sample.x + sample.width / 2, sample.y + sample.height / 2), 0xE7F1FEu);
    // the help button has no action
    d.PressButton(D::ID_HELP);
    EXPECT_TRUE(help.topics.empty());
    EXPECT_FALSE(d.IsClosing());
    std::vector<int> ids(std::begin(D::RADIO_IDS), std::end(D::RADIO_IDS));
    ids.insert(ids.end(), {D::ID_CHOOSE_COLOUR, KC_IDOK, KC_IDCANCEL, D::ID_HELP});
    KeepShot(d, "render-material", {});
    // Each label must fit its control's width. Radios are measured by their best size, which
    // includes the indicator, and other controls by the extent of their label text.
    for (int id : ids) {
        wxWindow* w = d.GetItem(id);
        const bool indicator = dynamic_cast<wxRadioButton*>(w) != nullptr;
        EXPECT_LE(indicator ? w->GetBestSize().x : w->GetTextExtent(w->GetLabel()).x, w->GetSize().x)
            << KCToUtf8(d.GetItemText(id));
    }
}

TEST_F(RenderMaterial, OpensOnTheSlotsChoice)
{
    struct Case {
        const char* name;
        int material;
        int hide_glass;
        int visible;  // the radio shown checked, -1 none
        bool glass_shown;
    };
    // When glass is hidden, or the code is unknown, no radio shows the material. OK still returns
    // the material unchanged.
    const Case cases[] = {
        {"texture", 7, 1, 7, false},
        {"colour", 10, 1, 10, false},
        {"glass offered", 11, 0, 11, true},
        {"glass hidden", 11, 1, -1, false},
        {"unknown code", 37, 1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D d(Opened(c.material, 0xFFFFFF, c.hide_glass));
        const int result = RunModal(d, [&] {
            EXPECT_EQ(VisibleChoice(d), c.visible);
            EXPECT_EQ(d.GetItem(D::ID_GLASS_RADIO)->IsShown(), c.glass_shown);
            EXPECT_EQ(d.GetItem(D::ID_GLASS_AREA)->IsShown(), c.glass_shown);
            d.PressButton(KC_IDOK);
        });
        EXPECT_EQ(result, KC_IDOK);
        EXPECT_EQ(d.Record().m_material, c.material) << "confirmed unchanged";
    }
}

// What the user does, then OK or Cancel: the record afterwards.
TEST_F(RenderMaterial, ChoicesComeBackInTheRecord)
{
    enum class Do { Radio, Sample, GlassArea, ColourPicture, PickColour, CancelColour };
    struct Case {
        const char* name;
        Do action;
        int index;  // the radio or sample
        int material;
        int colour;
    };
    // Every case starts from material 3 with colour 0x808080. The glass area chooses 11. Clicking
    // the colour picture chooses 10 and keeps the colour. A picked colour gives 10 with 0x00FF00,
    // and a cancelled colour dialog leaves material 3 unchanged.
    const Case cases[] = {
        {"radio", Do::Radio, 8, 8, 0x808080},
        {"sample", Do::Sample, 9, 9, 0x808080},
        {"first sample", Do::Sample, 0, 0, 0x808080},
        {"glass area", Do::GlassArea, 0, 11, 0x808080},
        {"colour picture", Do::ColourPicture, 0, 10, 0x808080},
        {"colour picked", Do::PickColour, 0, 10, 0x00FF00},
        {"colour dialog cancelled", Do::CancelColour, 0, 3, 0x808080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMaterial d(Opened(3, 0x808080, 0));
        if (c.action == Do::PickColour)
            d.m_pick = 0x00FF00;
        const int result = RunModal(d, [&] {
            switch (c.action) {
            case Do::Radio:
                static_cast<wxRadioButton*>(d.GetItem(D::RADIO_IDS[c.index]))->SetValue(true);
                break;
            case Do::Sample: {
                // A sample click is delivered as a left-up event to the sample's own handler, with
                // the sample set as the event object.
                wxMouseEvent up(wxEVT_LEFT_UP);
                up.SetEventObject(d.GetItem(D::SAMPLE_IDS[c.index]));
                d.GetItem(D::SAMPLE_IDS[c.index])->GetEventHandler()->ProcessEvent(up);
                break;
            }
            case Do::GlassArea: {
                wxMouseEvent up(wxEVT_LEFT_UP);
                d.GetItem(D::ID_GLASS_AREA)->GetEventHandler()->ProcessEvent(up);
                break;
            }
            case Do::ColourPicture:
                dlgtest::ClickPicture(d, D::ID_COLOUR_PICTURE, 5, 5);
                break;
            case Do::PickColour:
            case Do::CancelColour:
                d.PressButton(D::ID_CHOOSE_COLOUR);
                EXPECT_EQ(d.m_asked_with, 0x808080);
                break;
            }
            // The radios must already show the resulting material before OK is pressed.
            EXPECT_EQ(VisibleChoice(d), c.material);
            if (c.action == Do::PickColour) {
                EXPECT_TRUE(kctest::WaitFor([&] { return PreviewColour(d) == 0x00FF00u; }));
            }
            d.PressButton(KC_IDOK);
        });
        EXPECT_EQ(result, KC_IDOK);
        EXPECT_EQ(d.Record().m_material, c.material);
        EXPECT_EQ(d.Record().m_color, c.colour);
    }
    // Cancel after a choice: the caller keeps its record (the runner copies only on OK)
    D d(Opened(3, 0x808080, 0));
    EXPECT_EQ(RunModal(d, [&] {
                  static_cast<wxRadioButton*>(d.GetItem(D::RADIO_IDS[1]))->SetValue(true);
                  d.PressButton(KC_IDCANCEL);
              }),
              KC_IDCANCEL);
}

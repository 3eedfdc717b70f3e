// "Verziehungsoptionen" on the real widgets: the options the zone offers, and what OK writes.

#include "dialogs/stair/DlgBrng.h"

#include <memory>

#include "tests/dialogs/stair/StairDialogSupport.h"

namespace {

using D = DlgBrng;

class WindingOptions : public stairdlg::StairDialogTest {
protected:
    // A dialog on a zone of kind K with allowed methods A, the walking line's state F.
    std::unique_ptr<D> Open(int kind, int allowed, int state)
    {
        zone.m_kind = kind;
        zone.m_flags = allowed;
        wline->m_method_flags = state;
        auto d = std::make_unique<D>();
        d->m_zone = &zone;
        d->m_wline = wline.get();
        kctest::ShowDialog(*d);
        return d;
    }

    ACWZone zone;
    std::unique_ptr<ACWLine> wline = std::make_unique<ACWLine>();
};

TEST_F(WindingOptions, TheOptionsOfTheZoneAndWhatOkWrites)
{
    struct Case {
        const char* name;
        int kind, allowed, state;
        int shown;       // options shown, from the first
        int ticked;      // at the start
        int choose;      // option clicked before OK (−1: none)
        int modes[2];    // balance methods after OK
        int ends[2];     // end-zone switches after OK
    };
    const Case cases[] = {
        // a first zone without the joined method: four options; the fourth writes 256
        {"first zone", 3, 0x31, 0x2, 4, 1, 3, {256, 1}, {0, 0}},
        {"first zone joined", 5, 0x1031, 0, 5, 0, 4, {4096, 4096}, {0, 0}},
        {"end zone at the bottom", 0x100, 0x110, 0, 2, 0, -1, {1, 1}, {1, 0}},
        {"end zone at the top", 0x200, 0x120, 0x200000, 2, 0, 1, {1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wline->m_balance_mode[0] = wline->m_balance_mode[1] = 1;
        wline->m_end_method[0] = wline->m_end_method[1] = 0;
        auto d = Open(c.kind, c.allowed, c.state);
        EXPECT_EQ(d->GetTitle().utf8_string(), "Verziehungsoptionen");
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(d->GetItem(D::RADIOS[i])->IsShown(), i < c.shown) << i;
        EXPECT_EQ(d->GetRadioGroup(D::RADIOS[0]), c.ticked);
        if (c.choose >= 0)
            d->PressButton(D::RADIOS[c.choose]);
        d->PressButton(KC_IDOK);
        EXPECT_EQ(d->GetResult(), KC_IDOK);
        EXPECT_EQ(wline->m_balance_mode[0], c.modes[0]);
        EXPECT_EQ(wline->m_balance_mode[1], c.modes[1]);
        EXPECT_EQ(wline->m_end_method[0], c.ends[0]);
        EXPECT_EQ(wline->m_end_method[1], c.ends[1]);
    }
    // after the joined method, option 0 of the first zone sets both zones back to 1
    {
        auto d = Open(5, 0x1031, 0x1000);
        EXPECT_EQ(d->GetRadioGroup(D::RADIOS[0]), 4);
        d->PressButton(D::RADIOS[0]);
        d->PressButton(KC_IDOK);
        EXPECT_EQ(wline->m_balance_mode[0], 1);
        EXPECT_EQ(wline->m_balance_mode[1], 1);
    }
}

TEST_F(WindingOptions, TextsDisabledOptionsCancelAndHelp)
{
    wline->m_balance_mode[0] = 16;
    wline->m_balance_mode[1] = 32;
    auto d = Open(7, 0x1000, 0x400);
    EXPECT_EQ(d->GetItemText(D::RADIOS[0]), u"klassisch einzeln viertelgewendelt verziehen");
    EXPECT_EQ(d->GetItemText(D::RADIOS[4]), u"zusammen mit zweitem Verziehungsbereich halb wendeln");
    EXPECT_FALSE(d->GetItem(D::RADIOS[0])->IsEnabled());
    EXPECT_FALSE(d->GetItem(D::RADIOS[1])->IsEnabled());
    EXPECT_FALSE(d->GetItem(D::RADIOS[2])->IsEnabled());
    EXPECT_TRUE(d->GetItem(D::RADIOS[3])->IsEnabled());
    EXPECT_EQ(d->GetRadioGroup(D::RADIOS[0]), 2);
    stairdlg::ScreenshotAndFit(*d, "winding-options", {KC_IDOK, KC_IDCANCEL, D::ID_HELP},
                               {D::RADIOS[0], D::RADIOS[1], D::RADIOS[2], D::RADIOS[3], D::RADIOS[4]});
    d->PressButton(D::RADIOS[3]);
    d->PressButton(KC_IDCANCEL);
    EXPECT_EQ(d->GetResult(), KC_IDCANCEL);
    EXPECT_EQ(wline->m_balance_mode[0], 16) << "Cancel writes nothing";
    EXPECT_EQ(wline->m_balance_mode[1], 32);

    // a zone of another kind shows no option and OK writes nothing
    auto other = Open(0x400, 0xFFFF, 0xFFFF);
    for (int id : D::RADIOS)
        EXPECT_FALSE(other->GetItem(id)->IsShown());
    other->PressButton(KC_IDOK);
    EXPECT_EQ(wline->m_balance_mode[0], 16);
}

}  // namespace

// The new-project dialog and the about box through their real widgets: marks and boxes by the
// record, clicks on buttons and pictures, German texts that fit, screenshots.

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "app/CAboutDlg.h"
#include "app/DlgNew.h"
#include "platform/ui/KCWxText.h"
#include "tests/app/AppFixture.h"
#include "tests/platform/ui/DialogTestSupport.h"

namespace {

using D = DlgNew;

// The seven flight buttons in the order Checked scans them; a button left out here is never seen
// by Checked, so a test expecting it would get 0.
const int kFlightButtons[] = {D::ID_WINDING_1, D::ID_WINDING_2, D::ID_WINDING_3, D::ID_RECT_1,
                              D::ID_RECT_2,    D::ID_RECT_3,    D::ID_SPIRAL};

// Fills only the four fields the tests look at; every other field keeps what a default-constructed
// DlgNewRecord holds.
DlgNewRecord Preset(int kind, int n, int landing = 0, int measured = 0)
{
    DlgNewRecord r;
    r.m_stair_kind = kind;
    r.m_nflights = n;
    r.m_landing = landing;
    r.m_measured = measured;
    return r;
}

// The one checked flight button (0 for none), and which boxes are shown.
int Checked(const DlgNew& d)
{
    // Starting at 0 lets the first checked button pass the EXPECT below; a second checked one
    // fails the test, though the last one found is still returned.
    int checked = 0;
    for (int id : kFlightButtons)
        if (d.GetCheck(id)) {
            EXPECT_EQ(checked, 0) << "two buttons checked";
            checked = id;
        }
    return checked;
}

void Click(DlgNew& d, int id)
{
    // The simulator drives the real pointer, so the dialog's own handlers run as they would for a
    // user.
    wxUIActionSimulator sim;
    const wxRect r = d.GetItemRect(id);
    // Aims near the left edge, 7 pixels in or half the width if narrower, at the vertical middle;
    // a 100-pixel control is hit at x+7, a 10-pixel one at x+5.
    sim.MouseMove(d.ClientToScreen(wxPoint(r.x + std::min(7, r.width / 2), r.y + r.height / 2)));
    // The pause before the click lets the move be handled first, and the pause after lets the
    // dialog update its members before the caller reads them.
    kctest::Settle(50);
    sim.MouseClick();
    kctest::Settle(120);
}

// A text is as wide as its control allows: nothing of it is cut.
void ExpectTextsFit(KCDialog& d, std::initializer_list<int> ids)
{
    for (int id : ids) {
        wxWindow* w = d.GetItem(id);
        ASSERT_NE(w, nullptr) << id;
        // A hidden box is skipped, since which of the landing and measured boxes is shown depends
        // on the current choice.
        if (!w->IsShown())
            continue;
        // The extent is measured with the control's own font, so the check holds for the font the
        // dialog really uses.
        const wxString text = KCWx(d.GetItemText(id));
        int tw = 0, th = 0;
        w->GetTextExtent(text, &tw, &th);
        // Check boxes and radio buttons draw a mark beside their text, so 20 pixels are added for
        // them; a label measuring 150 pixels then needs a control at least 170 wide.
        const int indicator = dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxRadioButton*>(w) ? 20 : 0;
        EXPECT_LE(tw + indicator, w->GetSize().x) << KCToUtf8(d.GetItemText(id));
        EXPECT_LE(th, w->GetSize().y) << KCToUtf8(d.GetItemText(id));
    }
}

class NewProjectDialog : public ::testing::Test {
protected:
    kctest::ConfigHome home{"dlgnew"};
    KCRecordingNotifier notifier;
    kctest::RecordingHelp help;
    void SetUp() override
    {
        // Both services are pointed at the recorders, so the tests can read the requested help
        // topics from help.
        KCSetUserNotifier(&notifier);
        KCSetHelpService(&help);
    }
    void TearDown() override
    {
        // Unhooked so that nothing reaches this fixture's recorders after they are destroyed.
        KCSetUserNotifier(nullptr);
        KCSetHelpService(nullptr);
        // Lets events still queued by the clicks be handled here, up to the 500 given to WaitFor,
        // instead of in the next test.
        kctest::WaitFor([] { return !wxTheApp->Pending(); }, 500);
    }
};

}  // namespace

TEST_F(NewProjectDialog, TwoFlightsWithRectangularStepsShowNoBoxAndKeepTheLanding)
{
    // Both boxes start at 1, yet neither is shown for two rectangular flights; the modal run below
    // shows that hiding them does not reset the record.
    DlgNew d(Preset(KC_KIND_RECT_STAIR, 2, 1, 1));
    kctest::ShowDialog(d);
    EXPECT_EQ(KCToUtf8(std::u16string(KCFromWx(d.GetTitle()))), "Treppentyp wählen");
    // Kind RECT_STAIR with 2 flights is shown as the check on ID_RECT_2.
    EXPECT_EQ(Checked(d), D::ID_RECT_2);
    EXPECT_FALSE(d.GetItem(D::ID_MEASURED)->IsShown());
    EXPECT_FALSE(d.GetItem(D::ID_LANDING)->IsShown());
    struct Text {
        int id;
        const char16_t* text;
    };
    const Text texts[] = {{D::ID_WINDING_LABEL, u"Treppen mit verzogenen Stufen"},
                          {D::ID_RECT_LABEL, u"Treppen mit ausschließlich rechteckigen Stufen"},
                          {D::ID_OTHER_LABEL, u"Sonstige Treppen"},
                          {D::ID_WINDING_1, u"ein Lauf"},
                          {D::ID_WINDING_2, u"zwei Läufe"},
                          {D::ID_RECT_3, u"drei Läufe"},
                          {D::ID_SPIRAL, u"Spindeltreppe"},
                          {D::ID_MEASURED, u"nach Aufmaß"},
                          {KC_IDOK, u"OK"},
                          {KC_IDCANCEL, u"Abbrechen"},
                          {D::ID_HELP, u"Hilfe"}};
    for (const Text& t : texts)
        EXPECT_EQ(d.GetItemText(t.id), t.text) << t.id;
    apptest::SaveShot(&d, "dlg-new-rect-two-flights.png");
    // The modeless dialog is put away; a second one from the same preset is run modally to read
    // its record after OK.
    d.Hide();

    DlgNew modal(Preset(KC_KIND_RECT_STAIR, 2, 1, 1));
    // The lambda presses OK once the modal loop runs, and RunModal returns that button's ID.
    EXPECT_EQ(kctest::RunModal(modal, [&] { modal.PressButton(KC_IDOK); }), KC_IDOK);
    EXPECT_EQ(modal.m_stair_kind, KC_KIND_RECT_STAIR);
    EXPECT_EQ(modal.m_nflights, 2);
    EXPECT_EQ(modal.m_landing, 1);
    EXPECT_EQ(modal.m_measured, 1);
}

TEST_F(NewProjectDialog, ButtonsAndPicturesChooseAlike)
{
    // One flight of winding steps: ID_WINDING_1, with the measured box shown and the landing box
    // hidden.
    DlgNew d(Preset(KC_KIND_STAIR, 1));
    kctest::ShowDialog(d);
    EXPECT_EQ(Checked(d), D::ID_WINDING_1);
    EXPECT_TRUE(d.GetItem(D::ID_MEASURED)->IsShown());
    EXPECT_FALSE(d.GetItem(D::ID_LANDING)->IsShown());

    // The picture beside "drei Läufe" of column 2 does what its button does.
    Click(d, D::ID_ICON_RECT_3);
    // The picture sets the kind and the flight count and moves the check, exactly as the button
    // ID_RECT_3 would.
    EXPECT_EQ(d.m_stair_kind, KC_KIND_RECT_STAIR);
    EXPECT_EQ(d.m_nflights, 3);
    EXPECT_EQ(Checked(d), D::ID_RECT_3);
    EXPECT_FALSE(d.GetItem(D::ID_MEASURED)->IsShown());
    // Three rectangular flights show the landing box with its long text; after a switch to one
    // flight below, it gets a shorter one.
    EXPECT_TRUE(d.GetItem(D::ID_LANDING)->IsShown());
    EXPECT_EQ(d.GetItemText(D::ID_LANDING), u"mit durchgehendem Podest");
    apptest::SaveShot(&d, "dlg-new-rect-three-flights.png");
    // The fit check runs while the landing box shows its longest text; the measured box is hidden
    // now and is checked on its own later.
    ExpectTextsFit(d, {D::ID_WINDING_LABEL, D::ID_RECT_LABEL, D::ID_OTHER_LABEL, D::ID_WINDING_1, D::ID_WINDING_2,
                       D::ID_WINDING_3, D::ID_RECT_1, D::ID_RECT_2, D::ID_RECT_3, D::ID_SPIRAL, D::ID_LANDING, KC_IDOK,
                       KC_IDCANCEL, D::ID_HELP});
    // Clicking the button that is already checked leaves the count at 3.
    Click(d, D::ID_RECT_3);
    EXPECT_EQ(d.m_nflights, 3);
    // One click sets both the record field and the box's mark.
    Click(d, D::ID_LANDING);
    EXPECT_EQ(d.m_landing, 1);
    EXPECT_EQ(d.GetCheck(D::ID_LANDING), 1);
    Click(d, D::ID_RECT_1);
    EXPECT_EQ(Checked(d), D::ID_RECT_1);
    // With one rectangular flight the landing box stays, with the shorter text and its mark kept.
    EXPECT_EQ(d.GetItemText(D::ID_LANDING), u"mit Podest");
    EXPECT_EQ(d.GetCheck(D::ID_LANDING), 1);

    // Winding steps: "nach Aufmaß" with its mark, the landing kept but hidden.
    Click(d, D::ID_ICON_WINDING_2);
    EXPECT_EQ(Checked(d), D::ID_WINDING_2);
    EXPECT_TRUE(d.GetItem(D::ID_MEASURED)->IsShown());
    EXPECT_FALSE(d.GetItem(D::ID_LANDING)->IsShown());
    ExpectTextsFit(d, {D::ID_MEASURED});
    Click(d, D::ID_MEASURED);
    EXPECT_EQ(d.m_measured, 1);
    EXPECT_EQ(d.GetCheck(D::ID_MEASURED), 1);
    // Hiding the landing box for winding steps leaves m_landing at the 1 set before.
    EXPECT_EQ(d.m_landing, 1);

    // The spiral stair: one flight, no box.
    Click(d, D::ID_SPIRAL);
    EXPECT_EQ(d.m_stair_kind, KC_KIND_SPIRAL_STAIR);
    // A spiral stair forces the flight count to 1, whatever it was before.
    EXPECT_EQ(d.m_nflights, 1);
    EXPECT_EQ(Checked(d), D::ID_SPIRAL);
    EXPECT_FALSE(d.GetItem(D::ID_MEASURED)->IsShown());
    EXPECT_FALSE(d.GetItem(D::ID_LANDING)->IsShown());

    // The help button hands topic 18 to the help service once; help.topics records each request.
    d.PressButton(D::ID_HELP);
    EXPECT_EQ(help.topics, std::vector<int>{18});
    d.Hide();
}

TEST_F(NewProjectDialog, AboutBox)
{
    CAboutDlg d;
    kctest::ShowDialog(d);
    EXPECT_EQ(KCFromWx(d.GetTitle()), u"Info über Kalvorn 6");
    EXPECT_EQ(d.GetItemText(CAboutDlg::ID_TEXT), u"KALVORN 6, Version 6.0.4");
    EXPECT_EQ(d.GetItemText(KC_IDOK), u"OK");
    ExpectTextsFit(d, {CAboutDlg::ID_TEXT, KC_IDOK});
    apptest::SaveShot(&d, "about.png");
    d.Hide();
    CAboutDlg modal;
    EXPECT_EQ(kctest::RunModal(modal, [&] { modal.PressButton(KC_IDOK); }), KC_IDOK);
}

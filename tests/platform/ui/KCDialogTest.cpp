/*
 * Tests KCDialog, a dialog built from a table of rows, each row giving an id, a kind, a text, a
 * place in dialog units and style flags. SampleDialog fills in the sample table's texts in
 * OnInitDialog and counts its OnOK and OnCancel calls. The tests reach each control by its id and
 * cover layout and look, texts, checks and radio groups, events, help and tool tips, the six ways
 * to close, and the list, rich text and picture rows. The closing tests pin down an order: a
 * focused field's focus-loss check runs before OK is handled, its message is shown only after the
 * focus event returns, and cancel paths check nothing. The fixture's notifier and help members
 * record what the dialog showed or asked for.
 */
#include "platform/ui/KCDialog.h"

#include "foundation/core/KCNotifier.h"
#include "foundation/core/KCText.h"
#include "platform/KCComponent.h"
#include "platform/KCWindowless.h"
#include "platform/ui/KCControlHost.h"
#include "platform/ui/KCHelp.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <iostream>

#include "tests/common/TestData.h"
#include "tests/platform/KeyStoreFixture.h"
#include "tests/platform/ui/DialogTestSupport.h"

namespace {

using kctest::PressKey;
using kctest::Rgb;
using kctest::RunModal;
using kctest::Screenshot;
using kctest::SendFocus;
using kctest::Settle;
using kctest::WaitFor;

// Picture rows use kPlotbadge by default; kNothing is a class id with no registered control and
// drives the failure path.
constexpr KCClassId kPlotbadge = KCMakeClassId("{479A6706-74F6-4FBC-8BD8-49A04BFC7E86}");
constexpr KCClassId kNothing = KCMakeClassId("{00000000-1111-2222-3333-444444444444}");

// These are the ids of the sample rows; the radio ids 1122 to 1124 are consecutive, which the
// radio test relies on when it walks ID_R1 + k.
enum : int {
    ID_LABEL = 1200, ID_LENGTH = 1065, ID_READONLY = 1066, ID_DISABLED = 1067, ID_NOTES = 1074,
    ID_AUTO_CHECK = 1256, ID_PLAIN_CHECK = 1257, ID_BOX = 1300,
    ID_R1 = 1122, ID_R2 = 1123, ID_R3 = 1124, ID_P1 = 1125, ID_P2 = 1126,
    ID_PICTURE = 1231, ID_ICON = 1400, ID_APPLY = 1410, ID_HELP = 1479,
};

// A railing-like dialog of 436 × 260 dialog units.
const KCDlgItem kSample[] = {
    {ID_LABEL, KCDlgKind::Label, u"Static", 7, 9, 150, 8},
    {ID_LENGTH, KCDlgKind::Edit, u"", 160, 7, 55, 12, KC_DS_RIGHT, 20},
    {ID_READONLY, KCDlgKind::Edit, u"", 160, 24, 55, 12, KC_DS_READONLY},
    {ID_DISABLED, KCDlgKind::Edit, u"", 160, 41, 55, 12, KC_DS_DISABLED},
    {ID_NOTES, KCDlgKind::Edit, u"", 230, 7, 100, 40, KC_DS_MULTILINE},
    {ID_AUTO_CHECK, KCDlgKind::CheckBox, u"Check1", 7, 60, 130, 10, KC_DS_AUTO},
    {ID_PLAIN_CHECK, KCDlgKind::CheckBox, u"Check2", 7, 74, 130, 10},
    {ID_BOX, KCDlgKind::GroupBox, u"Statisch", 7, 90, 150, 58},
    {ID_R1, KCDlgKind::Radio, u"Radio1", 14, 102, 130, 10, KC_DS_AUTO | KC_DS_GROUP},
    {ID_R2, KCDlgKind::Radio, u"Radio2", 14, 116, 130, 10, KC_DS_AUTO},
    {ID_R3, KCDlgKind::Radio, u"Radio3", 14, 130, 130, 10, KC_DS_AUTO},
    {ID_P1, KCDlgKind::Radio, u"Radio4", 170, 102, 80, 10, KC_DS_GROUP},
    {ID_P2, KCDlgKind::Radio, u"Radio5", 170, 116, 80, 10},
    {ID_PICTURE, KCDlgKind::Picture, u"txt_pbd1", 450, 250, 64, 64, KC_DS_PIXELS},
    {ID_ICON, KCDlgKind::StaticPicture, u"", 260, 102, 20, 20},
    {ID_APPLY, KCDlgKind::Button, u"Button1", 202, 239, 50, 14},
    {KC_IDOK, KCDlgKind::Button, u"OK", 260, 239, 50, 14, KC_DS_DEFAULT},
    {KC_IDCANCEL, KCDlgKind::Button, u"Abbrechen", 318, 239, 50, 14},
    {ID_HELP, KCDlgKind::Button, u"IDC_DLG_HELP", 376, 239, 50, 14},
};

// Uses the sample table with a 436 × 260 unit frame; the picture class is set in the constructor,
// so it is in place before the dialog is shown.
class SampleDialog : public KCDialog {
public:
    explicit SampleDialog(const KCClassId& picture = kPlotbadge) : KCDialog(u"Dialog", 436, 260, kSample)
    {
        SetPictureClass(picture);
    }
    // Replaces the row texts, such as "Static" and "Button1", with the real captions and ties the
    // help button to topic 2040.
    bool OnInitDialog() override
    {
        SetCaption(u"Geländer: Handlauf");
        SetItemText(ID_LABEL, u"Höhe über Stufenvorderkante:");
        SetItemText(ID_LENGTH, u"1000.0 mm");
        SetItemText(ID_READONLY, u"42.0 mm");
        SetItemText(ID_DISABLED, u"");
        SetItemText(ID_AUTO_CHECK, u"Handlauf durchlaufend");
        SetItemText(ID_PLAIN_CHECK, u"Eckpfosten setzen");
        SetItemText(ID_BOX, u"Ausrichtung");
        SetItemText(ID_R1, u"Lotrecht");
        SetItemText(ID_R2, u"Rechtwinklig zur Steigung");
        SetItemText(ID_R3, u"Parallel zur Wange");
        SetItemText(ID_P1, u"Antritt");
        SetItemText(ID_P2, u"Austritt");
        SetItemText(ID_APPLY, u"Aktualisieren");
        SetItemText(KC_IDOK, u"OK");
        SetItemText(KC_IDCANCEL, u"Abbrechen");
        SetItemText(ID_HELP, u"Hilfe");
        SetHelpButton(ID_HELP, 2040);
        SetToolTip(ID_PICTURE, u"Klicken Sie hier, um das Profil zu wählen");
        return true;
    }
    // Counts each call; when refuse_ok is set, the base OnOK is skipped and the dialog stays open,
    // as the report test checks with IsClosing.
    void OnOK() override
    {
        ++ok_calls;
        if (!refuse_ok)
            KCDialog::OnOK();
    }
    // Counts the call and then closes through the base class.
    void OnCancel() override
    {
        ++cancel_calls;
        KCDialog::OnCancel();
    }
    // The closing tests expect exactly the counter that matches the result to reach 1.
    int ok_calls = 0;
    int cancel_calls = 0;
    bool refuse_ok = false;
};

using DialogBase = kctest::DialogFixture;

// Dialog units scale by fixed factors, 1.5 across and 1.625 down, rounded to the nearest pixel
// with halves going up: 436 × 1.5 = 654, 260 × 1.625 = 422.5 → 423, 7 × 1.5 = 10.5 → 11, and 8 ×
// 1.625 = 13 exactly.
TEST(DialogUnits, FixedFactorsRounded)
{
    EXPECT_EQ(KCDlgUnitsX(436), 654);
    EXPECT_EQ(KCDlgUnitsY(260), 423);  // 422.5
    EXPECT_EQ(KCDlgUnitsY(12), 20);    // 19.5
    EXPECT_EQ(KCDlgUnitsX(7), 11);     // 10.5
    EXPECT_EQ(KCDlgUnitsY(8), 13);
    EXPECT_EQ(KCDlgUnitsX(0), 0);
}

TEST_F(DialogBase, RowsMakeTheirControlsAtTheirPlaceWithTheDialogLook)
{
    SampleDialog d;
    kctest::ShowDialog(d);
    // 654 × 423 is the 436 × 260 unit size after scaling.
    EXPECT_EQ(d.GetClientSize(), wxSize(654, 423));
    EXPECT_EQ(d.GetTitle(), wxString::FromUTF8("Geländer: Handlauf"));

    // Each row's kind, place and size (a 12-unit field is 20 pixels high, whatever the theme).
    struct Expect {
        int id;
        wxRect rect;
    };
    // Each rect is the row's units scaled: the length field's {160, 7, 55, 12} gives x 240, y
    // 11.375 → 11, width 82.5 → 83 and height 19.5 → 20. The picture row has KC_DS_PIXELS, so its
    // 450, 250, 64, 64 are taken as pixels unchanged.
    const Expect places[] = {
        {ID_LABEL, {11, 15, 225, 13}},    {ID_LENGTH, {240, 11, 83, 20}},  {ID_NOTES, {345, 11, 150, 65}},
        {ID_AUTO_CHECK, {11, 98, 195, 16}}, {ID_BOX, {11, 146, 225, 94}}, {ID_R2, {21, 189, 195, 16}},
        {ID_PICTURE, {450, 250, 64, 64}}, {KC_IDOK, {390, 388, 75, 23}}, {ID_ICON, {390, 166, 30, 33}},
    };
    for (const Expect& e : places)
        EXPECT_EQ(d.GetItemRect(e.id), e.rect) << e.id;
    EXPECT_NE(dynamic_cast<wxStaticText*>(d.GetItem(ID_LABEL)), nullptr);
    EXPECT_NE(dynamic_cast<wxTextCtrl*>(d.GetItem(ID_LENGTH)), nullptr);
    EXPECT_NE(dynamic_cast<wxCheckBox*>(d.GetItem(ID_AUTO_CHECK)), nullptr);
    EXPECT_NE(dynamic_cast<wxRadioButton*>(d.GetItem(ID_R1)), nullptr);
    EXPECT_NE(d.GetPictureHost(ID_PICTURE), nullptr);
    EXPECT_EQ(d.GetPictureHost(ID_LENGTH), nullptr);
    // With the default plotbadge class the host holds a live control, unlike in the kNothing test
    // at the end.
    EXPECT_TRUE(d.GetPictureHost(ID_PICTURE)->Control());
    EXPECT_EQ(d.GetDefaultButton(), KC_IDOK);
    EXPECT_TRUE(static_cast<wxTextCtrl*>(d.GetItem(ID_NOTES))->IsMultiLine());
    EXPECT_TRUE(d.GetItem(ID_LENGTH)->HasFlag(wxTE_RIGHT));
    EXPECT_FALSE(static_cast<wxTextCtrl*>(d.GetItem(ID_READONLY))->IsEditable());
    EXPECT_FALSE(d.GetItem(ID_DISABLED)->IsEnabled());
    EXPECT_EQ(d.GetToolTip(ID_PICTURE), u"Klicken Sie hier, um das Profil zu wählen");

    // The dialog font is Liberation Sans 8 pt, and every German text fits its control.
    EXPECT_EQ(d.GetFont().GetFaceName(), "Liberation Sans");
    EXPECT_EQ(d.GetFont().GetPointSize(), 8);
    // Each captioned control's text must fit: 17 pixels are allowed beside the text for a check or
    // radio indicator, and 4 for other controls.
    for (int id : std::initializer_list<int>{ID_LABEL, ID_AUTO_CHECK, ID_PLAIN_CHECK, ID_R1, ID_R2, ID_R3, ID_P1, ID_P2, ID_APPLY, KC_IDOK,
                   KC_IDCANCEL, ID_HELP}) {
        wxWindow* w = d.GetItem(id);
        EXPECT_EQ(w->GetFont().GetFaceName(), "Liberation Sans") << id;
        const wxSize text = w->GetTextExtent(w->GetLabel());
        const bool indicator = dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxRadioButton*>(w);
        EXPECT_LE(text.x + (indicator ? 17 : 4), w->GetSize().x) << KCToUtf8(d.GetItemText(id)) << " is cut";
        EXPECT_LE(text.y, w->GetSize().y) << id;
    }

    // On the screen: the dialog colour behind labels, boxes, radios and on the buttons; white
    // fields; the read-only and the disabled field in the dialog colour.
    Settle(200);
    // Settle lets the dialog paint before the capture; every colour below is read from this one
    // shot.
    const wxImage shot = Screenshot(&d);
    const std::string dir = kctest::TempDir("dialog-base-shots");
    shot.SaveFile(wxString::FromUTF8(dir + "/sample-dialog.png"), wxBITMAP_TYPE_PNG);
    std::cout << "screenshot: " << dir << "/sample-dialog.png" << std::endl;
    // This is 231, 241, 254 written as 0xRRGGBB, the form Rgb returns; the read-only and disabled
    // fields show it too.
    const std::uint32_t dialog = 0xE7F1FE;
    auto inside = [&](int id, int dx, int dy) {
        const wxRect r = d.GetItemRect(id);
        return Rgb(shot, r.x + dx, r.y + dy);
    };
    EXPECT_EQ(Rgb(shot, 640, 300), dialog);
    // The offsets sample each control away from its text: x 224 is the last column of the
    // 225-pixel label, and (78, 10) is near the right end of the 83-pixel read-only field.
    EXPECT_EQ(inside(ID_LABEL, 224, 12), dialog);
    EXPECT_EQ(inside(ID_R3, 190, 8), dialog);
    EXPECT_EQ(inside(ID_BOX, 215, 85), dialog);
    EXPECT_EQ(inside(KC_IDCANCEL, 4, 4), dialog);
    EXPECT_EQ(inside(ID_LENGTH, 4, 10), 0xFFFFFFu);
    EXPECT_EQ(inside(ID_NOTES, 60, 40), 0xFFFFFFu);
    EXPECT_EQ(inside(ID_READONLY, 78, 10), dialog);
    EXPECT_EQ(inside(ID_DISABLED, 5, 10), dialog);
}

TEST_F(DialogBase, ItemsAreReachedById)
{
    SampleDialog d;
    kctest::ShowDialog(d);
    d.SetItemText(ID_LENGTH, u"12,5 cm");
    EXPECT_EQ(d.GetItemText(ID_LENGTH), u"12,5 cm");
    EXPECT_EQ(d.GetItemText(ID_LABEL), u"Höhe über Stufenvorderkante:");
    // An unknown id reads as empty text.
    EXPECT_EQ(d.GetItemText(4711), u"");

    d.SetCheck(ID_AUTO_CHECK, 1);
    EXPECT_EQ(d.GetCheck(ID_AUTO_CHECK), 1);
    d.SetCheck(ID_AUTO_CHECK, 0);
    EXPECT_EQ(d.GetCheck(ID_AUTO_CHECK), 0);

    d.ShowItem(ID_LABEL, false);
    EXPECT_FALSE(d.GetItem(ID_LABEL)->IsShown());
    d.ShowItem(ID_LABEL, true);
    // Enabling a field turns its background white, and SetReadOnly switches between the dialog
    // colour and white, so the look follows the state in both directions.
    d.EnableItem(ID_DISABLED, true);
    EXPECT_TRUE(d.GetItem(ID_DISABLED)->IsEnabled());
    EXPECT_EQ(d.GetItem(ID_DISABLED)->GetBackgroundColour(), *wxWHITE);
    d.SetReadOnly(ID_LENGTH, true);
    EXPECT_FALSE(static_cast<wxTextCtrl*>(d.GetItem(ID_LENGTH))->IsEditable());
    EXPECT_EQ(d.GetItem(ID_LENGTH)->GetBackgroundColour(), wxColour(231, 241, 254));
    d.SetReadOnly(ID_LENGTH, false);
    EXPECT_EQ(d.GetItem(ID_LENGTH)->GetBackgroundColour(), *wxWHITE);

    // MoveItem takes pixels, not dialog units: the rect comes back exactly as given, and the same
    // holds for the picture row.
    d.MoveItem(ID_LENGTH, 46, 187, 50, 12);
    EXPECT_EQ(d.GetItemRect(ID_LENGTH), wxRect(46, 187, 50, 12));
    d.MoveItem(ID_PICTURE, 29, 49, 64, 64);
    EXPECT_EQ(d.GetItemRect(ID_PICTURE), wxRect(29, 49, 64, 64));

    // unknown ids are ignored
    d.SetItemText(4711, u"x");
    d.SetCheck(4711, 1);
    d.MoveItem(4711, 0, 0, 1, 1);
    // An unknown id reads as unchecked and as a radio group with nothing selected, -1.
    EXPECT_EQ(d.GetCheck(4711), 0);
    EXPECT_EQ(d.GetRadioGroup(4711), -1);
}

TEST_F(DialogBase, RadioGroupsMayHaveNoneCheckedAndPlainButtonsShowTheProgramsState)
{
    SampleDialog d;
    int plain_clicks = 0;
    // ID_P2 is a plain radio whose handler only counts clicks; ID_PLAIN_CHECK's handler toggles
    // the check itself, because a plain box is expected to show only what its handler sets.
    d.BindClick(ID_P2, [&] { ++plain_clicks; });
    d.BindClick(ID_PLAIN_CHECK, [&] { d.SetCheck(ID_PLAIN_CHECK, !d.GetCheck(ID_PLAIN_CHECK)); });
    kctest::ShowDialog(d);
    // fresh groups: none checked
    EXPECT_EQ(d.GetRadioGroup(ID_R2), -1);
    EXPECT_EQ(d.GetRadioGroup(ID_P1), -1);
    // Any member id addresses the whole group: the index is set through ID_R1 and read through
    // ID_R3, and -1 unchecks all three buttons.
    for (int index : {2, 0, -1, 1}) {
        d.SetRadioGroup(ID_R1, index);
        EXPECT_EQ(d.GetRadioGroup(ID_R3), index);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(d.GetCheck(ID_R1 + k), k == index ? 1 : 0) << index << " " << k;
    }
    // ID_P1 starts a group of its own through KC_DS_GROUP, so changes to the first group never
    // reach it.
    d.SetCheck(ID_R2, 0);
    EXPECT_EQ(d.GetRadioGroup(ID_R1), -1) << "unchecking the checked one leaves none";
    EXPECT_EQ(d.GetRadioGroup(ID_P1), -1) << "the groups are apart";

    // Real clicks: an automatic radio checks itself and unchecks the rest; a plain radio whose
    // handler sets nothing keeps the program's state; a plain box shows what its handler set.
    wxUIActionSimulator sim;
    // Clicks 7 pixels in from the left edge at half height, and settles before and after so the
    // events are handled before the checks run.
    auto click = [&](int id) {
        const wxRect r = d.GetItemRect(id);
        sim.MouseMove(d.ClientToScreen(wxPoint(r.x + 7, r.y + r.height / 2)));
        Settle(50);
        sim.MouseClick();
        Settle(150);
    };
    d.SetRadioGroup(ID_R1, 0);
    click(ID_R3);
    // ID_R3 is automatic, so the click moves the group from index 0 to index 2.
    EXPECT_EQ(d.GetRadioGroup(ID_R1), 2);
    EXPECT_EQ(d.GetCheck(ID_R1), 0);

    d.SetRadioGroup(ID_P1, 0);
    click(ID_P2);
    EXPECT_EQ(plain_clicks, 1);
    // ID_P2 is plain and its handler set nothing, so the group stays at 0 and the widgets are put
    // back to match.
    EXPECT_EQ(d.GetRadioGroup(ID_P1), 0);
    EXPECT_TRUE(static_cast<wxRadioButton*>(d.GetItem(ID_P1))->GetValue()) << "the widget shows the program's state";
    EXPECT_FALSE(static_cast<wxRadioButton*>(d.GetItem(ID_P2))->GetValue());

    click(ID_PLAIN_CHECK);
    EXPECT_EQ(d.GetCheck(ID_PLAIN_CHECK), 1);
    EXPECT_TRUE(static_cast<wxCheckBox*>(d.GetItem(ID_PLAIN_CHECK))->GetValue());
    click(ID_AUTO_CHECK);
    // The automatic box checks itself on a click.
    EXPECT_EQ(d.GetCheck(ID_AUTO_CHECK), 1);
}

TEST_F(DialogBase, EventsArriveById)
{
    SampleDialog d;
    std::vector<std::string> seen;
    d.BindClick(ID_APPLY, [&] { seen.push_back("click"); });
    d.BindClick(ID_ICON, [&] { seen.push_back("icon"); });
    // The handler reads the text when it runs, so its entry shows the value present at the moment
    // the focus left.
    d.BindKillFocus(ID_LENGTH, [&] { seen.push_back("kill " + KCToUtf8(d.GetItemText(ID_LENGTH))); });
    d.BindChange(ID_LENGTH, [&] { seen.push_back("change"); });
    d.BindPictureMouseUp(ID_PICTURE, [&](int b, int s, int x, int y) {
        seen.push_back("up " + std::to_string(b) + " " + std::to_string(s) + " " + std::to_string(x) + " " +
                       std::to_string(y));
    });
    d.BindPictureMouseMove(ID_PICTURE, [&](int, int, int x, int y) {
        seen.push_back("move " + std::to_string(x) + " " + std::to_string(y));
    });
    kctest::ShowDialog(d);
    seen.clear();  // whatever the window system did on showing

    d.PressButton(ID_APPLY);
    SendFocus(d.GetItem(ID_LENGTH), wxEVT_SET_FOCUS);
    EXPECT_EQ(d.GetFocusItem(), ID_LENGTH);
    d.SetItemText(ID_LENGTH, u"7 m");  // set by the program: no change event
    static_cast<wxTextCtrl*>(d.GetItem(ID_LENGTH))->SetValue("8 m");  // as typed
    SendFocus(d.GetItem(ID_LENGTH), wxEVT_KILL_FOCUS);
    EXPECT_EQ(d.GetFocusItem(), 0);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(d.GetItem(ID_ICON));
    d.GetItem(ID_ICON)->GetEventHandler()->ProcessEvent(up);

    // the picture's own mouse events: a region click and a move
    KCControlHost* host = d.GetPictureHost(ID_PICTURE);
    const std::int16_t rect[] = {0, 0, 63, 63};
    // Registers region 3 over the whole 64 × 64 picture, so every point used below lies inside it.
    host->Invoke(10, KCInvokeKind::Method,
                 std::vector<KCVariant>{KCVariant::Short(3), KCVariant::ShortArray(rect, 4), KCVariant::Short(2),
                                        KCVariant::Long(0)});
    // The control is driven through its windowless interface, so the mouse calls reach it without
    // going through the window system.
    auto* control = static_cast<KCWindowlessControl*>(host->Control()->Query(KC_IID_WINDOWLESS_CONTROL));
    ASSERT_NE(control, nullptr);
    control->MouseMove(10, 12, 0);
    control->ButtonDown(KC_BUTTON_LEFT, 10, 12, 0);
    control->ButtonUp(KC_BUTTON_LEFT, 10, 12, 0);
    // Entries follow the order of the steps above, and the program's SetItemText adds none; in "up
    // 1 0 3 -1" the region number 3 arrives in the lambda's x parameter, as in the control host
    // test.
    EXPECT_EQ(seen, (std::vector<std::string>{"click", "change", "kill 8 m", "icon", "move 10 12", "up 1 0 3 -1"}));
}

TEST_F(DialogBase, HelpAndTooltips)
{
    SampleDialog d;
    kctest::ShowDialog(d);
    d.PressButton(ID_HELP);
    // help.topics records each topic the help service was asked for; binding the button again
    // changes the topic used by the next press.
    EXPECT_EQ(help.topics, std::vector<int>{2040});
    d.SetHelpButton(ID_HELP, 2041);
    d.PressButton(ID_HELP);
    EXPECT_EQ(help.topics, (std::vector<int>{2040, 2041}));
    // With no help service set, pressing help must neither record a topic nor close the dialog.
    KCSetHelpService(nullptr);
    d.PressButton(ID_HELP);  // no service: nothing happens
    d.SetToolTip(ID_LENGTH, u"Länge in mm oder Zoll");
    EXPECT_EQ(d.GetToolTip(ID_LENGTH), u"Länge in mm oder Zoll");
    EXPECT_EQ(d.GetToolTip(ID_R1), u"");
    EXPECT_FALSE(d.IsClosing());
}

// The closing paths, each from a fresh dialog run modally with a script.
struct CloseCase {
    const char* name;
    // The script runs inside the modal loop after the focus has been put on the length field.
    std::function<void(SampleDialog&)> act;
    int result;
    bool checked;  // the focused field's focus-loss handler ran
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}

class DialogClosing : public DialogBase, public ::testing::WithParamInterface<CloseCase> {};

// Each case runs its own modal dialog with the focus in the length field, whose focus-loss handler
// always queues a report. OK paths must run that check once and show its single message before
// closing; cancel paths do neither.
TEST_P(DialogClosing, EveryOkPathChecksTheFocusedFieldFirstAndCancelPathsNever)
{
    const CloseCase& c = GetParam();
    SampleDialog d;
    std::vector<std::string> seen;
    d.BindKillFocus(ID_LENGTH, [&] {
        seen.push_back("check");
        d.ReportLater(ID_LENGTH, u"Das Maß muss hier zwischen -500.0 mm und 2000.0 mm liegen.");
    });
    // RunModal runs the script while the dialog is modal and returns the dialog's result.
    const int result = RunModal(d, [&] {
        SendFocus(d.GetItem(ID_LENGTH), wxEVT_SET_FOCUS);
        c.act(d);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(seen.size(), c.checked ? 1u : 0u);
    // one message per rejected entry, shown before the dialog closed
    EXPECT_EQ(notifier.m_messages.size(), c.checked ? 1u : 0u);
    EXPECT_EQ(d.ok_calls, c.result == KC_IDOK ? 1 : 0);
    EXPECT_EQ(d.cancel_calls, c.result == KC_IDCANCEL ? 1 : 0);
    // a focus loss after closing checks nothing
    SendFocus(d.GetItem(ID_LENGTH), wxEVT_KILL_FOCUS);
    Settle(50);
    EXPECT_EQ(seen.size(), c.checked ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DialogClosing,
    ::testing::Values(
        CloseCase{"OkButton", [](SampleDialog& d) { d.PressButton(KC_IDOK); }, KC_IDOK, true},
        CloseCase{"Enter", [](SampleDialog& d) { d.PressEnter(); }, KC_IDOK, true},
        CloseCase{"EnterKey", [](SampleDialog& d) { PressKey(d, WXK_RETURN); }, KC_IDOK, true},
        CloseCase{"CancelButton", [](SampleDialog& d) { d.PressButton(KC_IDCANCEL); }, KC_IDCANCEL, false},
        CloseCase{"EscapeKey", [](SampleDialog& d) { PressKey(d, WXK_ESCAPE); }, KC_IDCANCEL, false},
        CloseCase{"CloseBox", [](SampleDialog& d) { d.Close(); }, KC_IDCANCEL, false}),
    [](const ::testing::TestParamInfo<CloseCase>& i) { return std::string(i.param.name); });

// With focus in a field, Enter presses the default button, so Apply runs and the dialog stays
// open; once a button has the focus, Enter presses that button instead, here Cancel.
TEST_F(DialogBase, EnterPressesTheDefaultOrTheFocusedButton)
{
    SampleDialog d;
    int applied = 0;
    d.BindClick(ID_APPLY, [&] { ++applied; });
    kctest::ShowDialog(d);
    d.SetDefaultButton(ID_APPLY);
    SendFocus(d.GetItem(ID_LENGTH), wxEVT_SET_FOCUS);
    d.PressEnter();
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(d.IsClosing());
    SendFocus(d.GetItem(KC_IDCANCEL), wxEVT_SET_FOCUS);
    d.PressEnter();
    EXPECT_EQ(d.GetResult(), KC_IDCANCEL);
}

TEST_F(DialogBase, ACheckReportsAfterItsFocusEventAndOkCanBeRefused)
{
    SampleDialog d;
    d.refuse_ok = true;
    std::size_t messages_before = 0;
    d.BindKillFocus(ID_LENGTH, [&] {
        // The handler records the count before ReportLater and checks it right after, so the
        // report must be queued rather than shown inside the focus event.
        messages_before = notifier.m_messages.size();
        d.ReportLater(ID_LENGTH, u"Nein.");
        EXPECT_EQ(notifier.m_messages.size(), messages_before) << "no message inside the focus event";
    });
    kctest::ShowDialog(d);
    SendFocus(d.GetItem(ID_LENGTH), wxEVT_SET_FOCUS);
    SendFocus(d.GetItem(ID_LENGTH), wxEVT_KILL_FOCUS);
    // The focus moves on to Apply and the message is still not shown at that point; it appears
    // later, and the focus goes back to the rejected field.
    SendFocus(d.GetItem(ID_APPLY), wxEVT_SET_FOCUS);
    EXPECT_TRUE(notifier.m_messages.empty());
    ASSERT_TRUE(WaitFor([&] { return !notifier.m_messages.empty(); }));
    EXPECT_EQ(notifier.m_messages[0].text, u"Nein.");
    EXPECT_EQ(notifier.m_messages[0].type, KC_MB_OK);
    EXPECT_EQ(d.GetFocusItem(), ID_LENGTH) << "the focus goes back to the field";

    // OK while a report is pending: shown first, then OnOK (which here keeps the dialog open)
    SendFocus(d.GetItem(ID_LENGTH), wxEVT_KILL_FOCUS);
    // The focus is on OK when it is pressed, so no second check runs; the pending report is shown
    // inside PressButton before OnOK, which is why the count is already two.
    SendFocus(d.GetItem(KC_IDOK), wxEVT_SET_FOCUS);
    d.PressButton(KC_IDOK);
    EXPECT_EQ(notifier.m_messages.size(), 2u);
    EXPECT_EQ(d.ok_calls, 1);
    EXPECT_FALSE(d.IsClosing());
    Settle(50);
    EXPECT_EQ(notifier.m_messages.size(), 2u) << "one message per rejected entry";
}

TEST_F(DialogBase, AnUnregisteredPictureLeavesAFrameAndAMessageNamingItsClass)
{
    // kNothing makes the picture row fail; the dialog still shows and reports once, naming the
    // class id in its braced form.
    SampleDialog d(kNothing);
    kctest::ShowDialog(d);
    ASSERT_EQ(notifier.m_messages.size(), 1u);
    EXPECT_NE(KCToUtf8(notifier.m_messages[0].text).find("{00000000-1111-2222-3333-444444444444}"), std::string::npos);
    KCControlHost* host = d.GetPictureHost(ID_PICTURE);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Control(), nullptr);
    Settle(100);
    const wxImage shot = Screenshot(host);
    // x = 0 is the left edge of the grey frame, and (30, 30) is the empty inside in the dialog
    // colour.
    EXPECT_EQ(Rgb(shot, 0, 30), 0x808080u) << "the frame";
    EXPECT_EQ(Rgb(shot, 30, 30), 0xE7F1FEu) << "empty inside";
    // the dialog works
    d.PressButton(KC_IDOK);
    EXPECT_EQ(d.GetResult(), KC_IDOK);
}

}  // namespace

namespace {

// A list row: a report list of whole rows, one selected at a time, reached and focused by id.
TEST_F(DialogBase, AListRowIsAReportListOfSingleRows)
{
    // The list is the first row in the table, so it gets the initial focus.
    const KCDlgItem rows[] = {
        {1240, KCDlgKind::ListView, u"", 7, 7, 200, 100},
        {KC_IDOK, KCDlgKind::Button, u"OK", 7, 120, 50, 14},
    };
    KCDialog d(u"Liste", 220, 140, rows);
    std::vector<std::string> seen;
    d.BindKillFocus(1240, [&] { seen.push_back("kill"); });
    kctest::ShowDialog(d);
    auto* list = dynamic_cast<wxListCtrl*>(d.GetItem(1240));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->InReportView());
    EXPECT_TRUE(list->HasFlag(wxLC_SINGLE_SEL));
    EXPECT_EQ(d.GetItemRect(1240), wxRect(KCDlgUnitsX(7), KCDlgUnitsY(7), KCDlgUnitsX(200), KCDlgUnitsY(100)));
    EXPECT_EQ(d.GetFocusItem(), 1240) << "the first control that takes the focus";
    list->InsertColumn(0, "Steigungen");
    for (int i = 0; i < 3; ++i)
        list->InsertItem(i, wxString::Format("%d", 14 + i));
    // Selecting row 2 after row 1 leaves only row 2 selected, because the list allows a single
    // selection.
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(list->GetSelectedItemCount(), 1);
    EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 2);
    SendFocus(list, wxEVT_KILL_FOCUS);
    EXPECT_EQ(seen, std::vector<std::string>{"kill"});
}

// A rich text row: read-only formatted text, appended piece by piece, each piece in its own
// format, Windows line breaks as one break; it takes the focus as a field does.
TEST_F(DialogBase, ARichTextRowShowsFormattedPieces)
{
    const KCDlgItem rows[] = {
        {1004, KCDlgKind::RichText, u"", 7, 7, 200, 80},
        {KC_IDOK, KCDlgKind::Button, u"OK", 7, 92, 50, 14, KC_DS_DEFAULT},
    };
    KCDialog d(u"Bericht", 220, 112, rows);
    kctest::ShowDialog(d);
    auto* rich = dynamic_cast<wxRichTextCtrl*>(d.GetItem(1004));
    ASSERT_NE(rich, nullptr);
    EXPECT_FALSE(rich->IsEditable());
    EXPECT_EQ(d.GetItemRect(1004), wxRect(KCDlgUnitsX(7), KCDlgUnitsY(7), KCDlgUnitsX(200), KCDlgUnitsY(80)));
    EXPECT_EQ(d.GetFocusItem(), 1004);

    // The format is {colour as 0xRRGGBB, bold, italic, underline}, and omitted members leave the
    // style plain; unlike a COLORREF, 0xFF0000 here is red.
    d.AppendRichText(1004, u"Überschrift\r\n", {0x000000, true, false, true});
    d.AppendRichText(1004, u"rot", {0xFF0000});
    d.AppendRichText(1004, u" kursiv\r\n", {0x0000FF, false, true, false});
    d.AppendRichText(1004, u"Ende\r", {0x00FF00, true});
    // A "\r\n" pair and a lone "\r" each become one "\n".
    EXPECT_EQ(d.GetItemText(1004), u"Überschrift\nrot kursiv\nEnde\n");
    struct Probe {
        long pos;
        wxColour colour;
        bool bold, italic, underline;
    };
    // Positions count characters after the break conversion: "Überschrift" fills 0 to 10 and its
    // break is at 11, so 12 is the r of "rot", 16 is the k of "kursiv" after the space at 15, and
    // 23 is the E of "Ende" after the break at 22.
    const Probe probes[] = {
        {0, *wxBLACK, true, false, true},  {10, *wxBLACK, true, false, true},
        {12, wxColour(255, 0, 0), false, false, false}, {16, wxColour(0, 0, 255), false, true, false},
        {23, wxColour(0, 255, 0), true, false, false},
    };
    for (const Probe& p : probes) {
        wxRichTextAttr attr;
        ASSERT_TRUE(rich->GetStyle(p.pos, attr)) << p.pos;
        EXPECT_EQ(attr.GetTextColour(), p.colour) << p.pos;
        EXPECT_EQ(attr.GetFontWeight() == wxFONTWEIGHT_BOLD, p.bold) << p.pos;
        EXPECT_EQ(attr.GetFontStyle() == wxFONTSTYLE_ITALIC, p.italic) << p.pos;
        EXPECT_EQ(attr.GetFontUnderlined(), p.underline) << p.pos;
    }
    // Nothing to undo; the text set anew is plain.
    EXPECT_FALSE(rich->CanUndo());
    // Appends stay out of the undo history; SetItemText converts breaks the same way and resets
    // the format to plain black, not bold.
    d.SetItemText(1004, u"neu\r\n");
    EXPECT_EQ(d.GetItemText(1004), u"neu\n");
    wxRichTextAttr attr;
    ASSERT_TRUE(rich->GetStyle(0, attr));
    EXPECT_EQ(attr.GetTextColour(), *wxBLACK);
    EXPECT_NE(attr.GetFontWeight(), wxFONTWEIGHT_BOLD);
}

}  // namespace

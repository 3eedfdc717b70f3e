/*
 * Hosts the plotbadge control in a wx panel by its programmatic id and drives it the way the
 * dialogs do: method calls through Invoke build a picture, and mouse events come back as
 * KC_EVT_CONTROL events on the frame. The fixture registers the control library and builds a 360 ×
 * 220 frame whose panel has the picture's background colour, so screenshots can be compared pixel
 * by pixel. The first test draws, takes screenshots, hovers and clicks. The second shows that an
 * unknown id leaves a visible but empty window together with the reason.
 */
#include "platform/ui/KCControlHost.h"

#include "platform/KCKeyStore.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <iostream>

#include "tests/common/TestData.h"
#include "tests/platform/KeyStoreFixture.h"
#include "tests/platform/ui/WxTestSupport.h"

namespace {

using kctest::Rgb;
using kctest::Screenshot;
using kctest::WaitFor;

KCVariant S(int v)
{
    return KCVariant::Short(static_cast<std::int16_t>(v));
}

class ControlHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // Registration must succeed before any host is built; the ASSERT in SetUp stops the test
        // and prints the library's error text.
        ASSERT_EQ(KCRegisterLibrary(KC_PLOTBADGE_LIBRARY, &error), KC_S_OK) << error;
        frame = new wxFrame(nullptr, wxID_ANY, "Plotbadge", wxPoint(0, 0), wxSize(360, 220));
        panel = new wxPanel(frame);
        panel->SetBackgroundColour(wxColour(231, 241, 254));
    }
    void TearDown() override
    {
        // Destroy only schedules the deletion, so TearDown waits up to 500 ms for pending events
        // to drain; the hosts are children of the panel and go with the frame.
        frame->Destroy();
        WaitFor([] { return !wxTheApp->Pending(); }, 500);
    }

    kctest::ConfigHome home{"control-host"};
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

TEST_F(ControlHost, HostsTheControlByProgIdAndReportsAClickOnARegion)
{
    // The panel is the host's wx parent and owns it, so the test never deletes it; 4711 is the
    // window id the event filter below matches.
    auto* host = new KCControlHost(panel, 4711, u"PLOTBADGE.PlotbadgeCtrl.1", wxPoint(20, 20), wxSize(300, 150));
    ASSERT_EQ(host->CreationResult(), KC_S_OK) << host->CreationError();
    std::vector<std::vector<int>> mouse_up;
    frame->Bind(KC_EVT_CONTROL, [&](KCControlEvent& e) {
        // Only events with dispatch id -607 from this host are kept, and each one's arguments are
        // stored as integers for comparison after the click.
        if (e.GetDispId() == -607 && e.GetId() == 4711) {
            std::vector<int> args;
            for (const KCVariant& a : e.GetArgs())
                args.push_back(a.integer);
            mouse_up.push_back(args);
        }
    });
    frame->Show();
    // Waits until the host is on screen before the picture is sent, so the later screenshots see
    // it painted.
    ASSERT_TRUE(WaitFor([&] { return host->IsShownOnScreen(); }));

    // The picture, as the dialogs send one: tables, texts, the list, a region, refresh.
    auto call = [&](int id, std::vector<KCVariant> args) {
        KCVariant result;
        EXPECT_EQ(host->Invoke(id, KCInvokeKind::Method, args, &result), KC_S_OK) << id;
        return result;
    };
    call(1, {});
    call(4, {S(32), KCVariant::Long(0xFEF1E7)});
    call(2, {S(1), S(2), S(1), S(1)});   // pen 1: black, 2 pixels
    call(3, {S(2), S(4), S(4)});         // brush 2: red diagonal cross
    call(3, {S(5), S(1), S(12)});        // brush 5: solid dark blue
    call(2, {S(6), S(1), S(3), S(6)});   // pen 6: blue dots
    call(5, {S(1), KCVariant::Text(u"Geländerpfosten"), S(2), S(1)});
    call(5, {S(2), KCVariant::Text(u"h = 1000 mm"), S(1), S(4)});
    KCFontDesc system{u"System", 10, 400};
    // The font is set as a property put with id -512 rather than as a method, so it goes through
    // Invoke directly instead of through the call helper.
    ASSERT_EQ(host->Invoke(-512, KCInvokeKind::PropertyPut, std::vector<KCVariant>{KCVariant::Font(system)}), KC_S_OK);
    const std::vector<std::int16_t> list = {
        256, 1, 320, 2, 721, 10, 10, 80, 70,          // hatched square, black outline
        320, 5, 720, 130, 45, 25,                     // dark blue circle
        256, 6, 320, 0, 690, 3, 170, 15, 200, 60, 230, 15,  // dotted polyline
        256, 1, 32, 6, 0, 750, 250, 10, 250, 80, 0,   // arrow with 6-pixel head
        751, 110, 90, 230, 90, 4,                     // dimension arrows
        512, 1, 10, 95, 512, 2, 120, 100, 0};
    // Method 8 takes the short array and its element count, and returns 1 when it accepts the
    // list.
    EXPECT_EQ(call(8, {KCVariant::ShortArray(list.data(), list.size()), S(static_cast<int>(list.size()))}).integer, 1);
    const std::int16_t region[] = {10, 10, 70, 60};
    // Method 10 returns the number it was given first (5), and the same 5 comes back as the third
    // argument of the mouse-up event below.
    EXPECT_EQ(call(10, {S(5), KCVariant::ShortArray(region, 4), S(2), KCVariant::Long(0)}).integer, 5);
    call(7, {});

    // On the screen: the background colour 0xFEF1E7 (a COLORREF) where the picture is empty.
    wxImage shot;
    // A COLORREF keeps red in its low byte, so 0xFEF1E7 is red E7, green F1, blue FE, and Rgb
    // returns 0xE7F1FE; polling until the empty corner at (290, 140) shows that colour waits out
    // the repaint.
    EXPECT_TRUE(WaitFor([&] {
        shot = Screenshot(host);
        return Rgb(shot, 290, 140) == 0xE7F1FEu;
    })) << "the picture did not reach the screen";
    const std::string dir = kctest::TempDir("control-host-shots");
    shot.SaveFile(wxString::FromUTF8(dir + "/plotbadge-host.png"), wxBITMAP_TYPE_PNG);
    std::cout << "screenshot: " << dir << "/plotbadge-host.png" << std::endl;
    EXPECT_EQ(Rgb(shot, 130, 45), 0x000080u);   // the circle's fill, colour 12
    EXPECT_EQ(Rgb(shot, 10, 40), 0x000000u);    // the square's outline

    // Over the region: outline and capture; a click reports the region.
    wxUIActionSimulator sim;
    sim.MouseMove(host->ClientToScreen(wxPoint(40, 40)));
    // Moving onto the region makes the control capture the mouse, and that capture is the sign
    // that the move arrived.
    ASSERT_TRUE(WaitFor([&] { return host->HasCapture(); })) << "the move did not reach the control";
    wxImage lit;
    auto red_on_right_edge = [&] {
        int red = 0;
        // Column 80 is 10 + 70, the region's first and third values, and rows 10 to 70 span its
        // height; requiring more than 20 of these 61 pixels to be red allows for the gaps in the
        // dotted outline.
        for (int y = 10; y <= 70; ++y)
            red += Rgb(lit, 80, y) == 0xFF0000u ? 1 : 0;
        return red;
    };
    EXPECT_TRUE(WaitFor([&] {
        lit = Screenshot(host);
        return red_on_right_edge() > 20;  // the dotted red outline
    })) << "no outline on the screen";
    lit.SaveFile(wxString::FromUTF8(dir + "/plotbadge-host-highlight.png"), wxBITMAP_TYPE_PNG);
    sim.MouseClick();
    ASSERT_TRUE(WaitFor([&] { return !mouse_up.empty(); }));
    // The expected arguments are 1 and 0, then the region number 5 given to method 10, then -1;
    // releasing the button also ends the capture.
    EXPECT_EQ(mouse_up.front(), (std::vector<int>{1, 0, 5, -1}));
    EXPECT_FALSE(host->HasCapture());
}

TEST_F(ControlHost, AnUnregisteredControlLeavesAnEmptyWindowAndSaysWhy)
{
    auto* host = new KCControlHost(panel, wxID_ANY, u"PLOTBADGE.Nothing.1", wxPoint(10, 10), wxSize(64, 64));
    // The host object still exists after a failed creation; the result code and an error text
    // naming the id say why.
    EXPECT_EQ(host->CreationResult(), KC_E_CLASS_NOT_REGISTERED);
    EXPECT_NE(host->CreationError().find("PLOTBADGE.Nothing.1"), std::string::npos);
    EXPECT_EQ(host->Control(), nullptr);
    frame->Show();
    ASSERT_TRUE(WaitFor([&] { return host->IsShownOnScreen(); }));
    // With no control inside, a method call through Invoke returns KC_E_FAIL.
    EXPECT_EQ(host->Invoke(1, KCInvokeKind::Method, {}), KC_E_FAIL);
}

}  // namespace

// The input rules of the print and export views over a surface and a recorder of their calls:
// page stepping by click and key, the measurement's deletion, the right button, the mouse
// modes, the wheel and the view commands.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/core/KCText.h"
#include "foundation/draw2d/KCSheetViewInput.h"

namespace {

using Calls = std::vector<std::string>;

class Recorder : public KCSheetViewCalls {
public:
    // Records each page step as text so that tests can compare the whole call sequence.
    void MovePage(int step) override { calls.push_back("MovePage " + std::to_string(step)); }
    bool AskYesNo(const char16_t* text) override
    {
        calls.push_back("Ask " + KCToUtf8(text));
        // The canned answer lets a test choose Yes or No for the delete question.
        return answer;
    }
    int* ViewState() override { return &view_state; }
    void SetStatusText(const char16_t* text) override { status = KCToUtf8(text); }
    void Repaint() override { ++repaints; }
    // Returns the recorded calls and clears the list, so each check sees only the calls made since
    // the previous one.
    Calls Take() { return std::exchange(calls, {}); }

    Calls calls;
    bool answer = true;
    int view_state = 0;
    int repaints = 0;
    std::string status;
};

// A print view (or an export view) of the given client size; the last measurement's label is a
// region around model (0, 0), that is around the middle of the window at zoom 1.
struct Sheet {
    // The hit region is a square from −50 to 50 model units around (0, 0). At zoom 1 one model
    // unit is 0.2 px, so the square covers about ±10 px around the window centre.
    explicit Sheet(int width, bool paged = true, int height = 600)
        : s(std::make_unique<BCGDI>()), in(*s, calls, paged)
    {
        s->m_device_w = static_cast<float>(width);
        s->m_device_h = static_cast<float>(height);
        // Starts with a measurement present, so the tests can see whether deleting it clears the
        // flag to 0.
        s->m_measured_flag = 1;
        BCGDIHitRegion* r = s->BeginHitRegion(KC_SHEET_HIT_MEASUREMENT);
        for (auto [x, y] : {std::pair{-50.0f, -50.0f}, {50.0f, -50.0f}, {50.0f, 50.0f}, {-50.0f, 50.0f}})
            s->AddHitPoint(r, x, y);
        s->EndHitRegion();
    }
    void Click(int x, int y, bool shift = false, bool ctrl = false)
    {
        // A click is a press and a release at the same point, with the same modifier keys.
        in.OnLButtonDown({x, y, shift, ctrl});
        in.OnLButtonUp({x, y, shift, ctrl});
    }
    std::unique_ptr<BCGDI> s;
    Recorder calls;
    KCSheetViewInput in;
};

TEST(SheetViewInput, ClicksAndKeysStepThePages)
{
    struct Case {
        const char* name;
        int width;
        int x, y;
        bool shift, ctrl;
        bool answer;
        Calls calls;
        int measured_after;
    } cases[] = {
        {"left zone of a wide window", 1200, 199, 100, false, false, true, {"MovePage -1"}, 1},
        {"just past the left zone", 1200, 200, 100, false, false, true, {}, 1},
        {"right zone of a wide window", 1200, 1000, 100, false, false, true, {"MovePage 1"}, 1},
        {"just before the right zone", 1200, 999, 100, false, false, true, {}, 1},
        {"the middle: the measurement, Yes", 1200, 600, 300, false, false, true, {"Ask Maß löschen ?"}, 0},
        {"the measurement, No", 1200, 600, 300, false, false, false, {"Ask Maß löschen ?"}, 1},
        {"the measurement with Shift: no hit test", 1200, 600, 300, true, false, true, {}, 1},
        {"the measurement with Ctrl: no hit test", 1200, 600, 300, false, true, true, {}, 1},
        {"300 px: left zone is 150", 300, 149, 100, false, false, true, {"MovePage -1"}, 1},
        {"300 px: right zone from 150", 300, 150, 100, false, false, true, {"MovePage 1"}, 1},
        {"a zone click with Shift still steps", 1200, 10, 100, true, false, true, {"MovePage -1"}, 1},
        {"300 px, on the measurement: steps, then asks", 300, 150, 300, false, false, true, {"MovePage 1", "Ask Maß löschen ?"}, 0},
    };
    for (const Case& c : cases) {
        Sheet v(c.width);
        v.calls.answer = c.answer;
        v.Click(c.x, c.y, c.shift, c.ctrl);
        EXPECT_EQ(v.calls.Take(), c.calls) << c.name;
        EXPECT_EQ(v.s->m_measured_flag, c.measured_after) << c.name;
    }

    struct KeyCase {
        KCKey key;
        Calls calls;
    } keys[] = {{KCKey::PageUp, {"MovePage -1"}}, {KCKey::PageDown, {"MovePage 1"}}, {KCKey::Home, {"MovePage -1000"}},
                {KCKey::End, {"MovePage 1000"}},  {KCKey::Left, {}},                 {KCKey::Delete, {}}};
    for (const KeyCase& k : keys) {
        Sheet print(1200), exported(1200, false);
        print.in.OnKeyDown(k.key);
        exported.in.OnKeyDown(k.key);
        // The print view maps PageUp and PageDown to ±1 and Home and End to ±1000, and ignores
        // Left and Delete. The export view makes no call for any key.
        EXPECT_EQ(print.calls.Take(), k.calls) << static_cast<int>(k.key);
        EXPECT_TRUE(exported.calls.Take().empty()) << static_cast<int>(k.key);
    }
    // The export view steps no pages by click either, but deletes the measurement.
    Sheet exported(1200, false);
    // A click in the left zone of the export view makes no call; only the click on the measurement
    // asks.
    exported.Click(10, 300);
    exported.Click(600, 300);
    EXPECT_EQ(exported.calls.Take(), (Calls{"Ask Maß löschen ?"}));
}

TEST(SheetViewInput, RightButtonUpCancelsModeAndMeasurementInThePrintViewOnly)
{
    for (bool paged : {true, false}) {
        Sheet v(800, paged);
        v.in.OnCommand(KC_ID_VIEW_MEAS);
        ASSERT_EQ(v.s->m_mouse_mode, KC_MOUSE_MEASURE);
        // The release does the work in both views. It sets view state 1, and only in the print
        // view it also leaves the mode and removes the measurement.
        v.in.OnRButtonDown({5, 5});
        v.in.OnRButtonUp({5, 5});
        EXPECT_EQ(v.calls.view_state, 1);
        EXPECT_EQ(v.s->m_mouse_mode, paged ? KC_MOUSE_NONE : KC_MOUSE_MEASURE) << paged;
        EXPECT_EQ(v.s->m_measured_flag, paged ? 0 : 1) << paged;
        // The held-button state is cleared after the release in both views.
        EXPECT_EQ(v.in.m_button, 0);
    }
}

TEST(SheetViewInput, MouseModesBandZoomWindowPanAndPad)
{
    // The band follows in a mode with the left button held and repaints; the zoom window asks
    // the next paint to fit the track.
    Sheet v(800);
    v.in.OnCommand(KC_ID_VIEW_ZOOM);
    EXPECT_TRUE(v.in.IsCommandChecked(KC_ID_VIEW_ZOOM));
    v.in.OnLButtonDown({100, 100});
    const int before = v.calls.repaints;
    v.in.OnMouseMove({200, 180});
    EXPECT_EQ(v.calls.repaints, before + 1);
    EXPECT_TRUE(v.s->IsTrackShown());
    // The track ends at the release point (300, 250), not at the last move. With the centre at 400
    // and 0.2 px per unit, min_x = (100 − 400) / 0.2 = −1500 and max_x = −500.
    v.in.OnLButtonUp({300, 250});
    // View state 2 is the request for the next paint to fit the tracked rectangle.
    EXPECT_EQ(v.calls.view_state, 2);
    double max_x, min_x, max_y, min_y;
    v.s->GetTrackRectModel(&max_x, &min_x, &max_y, &min_y);
    EXPECT_NEAR(min_x, (100 - 400) / 0.2, 1e-6);
    EXPECT_NEAR(max_x, (300 - 400) / 0.2, 1e-6);
    EXPECT_TRUE(v.calls.Take().empty());  // no page step in a mode

    struct PanCase {
        const char* name;
        int mode;
        int pad;
        int button;  // 1 left, 2 middle, 0 none
        bool shift, ctrl;
        int dx;
        double centre_x;  // after, from 0 at zoom 2
        double zoom;
    } pans[] = {
        {"middle button pans", 0, 0, 2, false, false, 40, -20.0, 2.0},
        {"left button in mode 101 pans", KC_MOUSE_PAN, 0, 1, false, false, 40, -20.0, 2.0},
        {"left button outside a mode does nothing", 0, 0, 1, false, false, 40, 0.0, 2.0},
        {"pad with Shift pans", 0, 1, 0, true, false, -10, 5.0, 2.0},
        {"Shift without pad does nothing", 0, 0, 0, true, false, -10, 0.0, 2.0},
        {"pad with Ctrl to the right zooms out", 0, 1, 0, false, true, 10, 0.0, 1.8},
        {"pad with Ctrl to the left zooms in", 0, 1, 0, false, true, -10, 0.0, 2.2},
        {"pad with Ctrl without movement zooms in", 0, 1, 0, false, true, 0, 0.0, 2.2},
    };
    for (const PanCase& c : pans) {
        Sheet p(800);
        p.s->m_zoom = 2.0f;
        p.s->m_mouse_mode = c.mode;
        p.in.m_mpad_supp = c.pad;
        if (c.button == 1)
            p.in.OnLButtonDown({400, 300, c.shift, c.ctrl});
        else if (c.button == 2)
            p.in.OnMButtonDown({400, 300, c.shift, c.ctrl});
        else
            p.in.OnMouseMove({400, 300});
        p.in.OnMouseMove({400 + c.dx, 300, c.shift, c.ctrl});
        EXPECT_NEAR(p.s->m_centre_x, c.centre_x, 1e-5) << c.name;
        EXPECT_NEAR(p.s->m_zoom, c.zoom, 1e-5) << c.name;
    }

    // Otherwise the hovered region repaints only when it changes.
    Sheet h(800);
    h.in.OnMouseMove({10, 10});
    int n = h.calls.repaints;
    // Entering the square repaints once, and moving within it does not repaint again. Leaving it
    // is the second change.
    h.in.OnMouseMove({400, 300});  // onto the measurement
    EXPECT_EQ(h.calls.repaints, n + 1);
    h.in.OnMouseMove({402, 301});
    EXPECT_EQ(h.calls.repaints, n + 1);
    h.in.OnMouseMove({10, 10});
    EXPECT_EQ(h.calls.repaints, n + 2);
}

TEST(SheetViewInput, WheelCommandsAndStatus)
{
    struct {
        int delta;
        float before;
        double after;
    } wheel[] = {{120, 1.0f, 0.9}, {-120, 1.0f, 1.1}, {0, 2.0f, 2.2}, {120, 0.105f, 0.1},
                 // a view fitted below the smallest zoom: a step out keeps it, a step in zooms in
                 {120, 0.05f, 0.05}, {-120, 0.05f, 0.055}};
    for (const auto& c : wheel) {
        Sheet v(800);
        v.s->m_zoom = c.before;
        v.s->m_centre_x = 30.0f;
        // The move sets the cursor point that the wheel zoom keeps fixed in model coordinates.
        v.in.OnMouseMove({123, 456});
        const double mx = v.in.ModelX(123), my = v.in.ModelY(456);
        const int n = v.calls.repaints;
        v.in.OnMouseWheel(c.delta, {123, 456});
        EXPECT_NEAR(v.s->m_zoom, c.after, 1e-5) << c.delta;
        // The model point under the cursor must stay put within 0.01 units while the zoom changes.
        EXPECT_NEAR(v.in.ModelX(123), mx, 1e-2) << c.delta;
        EXPECT_NEAR(v.in.ModelY(456), my, 1e-2) << c.delta;
        EXPECT_EQ(v.calls.repaints, n + 1);
    }
    Sheet v(800);
    v.in.OnMouseMove({500, 200});
    // model x = (500 - 400) / 0.2, model y = -(200 - 300) / 0.2
    EXPECT_EQ(v.calls.status, "500.0 / 500.0 (1.0)");
    v.in.OnLButtonDown({500, 200});
    v.in.OnMouseWheel(120, {500, 200});
    EXPECT_FLOAT_EQ(v.s->m_zoom, 1.0f);  // not while the left button is down
    v.in.OnLButtonUp({500, 200});

    // The zoom commands use the same ×1.1 and ×0.9 steps as the wheel.
    v.in.OnCommand(KC_ID_VIEW_ZOOM_IN);
    EXPECT_NEAR(v.s->m_zoom, 1.1, 1e-6);
    v.s->m_zoom = 0.105f;
    v.in.OnCommand(KC_ID_VIEW_ZOOM_OUT);
    EXPECT_NEAR(v.s->m_zoom, 0.1, 1e-6);
    v.s->m_zoom = 0.05f;
    v.in.OnCommand(KC_ID_VIEW_ZOOM_OUT);
    EXPECT_NEAR(v.s->m_zoom, 0.05, 1e-6) << "a zoom out never zooms in";
    v.in.OnCommand(KC_ID_VIEW_ZOOM_AUTO);
    EXPECT_EQ(v.calls.view_state, 1);
    for (int id : {KC_ID_VIEW_PAN, KC_ID_VIEW_MEAS, KC_ID_VIEW_ZOOM}) {
        // Each mode command selects its mode and shows as checked, and the same command again
        // returns to mode 0 and clears the check.
        const int mode = id == KC_ID_VIEW_PAN ? KC_MOUSE_PAN : id == KC_ID_VIEW_MEAS ? KC_MOUSE_MEASURE : 4;
        v.in.OnCommand(id);
        EXPECT_EQ(v.s->m_mouse_mode, mode) << id;
        EXPECT_TRUE(v.in.IsCommandChecked(id)) << id;
        v.in.OnCommand(id);
        EXPECT_EQ(v.s->m_mouse_mode, 0) << id;
        EXPECT_FALSE(v.in.IsCommandChecked(id)) << id;
    }
}

}  // namespace

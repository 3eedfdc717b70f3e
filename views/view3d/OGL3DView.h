#pragma once
// The 3D view: the window of the main view's fourth tab. With the application's OglView 1 it
// holds the OpenGL window that shows the current stair and turns, pans and zooms it with the
// mouse, runs the turning animation and hover-picks steps; with OglView 0 it shows a hint and
// opens the separate 3D window (OGL3DWindow.h) on a click. It also renders the 3D print
// picture (hint 8000) and publishes it to the application.

#include <wx/panel.h>
#include <wx/timer.h>

#include "platform/ui/KCTabView.h"
#include "views/view3d/OGL3DViewCore.h"

class KCAppState;
class OGL3DCanvas;

inline constexpr const char16_t* KC_TEXT_3D_IN_WINDOW = u"Die 3D-Ansicht befindet sich in einem separaten Fenster";
inline constexpr const char16_t* KC_TEXT_3D_CLICK =
    u"Klicken Sie hier, um die 3D-Ansicht in einem separaten Fenster anzuzeigen";

class OGL3DView : public wxPanel, public KCTabView {
public:
    OGL3DView(wxWindow* parent, KCAppState& app);
    ~OGL3DView() override;

    // Hint 8000 in the 3D tab: the print picture; any other hint there: the pivot to the stair's
    // centre, no pan, a repaint. Outside the 3D tab a running animation stops. A replaced stair
    // is fitted into the tab at its next frame.
    void OnUpdate(int hint) override;

    void SetStandardView(int code);
    // "Alles zeigen": the whole stair in the tab, in the orientation as it is.
    void FitStair();
    void StartTurning(int direction);
    void StopTurning();
    // With OglView 0: the separate window made (when there is none) and brought to the front.
    void ShowSeparateWindow();
    // The print picture: the view's aspect ratio at the screen's size, drawn as on the screen.
    void BuildPrintBitmap();
    // The print picture for the 3D print page when the application's is missing or shows the
    // stair as it was before a change: the stair as the tab shows it when it is next chosen
    // (fitted when it was replaced or never shown, re-centred); the tab's camera stays as it
    // was. One try for each state of the stair.
    void TakePicture();

    OGL3DViewCore& Core() { return m_core; }
    OGL3DCanvas* Canvas() const { return m_canvas; }
    // Paints at once (invalidate without erasing, then update).
    void Repaint();

private:
    void InitialUpdate();
    void RenderPrintBitmap();
    void PaintFrame();
    void PaintHint();
    void OnMouse(wxMouseEvent& e);
    void OnKey(wxKeyEvent& e, bool down);

    KCAppState& m_app;
    OGL3DViewCore m_core;
    OGL3DCanvas* m_canvas = nullptr;
    wxTimer m_timer;
    int m_first_update = 1;
    bool m_init_failed = false;
    // The stair state (kind, change count) TakePicture last tried.
    bool m_picture_tried = false;
    int m_picture_tried_kind = 0;
    unsigned m_picture_tried_revision = 0;
};

// A mouse move over a 3D window: the hover test on the identification image, then the spot
// lights, pan or turn by the mouse mode. True when the window repaints.
bool KC3DMouseMove(OGL3DViewCore& core, OGL3DCanvas& canvas, KC3DPointer& last, const wxMouseEvent& e);

// Maps a wx key code.
KC3DKey KC3DKeyOf(int wx_key);

// Registers the 3D view as the window of the main view's fourth tab, the 3D panes' builders,
// and the separate window's refresh (the design view hands it the stair on every repaint).
void KCRegister3DView(KCAppState& app);

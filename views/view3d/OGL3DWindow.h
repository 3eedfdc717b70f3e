#pragma once
// The separate 3D window (OglView 0): a top-level window "OpenGL" that draws the current stair
// with the 3D view's device and model. At most one exists; its place is the application's
// 3DWinWin rectangle, stored as it moves and sizes. The design view and the 3D tab repaint it on
// every repaint of theirs (Refresh3DWindow); it reads the document's stair of the current kind at
// every paint, so a stair replaced or exchanged by undo never leaves it a stale pointer.

#include <wx/frame.h>

#include "views/view3d/OGL3DViewCore.h"

class OGL3DCanvas;

class OGL3DWindow : public wxFrame {
public:
    explicit OGL3DWindow(OGL3DViewCore& core);
    ~OGL3DWindow() override;

    OGL3DCanvas* Canvas() const { return m_canvas; }
    void Repaint();
    // Releases the device's context on this window: the device is no longer ready for drawing.
    void ReleaseDevice();
    KC3DPointer m_last;     // the window's own last mouse position
    bool m_detached = false;  // closed: it no longer touches the view's device
    int m_paints = 0;         // frames drawn

private:
    void Paint();
    void StoreRect();
    void OnMouse(wxMouseEvent& e);

    OGL3DViewCore& m_core;
    OGL3DCanvas* m_canvas = nullptr;
};

// The window while it exists (null otherwise) and whether it was shown.
OGL3DWindow* KC3DWindow();
bool KC3DWindowShown();
// Makes the window (when there is none) for the core's device and model: 0, or -1.
int CreateSeparateWindow(OGL3DViewCore& core);
// When the window exists and was shown: a repaint.
void Refresh3DWindow();
// Marks the window shown (the tab's click does nothing more while it is).
void KC3DSetWindowShown();
// Destroys the window: its context released, the device no longer ready for drawing.
void DestroySeparateWindow();

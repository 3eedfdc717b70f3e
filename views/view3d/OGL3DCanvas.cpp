/*
 * Provides the 3D view's wxWidgets GL canvas with a fixed RGBA, double-buffered, 24-bit depth
 * format and a context created on demand. The BCOGLDrawable calls let the 3D device create, make
 * current and release that context. Painting goes to the owner's m_paint callback, and a resize
 * asks for a repaint.
 */
#include "views/view3d/OGL3DCanvas.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glx.h>

#include <wx/dcclient.h>

namespace {

wxGLAttributes Attributes()
{
    wxGLAttributes a;
    a.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
    return a;
}

}  // namespace

OGL3DCanvas::OGL3DCanvas(wxWindow* parent)
    : wxGLCanvas(parent, Attributes(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A wxPaintDC has to exist during every paint event, even though drawing goes through GL.
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(this);
        if (m_paint)
            m_paint();
    });
    // Skip lets the default size handling run too. Refresh(false) repaints without erasing the
    // background.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        Refresh(false);
    });
}

OGL3DCanvas::~OGL3DCanvas()
{
    DeleteContext();
}

// The format was fixed by Attributes at construction, so every request maps to index 1.
int OGL3DCanvas::ChoosePixelFormat(const BCOGLPixelFormat&)
{
    return 1;
}

int OGL3DCanvas::DescribePixelFormat(int index)
{
    return index == 1 ? 1 : 0;
}

int OGL3DCanvas::SetPixelFormat(int index)
{
    return index == 1 ? 1 : 0;
}

int OGL3DCanvas::CreateContext()
{
    if (!m_context)
        m_context = std::make_unique<wxGLContext>(this);
    // When wx could not set up the context, the object is kept and 0 is returned; later calls test
    // it again but do not recreate it.
    return m_context->IsOK() ? 1 : 0;
}

void OGL3DCanvas::DeleteContext()
{
    if (!m_context)
        return;
    // The context is released before it is destroyed, so it is never destroyed while current.
    ReleaseCurrent();
    m_context.reset();
}

int OGL3DCanvas::MakeCurrent()
{
    // Fails while the canvas is hidden or no context exists.
    if (!m_context || !IsShownOnScreen() || !SetCurrent(*m_context))
        return 0;
    NoteCurrent(this);
    return 1;
}

void OGL3DCanvas::ReleaseCurrent()
{
    if (GetCurrent() != this)
        return;
    // Whichever interface wx made the context current with: a thread holds one current context
    // across GLX and EGL, so the off-screen picture's context can be made current only after this.
    if (glXGetCurrentContext())
        glXMakeCurrent(glXGetCurrentDisplay(), 0, nullptr);
    else if (eglGetCurrentContext() != EGL_NO_CONTEXT)
        eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    NoteCurrent(nullptr);
}

void OGL3DCanvas::ReadBackPixel(int x, int y, unsigned char rgb[3])
{
    unsigned char px[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL rows count from the bottom, so y is flipped: with a client height of 600, y 0 reads row
    // 599.
    glReadPixels(x, GetClientSize().y - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    rgb[0] = px[0], rgb[1] = px[1], rgb[2] = px[2];
}

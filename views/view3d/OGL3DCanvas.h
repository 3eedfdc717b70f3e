#pragma once
// The OpenGL window of the 3D view (in the tab, or in the separate window): a GL canvas with
// a double-buffered RGBA format with depth, no multisampling (the identification colours of
// picking are read back exactly), and the device's drawable over it. It hands its paint, mouse,
// wheel and key events to the callbacks its owner sets.

#include <functional>
#include <memory>

#include <wx/glcanvas.h>

#include "foundation/gl3d/BCOGLDrawable.h"

class OGL3DCanvas : public wxGLCanvas, public BCOGLDrawable {
public:
    explicit OGL3DCanvas(wxWindow* parent);
    ~OGL3DCanvas() override;

    // BCOGLDrawable: the canvas's format is fixed when it is made.
    int ChoosePixelFormat(const BCOGLPixelFormat& request) override;
    int DescribePixelFormat(int index) override;
    int SetPixelFormat(int index) override;
    int CreateContext() override;
    void DeleteContext() override;
    int MakeCurrent() override;
    void ReleaseCurrent() override;
    int GetWidth() const override { return GetClientSize().x; }
    int GetHeight() const override { return GetClientSize().y; }

    // The RGB bytes of the back buffer at client position (x, y), y down (the context current).
    void ReadBackPixel(int x, int y, unsigned char rgb[3]);

    std::function<void()> m_paint;

private:
    std::unique_ptr<wxGLContext> m_context;
};

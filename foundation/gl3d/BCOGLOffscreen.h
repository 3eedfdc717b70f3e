#pragma once
// An off-screen OpenGL surface: an EGL pbuffer with a desktop OpenGL (compatibility profile)
// context. It needs no display server: on Mesa it uses the surfaceless platform, which renders
// with the software rasteriser when no GPU is there. Serves the device's print picture and
// headless rendering.

#include <vector>

#include "foundation/gl3d/BCOGLDrawable.h"

class BCOGLOffscreen : public BCOGLDrawable {
public:
    // A surface of w x h pixels (the surface itself is made by SetPixelFormat).
    BCOGLOffscreen(int w, int h);
    ~BCOGLOffscreen() override;

    // 1 when an EGL display with desktop OpenGL is available in this process.
    static int IsAvailable();

    int ChoosePixelFormat(const BCOGLPixelFormat& request) override;
    int DescribePixelFormat(int index) override;
    int SetPixelFormat(int index) override;
    int CreateContext() override;
    void DeleteContext() override;
    int MakeCurrent() override;
    void ReleaseCurrent() override;
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }

    // Reads the surface's colour buffer as rows of BGR bytes, bottom row first, each row padded
    // to a multiple of 4 bytes, into dst of dst_size bytes. The context must be current.
    // 1, or 0 when dst is too small or nothing is current.
    int ReadPixelsBGR(unsigned char* dst, long long dst_size) const;

private:
    void DestroySurface();

    int m_width;
    int m_height;
    std::vector<void*> m_configs;  // every config of the display, in its order (EGLConfig)
    void* m_config = nullptr;      // EGLConfig
    void* m_surface = nullptr;     // EGLSurface
    void* m_context = nullptr;     // EGLContext
};

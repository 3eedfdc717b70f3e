#include "foundation/gl3d/BCOGLOffscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>

namespace {

// One EGL display for the whole process, initialised on first use and terminated at exit:
// terminating it destroys what is left of its contexts and surfaces and lets the renderer end
// its worker threads (a software rasteriser keeps a pool of them per display) while the process
// is still whole, instead of leaving them running into the end of the process.
EGLDisplay g_display = EGL_NO_DISPLAY;
bool g_display_tried = false;

// Keeps the display's driver (the "*_dri.so" library the display loaded) loaded until the
// process ends: terminating the display would unload it, and what it leaves allocated at its
// end could then no longer be told apart by the library it came from.
void KeepDriverLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && std::strstr(name, "_dri.so"))
                dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

void TerminateDisplay()
{
    if (g_display == EGL_NO_DISPLAY)
        return;
    eglMakeCurrent(g_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglTerminate(g_display);
    eglReleaseThread();
    g_display = EGL_NO_DISPLAY;  // contexts and surfaces still held by objects are gone with it
}

EGLDisplay Display()
{
    if (g_display_tried)
        return g_display;
    g_display_tried = true;
    EGLDisplay d = EGL_NO_DISPLAY;
    const char* ext = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (ext && std::strstr(ext, "EGL_MESA_platform_surfaceless")) {
        auto get = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (get)
            d = get(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (d == EGL_NO_DISPLAY)
        d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) {
        g_display = d;
        KeepDriverLoaded();
        // (registered after the driver's own exit handlers, so it runs before them)
        std::atexit(TerminateDisplay);
    }
    return g_display;
}

int HasBit(EGLDisplay d, EGLConfig c, EGLint attribute, EGLint bit)
{
    EGLint v = 0;
    return eglGetConfigAttrib(d, c, attribute, &v) && (v & bit) ? 1 : 0;
}

}  // namespace

BCOGLOffscreen::BCOGLOffscreen(int w, int h) : m_width(w), m_height(h) {}

BCOGLOffscreen::~BCOGLOffscreen()
{
    DeleteContext();
    DestroySurface();
}

int BCOGLOffscreen::IsAvailable()
{
    EGLDisplay d = Display();
    return d != EGL_NO_DISPLAY && eglBindAPI(EGL_OPENGL_API) ? 1 : 0;
}

int BCOGLOffscreen::ChoosePixelFormat(const BCOGLPixelFormat& request)
{
    EGLDisplay d = Display();
    if (d == EGL_NO_DISPLAY)
        return 0;
    EGLint n = 0;
    if (!eglGetConfigs(d, nullptr, 0, &n) || n <= 0)
        return 0;
    std::vector<EGLConfig> all(static_cast<size_t>(n));
    eglGetConfigs(d, all.data(), n, &n);
    m_configs.assign(all.begin(), all.begin() + n);

    const EGLint channel = request.colour_bits >= 24 ? 8 : request.colour_bits / 3;
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT,
                                 EGL_RED_SIZE,
                                 channel,
                                 EGL_GREEN_SIZE,
                                 channel,
                                 EGL_BLUE_SIZE,
                                 channel,
                                 EGL_DEPTH_SIZE,
                                 request.depth_bits,
                                 EGL_NONE};
    EGLConfig best = nullptr;
    EGLint found = 0;
    if (!eglChooseConfig(d, attributes, &best, 1, &found) || found < 1)
        return 0;
    for (size_t i = 0; i < m_configs.size(); ++i)
        if (m_configs[i] == best)
            return static_cast<int>(i) + 1;
    return 0;
}

int BCOGLOffscreen::DescribePixelFormat(int index)
{
    EGLDisplay d = Display();
    if (d == EGL_NO_DISPLAY || index < 1 || index > static_cast<int>(m_configs.size()))
        return 0;
    EGLConfig c = m_configs[static_cast<size_t>(index - 1)];
    return HasBit(d, c, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT) && HasBit(d, c, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT) ? 1 : 0;
}

int BCOGLOffscreen::SetPixelFormat(int index)
{
    if (!DescribePixelFormat(index) || m_width <= 0 || m_height <= 0)
        return 0;
    EGLConfig c = m_configs[static_cast<size_t>(index - 1)];
    if (m_surface)  // a surface keeps the format it was made with
        return c == m_config ? 1 : 0;
    const EGLint attributes[] = {EGL_WIDTH, m_width, EGL_HEIGHT, m_height, EGL_NONE};
    EGLSurface s = eglCreatePbufferSurface(Display(), c, attributes);
    if (s == EGL_NO_SURFACE)
        return 0;
    m_config = c;
    m_surface = s;
    return 1;
}

int BCOGLOffscreen::CreateContext()
{
    EGLDisplay d = Display();
    if (d == EGL_NO_DISPLAY || !m_surface || !eglBindAPI(EGL_OPENGL_API))
        return 0;
    if (m_context)
        return 1;
    // No version requested: a legacy context, that is the compatibility profile with the
    // fixed-function pipeline.
    EGLContext c = eglCreateContext(d, m_config, EGL_NO_CONTEXT, nullptr);
    if (c == EGL_NO_CONTEXT)
        return 0;
    m_context = c;
    return 1;
}

void BCOGLOffscreen::DeleteContext()
{
    if (!m_context)
        return;
    ReleaseCurrent();
    if (Display() != EGL_NO_DISPLAY)
        eglDestroyContext(Display(), m_context);
    m_context = nullptr;
}

void BCOGLOffscreen::DestroySurface()
{
    if (!m_surface)
        return;
    if (Display() != EGL_NO_DISPLAY)
        eglDestroySurface(Display(), m_surface);
    m_surface = nullptr;
}

int BCOGLOffscreen::MakeCurrent()
{
    if (!m_context || !m_surface || !eglBindAPI(EGL_OPENGL_API))
        return 0;
    if (!eglMakeCurrent(Display(), m_surface, m_surface, m_context))
        return 0;
    NoteCurrent(this);
    return 1;
}

void BCOGLOffscreen::ReleaseCurrent()
{
    if (m_context && Display() != EGL_NO_DISPLAY && eglGetCurrentContext() == m_context)
        eglMakeCurrent(Display(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context && GetCurrent() == this)
        NoteCurrent(nullptr);
}

int BCOGLOffscreen::ReadPixelsBGR(unsigned char* dst, long long dst_size) const
{
    const long long stride = (3LL * m_width + 3) & ~3LL;
    if (!dst || !m_context || eglGetCurrentContext() != m_context || dst_size < stride * m_height)
        return 0;
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadPixels(0, 0, m_width, m_height, GL_BGR, GL_UNSIGNED_BYTE, dst);
    return glGetError() == GL_NO_ERROR ? 1 : 0;
}

#pragma once
// What the OpenGL device needs of a surface it renders into: the view's window (a GL canvas,
// supplied by the 3D view) or an off-screen surface (BCOGLOffscreen). Each drawable owns at
// most one rendering context.

// The pixel format a drawable is asked for.
struct BCOGLPixelFormat {
    int draw_to_window = 0;
    int draw_to_bitmap = 0;
    int double_buffer = 0;
    int colour_bits = 24;  // red, green and blue together
    int depth_bits = 24;
};

class BCOGLDrawable {
public:
    BCOGLDrawable() = default;
    BCOGLDrawable(const BCOGLDrawable&) = delete;
    BCOGLDrawable& operator=(const BCOGLDrawable&) = delete;
    virtual ~BCOGLDrawable();

    // The index (> 0) of the offered format nearest to the request, or 0 when none fits.
    virtual int ChoosePixelFormat(const BCOGLPixelFormat& request) = 0;
    // 1 when index names a usable format of this drawable, else 0.
    virtual int DescribePixelFormat(int index) = 0;
    // Takes the format with that index for the drawable: 1 or 0.
    virtual int SetPixelFormat(int index) = 0;
    // Creates the drawable's rendering context (in the pixel format set): 1 or 0.
    virtual int CreateContext() = 0;
    // Deletes the rendering context (releasing it first when it is current).
    virtual void DeleteContext() = 0;
    // Makes the rendering context current on this thread: 1 or 0.
    virtual int MakeCurrent() = 0;
    // Leaves no context current when this drawable's is.
    virtual void ReleaseCurrent() = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;

    // The drawable whose context was made current last (null when none is).
    static BCOGLDrawable* GetCurrent();

protected:
    // Implementations report here whenever their context becomes current or is released.
    static void NoteCurrent(BCOGLDrawable* drawable);
};

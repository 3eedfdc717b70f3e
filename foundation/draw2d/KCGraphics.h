#pragma once
// The drawing context of the 2D surfaces: a Cairo context whose matrix is the world transform
// (world coordinates to device pixels), composed with the fixed device matrix of its target
// (identity for an image, points per pixel for a PDF page). Texts are laid out with Pango.
//
// Shapes are drawn without antialiasing, as the views always drew them, so that a line of
// one device pixel covers whole pixels; texts keep their antialiasing.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class KCGraphics {
public:
    // Draws into cr, which the caller keeps alive; cr's current matrix becomes the device
    // matrix (device pixels to the target's units).
    explicit KCGraphics(cairo_t* cr);
    ~KCGraphics();
    KCGraphics(const KCGraphics&) = delete;
    KCGraphics& operator=(const KCGraphics&) = delete;

    cairo_t* Cairo() const { return m_cr; }

    // World transform: world coordinates to device pixels.
    void SetTransform(const cairo_matrix_t& m);
    const cairo_matrix_t& GetTransform() const { return m_world; }
    void ResetTransform();

    // Fills the whole target with an ARGB colour, whatever the transform.
    void Clear(std::uint32_t argb);

    // Status of the last failed Cairo operation (CAIRO_STATUS_SUCCESS when none); drawing
    // goes on after a failure.
    int m_status = 0;

    // Updates the status from the context; returns it.
    int CheckStatus();

private:
    void Apply();

    cairo_t* m_cr;
    cairo_matrix_t m_device;
    cairo_matrix_t m_world;
};

// An RGB image in memory (a Cairo image surface) with a graphics drawing on it.
class KCRasterImage {
public:
    // width × height pixels, opaque RGB (alpha false) or with alpha; starts white (RGB) or
    // transparent (alpha).
    KCRasterImage(int width, int height, bool alpha = false);
    ~KCRasterImage();
    KCRasterImage(const KCRasterImage&) = delete;
    KCRasterImage& operator=(const KCRasterImage&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    cairo_surface_t* Surface() const { return m_surface; }
    KCGraphics& Graphics() { return *m_graphics; }

    // Colour of a pixel as 0x00RRGGBB (alpha dropped; unpremultiplied); 0xFF000000 outside.
    std::uint32_t GetPixel(int x, int y) const;
    // Alpha of a pixel (255 for an RGB image).
    int GetAlpha(int x, int y) const;
    // Sets a pixel to an opaque 0x00RRGGBB colour.
    void SetPixel(int x, int y, std::uint32_t rgb);

    // Writes the image as PNG; 1 on success.
    int WritePng(const std::string& path) const;

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
    std::unique_ptr<KCGraphics> m_graphics;
};

// Family of the font that a family name resolves to for drawing (fontconfig through Pango),
// e.g. "Arial" → "Liberation Sans".
std::string KCResolveFontFamily(const char* family);

// RGB parts of a COLORREF (0x00BBGGRR) as 0..1 values.
inline double KCColorR(std::uint32_t c) { return (c & 0xFF) / 255.0; }
inline double KCColorG(std::uint32_t c) { return ((c >> 8) & 0xFF) / 255.0; }
inline double KCColorB(std::uint32_t c) { return ((c >> 16) & 0xFF) / 255.0; }

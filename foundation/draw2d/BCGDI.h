#pragma once
// The 2D drawing surface of the views: it turns model coordinates (millimetres, y upwards)
// into the device pixels of a graphics, keeps the zoom and the view centre (16 stored view
// states), collects during one paint the hit regions, labels and dimension records of the
// drawing, and runs the rubber-band mouse modes.
//
// Coordinate spaces:
//   model:  millimetres, x to the right, y upwards;
//   world:  world x = 0.2 · model x, world y = −0.2 · model y (the fixed world scale);
//   device: pixels, y downwards: device = (world − centre) · zoom + (width / 2, height / 2).
// Colours are COLORREF values (0x00BBGGRR); dash styles 0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot, 5 the surface's own pattern.
//
// Rubber bands are not drawn by inverting the window twice: the surface keeps the band's state
// and the view draws it in an overlay pass (DrawMouseTrack) after the scene.

#include <cairo.h>

#include <cstdint>
#include <string>

#include "foundation/geometry/BCLine.h"
#include "foundation/core/BCObject.h"

class KCGraphics;
class BCArcLine;

struct BCGDILabel {
    double x = 0.0;  // anchor, model
    double y = 0.0;
    std::uint32_t colour = 0;  // box fill and text background
    char16_t text[130] = {};   // at most 127 characters; empty: not drawn
};

struct BCGDIHitRegion {
    std::int32_t count = 0;  // 0 to 128 points
    std::int32_t id = 0;
    float min_x = 1e8f, min_y = 1e8f, max_x = -1e8f, max_y = -1e8f;  // bounding box, model
    float x[128] = {};
    float y[128] = {};
    char16_t text[128] = {};  // tooltip; empty when none
};

struct BCGDIDimRecord {
    std::int32_t id = 0;       // hit id of its text
    std::int32_t format = 0;   // 0 whole number, 1 one decimal, 2 with the unit, 3 degrees
    std::int32_t flags = 0;    // as for DrawDimension
    std::uint32_t colour = 0;
    std::int32_t direction = 0;  // negative: the measured line is reversed
    double distance = 0.0;       // dimension distance, model
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    double value = 0.0;
    char16_t text[128] = {};  // tooltip of its hit region
};

// The box of a text drawn during the paint, for measuring which texts stand on each other.
struct BCGDITextBox {
    double x[4] = {}, y[4] = {};  // corners in turn, model
    std::int32_t dimension = 0;   // 1: the text of a dimension, 0: a free text
    char16_t text[32] = {};       // cut after 31 characters
};

struct BCGDIViewSlot {
    float centre_x = 0.0f;
    float centre_y = 0.0f;
    float zoom = 0.0f;
};

// Flags of the primitives.
enum : int {
    BCGDI_OUTLINE = 0x1,
    BCGDI_FILL = 0x2,
    BCGDI_HIT = 0x4,
    BCGDI_MIRROR = 0x10,
    BCGDI_POINT_MARKS = 0x100,
    BCGDI_START_END_MARKS = 0x200,
    BCGDI_END_CONNECTIONS = 0x400,
};

inline constexpr int BCGDI_MAX_LABELS = 256;
inline constexpr int BCGDI_MAX_REGIONS = 512;
inline constexpr int BCGDI_MAX_REGION_POINTS = 128;
inline constexpr int BCGDI_MAX_DIMS = 64;
inline constexpr int BCGDI_MAX_TEXTS = 512;
inline constexpr int BCGDI_MAX_STACK = 5;
inline constexpr int BCGDI_VIEW_SLOTS = 16;
inline constexpr int BCGDI_NO_TRACK = -1000000;

class BCGDI : public BCObject {
public:
    BCGDI();
    ~BCGDI() override;
    BCGDI(const BCGDI&) = delete;
    BCGDI& operator=(const BCGDI&) = delete;

    // --- View state ---
    void SelectViewSlot(int n);
    // Centres the view on the model rectangle and zooms so that it fills `factor` of the client:
    // the fitting zoom, raised to `min_zoom` when below it, times the factor, at most `max_zoom`.
    // A rectangle thinner than 1e-6 only moves the centre.
    void ZoomToExtents(double x1, double y1, double x2, double y2, double factor, double max_zoom,
                       double min_zoom = 0.1);
    void PrepareGraphics(KCGraphics* g, int clear);
    double DeviceToModelX() const;
    double DeviceToModelY() const;
    int ModelToDeviceX(double x) const;
    int ModelToDeviceY(double y) const;
    void SetLineWidth(float width);
    int PushTransform(KCGraphics* g, double x, double y, double angle, double scale);
    int PopTransform(KCGraphics* g);

    // --- Hit regions, labels, stored dimensions ---
    BCGDIHitRegion* BeginHitRegion(int id);
    void AddHitPoint(BCGDIHitRegion* region, float x, float y);
    void AddHitPoint(BCGDIHitRegion* region, double x, double y);
    // Raises the region count after the points of a region were added (at most to 512).
    void EndHitRegion();
    int HitTest(float x, float y);
    int SetHoverRegion(int id);
    void DrawHoverTooltip(KCGraphics* g);
    void AddLabel(double x, double y, const char16_t* text, std::uint32_t colour);
    void DrawLabel(int index, KCGraphics* g);
    // Draws the labels in turn; a label whose box would stand on the box of one drawn before it
    // or on a text of the paint stands further from its anchor (its leader longer), row by row.
    // The boxes are kept with the texts of the paint.
    void DrawLabels(KCGraphics* g);
    void AddHorzDim(int id, int flags, std::uint32_t colour, int direction, double distance, double x1, double x2,
                    double y, double value, int format);
    void AddVertDim(int id, int flags, std::uint32_t colour, int direction, double distance, double x, double y1,
                    double y2, double value);

    // --- Mouse tracking (device pixels of the view) ---
    void BeginMouseTrack(int x, int y);
    void TrackMouseMove(int x, int y);
    void EndMouseTrack(int x, int y);
    void GetTrackRectModel(double* max_x, double* min_x, double* max_y, double* min_y) const;
    // Overlay pass: draws the band that is shown (if any) over the scene, in device pixels.
    void DrawMouseTrack(KCGraphics* g) const;
    // 1 while a band is shown.
    int IsTrackShown() const { return m_last_track_x != BCGDI_NO_TRACK ? 1 : 0; }

    // --- Primitives ---
    int DrawText(KCGraphics* g, std::uint32_t colour, int flags, int id, const char16_t* text, int size, double x,
                 double y);
    // Whether a text of `size` centred at model (x, y), as DrawText writes it, keeps `gap` model
    // millimetres from every text written so far in the paint.
    bool TextFreeAt(KCGraphics* g, const char16_t* text, int size, double x, double y, double gap) const;
    // The box of a text of `size` as DrawText writes it: its width and height in model millimetres.
    void TextExtent(KCGraphics* g, const char16_t* text, int size, double* w, double* h) const;
    void DrawDimension(KCGraphics* g, const BCLine& line, const char16_t* text, int flags, int id, int direction,
                       int dash, std::uint32_t colour);
    void DrawLengthDimension(KCGraphics* g, const BCLine& line, int flags, int dash, std::uint32_t colour);
    void DrawAngleDimension(KCGraphics* g, const BCLine& first, const BCLine& second, int side, int id, int dash,
                            std::uint32_t colour);
    void DrawCircle(KCGraphics* g, std::uint32_t fill, int flags, int id, int dash, std::uint32_t outline, double x,
                    double y, double r);
    void DrawLineBand(KCGraphics* g, const BCLine& line, double depth, int flags, int id, std::uint32_t outline,
                      std::uint32_t fill);
    void DrawBand(KCGraphics* g, std::uint32_t fill, int flags, int id, int dash, std::uint32_t outline, double x,
                  double y, double width, double height);
    void DrawPolygon(KCGraphics* g, const double* points, int n, int flags, int id, int dash, std::uint32_t outline,
                     std::uint32_t fill);
    void DrawPolyline(KCGraphics* g, const double* points, int n, int dash, std::uint32_t colour);
    void DrawArcLine(KCGraphics* g, const BCArcLine& path, int flags, int id, int dash, std::uint32_t outline,
                     std::uint32_t fill);
    void DrawArcLineHatched(KCGraphics* g, const BCArcLine& path, int flags, int id, std::uint32_t outline);
    void DrawArcLineArea(KCGraphics* g, const BCArcLine& first, const BCArcLine& second, int flags, int id,
                         std::uint32_t outline, std::uint32_t fill);
    void DrawArcLineWithMarks(KCGraphics* g, const BCArcLine& path, int flags, std::uint32_t outline,
                              std::uint32_t fill);
    void DrawLine(KCGraphics* g, const BCLine& line, int dash, std::uint32_t colour);
    void DrawThinLine(KCGraphics* g, const BCLine& line, int flags, int id, double half_width, std::uint32_t colour);
    void DrawLinePair(KCGraphics* g, const BCLine& first, const BCLine& second, int flags, int id,
                      std::uint32_t colour);
    void DrawArcBetweenLines(KCGraphics* g, const BCLine& first, const BCLine& second, int dash, std::uint32_t colour);
    void DrawArc(KCGraphics* g, double x, double y, double width, double height, double start, double sweep, int dash,
                 std::uint32_t colour);
    void DrawDimTick(KCGraphics* g, const BCLine& line, int dash, std::uint32_t colour, double size);
    void DrawBitmap(KCGraphics* g, cairo_surface_t* bitmap, double x, double y, double width, double height);
    void DrawBanisterPathBand(KCGraphics* g, const BCLine& first, const BCLine& second, int side,
                              std::uint32_t outline, std::uint32_t fill, double x_offset, double y_offset);
    void DrawSpiralBanisterPathBand(KCGraphics* g, const BCLine& first, const BCLine& second, int side,
                                    std::uint32_t outline, std::uint32_t fill, double x_offset, double y_offset,
                                    double factor);
    void DrawDimensions(KCGraphics* g);
    // The same, where a dimension whose text would stand on a text written before it (in the
    // paint, or a dimension of this call drawn before it) takes the next level out from what it
    // measures: its dimension line a text height further off, at most `rows` levels; with no
    // clear level within reach it stays where asked. What it measures and its value stay.
    void DrawDimensionsApart(KCGraphics* g, int rows);

    // --- Fields ---
    std::int32_t m_construction_lines = 0;
    std::int32_t m_label_count = 0;
    BCGDILabel m_labels[BCGDI_MAX_LABELS];
    std::int32_t m_region_count = 0;
    BCGDIHitRegion m_regions[BCGDI_MAX_REGIONS];
    std::int32_t m_hover_id = 0;
    std::int32_t m_hover_index = -1;
    const char16_t* m_pending_text = nullptr;  // not owned; taken by the next region or dimension
    float m_device_w = 1.0f;
    float m_device_h = 1.0f;
    float m_world_scale = 0.2f;
    std::int32_t m_mouse_x = 0;
    std::int32_t m_mouse_y = 0;
    float m_zoom = 1.0f;
    float m_centre_x = 0.0f;
    float m_centre_y = 0.0f;
    float m_dim_gap = 5.0f;
    float m_dim_distance = 50.0f;
    float m_dim_text_size = 16.0f;
    float m_angle_gap = 5.0f;
    float m_angle_radius = 50.0f;
    float m_angle_text_size = 16.0f;
    cairo_matrix_t m_world;  // the world transform PrepareGraphics built
    std::int32_t m_world_status = 0;
    float m_dash[5] = {100.0f, 50.0f, 30.0f, 30.0f, 30.0f};
    std::int32_t m_dash_count = 2;
    std::int32_t m_mouse_mode = 0;  // 0 none, 1 measuring line, 2 distance readout, 3 line, 4 rectangle, 5 circle
    std::int32_t m_tracking = 0;    // kept for the view
    std::int32_t m_last_track_x = BCGDI_NO_TRACK;
    std::int32_t m_last_track_y = BCGDI_NO_TRACK;
    std::int32_t m_track_start_x = 0;
    std::int32_t m_track_start_y = 0;
    std::int32_t m_track_end_x = 0;
    std::int32_t m_track_end_y = 0;
    BCLine m_measured_line;
    std::int32_t m_measured_flag = 0;
    cairo_matrix_t m_stack[BCGDI_MAX_STACK];
    std::int32_t m_stack_depth = 0;
    std::int32_t m_dim_count = 0;
    BCGDIDimRecord m_dims[BCGDI_MAX_DIMS];
    std::int32_t m_text_count = 0;  // texts of the paint, at most 512 kept
    BCGDITextBox m_texts[BCGDI_MAX_TEXTS];
    std::int32_t m_view_slot = 0;
    BCGDIViewSlot m_slots[BCGDI_VIEW_SLOTS];
    std::uint8_t m_fill_alpha = 255;
    float m_pen_width_once = 0.0f;  // world units; above 0: the next outline's width
    float m_pen_width_base = 1.0f;
    char16_t m_track_text[256] = {};  // the distance readout of mode 2

protected:
    // The zoom to compute with: the stored zoom, or 1 while it is 0 (a slot not yet fitted).
    double Zoom() const { return m_zoom > 0.0f ? m_zoom : 1.0; }
    // Outline width in world units, then resets the one-shot width.
    double TakePenWidth();
    // Sets the source colour (COLORREF) with an alpha 0..255.
    static void SetColour(cairo_t* cr, std::uint32_t colour, int alpha = 255);
    // Sets the dash of a pen of the given width.
    void SetDash(cairo_t* cr, int dash, double width, bool custom = true) const;
    // Fills and/or outlines the current path as the flags ask; the outline pen takes the
    // one-shot width.
    void FillAndStroke(KCGraphics* g, int flags, std::uint32_t fill, std::uint32_t outline, int dash,
                       bool custom_dash = true);
    // Text extent (Pango logical extents) in world units, of Arial at em size `size`.
    void MeasureText(KCGraphics* g, const char* utf8, double size, double* w, double* h) const;
    // Draws text of Arial at em size `size` in the current colour, its box placed at (x, y) of
    // the current transform: horizontally by its centre (align 0), left edge (-1) or right
    // edge (1); vertically by its top (valign 0), middle (1) or bottom (2).
    static void ShowText(KCGraphics* g, const char* utf8, double size, double x, double y, int align,
                         int valign = 0);
    // Where DrawDimension writes the text of a dimension of `line` (direction as there) at the
    // current dimension distance and text size: the dimension line, the text, its size (world
    // units) and turn, and its box's corners in world units.
    struct DimTextPlace {
        BCLine b;
        double t = 0.0, w = 0.0, h = 0.0, text_w = 0.0, turn = 0.0, mx = 0.0, my = 0.0;
        double wx[4] = {}, wy[4] = {};
        char16_t buf[64] = {};
        std::string utf8;
    };
    DimTextPlace PlaceDimText(KCGraphics* g, const BCLine& line, const char16_t* text, int direction) const;
    // The text a dimension record writes.
    static void DimRecordText(const BCGDIDimRecord& d, char16_t (&text)[64]);
    // Whether a box (corners in world units) keeps `gap` model mm from every text of the paint.
    bool TextBoxFree(const double* wx, const double* wy, double gap) const;
    // Whether the box (model mm, x0 < x1, y0 < y1) stands clear of every text of the paint.
    bool BoxFree(double x0, double x1, double y0, double y1) const;
    // Keeps the box of a text drawn (corners in world units) and, with BCGDI_HIT in the flags,
    // makes it a hit region of `id`.
    void AddTextBox(const double* wx, const double* wy, const char16_t* text, int dimension, int flags, int id);
    // Strokes the current path one pixel wide, dashed by `dash`, in `colour`.
    void StrokeHairline(KCGraphics* g, int dash, std::uint32_t colour) const;
    // Draws a boxed text anchored at device (ax, ay), its box `lift` pixels further from the
    // anchor than usual (vertically, away from it); `box` (optional) gets the box's device
    // rectangle (left, top, right, bottom). With `draw` false only the rectangle is given.
    void DrawBoxedText(KCGraphics* g, int ax, int ay, const char16_t* text, std::uint32_t fill, int lift = 0,
                       int* box = nullptr, bool draw = true);
    // The line along which an angle dimension writes its text: through the two leg ends,
    // directed by the side (below 1: from the second end to the first) and moved q towards
    // the arc.
    static BCLine AngleDimensionTangent(const BCLine& first, const BCLine& second, int side, double q);

private:
    void DrawArcLineFigure(KCGraphics* g, const BCArcLine& path, int flags, int id, int dash, std::uint32_t outline,
                           std::uint32_t fill, bool hatched);
    void AddPathHitPoints(BCGDIHitRegion* region, const BCArcLine& path, int mirror);
    void TrackBandState(int x, int y);
    bool BandVisible(int x, int y) const;
};

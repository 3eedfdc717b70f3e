// The outline font of the OpenGL device: the glyphs of the font that fontconfig gives for
// "Arial", flattened and tessellated into display lists.

#include <GL/gl.h>
#include <GL/glu.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "foundation/gl3d/BCOGL3D.h"
#include "foundation/gl3d/BCOGLDrawable.h"

namespace {

constexpr double kExtrusion = 0.1;  // depth of the glyphs, in ems
constexpr int kCurveSteps = 8;      // straight pieces per curve segment

using Vertex = std::array<double, 3>;
using Contour = std::vector<Vertex>;

// The font file fontconfig chooses for a family.
bool FindFontFile(const char* family, std::string& path, int& index)
{
    // fontconfig expects the configuration and default substitutions to be applied to a pattern
    // before matching. The parsed pattern can be destroyed once the match exists.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern)
        return false;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;
    FcChar8* file = nullptr;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
    if (ok) {
        // The file name belongs to the match, so it is copied before the match is destroyed.
        path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
    }
    FcPatternDestroy(match);
    return ok;
}

// Collects the contours of a glyph outline, in ems, curves flattened.
struct OutlineWalker {
    // Each MoveTo opens a new contour, and scale turns font units into ems. (cx, cy) is the last
    // point added, where the next curve starts.
    std::vector<Contour> contours;
    double scale = 1.0;
    double cx = 0.0, cy = 0.0;

    void Add(double x, double y)
    {
        contours.back().push_back({x, y, 0.0});
        cx = x;
        cy = y;
    }
    static int MoveTo(const FT_Vector* to, void* user)
    {
        auto* w = static_cast<OutlineWalker*>(user);
        w->contours.emplace_back();
        w->Add(to->x * w->scale, to->y * w->scale);
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* user)
    {
        auto* w = static_cast<OutlineWalker*>(user);
        // A line before any move returns nonzero, which makes FT_Outline_Decompose fail and
        // BuildFont give up.
        if (w->contours.empty())
            return 1;
        w->Add(to->x * w->scale, to->y * w->scale);
        return 0;
    }
    static int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user)
    {
        auto* w = static_cast<OutlineWalker*>(user);
        if (w->contours.empty())
            return 1;
        const double x0 = w->cx, y0 = w->cy, x1 = c->x * w->scale, y1 = c->y * w->scale;
        const double x2 = to->x * w->scale, y2 = to->y * w->scale;
        // Steps start at 1 because the curve's start point is already the contour's last point. At
        // t 0.5 the quadratic weights its three points 0.25, 0.5 and 0.25.
        for (int i = 1; i <= kCurveSteps; ++i) {
            const double t = double(i) / kCurveSteps, u = 1.0 - t;
            w->Add(u * u * x0 + 2 * u * t * x1 + t * t * x2, u * u * y0 + 2 * u * t * y1 + t * t * y2);
        }
        return 0;
    }
    static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
    {
        auto* w = static_cast<OutlineWalker*>(user);
        if (w->contours.empty())
            return 1;
        const double x0 = w->cx, y0 = w->cy;
        const double x1 = c1->x * w->scale, y1 = c1->y * w->scale, x2 = c2->x * w->scale, y2 = c2->y * w->scale;
        const double x3 = to->x * w->scale, y3 = to->y * w->scale;
        for (int i = 1; i <= kCurveSteps; ++i) {
            const double t = double(i) / kCurveSteps, u = 1.0 - t;
            const double a = u * u * u, b = 3 * u * u * t, cc = 3 * u * t * t, d = t * t * t;
            w->Add(a * x0 + b * x1 + cc * x2 + d * x3, a * y0 + b * y1 + cc * y2 + d * y3);
        }
        return 0;
    }
};

// Tessellator callbacks; the combine callback takes its vertices from the builder's store.
struct TessState {
    // A deque keeps the addresses of earlier entries as it grows, and the tessellator holds
    // pointers to combined vertices until the polygon ends.
    std::deque<Vertex> extra;
    bool error = false;
};

void TessBegin(GLenum type) { glBegin(type); }
void TessVertex(void* v) { glVertex3dv(static_cast<const GLdouble*>(v)); }
void TessEnd() { glEnd(); }
void TessCombine(GLdouble coords[3], void* /*data*/[4], GLfloat /*weight*/[4], void** out, void* user)
{
    auto* s = static_cast<TessState*>(user);
    s->extra.push_back({coords[0], coords[1], coords[2]});
    *out = s->extra.back().data();
}
void TessError(GLenum /*code*/, void* user) { static_cast<TessState*>(user)->error = true; }

using TessFn = void (*)();

// One face of the glyph at height z, wound counter-clockwise seen from the normal's side.
bool TessellateFace(GLUtesselator* tess, std::vector<Contour>& contours, double z, double nz)
{
    TessState state;
    // The callbacks are registered again on every call. state is the polygon data passed to the
    // combine and error callbacks, and it lives until gluTessEndPolygon returns.
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<TessFn>(TessBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<TessFn>(TessVertex));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<TessFn>(TessEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessFn>(TessCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<TessFn>(TessError));
    // Nonzero winding fills overlapping contours together, while a hole wound the other way stays
    // empty.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess, 0.0, 0.0, nz);
    // z is written before the polygon begins because the tessellator keeps pointers to these
    // vertices until gluTessEndPolygon. This lets the back-face call reuse the same contours.
    for (Contour& c : contours)
        for (Vertex& v : c)
            v[2] = z;
    glNormal3d(0.0, 0.0, nz);
    gluTessBeginPolygon(tess, &state);
    for (Contour& c : contours) {
        gluTessBeginContour(tess);
        for (Vertex& v : c)
            gluTessVertex(tess, v.data(), v.data());
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    return !state.error;
}

// The walls between the front face (z = 0) and the back face (z = -depth).
void DrawSides(const std::vector<Contour>& contours, bool outer_clockwise)
{
    glBegin(GL_QUADS);
    for (const Contour& c : contours) {
        const size_t n = c.size();
        for (size_t i = 0; i < n; ++i) {
            const Vertex& a = c[i];
            // (i + 1) % n closes each contour back to its start.
            const Vertex& b = c[(i + 1) % n];
            // Walking a clockwise outer contour, the left side faces away from the ink. Flipping
            // for the other winding keeps the wall normal pointing outward either way.
            double nx = -(b[1] - a[1]), ny = b[0] - a[0];  // left of the direction of travel
            if (!outer_clockwise) {
                nx = -nx;
                ny = -ny;
            }
            const double l = std::hypot(nx, ny);
            if (l == 0.0)
                continue;
            glNormal3d(nx / l, ny / l, 0.0);
            glVertex3d(a[0], a[1], 0.0);
            glVertex3d(a[0], a[1], -kExtrusion);
            glVertex3d(b[0], b[1], -kExtrusion);
            glVertex3d(b[0], b[1], 0.0);
        }
    }
    glEnd();
}

}  // namespace

int BCOGL3D::BuildFont(BCOGLDrawable* dc, BCOGLGlyphMetrics* metrics)
{
    if (!dc || !metrics)
        return -1;
    std::string path;
    int face_index = 0;
    if (!FindFontFile("Arial", path, face_index))
        return -1;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library))
        return -1;
    FT_Face face = nullptr;
    // A face without scalable outlines or with zero units per em is refused, since scale divides
    // by units_per_EM.
    if (FT_New_Face(library, path.c_str(), face_index, &face) || !FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        if (face)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
        return -1;
    }
    // glGenLists returns 0 when it cannot reserve the 256 names; then no tessellator is made and
    // ok starts false.
    const GLuint base = glGenLists(BC_OGL_FONT_GLYPHS);
    GLUtesselator* tess = base ? gluNewTess() : nullptr;
    bool ok = tess != nullptr;
    const double scale = 1.0 / face->units_per_EM;

    FT_Outline_Funcs funcs{};
    funcs.move_to = &OutlineWalker::MoveTo;
    funcs.line_to = &OutlineWalker::LineTo;
    funcs.conic_to = &OutlineWalker::ConicTo;
    funcs.cubic_to = &OutlineWalker::CubicTo;

    // Codes 0 to 254 each get the list base + code. The first failure stops the loop, and all
    // lists are deleted below.
    for (int code = 0; ok && code < BC_OGL_FONT_GLYPHS - 1; ++code) {
        const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
        // FT_LOAD_NO_SCALE keeps font units, which scale turns into ems: with 2048 units per em,
        // an advance of 1139 becomes about 0.556.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
            ok = false;
            break;
        }
        OutlineWalker walker;
        walker.scale = scale;
        FT_Outline* outline = &face->glyph->outline;
        if (FT_Outline_Decompose(outline, &funcs, &walker)) {
            ok = false;
            break;
        }
        // Drop closing points that repeat a contour's start, and contours too small to enclose.
        std::vector<Contour> contours;
        for (Contour& c : walker.contours) {
            // DrawSides closes each contour itself, so a repeated closing point would only add a
            // zero-length wall.
            while (c.size() > 1 && c.back()[0] == c.front()[0] && c.back()[1] == c.front()[1])
                c.pop_back();
            if (c.size() >= 3)
                contours.push_back(std::move(c));
        }
        const bool outer_clockwise = FT_Outline_Get_Orientation(outline) != FT_ORIENTATION_POSTSCRIPT;

        const FT_Glyph_Metrics& gm = face->glyph->metrics;
        BCOGLGlyphMetrics& m = metrics[code];
        m.m_black_box_x = static_cast<float>(gm.width * scale);
        m.m_black_box_y = static_cast<float>(gm.height * scale);
        m.m_origin_x = static_cast<float>(gm.horiBearingX * scale);
        m.m_origin_y = static_cast<float>(gm.horiBearingY * scale);
        m.m_cell_inc_x = static_cast<float>(face->glyph->advance.x * scale);
        m.m_cell_inc_y = 0.0f;

        glNewList(base + static_cast<GLuint>(code), GL_COMPILE);
        // A glyph without contours gets no faces, but its list still moves the pen.
        if (!contours.empty()) {
            // The front face lies at z 0 facing +z and the back face at -kExtrusion facing -z. A
            // failed tessellation ends the loop after this list is closed.
            ok = TessellateFace(tess, contours, 0.0, 1.0) && TessellateFace(tess, contours, -kExtrusion, -1.0);
            DrawSides(contours, outer_clockwise);
        }
        // The translation is left in the current matrix, so calling the lists one after another
        // lays out a line of text.
        glTranslated(m.m_cell_inc_x, 0.0, 0.0);
        glEndList();
    }
    if (ok) {
        // The last list stays empty: glyphs run from 0 to 254.
        glNewList(base + BC_OGL_FONT_GLYPHS - 1, GL_COMPILE);
        glEndList();
        metrics[BC_OGL_FONT_GLYPHS - 1] = BCOGLGlyphMetrics();
    }
    if (tess)
        gluDeleteTess(tess);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    // Any failure deletes all 256 lists, so the caller gets either a full set or -1.
    if (!ok) {
        if (base)
            glDeleteLists(base, BC_OGL_FONT_GLYPHS);
        return -1;
    }
    return static_cast<int>(base);
}

// Files checked against other computations: arcs against the 2D surface that draws the same
// objects, and exploded files against ezdxf's expansion of the inserts of the unexploded file.

#include <gtest/gtest.h>

#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <regex>

#include "foundation/draw2d/BCGDI.h"
#include "foundation/draw2d/KCGraphics.h"
#include "tests/common/TestData.h"
#include "tests/common/dxf/DxfReadBack.h"
#include "tests/output/DxfFixture.h"

namespace {

using namespace dxftest;
namespace rb = kctest::dxf;

std::string WriteFile(const Drawing& d, int flags, const std::string& path)
{
    DxfWriter w;
    const std::u16string path16(path.begin(), path.end());
    EXPECT_EQ(w.WriteStairFile(flags, &d.data, 1009, path16.c_str()), 0);
    return path;
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int n)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), n);
    return CAIRO_STATUS_SUCCESS;
}

// First and last point of the path the surface strokes for an elliptical arc, in model
// millimetres (the surface draws 0.2 world units a millimetre, y down).
bool SurfaceArcEnds(const BCDrawEllipticalArc& e, double& sx, double& sy, double& ex, double& ey)
{
    std::string svg;
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(Append, &svg, 4000, 4000);
    cairo_t* cr = cairo_create(surface);
    {
        KCGraphics g(cr);
        cairo_matrix_t world;
        cairo_matrix_init_translate(&world, 2000, 2000);  // everything on the sheet, or it is left out
        g.SetTransform(world);
        BCGDI gdi;
        gdi.DrawArc(&g, e.m_cx, e.m_cy, e.m_width, e.m_height, e.m_start, e.m_sweep, 0, 0);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    std::smatch m;
    if (!std::regex_search(svg, m, std::regex(" d=\"([^\"]*)\"")))
        return false;
    std::vector<double> v;
    const std::string d = m[1];
    const std::regex number("-?[0-9.]+(e-?[0-9]+)?");
    for (auto it = std::sregex_iterator(d.begin(), d.end(), number); it != std::sregex_iterator(); ++it)
        v.push_back(std::stod(it->str()));
    if (v.size() < 4)
        return false;
    // The path is held in world units; the group around it carries the translation.
    sx = v[0] / 0.2, sy = -v[1] / 0.2;
    ex = v[v.size() - 2] / 0.2, ey = -v[v.size() - 1] / 0.2;
    return true;
}

// A quarter arc in each quadrant, turning either way: the ARC that ezdxf reads back starts and
// ends where the surface's stroke does (DXF arcs run counter-clockwise, so a clockwise arc
// starts at the stroke's end).
TEST(DxfArcs, EndsWhereTheSurfaceDrawsThem)
{
    Drawing d;
    BCDrawBlock* b = d.Block("arcs", 1);
    d.page->AddInsertBlock(b, 0, 0, 0, 1);
    BCDrawStyle* pen = d.Style(7);
    int n = 0;
    for (double sweep : {90.0, -90.0})
        for (double start : {0.0, 90.0, 180.0, 270.0}) {
            b->AddEllipticalArc(1, 1000.0 * n, 500.0 * (sweep > 0), 400, 400, start, sweep, pen);
            ++n;
        }
    const std::string path = WriteFile(d, 0x1F | 0x80, kctest::TempDir("dxf_arcs") + "/arcs.dxf");
    std::string error;
    const auto dump = rb::EzdxfDump({path}, false, error);
    ASSERT_TRUE(error.empty()) << error;
    std::vector<rb::DumpEntity> arcs;
    for (const rb::DumpEntity& e : dump.at(path))
        if (e.kind == "ARC")
            arcs.push_back(e);
    ASSERT_EQ(arcs.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const auto* e = static_cast<const BCDrawEllipticalArc*>(b->m_list[i]);
        SCOPED_TRACE("start " + std::to_string(e->m_start) + " sweep " + std::to_string(e->m_sweep));
        double sx, sy, ex, ey;
        ASSERT_TRUE(SurfaceArcEnds(*e, sx, sy, ex, ey));
        // ARC layer cx cy r start end sx sy ex ey
        const rb::DumpEntity& a = arcs[static_cast<std::size_t>(i)];
        const bool clockwise = e->m_sweep > 0;
        const double tol = 0.05;  // the surface's path is held in 1/256 of a world unit
        EXPECT_NEAR(a.Num(6), clockwise ? ex : sx, tol);
        EXPECT_NEAR(a.Num(7), clockwise ? ey : sy, tol);
        EXPECT_NEAR(a.Num(8), clockwise ? sx : ex, tol);
        EXPECT_NEAR(a.Num(9), clockwise ? sy : ey, tol);
        EXPECT_NEAR(a.Num(3), 200.0, 1e-9);
    }
}

double Angle360(double a)
{
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}

void ExpectSameAngle(double a, double b, double tol, const std::string& what)
{
    double d = std::fabs(Angle360(a) - Angle360(b));
    d = std::min(d, 360.0 - d);
    EXPECT_LE(d, tol) << what << ": " << a << " vs " << b;
}

// The exploded file of the block set (turned and nested inserts) holds the lines, polylines,
// circles, arcs and texts, in order and within 1e-6, that ezdxf makes of the inserts of the
// unexploded file; dimensions hold the same points and pictures.
TEST(DxfExplode, EqualsEzdxfsExpansionOfTheInserts)
{
    Drawing d;
    BuildBlockSet(d);
    const std::string dir = kctest::TempDir("dxf_explode");
    const std::string blocks = WriteFile(d, 0x1F, dir + "/blocks.dxf");
    const std::string exploded = WriteFile(d, 0x1F | 0x80, dir + "/exploded.dxf");
    std::string error;
    auto expanded = rb::EzdxfDump({blocks}, true, error);
    ASSERT_TRUE(error.empty()) << error;
    auto flat = rb::EzdxfDump({exploded}, false, error);
    ASSERT_TRUE(error.empty()) << error;
    const std::vector<rb::DumpEntity>& a = expanded.at(blocks);
    const std::vector<rb::DumpEntity>& b = flat.at(exploded);
    ASSERT_EQ(a.size(), b.size());
    int compared = 0, dims = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const rb::DumpEntity& x = a[i];
        const rb::DumpEntity& y = b[i];
        SCOPED_TRACE("entity " + std::to_string(i) + " " + x.kind + (x.in_dimension ? " in a dimension" : ""));
        ASSERT_EQ(x.kind, y.kind);
        ASSERT_EQ(x.in_dimension, y.in_dimension);
        ASSERT_EQ(x.fields.size(), y.fields.size());
        const double tol = x.in_dimension || x.kind == "DIMENSION" ? 1e-5 : 1e-6;
        dims += x.kind == "DIMENSION";
        compared += !x.in_dimension && x.kind != "DIMENSION";
        EXPECT_EQ(x.fields[0], y.fields[0]);  // layer, or block name
        if (x.kind == "LINE" || x.kind == "CIRCLE" || x.kind == "POINT") {
            for (std::size_t k = 1; k < x.fields.size(); ++k)
                EXPECT_NEAR(x.Num(k), y.Num(k), tol) << k;
        } else if (x.kind == "ARC") {
            for (std::size_t k : {1, 2, 3, 6, 7, 8, 9})
                EXPECT_NEAR(x.Num(k), y.Num(k), tol) << k;
            ExpectSameAngle(x.Num(4), y.Num(4), tol, "start");
            ExpectSameAngle(x.Num(5), y.Num(5), tol, "end");
        } else if (x.kind == "TEXT") {
            for (std::size_t k = 1; k <= 5; ++k)
                EXPECT_NEAR(x.Num(k), y.Num(k), tol) << k;
            ExpectSameAngle(x.Num(6), y.Num(6), tol, "rotation");
            EXPECT_EQ(x.fields[7], y.fields[7]);
            EXPECT_EQ(x.fields[8], y.fields[8]);
            EXPECT_EQ(x.fields[9], y.fields[9]);
        } else if (x.kind == "POLYLINE") {
            EXPECT_EQ(x.fields[1], y.fields[1]);
            for (std::size_t k = 2; k < x.fields.size(); ++k)
                EXPECT_NEAR(x.Num(k), y.Num(k), tol) << k;
        } else if (x.kind == "INSERT") {  // the ticks of a dimension
            EXPECT_NEAR(x.Num(1), y.Num(1), tol);
            EXPECT_NEAR(x.Num(2), y.Num(2), tol);
            ExpectSameAngle(x.Num(3), y.Num(3), tol, "rotation");
        } else if (x.kind == "DIMENSION") {
            EXPECT_EQ(x.fields[2], y.fields[2]);
            for (std::size_t k = 3; k < x.fields.size(); ++k)
                EXPECT_NEAR(x.Num(k), y.Num(k), tol) << k;
        } else {
            ADD_FAILURE() << "unexpected " << x.kind;
        }
    }
    EXPECT_GT(compared, 40);
    EXPECT_GT(dims, 10);
}

}  // namespace

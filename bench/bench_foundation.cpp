/*
 * Benchmarks for the foundation layer: text formatting, arc-line geometry, the project-file
 * container (written, loaded, looked up), 2D painting with hit regions, off-screen OpenGL solids,
 * stringer-edge envelopes and sweeps. Each benchmark builds its input once before the timed loop
 * where it can. Inside the loop it resets whatever the measured call changes, so every iteration
 * does the same work. Results go through DoNotOptimize so the measured calls are not dropped.
 */
#include <benchmark/benchmark.h>

#include "foundation/core/KCText.h"

static void BM_FormatTrace(benchmark::State& state)
{
    // The capacity passed to FormatText matches this array's length of 258.
    char16_t buf[258];
    for (auto _ : state) {
        auto n = FormatText(buf, 258, u"KCErrReturnI::%s::%s::%d::int=%d,double=%.10f", u"ACStair",
                            u"InitFromNewType", 287, 0, 0.0);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_FormatTrace);

#include <cmath>
#include <numbers>

#include "foundation/geometry/BCArcLine.h"

namespace {

// A walking-line-like path: straight, quarter arc, straight, quarter arc, straight.
BCArcLine BenchPath()
{
    BCArcLine p;
    p.AllocElements(16);
    p.AllocPoints(128);
    p.SetStart(0, 0, 0);
    // The second argument is 0 for the straight pieces and pi/2 for the quarter arcs, as the
    // comment above describes.
    p.AppendElement(1200, 0);
    p.AppendElement(600, std::numbers::pi / 2);
    p.AppendElement(900, 0);
    p.AppendElement(600, std::numbers::pi / 2);
    p.AppendElement(1200, 0);
    return p;
}

}  // namespace

static void BM_ArcLineOffset(benchmark::State& state)
{
    const BCArcLine src = BenchPath();
    BCArcLine p(src);
    for (auto _ : state) {
        // Copy the source back so every iteration offsets the same path, whatever Offset leaves in
        // p.
        p = src;
        benchmark::DoNotOptimize(p.Offset(state.range(0)));
    }
}
// The arguments 250 and -250 run the offset once to each side of the path.
BENCHMARK(BM_ArcLineOffset)->Arg(250)->Arg(-250);

static void BM_ArcLineRayIntersection(benchmark::State& state)
{
    BCArcLine p = BenchPath();
    for (auto _ : state) {
        // Reset the point count so points from earlier iterations do not pile up in the 128 slots
        // allocated by BenchPath.
        p.m_point_cnt = 0;
        for (int i = 0; i < 16; ++i)
            benchmark::DoNotOptimize(p.AddRayIntersectionPoint(-100 + 150 * i, -100 + 200 * i, 0, std::numbers::pi / 4));
    }
}
BENCHMARK(BM_ArcLineRayIntersection);

static void BM_ArcLineFindStepForCount(benchmark::State& state)
{
    BCArcLine p = BenchPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(p.FindStepForCount(static_cast<int>(state.range(0)), 0));
}
BENCHMARK(BM_ArcLineFindStepForCount)->Arg(16)->Arg(20);
// ---------------------------------------------------------------------------------------------
// Project-file container: a full 256000-byte project written, loaded and looked up.

#include <filesystem>
#include <string>
#include <unistd.h>

#include "foundation/file/BCTreeFile.h"
#include "tests/common/TestTreeFile.h"

namespace {

// Fills the write buffer with structures of values and arrays until it is (nearly) full.
int FillProject(BCTreeFile& tree)
{
    // A return of 0 means nothing usable was written: the buffer failed, the header failed, or
    // (see below) an error was recorded.
    if (tree.CreateBuffer() != 0 || !kctest::WriteTestHeader(tree))
        return 0;
    std::int32_t ints[20] = {};
    double dbls[12] = {};
    int structs = 0;
    // Structures are closed in reverse order of opening: each 1048 inside the loop, then 16, then
    // the root key.
    tree.BeginStruct(16, 0);
    // The fill check runs before each structure, so the last structure may end inside the final 40
    // bytes.
    while (tree.GetUsed() < tree.GetCapacity() - 40) {
        tree.BeginStruct(1048, structs);
        tree.WriteInt(4590, structs);
        tree.WriteDouble(4400, structs * 0.5);
        tree.WriteIntArray(3103, ints, 20);
        tree.WriteDoubleArray(10210, dbls, 12);
        tree.EndStruct(1048, structs);
        ++structs;
    }
    tree.EndStruct(16, 0);
    tree.EndStruct(kctest::kRootKey, 0);
    // Any error recorded during writing turns the structure count into 0.
    return tree.GetError() == 0 ? structs : 0;
}

// Finds every structure and reads its values, as a project reader does.
long LookUpAll(BCTreeFile& tree, int structs)
{
    long sum = 0;
    // The root is searched across the whole record area up to capacity; key 16 is then searched
    // only within the root's own length.
    const unsigned char* root = tree.FindStruct(tree.GetRecords(), tree.GetCapacity(), kctest::kRootKey, 0);
    const unsigned char* obj = root ? tree.FindStruct(root, BCTreeFile::RecordVal(root), 16, 0) : nullptr;
    if (!obj)
        return -1;
    const int n = BCTreeFile::RecordVal(obj);
    std::int32_t ints[20];
    for (int s = 0; s < structs; s += 7) {  // every 7th: a linear scan each
        const unsigned char* st = tree.FindStruct(obj, n, 1048, s);
        if (!st)
            return -1;
        int v = 0;
        tree.ReadInt(st, BCTreeFile::RecordVal(st), 4590, &v);
        tree.ReadIntArray(st, BCTreeFile::RecordVal(st), 3103, ints, 20);
        // Each struct stored its own index under 4590, and ints[0] was written as zero. So sum is
        // the sum of the visited indices; with 700 structs it is 0 + 7 + ... + 693 = 34650.
        sum += v + ints[0];
    }
    return sum;
}

void BM_TreeFileBuildLoadLookUp(benchmark::State& state)
{
    for (auto _ : state) {
        BCTreeFile out;
        const int structs = FillProject(out);
        // The load size is taken from record 0: 512 bytes plus 16 per unit of its value. A value
        // of 1000 gives 16512 bytes.
        const int bytes = 512 + 16 * BCTreeFile::RecordVal(out.GetRecord(0));
        BCTreeFile in;
        in.LoadFromMemory(out.GetBuffer(), static_cast<std::size_t>(bytes));
        kctest::CheckTestHeader(in);
        benchmark::DoNotOptimize(LookUpAll(in, structs));
    }
}
BENCHMARK(BM_TreeFileBuildLoadLookUp)->Unit(benchmark::kMillisecond);

void BM_TreeFileSaveAndRead(benchmark::State& state)
{
    // The process id in the name keeps parallel runs from sharing one file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kalvorn-bench-" + std::to_string(getpid()) + ".kc6")).string();
    // Each byte of the narrow path becomes one char16_t.
    const std::u16string wpath(path.begin(), path.end());
    BCTreeFile out;
    // The project is filled once; the loop times only the file write, the read back and the
    // lookups.
    const int structs = FillProject(out);
    for (auto _ : state) {
        out.WriteFile(wpath.c_str());
        BCTreeFile in;
        in.ReadFile(wpath.c_str());
        kctest::CheckTestHeader(in);
        benchmark::DoNotOptimize(LookUpAll(in, structs));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_TreeFileSaveAndRead)->Unit(benchmark::kMillisecond);

}  // namespace

#include <memory>

#include "foundation/draw2d/BCGDI.h"
#include "foundation/draw2d/KCGraphics.h"

// A paint of a plan: 3000 primitives (bands, lines, circles, polygons, texts) with hit regions
// into an 1280 × 1024 image.
static void BM_GdiPaintScene(benchmark::State& state)
{
    auto gdi = std::make_unique<BCGDI>();
    KCRasterImage img(1280, 1024);
    gdi->m_device_w = 1280;
    gdi->m_device_h = 1024;
    gdi->ZoomToExtents(-6000, -5000, 6000, 5000, 0.8, 1000);
    BCLine line;
    for (auto _ : state) {
        gdi->PrepareGraphics(&img.Graphics(), 1);
        // 600 cells form a 30 x 20 grid spaced 400 x 500 from (-6000, -5000); for example, i = 31
        // gives (-5600, -4500). Five primitives per cell make the 3000 of the heading.
        for (int i = 0; i < 600; ++i) {
            const double x = (i % 30) * 400.0 - 6000.0, y = (i / 30) * 500.0 - 5000.0;
            // The band and the triangle pass BCGDI_HIT with id i; the circle passes id -1 and no
            // hit flag.
            gdi->DrawBand(&img.Graphics(), 0xE0E0E0, BCGDI_FILL | BCGDI_OUTLINE | BCGDI_HIT, i, 0, 0, x, y, 300, 200);
            line.SetFromPoints(x, y, x + 300, y + 400);
            gdi->DrawLine(&img.Graphics(), line, i % 6, 0xFF0000);
            gdi->DrawCircle(&img.Graphics(), 0, BCGDI_OUTLINE, -1, 0, 0x0000FF, x, y, 40);
            const double tri[6] = {x, y, x + 100, y, x + 50, y + 80};
            gdi->DrawPolygon(&img.Graphics(), tri, 3, BCGDI_FILL | BCGDI_HIT, i, 0, 0, 0x00FF00);
            // Every fourth cell draws text; the others draw a thin line with a hit flag.
            if (i % 4 == 0)
                gdi->DrawText(&img.Graphics(), 0, BCGDI_HIT, i, u"Stufe 12", 30, x, y);
            else
                gdi->DrawThinLine(&img.Graphics(), line, BCGDI_HIT, i, 20, 0x808080);
        }
        benchmark::DoNotOptimize(gdi->m_region_count);
    }
}
BENCHMARK(BM_GdiPaintScene)->Unit(benchmark::kMillisecond);

// Hit test of mouse positions over a full table of 512 regions.
static void BM_GdiHitTest512(benchmark::State& state)
{
    auto gdi = std::make_unique<BCGDI>();
    // Every region slot is filled. Each region is a 12-point ring of radius 60 at 30-degree steps
    // (0.5235988 rad), centred on a 100-unit grid of 32 columns.
    for (int i = 0; i < BCGDI_MAX_REGIONS; ++i) {
        BCGDIHitRegion* r = gdi->BeginHitRegion(i);
        const float x = (i % 32) * 100.0f, y = (i / 32) * 100.0f;
        for (int k = 0; k < 12; ++k) {
            const float a = k * 0.5235988f;
            gdi->AddHitPoint(r, x + 60.0f * std::cos(a), y + 60.0f * std::sin(a));
        }
        gdi->EndHitRegion();
    }
    float x = 0;
    for (auto _ : state) {
        // x advances by 7.3 and wraps at 3200, the width of the 32 columns; y is half of x, so the
        // probe moves along a diagonal.
        x += 7.3f;
        if (x > 3200)
            x -= 3200;
        benchmark::DoNotOptimize(gdi->HitTest(x, x * 0.5f));
    }
}
BENCHMARK(BM_GdiHitTest512);

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "foundation/gl3d/BCOGL3D.h"
#include "foundation/gl3d/BCOGLOffscreen.h"

// A solid between two 128-point outlines per side, drawn with faces and wire into an
// off-screen context.
static void BM_DrawOutlineSolid128(benchmark::State& state)
{
    BCOGLOffscreen surface(256, 256);
    BCOGL3D ogl;
    // Without a pixel format, context or current context the benchmark is skipped instead of
    // drawing.
    if (!ogl.SetPrintPixelFormat(&surface) || !surface.CreateContext() || !surface.MakeCurrent()) {
        state.SkipWithError("no off-screen OpenGL");
        return;
    }
    ogl.SetViewport(256, 256);
    std::vector<double> u1, u2, l1, l2;
    for (int i = 0; i < 128; ++i) {
        const double x = i * 50.0, z = 200.0 * std::sin(i * 0.05);
        // Four doubles per point, the fourth repeating x. The upper outlines lie 300 above the
        // lower ones, and the two sides lie 40 apart in y.
        u1.insert(u1.end(), {x, 0, z + 300, x});
        u2.insert(u2.end(), {x, 40, z + 300, x});
        l1.insert(l1.end(), {x, 0, z, x});
        l2.insert(l2.end(), {x, 40, z, x});
    }
    // n is the length in doubles, 128 x 4 = 512.
    const int n = static_cast<int>(u1.size());
    for (auto _ : state) {
        ogl.DrawOutlineSolid(u1.data(), u2.data(), n, l2.data(), l1.data(), n, 0x808080, -1, 3);
        // glFinish waits for the drawing to complete, so the GPU work falls inside the timed
        // iteration.
        glFinish();
    }
}
BENCHMARK(BM_DrawOutlineSolid128);
// ---------------------------------------------------------------------------------------------
// Stringer edge: the upper edge of a stringer of 64 treads marked, enveloped and rounded.

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCPathJoints.h"
#include "foundation/geometry/BCPolylineEnvelope.h"

namespace {

// Level treads of 200 and sloping risers of 50 by 170, in (station, height).
BCArcLine StringerEdge(int treads)
{
    BCArcLine edge;
    // Two lines per tread plus the closing one need 2 x 64 + 1 = 129 elements, within the 260
    // allocated.
    edge.AllocElements(4 * treads + 4);
    edge.SetStart(0.0, 0.0, 0.0);
    double x = 0.0, y = 0.0;
    for (int i = 0; i < treads; ++i) {
        // Each tread adds a level run of 200, then a riser 50 across and 170 up. After 64 treads x
        // = 16000 and y = 10880, and the final run ends at x = 16200.
        edge.LineTo(x += 200.0, y);
        edge.LineTo(x += 50.0, y += 170.0);
    }
    edge.LineTo(x + 200.0, y);
    return edge;
}

}  // namespace

static void BM_StringerEdgeEnvelopeAndRound(benchmark::State& state)
{
    BCArcLine edge = StringerEdge(64);
    // Joint flags are marked once, since the edge itself never changes inside the loop.
    MarkPathJointFlags(edge, 0);
    BCArcLine envelope;
    BCCriticalPoint crit[BC_MAX_CRITICAL_POINTS];
    for (auto _ : state) {
        int count = 0;
        int r = CalcPolylineEnvelope(envelope, edge, crit, &count);
        // Rounding runs only when the envelope returned a non-negative result.
        if (r >= 0)
            r = RoundPolylineEnvelope(envelope);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(envelope.m_cnt);
    }
}
BENCHMARK(BM_StringerEdgeEnvelopeAndRound);


#include "foundation/geometry/BC3DExtrusionPath.h"

// A round section of 16 points swept along a winding path of 256 points.
static void BM_Sweep256(benchmark::State& state)
{
    for (auto _ : state) {
        // The path is rebuilt on every iteration, so its construction is timed with the sweep.
        BC3DExtrusionPath path;
        path.SetCircleSection(20);
        // 256 points, 40 apart in x, rising 10 per point in z, and swinging 300 to each side in y.
        for (int i = 0; i < 256; ++i)
            path.AddPathPoint(i * 40.0, 300.0 * std::sin(i * 0.1), i * 10.0);
        benchmark::DoNotOptimize(path.CalcSweep(0, 0, 0, 0));
    }
}
BENCHMARK(BM_Sweep256);

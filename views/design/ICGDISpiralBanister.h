#pragma once
// The side view of one side of a spiral stair's railing (inner on view slot 1, outer on slot 2),
// unrolled by angle: an element on an arc of radius r at station s stands at
// x = sign · s · R / r, R the radius of the reference line the user picked (the option the
// cross-section's marker cycles: 0 step edge, 1 handrail, 2 posts, 3 fill, 4 foot bracket), so
// elements of every radius line up at one angle; sign is the run direction (a stair rising
// anticlockwise is drawn mirrored). Drawn: the treads, the stringer, the start and end marks,
// the storey height, the handrail band with the angles of its ends, the fill (booms, vertical
// bars or panels, the foot bracket, the smallest and largest gap), the posts
// (with their angles between each other, to the first nosing, to the last rear edge and to
// their nosings), the gap-test squares, the cross-section with the lateral distances and the
// option marker, and the line of the measuring mode.
//
// Hit codes (S = 16 inner, 32 outer): post n (S + 1) + 65536 n with draw-mode bit 0x1 (fixed
// posts never); the handrail end angles (S + 5) + 0x600 / 0x700 with bit 0x10; the post
// angles (S + 6) + 0xD00 + 65536 i, + 0x1000, + 0x1300, + 0x1600 + 65536 i with bit 0x20; the
// lateral distances (S + 5) + 0x1900 .. 0x1D00 and the option marker 3 always; the gap-test
// square at step i (S + 8) + 65536 + 256 i; the storey height 7685; the measured line 10.

#include <memory>
#include <utility>
#include <vector>

#include "geometry/KISpiralBanister.h"
#include "views/design/ICGDIBanister.h"

class ACSpiralStair;
class ACSpiralBanister;
class ACSpiralBanisterSP;
class KCPointLine;
struct SidePartGeometry;

inline constexpr const char16_t* KC_TEXT_SPIRAL_BIND =
    u"kiban.KIBanCreate(&spiral_stair->m_banister,inner)";

class ICGDISpiralBanister : public ICGDIBanister {
public:
    using ICGDIBanister::ICGDIBanister;

    // side: 1 inner (slot 1), 0 outer (slot 2).
    void Prepare(KCGraphics* g, int view_state, const ACSpiralStair* stair, int side);
    // The extents of the side view (x0, y0, x1, y1); false when the railing cannot be bound.
    static bool GetViewExtents(const ACSpiralStair& stair, int side, double (&box)[4]);
    // flags: the display flags (0x4 the gap-test squares).
    void Draw(KCGraphics* g, const ACSpiralStair* stair, int side, int flags);
    // The reference line kind moved on to one the side has (a line apart from its neighbour).
    static int SelectLineKind(int kind, const ACSpiralBanisterSP& sp, int has_foot_bracket);

    double m_ref_radius = 0.0;  // R of the last paint
    int m_sign = 1;             // run direction of the last paint
    // The axis points of the posts drawn in the last paint (view coordinates), where their
    // plates stand; for the view's tests and tools.
    std::vector<std::pair<double, double>> m_post_axes;

    ICGDISpiralBanister(const ICGDISpiralBanister&) = delete;
    ICGDISpiralBanister& operator=(const ICGDISpiralBanister&) = delete;

private:
    // The railing's part geometry, bound anew at every paint: its tables are large, so they are
    // made once.
    std::unique_ptr<KISpiralBanister> m_geometry;

    void DrawSteps(KCGraphics* g, const ACSpiralStair& stair, const ACSpiralBanisterSP& sp);
    // false when the stringer of the side cannot be built.
    bool DrawStringers(KCGraphics* g, const ACSpiralStair& stair, int side);
    void DrawSide(KCGraphics* g, KISpiralBanister& geometry, const ACSpiralBanisterSP& sp, int side, int flags);
    void DrawFill(KCGraphics* g, KISpiralBanister& geometry, const ACSpiralBanisterSP& sp, int code_base);
    // The smallest and largest gap of horizontal bars (fill flag 2), clear of the texts drawn before.
    void DrawGapLabels(KCGraphics* g, const ACSpiralBanisterSP& sp, int fill, int code_base);
    void DrawFootBracket(KCGraphics* g, KISpiralBanister& geometry, const ACSpiralBanisterSP& sp, int code_base);
    // The pieces of the booms (foot false) or of the foot bracket between the posts.
    void DrawPieces(KCGraphics* g, KISpiralBanister& geometry, bool foot, double r);
    void Band(KCGraphics* g, const KCPointLine& first, const KCPointLine& second, double r, std::uint32_t outline,
              std::uint32_t fill);
    // The angle hints of an element's two ends (code_start, code_start + 0x100).
    void EndAngleHints(const KCPointLine& band, const KCPointLine& line, double r, double d0, double d1,
                       int code_start, const char16_t* start_text, const char16_t* end_text);
    // The closed outline of a post or bar in the view (four or six corners): the point count.
    int OutlinePoints(const SidePartGeometry& outline, double r, double (&pts)[14]) const;
    void DrawPosts(KCGraphics* g, KISpiralBanister& geometry, const ACSpiralBanisterSP& sp, int code_base);
    void DrawPostAngleHints(const ACSpiralBanisterSP& sp, int code_base);
    void DrawGapTest(KCGraphics* g, const ACSpiralBanisterSP& sp, int code_base);
    void DrawDistanceHints(KCGraphics* g, const ACSpiralBanister& railing, const ACSpiralBanisterSP& sp, int side,
                           int code_base);
    // x of a station on a line of radius r.
    double X(double station, double r) const;
    // A horizontal angle hint between two x at height y (value in degrees).
    void AngleHint(int code, int clickable, int direction, double x1, double x2, double y, double degrees,
                   const char16_t* tooltip);
};

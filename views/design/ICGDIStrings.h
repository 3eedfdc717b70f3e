#pragma once
// The side view of one stringer (inner on view slot 1, outer on slot 2) of a stair with winding
// steps and stringers (construction types 2 and 3): the developed stringer between its upper
// and lower edge, its pieces once more above the storey (spread apart a little), the floor
// levels, the treads on it, the control points of its upper and lower edge (picked and dragged
// to shape it), the labels at bend and problem points and the floor build-up. The view is
// mirrored when the stair runs the other way.
//
// Hit codes (S = 16 inner, 32 outer): upper point i (S + 1) + 65536 i and lower point i (S + 2) +
// 65536 i with draw-mode bit 0x2; the floor build-up (S + 3) + 256 with bit 0x20; the measured
// line 10. The treads carry their step mounts (lateral stringers with step mounts); with the
// stringer's piece-mark flag (0x1000 of its edge options) a mark stands at the end of every
// piece, its apex 6150 over the storey height.

#include <vector>

#include "views/design/ICGDIDrawer.h"

class ACStair;
class ACStrings;

// A step mount under a tread as the stringer view shows it: the stretch of stringer stations
// that both long edges of one mount piece share.
struct ICMountStretch {
    int step = 0;
    double from = 0.0;
    double to = 0.0;
};

inline constexpr const char16_t* KC_TEXT_NOT_ROUNDED = u"Wangen werden nicht gerundet";
inline constexpr const char16_t* KC_TEXT_BEND_POINT = u"Knickpunkt";
inline constexpr const char16_t* KC_TEXT_PROBLEM_POINT = u"Problem!!!";

class ICGDIStrings : public ICGDIDrawer {
public:
    using ICGDIDrawer::ICGDIDrawer;

    // side: 1 inner (slot 1), 0 outer (slot 2).
    void Prepare(KCGraphics* g, int view_state, const ACStair* stair, int side);
    void Draw(KCGraphics* g, const ACStair* stair, int side);
    // The extents of the stringer view (x0, y0, x1, y1); false without a stringer.
    static bool GetViewExtents(const ACStair& stair, int side, double (&box)[4]);

    // The step mounts that a lateral stringer carries (construction type 3 with step mounts),
    // each piece's long edges measured as stations of the stringer; empty otherwise.
    static std::vector<ICMountStretch> MountStretches(const ACStair& stair, const ACStrings& s);
    // The stations of the piece marks: the end of each piece of the stringer, the pieces being
    // its sections (each from its start station to the next one's, the last to the largest x
    // of its edges).
    static std::vector<double> PieceMarkStations(const ACStrings& s);
    // A plan point as a station of the stringer on a section (the inverse of the stringer's
    // point at a station), with the distance from that section's flight line.
    static double StationOfPoint(const ACStrings& s, int section, double x, double y, double* off = nullptr);

    int m_mode = 0;  // sub-item mode written by the view

private:
    void DrawPoints(KCGraphics* g, const ACStrings& s, int upper, int code);
    int m_dir = 1;
};

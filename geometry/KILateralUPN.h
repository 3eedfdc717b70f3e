#pragma once
// The U-channel stringers of a stair with rectangular steps whose construction has lateral
// stringers built as lateral profiles (construction type 3 with the lateral-profile flag).
// Create derives, per flight and side, from the construction's stringer lines: the top edge of
// the stringer's front face and of its back face (the other flange edge, the flange width to
// the left of the front for run direction +1), the matching lower edges one stringer depth
// below (mitred at the corners), the foot at the floor and the end at the top. The queries hand
// out side-view outlines in developed coordinates: x the station along the stringer's top line,
// y the height.
//
// Line sets (per flight, index KILATUPN_*): the four top lines (inner, inner back, outer, outer
// back) and the four lower lines derived from them. A point's type tells what begins at it: 1
// and 2 a sloped part, 3 a horizontal part, 4 a vertical part. A lower line keeps its foot mark
// in m_value1 (0 none; 1 or 2 a cut foot; 3 a floor foot; -3 a floor foot that failed its
// check) and its end mark in m_value2 (bit 1: the last segment ends in a cut; bit 2: the top end
// was raised). A lower line with a foot keeps the four foot corners F0..F3 in the list entries
// after its counted points.
//
// Every lower point records the top point it belongs to. A top point without a lower point of
// its own (a slope that runs on into another slope) takes its lower corner off the lower edge at
// its station, so outlines always pair a top corner with the lower corner beneath it.
//
// The object owns its lines and refers to the construction, which must outlive the binding.

#include <cstdint>

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/KCPointAL.h"
#include "foundation/geometry/KCPointLine.h"
#include "geometry/KIObject.h"

class ACConstr;

inline constexpr int KILATUPN_INNER_TOP = 0;
inline constexpr int KILATUPN_INNER_BACK_TOP = 1;
inline constexpr int KILATUPN_OUTER_TOP = 2;
inline constexpr int KILATUPN_OUTER_BACK_TOP = 3;
inline constexpr int KILATUPN_INNER_LOWER = 4;
inline constexpr int KILATUPN_INNER_BACK_LOWER = 5;
inline constexpr int KILATUPN_OUTER_LOWER = 6;
inline constexpr int KILATUPN_OUTER_BACK_LOWER = 7;

// End kinds of a segment outline (KCPointAL::m_end_kind).
inline constexpr int KILATUPN_END_LOWER = 4;   // down to the lower edge
inline constexpr int KILATUPN_END_CUT = 3;     // the cut-off triangle at a cut end
inline constexpr int KILATUPN_END_TOP = 6;     // carried on to the top end

// What Create writes to the information list when a foot does not fit the floor.
inline constexpr const char16_t* KILATUPN_FOOT_MESSAGE =
    u"Bitte kontrollieren Sie die Konstruktion. Einige\r\nKonstruktionsparameter scheinen sich nicht zu vertragen.";

class KILateralUPN : public KIObject {
public:
    KILateralUPN() = default;
    KILateralUPN(const KILateralUPN&) = delete;
    KILateralUPN& operator=(const KILateralUPN&) = delete;
    ~KILateralUPN() override = default;

    // Derives the stringers of every flight. The turn-angle pair is not read. 1 when derived; 0
    // without a message for a construction of another kind, 0 with a trace when a lower line
    // cannot meet the floor.
    int Create(const double (&turn_angles)[2], const ACConstr& constr, int nflights, int nwlines);

    // Number of stringer pieces of each side (the flights) once created, else 0.
    int GetPieceCount() const { return m_created ? m_nflights : 0; }

    // Outline of segment j (from top point j to j + 1) of the stringer piece of side (0 inner,
    // 1 outer) and flight, of the front face or, with back set, of the back face, followed by
    // the step marks (pairs of points: tread start and end at the tread's height, data = the
    // step's type). 1, or 0 with the path emptied when not created or an index is out of range.
    int GetSegmentLine(int side, int flight, int j, KCPointAL& path, int back) const;
    // The same outline as a piece of the assembled stringer: the segment before a cut end stops
    // at the mitre, so consecutive outlines tile the piece.
    int GetSegmentOutline(int side, int flight, int j, KCPointAL& path, int back) const;
    // The closed outline of a whole stringer piece of the front face. The path's element room is
    // grown when it is too small. 1 (an empty path for a piece without segments), or 0.
    int GetArcLine(BCArcLine& path, int side, int flight) const;

    // Number of segments of a piece (see GetSegmentLine), -1 when there is no such piece.
    int GetSegmentCount(int side, int flight) const;
    // Lower line of a side, flight and face, or null.
    const KCPointLine* GetLowerLine(int side, int flight, int back) const;
    const KCPointLine* GetTopLine(int side, int flight, int back) const;

    // --- Fields ---
    std::int32_t m_created = 0;
    const KCPointLine* m_inner_back_src = nullptr;  // the construction's back lines (3 flights), for the step marks
    const KCPointLine* m_outer_back_src = nullptr;
    std::int32_t m_start_mode = 0;  // 0..4, from the bottom-tread option
    std::int32_t m_end_mode = 0;    // 0..2
    double m_foot_dist = 0.0;
    std::int32_t m_flag_a = 0;      // the first walking line holds fewer than two points
    std::int32_t m_flag_b = 0;      // the last flight's walking line holds none
    std::int32_t m_nflights = 0;
    std::int32_t m_last_index[3][2] = {};  // last point index of inner top and outer top per flight
    KCPointLine m_lines[8][3];
    const ACConstr* m_constr = nullptr;
    std::int32_t m_nwlines = 0;
    double m_rise_alpha[3] = {};
    // Top point of every lower point: lower set (0..3 = lines 4..7), flight, lower point.
    std::int16_t m_lower_top[4][3][KCPointLine::kCapacity] = {};

private:
    struct Corner {
        double x;
        double z;
    };
    // The corners of a segment outline: end kind, and where the row's lower corners begin.
    struct SegmentCorners {
        Corner c[10];
        int n = 0;
        int end_kind = KILATUPN_END_LOWER;
        int lower_from = 2;
    };
    int BackFaces();
    int DeriveLower(int flight, int top_set, int lower_set);
    int Segment(int side, int flight, int j, int back, int outline, SegmentCorners& out) const;
    int SegmentPath(int side, int flight, int j, KCPointAL& path, int back, int outline) const;
    // Lower corner beneath top point i of a side, flight and face.
    Corner LowerCorner(int side, int flight, int back, int i) const;
    Corner TopCorner(int side, int flight, int back, int i) const;
};

// Turns a path about (1000, 1000) so that it starts in the direction pi/2 (horizontal).
void NormalArcLine(BCArcLine& path);

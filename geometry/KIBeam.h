#pragma once
// The two beams of a stair with saddled (construction type 0) or lateral beams (type 1) as
// solid pieces. The construction holds, per beam and flight, the two plan edge lines of the bar
// (its vertical side faces seen from above) with a pair of corner points at every mitre, and
// the edge lines of up to two landing beams. A bound KIBeam cuts one flight of one beam (a
// segment) at a time into pieces: a level piece under every tread, a rise piece at every rise,
// mitred together, and a straight bar for each landing beam of that flight.
//
// Every piece is four four-cornered faces (top, first side, bottom, second side) with a flag
// word: the low three bits give the piece kind (KIBEAM_KIND_*, built of BEAM_PIECE_RISE,
// BEAM_JOIN_START and BEAM_JOIN_END), the higher bits the cut and landing flags. A segment of a
// single rise builds it once: start level piece, rise, end level piece where the edge lines have
// gaps at their ends, or one piece of kind 3 from the start height to the end height. Three builders fill the piece table of the same segment for three users:
//   CalcSegmentParts   plan coordinates, cut angles computed        (the parts model)
//   CalcSegmentOutline the beam unrolled along its first edge: x the distance along the edge
//                      from the flight's start, y 0 or the profile width, z the height; cut
//                      angles computed                               (the design view)
//   CalcSegment3D      plan coordinates, each face wound counter-clockwise seen from outside
//                      (for a beam whose second edge lies left of the first); no cut angles
//                                                                    (the 3D view)
// Beam side 0 is built from the edge blocks c and d of the construction and carries the
// landing beams; any other side from a and b.
//
// The object holds 1024 faces (about 100 kB): users make it on the heap or as a member. A copy
// takes every member, the references into the construction included.

#include <cstdint>

#include "foundation/geometry/BC3DFace.h"
#include "foundation/geometry/BCLine.h"
#include "geometry/KIObject.h"
#include "model/ProfileRecord.h"

class ACConstr;

// Piece flags.
inline constexpr std::int32_t BEAM_PIECE_RISE = 1;
inline constexpr std::int32_t BEAM_JOIN_START = 2;
inline constexpr std::int32_t BEAM_JOIN_END = 4;
inline constexpr std::int32_t BEAM_CUT_START = 8;
inline constexpr std::int32_t BEAM_CUT_END = 16;
inline constexpr std::int32_t BEAM_LANDING1 = 32;
inline constexpr std::int32_t BEAM_LANDING2 = 64;

// Piece kinds (the low three bits of the flag word): each kind is the combination of the rise
// and join bits that describes it (kind 7 = a rise mitred at both ends).
inline constexpr std::int32_t KIBEAM_KIND_MASK = 7;
inline constexpr std::int32_t KIBEAM_KIND_STRAIGHT = 0;  // whole segment as one level piece; landing beams
inline constexpr std::int32_t KIBEAM_KIND_END_LEVEL = 2; // from the last rise to the end of the edge lines
inline constexpr std::int32_t KIBEAM_KIND_END_RISE = 3;  // last rise reaching the end height
inline constexpr std::int32_t KIBEAM_KIND_START_LEVEL = 4;  // from the start of the edge lines to the first rise
inline constexpr std::int32_t KIBEAM_KIND_START_RISE = 5;   // first rise from the start height
inline constexpr std::int32_t KIBEAM_KIND_LEVEL = 6;     // level piece between two rises
inline constexpr std::int32_t KIBEAM_KIND_RISE = 7;      // rise between two level pieces

inline constexpr int KIBEAM_FACES = 1024;
inline constexpr int KIBEAM_PIECES = KIBEAM_FACES / 4;

// Faces of piece n: m_faces[4n + KIBEAM_FACE_*].
inline constexpr int KIBEAM_FACE_TOP = 0;
inline constexpr int KIBEAM_FACE_SIDE1 = 1;  // on the first edge line (the landing beam's first line)
inline constexpr int KIBEAM_FACE_BOTTOM = 2;
inline constexpr int KIBEAM_FACE_SIDE2 = 3;  // on the second edge line

class KIBeam : public KIObject {
public:
    KIBeam();
    KIBeam(const KIBeam&) = default;
    KIBeam& operator=(const KIBeam&) = default;
    ~KIBeam() override = default;

    // Binds the construction: the stair's turn angles (degrees, kept by reference: 90 is a
    // square turn), its run direction and flight count. The edge blocks, landing blocks and the
    // landing attachment pair are referenced, the profile and the floor values copied. 1.
    int Init(const double (&turn_angles)[2], const ACConstr& constr, int dir, int nflights);

    // The three builders: beam side (0 the side with the landing beams) and segment (flight
    // index). 1 when the segment was built, 0 with no pieces when not bound, the segment is not
    // below the flight count, or the two edge lines differ in point count or hold an odd count.
    int CalcSegmentParts(int side, int segment);
    int CalcSegmentOutline(int side, int segment);
    int CalcSegment3D(int side, int segment);

    // Cut angle (degrees, signed) at the start (end) of piece n: 0 when not bound, n is not a
    // piece of the last build or the piece lacks BEAM_CUT_START (BEAM_CUT_END). A landing beam
    // answers its own cut.
    double GetStartCutAngle(int n) const;
    double GetEndCutAngle(int n) const;

    // Cut angles of the segment stored in m_segment, m_side, m_edge1 and m_edge2 (the
    // export and outline builders call it before they emit pieces).
    void CalcCutAngles();

    int GetPieceCount() const { return m_npieces; }
    int GetPieceKind(int n) const { return m_piece_flags[n] & KIBEAM_KIND_MASK; }
    const BC3DFace& GetFace(int n, int face) const { return m_faces[4 * n + face]; }

    // --- Fields ---
    BC3DFace m_faces[KIBEAM_FACES];
    std::int32_t m_npieces = 0;
    double m_cut_start = 0.0;
    double m_cut_end = 0.0;
    double m_cut_landing1 = 0.0;
    double m_cut_landing2 = 0.0;
    std::int32_t m_piece_flags[KIBEAM_PIECES] = {};
    std::int32_t m_bound = 0;
    ProfileRecord m_profile;
    const double* m_turn_angles = nullptr;        // 2 values of the stair
    std::int32_t m_nflights = 0;
    std::int32_t m_dir = 1;
    const BCLine* m_flight_edges[4] = {};         // blocks of 3: a, b, c, d of the construction
    const BCLine* m_landing_edges[2] = {};        // blocks of 2: first and second edge lines
    const std::int32_t* m_landing_segment = nullptr;  // 2 values: segment of each landing beam, -1 none
    std::int32_t m_lateral = 0;
    double m_floor_buildup = 0.0;
    double m_start_drop1 = 0.0;
    std::int32_t m_start_code = 3;
    double m_mid_start_points[4][2] = {};         // recorded start points of the middle flight's lines
    std::int32_t m_segment = 0;
    std::int32_t m_side = 0;
    const BCLine* m_edge1 = nullptr;
    const BCLine* m_edge2 = nullptr;

private:
    // Steps 1 and 2 of every build: clears the pieces, checks the binding and the segment and
    // takes the plan edge lines of the side. False when nothing can be built.
    bool Begin(int side, int segment, const BCLine*& e, const BCLine*& f);
    // The flight pieces of a segment on the first and second edge lines E and F (plan or
    // developed); 0 with no pieces when the point counts do not pair.
    int BuildFlightPieces(const BCLine& e, const BCLine& f, int segment);
    // Landing beam k (0 or 1) belongs to this side and segment and exists.
    bool HasLanding(int side, int segment, int k) const;
    // The straight bar of landing beam k between its first line L and second line M.
    void AddLandingPiece(int k, const BCLine& l, const BCLine& m);
    // Corners c[face][corner] = (x, y, z) in the order of the export builder.
    void AddPiece(int flags, const double (&c)[4][4][3]);
    // The cut of piece n when it carries the cut bit: its landing beam's, else the segment's.
    double CutAngleOf(int n, int bit, double segment_cut) const;
    // The 3D corner order of every piece built.
    void Reorder3D();
};

#pragma once
// The stringer of one stair side in its developed plane: x is the station along the side
// (mm from the side's start), y the height. The user shapes the upper and the lower edge with
// control points; every edit rebuilds both edges, cuts and closes their ends, splits them into
// one section per flight (per turn too when the stringer runs on round a rounded turn) and
// joins the flight sections at sharp turns with a three-layer lap joint.

#include <cstdint>
#include <memory>

#include "foundation/geometry/BCArc.h"
#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/BCLine.h"
#include "foundation/geometry/BCPolylineEnvelope.h"
#include "foundation/core/KCObject.h"

// One control point (64 bytes, stored as it stands).
struct ACStringsControlPoint {
    std::int32_t m_kind = 0;      // 263680 when written
    std::int32_t m_flags = 0;     // 0x7000 upper end record, 0x3000 lower end records, 0x10000 selected
    std::int32_t m_tag = 0;       // element index or caller value
    std::int32_t m_ref = 0;       // index of the tread it belongs to; -123456 free, other negatives: none
    double m_station = 0.0;
    double m_height = 0.0;
    double m_d1 = 0.0;
    double m_d2 = 0.0;
    double m_lift = 0.0;          // added to the height when the edge polyline is built
    double m_d3 = 0.0;
};
static_assert(sizeof(ACStringsControlPoint) == 64);

inline constexpr std::int32_t ACSTR_POINT_KIND = 263680;
inline constexpr std::int32_t ACSTR_UPPER_END = 0x7000;
inline constexpr std::int32_t ACSTR_LOWER_END = 0x3000;
inline constexpr std::int32_t ACSTR_SELECTED = 0x10000;
inline constexpr std::int32_t ACSTR_FREE = -123456;
inline constexpr int ACSTR_MAX_POINTS = 128;
// Room of the reference profile, the side path and the railing path: a front and a rear edge
// per step and the closing points.
inline constexpr int ACSTR_PROFILE_POINTS = 2 * 128 + 4;

// Room for the edges and sections of the next rebuild of a stringer (ACStrings::Rebuild). It holds
// no result: a copy of a stringer starts without it and an assigned stringer keeps its own.
class ACStringsSpare {
public:
    struct Paths {
        BCArcLine upper_sections[5];
        BCArcLine lower_sections[5];
        BCArcLine upper_edge;
        BCArcLine lower_edge;
    };
    ACStringsSpare() = default;
    ACStringsSpare(const ACStringsSpare&) noexcept {}
    ACStringsSpare& operator=(const ACStringsSpare&) noexcept { return *this; }
    ~ACStringsSpare() = default;

    std::unique_ptr<Paths> m_paths;
};

class ACStrings : public KCObject {
public:
    ACStrings();
    ACStrings(const ACStrings&) = default;
    ACStrings& operator=(const ACStrings&) = default;
    ~ACStrings() override = default;

    // --- Control points ---
    // Each sets the default control points and rebuilds the edges: 0, or -1 as Recalc.
    int CreateLateral(double a, double b);
    // depths: one value per flight (0 means the first value), or null.
    int CreateSaddled(const double* depths, double a, double b);
    int AddControlPoint(double station, double height);
    void SelectControlPoint(int i, int upper);
    void DeselectAllControlPoints();
    void DeleteSelectedControlPoints();
    int MoveSelectedControlPointTo(int relative, double x);
    int MoveSelectedControlPointBy(double x);
    // Rebuilds the edges and sections; 0, or -1 with the previous edges kept.
    int Recalc();
    // No edges, sections, flight lines or envelope: the results of a stringer never built.
    void ClearResults();
    // 1 when the point lies above the tread at the station (index: tread), else 0.
    int FindReference(double station, double height, int& index) const;

    // --- Outline construction (each 0 or -1) ---
    int BuildStandard();
    int BuildSimple(double distance);
    int BuildAlongTreads();
    int BuildFromProfile(double height);
    int BuildUpperEdge(int& rounded);
    int BuildLowerEdge(int round, double start_height, double end_height);
    int BuildLowerParallel(double distance);
    // 1, or 0 for a reference profile of other than 1, 3 or 5 elements.
    int SplitIntoSections();
    int SplitProfileIntoSections();
    void GetPointAtX(double station, double& x, double& y, int section) const;
    int CopyFlightLineToRailing(int flight, BCLine& line) const;

    // --- Settings ---
    std::int32_t m_recalculated = 0;
    std::int32_t m_version = 5001;
    std::int32_t m_constr_mask = 0;
    std::int32_t m_side = 0;          // 0 inner, 1 outer
    std::int32_t m_dir = 1;
    std::int32_t m_top_exit = 1;      // 0: the stair ends below the upper floor
    double m_storey_h = 0.0;
    std::int32_t m_continuous = 0;    // 1: the sections run on through the turns
    double m_tread_d = 40.0;
    double m_reserved_d = 0.0;
    double m_base_h = 0.0;
    BCArcLine m_ref_profile;          // tread profile: front edges at even, rear edges at odd indexes
    BCArcLine m_side_path;
    BCArcLine m_railing_path;
    double m_str_offset = 0.0;
    double m_str_dist = 0.0;
    std::int32_t m_profile_mode = 0;
    std::int32_t m_no_cut = 0;
    std::int32_t m_simple = 0;
    double m_lower_par_dist = 20.0;
    double m_upper_dist = 30.0;
    double m_lower_dist = 30.0;
    double m_floor_offset = 0.0;
    std::int32_t m_options = 257;
    double m_height_offset = 0.0;
    std::int32_t m_extend = 0;
    double m_round_min_r = 5.0;
    double m_round_max_r = 5000.0;
    double m_round_min_l = 1.0;
    double m_round_min_a = 0.0017453292519943296;
    std::int32_t m_nupper = 0;
    std::int32_t m_nlower = 0;
    ACStringsControlPoint m_upper[ACSTR_MAX_POINTS] = {};
    ACStringsControlPoint m_lower[ACSTR_MAX_POINTS] = {};
    double m_min_ctrl_dist = 10.0;
    double m_max_ctrl_dist0 = 2000.0;
    double m_max_ctrl_dist1 = 2000.0;
    std::int32_t m_edge_options = 2;

    // --- Results ---
    std::int32_t m_nsections = 0;
    BCArcLine m_upper_sections[5];
    BCArcLine m_lower_sections[5];
    std::int32_t m_joint_counts[20] = {};
    BCLine m_flight_lines[3];
    BCArc m_turn_arcs[2];
    double m_section_station[5] = {};
    double m_corner_dist[4] = {};
    BCArcLine m_upper_edge;
    BCArcLine m_lower_edge;  // runs from the head back to the foot
    BCCriticalPoint m_envelope[BC_MAX_CRITICAL_POINTS] = {};
    std::int32_t m_nenvelope = 0;
    BCArcLine m_work1;
    BCArcLine m_work2;

private:
    ACStringsSpare m_spare;

    // Exchanges the edges and sections with the spare ones. fresh: the spare ones first get the
    // room and the ends of the current ones, as a rebuild in place would find them.
    void SwapResultPaths(bool fresh);
    int AddUpper(double station, int ref, int tag);
    int AddLower(double station, int ref, int tag);
    int Rebuild();
    int EndTreatment(int code);
    void ClearSections();
    int SplitJointed(int count);
    int CutPart(const BCArcLine& src, double x1, double x2, BCArcLine& dst, int code) const;
    double RefLength() const;
    int SelectedIndex(int upper) const;
};

// End-shape code (the option word) of the bottom end of a stair's stringer by the
// construction's bottom-tread setting, for saddled or lateral stringers; wall_height: the
// bottom height is taken at the wall overlap.
int StringerBottomEndCode(int btmtread, bool lateral, bool& wall_height);
// A stringer after a new construction: with reset its default control points (saddled ones from
// the goings per flight, which may be null, and the two bottom values a and b), else only the
// first two lower control points moved to a and b and the edges rebuilt. A stringer that cannot
// be built so is left without edges and sections.
void FinishStringer(ACStrings& s, int reset, bool saddled, const double* depths, double a, double b);

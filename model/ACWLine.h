#pragma once
// Walking line of a stair with winding steps: the path along which the goings are measured,
// one step point per step edge (height and edge angle), the winding zones found at its turns,
// and the winder distribution that turns the step edges inside those zones so that the
// goings on the inner side change gradually.

#include "foundation/geometry/BCArcLine.h"
#include "foundation/geometry/KCPointAL.h"

inline constexpr int ACWLINE_MAX_STEPS = 128;
inline constexpr int ACWLINE_MAX_ZONES = 4;
inline constexpr int ACWLINE_MAX_ELEMENTS = 7;

// Zone kinds.
enum : int {
    ACWZONE_TURN = 3,         // a turn with no turn before it
    ACWZONE_TURN_FIRST = 5,   // a turn that another turn follows
    ACWZONE_TURN_LATER = 7,   // a turn that follows another turn
    ACWZONE_BOTTOM = 256,     // winding zone at the bottom end
    ACWZONE_TOP = 512,        // winding zone at the top end
};

// Balance modes of a turn.
enum : int {
    ACWBAL_CLASSIC = 1,
    ACWBAL_INCREASING = 16,
    ACWBAL_DECREASING = 32,
    ACWBAL_EQUIDISTANT = 256,
    ACWBAL_JOIN_TURNS = 4096,
};

struct ACWZone {
    int m_kind = 0;
    int m_flags = 0;
    int m_index = 0;
    int m_elem = 0;          // arc element in the edge copy
    int m_first = 0;         // first, middle and last step on the arc
    int m_middle = 0;
    int m_last = 0;
    int m_max_before = 0;    // most steps that may be added before, and those added
    int m_before = 0;
    int m_max_after = 0;
    int m_after = 0;
    double m_turn = 0.0;     // absolute turn angle, radians
    double m_inner_arc = 0.0;
    double m_straight_before = 0.0;
    double m_straight_after = 0.0;
    int m_place = 0;         // turn number 0 or 1, 2 bottom zone, 3 top zone

    int From() const { return m_first - m_before; }
    int To() const { return m_last + m_after; }
};

// One element of the edge copy.
struct ACWElement {
    int m_kind = 0;          // 1 arc, 0 otherwise
    int m_first = -1;
    int m_middle = -1;
    int m_last = -1;
    double m_length = 0.0;   // length of a straight, radius of an arc
    double m_sweep = 0.0;    // absolute sweep
    double m_cx = 0.0;       // centre (0 for a straight)
    double m_cy = 0.0;
    double m_mx = 0.0;       // midpoint of the chord
    double m_my = 0.0;
};

class ACWLine : public KCPointAL {
public:
    ACWLine();
    ~ACWLine() override = default;

    void Reset(int reset);
    // Builds the walking line at the offset from the inner side path. 1, or 0 on failure.
    int Init(const BCArcLine& inner, int reset, int direction, int dbtm_set, int dtop_set, double offset,
             double first_going);
    // Places the step points and finds the winding zones. 1, or 0 on failure.
    int SetWLPoints(int count, int reset, double going, double first_dist, double base_z, double rise);
    // Cuts the steps added before and after each zone to what fits, and finds the split step.
    void ApplyZoneLimits();
    // The zone record covering a step, or null.
    const ACWZone* FindZoneOfStep(int step) const;
    // Per zone: first covered step, last covered step, middle step, place and index (-1 for
    // zones not in use); split: -1 classic over two turns, -2 one distribution over all
    // zones, else the split step or -3.
    void GetZoneTable(int (&table)[ACWLINE_MAX_ZONES][5], int& split) const;
    // Edge angle of each step point = base angle + rotation when the rotations are valid.
    void UpdateStepRecords();

    // Winder distribution. 1, or 0 on failure.
    int Balance();
    int BalanceEquidistant1(ACWZone& z);
    int BalanceIncr1(ACWZone& z, double p);
    int BalanceDecr1(ACWZone& z, double p);
    int BalanceDbtm(ACWZone& z, double p);
    int BalanceDtop(ACWZone& z, double p);
    int BalanceClassic1(ACWZone& z, int split, double a, double b, double c, double share);
    int BalanceClassic2(ACWZone& z1, ACWZone& z2, double a, double b, double c);

    // Zone parameter by its position in the saved array (8..11, 16..19, 24..27, 32..34).
    double Param(int pos) const;
    // The same parameter to write, or null for a position outside those ranges.
    double* ParamSlot(int pos);

    double m_first_going = 0.0;
    double m_going = 0.0;
    double m_rise = 0.0;
    double m_rise_angle = 0.0;
    double m_step_rule = 0.0;
    int m_btm_zone = 0;
    int m_top_zone = 0;
    double m_thresholds[4] = {20.0, 50.0, 100.0, 200.0};
    int m_balance_mode[2] = {1, 1};
    int m_end_method[2] = {0, 0};  // bottom and top end zone: 1 curved, else even
    ACWZone m_zones[ACWLINE_MAX_ZONES];
    int m_nzones = 0;
    int m_nturns = 0;
    int m_split_step = -1;
    double m_end_x = 0.0;          // the point one going before the top end
    double m_end_y = 0.0;
    int m_end_valid = 0;
    double m_params[15] = {};
    int m_method_flags = 0;
    double m_base_angles[ACWLINE_MAX_STEPS] = {};
    double m_rotations[ACWLINE_MAX_STEPS] = {};
    int m_rot_valid = 0;
    double m_tangents[ACWLINE_MAX_STEPS] = {};
    int m_first_step_sw = 0;
    double m_inner_edge_angles[ACWLINE_MAX_STEPS] = {};
    ACWElement m_etab[ACWLINE_MAX_ELEMENTS];
    int m_middle_override = -1;
    int m_built = 0;
    BCArcLine m_offset_path;
    BCArcLine m_inner_path;
    double m_offset = 0.0;
    double m_inner_r = 0.0;
    int m_zones_valid = 0;
    int m_direction = 1;
    int m_dbtm_set = 0;
    int m_dtop_set = 0;
    KCPointAL m_edge_copy;
    KCPointAL m_inner_cross;
    double m_inner_len = 0.0;
    double m_total_turn = 0.0;
    int m_reversed = 0;

private:
    int Fail(const char16_t* func, int line, int ival, double dval) const;
    double SquareEdge(int i) const;
    void SetEdgeFromCrossing(int i);
    int PrepareEnds(int& top_adjusted);
    int PrepareEndsReversed();
    int InsertGoingBeforeFirst(double z, bool& inserted);
    int BuildElementTable();
    void FindZones(int reset);
    int HasBottomZone() const { return m_nzones > 0 && m_zones[0].m_kind == ACWZONE_BOTTOM; }
    int HasTopZone() const { return m_nzones > 0 && m_zones[m_nzones - 1].m_kind == ACWZONE_TOP; }
    int RangeOk(const ACWZone& z) const;
    int MapDistances(const char16_t* func, int line_too_long, double* x, int n, double L, double p);
    int ZoneDistances(const char16_t* func, const int (&lines)[4], const ACWZone& z, double p, bool downwards,
                      double* x, int& n);
    int ClassicCore(const char16_t* func, const int (&lines)[4], int from, int to, int M, double E, double a,
                    double b, double c, int split, double t1, double t2, double u);
    int EvenSpread(int first_moved, int m, double d);
    void CopyBaseAngles();
};
